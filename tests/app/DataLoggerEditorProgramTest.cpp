// The data-logger editor as a user reaches it in the program: the main window on its own wiring,
// the demo network stored, Valve logger paired, the data-management panel of the data loggers
// built, and its Profile button clicked.
#include "ProfileEditorProgramFixture.h"

#include "support/FakeErrorDisplay.h"
#include "support/FakeObjectFactory.h"
#include "support/RadioFieldSupport.h"
#include "support/TestArtifacts.h"
#include "support/TestEnvironment.h"

#include "app/AppSeams.h"
#include "core/colErreurs.h"
#include "database/Command.h"
#include "database/mdlDatabaseFunctions.h"
#include "database/mdlDatabaseFunctionsNetwork.h"
#include "grids/frmParametersDataManagement.h"
#include "mainwindow/MainWindowOperations.h"
#include "mainwindow/frmParameters.h"
#include "mainwindow/mdlMainStartup.h"
#include "profiles/TriStateCheckBox.h"
#include "profiles/frmDQXProfile.h"
#include "radio/EndModuleReader.h"
#include "radio/mdlVyxCom.h"
#include "views/DeviceView.h"
#include "views/uclLog.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Serves both as the key that pairs the meter and finds its view in the panel, and as the address
// each opened editor must report for its module.
const QString kValveLogger = QStringLiteral("001E2A100005");
constexpr int kDataLoggerPanel = 1;

using DataLoggerEditorProgramTest = apptest::ProfileEditorProgramTest;

TEST_F(DataLoggerEditorProgramTest, TheProfileButtonOfValveLoggerOpensANewEditorOnItEachTime)
{
    // A fatal failure inside a helper only returns from that helper, so the macro is needed to
    // stop the test here as well.
    ASSERT_NO_FATAL_FAILURE(OpenDemoProgram());
    ASSERT_TRUE(PairMeter(kValveLogger, QStringLiteral("A"), QStringLiteral("Valve logger-A")));
    DeviceView* view = PanelView(kDataLoggerPanel, kValveLogger);
    ASSERT_NE(view, nullptr);

    // What one opening of the editor showed, copied out while the window is up so that the checks
    // can run after both clicks.
    struct Opened
    {
        QString caption, module, results;
        bool graphHidden = false;
        // Starts at a state the test does not expect, so a read that never fills it cannot pass
        // for Unchecked.
        Qt::CheckState sendAlarm = Qt::PartiallyChecked;
    };
    QList<Opened> opened;
    // Queues the answer for the next modal window and returns at once; the answer runs later,
    // inside the click that opens the window. It therefore has to be called before each click.
    // read is captured by value because drive's parameter is gone by then, while opened outlives
    // both clicks.
    auto drive = [&](bool read) {
        testsupport::prompts().answerModal([&, read](QWidget* window) {
            auto* editor = qobject_cast<profiles::frmDQXProfile*>(window);
            // Another kind of window adds no entry, which the count of two below then catches.
            if (!editor) return 0;
            Opened o;
            o.caption = editor->windowTitle();
            o.module =
                dynamic_cast<EndModuleReader*>(editor->property("DatrixModule").value<QObject*>())->address();
            // Asked relative to the page, so the answer reflects the button's own hiding and not
            // whether the page is in front.
            o.graphHidden = !editor->LogPage()->btnShowGraph->isVisibleTo(editor->LogPage());
            // Taken before any read: the second opening keeps this text, the first replaces it
            // after its read.
            o.results = editor->ResultsText();
            if (read) {
                editor->cmd_GET_OPERATING_MODE->click();
                o.sendAlarm = editor->chkSendAlarm->Value();
                o.results = editor->ResultsText();
                EXPECT_TRUE(
                    testsupport::saveArtifact(editor, QStringLiteral("datalogger-editor-in-program")));
            }
            opened.append(o);
            return 0;
        });
    };
    // What the main window's own grids showed before is not the editor's.
    display->shown.clear();
    drive(true);
    view->ProfileButton()->click();
    // No read this time, so the results box is seen just as the new window opens.
    drive(false);
    view->ProfileButton()->click();
    // An answer still queued would mean that a click opened no modal window.
    EXPECT_EQ(testsupport::prompts().pendingAnswers(), 0);
    // Fatal, since at(0) and at(1) below need both entries.
    ASSERT_EQ(opened.size(), 2);
    for (const Opened& o : opened) {
        EXPECT_EQ(o.caption, QStringLiteral("Valve logger profile"));
        EXPECT_EQ(o.module, kValveLogger);
        EXPECT_TRUE(o.graphHidden);
    }
    EXPECT_TRUE(
        opened.at(0).results.startsWith(QStringLiteral("\r\n<OperationModes BatteryLifeAlarm='False'")))
        << opened.at(0).results.toStdString();
    EXPECT_EQ(opened.at(0).sendAlarm, Qt::Unchecked);
    // The second window starts with an empty results box.
    EXPECT_TRUE(opened.at(1).results.isEmpty());
    for (const auto& record : display->records())
        ADD_FAILURE() << record.procedure.toStdString() << ": " << record.description.toStdString();
}

} // namespace
