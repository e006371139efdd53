// The pulse-meter editor as a user reaches it in the program: the main window on its own wiring,
// the demo network stored, meters paired on Meter Church's two inputs, the data-management panel
// of the pulse meters built, and its Profile button clicked.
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
#include "model/mdlPulseWeight.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TabStrip.h"
#include "profiles/frmRZQProfile.h"
#include "radio/EndModuleReader.h"
#include "radio/mdlGlobalVars.h"
#include "radio/mdlVyxCom.h"
#include "views/DeviceView.h"
#include "views/GraphMachinery.h"
#include "views/frmGraph.h"
#include "views/uclLog.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString kChurch = QStringLiteral("00162A100001");
// Paired in the graph test alone, as a second module that the graph has to leave out.
const QString kPlant = QStringLiteral("00302A100009");

using PulseMeterEditorProgramTest = apptest::ProfileEditorProgramTest;

// The button opens the editor as a modal window, so what the test wants to know of it is copied
// into locals by the queued answer while the window is open, and compared after the click has
// returned.
TEST_F(PulseMeterEditorProgramTest, TheProfileButtonOfMeterChurchOpensItsEditorWhichReadsTheModule)
{
    ASSERT_NO_FATAL_FAILURE(OpenDemoProgram());
    for (const char* input : {"A", "B"})
        ASSERT_TRUE(PairMeter(kChurch, QString::fromLatin1(input),
                              QStringLiteral("Church-") + QLatin1String(input), 10, 2003));
    DeviceView* view = PanelView(kPulseMeterPanel, kChurch);
    ASSERT_NE(view, nullptr);

    QString caption, module, counters, results;
    bool published = false;
    // Queued before the click, because the window appears during it. A window of another type
    // returns at once and leaves the locals as they were, so the empty caption fails the checks
    // below.
    testsupport::prompts().answerModal([&](QWidget* window) {
        auto* editor = qobject_cast<profiles::frmRZQProfile*>(window);
        if (!editor) return 0;
        caption = editor->windowTitle();
        module = dynamic_cast<EndModuleReader*>(editor->property("RivloModule").value<QObject*>())->address();
        // Compared here, because the global is expected to be null again once the editor is gone.
        published = mdlPulseWeight::objActiveProfileForm == editor;
        // Read before the status button is clicked, so the number comes from the opening alone.
        counters = editor->tbxNbCounters->text();
        editor->cmd_GET_APPLICATIVE_STATUS->click();
        results = editor->ResultsText();
        EXPECT_TRUE(testsupport::saveArtifact(editor, QStringLiteral("rzq-profile-in-program")));
        return 0;
    });
    // Errors recorded while the program opened and the meters were paired are dropped, so the loop
    // at the end reports those of the click.
    display->shown.clear();
    testing::internal::CaptureStderr();
    view->ProfileButton()->click();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said.find("not installed"), std::string::npos) << said;
    // Zero means a modal window did take the answer; otherwise the locals would still hold their
    // starting values.
    EXPECT_EQ(testsupport::prompts().pendingAnswers(), 0);
    EXPECT_EQ(caption, QStringLiteral("Meter Church profile"));
    EXPECT_EQ(module, kChurch);
    EXPECT_TRUE(published);
    EXPECT_EQ(mdlPulseWeight::objActiveProfileForm, nullptr);
    // The opening read the operating mode; the status read reached the module too.
    EXPECT_EQ(counters, QStringLiteral("2"));
    EXPECT_TRUE(results.startsWith(QStringLiteral("\r\n<OperationModes NbCounters='2'")))
        << results.toStdString();
    // The blank line before the status shows that it was appended after the operating mode and did
    // not replace it.
    EXPECT_TRUE(results.contains(QStringLiteral("\r\n\r\n<Status BatteryLife='False'")))
        << results.toStdString();
    for (const auto& record : display->records())
        ADD_FAILURE() << record.procedure.toStdString() << ": " << record.description.toStdString();
}

TEST_F(PulseMeterEditorProgramTest, TheLogFacesGraphClosesTheEditorAndOpensTheGraphOfItsModuleOnly)
{
    ASSERT_NO_FATAL_FAILURE(OpenDemoProgram());
    // Two pulse meters on the panel: the graph is of the editor's alone.
    for (const QString* address : {&kChurch, &kPlant})
        for (const char* input : {"A", "B"})
            ASSERT_TRUE(PairMeter(*address, QString::fromLatin1(input), *address + QLatin1Char('-') + input,
                                  10, 2003));
    DeviceView* view = PanelView(kPulseMeterPanel, kChurch);
    ASSERT_NE(view, nullptr);
    ASSERT_NE(PanelView(kPulseMeterPanel, kPlant), nullptr);
    view = PanelView(kPulseMeterPanel, kChurch);

    // Both start opposite to what is expected, so an answer that never meets the editor fails both
    // checks.
    bool shownBefore = false, shownAfter = true;
    testsupport::prompts().answerModal([&](QWidget* window) {
        auto* editor = qobject_cast<profiles::frmRZQProfile*>(window);
        if (!editor) return 0;
        // Shown explicitly, so that finding it hidden later says something about the graph button.
        editor->show();
        shownBefore = editor->isVisible();
        editor->TabStrip()->SetSelectedItem(2);
        editor->LogPage()->btnShowGraph->click();
        // Read before the answer returns: the button itself has to close the editor, not the end
        // of the modal call.
        shownAfter = editor->isVisible();
        return 0;
    });
    display->shown.clear();
    view->ProfileButton()->click();
    EXPECT_EQ(testsupport::prompts().pendingAnswers(), 0);
    EXPECT_TRUE(shownBefore);
    EXPECT_FALSE(shownAfter) << "the editor is closed";
    EXPECT_EQ(mdlPulseWeight::objActiveProfileForm, nullptr);
    // Hidden graph windows are passed over; if several are visible, the last one found is taken.
    frmGraph* graph = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* candidate = qobject_cast<frmGraph*>(window); candidate && candidate->isVisible())
            graph = candidate;
    ASSERT_NE(graph, nullptr) << "no results graph";
    ASSERT_NE(graph->Modules(), nullptr);
    // Two meters with two inputs each are paired, yet one module is expected. The collection
    // counts from 1.
    ASSERT_EQ(graph->Modules()->Count(), 1);
    EXPECT_EQ(graph->Modules()->Item(1).value()->address(), kChurch);
    EXPECT_EQ(graph->TypeModuleName(), QStringLiteral("Rivlo"));
    EXPECT_TRUE(testsupport::saveArtifact(graph, QStringLiteral("rzq-profile-log-graph")));
    // Closed so that a later search for a visible graph in the same process does not find this
    // one.
    graph->close();
    for (const auto& record : display->records())
        ADD_FAILURE() << record.procedure.toStdString() << ": " << record.description.toStdString();
}

} // namespace
