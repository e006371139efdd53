// A first start on the demo network, in process and offscreen with the program's wiring: no error
// is shown, the tree and the data-management panels hold the field's devices, and the alarms the
// field holds from the start come from stored modules and show as alarm windows. Then Data
// Management as a newcomer walks it by clicks: every panel holds its family's modules, the first
// pulse meter shows its stored readings and their graph, and a query of it shows and stores the
// index the field gives.
#include "AppFixture.h"

#include "support/PrintedPages.h"
#include "support/RadioFieldSupport.h"
#include "support/TestArtifacts.h"
#include "support/TestEnvironment.h"

#include "app/demo/DemoNetwork.h"
#include "core/colErreurs.h"
#include "core/mdlMain.h"
#include "core/mdlResources.h"
#include "database/mdlDatabaseFunctions.h"
#include "drivers/RadioField.h"
#include "grids/frmParametersDataManagement.h"
#include "mainwindow/DataManagementFamilies.h"
#include "mainwindow/frmParameters.h"
#include "mainwindow/mdlMainStartup.h"
#include "model/clsModuleFinal.h"
#include "model/colConcentrateurs.h"
#include "model/colModulesFinaux.h"
#include "model/mdlFunctions.h"
#include "platform/PromptService.h"
#include "platform/Vb.h"
#include "platform/VbTimer.h"
#include "platform/ui/ColorRef.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/Toolbar.h"
#include "views/DeviceView.h"
#include "views/colPoints.h"
#include "views/frmGraph.h"
#include "views/uclRivlogui.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

constexpr qint32 kTextEvent = 20067;
constexpr int kPanels = 6;
constexpr qint64 kHour = 3600 * 1000;
// The days of readings the demo network stores before its end.
constexpr int kStoredDays = 4;
const QString kDemoFirstStartTestStoredForm = QStringLiteral("yyyy-MM-dd HH:mm:ss");

class DemoFirstStartTest : public apptest::AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        if (HasFatalFailure()) return;
        writeDemoNetwork();
    }

    // The program started; the main window, or null after a fatal failure.
    frmParameters* Start() { return startProgram(); }
    // Data Management chosen by a click on its mode tab.
    // The first module's view of the pulse-meter panel, its box ticked by a click.
    static uclRivlogui* SelectFirstPulseMeter(frmParametersDataManagement* panels, QString& address)
    {
        const DMObjectRef first = panels->Objects(kPulseMeterPanel)->NewEnum().value(0);
        if (!first || !first->HasControl()) return nullptr;
        address = first->AdresseRadio();
        auto* view =
            qobject_cast<uclRivlogui*>(panels->View(kPulseMeterPanel, first->controlIndex())->Widget());
        if (!view) return nullptr;
        QTest::mouseClick(view->NameBox(), Qt::LeftButton, {}, QPoint(6, view->NameBox()->height() / 2));
        return view->NameBox()->isChecked() ? view : nullptr;
    }
    // The value stored for a channel of the module at that instant; "<none>" without one.
    static QString Stored(const QString& address, const char* channel, const QDateTime& instant)
    {
        return apptest::scalar(
            QStringLiteral("SELECT RES_VALEUR FROM RESULTATS INNER JOIN LISTES_DE_RESULTATS ON RES_LRS_ID = "
                           "LRS_ID INNER JOIN EQUIPEMENTS ON LRS_ID_EQUIPEMENT = EQP_ID WHERE "
                           "EQP_ADRESSE_RADIO = '%1' AND LRS_INDEX_MATERIEL = '%2' AND LRS_DATE_CRE = '%3'")
                .arg(address, QLatin1String(channel), instant.toString(kDemoFirstStartTestStoredForm)));
    }
    // The program started, Data Management shown with the pulse meters' devices and the first one
    // ticked: its view, or null when a step failed.
    uclRivlogui* StartOnFirstPulseMeter(frmParameters*& frm, QString& address)
    {
        frm = Start();
        frmParametersDataManagement* panels = frm ? showDataManagement(frm) : nullptr;
        if (!panels) return nullptr;
        clickButton(frm, "btnRZQ_ShowCounter");
        return SelectFirstPulseMeter(panels, address);
    }
    // The results graph the panel's "Report graph" opened; null when none is open.
    static frmGraph* OpenedGraph()
    {
        frmGraph* graph = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* candidate = qobject_cast<frmGraph*>(window); candidate && candidate->isVisible())
                graph = candidate;
        return graph;
    }
    void ExpectNothingShown() const
    {
        EXPECT_TRUE(display->shown.isEmpty()) << display->descriptions().value(0).join("; ").toStdString();
        // the field's alarms come in their alarm windows meanwhile
        for (const testsupport::ShownPrompt& prompt : testsupport::prompts().shown())
            if (prompt.title != mdlResources::GetResString(kTextEvent))
                ADD_FAILURE() << prompt.title.toStdString() << ": " << prompt.text.toStdString();
    }
};

TEST_F(DemoFirstStartTest, ShowsNoErrorAndTheFieldsAlarmsAsAlarmWindows)
{
    installSeams();
    testsupport::prompts().setDefaultMsgBoxAnswer(platform::vbOK);
    mdlMain::Main();
    frmParameters* frm = mdlMain::MainWindow();
    ASSERT_NE(frm, nullptr) << "the start-up ended";
    EXPECT_TRUE(display->shown.isEmpty()) << display->descriptions().value(0).join("; ").toStdString();
    EXPECT_EQ(mdlFunctions::Concentrateurs()->Count(), 4);
    EXPECT_EQ(mdlFunctions::AllModulesFinaux()->Count(), 27);
    QApplication::processEvents();
    testsupport::saveArtifact(frm, QStringLiteral("DemoFirstStart"));

    // the alarm timer hands out one pending alarm a tick, each shown in its alarm window
    ASSERT_TRUE(frm->tmrAlarme->Enabled());
    for (int tick = 0; tick < 10; ++tick) {
        testsupport::clock().advance(frm->tmrAlarme->Interval());
        QApplication::processEvents();
    }
    EXPECT_TRUE(display->shown.isEmpty()) << display->descriptions().value(0).join("; ").toStdString();
    QStringList alarms;
    for (const testsupport::ShownPrompt& prompt : testsupport::prompts().shown()) {
        EXPECT_EQ(prompt.title, mdlResources::GetResString(kTextEvent)) << prompt.text.toStdString();
        alarms.append(prompt.text);
    }
    ASSERT_EQ(alarms.size(), 4);
    // the four modules of the field's alarms, each stored
    for (const char* address : {"00052A100007", "00062A100008", "00302A100009", "00362A100011"}) {
        EXPECT_TRUE(alarms.join(QLatin1Char('\n')).contains(QLatin1String(address))) << address;
        bool stored = false;
        for (const auto& module : mdlFunctions::AllModulesFinaux()->NewEnum())
            stored = stored || module->strAdresseRadio() == QLatin1String(address);
        EXPECT_TRUE(stored) << address;
    }
}

// A later start on the same database (a second program, or the same one started again) meets the
// field's pending alarms again: each is shown again and acknowledged, and is stored once.
TEST_F(DemoFirstStartTest, AnAlarmHandedOutAgainByALaterStartIsStoredOnce)
{
    const auto storedAlarms = [] {
        return apptest::scalar(
                   QStringLiteral("SELECT COUNT(*) FROM LISTES_DE_RESULTATS WHERE LRS_TRES_ID = 5"))
            .toInt();
    };
    int firstRunStored = 0;
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        // The field loaded anew, as a program's own field is at its start.
        std::shared_ptr<drivers::RadioField> fresh = testsupport::installDemoField();
        QString problem;
        ASSERT_TRUE(fresh->Load(problem)) << problem.toStdString();
        ASSERT_EQ(fresh->PendingAlarms().size(), 4);
        if (run == 1)
            installSeams();
        else
            restart();
        testsupport::prompts().clear();
        testsupport::prompts().setDefaultMsgBoxAnswer(platform::vbOK);
        mdlMain::Main();
        QPointer<frmParameters> frm = mdlMain::MainWindow();
        ASSERT_TRUE(frm) << "the start-up ended";
        for (int tick = 0; tick < 10 && !fresh->PendingAlarms().isEmpty(); ++tick) {
            testsupport::clock().advance(frm->tmrAlarme->Interval());
            QApplication::processEvents();
        }
        ASSERT_TRUE(fresh->PendingAlarms().isEmpty());
        EXPECT_TRUE(display->shown.isEmpty()) << display->descriptions().value(0).join("; ").toStdString();
        int windows = 0;
        for (const testsupport::ShownPrompt& prompt : testsupport::prompts().shown())
            if (prompt.title == mdlResources::GetResString(kTextEvent)) ++windows;
        EXPECT_EQ(windows, 4) << "each alarm is shown";
        EXPECT_EQ(fresh->Acknowledgements().size(), 4) << "and acknowledged";
        if (run == 1) {
            firstRunStored = storedAlarms();
            EXPECT_GT(firstRunStored, 0);
        } else {
            EXPECT_EQ(storedAlarms(), firstRunStored) << "stored again";
        }
        frm->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(DemoFirstStartTest, EveryDataManagementPanelHoldsItsFamilysModules)
{
    frmParameters* frm = Start();
    ASSERT_NE(frm, nullptr);
    frmParametersDataManagement* panels = showDataManagement(frm);
    ASSERT_NE(panels, nullptr);
    QSet<QString> shown;
    for (int panel = 0; panel < kPanels; ++panel) {
        SCOPED_TRACE(panel);
        ASSERT_TRUE(panels->Objects(panel));
        EXPECT_GT(panels->Objects(panel)->Count(), 0) << "an empty panel";
        EXPECT_GT(panels->LoadedViewCount(panel), 0) << "no view shown";
        for (const DMObjectRef& object : panels->Objects(panel)->NewEnum())
            shown.insert(object->AdresseRadio().toUpper());
    }
    // every end module of the network in a panel
    QSet<QString> modules;
    for (const auto& module : mdlFunctions::AllModulesFinaux()->NewEnum())
        modules.insert(module->strAdresseRadio().toUpper());
    EXPECT_EQ(shown, modules);
    EXPECT_TRUE(display->shown.isEmpty()) << display->descriptions().value(0).join("; ").toStdString();
}

TEST_F(DemoFirstStartTest, TheFirstPulseMeterShowsItsRecordsAndGraphAndAQueryShowsAndStoresTheFieldsIndex)
{
    frmParameters* frm = nullptr;
    QString address;
    uclRivlogui* view = StartOnFirstPulseMeter(frm, address);
    ASSERT_NE(view, nullptr) << "no first pulse meter to tick";
    const std::shared_ptr<drivers::RadioField> field = drivers::RadioField::Instance();
    ASSERT_FALSE(field->Held(address, QStringLiteral("IndexA")).isEmpty()) << address.toStdString();
    testsupport::prompts().clear();
    display->shown.clear();

    // "Show last records": the readings the demo network stored last
    clickButton(frm, "btnRZQ_ShowLastRecords");
    const QDateTime built = testsupport::clock().Now();
    EXPECT_EQ(view->IndexBox(0)->text(), Stored(address, "A", built));
    EXPECT_EQ(vb::Val(view->IndexBox(0)->text()), vb::Val(field->Held(address, QStringLiteral("IndexA"))));

    // "Report graph": a curve of at least two days of readings
    clickButton(frm, "btnRZQ_ReportGraph");
    frmGraph* graph = OpenedGraph();
    ASSERT_NE(graph, nullptr) << "no results graph";
    // it opens on the day of today; the user moves its start back over the stored days
    graph->dtpFromPiker->setFocus();
    graph->dtpFromPiker->setDate(built.date().addDays(-kStoredDays));
    QTest::mouseClick(graph->btnRefresh, Qt::LeftButton);
    ASSERT_FALSE(graph->Curves().isEmpty());
    QList<QDateTime> days;
    for (const CurveRef& curve : graph->Curves())
        for (const PointRef& point : curve->NewEnum()) {
            QDateTime when;
            ASSERT_TRUE(vb::CDate(point->X(), when, nullptr)) << point->X().toString().toStdString();
            days.append(when);
        }
    ASSERT_GE(days.size(), 2);
    std::sort(days.begin(), days.end());
    EXPECT_GE(days.first().daysTo(days.last()), 2);
    testsupport::saveArtifact(graph, QStringLiteral("DemoResultsGraph"));
    graph->close();

    // "Query selected end-point(s)" an hour later: the index the field gives then, shown and stored
    testsupport::clock().advance(kHour);
    const QDateTime queried = testsupport::clock().Now();
    const QString index = field->Held(address, QStringLiteral("IndexA"));
    clickButton(frm, "btnRZQ_PollModule");
    EXPECT_EQ(vb::Val(view->IndexBox(0)->text()), vb::Val(index)) << view->GetStatus().toStdString();
    EXPECT_EQ(vb::Val(Stored(address, "A", queried)), vb::Val(index));
    EXPECT_EQ(view->GetStatus(), mdlResources::GetResString(20086) + vb::FormatGeneralDate(queried));
    testsupport::saveArtifact(frm, QStringLiteral("DemoQueriedPulseMeter"));
    ExpectNothingShown();
}

// The user prints the first pulse meter's graph of today: one page with its curves.
TEST_F(DemoFirstStartTest, TheFirstPulseMetersGraphOfTodayPrintsOnOnePage)
{
    frmParameters* frm = nullptr;
    QString address;
    ASSERT_NE(StartOnFirstPulseMeter(frm, address), nullptr) << "no first pulse meter to tick";
    clickButton(frm, "btnRZQ_ReportGraph");
    frmGraph* graph = OpenedGraph();
    ASSERT_NE(graph, nullptr) << "no results graph";
    ASSERT_FALSE(graph->Curves().isEmpty()) << "the demo's readings of today";

    const QString pdf = testsupport::tempDir() + QStringLiteral("/demo-graph.pdf");
    testsupport::prompts().answerModal(testsupport::PrintToPdf(pdf));
    platform::ToolbarButton* print = graph->Toolbar1->Button(QStringLiteral("cmdPrintLogGraph"));
    ASSERT_NE(print, nullptr);
    QTest::mouseClick(graph->Toolbar1->widgetForAction(print->Action()), Qt::LeftButton);
    const QList<QImage> pages = testsupport::RenderedPages(pdf, QStringLiteral("DemoResultsGraphPrinted"));
    ASSERT_EQ(pages.size(), 1);
    // The first input's line (COLORREF 20000).
    EXPECT_GT(testsupport::PixelsOf(pages.first(), colorref::ToQColor(20000)), 40);
    graph->close();
}

} // namespace
