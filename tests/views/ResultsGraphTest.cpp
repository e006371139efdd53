/*
 * Opens the graph of stored results over a chosen period and checks its traces, legend rows, value
 * range, time axis, period boxes and closing. A test builds readers, stores readings, has Opened
 * fill a window and calls Show, which draws; the refresh button reads the store again for the
 * period in the boxes. Traces are numbered module by module and input by input, three an input
 * (readings, high threshold, low threshold) and one an input for a data logger, and legend rows
 * carry the number of their trace. Most expected numbers below rest on that numbering and on a
 * margin of 10 percent around drawn values.
 */
#include "GraphFixture.h"

#include "core/mdlResources.h"

#include "platform/SystemLocale.h"
#include "platform/ui/Strip.h"
#include "radio/clsCalden.h"
#include "radio/clsDatrix.h"
#include "radio/clsPresko05.h"
#include "radio/clsPresko420.h"
#include "radio/clsRivlo.h"
#include "radio/clsVasko.h"
#include "views/frmGraph.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace graphtest {
namespace {

using Readers = QList<std::shared_ptr<EndModuleReader>>;

// Adds helpers that build a filled window and read its chart and legend back. Those that read
// colours or visibility select one trace after another and leave the last one current.
class ResultsGraph : public GraphTest
{
protected:
    // Filled as the main window fills it: modules, type name, threshold words, then the limits.
    std::unique_ptr<frmGraph> Opened(const Readers& readers, double low = -5, double high = 6)
    {
        auto window = std::make_unique<frmGraph>();
        auto modules = std::make_shared<GraphReaders>();
        // The order of the readers fixes the trace numbers: with two inputs each, the second
        // module's traces begin at 6.
        for (const auto& reader : readers)
            modules->Add(reader);
        window->setModules(modules);
        // The same type name whatever the readers' family, which is why the chart title speaks of
        // Calden in tests of other families too.
        window->setTypeModuleName(QStringLiteral("Calden"));
        window->setHighThresholdLabel(mdlResources::GetResString(20625));
        window->setLowThresholdLabel(mdlResources::GetResString(20655));
        // These limits hold only until a point is drawn; its value then sets the range anew.
        window->setLowLimit(low);
        window->setHighLimit(high);
        return window;
    }
    static quint32 ButtonColour(const frmGraph& window, int trace)
    {
        // A trace without a legend row gives 0, which is none of the colours the tests expect.
        QPushButton* button = window.Graph().LegendButton(trace);
        return button ? button->property("BackColor").toUInt() : 0;
    }
    static QString LegendText(const frmGraph& window, int trace)
    {
        QLabel* label = window.Graph().LegendLabel(trace);
        return label && label->isVisibleTo(label->window()) ? label->text() : QStringLiteral("<none>");
    }
    static QList<quint32> TraceColours(platform::Strip& chart)
    {
        QList<quint32> colours;
        for (int trace = 0; trace < chart.TraceCount(); ++trace) {
            // Moves the chart's current trace, so a caller that reads a style or colour afterwards
            // must select its own trace again.
            chart.SetCurrentTrace(trace);
            colours.append(chart.TraceColor());
        }
        return colours;
    }
    static QList<bool> TraceVisibility(platform::Strip& chart)
    {
        QList<bool> visible;
        for (int trace = 0; trace < chart.TraceCount(); ++trace) {
            chart.SetCurrentTrace(trace);
            visible.append(chart.TraceVisible());
        }
        return visible;
    }
    // Needs no selection, as PointCount takes the trace number; the chart can therefore be const.
    static QList<int> PointCounts(const platform::Strip& chart)
    {
        QList<int> counts;
        for (int trace = 0; trace < chart.TraceCount(); ++trace)
            counts.append(chart.PointCount(trace));
        return counts;
    }
    // A temperature module with probes on A and B and both thresholds on each.
    std::shared_ptr<clsCalden> Temperature(qint32 equipment)
    {
        // Gives six visible traces, since no threshold is missing. The thresholds of 30 and 5 also
        // count for the value range once they are drawn.
        auto reader = ReaderOf<clsCalden>(equipment, {"A", "B"});
        for (const QString& input : {QStringLiteral("A"), QStringLiteral("B")}) {
            SetThreshold(reader->HighThreshold(), input, QStringLiteral("30"));
            SetThreshold(reader->LowThreshold(), input, QStringLiteral("5"));
        }
        return reader;
    }
};

TEST_F(ResultsGraph, APulseMeterOnAAndBHasSixTracesWithTheirLegendRows)
{
    auto reader = ReaderOf<clsRivlo>(1, {"A", "B"});
    SetCounters(*reader, 2);
    for (const QString& input : {QStringLiteral("A"), QStringLiteral("B")}) {
        SetThreshold(reader->HighThreshold(), input, QStringLiteral("9"));
        SetThreshold(reader->LowThreshold(), input, QStringLiteral("1"));
    }
    auto window = Opened({reader});
    // Replaces the words set by Opened with the pulse meter's. This comes before Show, which
    // writes them into the legend captions.
    window->setHighThresholdLabel(mdlResources::GetResString(20624));
    window->setLowThresholdLabel(mdlResources::GetResString(20654));
    window->Show();

    platform::Strip& chart = *window->grpGraphic;
    // The three traces of an input are 10000 apart, and the next input adds 50001 to each: 20000
    // becomes 70001 and 40000 becomes 90001.
    EXPECT_EQ(TraceColours(chart), (QList<quint32>{20000, 30000, 40000, 70001, 80001, 90001}));
    EXPECT_EQ(TraceVisibility(chart), (QList<bool>{true, true, true, true, true, true}));
    // Trace 1 is A's high threshold and trace 3 holds B's readings, so one trace of each kind is
    // looked at.
    chart.SetCurrentTrace(1);
    EXPECT_EQ(chart.TraceStyle(), platform::Strip::kThresholdStyle);
    chart.SetCurrentTrace(3);
    EXPECT_EQ(chart.TraceStyle(), 2);
    const QStringList captions = {"Meter A", "Extreme leak for: Meter A", "Residual leak for: Meter A",
                                  "Meter B", "Extreme leak for: Meter B", "Residual leak for: Meter B"};
    for (int trace = 0; trace < 6; ++trace) {
        SCOPED_TRACE(trace);
        EXPECT_EQ(LegendText(*window, trace), captions.at(trace));
        EXPECT_EQ(ButtonColour(*window, trace), TraceColours(chart).at(trace));
    }
    EXPECT_EQ(window->Graph().LegendCount(), 6);
    // Each row below the one before, the label beside its button.
    for (int trace = 1; trace < 6; ++trace)
        EXPECT_GT(window->Graph().LegendButton(trace)->y(), window->Graph().LegendButton(trace - 1)->y());
    // The left edges of button and label are 32 pixels apart.
    EXPECT_EQ(window->Graph().LegendLabel(1)->x() - window->Graph().LegendButton(1)->x(), 480 / 15);
    EXPECT_TRUE(display.shown.isEmpty());
}

TEST_F(ResultsGraph, ALegendRowIsAddedBelowTheLastOnceOnly)
{
    auto window = Opened({ReaderOf<clsPresko05>(1, {"A"})});
    window->Show();
    // The module has no thresholds, so row 0 is the last row when row 7 is added.
    ASSERT_EQ(window->Graph().LegendButton(1), nullptr);
    vb::Err err;
    // Numbers may leave a gap: row 7 is placed below row 0 although rows 1 to 6 do not exist.
    ASSERT_TRUE(window->AddLegend(7, 0x0000FF, QStringLiteral("Extra"), &err));
    EXPECT_EQ(LegendText(*window, 7), "Extra");
    EXPECT_EQ(ButtonColour(*window, 7), 0x0000FFu);
    EXPECT_GT(window->Graph().LegendButton(7)->y(), window->Graph().LegendButton(0)->y());
    // A number already added is refused with error 360, and the row keeps its first text and
    // colour.
    EXPECT_FALSE(window->AddLegend(7, 0x00FF00, QStringLiteral("Again"), &err));
    EXPECT_EQ(err.number, 360);
    EXPECT_EQ(LegendText(*window, 7), "Extra");
    // Row 0 already carries the meter's caption from Show, yet the call succeeds and replaces it.
    ASSERT_TRUE(window->AddLegend(0, 0x00FF00, QStringLiteral("First"), &err)) << "row 0 is the designed one";
    EXPECT_EQ(LegendText(*window, 0), "First");
}

TEST_F(ResultsGraph, AThresholdMissingLeavesItsTraceHiddenWithoutLegendRow)
{
    auto first = ReaderOf<clsCalden>(1, {"A", "B"});
    // The first module has this one threshold, B's high one, which is trace 4: three for input A,
    // then one past B's readings.
    SetThreshold(first->HighThreshold(), QStringLiteral("B"), QStringLiteral("25"));
    auto second = Temperature(2);
    auto window = Opened({first, second});
    window->Show();

    platform::Strip& chart = *window->grpGraphic;
    // Two modules with two inputs and three traces each. Missing thresholds keep their place, so
    // the numbers behind them do not shift.
    ASSERT_EQ(chart.TraceCount(), 12);
    EXPECT_EQ(TraceVisibility(chart),
              (QList<bool>{true, false, false, true, true, false, true, true, true, true, true, true}));
    // Trace 6 belongs to the third input counted over both modules, so its colour is 20000 plus
    // two steps of 50001.
    EXPECT_EQ(TraceColours(chart).at(6), 20000u + 2 * 50001) << "the second module's first trace";
    // A hidden trace has no row at all, in contrast to one hidden later by its button, whose row
    // stays.
    EXPECT_EQ(window->Graph().LegendButton(1), nullptr);
    EXPECT_EQ(window->Graph().LegendButton(2), nullptr);
    EXPECT_EQ(LegendText(*window, 4), "Upper threshold for: Meter B");
    EXPECT_EQ(window->Graph().LegendButton(5), nullptr);
    EXPECT_EQ(LegendText(*window, 6), "Meter A");
}

TEST_F(ResultsGraph, APulseMeterReportingNoCountersGraphsFourInputs)
{
    struct Case
    {
        // 0 stands for no count reported and gives all four inputs, 4 x 3 = 12 traces; 2 gives 6
        // traces, though four meters are fitted and have readings.
        int counters;
        int traces;
        QList<int> points;
    };
    const Case cases[] = {
        {0, 12, {1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0}},
        {2, 6, {1, 0, 0, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counters);
        auto reader = ReaderOf<clsRivlo>(1, {"A", "B", "C", "D"});
        SetCounters(*reader, c.counters);
        // All four inputs get a pulse weight, because an input without one has no curve, and the
        // counters alone are to decide here.
        SetPulseWeights(*reader, {{1, 6}, {1, 6}, {1, 6}, {1, 6}});
        for (const char* input : {"A", "B", "C", "D"})
            Store(1, input, At(8, 0), QStringLiteral("5"));
        auto window = Opened({reader});
        window->Show();
        EXPECT_EQ(window->grpGraphic->TraceCount(), c.traces);
        EXPECT_EQ(PointCounts(*window->grpGraphic), c.points);
        // The next case stores the same readings for the same equipment, which would otherwise add
        // to these.
        Exec(QStringLiteral("DELETE FROM RESULTATS"));
    }
}

TEST_F(ResultsGraph, PulseMeterReadingsComeScaledOnceAndThresholdsByTheMeterPulseWeight)
{
    auto reader = ReaderOf<clsRivlo>(1, {"A", "B", "C"});
    SetCounters(*reader, 3);
    SetPulseWeights(*reader, {{1, 7}, {1, 6}}); // A: 10, B: 1; C has none
    // This weight belongs to the meter and scales its thresholds; the weights set above belong to
    // the module and scale the readings. They differ, 0.1 against 10, so that a mix-up shows.
    reader->ModuleFinal()->Materiels->Item(QStringLiteral("A"))->PoidsImpulsion = 0.1;
    SetThreshold(reader->HighThreshold(), QStringLiteral("A"), QStringLiteral("2"));
    Store(1, QStringLiteral("A"), At(8, 0), QStringLiteral("0.01"));
    Store(1, QStringLiteral("A"), At(9, 0), QStringLiteral("0.01"));
    Store(1, QStringLiteral("C"), At(9, 0), QStringLiteral("7"));
    auto window = Opened({reader}, -1, 1000000000);
    window->Show();

    // A's readings 0.01 x 10 = 0.1 reset the range to 0.09..0.11; its high threshold of 2 on a
    // meter of pulse weight 0.1 is drawn at 0.2, which widens it to 0.22.
    EXPECT_EQ(PointCounts(*window->grpGraphic), (QList<int>{2, 2, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_DOUBLE_EQ(window->LowLimit(), 0.09);
    EXPECT_DOUBLE_EQ(window->HighLimit(), 0.2 * 1.1);
    EXPECT_EQ(window->Curves().size(), 2) << "C has a meter and traces but no pulse weight: no curve";
    // Points are counted from 1. The stored 0.01 times 10 is 0.1; scaled twice it would be 1.
    EXPECT_DOUBLE_EQ(window->Curves().at(0)->Item(1)->Y().toDouble(), 0.1);
    EXPECT_TRUE(display.shown.isEmpty());
}

TEST_F(ResultsGraph, ACurveWithoutTracesDrawsNothingAndMovesNoOtherCurve)
{
    // A sensor module always has a curve on A, but traces only with a meter there.
    auto without = ReaderOf<clsPresko05>(1, {});
    // The only module here with a meter, so its traces are 0 to 2, although its curve is the
    // second.
    auto with = ReaderOf<clsPresko05>(2, {"A"});
    Store(1, QStringLiteral("A"), At(8, 0), QStringLiteral("5"));
    Store(2, QStringLiteral("A"), At(8, 0), QStringLiteral("50"));
    Store(2, QStringLiteral("A"), At(9, 0), QStringLiteral("50"));
    auto window = Opened({without, with});
    window->Show();
    EXPECT_EQ(window->Curves().size(), 2);
    // If a curve's position chose its trace, the second curve would land on trace 3, which does
    // not exist; its two points must be on trace 0.
    EXPECT_EQ(PointCounts(*window->grpGraphic), (QList<int>{2, 0, 0}));
    // Comes from 50 alone. Had the first module's 5 counted, the lower limit would be 4.5.
    EXPECT_DOUBLE_EQ(window->LowLimit(), 45);
    EXPECT_DOUBLE_EQ(window->HighLimit(), 55);
}

TEST_F(ResultsGraph, TheValueRangeFollowsTheFirstValueAndThenOnlyGrows)
{
    struct Case
    {
        QStringList values; // stored an hour apart, from 01:00
        double low, high;
    };
    // The margin always points outwards: -10 gives -11 to -9, and a later -5 raises the top to
    // -4.5. A first value of 0 gives -1 to 1, while a 0 after 50 lowers the bottom only to -0.1.
    const Case cases[] = {
        {{"50"}, 45, 55}, {{"50", "60"}, 45, 66},  {{"50", "60", "45"}, 40.5, 66}, {{"-10"}, -11, -9},
        {{"0"}, -1, 1},   {{"50", "0"}, -0.1, 55}, {{"-10", "-5"}, -11, -4.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.values.join(',').toStdString());
        // The cases share the equipment and the hours from 01:00, so the readings of the case
        // before must go first.
        Exec(QStringLiteral("DELETE FROM RESULTATS"));
        auto reader = ReaderOf<clsPresko05>(1, {"A"});
        for (int i = 0; i < c.values.size(); ++i)
            Store(1, QStringLiteral("A"), At(1 + i, 0), c.values.at(i));
        auto window = Opened({reader}, -5, 6);
        window->Show();
        EXPECT_DOUBLE_EQ(window->LowLimit(), c.low);
        EXPECT_DOUBLE_EQ(window->HighLimit(), c.high);
        // The window's limits and the chart's axis must agree, as the axis is what the user sees.
        EXPECT_DOUBLE_EQ(window->grpGraphic->ValueMin(), c.low);
        EXPECT_DOUBLE_EQ(window->grpGraphic->ValueMax(), c.high);
    }
}

TEST_F(ResultsGraph, ADataLoggerIsDrawnOnLogicLevelsOnceAPointIsDrawn)
{
    // E is the output belonging to A, four letters on, so a single stored text feeds both inputs.
    auto reader = ReaderOf<clsDatrix>(1, {"A", "E"});
    auto window = Opened({reader}, -300, 1000);
    window->Show();
    EXPECT_EQ(window->grpGraphic->TraceCount(), 2) << "one trace an input, no thresholds";
    // The step between a data logger's two traces is 30001, not the 50001 between the inputs of
    // the other families.
    EXPECT_EQ(TraceColours(*window->grpGraphic), (QList<quint32>{20000, 50001}));
    EXPECT_DOUBLE_EQ(window->grpGraphic->ValueMin(), -300) << "without points: the opener's limits";
    EXPECT_DOUBLE_EQ(window->grpGraphic->ValueMax(), 1000);

    // A stored state carries the input first and the output four letters later last.
    Store(1, QStringLiteral("A"), At(8, 0), QStringLiteral("01"));
    // At 08:00 "01" means A at 0 and E at 1; at 09:00 "10" means the reverse. Both are stored
    // under A only.
    Store(1, QStringLiteral("A"), At(9, 0), QStringLiteral("10"));
    // The readings came after Show, so they appear only because the refresh reads the store again.
    QTest::mouseClick(window->btnRefresh, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(window->grpGraphic->ValueMin(), -1);
    EXPECT_DOUBLE_EQ(window->grpGraphic->ValueMax(), 2);
    ASSERT_EQ(window->Curves().size(), 2);
    // A logic state stays text in the curve, so it is compared with a string and not with a
    // number.
    EXPECT_EQ(window->Curves().at(0)->Item(1)->Y(), QVariant(QStringLiteral("0")));
    EXPECT_EQ(window->Curves().at(1)->Item(1)->Y(), QVariant(QStringLiteral("1")));
    EXPECT_EQ(window->Curves().at(1)->Item(2)->Y(), QVariant(QStringLiteral("0")));
    EXPECT_EQ(PointCounts(*window->grpGraphic), (QList<int>{2, 2}));
    EXPECT_TRUE(display.shown.isEmpty());
}

// A meter on an input the family draws no curve for has no legend row either.
TEST_F(ResultsGraph, EachFamilyHasLegendRowsOnlyForTheInputsItDraws)
{
    // The 0-5 V module draws A alone and the temperature module A and B, so the further meters
    // must leave no row; the data logger draws both of its inputs.
    const struct
    {
        const char* family;
        std::shared_ptr<EndModuleReader> reader;
        QStringList legends;
    } cases[] = {
        {"0-5 V", ReaderOf<clsPresko05>(1, {"A", "B"}), {"Meter A"}},
        {"temperature", ReaderOf<clsCalden>(1, {"A", "B", "C"}), {"Meter A", "Meter B"}},
        {"data logger", ReaderOf<clsDatrix>(1, {"A", "C"}), {"Meter A", "Meter C"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.family);
        auto window = Opened({c.reader});
        window->Show();
        QStringList shown;
        // Looks past gaps in the numbers: the temperature module's two meters have rows 0 and 3,
        // because the thresholds between them are not set.
        for (int trace = 0; trace < 32; ++trace)
            if (window->Graph().LegendLabel(trace)) shown.append(LegendText(*window, trace));
        EXPECT_EQ(shown, c.legends);
    }
    EXPECT_TRUE(display.shown.isEmpty());
}

TEST_F(ResultsGraph, TheValueAxisCaptionFollowsTheFamily)
{
    const std::pair<std::shared_ptr<EndModuleReader>, QString> cases[] = {
        {ReaderOf<clsRivlo>(1, {"A"}), QStringLiteral("M\u00B3")},
        {ReaderOf<clsPresko05>(1, {"A"}), QStringLiteral("V")},
        {ReaderOf<clsPresko420>(1, {"A"}), QStringLiteral("mA")},
        {ReaderOf<clsVasko>(1, {"A"}), QStringLiteral("%")},
        {ReaderOf<clsCalden>(1, {"A"}), QStringLiteral("\u00B0C")},
        {ReaderOf<clsDatrix>(1, {"A"}), QStringLiteral("Bits")},
    };
    for (const auto& [reader, unit] : cases) {
        SCOPED_TRACE(unit.toStdString());
        auto window = Opened({reader});
        // A unit set from outside must not win over the one that follows from the readers' family.
        window->setUnit(QStringLiteral("ignored"));
        window->Show();
        EXPECT_EQ(window->grpGraphic->ValueAxisCaption(), unit);
        EXPECT_EQ(window->grpGraphic->ChartTitle(), "Calden Log graph");
    }
}

TEST_F(ResultsGraph, ItOpensOnTodayFromMidnightToOneMinuteBeforeTheNextDay)
{
    auto reader = ReaderOf<clsPresko05>(1, {"A"});
    // Four readings around the two bounds: the midnight before, the period's first minute, its
    // last minute and the next midnight. Only the middle two may be drawn.
    Store(1, QStringLiteral("A"), At(0, 0, -1), QStringLiteral("1"));
    Store(1, QStringLiteral("A"), At(0, 0), QStringLiteral("2"));
    Store(1, QStringLiteral("A"), At(23, 59), QStringLiteral("3"));
    Store(1, QStringLiteral("A"), At(0, 0, 1), QStringLiteral("4"));
    auto window = Opened({reader});
    window->Show();
    EXPECT_FALSE(window->cbxFullDay->isChecked());
    EXPECT_EQ(window->dtpFromPiker->dateTime(), At(0, 0));
    EXPECT_EQ(window->dtpToPiker->dateTime(), At(23, 59));
    EXPECT_EQ(window->cmbStartHour->currentText(), "00");
    EXPECT_EQ(window->cmbStartMinute->currentText(), "00");
    EXPECT_EQ(window->cmbEndHour->currentText(), "23");
    EXPECT_EQ(window->cmbEndMinute->currentText(), "59");
    // The axis covers the whole period of the boxes, not just the span between the first and the
    // last reading.
    EXPECT_EQ(window->grpGraphic->TimeEnd(), At(23, 59));
    EXPECT_EQ(window->grpGraphic->TimeStart(), At(0, 0));
    EXPECT_EQ(window->grpGraphic->PointCount(0), 2) << "both ends of the period count";
    EXPECT_EQ(window->windowTitle(), "Graph");
    EXPECT_EQ(window->fraLegends->title(), "Legend");
}

// The pickers and the time axis write dates in the language's form, whatever the locale's order.
TEST_F(ResultsGraph, ThePickersAndTheTimeAxisWriteDatesInTheLanguagesForm)
{
    auto reader = ReaderOf<clsPresko05>(1, {"A"});
    // The language is global, so it is kept here and put back at the end for the tests that
    // follow.
    const qint32 language = mdlResources::lngLanguageID;
    const struct
    {
        qint32 language;
        QString picker;
        QString firstTick;
    } cases[] = {
        {1033, QStringLiteral("M/d/yyyy"), "12:00 AM\n" + At(0, 0).toString(QStringLiteral("M/d/yyyy"))},
        {1036, QStringLiteral("dd/MM/yyyy"), "00:00\n" + At(0, 0).toString(QStringLiteral("dd/MM/yyyy"))},
    };
    for (const auto& row : cases) {
        // Set before the window is made, since both its texts and its date formats follow from it.
        mdlResources::lngLanguageID = row.language;
        auto window = Opened({reader});
        window->Show();
        EXPECT_EQ(window->dtpFromPiker->displayFormat(), row.picker) << row.language;
        EXPECT_EQ(window->dtpToPiker->displayFormat(), row.picker) << row.language;
        // The first tick is midnight, where the two forms differ in the hour as well as in the
        // date: 12:00 AM against 00:00.
        EXPECT_EQ(window->grpGraphic->TimeLabels().first(), row.firstTick) << row.language;
    }
    mdlResources::lngLanguageID = language;
}

TEST_F(ResultsGraph, AFullDayPeriodTakesTheFromDateAndLocksTheBoxes)
{
    auto reader = ReaderOf<clsPresko05>(1, {"A"});
    // Two readings on the first day and one at noon on the next, so the count tells which days the
    // period covers.
    Store(1, QStringLiteral("A"), At(0, 30, -2), QStringLiteral("1"));
    Store(1, QStringLiteral("A"), At(23, 0, -2), QStringLiteral("2"));
    Store(1, QStringLiteral("A"), At(12, 0, -1), QStringLiteral("3"));
    auto window = Opened({reader});
    // A full day keeps only the date of the start: 10:15 and the end three days ahead are dropped,
    // and the period runs from 00:00 to 23:59 two days back.
    window->SetTimeLimits(true, At(10, 15, -2), At(18, 40, 3));
    window->Show();
    EXPECT_TRUE(window->cbxFullDay->isChecked());
    EXPECT_EQ(window->dtpFromPiker->dateTime(), At(0, 0, -2));
    EXPECT_EQ(window->dtpToPiker->dateTime(), At(23, 59, -2));
    // The start date is not in this list, because it still chooses the day. The casts give pickers
    // and combo boxes a common type for the loop.
    for (QWidget* box :
         {static_cast<QWidget*>(window->dtpToPiker), static_cast<QWidget*>(window->cmbStartHour),
          static_cast<QWidget*>(window->cmbStartMinute), static_cast<QWidget*>(window->cmbEndHour),
          static_cast<QWidget*>(window->cmbEndMinute)})
        EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
    EXPECT_EQ(window->cmbEndHour->currentText(), "23");
    EXPECT_EQ(window->grpGraphic->PointCount(0), 2);

    // Cleared again: the boxes can be used, and SetTimeLimits gives its own hours and minutes.
    window->SetTimeLimits(false, At(10, 15, -2), At(18, 40, -1));
    EXPECT_FALSE(window->cbxFullDay->isChecked());
    EXPECT_TRUE(window->cmbStartHour->isEnabled());
    EXPECT_TRUE(window->dtpToPiker->isEnabled());
    EXPECT_EQ(window->cmbStartHour->currentText(), "10");
    EXPECT_EQ(window->cmbStartMinute->currentText(), "15");
    EXPECT_EQ(window->dtpToPiker->dateTime(), At(18, 40, -1));
    // From 10:15 on the first day to 18:40 on the next: the reading at 00:30 falls out and the one
    // at noon comes in, so the count is 2 again.
    EXPECT_EQ(window->grpGraphic->PointCount(0), 2) << "23:00 of the first day and noon of the second";
}

TEST_F(ResultsGraph, RefreshDrawsThePeriodChosenAndAnEndBeforeTheStartDrawsNothing)
{
    auto reader = ReaderOf<clsPresko05>(1, {"A"});
    Store(1, QStringLiteral("A"), At(6, 0), QStringLiteral("10"));
    Store(1, QStringLiteral("A"), At(14, 0), QStringLiteral("100"));
    auto window = Opened({reader});
    window->Show();
    ASSERT_EQ(window->grpGraphic->PointCount(0), 2);

    // Changing the box moves the picker's time at once, but the chart waits for the refresh.
    window->cmbStartHour->setCurrentText(QStringLiteral("12"));
    EXPECT_EQ(window->grpGraphic->PointCount(0), 2) << "a change of the boxes alone draws nothing";
    EXPECT_EQ(window->dtpFromPiker->dateTime(), At(12, 0));
    QTest::mouseClick(window->btnRefresh, Qt::LeftButton);
    EXPECT_EQ(window->grpGraphic->PointCount(0), 1);
    // Only 100 is left after 12:00, so the range begins at 90. Carried over from the first
    // drawing, the lower limit would still be 9.
    EXPECT_DOUBLE_EQ(window->LowLimit(), 90) << "the refresh starts the range afresh";

    // The minute box still says 59, so the end is 08:59, 181 minutes before the start at 12:00.
    // The span is kept in days and comes out as -181/1440.
    window->cmbEndHour->setCurrentText(QStringLiteral("08"));
    QTest::mouseClick(window->btnRefresh, Qt::LeftButton);
    EXPECT_EQ(window->grpGraphic->PointCount(0), 0);
    // An earlier drawing's curves must not remain when the period is impossible.
    EXPECT_TRUE(window->Curves().isEmpty());
    EXPECT_DOUBLE_EQ(window->grpGraphic->ValueMin(), 90) << "the limits are written unchanged";
    // The span is the period's, end minus start, not the last one drawn: the axis shows no time.
    EXPECT_DOUBLE_EQ(window->grpGraphic->TimeSpan(), -(3 * 60 + 1) / 1440.0);
    EXPECT_EQ(window->grpGraphic->TimeEnd(), At(8, 59));
    EXPECT_TRUE(window->grpGraphic->TimeLabels().isEmpty());
    EXPECT_TRUE(display.shown.isEmpty());
}

TEST_F(ResultsGraph, TheFromDateDrawsTheToDateAlongOnAFullDay)
{
    auto window = Opened({ReaderOf<clsPresko05>(1, {"A"})});
    // The end date follows the start date only in full-day mode, so that mode is set first.
    window->SetTimeLimits(true, At(0, 0), At(23, 59));
    // The change of the picker is enough; neither Show nor a refresh is needed for the end to move
    // to 23:59 of the new day.
    window->dtpFromPiker->setDate(At(0, 0, -3).date());
    EXPECT_EQ(window->dtpToPiker->date(), At(0, 0, -3).date());
    EXPECT_EQ(window->dtpToPiker->dateTime(), At(23, 59, -3));
}

TEST_F(ResultsGraph, AWindowWithoutModulesShowsOneRecordAndStaysEmpty)
{
    frmGraph window;
    window.setLowLimit(-5);
    window.setHighLimit(6);
    window.Show();
    EXPECT_EQ(Shown(), QStringList{"frmGraph/Load: End-point collection not initialized."});
    ASSERT_EQ(display.records().size(), 1);
    EXPECT_EQ(display.records().at(0).number, 1);
    // The chart keeps a single empty trace when no module sets up others.
    EXPECT_EQ(window.grpGraphic->TraceCount(), 1);
    EXPECT_EQ(window.grpGraphic->PointCount(0), 0);
    EXPECT_EQ(window.grpGraphic->ChartTitle(), "");
    // The missing modules are reported at opening only; a refresh without them stays silent.
    QTest::mouseClick(window.btnRefresh, Qt::LeftButton);
    EXPECT_EQ(display.records().size(), 1);
}

TEST_F(ResultsGraph, AValueThatIsNoNumberEndsTheDrawingWithOneRecord)
{
    auto reader = ReaderOf<clsDatrix>(1, {"A"});
    // The text is read as a data logger's state and turned into a number only while drawing, so
    // the failure is reported from ShowGraphic as a type mismatch.
    Store(1, QStringLiteral("A"), At(8, 0), QStringLiteral("abc"));
    auto window = Opened({reader}, -300, 1000);
    window->Show();
    ASSERT_EQ(display.records().size(), 1);
    EXPECT_EQ(display.records().at(0).module, "frmGraph");
    EXPECT_EQ(display.records().at(0).procedure, "ShowGraphic");
    EXPECT_EQ(display.records().at(0).number, vb::errTypeMismatch);
    // No point was drawn before the failure, so the opener's limits still stand.
    EXPECT_DOUBLE_EQ(window->grpGraphic->ValueMin(), -300);
    EXPECT_DOUBLE_EQ(window->grpGraphic->ValueMax(), 1000);
    EXPECT_EQ(window->grpGraphic->PointCount(0), 0);
}

TEST_F(ResultsGraph, AModuleWithoutReadingsInThePeriodAddsNoCurveAndNoMessage)
{
    auto quiet = ReaderOf<clsCalden>(1, {"A", "B"});
    auto busy = ReaderOf<clsCalden>(2, {"A"});
    // Yesterday's reading lies outside the period, which leaves this module without a curve though
    // not without traces.
    Store(1, QStringLiteral("A"), At(8, 0, -1), QStringLiteral("20"));
    Store(2, QStringLiteral("A"), At(8, 0), QStringLiteral("20"));
    Store(2, QStringLiteral("A"), At(9, 0), QStringLiteral("4"), 5); // an alarm list is no reading
    auto window = Opened({quiet, busy});
    window->Show();
    EXPECT_EQ(window->Curves().size(), 1);
    // The quiet module keeps its six traces, so the only curve, first in the list, must be drawn
    // on trace 6 and not on trace 0.
    EXPECT_EQ(PointCounts(*window->grpGraphic), (QList<int>{0, 0, 0, 0, 0, 0, 1, 0, 0}));
    EXPECT_TRUE(display.shown.isEmpty());
}

TEST_F(ResultsGraph, ALegendButtonHidesAndShowsItsTraceAndAHiddenTraceStaysHiddenOnRefresh)
{
    auto reader = Temperature(1);
    Store(1, QStringLiteral("A"), At(8, 0), QStringLiteral("20"));
    auto window = Opened({reader});
    window->Show();
    platform::Strip& chart = *window->grpGraphic;
    // Row 1 is A's high threshold. The pointer is used again after the refresh, so the refresh
    // must not rebuild the rows.
    QPushButton* button = window->Graph().LegendButton(1);
    ASSERT_TRUE(button);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_FALSE(TraceVisibility(chart).at(1));
    // Grey marks a hidden trace; showing it again gives the button back the trace's own colour,
    // 30000.
    EXPECT_EQ(ButtonColour(*window, 1), 0xC0C0C0u);
    QTest::mouseClick(window->btnRefresh, Qt::LeftButton);
    EXPECT_FALSE(TraceVisibility(chart).at(1)) << "a refresh sets up no trace";
    // One reading gives the threshold trace one point, and the refresh fills it even while it is
    // hidden.
    EXPECT_EQ(chart.PointCount(1), 1) << "a hidden trace keeps its points";
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(TraceVisibility(chart).at(1));
    EXPECT_EQ(ButtonColour(*window, 1), 30000u);
}

// Esc closes the window as its close box does.
TEST_F(ResultsGraph, EscClosesTheWindow)
{
    // The window deletes itself after closing, so the unique_ptr must give it up or it would be
    // deleted twice. The QPointer turns null when that happens.
    QPointer<frmGraph> window = Opened({ReaderOf<clsPresko05>(1, {"A"})}).release();
    window->Show();
    ASSERT_TRUE(window->isVisible());
    QTest::keyClick(window.data(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    // Until this delivery the window is only hidden.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);
}

// Designed for 1024 x 768, the window shown on a smaller screen takes the work area, frame
// included, and lays its chart out in what it has; on a large enough screen it keeps its design.
TEST_F(ResultsGraph, OnASmallScreenTheWindowFitsTheWorkArea)
{
    auto window = Opened({ReaderOf<clsPresko05>(1, {"A"})});
    window->Show();
    // Lets the window take its final place and size before they are measured.
    QApplication::processEvents();
    const QRect area = window->screen()->availableGeometry();
    // The same margin for the frame as in the real-time test; below it the window must shrink to
    // the work area.
    if (area.width() >= 1100 && area.height() >= 850) {
        EXPECT_EQ(window->size(), QSize(1024, 768));
        return;
    }
    const QRect frame = window->frameGeometry();
    EXPECT_TRUE(area.contains(frame)) << frame.width() << "x" << frame.height() << " at " << frame.x() << ","
                                      << frame.y() << " on " << area.width() << "x" << area.height();
    EXPECT_TRUE(window->width() < 1024 || window->height() < 768) << "no smaller than its design";
    // The chart may sit inside another widget, so its corner is mapped to the window before the
    // comparison.
    const QRect chart(window->grpGraphic->mapTo(window.get(), QPoint()), window->grpGraphic->size());
    EXPECT_TRUE(window->rect().contains(chart)) << "the chart stays inside the window";
}

TEST_F(ResultsGraph, AClosedWindowIsDeletedOnceTheEventLoopTakesOver)
{
    QPointer<frmGraph> window = Opened({ReaderOf<clsPresko05>(1, {"A"})}).release();
    window->Show();
    window->close();
    // The object must outlive close, as code may still be running in one of its handlers.
    EXPECT_TRUE(window);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window);
}

TEST_F(ResultsGraph, TheGraphOfTwoTemperatureModulesOverADayIsSavedAsAPicture)
{
    auto first = Temperature(1);
    auto second = Temperature(2);
    // The four curves are shifted against each other by 10 to 40 minutes and keep to different
    // values, between 10 and 28, inside the thresholds of 5 and 30.
    for (int hour = 0; hour < 24; ++hour) {
        Store(1, QStringLiteral("A"), At(hour, 0), QString::number(15 + hour % 6));
        Store(1, QStringLiteral("B"), At(hour, 20), QString::number(22 - hour % 4));
        Store(2, QStringLiteral("A"), At(hour, 10), QString::number(10 + hour / 2));
        Store(2, QStringLiteral("B"), At(hour, 40), QString::number(26 + hour % 3));
    }
    auto window = Opened({first, second}, -300, 1000);
    window->Show();
    QApplication::processEvents();
    // The picture of the design, whatever the size of the test's screen (which the window fits).
    window->setFixedSize(1024, 768);
    ASSERT_TRUE(display.shown.isEmpty());
    // The lowest reading, 10, alone would give 9; the threshold gives 5 x 0.9 = 4.5.
    EXPECT_DOUBLE_EQ(window->LowLimit(), 4.5) << "the low thresholds of 5 widen the range";

    QTest::mouseClick(window->Graph().LegendButton(6), Qt::LeftButton); // the second module's A
    const QImage image = Picture(window.get());
    EXPECT_EQ(image.size(), QSize(1024, 768));
    const QRect chart(window->grpGraphic->mapTo(window.get(), QPoint()), window->grpGraphic->size());
    // Each trace has its own colour, so a search for this one cannot be met by another trace.
    EXPECT_FALSE(HoldsColour(image, chart, 20000 + 2 * 50001)) << "a hidden trace leaves no pixel";
    platform::Strip& strip = *window->grpGraphic;
    for (int trace = 0; trace < strip.TraceCount(); ++trace) {
        // Trace 6 was hidden above and has just been checked; the other eleven must all be seen.
        if (trace == 6) continue;
        strip.SetCurrentTrace(trace);
        EXPECT_TRUE(HoldsColour(image, chart, strip.TraceColor())) << trace;
    }
    testsupport::saveArtifact(window.get(), QStringLiteral("results-graph"));
}

// The readings' date texts, written in the locale's general date, land where their moments lie:
// at midnight (a date alone), in the morning and in the afternoon.
TEST_F(ResultsGraph, ReadingsLandAtTheirMomentsInEitherLocale)
{
    const QDateTime moments[] = {At(0, 0), At(9, 5), At(13, 45), At(23, 30)};
    // The first value sets 0.9 to 1.1 and the 5 later widens this to 5.5, so all four points lie
    // inside the axis.
    const double values[] = {1, 4, 2, 5};
    for (const char* locale : {"en_US", "fr_FR"}) {
        // Pinned before the readings are stored and read back, so that their date texts take this
        // locale's form throughout the round.
        platform::pinLocale(QString::fromLatin1(locale));
        Exec(QStringLiteral("DELETE FROM RESULTATS"));
        for (int i = 0; i < 4; ++i)
            Store(1, QStringLiteral("A"), moments[i], QString::number(values[i]));
        auto window = Opened({ReaderOf<clsPresko05>(1, {"A"})});
        window->Show();
        const QImage image = Picture(window.get());
        const platform::Strip& chart = *window->grpGraphic;
        // The positions below mean something only if no reading was dropped, for instance by a
        // date text that could not be read.
        ASSERT_EQ(chart.PointCount(0), 4) << locale;
        for (int i = 0; i < 4; ++i) {
            // Position answers in chart coordinates, while the picture is of the whole window, so
            // the point is mapped across.
            const QPoint at = chart.mapTo(window.get(), chart.Position(moments[i], values[i]).toPoint());
            // A square of 3 x 3 pixels around the point allows for rounding to whole pixels; 20000
            // is the colour of the first trace.
            EXPECT_TRUE(HoldsColour(image, QRect(at - QPoint(1, 1), QSize(3, 3)), 20000))
                << locale << ": " << moments[i].toString(Qt::ISODate).toStdString();
        }
    }
    // The loop ends on fr_FR, so en_US is put back for the tests that follow.
    platform::pinLocale(QStringLiteral("en_US"));
}

} // namespace
} // namespace graphtest
