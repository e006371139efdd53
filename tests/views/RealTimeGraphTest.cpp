/*
 * Runs the real-time graph window against stored readings and a clock the tests move by hand.
 * Panels stands in for the main window: it opens the graph on a family's limits, hands it each
 * tick with the poll start and the present time, and is called back when the graph closes. The
 * tests put modules into the shared polled set before showing a panel, then store readings,
 * advance the clock and tick, and read the result from the chart. A closed window lives on until
 * its deferred deletion is delivered, so the closing tests deliver it by hand.
 */
#include "GraphFixture.h"

#include "grids/GraphWindows.h"
#include "mainwindow/DataManagementFamilies.h"

#include "platform/ui/Strip.h"
#include "radio/clsCalden.h"
#include "radio/clsDatrix.h"
#include "radio/clsPresko05.h"
#include "radio/clsPresko420.h"
#include "radio/clsRivlo.h"
#include "radio/clsVasko.h"
#include "views/clsDMObj.h"
#include "views/frmRealTimeGraph.h"

#include <QCloseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace graphtest {
namespace {

using mdlGlobalVars::PollFamily;

// The main window's side as it is meant to be: one panel's polled set and poll start, its
// real-time graph button, and the show operation that opens the window with the family's limits
// or, with False, enables the button and forgets the recorded window before unloading it.
class Panels : public RealTimeGraphPanels
{
public:
    // Turns the panel number into its family and looks up the limits to open with. A family
    // without a row in the table does nothing at all: no call is recorded and the button keeps its
    // state.
    void ShowRealTimeGraph(int panel, bool show) override
    {
        const PollFamily family = dmfamilies::Panel(panel).family;
        const struct
        {
            PollFamily family;
            double low, high;
        } kLimits[] = {{PollFamily::Rivlo, -1, 1000000000}, {PollFamily::Datrix, -300, 1000},
                       {PollFamily::Presko05, -5, 6},       {PollFamily::Presko420, -5, 21},
                       {PollFamily::Vasko, 0, 100},         {PollFamily::Calden, -300, 1000}};
        // The loop does not stop at the first match, so each family must have one row only; a
        // second row would open a second window from one call.
        for (const auto& limits : kLimits)
            if (limits.family == family) Show(family, show, limits.low, limits.high);
    }
    // The family's panel shown, as its button shows it.
    void ShowFamily(PollFamily family, bool show)
    {
        // The way back from family to panel number, so that a test goes through ShowRealTimeGraph
        // just as the window's own callback does.
        for (const int panel : dmfamilies::TabOrder())
            if (dmfamilies::Panel(panel).family == family) ShowRealTimeGraph(panel, show);
    }

    // The tick that completes a period, after the pass went to the polling server.
    void Tick()
    {
        // After a close the pointer is null and a tick passes without effect, as it must when
        // polling goes on without a graph.
        if (window) window->UpdateRealTimeGraph(pollStart, testsupport::clock().Now());
    }

    // Handed to the window at opening. A test that opens several windows in turn puts a fresh set
    // here first, so each one begins with its own module.
    std::shared_ptr<PolledModules> polled = std::make_shared<PolledModules>();
    // Invalid until a test sets it; Show then leaves out the first drawing.
    QDateTime pollStart;
    // Becomes null by itself when the window is deleted. Panels does not free the window: a closed
    // one goes through the event loop, one still open is deleted in TearDown.
    QPointer<frmRealTimeGraph> window;
    bool buttonEnabled = true;
    // Each handled call in order, true for an opening and false for a closing, so that a test can
    // count how often a closing was reported.
    QList<std::pair<PollFamily, bool>> calls;

private:
    void Show(PollFamily family, bool show, double low, double high)
    {
        // Recorded before anything else, so a call made from inside Unload lands behind the one
        // that caused it.
        calls.append({family, show});
        if (!show) {
            buttonEnabled = true;
            // The member is emptied before Unload because the closing window calls
            // ShowRealTimeGraph with false again. That nested call then finds null and returns;
            // otherwise it would unload the same window a second time.
            if (QPointer<frmRealTimeGraph> recorded = std::exchange(window, nullptr)) recorded->Unload();
            return;
        }
        buttonEnabled = false;
        // Modules, limits and panels are set before Show, which already needs the modules: without
        // them it reports errors.
        window = new frmRealTimeGraph;
        window->setModules(polled);
        window->setLowLimit(low);
        window->setHighLimit(high);
        window->setPanels(this);
        window->Show();
        // With a valid poll start the graph is drawn at once from what is stored; without one it
        // stays empty until the next tick.
        if (pollStart.isValid()) window->UpdateRealTimeGraph(pollStart, testsupport::clock().Now());
    }
};

class RealTimeGraph : public GraphTest
{
protected:
    void TearDown() override
    {
        // A window left open by a test is deleted while panels, to which it was given a pointer,
        // still exists.
        if (panels.window) delete panels.window.data();
        GraphTest::TearDown();
    }
    std::shared_ptr<clsDMObj> Poll(const std::shared_ptr<EndModuleReader>& reader)
    {
        auto object = std::make_shared<clsDMObj>();
        // Count is read before Add, so the object gets the position it is about to take: 0 for the
        // first, 1 for the second.
        object->Init(reader, panels.polled->Count());
        // The key is asked for after Init. A refused add fails here and not later as a puzzling
        // missing curve.
        EXPECT_TRUE(panels.polled->Add(object, object->ColKey()));
        return object;
    }
    // Moves the clock on by minutes.
    static void Later(int minutes) { testsupport::clock().advance(qint64(minutes) * 60000); }
    static QDateTime Now() { return testsupport::clock().Now(); }
    // Outside a running event loop processEvents alone does not carry out deleteLater, so the
    // deferred deletions are sent explicitly first. Events still queued for a deleted window
    // vanish with it.
    static void DeferredDeletes()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    // A pulse meter with two inputs, pulse weight 1, polled.
    std::shared_ptr<clsRivlo> PolledPulseMeter(qint32 equipment)
    {
        // Counters and pulse weights are in place before the module is polled. With weight 1 a
        // stored 50 is also drawn as 50, so the expected ranges follow directly from the stored
        // texts.
        auto reader = ReaderOf<clsRivlo>(equipment, {"A", "B"});
        SetCounters(*reader, 2);
        SetPulseWeights(*reader, {{1, 6}, {1, 6}});
        Poll(reader);
        return reader;
    }
    // Needs an open window, as the pointer is not checked. It is looked up at each call, so after
    // a reopening it gives the new window's chart.
    platform::Strip& Chart() { return *panels.window->grpGraphic; }

    Panels panels;
};

TEST_F(RealTimeGraph, ItOpensOnThePassedLimitsAndItsFirstPointReplacesThem)
{
    PolledPulseMeter(1);
    panels.pollStart = Now();
    Store(1, QStringLiteral("A"), Now().addSecs(-60), QStringLiteral("999")); // before the poll start
    panels.ShowFamily(PollFamily::Rivlo, true);
    ASSERT_TRUE(panels.window);
    EXPECT_FALSE(panels.buttonEnabled);
    EXPECT_EQ(Chart().PointCount(0), 0) << "nothing stored since the poll start";
    EXPECT_DOUBLE_EQ(Chart().ValueMin(), -1);
    EXPECT_DOUBLE_EQ(Chart().ValueMax(), 1000000000);
    EXPECT_EQ(Chart().ChartTitle(), "Rivlo Log graph");
    EXPECT_EQ(Chart().ValueAxisCaption(), "M\u00B3");
    EXPECT_EQ(panels.window->windowTitle(), "Real-time graph");

    // The pass handed over at a tick stores its readings later: they show at the next period.
    Later(5);
    // This tick draws before the reading of 50 is stored, so the chart stays empty until the tick
    // five minutes later.
    panels.Tick();
    Store(1, QStringLiteral("A"), Now(), QStringLiteral("50"));
    EXPECT_EQ(Chart().PointCount(0), 0);
    Later(5);
    panels.Tick();
    EXPECT_EQ(Chart().PointCount(0), 1);
    // The first point sets the range to 10 percent either side of itself: 50 gives 45 to 55, and
    // nothing remains of -1 to 1000000000.
    EXPECT_DOUBLE_EQ(Chart().ValueMin(), 45);
    EXPECT_DOUBLE_EQ(Chart().ValueMax(), 55);
    EXPECT_EQ(Chart().TimeStart(), panels.pollStart);
    EXPECT_EQ(Chart().TimeEnd(), Now());

    // 52 would reach only from 46.8 to 57.2 and moves nothing that counts; 60 on B raises the top
    // to 66, while its 54 leaves the bottom at 45.
    Store(1, QStringLiteral("A"), Now(), QStringLiteral("52"));
    Store(1, QStringLiteral("B"), Now(), QStringLiteral("60"));
    Later(5);
    panels.Tick();
    EXPECT_EQ(Chart().PointCount(0), 2) << "the whole time since the poll start again";
    // A pulse meter has three traces an input, the readings, the high and the low threshold, so
    // B's readings are on trace 3.
    EXPECT_EQ(Chart().PointCount(3), 1);
    EXPECT_DOUBLE_EQ(Chart().ValueMin(), 45) << "later points only widen the range";
    EXPECT_DOUBLE_EQ(Chart().ValueMax(), 66);
    EXPECT_TRUE(display.shown.isEmpty());
}

TEST_F(RealTimeGraph, TheFamilyOfTheFirstModuleGivesTheTexts)
{
    struct Case
    {
        std::shared_ptr<EndModuleReader> reader;
        const char* unit;
        const char* type;
        const char* high;
        const char* low;
    };
    // Only the pulse meter speaks of leaks; the other families speak of thresholds. The type text
    // need not resemble the class name, as the last row shows, and the data logger's unit is
    // empty.
    const Case cases[] = {
        {ReaderOf<clsRivlo>(1, {"A"}), "M\u00B3", "Rivlo", "Extreme leak", "Residual leak"},
        {ReaderOf<clsDatrix>(1, {"A"}), "", "Datrix", "Upper threshold", "Lower threshold"},
        {ReaderOf<clsPresko05>(1, {"A"}), "V", "Presko 0-5V", "Upper threshold", "Lower threshold"},
        {ReaderOf<clsPresko420>(1, {"A"}), "mA", "Presko 4-20mA", "Upper threshold", "Lower threshold"},
        {ReaderOf<clsCalden>(1, {"A"}), "\u00B0C", "Calden", "Upper threshold", "Lower threshold"},
        {ReaderOf<clsVasko>(1, {"A"}), "%", "Presko Ohm", "Upper threshold", "Lower threshold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // This window is on the stack and is not closed here, because closing a window hands its
        // deletion to the event loop.
        frmRealTimeGraph window;
        auto polled = std::make_shared<PolledModules>();
        auto object = std::make_shared<clsDMObj>();
        object->Init(c.reader, 0);
        polled->Add(object, object->ColKey());
        window.setModules(polled);
        window.Show();
        EXPECT_EQ(window.Unit(), QString::fromUtf8(c.unit));
        EXPECT_EQ(window.TypeModuleName(), c.type);
        EXPECT_EQ(window.HighThresholdLabel(), c.high);
        EXPECT_EQ(window.LowThresholdLabel(), c.low);
        EXPECT_EQ(window.grpGraphic->ValueAxisCaption(), QString::fromUtf8(c.unit));
        ASSERT_TRUE(window.Readers());
        // Compares pointers, so the window must hold the very reader of the polled object and not
        // an equal one.
        EXPECT_EQ(window.Readers()->values(), QList<std::shared_ptr<EndModuleReader>>{c.reader});
    }
    EXPECT_TRUE(display.shown.isEmpty());
}

TEST_F(RealTimeGraph, ADataLoggerIsDrawnOnLogicLevelsWithoutCaption)
{
    Poll(ReaderOf<clsDatrix>(1, {"A", "B"}));
    panels.pollStart = Now();
    panels.ShowFamily(PollFamily::Datrix, true);
    EXPECT_DOUBLE_EQ(Chart().ValueMin(), -300);
    EXPECT_DOUBLE_EQ(Chart().ValueMax(), 1000);
    // One stored text gives a point to each of the two inputs. A data logger has one trace an
    // input, so B is on trace 1 and not 3.
    Store(1, QStringLiteral("A"), Now(), QStringLiteral("L_21")); // A and B packed
    Later(1);
    panels.Tick();
    EXPECT_EQ(Chart().PointCount(0), 1);
    EXPECT_EQ(Chart().PointCount(1), 1);
    // The logic range from -1 to 2 replaces the opening limits as a whole, in place of the 10
    // percent margin used for measured values.
    EXPECT_DOUBLE_EQ(Chart().ValueMin(), -1);
    EXPECT_DOUBLE_EQ(Chart().ValueMax(), 2);
    EXPECT_EQ(Chart().ValueAxisCaption(), "");
    EXPECT_TRUE(display.shown.isEmpty());
}

TEST_F(RealTimeGraph, WithoutPollStartItStaysWithoutCurvesUntilTheNextPeriod)
{
    PolledPulseMeter(1);
    Store(1, QStringLiteral("A"), Now(), QStringLiteral("50"));
    panels.ShowFamily(PollFamily::Rivlo, true);
    EXPECT_TRUE(panels.window->Curves().isEmpty());
    EXPECT_EQ(Chart().PointCount(0), 0);
    // The start is put a minute back so that the reading already stored falls inside the period of
    // the next tick.
    panels.pollStart = Now().addSecs(-60);
    Later(1);
    panels.Tick();
    EXPECT_EQ(Chart().PointCount(0), 1);
}

TEST_F(RealTimeGraph, AClockSetBackDrawsNothing)
{
    PolledPulseMeter(1);
    panels.pollStart = Now();
    Store(1, QStringLiteral("A"), Now(), QStringLiteral("50"));
    panels.ShowFamily(PollFamily::Rivlo, true);
    ASSERT_EQ(Chart().PointCount(0), 1);
    // Now lies an hour before the poll start, so the period ends before it begins. The point drawn
    // earlier must go, and no message may appear.
    testsupport::clock().setNow(Now().addSecs(-3600));
    panels.Tick();
    EXPECT_EQ(Chart().PointCount(0), 0);
    EXPECT_TRUE(panels.window->Curves().isEmpty());
    EXPECT_TRUE(display.shown.isEmpty());
}

TEST_F(RealTimeGraph, AUsersCloseEnablesTheButtonAndTheNextOpeningStartsAfresh)
{
    PolledPulseMeter(1);
    panels.pollStart = Now();
    Store(1, QStringLiteral("A"), Now(), QStringLiteral("50"));
    panels.ShowFamily(PollFamily::Rivlo, true);
    // Stored a minute ahead of the clock, then reached by the two minutes that follow; 100 lifts
    // the top of the range to 110.
    Store(1, QStringLiteral("A"), Now().addSecs(60), QStringLiteral("100"));
    Later(2);
    panels.Tick();
    ASSERT_DOUBLE_EQ(Chart().ValueMax(), 110);

    // A pointer of the test's own, since the close empties panels.window while the window itself
    // still exists.
    QPointer<frmRealTimeGraph> first = panels.window;
    first->close();
    EXPECT_TRUE(panels.buttonEnabled);
    EXPECT_FALSE(panels.window) << "the main window forgets it";
    EXPECT_EQ(panels.calls,
              (QList<std::pair<PollFamily, bool>>{{PollFamily::Rivlo, true}, {PollFamily::Rivlo, false}}));
    DeferredDeletes();
    EXPECT_FALSE(first) << "deleted once the event loop took over";
    panels.Tick();

    panels.ShowFamily(PollFamily::Rivlo, true);
    ASSERT_TRUE(panels.window);
    EXPECT_EQ(Chart().PointCount(0), 2) << "the whole time since the poll start";
    EXPECT_DOUBLE_EQ(Chart().ValueMin(), 45) << "its own first point reset the range";
    EXPECT_DOUBLE_EQ(Chart().ValueMax(), 110);
}

TEST_F(RealTimeGraph, EveryWayOfClosingUnloadsTheWindowOnce)
{
    enum class Way { Stop, StopThenQueuedClose, CloseThenStop, CloseTwice, EscapeKey };
    for (Way way :
         {Way::Stop, Way::StopThenQueuedClose, Way::CloseThenStop, Way::CloseTwice, Way::EscapeKey}) {
        SCOPED_TRACE(int(way));
        // Emptied for each way, so that entry 0 is this round's opening and entry 1 the first
        // closing.
        panels.calls.clear();
        panels.polled = std::make_shared<PolledModules>();
        Poll(ReaderOf<clsCalden>(1, {"A"}));
        panels.ShowFamily(PollFamily::Calden, true);
        QPointer<frmRealTimeGraph> window = panels.window;
        ASSERT_TRUE(window);
        int unloads = 0;
        QObject::connect(window.data(), &QObject::destroyed, [&unloads] { ++unloads; });
        switch (way) {
        case Way::Stop:
            panels.ShowFamily(PollFamily::Calden, false);
            break;
        case Way::StopThenQueuedClose:
            // The close event already waits in the queue when the stop unloads the window; Qt
            // takes ownership of it.
            QCoreApplication::postEvent(window.data(), new QCloseEvent);
            panels.ShowFamily(PollFamily::Calden, false);
            break;
        case Way::CloseThenStop:
            // The close reports once and empties panels.window, so the stop after it records its
            // own call but finds nothing to unload.
            window->close();
            panels.ShowFamily(PollFamily::Calden, false);
            break;
        case Way::CloseTwice:
            window->close();
            // Valid because the closed window is not deleted yet; this second unloading must
            // report nothing further.
            window->Unload();
            break;
        case Way::EscapeKey:
            // as every dialog does, the window closes on Esc
            window->show();
            QTest::keyClick(window.data(), Qt::Key_Escape);
            break;
        }
        EXPECT_TRUE(window) << "never deleted inside its own handler";
        EXPECT_TRUE(window->Unloading());
        DeferredDeletes();
        EXPECT_FALSE(window);
        EXPECT_EQ(unloads, 1);
        EXPECT_TRUE(panels.buttonEnabled);
        EXPECT_FALSE(panels.window);
        // The closing step told the main window once, the stop itself once.
        const int falses = int(std::count_if(panels.calls.begin(), panels.calls.end(),
                                             [](const auto& call) { return !call.second; }));
        // A stop gives two entries, its own and the one the window makes while unloading. A window
        // that closes by itself gives only its own.
        EXPECT_EQ(falses, way == Way::CloseTwice || way == Way::EscapeKey ? 1 : 2);
        EXPECT_EQ(panels.calls.at(1).first, PollFamily::Calden);
    }
    EXPECT_TRUE(display.shown.isEmpty());
}

// Designed for 1024 x 768, the window shown on a smaller screen takes the work area, frame
// included; on a large enough screen it keeps its design.
TEST_F(RealTimeGraph, OnASmallScreenTheWindowFitsTheWorkArea)
{
    Poll(ReaderOf<clsCalden>(1, {"A"}));
    panels.ShowFamily(PollFamily::Calden, true);
    ASSERT_TRUE(panels.window);
    panels.window->show();
    QCoreApplication::processEvents();
    const QRect area = panels.window->screen()->availableGeometry();
    // The margin over 1024 x 768, 76 pixels across and 82 down, leaves room for the window frame.
    if (area.width() >= 1100 && area.height() >= 850) {
        EXPECT_EQ(panels.window->size(), QSize(1024, 768));
        return;
    }
    const QRect frame = panels.window->frameGeometry();
    EXPECT_TRUE(area.contains(frame)) << frame.width() << "x" << frame.height() << " at " << frame.x() << ","
                                      << frame.y() << " on " << area.width() << "x" << area.height();
    // The chart's corner is mapped into window coordinates, because its own geometry is relative
    // to its direct parent.
    const QRect chart(Chart().mapTo(panels.window.data(), QPoint()), Chart().size());
    EXPECT_TRUE(panels.window->rect().contains(chart));
}

TEST_F(RealTimeGraph, AWindowGivenNoModulesShowsTwoRecordsAndTellsNobodyOnClose)
{
    QPointer<frmRealTimeGraph> window = new frmRealTimeGraph;
    window->setPanels(&panels);
    window->Show();
    EXPECT_EQ(Shown(),
              (QStringList{"frmRealTimeGraph/LoadInterface: Object variable or With block variable not set",
                           "frmRealTimeGraph/Load: End-point collection not initialized."}));
    // The period is valid here, so the empty chart comes from the missing modules alone.
    window->UpdateRealTimeGraph(Now().addSecs(-60), Now());
    EXPECT_EQ(window->grpGraphic->PointCount(0), 0);
    window->close();
    // The window was given panels, yet without a module its close makes no call to them.
    EXPECT_TRUE(panels.calls.isEmpty());
    DeferredDeletes();
    EXPECT_FALSE(window);
}

TEST_F(RealTimeGraph, AHiddenTraceStaysHiddenAfterTheNextUpdate)
{
    PolledPulseMeter(1);
    panels.pollStart = Now();
    panels.ShowFamily(PollFamily::Rivlo, true);
    Store(1, QStringLiteral("B"), Now(), QStringLiteral("7"));
    // Trace 3 is B's readings. It is hidden before its first point is drawn, so the next tick has
    // every occasion to bring it back.
    QTest::mouseClick(panels.window->Graph().LegendButton(3), Qt::LeftButton);
    Later(1);
    panels.Tick();
    // TraceVisible answers for the current trace, which must be chosen first.
    Chart().SetCurrentTrace(3);
    EXPECT_FALSE(Chart().TraceVisible());
    EXPECT_EQ(Chart().PointCount(3), 1);
}

TEST_F(RealTimeGraph, ThePollingPulseMeterPanelAfterThreePeriodsIsSavedAsAPicture)
{
    auto first = PolledPulseMeter(1);
    // The only threshold in this picture; it appears as trace 1, the first meter's high threshold
    // on A.
    SetThreshold(first->HighThreshold(), QStringLiteral("A"), QStringLiteral("80"));
    PolledPulseMeter(2);
    panels.pollStart = Now();
    panels.ShowFamily(PollFamily::Rivlo, true);
    QCoreApplication::processEvents();
    // The picture of the design, whatever the size of the test's screen (which the window fits).
    panels.window->setFixedSize(1024, 768);
    // Each round ticks before it stores, so its readings show one period later. A of the first
    // meter goes 40, 50, 60 and A of the second 60, 53, 46.
    for (int period = 0; period < 3; ++period) {
        Later(10);
        panels.Tick();
        Store(1, QStringLiteral("A"), Now(), QString::number(40 + 10 * period));
        Store(1, QStringLiteral("B"), Now(), QString::number(20 + 5 * period));
        Store(2, QStringLiteral("A"), Now(), QString::number(60 - 7 * period));
        Store(2, QStringLiteral("B"), Now(), QString::number(30 + 3 * period));
    }
    // Without this further tick the third round would be missing and trace 0 would have two
    // points.
    Later(10);
    panels.Tick();
    ASSERT_TRUE(display.shown.isEmpty());
    EXPECT_EQ(Chart().PointCount(0), 3);

    QTest::mouseClick(panels.window->Graph().LegendButton(9), Qt::LeftButton); // the second meter's B
    const QImage image = Picture(panels.window.data());
    EXPECT_EQ(image.size(), QSize(1024, 768));
    const QRect chart = panels.window->grpGraphic->geometry();
    Chart().SetCurrentTrace(9);
    EXPECT_FALSE(HoldsColour(image, chart, Chart().TraceColor()));
    // Traces 0, 3 and 6 are readings and 1 the threshold of 80. The traces left out are the hidden
    // 9 and the thresholds that were not set.
    for (int trace : {0, 1, 3, 6}) {
        Chart().SetCurrentTrace(trace);
        EXPECT_TRUE(HoldsColour(image, chart, Chart().TraceColor())) << trace;
    }
    testsupport::saveArtifact(panels.window.data(), QStringLiteral("realtime-graph"));
}

} // namespace
} // namespace graphtest
