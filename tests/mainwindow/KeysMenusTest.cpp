// The window's keys pressed on its controls, the File and Help menus chosen, and the close events
// of the XML window, the synchronization wizard and the repeater-mode window.
#include "MainWindowFixture.h"

#include "support/FakeErrorDisplay.h"
#include "support/FakeObjectFactory.h"
#include "support/FakeShellOpener.h"

#include "core/mdlMain.h"
#include "core/ui/mdlShell.h"
#include "mainwindow/mdlAnalyseNetwork.h"
#include "model/mdlFunctions.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TabStrip.h"
#include "radio/mdlGlobalVars.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

namespace mainwindowtest {
namespace {

// Drives the shown main window with simulated key presses, menu triggers and direct calls of its
// close handlers. The effects are read back from the window's fields, the log of operations in
// ops, the prompts shown and the errors displayed. A test queues its answers to message boxes and
// modal windows before the action that asks for them. The fixture resets the stop flag, the
// polling factory and the network analysis state around a test, because these live in modules and
// would outlast the window.
const QString kStopPolling = QStringLiteral("Please stop periodic polling before this operation.");

// Counts the key presses that reach a control.
class KeyCounter : public QObject
{
public:
    // The filter is installed last, and Qt asks the newest filter first, so a press missing from
    // the list was taken before it got to the control's own filters. The counter must be destroyed
    // before the control; its destructor then takes it out of the control's children.
    explicit KeyCounter(QWidget* control) : QObject(control) { control->installEventFilter(this); }
    QList<int> pressed;

protected:
    // The base class returns false, so the key goes on its way and counting cannot alter what is
    // tested. The release that keyClick sends as well has another type and is not counted.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) pressed.append(static_cast<QKeyEvent*>(event)->key());
        return QObject::eventFilter(watched, event);
    }
};

class KeysMenus : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // A fatal assertion in a helper leaves just that helper. The macro makes SetUp return too,
        // so the steps below do not run on a half-built window.
        ASSERT_NO_FATAL_FAILURE(SetUpControls());
        ASSERT_NO_FATAL_FAILURE(ShowWithClientArea(9600, 7200));
        mdlFunctions::StopRequested = false;
        ops.calls.clear();
    }
    void TearDown() override
    {
        // StartPolling puts a factory here. Left in place, it would make polling seem to run in
        // the next test.
        mdlGlobalVars::objPollFactory(mdlGlobalVars::PollFamily::Datrix).reset();
        mdlAnalyseNetwork::ResetState();
        mdlFunctions::StopRequested = false;
        MainWindowTest::TearDown();
    }

    // Polling counts as running once a family's factory is set, here Datrix, so an object that
    // merely exists is enough.
    static void StartPolling()
    {
        mdlGlobalVars::objPollFactory(mdlGlobalVars::PollFamily::Datrix) =
            std::make_shared<testsupport::FakeObjectFactory>();
    }
    void SelectMode(int position) { frm->tabModeChoice->SetSelectedItem(position); }
    int Mode() const { return frm->tabModeChoice->SelectedItem(); }
    // Returns the name of the first frame in the list that is not hidden, or an empty string when
    // the five are hidden. isHidden() is asked, not isVisible(), as it tells a frame's own state
    // whatever its parents' state is.
    QString ModeShown() const
    {
        for (QGroupBox* frame : {frm->fraModeNetwork, frm->fraModeUpdate, frm->fraModeStatistics,
                                 frm->fraDataManagement, frm->fraTester})
            if (!frame->isHidden()) return frame->objectName();
        return QString();
    }

    testsupport::FakeErrorDisplay display;
};

// Pressed on a control deep inside a mode, Ctrl+Tab moves on by one mode and turns round at the
// ends; Ctrl+Shift+Tab goes back.
TEST_F(KeysMenus, CtrlTabCyclesTheModesBothWays)
{
    // Positions run from 1 to 5. The rows {5, false, 1} and {1, true, 5} are the turns at the
    // ends, where counting alone would give 6 and 0.
    const struct
    {
        int from;
        bool back;
        int to;
    } kCases[] = {
        {1, false, 2}, {4, false, 5}, {5, false, 1}, {2, true, 1}, {1, true, 5}, {5, true, 4},
    };
    // The empty first entry shifts the names so that a tab position is its own index: kFrames[2]
    // is fraModeUpdate.
    const char* const kFrames[] = {
        "", "fraModeNetwork", "fraModeUpdate", "fraModeStatistics", "fraDataManagement", "fraTester"};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.from);
        SCOPED_TRACE(c.back);
        SelectMode(c.from);
        QWidget* control = frm->msgConcentrateurs;
        // Qt reports Shift+Tab as Key_Backtab, so going back needs another key code besides the
        // Shift modifier.
        if (c.back)
            QTest::keyClick(control, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        else
            QTest::keyClick(control, Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(Mode(), c.to);
        EXPECT_EQ(ModeShown(), QString::fromLatin1(kFrames[c.to]));
        // QTest sends a press and a release of Ctrl around the key, so the flag set by the press
        // has to be cleared again here.
        EXPECT_FALSE(frm->blnCtrlDown);
    }
}

TEST_F(KeysMenus, TabWithoutCtrlChangesNoModeAndReleasingCtrlStopsTheCycling)
{
    SelectMode(2);
    QTest::keyClick(frm->msgConcentrateurs, Qt::Key_Tab);
    QTest::keyClick(frm->txtParam1, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Mode(), 2);

    QTest::keyPress(frm.get(), Qt::Key_Control, Qt::ControlModifier);
    EXPECT_TRUE(frm->blnCtrlDown);
    QTest::keyClick(frm->msgTester, Qt::Key_Tab, Qt::ControlModifier);
    QTest::keyClick(frm->txtTesterCommand, Qt::Key_Tab, Qt::ControlModifier);
    // Two steps from mode 2: the first Tab leads to 3, the second to 4.
    EXPECT_EQ(Mode(), 4);
    QTest::keyRelease(frm.get(), Qt::Key_Control, Qt::NoModifier);
    EXPECT_FALSE(frm->blnCtrlDown);
    QTest::keyClick(frm->msgTester, Qt::Key_Tab);
    EXPECT_EQ(Mode(), 4);
}

TEST_F(KeysMenus, EscSetsTheStopRequestAndGoesOnToTheControl)
{
    KeyCounter counter(frm->txtTesterCommand);
    QTest::keyClick(frm->txtTesterCommand, Qt::Key_Escape);
    EXPECT_TRUE(mdlFunctions::StopRequested);
    EXPECT_EQ(counter.pressed, QList<int>{Qt::Key_Escape});
}

TEST_F(KeysMenus, F1OpensTheHelpPageAlsoFromAGrid)
{
    testsupport::FakeShellOpener shell;
    for (QWidget* control : {static_cast<QWidget*>(frm->msgConcentrateurs),
                             static_cast<QWidget*>(frm->cmbTesterLog), static_cast<QWidget*>(frm.get())}) {
        SCOPED_TRACE(control->objectName().toStdString());
        shell.requests.clear();
        KeyCounter counter(control);
        QTest::keyClick(control, Qt::Key_F1);
        // A fatal check, as at(0) below needs an entry. Since the list is emptied in this loop,
        // exactly one request belongs to the control at hand.
        ASSERT_EQ(shell.requests.size(), 1);
        const ShellRequest& request = shell.requests.at(0);
        EXPECT_EQ(request.file, testsupport::programFolder() + QStringLiteral("/OrvalisMonitor.html"));
        EXPECT_EQ(request.verb, QStringLiteral("open"));
        EXPECT_EQ(request.parameters, QString());
        EXPECT_EQ(request.folder, QString());
        EXPECT_EQ(request.showCommand, 1);
        EXPECT_EQ(request.owner, qint32(frm->winId()));
        EXPECT_TRUE(counter.pressed.isEmpty()) << "the window took the key";
    }
    // The Help menu does the same.
    shell.requests.clear();
    frm->mnuHelpHelp->trigger();
    EXPECT_EQ(shell.requests.size(), 1);
    EXPECT_TRUE(testsupport::prompts().shown().isEmpty());
}

// Without the page in the program folder the desktop's shell fails, and that alone is shown.
TEST_F(KeysMenus, AMissingHelpPageIsShownByMessage)
{
    // No FakeShellOpener is made in this test, so the request goes to the real shell. The page has
    // to be absent, or it would open and no message would come.
    ASSERT_FALSE(QFile::exists(testsupport::programFolder() + QStringLiteral("/OrvalisMonitor.html")));
    testsupport::prompts().answerMsgBox(platform::vbOK);
    QTest::keyClick(frm->msgFlowMeters, Qt::Key_F1);
    const QList<testsupport::ShownPrompt> shown = testsupport::prompts().shown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.at(0).text, QStringLiteral("Error 53 (File not found)"));
    EXPECT_EQ(shown.at(0).style, platform::vbCritical);
    EXPECT_EQ(shown.at(0).title, mdlMain::GetAppTitle());
    EXPECT_TRUE(display.shown.isEmpty());
}

TEST_F(KeysMenus, TheBuildDeliversTheHelpPageIntoTheProgramFolder)
{
    // The build's program folder is read here, not testsupport::programFolder(), where the test
    // before relies on the page being absent.
    QFile page(testsupport::buildProgramDir() + QStringLiteral("/OrvalisMonitor.html"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QByteArray text = page.readAll();
    EXPECT_TRUE(text.startsWith("<!DOCTYPE html>"));
    EXPECT_TRUE(text.contains("Orvalis Monitor"));
}

TEST_F(KeysMenus, TheFileMenuOpensTheXmlWindowInItsMode)
{
    const QList<QAction*> items = {frm->mnuFileImport, frm->mnuFileExport, frm->mnuFileExportTSV};
    for (QAction* item : items)
        item->trigger();
    EXPECT_EQ(ops.interchange.importExportModes, (QList<qint16>{1, 2, 3}));
    EXPECT_TRUE(display.shown.isEmpty());

    // A window that cannot open shows why.
    ops.failing.insert(QStringLiteral("OpenImportExport"));
    frm->mnuFileExport->trigger();
    ASSERT_EQ(display.records().size(), 1);
    EXPECT_EQ(display.records().at(0).procedure, QStringLiteral("OpenImportExport"));
}

TEST_F(KeysMenus, TheFileMenuOpensNothingWhilePeriodicPollingRuns)
{
    StartPolling();
    for (QAction* item : {frm->mnuFileImport, frm->mnuFileExport, frm->mnuFileExportTSV}) {
        SCOPED_TRACE(item->objectName().toStdString());
        // Emptied in each round, so that the one message found belongs to this item and the
        // messages do not add up.
        testsupport::prompts().clear();
        testsupport::prompts().answerMsgBox(platform::vbOK);
        item->trigger();
        EXPECT_EQ(testsupport::prompts().messages(), QStringList{kStopPolling});
    }
    EXPECT_TRUE(ops.interchange.importExportModes.isEmpty());
    EXPECT_TRUE(display.shown.isEmpty());
}

TEST_F(KeysMenus, ClosingTheXmlWindowReloadsThePanelsOnScreenOrMarksThem)
{
    for (int mode : {4, 1, 3}) {
        SCOPED_TRACE(mode);
        // The round for mode 1 leaves the mark set, so without this the round for mode 3 would
        // pass even if the handler did nothing to it.
        frm->blnDMReloadPending = false;
        SelectMode(mode);
        // Selecting a mode may record calls as well; emptying the log after it leaves the
        // handler's own.
        ops.calls.clear();
        mdlAnalyseNetwork::NetworkChanged = false;
        frm->gMyFrmImportExport_evtCloseWindow();
        if (mode == 4) {
            EXPECT_EQ(ops.calls, (QStringList{"UnloadImportExport", "ReloadDataManagement"}));
            EXPECT_FALSE(frm->blnDMReloadPending);
        } else {
            EXPECT_EQ(ops.calls, QStringList{"UnloadImportExport"});
            EXPECT_TRUE(frm->blnDMReloadPending);
        }
        EXPECT_TRUE(mdlAnalyseNetwork::NetworkChanged);
    }
    // What the panels' reload reports is not shown.
    SelectMode(4);
    ops.failing.insert(QStringLiteral("ReloadDataManagement"));
    frm->gMyFrmImportExport_evtCloseWindow();
    EXPECT_TRUE(display.shown.isEmpty());
}

// A window that cannot be unloaded is its close event's run-time error: recorded under the
// handler's name and shown, and nothing else is done.
TEST_F(KeysMenus, AChildWindowThatCannotBeUnloadedIsShown)
{
    const struct
    {
        void (frmParameters::*handler)();
        const char* unload;
        const char* name;
    } kCases[] = {
        {&frmParameters::gMyFrmImportExport_evtCloseWindow, "UnloadImportExport",
         "gMyFrmImportExport_evtCloseWindow"},
        {&frmParameters::gMyFrmSynchronizationWizard_evtCloseWindow, "UnloadSynchronizationWizard",
         "gMyFrmSynchronizationWizard_evtCloseWindow"},
        {&frmParameters::gMyFrmRepeaterMode_evtCloseWindow, "UnloadRepeaterMode",
         "gMyFrmRepeaterMode_evtCloseWindow"},
    };
    // The first round, without failure, shows that the unload is the first call of the three
    // handlers; the second makes that call fail.
    for (bool fails : {false, true}) {
        for (const auto& c : kCases) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(fails);
            display.shown.clear();
            ops.calls.clear();
            ops.failing.clear();
            if (fails) ops.failing.insert(QString::fromLatin1(c.unload));
            frm->blnDMReloadPending = false;
            mdlAnalyseNetwork::NetworkChanged = false;
            (frm.get()->*c.handler)();
            // value(0) gives an empty string for an empty log, so a missing call is a failed
            // comparison, not an index out of range.
            EXPECT_EQ(ops.calls.value(0), QString::fromLatin1(c.unload));
            if (!fails) {
                EXPECT_TRUE(display.shown.isEmpty());
                continue;
            }
            EXPECT_EQ(ops.calls.size(), 1);
            ASSERT_EQ(display.records().size(), 1);
            EXPECT_EQ(display.records().at(0).module, QStringLiteral("frmParameters"));
            EXPECT_EQ(display.records().at(0).procedure, QString::fromLatin1(c.name));
            EXPECT_EQ(display.records().at(0).number, 91);
            // Both marks were cleared before the call, and the XML window's handler sets them when
            // the unload succeeds, so they show that it stopped.
            EXPECT_FALSE(frm->blnDMReloadPending);
            EXPECT_FALSE(mdlAnalyseNetwork::NetworkChanged);
        }
    }
}

} // namespace
} // namespace mainwindowtest

namespace mainwindowtest {

// The options window opens modally without owner when no periodic polling runs, the about window
// modally over the main window.
TEST_F(KeysMenus, TheToolsAndHelpMenusOpenTheOptionsAndAboutWindows)
{
    QStringList opened;
    QList<QWidget*> owners;
    // Runs while the modal window is open and keeps its class name and parent, not its pointer, so
    // nothing depends on how long the window lives. The 0 is the modal result handed back.
    const auto record = [&](QWidget* window) {
        opened.append(QString::fromLatin1(window->metaObject()->className()));
        owners.append(window->parentWidget());
        return 0;
    };
    testsupport::prompts().answerModal(record);
    frm->mnuSettings->trigger();
    testsupport::prompts().answerModal(record);
    frm->mnuHelpAbout->trigger();
    EXPECT_EQ(opened, (QStringList{QStringLiteral("frmOptions"), QStringLiteral("frmAbout")}));
    EXPECT_EQ(owners, (QList<QWidget*>{nullptr, frm.get()}));

    StartPolling();
    testsupport::prompts().clear();
    testsupport::prompts().answerMsgBox(platform::vbOK);
    frm->mnuSettings->trigger();
    EXPECT_EQ(testsupport::prompts().messages(), QStringList{kStopPolling});
    EXPECT_EQ(opened.size(), 2);
}

} // namespace mainwindowtest
