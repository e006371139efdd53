// The temperature editor as a user reaches it in the program: the main window on its own wiring,
// the demo network stored, Cold room paired, the data-management panel of the temperature
// modules built, and its Profile button clicked.
#include "ProfileEditorProgramFixture.h"

#include "support/FakeErrorDisplay.h"
#include "support/FakeObjectFactory.h"
#include "support/RadioFieldSupport.h"
#include "support/TestArtifacts.h"
#include "support/TestEnvironment.h"

#include "app/AppSeams.h"
#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "database/Command.h"
#include "database/mdlDatabaseFunctions.h"
#include "database/mdlDatabaseFunctionsNetwork.h"
#include "drivers/RadioField.h"
#include "grids/DataManagementViews.h"
#include "grids/frmParametersDataManagement.h"
#include "mainwindow/MainWindowOperations.h"
#include "mainwindow/frmParameters.h"
#include "mainwindow/mdlMainStartup.h"
#include "profiles/frmCQZProfile.h"
#include "radio/EndModuleReader.h"
#include "radio/mdlGlobalVars.h"
#include "radio/mdlVyxCom.h"
#include "views/DeviceView.h"

#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Index handed to PanelView to pick the panel that holds the temperature modules' views.
constexpr int kTemperaturePanel = 4;

using TemperatureEditorProgramTest = apptest::ProfileEditorProgramTest;

// The editor is examined from inside a callback queued before the click that opens it; the
// callback copies what it sees into local strings, and these are compared once the click has
// returned.
TEST_F(TemperatureEditorProgramTest, TheProfileButtonOfColdRoomOpensItsEditorAndAReadReachesTheModule)
{
    // A fatal assertion inside a helper leaves only that helper, so the macro is what stops the
    // test here when the demo program fails to open.
    ASSERT_NO_FATAL_FAILURE(OpenDemoProgram());
    ASSERT_TRUE(PairMeter(kColdRoom, QStringLiteral("A"), QStringLiteral("Cold room-A")));
    DeviceView* view = PanelView(kTemperaturePanel, kColdRoom);
    ASSERT_NE(view, nullptr);

    // The callback fills these by reference, so they have to outlive the click below.
    QString caption, mode, results, module;
    testsupport::prompts().answerModal([&](QWidget* window) {
        auto* editor = qobject_cast<profiles::frmCQZProfile*>(window);
        // Any other window leaves the strings empty, and the caption check then fails.
        if (!editor) return 0;
        caption = editor->windowTitle();
        // The property carries the module as a plain QObject pointer; the cast gets back to the
        // interface that has address().
        module =
            dynamic_cast<EndModuleReader*>(editor->property("CaldenModule").value<QObject*>())->address();
        editor->cmd_GET_OPERATING_MODE->click();
        // With no option checked, mode stays empty and the comparison with "Disabled" fails.
        for (QRadioButton* option : editor->Option1)
            if (option->isChecked()) mode = option->text();
        results = editor->ResultsText();
        EXPECT_TRUE(testsupport::saveArtifact(editor, QStringLiteral("temperature-editor-in-program")));
        return 0;
    });
    // What the main window's own grids showed before is not the editor's.
    display->shown.clear();
    view->ProfileButton()->click();
    // Zero means the queued callback was used up, so a window did open.
    EXPECT_EQ(testsupport::prompts().pendingAnswers(), 0);
    EXPECT_EQ(caption, QStringLiteral("Cold room profile"));
    EXPECT_EQ(module, kColdRoom);
    EXPECT_EQ(mode, QStringLiteral("Disabled"));
    // Only the beginning is compared, leaving the rest of the results text free to vary.
    EXPECT_TRUE(results.startsWith(QStringLiteral("\r\n<OperationModes Reserve='False'")))
        << results.toStdString();
    for (const auto& record : display->records())
        ADD_FAILURE() << record.procedure.toStdString() << ": " << record.description.toStdString();
}

} // namespace
