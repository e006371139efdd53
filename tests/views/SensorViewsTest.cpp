/*
 * Tests the four sensor tiles against a simulated field, a test clock and a results database. Bind
 * joins a reader, a monitoring object and a view; a poll then takes the value held in the field
 * through the reader into the sensor list, the stored results, the indicators and the status line.
 * Shown and Expected turn the indicators and the sensor list into the same text form, so one
 * comparison serves the four kinds. Other tests cover failed and empty reads, out-of-range values,
 * scrolling labels, selection by click and events that arrive during a read.
 */
#include "ViewsFixture.h"

#include "model/colSensors.h"
#include "platform/VbTimer.h"
#include "platform/ui/AGauge.h"
#include "platform/ui/GSlider.h"
#include "radio/clsCalden.h"
#include "radio/clsPresko05.h"
#include "radio/clsPresko420.h"
#include "radio/clsVasko.h"
#include "support/FakeObjectFactory.h"
#include "support/TestArtifacts.h"
#include "views/uclCaldengui.h"
#include "views/uclPresko05gui.h"
#include "views/uclPresko420gui.h"
#include "views/uclVaskogui.h"

#include <QCheckBox>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

#include <algorithm>

namespace viewstest {
namespace {

enum class Kind { Presko05, Presko420, Vasko, Calden };

// One row for each tile, so a test can loop over the kinds; the name marks the failing kind in the
// trace and also names the saved picture.
struct KindInfo
{
    Kind kind;
    const char* name;
    // A pointer, so the table needs only the string's address when it is initialised, not its
    // contents.
    const QString* address;
    bool statusForEmptyList; // else a message box
};
const KindInfo kKinds[] = {{Kind::Presko05, "uclPresko05gui", &kPresko05, true},
                           {Kind::Presko420, "uclPresko420gui", &kPresko420, true},
                           {Kind::Vasko, "uclVaskogui", &kVasko, false},
                           {Kind::Calden, "uclCaldengui", &kCalden, false}};

// The tests share the fixture's field and clock, so a value held for an address stays in force for
// later polls in the same test until it is set again.
class SensorViews : public ViewsTest
{
protected:
    // A view bound to the demo module as the main window binds it.
    std::unique_ptr<DeviceView> Bind(Kind kind, const QString& address)
    {
        std::unique_ptr<DeviceView> view;
        std::shared_ptr<EndModuleReader> reader;
        switch (kind) {
        case Kind::Presko05:
            reader = SharedReader<clsPresko05>(address);
            view = std::make_unique<uclPresko05gui>();
            break;
        case Kind::Presko420:
            reader = SharedReader<clsPresko420>(address);
            view = std::make_unique<uclPresko420gui>();
            break;
        case Kind::Vasko:
            reader = SharedReader<clsVasko>(address);
            view = std::make_unique<uclVaskogui>();
            break;
        case Kind::Calden:
            reader = SharedReader<clsCalden>(address);
            // The meters have to be in the module before ShowPairedMateriels runs further down,
            // since that call decides from them which thermometers show.
            GiveMeters(reader, {"A1", "B1"});
            view = std::make_unique<uclCaldengui>();
            break;
        }
        // Each Bind replaces this member, so in a test that binds several views it belongs to the
        // last one bound.
        object = std::make_shared<clsDMObj>();
        object->Init(reader, 0);
        view->setObjDM(object);
        view->setFamilyObject(reader);
        // The cast gives null for the other three kinds, which skip this step. It comes after
        // setFamilyObject because the meters are reached through the reader.
        if (auto* calden = dynamic_cast<uclCaldengui*>(view.get())) calden->ShowPairedMateriels();
        // The address goes in before the caption: setCaption builds "name (address)" from the
        // address the view already has.
        view->setAddress(reader->ModuleFinal()->strAdresseRadio());
        view->setCaption(reader->ModuleFinal()->strNom);
        view->setUtilise(true);
        view->setSelected(object->Selected());
        view->setReadOnly(object->ReadOnly());
        return view;
    }
    // The demo network stores no meters: the test's own, paired or not.
    static void GiveMeters(const std::shared_ptr<EndModuleReader>& reader, const QStringList& meters)
    {
        // Replaces the module's whole collection with that of a throwaway module, so earlier
        // meters do not remain.
        reader->ModuleFinal()->Materiels = ModuleWithMeters(meters)->Materiels;
    }
    // What the view's indicators show, as "name=value".
    static QStringList Shown(DeviceView* view)
    {
        if (auto* v = dynamic_cast<uclPresko05gui*>(view))
            return {"A=" + QString::number(v->Gauge()->NeedleValue())};
        if (auto* v = dynamic_cast<uclPresko420gui*>(view))
            return {"A=" + QString::number(v->Gauge()->NeedleValue())};
        if (auto* v = dynamic_cast<uclVaskogui*>(view)) return {"A=" + QString::number(v->Slider()->Value())};
        // What is left is taken to be a uclCaldengui without a check; a new kind of view needs its
        // own branch above this line.
        auto* v = dynamic_cast<uclCaldengui*>(view);
        return {"A=" + QString::number(v->Thermometer(0)->Value()),
                "B=" + QString::number(v->Thermometer(1)->Value())};
    }
    static QStringList Expected(const std::shared_ptr<colSensors>& sensors)
    {
        QStringList values;
        // Lists compare in order, so the sensors must come as A then B, as Shown writes them. Val
        // reads the leading number only: "12.5 mA" becomes "A=12.5".
        for (const SensorRef& sensor : sensors->NewEnum())
            values.append(sensor->Name + "=" + QString::number(vb::Val(sensor->Value)));
        return values;
    }
    // The whole status: the tool tip holds it also while it scrolls.
    static QString Status(DeviceView* view) { return view->StatusBar()->toolTip(); }
    // Ticks the labels timer once a second until it stops; what the status showed at each tick.
    static QStringList ScrollStatus(DeviceView* view, QLabel* label = nullptr,
                                    QStringList* labelSteps = nullptr)
    {
        QStringList steps;
        // The limit of 200 ticks keeps a scroll that never rests from hanging the test; the
        // expectation after the loop then reports it.
        for (int i = 0; i < 200 && view->LabelsTimer()->IsCounting(); ++i) {
            testsupport::clock().advance(1000);
            steps.append(view->GetStatus());
            // A caller that passes a label must pass labelSteps too, as it is used here without a
            // check.
            if (label) labelSteps->append(label->text());
        }
        EXPECT_FALSE(view->LabelsTimer()->IsCounting()) << "the scrolling rests";
        return steps;
    }

    std::shared_ptr<clsDMObj> object;
};

TEST_F(SensorViews, PollReadsTheFieldStoresTheReadingsAndShowsThem)
{
    // kCalden gets no held value: its thermometers are compared with the reader's own sensor list,
    // whatever that holds.
    field->SetHeld(kPresko05, QStringLiteral("Value"), QStringLiteral("3.25"));
    field->SetHeld(kPresko420, QStringLiteral("Value"), QStringLiteral("12.5 mA"));
    field->SetHeld(kVasko, QStringLiteral("Value"), QStringLiteral("64"));
    for (const KindInfo& k : kKinds) {
        SCOPED_TRACE(k.name);
        auto view = Bind(k.kind, *k.address);
        EXPECT_EQ(view->GetStatus(), "End-point not updated!");
        // A minute passes between binding and the click, so the status can match LastReadingNow
        // only if its time is taken at the read.
        testsupport::clock().advance(60000);
        QTest::mouseClick(view->PollButton(), Qt::LeftButton);
        const auto reader = view->FamilyObject();
        ASSERT_TRUE(reader->SensorList());
        EXPECT_EQ(Status(view.get()), LastReadingNow());
        EXPECT_TRUE(view->GetStatus().startsWith(Text(20086)));
        EXPECT_EQ(Shown(view.get()), Expected(reader->SensorList()));
        // Equality with the sensor count needs a module with nothing stored before this poll; a
        // second poll in the loop would break it.
        EXPECT_EQ(StoredCount(reader->ModuleFinal()), reader->SensorList()->Count());
        EXPECT_EQ(
            Scalar(QStringLiteral("SELECT COUNT(*) FROM LISTES_DE_RESULTATS WHERE LRS_ID_EQUIPEMENT = ? "
                                  "AND LRS_TRES_ID = 3"),
                   {Param(adInteger, reader->ModuleFinal()->lngEquipementId)})
                .toInt(),
            reader->SensorList()->Count());
        EXPECT_FALSE(view->ProgressBar()->isVisible());
        testsupport::saveArtifact(view.get(), QLatin1String(k.name));
    }
    // The loop has just read 12.5 for this module, yet a newly bound view starts from its own
    // resting value. The temporary view lives until the end of the statement, long enough for
    // Shown to copy the text.
    EXPECT_EQ(Shown(Bind(Kind::Presko420, kPresko420).get()), QStringList{"A=4"})
        << "a new view rests at 4 mA";
    EXPECT_TRUE(display.shown.isEmpty());
}

TEST_F(SensorViews, AModuleThatDoesNotAnswerShowsTheReadersTextAndLeavesTheIndicators)
{
    for (const KindInfo& k : kKinds) {
        SCOPED_TRACE(k.name);
        auto view = Bind(k.kind, *k.address);
        // A good read comes first, so there are indicator values and stored rows that the failed
        // read could wrongly change.
        ASSERT_TRUE(view->Poll());
        const QStringList shown = Shown(view.get());
        const int stored = StoredCount(view->FamilyObject()->ModuleFinal());
        field->SetSilent(*k.address, true);
        // The field now holds a different value, so a view that took it in spite of the silence
        // would no longer match the earlier indicators.
        field->SetHeld(*k.address, QStringLiteral("Value"), QStringLiteral("1.5"));
        EXPECT_FALSE(view->Poll());
        EXPECT_FALSE(Status(view.get()).isEmpty());
        // Text(20086) opens the "last reading" status, so a failed read must not begin with it and
        // pass for a fresh one.
        EXPECT_FALSE(Status(view.get()).startsWith(Text(20086))) << Status(view.get()).toStdString();
        EXPECT_EQ(Shown(view.get()), shown);
        EXPECT_EQ(StoredCount(view->FamilyObject()->ModuleFinal()), stored);
        EXPECT_FALSE(view->ProgressBar()->isVisible());
        field->SetSilent(*k.address, false);
    }
}

TEST_F(SensorViews, AnEmptySensorListSaysNoSensorsByStatusOrBoxAndLeavesTheIndicators)
{
    for (const KindInfo& k : kKinds) {
        SCOPED_TRACE(k.name);
        auto view = Bind(k.kind, *k.address);
        ASSERT_TRUE(view->Poll());
        const QStringList shown = Shown(view.get());
        const QString status = Status(view.get());
        // Messages add up over the loop, the Vasko box being there when Calden's turn comes, so
        // the check is on the increase and not on a total.
        const int boxes = testsupport::prompts().messages().size();
        // Set by hand to show that an empty result still counts as handled: the view clears the
        // mark even though it has nothing to draw.
        object->setPolled(true);
        view->ShowResultsFromSensors(std::make_shared<colSensors>());
        EXPECT_FALSE(object->Polled());
        EXPECT_EQ(Shown(view.get()), shown);
        if (k.statusForEmptyList) {
            EXPECT_EQ(Status(view.get()), "No sensors detected");
            EXPECT_EQ(testsupport::prompts().messages().size(), boxes);
        } else {
            // The kinds that open a box keep the status of the last good read, while the other two
            // overwrite it.
            EXPECT_EQ(Status(view.get()), status);
            ASSERT_EQ(testsupport::prompts().messages().size(), boxes + 1);
            const auto& box = testsupport::prompts().shown().last();
            EXPECT_EQ(box.text, "No sensors detected");
            EXPECT_EQ(box.style, platform::vbExclamation);
        }
    }
}

TEST_F(SensorViews, CaptionHoldsTheAddressOnlyWhenThereIsOne)
{
    auto view = Bind(Kind::Presko05, kPresko05);
    const QString name = view->FamilyObject()->ModuleFinal()->strNom;
    EXPECT_EQ(view->Caption(), name + " (" + kPresko05 + ")");
    // Text and tool tip are equal here only because the name has no "&"; with one, the text of the
    // box differs.
    EXPECT_EQ(view->NameBox()->toolTip(), view->NameBox()->text());
    view->setAddress(QString());
    view->setCaption(name);
    EXPECT_EQ(view->Caption(), name);
}

// The warning shows as the values are shown; the time of the read follows it, as after any read.
// A name is shown as it is written: an "&" in it is no mnemonic.
TEST_F(SensorViews, AnAmpersandInTheNameShowsAsItselfAndNoShortcut)
{
    auto view = Bind(Kind::Presko05, kPresko05);
    const QString name = QStringLiteral("École & Mairie été");
    view->setCaption(name);
    const QString caption = name + " (" + kPresko05 + ")";
    EXPECT_EQ(view->Caption(), caption);
    EXPECT_EQ(view->NameBox()->toolTip(), caption);
    EXPECT_TRUE(QKeySequence::mnemonic(view->NameBox()->text()).isEmpty())
        << view->NameBox()->text().toStdString();
    // Qt draws "&&" in a check box as one "&", so the box's text holds "École && Mairie été" while
    // the caption and the tool tip keep the single sign.
    EXPECT_EQ(view->NameBox()->text().replace("&&", "&"), caption);
}

// The Query button reads through the module's monitoring object: what it stored is what the view shows.
TEST_F(SensorViews, AQueryIsReadAndStoredByTheMonitoringObjectAndShownFromIt)
{
    for (const KindInfo& k : kKinds) {
        SCOPED_TRACE(k.name);
        auto view = Bind(k.kind, *k.address);
        const int stored = StoredCount(view->FamilyObject()->ModuleFinal());
        QTest::mouseClick(view->PollButton(), Qt::LeftButton);
        // Greater, not one more: a module stores a row for each sensor, and a temperature module
        // has more than one.
        EXPECT_GT(StoredCount(view->FamilyObject()->ModuleFinal()), stored);
        EXPECT_TRUE(object->Stored());
        // Compares the pointers: the monitoring object and the reader must hold the very same
        // list, not two lists with equal values.
        EXPECT_EQ(object->Sensors(), view->FamilyObject()->SensorList());
        EXPECT_EQ(Status(view.get()), object->PollMessage());
        EXPECT_EQ(Status(view.get()), LastReadingNow());
        EXPECT_FALSE(object->Polled()) << "the reading is shown, none waits";
    }
}

TEST_F(SensorViews, ReadingsBeyondTheRangesWarnThenTellTheTimeAndLeaveTheGauge)
{
    // The order of the cases matters, because the two views live through all of them: 12.5 is read
    // first, then 20.2 and 3.8 must both leave the needle at 12.5.
    struct Case
    {
        Kind kind;
        const char* held;
        QString warning; // empty: the gauge moves to the value
        double needle;
    };
    const QString high = Text(20064) + "\r\n" + Text(20065);
    const Case cases[] = {{Kind::Presko05, "2.5", {}, 2.5},
                          {Kind::Presko05, "+ 5.0 Volts", high, 2.5},
                          {Kind::Presko420, "12.5", {}, 12.5},
                          {Kind::Presko420, "+ 20.2 mA", "Current is higher than 20mA!", 12.5},
                          {Kind::Presko420, "- 3.8 mA", "Current is below 4mA", 12.5}};
    std::unique_ptr<DeviceView> views[2] = {Bind(Kind::Presko05, kPresko05),
                                            Bind(Kind::Presko420, kPresko420)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held);
        const bool volts = c.kind == Kind::Presko05;
        DeviceView* view = views[volts ? 0 : 1].get();
        const QString address = volts ? kPresko05 : kPresko420;
        field->SetHeld(address, QStringLiteral("Value"), QLatin1String(c.held));
        const int stored = StoredCount(view->FamilyObject()->ModuleFinal());
        // Made anew for each case and before the poll, so it holds only this read's messages. The
        // time of the read replaces the warning in the end, and the spy is the one place where the
        // warning can still be found.
        QSignalSpy statuses(view->StatusBar(), &QStatusBar::messageChanged);
        // A value beyond the range still counts as a successful read and is stored like any other;
        // only the needle ignores it.
        EXPECT_TRUE(view->Poll());
        EXPECT_EQ(StoredCount(view->FamilyObject()->ModuleFinal()), stored + 1);
        EXPECT_EQ(Status(view), LastReadingNow());
        QStringList shown;
        for (const QList<QVariant>& message : statuses)
            shown.append(message.at(0).toString());
        const bool warned = std::any_of(shown.begin(), shown.end(), [&](const QString& text) {
            // The status may show just the beginning of a long warning, so the shown text has to
            // be a prefix of the warning. With no warning expected, no text that is not empty can
            // match, and warned stays false.
            return !text.isEmpty() && c.warning.startsWith(text);
        });
        EXPECT_EQ(warned, !c.warning.isEmpty()) << shown.join(" | ").toStdString();
        const double needle = volts ? static_cast<uclPresko05gui*>(view)->Gauge()->NeedleValue()
                                    : static_cast<uclPresko420gui*>(view)->Gauge()->NeedleValue();
        EXPECT_DOUBLE_EQ(needle, c.needle);
    }
    testsupport::saveArtifact(views[0].get(), QStringLiteral("uclPresko05gui-above-range"));
    testsupport::saveArtifact(views[1].get(), QStringLiteral("uclPresko420gui-below-range"));
}

// What a reader of the tile sees: each slider writes its scale and the value read, the gauges
// their scale values with the caption clear of them.
TEST_F(SensorViews, TheIndicatorsWriteTheValuesReadOnTheirScales)
{
    field->SetHeld(kPresko05, QStringLiteral("Value"), QStringLiteral("3.25"));
    field->SetHeld(kVasko, QStringLiteral("Value"), QStringLiteral("64"));
    const QStringList temperatures = {"-15", "15", "45", "75", "105"};
    const QStringList percents = {"0", "25", "50", "75", "100"};
    for (const KindInfo& k : kKinds) {
        SCOPED_TRACE(k.name);
        auto view = Bind(k.kind, *k.address);
        ASSERT_TRUE(view->Poll());
        const auto sensors = view->FamilyObject()->SensorList();
        ASSERT_TRUE(sensors);
        // Stays empty for the two gauge kinds, as the gauge pointer below stays null for the two
        // slider kinds, so each tile passes only through its own checks.
        QList<platform::GSlider*> sliders;
        QStringList scale;
        if (auto* v = dynamic_cast<uclVaskogui*>(view.get())) {
            sliders = {v->Slider()};
            scale = percents;
        } else if (auto* v = dynamic_cast<uclCaldengui*>(view.get())) {
            sliders = {v->Thermometer(0), v->Thermometer(1)};
            scale = temperatures;
        }
        testsupport::saveArtifact(view.get(), QLatin1String(k.name) + QStringLiteral("-scale"));
        for (int i = 0; i < sliders.size(); ++i) {
            // Slider 0 belongs to sensor A and slider 1 to sensor B, the letter being counted up
            // from 'A'.
            const auto sensor = sensors->Item(QString(QChar('A' + i)));
            ASSERT_TRUE(sensor);
            EXPECT_EQ(sliders[i]->ValueText(), vb::FormatGeneralNumber(vb::Val(sensor->Value)));
            EXPECT_EQ(sliders[i]->ScaleTexts(), scale);
            EXPECT_TRUE(sliders[i]->isVisible());
            // Every text fits the slider's place in the tile.
            EXPECT_TRUE(sliders[i]->rect().contains(sliders[i]->ValueRect()));
            for (const QRect& place : sliders[i]->ScaleRects())
                EXPECT_TRUE(sliders[i]->rect().contains(place));
        }
        platform::AGauge* gauge = nullptr;
        if (auto* v = dynamic_cast<uclPresko05gui*>(view.get())) gauge = v->Gauge();
        if (auto* v = dynamic_cast<uclPresko420gui*>(view.get())) gauge = v->Gauge();
        if (gauge) {
            EXPECT_EQ(gauge->ScaleTexts().size(), 3);
            for (const QRectF& place : gauge->ScaleRects())
                EXPECT_FALSE(gauge->CaptionRect().intersects(place)) << "the caption covers a scale value";
            EXPECT_TRUE(QRectF(gauge->rect()).contains(gauge->CaptionRect()));
        }
    }
    EXPECT_TRUE(display.shown.isEmpty());
}

TEST_F(SensorViews, ATemperatureModulePairedOnBOnlyShowsTheSecondThermometer)
{
    auto reader = SharedReader<clsCalden>(kCalden);
    // The digit after the letter tells whether the meter is paired: A is not, B is.
    GiveMeters(reader, {"A0", "B1"});
    auto view = std::make_unique<uclCaldengui>();
    view->setFamilyObject(reader);
    view->ShowPairedMateriels();
    // Qt reports a child of a window that is not shown as invisible, so without this call the
    // checks on A would prove nothing and those on B would fail.
    view->show();
    ASSERT_TRUE(view->Poll());
    ASSERT_GE(reader->SensorList()->Count(), 2) << "the read gives A too";
    EXPECT_FALSE(view->Thermometer(0)->isVisible());
    EXPECT_FALSE(view->TermLabel(0)->isVisible());
    EXPECT_TRUE(view->Thermometer(1)->isVisible());
    EXPECT_TRUE(view->TermLabel(1)->isVisible());
    EXPECT_TRUE(view->Thermometer(0)->isEnabled()) << "a value enables without showing";
    testsupport::saveArtifact(view.get(), QStringLiteral("uclCaldengui-paired-on-B"));
}

TEST_F(SensorViews, ALongStatusScrollsOnceToItsEndAndBackThenRests)
{
    auto view = Bind(Kind::Presko05, kPresko05);
    const QString text = QStringLiteral("The module did not answer within the time allowed for a read");
    view->SetStatus(text);
    const QString first = view->GetStatus();
    // The text has 60 characters; a label wide enough for them all would not scroll, and the rest
    // of the test would have nothing to measure.
    ASSERT_LT(first.size(), text.size());
    ASSERT_TRUE(text.startsWith(first));
    EXPECT_EQ(Status(view.get()), text);
    const int n = first.size();
    const QStringList steps = ScrollStatus(view.get());
    // One step a second: the beginning, one character on until the rest no longer fills the label,
    // a step that only turns round, one character back to the beginning, a step that ends the cycle
    // and the tick that then finds nothing left to scroll.
    QStringList expected{text.left(n)};
    // If 20 characters fit, start runs from 1 to 40, where the last 20 characters show, and the
    // way back runs from 39 to 0. With the four other ticks that makes 84, well under the limit of
    // ScrollStatus.
    for (int start = 1; text.size() - start >= n; ++start)
        expected.append(text.mid(start, n));
    expected.append(expected.last());
    for (int start = text.size() - n - 1; start >= 0; --start)
        expected.append(text.mid(start, n));
    expected.append(expected.last());
    expected.append(expected.last());
    EXPECT_EQ(steps, expected);
    EXPECT_EQ(view->GetStatus(), first) << "it rests on its beginning";
    EXPECT_EQ(Status(view.get()), text);

    view->SetStatus(QStringLiteral("OK"));
    EXPECT_FALSE(view->LabelsTimer()->IsCounting()) << "a short text starts nothing";
    view->SetStatus(text);
    // One tick would not do, since the first still shows the beginning; after three the text has
    // moved on by two characters.
    testsupport::clock().advance(3000);
    EXPECT_NE(view->GetStatus(), first);
    view->SetStatus(QStringLiteral("Short"));
    testsupport::clock().advance(1000);
    // A second after the change the old scroll must not have written a piece of the long text over
    // the new one.
    EXPECT_EQ(view->GetStatus(), "Short");
    EXPECT_FALSE(view->LabelsTimer()->IsCounting()) << "the short text stopped the scrolling";
}

TEST_F(SensorViews, AMeterReferenceTooLongForItsLabelScrollsWithTheStatus)
{
    auto reader = SharedReader<clsCalden>(kCalden);
    GiveMeters(reader, {"A1", "B1"});
    for (const auto& meter : reader->ModuleFinal()->Materiels->NewEnum()) {
        meter->Reference = meter->Index == QLatin1String("A") ? QStringLiteral("Cold store north wall probe")
                                                              : QStringLiteral("Hall");
    }
    auto view = std::make_unique<uclCaldengui>();
    view->setFamilyObject(reader);
    // The references are set before this call because it is what writes them into the labels.
    view->ShowPairedMateriels();
    QLabel* longLabel = view->TermLabel(0);
    EXPECT_EQ(view->TermLabel(1)->text(), "Hall");
    EXPECT_EQ(view->TermLabel(1)->toolTip(), "Hall");
    EXPECT_EQ(longLabel->toolTip(), "Cold store north wall probe");
    const QString first = longLabel->text();
    ASSERT_LT(first.size(), longLabel->toolTip().size());
    QStringList labelSteps;
    ScrollStatus(view.get(), longLabel, &labelSteps);
    // At some tick the label must have shown the last characters of the reference, which proves
    // that it scrolled to the end and not just part of the way.
    EXPECT_TRUE(labelSteps.contains(longLabel->toolTip().right(first.size())));
    EXPECT_EQ(longLabel->text(), first);
    EXPECT_EQ(view->TermLabel(1)->text(), "Hall");
    testsupport::saveArtifact(view.get(), QStringLiteral("uclCaldengui-long-reference"));
}

TEST_F(SensorViews, OneClickOnTheBoxTheFrameOrTheStatusTogglesTheSelectionOnce)
{
    auto view = Bind(Kind::Presko05, kPresko05);
    view->show();
    // A check box toggles itself when clicked; if the view toggled the selection once more, the
    // two would cancel out and these checks would fail.
    QTest::mouseClick(view->NameBox(), Qt::LeftButton);
    EXPECT_TRUE(view->Selected());
    EXPECT_TRUE(object->Selected());
    EXPECT_TRUE(view->NameBox()->isChecked());

    const auto shadow = view->Frame()->frameShadow();
    QTest::mouseClick(view->Frame(), Qt::LeftButton, {}, QPoint(4, 60));
    EXPECT_FALSE(view->Selected());
    EXPECT_NE(view->Frame()->frameShadow(), shadow) << "the frame's look flips";
    QTest::mouseClick(view->StatusBar(), Qt::LeftButton);
    EXPECT_TRUE(view->Selected());
    // Still different from the look before the frame was clicked: a second flip, caused by the
    // status bar, would have brought the old one back.
    EXPECT_NE(view->Frame()->frameShadow(), shadow) << "the status bar leaves the look";

    view->setSelected(false);
    view->setSelected(true);
    EXPECT_TRUE(view->Selected());
    EXPECT_TRUE(view->NameBox()->isChecked());
    EXPECT_TRUE(object->Selected());

    int changes = 0;
    // The handler stays connected until the end of the test, so a change reported under another
    // name by the clicks below would fail here as well.
    QObject::connect(view.get(), &DeviceView::PropertyChanged, [&](const QString& name) {
        EXPECT_EQ(name, "ReadOnly");
        ++changes;
    });
    view->setReadOnly(true);
    EXPECT_EQ(changes, 1);
    QTest::mouseClick(view->NameBox(), Qt::LeftButton);
    QTest::mouseClick(view->StatusBar(), Qt::LeftButton);
    QTest::mouseClick(view->PollButton(), Qt::LeftButton);
    EXPECT_TRUE(view->Selected()) << "a read-only view takes no clicks";
    // No poll has run in this test, so a single stored row would mean that the Query button still
    // worked.
    EXPECT_EQ(StoredCount(view->FamilyObject()->ModuleFinal()), 0);
}

TEST_F(SensorViews, AnAnswerOfThePollingServerIsShownThroughTheMonitoringObject)
{
    auto factory = std::make_shared<testsupport::FakeObjectFactory>();
    // The factory is put in place before Bind, so that the polling object used below is the fake
    // one.
    mdlGlobalVars::objPollFactory(mdlGlobalVars::PollFamily::Presko05) = factory;
    auto view = Bind(Kind::Presko05, kPresko05);
    ASSERT_TRUE(object->Poll(true));
    // Poll(true) only sends the request; the tile keeps its first text until the answer arrives
    // through PollingEnd.
    EXPECT_EQ(view->GetStatus(), "End-point not updated!");
    testsupport::clock().advance(1000);
    // The answer writes its decimals with a comma, and '4,5' must reach the gauge as 4.5.
    emit view->FamilyObject()->PollObject()->PollingEnd(kPresko05, QStringLiteral("<Value Value='4,5' />"));
    EXPECT_EQ(Shown(view.get()), QStringList{"A=4.5"});
    EXPECT_EQ(Status(view.get()), LastReadingNow());
    EXPECT_FALSE(object->Polled()) << "the view showed it";

    // A result text that reports a failure goes to the status line, and the needle keeps the last
    // good value.
    object->GetPollResult(QStringLiteral("no answer"));
    EXPECT_EQ(Status(view.get()), "no answer");
    EXPECT_EQ(Shown(view.get()), QStringList{"A=4.5"});
}

TEST_F(SensorViews, ATickAClickAndAPollResultPendingDuringAReadAreHandledThereWithoutStaleValues)
{
    auto view = Bind(Kind::Presko05, kPresko05);
    view->show();
    view->SetStatus(QStringLiteral("The module did not answer within the time allowed for a read"));
    ASSERT_TRUE(view->LabelsTimer()->IsCounting());
    field->SetHeld(kPresko05, QStringLiteral("Value"), QStringLiteral("1.25"));
    // The lambdas below count through this reference and use other locals too, so they must run
    // before the test ends; the count of 3 after Poll confirms that they did.
    int handled = 0;
    // Queued before the read: they run when the read lets pending messages through.
    QMetaObject::invokeMethod(
        view.get(),
        [&] {
            ++handled;
            testsupport::clock().advance(1000);
        },
        Qt::QueuedConnection);
    QMetaObject::invokeMethod(
        view.get(),
        [&] {
            ++handled;
            QTest::mouseClick(view->NameBox(), Qt::LeftButton);
        },
        Qt::QueuedConnection);
    // Qt delivers queued calls of one thread in the order they were posted, so the tick and the
    // click come before this result.
    QMetaObject::invokeMethod(
        object.get(),
        [&] {
            ++handled;
            object->GetPollResult(QString());
        },
        Qt::QueuedConnection);
    testsupport::clock().advance(0);
    EXPECT_TRUE(view->Poll());
    EXPECT_EQ(handled, 3) << "the messages ran inside the read";
    EXPECT_TRUE(view->Selected());
    EXPECT_TRUE(object->Selected());
    EXPECT_EQ(Shown(view.get()), QStringList{"A=1.25"});
    EXPECT_EQ(Status(view.get()), LastReadingNow());
    EXPECT_FALSE(object->Polled()) << "the answer was shown";
    EXPECT_EQ(StoredCount(view->FamilyObject()->ModuleFinal()), 2) << "the read and the answer each stored";
    // The timer is not stopped by the new status itself but by its next tick, which finds that the
    // short text has nothing to scroll.
    testsupport::clock().advance(1000);
    EXPECT_FALSE(view->LabelsTimer()->IsCounting()) << "the short status stopped the scrolling";
    EXPECT_TRUE(display.shown.isEmpty());
}

TEST_F(SensorViews, ChangingTheLanguageKeepsTheDesignedTexts)
{
    auto view = Bind(Kind::Presko420, kPresko420);
    // Checked before the call as well, so the same text afterwards shows that ChangeLanguage left
    // it alone and did not put it there.
    EXPECT_EQ(view->PollButton()->toolTip(), "Query");
    view->ChangeLanguage();
    EXPECT_EQ(view->PollButton()->toolTip(), "Query");
    EXPECT_EQ(view->ProfileButton()->toolTip(), "Profile");
}

} // namespace
} // namespace viewstest
