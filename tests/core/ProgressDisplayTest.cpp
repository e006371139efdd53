// The progress window of a long operation, driven through clsProcessTreatment as the operations
// use it: the start message, the steps, the Stop button and the stop request, renaming, nesting.
#include "support/TestEnvironment.h"

#include "core/colErreurs.h"
#include "core/mdlMain.h"
#include "core/mdlResources.h"
#include "core/mdlStopRequest.h"
#include "core/ui/ButtonImagesProgressWindow.h"
#include "core/ui/clsProcessTreatment.h"
#include "core/ui/frmTreatment.h"
#include "core/ui/mdlButtonImages.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The part StartTreatment puts after the name and InitPrgBar takes away again. Its leading blank
// belongs to it, so a treatment started with an empty name shows exactly this text.
const QString kWaiting = QStringLiteral(" (Waiting for initialization !)");

// The progress windows the user sees.
QList<frmTreatment*> shownTreatmentWindows()
{
    // A closed window can stay among the top-level widgets until its deferred deletion runs; the
    // visibility check keeps it out of the count.
    QList<frmTreatment*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<frmTreatment*>(widget); window && window->isVisible())
            windows.append(window);
    return windows;
}

// The size check is a non-fatal expectation, so the function still returns when it fails: null
// with no window open, the first one with several. Callers therefore assert on the pointer before
// using it.
frmTreatment* theTreatmentWindow()
{
    const QList<frmTreatment*> windows = shownTreatmentWindows();
    EXPECT_EQ(windows.size(), 1);
    return windows.isEmpty() ? nullptr : windows.first();
}

// Whether the user can reach the Stop button: it lies inside the window's visible area.
bool stopIsReachable(const frmTreatment& window)
{
    return window.rect().contains(window.cmdStop->geometry());
}

// Windows given up with deleteLater are destroyed once control returns to an event loop, and a
// test body has none of its own. Sending the DeferredDelete events by hand, with null for every
// receiver, destroys them at this point.
void deleteClosedWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class ProgressDisplayTest : public ::testing::Test
{
protected:
    // The registered texts and the stop request are shared by the whole process, so both are put
    // back before and after each test. A failed assertion here makes gtest skip the test body.
    void SetUp() override
    {
        mdlResources::ResetState();
        ASSERT_TRUE(testsupport::registerLanguageModules());
        mdlStopRequest::StopRequested = false;
    }
    // Runs after the locals of the test body are gone, so treatments that were never ended have
    // closed their windows through their destructor by now. A window still visible here fails
    // whichever test left it open.
    void TearDown() override
    {
        deleteClosedWindows();
        EXPECT_TRUE(shownTreatmentWindows().isEmpty()) << "every treatment closed its window";
        mdlStopRequest::StopRequested = false;
        mdlResources::ResetState();
    }
};

TEST_F(ProgressDisplayTest, StartShowsTheNameWaitingForInitializationAndNoBar)
{
    clsProcessTreatment treatment;
    ASSERT_TRUE(treatment.StartTreatment(QStringLiteral("Initialize FlexGrid collection!")));
    EXPECT_EQ(treatment.TreatmentName(), QStringLiteral("Initialize FlexGrid collection!"));
    frmTreatment* window = theTreatmentWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Please wait..."));
    EXPECT_EQ(window->lblMessage->text(), QStringLiteral("Initialize FlexGrid collection!") + kWaiting);
    EXPECT_FALSE(window->PrgBar->isVisible());
    // Sizes in twips are divided by 15 to give pixels: 5850 by 885 becomes 390 by 59. Stop lies
    // outside this area until InitPrgBar asks for it.
    EXPECT_EQ(window->size(), QSize(5850 / 15, 885 / 15)) << "the designed client area";
    EXPECT_FALSE(stopIsReachable(*window));

    // QPointer turns null when its object is destroyed. It tells a window that is merely hidden,
    // as right after EndTreatment, from one that is really gone after the deferred deletion.
    QPointer<frmTreatment> closed = window;
    treatment.EndTreatment();
    EXPECT_TRUE(shownTreatmentWindows().isEmpty());
    deleteClosedWindows();
    EXPECT_TRUE(closed.isNull());
}

TEST_F(ProgressDisplayTest, StepsAdvanceTheBarUpToItsMaximumAndNoFurther)
{
    clsProcessTreatment treatment;
    treatment.StartTreatment(QStringLiteral("Loading"));
    treatment.InitPrgBar(3);
    frmTreatment* window = theTreatmentWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->lblMessage->text(), QStringLiteral("Loading")) << "the waiting part is gone";
    EXPECT_TRUE(window->PrgBar->isVisible());
    EXPECT_EQ(window->PrgBar->minimum(), 0);
    EXPECT_EQ(window->PrgBar->maximum(), 3);
    EXPECT_EQ(window->PrgBar->value(), 0);
    // Five steps on a bar of three: the last two must leave the value at 3, so an operation that
    // counts its steps too low does no harm to the display.
    for (const int expected : {1, 2, 3, 3, 3}) {
        treatment.IncTreatment();
        EXPECT_EQ(window->PrgBar->value(), expected);
    }

    // A further phase starts the bar again.
    treatment.InitPrgBar(2);
    EXPECT_EQ(window->PrgBar->value(), 0);
    EXPECT_EQ(window->PrgBar->maximum(), 2);
}

TEST_F(ProgressDisplayTest, NoStepsKeepsTheBarHiddenAndAdvancesOnceAtMost)
{
    clsProcessTreatment treatment;
    treatment.StartTreatment(QStringLiteral("Loading"));
    treatment.InitPrgBar(0);
    frmTreatment* window = theTreatmentWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->PrgBar->isVisible());
    // A count of 0 becomes a maximum of 1. The first step then moves the value from 0 to 1 and the
    // second finds the bar full.
    EXPECT_EQ(window->PrgBar->maximum(), 1);
    treatment.IncTreatment();
    treatment.IncTreatment();
    EXPECT_EQ(window->PrgBar->value(), 1);
}

TEST_F(ProgressDisplayTest, StopButtonShowsOnlyWhenAskedForAndSetsTheStopRequest)
{
    struct Case
    {
        bool showStop;
        int height;
    };
    // The treatment lives inside the loop body, so leaving a round, also by continue, closes its
    // window and the next round again finds exactly one. The button has its text in both rounds;
    // what differs is the height, 1245 without Stop and 1635 with it, and whether the button lies
    // inside the visible area.
    for (const Case& c : {Case{false, 1245}, Case{true, 1635}}) {
        mdlStopRequest::StopRequested = false;
        clsProcessTreatment treatment;
        treatment.StartTreatment(QStringLiteral("Uploading the network table"));
        treatment.InitPrgBar(10, c.showStop);
        frmTreatment* window = theTreatmentWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->FormHeight(), c.height) << c.showStop;
        EXPECT_EQ(stopIsReachable(*window), c.showStop);
        EXPECT_EQ(window->cmdStop->text(), QStringLiteral("Stop"));
        if (!c.showStop) continue;

        QTest::mouseClick(window->cmdStop, Qt::LeftButton);
        EXPECT_TRUE(mdlStopRequest::StopRequested);
        EXPECT_TRUE(window->isVisible()) << "Stop does not close the window";
    }
}

TEST_F(ProgressDisplayTest, StopClickedWhileTheOperationRunsIsHandledAtItsNextStep)
{
    clsProcessTreatment treatment;
    treatment.StartTreatment(QStringLiteral("Reading modules"));
    treatment.InitPrgBar(5, true);
    frmTreatment* window = theTreatmentWindow();
    ASSERT_NE(window, nullptr);
    // The click waits in the queue while the operation works; its next step lets it through.
    QMetaObject::invokeMethod(
        window->cmdStop, [window] { QTest::mouseClick(window->cmdStop, Qt::LeftButton); },
        Qt::QueuedConnection);
    // Nothing has processed the queue since the call was posted, so the click has not happened
    // yet. The check after IncTreatment thus proves that the step itself delivered it.
    EXPECT_FALSE(mdlStopRequest::StopRequested);
    treatment.IncTreatment();
    EXPECT_TRUE(mdlStopRequest::StopRequested);

    // The request stays until the next operation that offers stopping clears it.
    treatment.EndTreatment();
    EXPECT_TRUE(mdlStopRequest::StopRequested);
}

// The gaps between steps are set by advancing the test clock, so the limit can be checked to the
// millisecond: 39 ms holds messages back, 40 ms lets them through.
TEST_F(ProgressDisplayTest, StepsCloserThanFortyMillisecondsLetMessagesThroughOnlyAtTheLastStep)
{
    clsProcessTreatment treatment;
    treatment.StartTreatment(QStringLiteral("Reading modules"));
    treatment.InitPrgBar(5, true);
    frmTreatment* window = theTreatmentWindow();
    ASSERT_NE(window, nullptr);
    int delivered = 0;
    // A posted call raises the counter only when the window's queued events are processed. The
    // count therefore shows both at which step messages got through and how many had piled up.
    const auto post = [&] {
        QMetaObject::invokeMethod(
            window, [&] { ++delivered; }, Qt::QueuedConnection);
    };
    const struct
    {
        qint64 advanceMs; // before the step
        int deliveredAfter;
    } steps[] = {
        {0, 1},  // the first step after the bar was set up
        {0, 1},  // at once after it: held back
        {39, 1}, // still within 40 ms of the last let-through
        {1, 4},  // 40 ms after it: what was held back goes through too
        {0, 5},  // the last step always shows
    };
    // Each round posts before it steps, so every step has a call of its own waiting. Steps two and
    // three hold theirs back, and step four, at 39 + 1 = 40 ms, releases three at once, taking the
    // count from 1 to 4. Step five comes with no time passed and still delivers, because it brings
    // the bar to its maximum.
    for (const auto& step : steps) {
        post();
        testsupport::clock().advance(step.advanceMs);
        treatment.IncTreatment();
        EXPECT_EQ(delivered, step.deliveredAfter);
    }
    EXPECT_EQ(window->PrgBar->value(), 5) << "every step moves the bar";
    treatment.EndTreatment();
}

TEST_F(ProgressDisplayTest, RenamingReplacesTheOldNameWhereverTheMessageHoldsIt)
{
    struct Case
    {
        const char* oldName;
        const char* message; // null: the start message
        const char* newName;
        QString expected;
    };
    // The second row shows that each occurrence is replaced, the third that case matters: "Load"
    // is found neither in "LOAD" nor in "load". With an empty old name the message stays as it is;
    // a plain QString::replace of an empty text would insert the new name at every position.
    const QList<Case> cases = {
        {"Reading", nullptr, "Writing", QStringLiteral("Writing") + kWaiting},
        {"ab", "ab, then ab", "cd", QStringLiteral("cd, then cd")},
        {"Load", "LOAD and load", "Save", QStringLiteral("LOAD and load")},
        {"", nullptr, "Loading", kWaiting},
    };
    for (const Case& c : cases) {
        clsProcessTreatment treatment;
        treatment.StartTreatment(QLatin1String(c.oldName));
        frmTreatment* window = theTreatmentWindow();
        ASSERT_NE(window, nullptr);
        // Renaming works on the text the label holds at that moment and does not rebuild the start
        // message, so a message set by hand here is what gets searched.
        if (c.message) window->lblMessage->setText(QLatin1String(c.message));
        treatment.ChangeTreatmentName(QLatin1String(c.newName));
        EXPECT_EQ(window->lblMessage->text(), c.expected) << c.oldName;
        EXPECT_EQ(treatment.TreatmentName(), QLatin1String(c.newName)) << "renamed all the same";
        treatment.EndTreatment();
    }
}

// Each object has its own window, so ending the inner treatment leaves the outer one's message
// untouched. theTreatmentWindow() cannot serve while both are open, as it expects exactly one.
TEST_F(ProgressDisplayTest, NestedTreatmentsShowOneWindowEach)
{
    clsProcessTreatment outer;
    outer.StartTreatment(QStringLiteral("Importing"));
    {
        clsProcessTreatment inner;
        inner.StartTreatment(QStringLiteral("Importing the towns"));
        EXPECT_EQ(shownTreatmentWindows().size(), 2);
        inner.EndTreatment();
    }
    ASSERT_EQ(shownTreatmentWindows().size(), 1);
    EXPECT_EQ(shownTreatmentWindows().first()->lblMessage->text(), QStringLiteral("Importing") + kWaiting);

    // Started again, the object keeps one window.
    outer.StartTreatment(QStringLiteral("Exporting"));
    ASSERT_EQ(shownTreatmentWindows().size(), 1);
    EXPECT_EQ(shownTreatmentWindows().first()->lblMessage->text(), QStringLiteral("Exporting") + kWaiting);
    outer.EndTreatment();
    outer.EndTreatment(); // a second end finds nothing to close
}

TEST_F(ProgressDisplayTest, TreatmentDroppedWithoutItsEndClosesItsWindow)
{
    {
        // The enclosing block runs the destructor while the test can still look at the result, as
        // when an operation leaves early without reaching EndTreatment.
        clsProcessTreatment treatment;
        treatment.StartTreatment(QStringLiteral("Loading"));
        EXPECT_EQ(shownTreatmentWindows().size(), 1);
    }
    EXPECT_TRUE(shownTreatmentWindows().isEmpty());
}

TEST_F(ProgressDisplayTest, ButtonImageLoadingShowsItsProgressInTheWindow)
{
    ButtonImagesProgressWindow display;
    ASSERT_TRUE(display.StartTreatment(QStringLiteral("Initialize button images")));
    display.InitPrgBar(21, false);
    frmTreatment* window = theTreatmentWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->lblMessage->text(), QStringLiteral("Initialize button images"));
    EXPECT_EQ(window->PrgBar->maximum(), 21);
    EXPECT_FALSE(stopIsReachable(*window));
    display.IncTreatment();
    EXPECT_EQ(window->PrgBar->value(), 1);
    display.EndTreatment();
    EXPECT_TRUE(shownTreatmentWindows().isEmpty());

    // Installed, it serves the loading of the image list, which closes it at the end.
    ASSERT_TRUE(QDir().mkpath(mdlMain::GetInstallFolder()));
    // The display is a local object, so it is taken out again with install(nullptr) before it goes
    // out of scope.
    ButtonImagesProgressSeam::install(&display);
    colErreurs errors;
    EXPECT_TRUE(mdlButtonImages::InitImagesList(errors, QStringLiteral("frmParameters")));
    ButtonImagesProgressSeam::install(nullptr);
    EXPECT_EQ(errors.Count(), 0);
    EXPECT_TRUE(shownTreatmentWindows().isEmpty());
}

// No language module is registered in a fresh environment.
TEST(ProgressDisplayWithoutTextModule, OpensWithEmptyTextsAfterOneMessagePerLookup)
{
    // This test does without the fixture because SetUp would register the texts, so it clears the
    // shared state itself, here and at its end.
    mdlResources::ResetState();
    // Every failed text lookup shows a message box; the default answer replies with OK so that
    // StartTreatment can carry on.
    testsupport::prompts().setDefaultMsgBoxAnswer(platform::vbOK);
    clsProcessTreatment treatment;
    ASSERT_TRUE(treatment.StartTreatment(QStringLiteral("Loading")));
    frmTreatment* window = theTreatmentWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QString());
    EXPECT_EQ(window->cmdStop->text(), QString());
    // Only the words between the brackets come from the text lookup. The blanks, the brackets and
    // the exclamation mark remain when it yields nothing.
    EXPECT_EQ(window->lblMessage->text(), QStringLiteral("Loading ( !)"));
    // The caption, Stop, and the waiting text.
    EXPECT_EQ(testsupport::prompts().messages().size(), 3);
    treatment.InitPrgBar(2, true);
    treatment.IncTreatment();
    EXPECT_EQ(window->PrgBar->value(), 1);
    treatment.EndTreatment();
    mdlResources::ResetState();
}

} // namespace
