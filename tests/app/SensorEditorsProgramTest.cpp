// The sensor and tank editors as a user reaches them in the program: the main window on its own
// wiring, the demo network stored, Pressure pump, Flow probe and Tank Hill paired, the
// data-management panels built, and each one's Profile button clicked.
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
#include "mainwindow/DataManagementOperations.h"
#include "mainwindow/frmParameters.h"
#include "mainwindow/mdlMainStartup.h"
#include "platform/SystemLocale.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TabbedDialog.h"
#include "profiles/ModuleProfileEditor.h"
#include "radio/EndModuleReader.h"
#include "radio/mdlGlobalVars.h"
#include "radio/mdlVyxCom.h"
#include "views/DeviceView.h"
#include "views/frmGraph.h"
#include "views/uclLog.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using SensorEditorsProgramTest = apptest::ProfileEditorProgramTest;

// Each row is checked in two stages: a handler registered beforehand collects what the editor
// shows while it is open, and the expectations compare those values once the click has returned. A
// click that opens no editor, or one of another kind, leaves the collected values empty and fails
// the row.
TEST_F(SensorEditorsProgramTest, EachProfileButtonOpensItsFamilysEditorAndAReadReachesTheModule)
{
    // The panel number selects both the panel's object list and its views. The window name is used
    // twice, as the class name without its namespace and as the stem of the saved artifact's name.
    // The property is the editor's Qt property that holds its module reader.
    struct Row
    {
        const char* address;
        int panel;
        const char* window;
        const char* property;
        const char* caption;
    };
    const Row rows[] = {{"00222A100003", 2, "frmPZQ05Profile", "Presko05Module", "Pressure pump profile"},
                        {"00232A100004", 3, "frmPZQ420Profile", "Presko420Module", "Flow probe profile"},
                        {"003A2A100006", 5, "frmVQKProfile", "VaskoModule", "Tank Hill profile"}};
    installSeams();
    frmParameters* frm = mdlMain::MainWindow();
    factories = std::make_unique<testsupport::FakeObjectFactoryCreator>();
    colErreurs errors;
    ASSERT_TRUE(frm->OpenWindow(errors)) << errors.GetString().toStdString();
    ASSERT_TRUE(testsupport::writeDemoFieldToDatabase(errors)) << errors.GetString().toStdString();
    // Each module with a paired meter, as the panels list only paired modules.
    for (const Row& row : rows)
        ASSERT_TRUE(Exec(
            QStringLiteral("INSERT INTO MATERIELS (MTS_MFX_EQP_ID, MTS_INDEX, MTS_REF, MTS_STM_ID, "
                           "MTS_APPAIRE, MTS_POIDS_IMPULSION, MTS_EUD_ID) SELECT EQP_ID, 'A', 'Meter-A', "
                           "1, 1, 1, 0 FROM EQUIPEMENTS WHERE EQP_ADRESSE_RADIO = ?"),
            {Param(adChar, QString::fromLatin1(row.address))}));
    QString message;
    ASSERT_TRUE(mdlVyxCom::OpenCom(1, message, 0, 2000, true, errors)) << message.toStdString();
    // The demo modules and their meters were stored after the window had opened, so what the
    // panels held by then is out of date. The panels are dropped first, the end modules are read
    // again from the database, and only then are the panels built on them.
    DataManagementOperationsOf().UnloadDataManagement(frm);
    ASSERT_TRUE(mdlDatabaseFunctions::LoadAllModulesFinaux(QString()));
    ASSERT_TRUE(DataManagementOperationsOf().InitializeDataManagement(frm, errors))
        << errors.GetString().toStdString();
    frmParametersDataManagement* panels = frmParametersDataManagement::Of(frm);
    ASSERT_NE(panels, nullptr);
    // Whatever was shown during the preparation is dropped, so that the records checked at the end
    // of the test come from the editors alone.
    display->shown.clear();

    for (const Row& row : rows) {
        // The view is found through the panel's list by radio address. Objects without a control
        // are passed over, since the control index is what leads to the view. A module missing
        // from the panel leaves the pointer null and ends the test here.
        const QString address = QString::fromLatin1(row.address);
        DeviceView* view = nullptr;
        for (const DMObjectRef& object : panels->Objects(row.panel)->NewEnum())
            if (object->AdresseRadio() == address && object->HasControl())
                view = dynamic_cast<DeviceView*>(panels->View(row.panel, object->controlIndex())->Widget());
        ASSERT_NE(view, nullptr) << row.window;
        QString type, caption, results, module;
        int tabs = 0;
        // The handler has to be in place before the click, because the Profile button opens the
        // editor modally and the click does not return until that window is answered. The zero it
        // returns is the answer for the window.
        testsupport::prompts().answerModal([&](QWidget* window) {
            auto* editor = qobject_cast<profiles::ModuleProfileEditor*>(window);
            if (!editor) return 0;
            type = QString::fromLatin1(editor->metaObject()->className());
            caption = editor->windowTitle();
            tabs = editor->MainTabs()->count();
            // The property hands out a plain QObject pointer, so the reader interface is reached
            // by a dynamic cast. Its address shows that the editor was opened on the module of the
            // clicked view and not merely on one of the same family.
            module =
                dynamic_cast<EndModuleReader*>(editor->property(row.property).value<QObject*>())->address();
            // The results are taken on the next line without waiting, so the read has to be
            // complete when the click returns.
            editor->cmd_GET_OPERATING_MODE->click();
            results = editor->ResultsText();
            EXPECT_TRUE(testsupport::saveArtifact(editor, QString::fromLatin1(row.window) +
                                                              QStringLiteral("-in-program")));
            return 0;
        });
        view->ProfileButton()->click();
        // No pending answer means that the handler was used, in other words that the click did
        // open a modal window.
        EXPECT_EQ(testsupport::prompts().pendingAnswers(), 0);
        // The meta-object gives the class name with its namespace, so the first row expects
        // "profiles::frmPZQ05Profile".
        EXPECT_EQ(type, QStringLiteral("profiles::") + QString::fromLatin1(row.window));
        EXPECT_EQ(caption, QString::fromLatin1(row.caption));
        EXPECT_EQ(tabs, 3);
        EXPECT_EQ(module, address);
        // Only the start of the answer is compared: the line break put before it and the opening
        // of its first element. The values that follow may differ between the three modules.
        EXPECT_TRUE(results.startsWith(QStringLiteral("\r\n<OperationModes Reserve='False'")))
            << results.toStdString();
    }
    // Each error recorded during the loop becomes a failure of its own, naming the procedure it
    // came from.
    for (const auto& record : display->records())
        ADD_FAILURE() << record.procedure.toStdString() << ": " << record.description.toStdString();
}

// The 4-20 mA editor reads the module's clock, dated day first as the module writes it, under a
// month-first and a day-first locale.
TEST_F(SensorEditorsProgramTest, TheFlowProbesClockReadFillsTheBoxesInEitherLocale)
{
    const QString flowProbe = QStringLiteral("00232A100004");
    ASSERT_NO_FATAL_FAILURE(OpenDemoProgram());
    ASSERT_TRUE(PairMeter(flowProbe, QStringLiteral("A"), QStringLiteral("Flow probe-A")));
    const struct
    {
        // The month is the text expected in the month box. The accented letter is written as an
        // escape and read back as UTF-8 in the comparison.
        const char* locale;
        const char* month;
    } rows[] = {{"en_US", "December"}, {"fr_FR", "d\u00e9cembre"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.locale);
        // The locale is pinned before the editor opens, as the month names in its boxes are
        // expected in that locale's language.
        platform::pinLocale(QString::fromLatin1(row.locale));
        DeviceView* view = PanelView(3, flowProbe);
        ASSERT_NE(view, nullptr);
        // The answer is queued for this module and serves one request, so each pass of the loop
        // queues its own. Day 18 cannot be taken for a month, which makes a month-first reading of
        // 18/12/2026 show up as a wrong or empty box.
        ASSERT_TRUE(drivers::RadioField::Instance()->AnswerOnce(
            flowProbe, QStringLiteral("<Date Date='18/12/2026 04:45' DayOfWeek='Friday' DayNumber='5' />")));
        QStringList boxes;
        testsupport::prompts().answerModal([&](QWidget* window) {
            auto* editor = qobject_cast<profiles::ModuleProfileEditor*>(window);
            if (!editor) return 0;
            editor->cmd_GET_DATE->click();
            for (QComboBox* box :
                 {editor->cbo_Gen_Dat_Tim_Day, editor->cbo_Gen_Dat_Tim_Month, editor->cbo_Gen_Dat_Tim_Year,
                  editor->cbo_Gen_Dat_Tim_Hour, editor->cbo_Gen_Dat_Tim_Min})
                boxes << box->currentText();
            return 0;
        });
        display->shown.clear();
        view->ProfileButton()->click();
        // From '18/12/2026 04:45' the boxes must give 18, the month's name, 2026, 04 and 45 under
        // both locales; only the name changes. The hour keeps its leading zero.
        EXPECT_EQ(boxes, QStringList({"18", QString::fromUtf8(row.month), "2026", "04", "45"}));
        for (const auto& record : display->records())
            ADD_FAILURE() << record.procedure.toStdString() << ": " << record.description.toStdString();
    }
    // The pinned locale outlives the test body, so en_US is put back for the tests that follow.
    platform::pinLocale(QStringLiteral("en_US"));
}

// The log page's graph button of each of the four sensor and temperature editors closes the
// editor and opens the results graph of its module.
TEST_F(SensorEditorsProgramTest, TheLogPagesGraphButtonOpensTheResultsGraphOfTheModule)
{
    const struct
    {
        const char* address;
        int panel;
    } rows[] = {{"00192A100002", 4}, {"00222A100003", 2}, {"00232A100004", 3}, {"003A2A100006", 5}};
    ASSERT_NO_FATAL_FAILURE(OpenDemoProgram());
    // All the modules get their meter before the first editor opens. The reference is the address
    // with "-A" added, for example 00192A100002-A.
    for (const auto& row : rows)
        ASSERT_TRUE(PairMeter(QLatin1String(row.address), QStringLiteral("A"),
                              QLatin1String(row.address) + QStringLiteral("-A")));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.address);
        DeviceView* view = PanelView(row.panel, QLatin1String(row.address));
        ASSERT_NE(view, nullptr);
        bool closed = false;
        testsupport::prompts().answerModal([&](QWidget* window) {
            auto* editor = qobject_cast<profiles::ProfileEditorWindow*>(window);
            if (!editor) return 0;
            // A child widget counts as visible only when its window is, so the editor is shown
            // here before the graph button's visibility is checked and a real mouse click is sent
            // to it.
            editor->show();
            // The Log tab of the strip, then the list's graph button.
            editor->TabStrip()->SetSelectedItem(2);
            QApplication::processEvents();
            QPushButton* graph = editor->LogPage()->btnShowGraph;
            EXPECT_TRUE(graph->isVisible());
            QTest::mouseClick(graph, Qt::LeftButton);
            // This is read inside the handler, straight after the click, so it proves that the
            // graph button itself closed the editor and not the answer returned below.
            closed = !editor->isVisible();
            return 0;
        });
        display->shown.clear();
        view->ProfileButton()->click();
        EXPECT_TRUE(closed);
        // The graph is a window of its own to which the test has no pointer, so it is looked for
        // among the application's top-level windows. Hidden ones are ignored.
        frmGraph* shown = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* candidate = qobject_cast<frmGraph*>(window); candidate && candidate->isVisible())
                shown = candidate;
        ASSERT_NE(shown, nullptr);
        // The graph of that module alone.
        ASSERT_EQ(shown->Modules()->Count(), 1);
        EXPECT_EQ((*shown->Modules()->Item(1))->address(), QLatin1String(row.address));
        for (const auto& record : display->records())
            ADD_FAILURE() << record.procedure.toStdString() << ": " << record.description.toStdString();
        // Closing the graph keeps the next row's search from finding this one in place of its own.
        shown->close();
    }
}

} // namespace
