// Manual and periodic polling of the data-management panels, driven as the user does it: the
// modules selected in their views, the poll-now, start and stop buttons clicked, the period
// counted down on the test clock; the polling server's factories are fakes that record their
// registrations and passes, and the tests raise their events.
#include "DataManagementFixture.h"

#include "core/mdlResources.h"
#include "mainwindow/ControlGeometry.h"
#include "mainwindow/DataManagementFamilies.h"
#include "platform/VbTimer.h"
#include "radio/clsLorvane.h"
#include "radio/mdlVyxCom.h"
#include "views/uclScroller.h"

#include <QComboBox>
#include <QPushButton>
#include <QScrollBar>

#include <cmath>

namespace gridtest {

namespace {

using namespace radiotest;
using mdlGlobalVars::PollFamily;

// With the fixture's own address constants these put four modules on the pulse panel and two on
// the temperature panel, so tests can poll some modules of a panel and leave others out.
const QString kRivloFarm = QStringLiteral("00342A10000A");
const QString kRivloStation = QStringLiteral("004B2A10000D");
const QString kCaldenCellar = QStringLiteral("00282A10000B");

// One module of the demo field for each panel.
const QString kOnePerPanel[] = {kRivlo4, kDatrix, kPresko05, kPresko420, kCalden, kVasko};

// The helpers reach a panel's buttons and timer through its entry in the family table, so one test
// body can run over all six panels. The answers, errors and ends of passes come from the tests
// themselves, through the fake factories and the test clock.
class Polling : public DataManagementTest
{
protected:
    void SetUp() override
    {
        // The modules are paired before the switch, so the panels are built with them. The prompts
        // are cleared last because tests count the prompts from zero.
        DataManagementTest::SetUp();
        for (const QString& address : {kRivlo4, kRivlo2, kRivloFarm, kRivloStation, kDatrix, kPresko05,
                                       kPresko420, kCalden, kCaldenCellar, kVasko})
            Pair(address);
        ASSERT_TRUE(SwitchToDataManagement());
        testsupport::prompts().clear();
    }

    const dmfamilies::Family& Family(int panel) const { return dmfamilies::Panel(panel); }
    // The family table holds a pointer to a member of the form, not a timer; it is resolved here
    // against the form of the running test.
    platform::VbTimer* Timer(int panel) const { return frm.get()->*Family(panel).timer; }
    // Ticks the module's box in its view, as the user does.
    void Tick(int panel, const QString& address)
    {
        // Needs a loaded view, so it serves only for modules in the window; a hidden one is
        // selected through its object instead. A failed ASSERT leaves this helper only, and the
        // test goes on.
        DMView* view = ViewOf(panel, address);
        ASSERT_NE(view, nullptr) << address.toStdString();
        view->setSelected(true);
    }
    void Start(int panel) { Click(Family(panel).startPoll); }
    void Stop(int panel) { Click(Family(panel).stopPoll); }
    std::shared_ptr<testsupport::FakeObjectFactory> FactoryOf(int panel) const
    {
        // Null when the family has no factory, as before a start and after a stop. Tests that look
        // at a factory after Stop must therefore take their own shared pointer beforehand.
        return std::dynamic_pointer_cast<testsupport::FakeObjectFactory>(
            mdlGlobalVars::objPollFactory(Family(panel).family));
    }
    int Passes(int panel) const
    {
        // Gives -1 without a factory, so that an expected 0 also proves that the panel is running
        // and has merely not started a pass yet.
        const auto factory = FactoryOf(panel);
        return factory ? factory->passes.size() : -1;
    }
    // The three buttons of the polling state: start, stop, real-time graph.
    QList<bool> StateButtons(int panel) const
    {
        // The order must match that of kIdle and kPolling, which are compared with this list as a
        // whole.
        return {Button(Family(panel).startPoll)->isEnabled(), Button(Family(panel).stopPoll)->isEnabled(),
                Button(Family(panel).realTimeGraph)->isEnabled()};
    }
    // Only the first cell of the pulse-meter panel in the window (one column, one cell high), the
    // panels built anew for it.
    void OneCellWindow()
    {
        // Resizing alone would not do: a return to the top hides the views that left the window
        // but keeps them loaded. The events are processed first so that the rebuild finds the new
        // size and loads the first cell only.
        QWidget* scroller = panels->Scroller(kPulse)->Widget();
        controlgeometry::Move(scroller, 120, 2300, 6000, 3000);
        QCoreApplication::processEvents();
        ASSERT_TRUE(SwitchToDataManagement());
    }
    QString LastReading() const
    {
        // The text carries the time of the test clock at the moment of the call, so it has to be
        // taken before the clock moves on from the reading it is compared with.
        return mdlResources::GetResString(20086) + vb::FormatGeneralDate(testsupport::clock().Now());
    }
};

// Start allowed, stop and graph not; during a run it is the exact reverse.
const QList<bool> kIdle{true, false, false};
const QList<bool> kPolling{false, true, true};

TEST_F(Polling, QueryReadsTheSelectedModulesThroughTheirViewOrTheirMonitoringObject)
{
    // With a single cell in the window the first module has a view and the last has none, which
    // gives one module for each of the two ways a result is delivered.
    OneCellWindow();
    const QStringList order = Addresses(kPulse);
    ASSERT_EQ(order.size(), 4);
    const QString shown = order.first();
    const QString out = order.last();
    ASSERT_NE(ViewOf(kPulse, shown), nullptr);
    const DMObjectRef hidden = Object(kPulse, out);
    ASSERT_FALSE(hidden->HasControl());
    Tick(kPulse, shown);
    // There is no box to tick for a module without a view, so its monitoring object is selected
    // directly.
    hidden->setSelected(true);
    const int before = StoredCount(Module(shown));
    const int hiddenBefore = StoredCount(Module(out));
    scripted->requests.clear();
    Click("btnRZQ_PollModule");

    // Successive requests to the same address are folded into one entry: A, A, B gives A, B.
    // Modules read by turns would give A, B, A and fail the comparison, so this checks the order
    // and that one module is finished before the next.
    QStringList read;
    for (const drivers::DeviceRequest& request : scripted->requests)
        if (read.isEmpty() || read.last() != request.address) read.append(request.address);
    EXPECT_EQ(read, (QStringList{shown, out})) << "one after the other, in panel order";
    EXPECT_GT(StoredCount(Module(shown)), before);
    EXPECT_GT(StoredCount(Module(out)), hiddenBefore);
    EXPECT_EQ(ViewOf(kPulse, shown)->GetStatus(), LastReading());
    EXPECT_TRUE(hidden->Polled());
    EXPECT_EQ(hidden->PollMessage(), LastReading());
    // The pointer has to be back to its default once the query has ended.
    EXPECT_EQ(frm->MousePointer(), 0);
    EXPECT_TRUE(errorDisplay.shown.isEmpty()) << ShownErrors().join(QLatin1Char('\n')).toStdString();

    // Scrolled into the window, its view shows the result kept for it.
    auto* scroller = qobject_cast<uclScroller*>(panels->Scroller(kPulse)->Widget());
    // The cell's top less the 300 twips margin is the distance that brings it to where the first
    // cell stood. The bar counts in its own units, hence the division, and the view is loaded only
    // after the bar has rested for half a second.
    const double distance = hidden->Top() - 300;
    scroller->vscScroller()->setValue(int(std::lround(distance / scroller->TwipsPerUnit())));
    testsupport::clock().advance(500);
    ASSERT_TRUE(hidden->HasControl());
    EXPECT_EQ(ViewOf(kPulse, out)->GetStatus(), hidden->PollMessage());
}

TEST_F(Polling, QueryWithThePortClosedOrNothingSelectedReadsNothing)
{
    // The module is ticked first, so the closed port is the only thing that can stop the query.
    // The refusal goes to the error display, not to a prompt.
    Tick(kTank, kVasko);
    mdlVyxCom::CloseCom();
    scripted->requests.clear();
    Click("btnVQk_PollVaskos");
    EXPECT_EQ(ShownErrors(), QStringList{"DMObjectsPollModules: " + mdlResources::GetResString(20070)});
    EXPECT_EQ(errorDisplay.records().first().number, 1);
    EXPECT_TRUE(scripted->requests.isEmpty());

    // With the port open again only the selection is missing. The single prompt counted below
    // covers the whole test, so it also shows that the closed port raised none.
    OpenPort();
    Click("btnVQADeselectAll");
    Click("btnVQk_PollVaskos");
    ASSERT_EQ(testsupport::prompts().shown().size(), 1);
    EXPECT_EQ(testsupport::prompts().shown()[0].text, mdlResources::GetResString(20047));
    EXPECT_EQ(testsupport::prompts().shown()[0].title, mdlResources::GetResString(9000));
    EXPECT_EQ(testsupport::prompts().shown()[0].style, platform::vbCritical);
}

TEST_F(Polling, StartLocksThePanelAndRegistersTheSelectedModulesWithItsFamilysFactory)
{
    Tick(kPulse, kRivlo4);
    Tick(kPulse, kRivlo2);
    Start(kPulse);
    ASSERT_EQ(factories.created.size(), 1);
    // A factory is made for the family being started and for no other, so panels that are idle
    // keep a null one.
    for (int panel = kLogger; panel <= kTank; ++panel)
        EXPECT_EQ(FactoryOf(panel), nullptr) << "the pulse meters' factory only";
    QStringList registered;
    for (const auto& poll : FactoryOf(kPulse)->modules)
        registered.append(poll->AddressRadio());
    // The panel's own order is filtered down to the two ticked modules instead of being written
    // out, so the comparison checks the order of registration as well as its content.
    QStringList selected = Addresses(kPulse);
    selected.removeIf([](const QString& a) { return a != kRivlo4 && a != kRivlo2; });
    EXPECT_EQ(registered, selected);
    EXPECT_EQ(panels->PollList(kPulse).size(), 2);
    EXPECT_FALSE(PeriodControlsEnabled(kPulse));
    EXPECT_EQ(StateButtons(kPulse), kPolling);
    // The lock covers the whole panel, including modules left out of the run. Only the objects
    // that have a view can show it in a widget, hence the test on HasControl.
    for (const DMObjectRef& object : panels->Objects(kPulse)->NewEnum()) {
        EXPECT_TRUE(object->ReadOnly()) << "selected or not";
        if (object->HasControl()) {
            EXPECT_FALSE(Widget(kPulse, object->AdresseRadio())->isEnabled());
        }
    }
    EXPECT_EQ(panels->PollStart(kPulse), testsupport::clock().Now());
    // Each monitoring object hears of its module's answers.
    const DMObjectRef plant = Object(kPulse, kRivlo2);
    // The factory's modules stand in the same order as the selection compared above, so the index
    // of an address in one list finds its poll in the other.
    EXPECT_EQ(plant->LumoX()->PollObject(), FactoryOf(kPulse)->modules[selected.indexOf(kRivlo2)]);
    EXPECT_TRUE(errorDisplay.shown.isEmpty());
    EXPECT_EQ(progress.Names().last(), mdlResources::GetResString(20932));
}

TEST_F(Polling, ThePeriodIsCountedDownInStepsOfAtMostAMinute)
{
    // The first interval is the period or one minute, whichever is shorter, and the ticks are the
    // period divided by that interval: 5 min is 300000 ms, so 5 ticks of 60000; 30 s is a single
    // tick of 30000; 59 h is 3540 ticks.
    const struct
    {
        const char* count;
        const char* unit;
        int firstInterval;
        int ticksToPass;
    } cases[] = {{"5", "min", 60000, 5},
                 {"30", "s", 30000, 1},
                 {"1", "s", 1000, 1},
                 {"2", "h", 60000, 120},
                 {"59", "h", 60000, 59 * 60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.count) + " " + c.unit);
        ChoosePeriod(kTank, QLatin1String(c.count), QLatin1String(c.unit));
        Tick(kTank, kVasko);
        Start(kTank);
        ASSERT_EQ(Timer(kTank)->Interval(), c.firstInterval);
        ASSERT_TRUE(Timer(kTank)->Enabled());
        // Stops one tick short of the period to show that no pass starts early. The clock is moved
        // by the interval the timer has at that moment, so the loop follows the timer if it is
        // armed anew between ticks.
        for (int tick = 1; tick < c.ticksToPass; ++tick)
            testsupport::clock().advance(Timer(kTank)->Interval());
        EXPECT_EQ(Passes(kTank), 0);
        testsupport::clock().advance(Timer(kTank)->Interval());
        EXPECT_EQ(Passes(kTank), 1);
        // The next period is as long as the first.
        for (int tick = 0; tick < c.ticksToPass; ++tick)
            testsupport::clock().advance(Timer(kTank)->Interval());
        EXPECT_EQ(Passes(kTank), 2);
        Stop(kTank);
        // A stop clears the interval too, so the next case cannot inherit the rest of this
        // countdown.
        EXPECT_EQ(Timer(kTank)->Interval(), 0);
        EXPECT_FALSE(Timer(kTank)->Enabled());
    }
}

TEST_F(Polling, TwoHoursAreCountedOnEveryPanel)
{
    for (int panel = 0; panel < 6; ++panel) {
        SCOPED_TRACE(panel);
        ShowPanel(panel);
        ChoosePeriod(panel, QStringLiteral("2"), QStringLiteral("h"));
        Tick(panel, kOnePerPanel[panel]);
        Start(panel);
        // Two hours are 7200 s: nothing may have run at 7199 s, and the one second that follows
        // must bring the pass.
        testsupport::clock().advance(7199 * 1000);
        EXPECT_EQ(Passes(panel), 0);
        testsupport::clock().advance(1000);
        EXPECT_EQ(Passes(panel), 1);
        Stop(panel);
    }
}

TEST_F(Polling, EachTimerStartsAPassOfItsOwnFamilyWithItsDriver)
{
    // All six panels run at once on 30 s, a period that fits in one interval, so a single tick
    // completes it and is due for a pass.
    for (int panel = 0; panel < 6; ++panel) {
        ChoosePeriod(panel, QStringLiteral("30"), QStringLiteral("s"));
        ShowPanel(panel);
        Tick(panel, kOnePerPanel[panel]);
        Start(panel);
    }
    clsLorvane& holder = gLorvane();
    for (int panel = 0; panel < 6; ++panel) {
        SCOPED_TRACE(panel);
        // The timer's event is raised by hand without moving the clock; otherwise all six timers
        // would come due together and a pass could not be traced to its own timer.
        Timer(panel)->Tick();
        // After the tick of panel 2, panels 0 to 2 have had one pass and 3 to 5 none: a tick
        // starts neither another family's pass nor a second one for a panel already served.
        for (int other = 0; other < 6; ++other)
            EXPECT_EQ(Passes(other), other <= panel ? 1 : 0) << other;
        const testsupport::FakeObjectFactory::Pass pass = FactoryOf(panel)->passes.last();
        // Each pass must get the driver of its own family; the port is handed over with the pulse
        // meters' pass only, the others receive null.
        EXPECT_EQ(pass.driver, holder.Driver(Family(panel).driver).get());
        EXPECT_EQ(pass.modem, panel == kPulse ? holder.Port().get() : nullptr);
    }
}

TEST_F(Polling, APassDueDuringAnotherPassRunsOnceAtItsEndAndThePeriodGoesOnFromThere)
{
    ChoosePeriod(kPulse, QStringLiteral("30"), QStringLiteral("s"));
    Tick(kPulse, kRivlo4);
    Start(kPulse);
    Tick(kTank, kVasko);
    Start(kTank); // 5 minutes
    // Makes the tank's factory look as if it were in the middle of a pass, which holds the radio
    // until EndPass is called.
    FactoryOf(kTank)->polling = true;

    testsupport::clock().advance(30000);
    EXPECT_EQ(Passes(kPulse), 0) << "the tank's pass holds the radio";
    // A whole period more without the radio: still one pass waiting.
    testsupport::clock().advance(30000);
    EXPECT_EQ(Passes(kPulse), 0);
    EXPECT_TRUE(errorDisplay.shown.isEmpty()) << "nothing shown while polling";

    // The waiting pass is started from the event loop, not from within the signal that ends the
    // tank's pass. That is why the count is still 0 here and becomes 1 only after the events are
    // processed.
    FactoryOf(kTank)->EndPass();
    EXPECT_EQ(Passes(kPulse), 0) << "not inside the channel's handler";
    QCoreApplication::processEvents();
    EXPECT_EQ(Passes(kPulse), 1) << "once, at the end of the tank's pass";
    QCoreApplication::processEvents();
    EXPECT_EQ(Passes(kPulse), 1);
    // The period counts from the pass.
    testsupport::clock().advance(29999);
    EXPECT_EQ(Passes(kPulse), 1);
    testsupport::clock().advance(1);
    EXPECT_EQ(Passes(kPulse), 2);

    // Two periods came due while the tank held the radio: the one at 30 s became the waiting pass
    // and the one at 60 s found it already waiting. Only the second counts as missed, hence the
    // count of 1.
    Stop(kPulse);
    ASSERT_EQ(errorDisplay.shown.size(), 1);
    ASSERT_EQ(errorDisplay.shown[0].size(), 1) << "the period without a pass";
    EXPECT_EQ(errorDisplay.shown[0][0].description,
              mdlResources::GetResString(41104, {QStringLiteral("%Count%")}, {1}));
    Stop(kTank);
}

// The temperature panel at a period of a second, its pass waiting through three more periods for
// what the case holds: its own pass misses nothing, any other cause is said once, with the count
// of periods missed, at the stop; the views keep the status of their last reading throughout.
TEST_F(Polling, PeriodsMissedAreSaidOnceACauseWithTheirCountAndNeverForThePanelsOwnPass)
{
    const QString busy = QStringLiteral("busy");
    const QString silent = QStringLiteral("silent");
    const struct
    {
        const char* what;
        std::function<void()> hold;
        std::function<void()> release;
        QStringList records; // "busy" or "silent" and the periods missed
    } cases[] = {
        {"its own pass, longer than the period",
         [this] { FactoryOf(kTemperature)->polling = true; },
         [this] { FactoryOf(kTemperature)->EndPass(); },
         {}},
        {"another panel's pass",
         [this] { FactoryOf(kTank)->polling = true; },
         [this] { FactoryOf(kTank)->EndPass(); },
         {busy + "3"}},
        {"a radio command",
         [] { mdlGlobalVars::blnRadioBusy() = true; },
         [this] {
             mdlGlobalVars::blnRadioBusy() = false;
             // its end says nothing: the next tick of any panel sees it
             Timer(kTank)->Tick();
         },
         {busy + "3"}},
        {"another panel's server, silent",
         [this] {
             FactoryOf(kTank)->polling = true;
             FactoryOf(kTank)->answering = false;
         },
         [this] { FactoryOf(kTank)->EndPass(); },
         {silent + "3"}},
        {"its own server, silent",
         [this] {
             FactoryOf(kTemperature)->polling = true;
             FactoryOf(kTemperature)->answering = false;
         },
         [this] { FactoryOf(kTemperature)->EndPass(); },
         {silent + "3"}},
    };
    // The selection is made once, outside the loop, and survives each stop, so the cases only have
    // to start the panels again.
    ShowPanel(kTemperature);
    Tick(kTemperature, kCalden);
    Tick(kTank, kVasko);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        errorDisplay.shown.clear();
        ChoosePeriod(kTemperature, QStringLiteral("1"), QStringLiteral("s"));
        Start(kTemperature);
        Start(kTank); // 5 minutes
        // Each start makes a new factory, so it is fetched anew per case. The hold and release
        // functions look theirs up when called for the same reason.
        const auto factory = FactoryOf(kTemperature);
        // The first period runs its pass unhindered; the answer raised below then gives the module
        // a status that the blocked periods must leave alone.
        testsupport::clock().advance(1000);
        ASSERT_EQ(factory->passes.size(), 1);
        const auto poll = Object(kTemperature, kCalden)->LumoX()->PollObject();
        ASSERT_NE(poll, nullptr);
        emit poll->PollingEnd(kCalden, QStringLiteral("<Temperature Temp0='4.5' Temp1='-2.0' />"));
        const QString reading = LastReading();
        ASSERT_EQ(ViewOf(kTemperature, kCalden)->GetStatus(), reading);

        // Four periods pass while the radio is held: the first leaves a pass waiting and the next
        // three find it still waiting, which gives the 3 in the expected records.
        c.hold();
        for (int period = 0; period < 4; ++period)
            testsupport::clock().advance(1000);
        EXPECT_EQ(factory->passes.size(), 1) << "one pass waiting";
        EXPECT_EQ(ViewOf(kTemperature, kCalden)->GetStatus(), reading);
        EXPECT_EQ(Object(kTemperature, kCalden)->PollMessage(), reading);
        EXPECT_EQ(mdlGlobalVars::colPollErreurs(PollFamily::Calden).Count(), 0) << "said at the stop";
        c.release();
        QCoreApplication::processEvents();
        EXPECT_EQ(factory->passes.size(), 2) << "the waiting pass, once";
        EXPECT_TRUE(errorDisplay.shown.isEmpty()) << "nothing shown while polling";

        Stop(kTemperature);
        // The causes and counts are recovered by comparing each description with the texts built
        // for counts 1 to 5. A wrong count therefore appears as, say, busy2 instead of busy3, and
        // an unknown text leaves the list too short.
        QStringList said;
        for (const auto& list : errorDisplay.shown)
            for (const auto& record : list) {
                for (const QString& cause : {busy, silent})
                    for (int count = 1; count <= 5; ++count)
                        if (record.description == mdlResources::GetResString(cause == busy ? 41104 : 41130,
                                                                             {QStringLiteral("%Count%")},
                                                                             {count}))
                            said.append(cause + QString::number(count));
                EXPECT_EQ(record.procedure, QStringLiteral("DMObjectsPollAction"));
            }
        EXPECT_EQ(said, c.records);
        // All that was missed is shown in one go at the stop, and the display is not opened at all
        // when there is nothing to say.
        EXPECT_EQ(errorDisplay.shown.size(), c.records.isEmpty() ? 0 : 1);
        Stop(kTank);
        mdlGlobalVars::blnRadioBusy() = false;
    }
    // The matching above depends on texts that differ by their number, so this makes sure that the
    // count really reaches the text for a silent server.
    ASSERT_TRUE(
        mdlResources::GetResString(41130, {QStringLiteral("%Count%")}, {3}).contains(QLatin1Char('3')));
}

TEST_F(Polling, APassDueWhileTheRadioIsBusyRunsAtTheNextTickOfAnyPanel)
{
    ChoosePeriod(kPulse, QStringLiteral("30"), QStringLiteral("s"));
    Tick(kPulse, kRivlo4);
    Start(kPulse);
    Tick(kTank, kVasko);
    Start(kTank);
    // Five minutes are 300000 ms, of which the first 60000 are already given to the timer, so
    // 240000 remain.
    ASSERT_EQ(panels->Remaining(kTank), 240000);

    mdlGlobalVars::blnRadioBusy() = true;
    testsupport::clock().advance(30000);
    EXPECT_EQ(Passes(kPulse), 0);
    // Freeing the radio starts nothing by itself. At 60 s the pulse panel has a pass waiting from
    // 30 s and another period complete, and together they give one pass, not two.
    mdlGlobalVars::blnRadioBusy() = false;
    testsupport::clock().advance(30000);
    EXPECT_EQ(Passes(kPulse), 1);
    EXPECT_EQ(panels->Remaining(kTank), 180000) << "the countdown runs whatever the radio does";

    // A stopped panel's waiting pass is forgotten.
    FactoryOf(kTank)->polling = true;
    testsupport::clock().advance(30000);
    // The factory is kept here because the stop takes it away from the family, and its passes have
    // to be counted afterwards. The end of the tank's pass would start the waiting one if the stop
    // had not dropped it.
    const auto pulse = FactoryOf(kPulse);
    Stop(kPulse);
    FactoryOf(kTank)->EndPass();
    QCoreApplication::processEvents();
    EXPECT_EQ(pulse->passes.size(), 1);
    Stop(kTank);
}

TEST_F(Polling, APollErrorWithoutTextIsShownInTheModuleAndOnceAtStop)
{
    Tick(kTemperature, kCalden);
    Tick(kTemperature, kCaldenCellar);
    ShowPanel(kTemperature);
    Start(kTemperature);
    const auto factory = FactoryOf(kTemperature);
    ASSERT_EQ(factory->modules.size(), 2);
    // Only one of the two modules reports an error, and with an empty text; the view must then
    // show the general message 20085 in its place.
    for (const auto& poll : factory->modules)
        if (poll->AddressRadio() == kCalden) emit poll->PollingError(kCalden, QString());
    const QString unable = mdlResources::GetResString(20085);
    EXPECT_EQ(ViewOf(kTemperature, kCalden)->GetStatus(), unable);
    EXPECT_TRUE(errorDisplay.shown.isEmpty()) << "nothing shown while polling";

    Stop(kTemperature);
    ASSERT_EQ(errorDisplay.shown.size(), 1);
    ASSERT_EQ(errorDisplay.shown[0].size(), 1);
    // The description names the module by its address and ends with the same text as its view, so
    // the user can tell at the stop which module failed.
    EXPECT_TRUE(errorDisplay.shown[0][0].description.endsWith(unable))
        << errorDisplay.shown[0][0].description.toStdString();
    EXPECT_TRUE(errorDisplay.shown[0][0].description.contains(kCalden));
    // The stop tells the factory to end its polling before letting go of it, then empties the
    // family's list of errors so that the next run starts with none.
    EXPECT_TRUE(factory->stopPolling);
    EXPECT_EQ(FactoryOf(kTemperature), nullptr);
    EXPECT_EQ(mdlGlobalVars::colPollErreurs(PollFamily::Calden).Count(), 0);
}

TEST_F(Polling, StopUnlocksThePanelClosesItsGraphAndShowsNothingAfterACleanRun)
{
    Tick(kTank, kVasko);
    Start(kTank);
    // The graph can be opened only during a run, and stopping has to unload it along with the rest
    // of the polling state.
    Click("btnVQA_RealTimeGraph");
    ASSERT_EQ(graphs.realTimeGraphs.size(), 1);
    Stop(kTank);
    EXPECT_TRUE(errorDisplay.shown.isEmpty());
    EXPECT_TRUE(graphs.realTimeGraphs[0]->unloaded);
    EXPECT_FALSE(panels->RealTimeGraphShown(kTank));
    EXPECT_EQ(StateButtons(kTank), kIdle);
    EXPECT_TRUE(PeriodControlsEnabled(kTank));
    EXPECT_TRUE(panels->PollList(kTank).isEmpty());
    EXPECT_FALSE(Object(kTank, kVasko)->ReadOnly());
    EXPECT_TRUE(Widget(kTank, kVasko)->isEnabled());
    // A poll object left behind would keep the module tied to a run that has ended.
    EXPECT_EQ(Object(kTank, kVasko)->LumoX()->PollObject(), nullptr) << "its registration given back";
}

TEST_F(Polling, StartWithThePortClosedOrNothingSelectedLeavesThePanelIdle)
{
    // As for a query, the closed port is reported in the error display and an empty selection by a
    // prompt; here the prompt is an exclamation, where the query's is critical.
    Tick(kTank, kVasko);
    mdlVyxCom::CloseCom();
    Start(kTank);
    EXPECT_EQ(ShownErrors(), QStringList{"DMObjectsStartPolling: " + mdlResources::GetResString(20070)});
    OpenPort();
    Click("btnVQADeselectAll");
    Start(kTank);
    ASSERT_EQ(testsupport::prompts().shown().size(), 1);
    EXPECT_EQ(testsupport::prompts().shown()[0].text, mdlResources::GetResString(20047));
    EXPECT_EQ(testsupport::prompts().shown()[0].style, platform::vbExclamation);
    // Both refusals come before a factory is asked for, so there is nothing to give back.
    EXPECT_TRUE(factories.created.isEmpty());
    EXPECT_EQ(StateButtons(kTank), kIdle);
    EXPECT_TRUE(PeriodControlsEnabled(kTank));
    EXPECT_FALSE(Timer(kTank)->IsCounting());
}

TEST_F(Polling, AFactoryThatCannotBeMadeLeavesThePanelIdleAndUnlocked)
{
    factories.failCreation = true;
    Tick(kPulse, kRivlo4);
    Start(kPulse);
    ASSERT_EQ(errorDisplay.shown.size(), 1);
    ASSERT_EQ(errorDisplay.shown[0].size(), 1);
    EXPECT_EQ(errorDisplay.shown[0][0].procedure, QStringLiteral("DMObjectsStartPolling"));
    EXPECT_EQ(errorDisplay.shown[0][0].number, 429);
    // The creation fails part way through the start, so everything a start sets has to be undone:
    // buttons, period controls, poll list, read-only objects, timer and the family's factory.
    EXPECT_EQ(StateButtons(kPulse), kIdle);
    EXPECT_TRUE(PeriodControlsEnabled(kPulse));
    EXPECT_TRUE(panels->PollList(kPulse).isEmpty());
    for (const DMObjectRef& object : panels->Objects(kPulse)->NewEnum())
        EXPECT_FALSE(object->ReadOnly());
    EXPECT_FALSE(Timer(kPulse)->IsCounting());
    EXPECT_EQ(mdlGlobalVars::objPollFactory(PollFamily::Rivlo), nullptr);
    // The user can start again once the server can be made.
    factories.failCreation = false;
    // No module is ticked again: the failed start must have kept the selection.
    Start(kPulse);
    EXPECT_EQ(StateButtons(kPulse), kPolling);
}

// A pass lost after some of its answers (an unknown poll id, a kill): a module whose answer was
// taken keeps its reading's status; only the others are told the pass was lost.
TEST_F(Polling, AServerLostInAPassLeavesTheModulesItAnsweredAsTheyWere)
{
    ChoosePeriod(kTemperature, QStringLiteral("30"), QStringLiteral("s"));
    ShowPanel(kTemperature);
    Tick(kTemperature, kCalden);
    Tick(kTemperature, kCaldenCellar);
    Start(kTemperature);
    const auto lost = FactoryOf(kTemperature);
    Timer(kTemperature)->Tick();
    ASSERT_EQ(lost->passes.size(), 1);
    const auto poll = Object(kTemperature, kCalden)->LumoX()->PollObject();
    ASSERT_NE(poll, nullptr);
    emit poll->PollingEnd(kCalden, QStringLiteral("<Temperature Temp0='4.5' Temp1='-2.0' />"));
    // The answer was raised by the test and did not pass through the factory, so the poll is
    // entered by hand among those already answered before the pass is lost.
    lost->answered.append(poll);
    const QString reading = LastReading();
    ASSERT_EQ(ViewOf(kTemperature, kCalden)->GetStatus(), reading);

    lost->LoseInAPass();
    EXPECT_EQ(ViewOf(kTemperature, kCalden)->GetStatus(), reading);
    EXPECT_EQ(Object(kTemperature, kCalden)->PollMessage(), reading);
    const QString told = mdlResources::GetResString(2188);
    EXPECT_EQ(Object(kTemperature, kCaldenCellar)->PollMessage(), told);
    EXPECT_TRUE(errorDisplay.shown.isEmpty()) << "nothing shown while polling";
    Stop(kTemperature);
}

TEST_F(Polling, AServerLostInAPassIsToldToItsModulesAndTheNextPassHasANewOne)
{
    ChoosePeriod(kTemperature, QStringLiteral("30"), QStringLiteral("s"));
    ShowPanel(kTemperature);
    Tick(kTemperature, kCalden);
    Tick(kTemperature, kCaldenCellar);
    Start(kTemperature);
    const auto lost = FactoryOf(kTemperature);
    Timer(kTemperature)->Tick();
    ASSERT_EQ(lost->passes.size(), 1);

    // Losing the server changes the modules' messages but not the state of the panel: it goes on
    // polling, and the replacement is made only when the next pass is due.
    lost->LoseInAPass();
    const QString told = mdlResources::GetResString(2188);
    // the status line scrolls a text longer than itself
    for (const QString& address : {kCalden, kCaldenCellar}) {
        EXPECT_EQ(Object(kTemperature, address)->PollMessage(), told) << address.toStdString();
        // The view may hold only the beginning of a long text, so its status is checked as a
        // non-empty prefix, whereas the object keeps the full message.
        const QString shown = ViewOf(kTemperature, address)->GetStatus();
        EXPECT_TRUE(!shown.isEmpty() && told.startsWith(shown)) << shown.toStdString();
    }
    EXPECT_TRUE(errorDisplay.shown.isEmpty()) << "nothing shown while polling";
    EXPECT_EQ(StateButtons(kTemperature), kPolling);

    Timer(kTemperature)->Tick();
    ASSERT_EQ(factories.created.size(), 2);
    const auto renewed = FactoryOf(kTemperature);
    ASSERT_NE(renewed, lost);
    EXPECT_EQ(lost->passes.size(), 1) << "nothing asked of the lost one";
    EXPECT_EQ(renewed->passes.size(), 1);
    // The new factory starts empty, so both modules have to be registered again and their objects
    // must point to the new polls, not to those of the lost server.
    ASSERT_EQ(renewed->modules.size(), 2);
    for (const QString& address : {kCalden, kCaldenCellar})
        EXPECT_TRUE(renewed->modules.contains(Object(kTemperature, address)->LumoX()->PollObject()))
            << address.toStdString();
    EXPECT_EQ(panels->PollList(kTemperature).size(), 2);

    Stop(kTemperature);
    EXPECT_TRUE(errorDisplay.shown.isEmpty());
    EXPECT_TRUE(renewed->stopPolling);
}

TEST_F(Polling, AServerLostWhenNoNewOneCanBeMadeStopsThePanelWithOneMessage)
{
    ChoosePeriod(kTemperature, QStringLiteral("30"), QStringLiteral("s"));
    Tick(kTemperature, kCalden);
    Start(kTemperature);
    // The order matters: the first factory has to exist and be lost before creation is made to
    // fail, so that the failure happens at the tick and not at the start.
    FactoryOf(kTemperature)->LoseInAPass();
    factories.failCreation = true;
    Timer(kTemperature)->Tick();

    ASSERT_EQ(errorDisplay.shown.size(), 1);
    ASSERT_EQ(errorDisplay.shown[0].size(), 1);
    const auto& record = errorDisplay.shown[0][0];
    EXPECT_EQ(record.number, 429);
    EXPECT_EQ(record.procedure, QStringLiteral("DMObjectsPollAction"));
    const QString text = mdlResources::GetResString(2189);
    // Only the part before the placeholder is fixed, as the reason varies. If the placeholder were
    // absent, left(-1) would return the whole text and the comparison would still hold a full
    // sentence.
    EXPECT_TRUE(record.description.startsWith(text.left(text.indexOf(QStringLiteral("%Reason%")))))
        << record.description.toStdString();
    EXPECT_FALSE(record.description.contains(QStringLiteral("%Reason%")));
    EXPECT_EQ(Object(kTemperature, kCalden)->PollMessage(), record.description) << "the view says it too";
    EXPECT_EQ(StateButtons(kTemperature), kIdle);
    // The panel ends as after an ordinary stop although the user did not click it. The message was
    // shown at the tick, so nothing is kept back in the family's errors.
    EXPECT_TRUE(PeriodControlsEnabled(kTemperature));
    EXPECT_TRUE(panels->PollList(kTemperature).isEmpty());
    EXPECT_FALSE(Object(kTemperature, kCalden)->ReadOnly());
    EXPECT_FALSE(Timer(kTemperature)->IsCounting());
    EXPECT_EQ(FactoryOf(kTemperature), nullptr);
    EXPECT_EQ(mdlGlobalVars::colPollErreurs(PollFamily::Calden).Count(), 0);
}

TEST_F(Polling, AModuleThatCannotBeRegisteredIsDroppedFromTheRun)
{
    factories.failingAddresses = {kRivlo2};
    Tick(kPulse, kRivlo4);
    Tick(kPulse, kRivlo2);
    Start(kPulse);
    ASSERT_EQ(panels->PollList(kPulse).size(), 1);
    EXPECT_EQ(panels->PollList(kPulse)[0]->AdresseRadio(), kRivlo4);
    // The refused module is deselected both in its object and in its view, so what the user sees
    // agrees with the list that is polled.
    EXPECT_FALSE(Object(kPulse, kRivlo2)->Selected());
    EXPECT_FALSE(ViewOf(kPulse, kRivlo2)->Selected());
    EXPECT_EQ(Object(kPulse, kRivlo2)->LumoX()->PollObject(), nullptr);
    EXPECT_EQ(StateButtons(kPulse), kPolling) << "the others are polled";
}

TEST_F(Polling, PreparingTheModulesMakesARefusedOneEditableAgainAndVisitsEveryOther)
{
    // The first and third of four modules are refused. A loop that moved on after removing the
    // first would skip the second, which has slid into its place, and leave it unregistered.
    factories.failingAddresses = {kRivlo4, kRivloFarm};
    // SetAsyncObjects is called without a start, so the factory and, below, the selection and the
    // lock that a start would have set are put in place by hand.
    mdlGlobalVars::objPollFactory(PollFamily::Rivlo) = factories.CreateObjectFactory(nullptr);
    QList<DMObjectRef> list;
    for (const QString& address : {kRivlo4, kRivlo2, kRivloFarm, kRivloStation}) {
        const DMObjectRef object = Object(kPulse, address);
        object->setSelected(true);
        object->setReadOnly(true);
        if (DMView* view = ViewOf(kPulse, address)) view->setReadOnly(true);
        list.append(object);
    }
    // The list is changed in place: refused modules are taken out of it and the order of the
    // others is kept.
    panels->SetAsyncObjects(list);
    QStringList kept;
    for (const DMObjectRef& object : list)
        kept.append(object->AdresseRadio());
    EXPECT_EQ(kept, (QStringList{kRivlo2, kRivloStation}));
    EXPECT_EQ(FactoryOf(kPulse)->modules.size(), 2);
    for (const QString& address : {kRivlo4, kRivloFarm}) {
        EXPECT_FALSE(Object(kPulse, address)->ReadOnly());
        EXPECT_FALSE(Object(kPulse, address)->Selected());
        if (QWidget* view = Widget(kPulse, address)) {
            EXPECT_TRUE(view->isEnabled());
        }
    }
    EXPECT_TRUE(Object(kPulse, kRivlo2)->ReadOnly());
    const testsupport::Treatment& shown = *progress.treatments.last();
    // The progress range is the length of the list before anything is removed, and a refused
    // module counts as a step too, so the bar reaches its end.
    EXPECT_EQ(shown.ranges, QList<qint32>{4});
    EXPECT_EQ(shown.steps, 4);
    EXPECT_TRUE(shown.ended);

    // An empty list still opens a treatment with range 0 and ends it, so no progress display is
    // left open.
    QList<DMObjectRef> none;
    panels->SetAsyncObjects(none);
    EXPECT_EQ(progress.treatments.last()->ranges, QList<qint32>{0});
    EXPECT_EQ(progress.treatments.last()->steps, 0);
    EXPECT_TRUE(progress.treatments.last()->ended);
}

TEST_F(Polling, StartArmsTheTimerAsACompletedPeriodDoesKeepingWhatIsBeyondAMinute)
{
    // What is left is the period less the interval already given to the timer: 2 h is 7200000 ms,
    // so 60000 are armed and 7140000 remain; a period of a minute or less leaves 0.
    const struct
    {
        const char* count;
        const char* unit;
        qint32 interval, left;
    } cases[] = {
        {"1", "s", 1000, 0}, {"1", "min", 60000, 0}, {"2", "min", 60000, 60000}, {"2", "h", 60000, 7140000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.count) + " " + c.unit);
        ChoosePeriod(kTank, QLatin1String(c.count), QLatin1String(c.unit));
        Tick(kTank, kVasko);
        Start(kTank);
        EXPECT_EQ(Timer(kTank)->Interval(), c.interval);
        EXPECT_EQ(panels->Remaining(kTank), c.left);
        EXPECT_TRUE(Timer(kTank)->Enabled());
        Stop(kTank);
    }
}

} // namespace

} // namespace gridtest
