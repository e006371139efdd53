// The mode tabs and the two inner tab strips clicked as a user clicks them: the frame each shows,
// what it refreshes, the data-management panels' lazy rebuild, the tester's set-up; a tree node
// dropped outside any target; the statistic's parameter box.
#include "MainWindowFixture.h"
#include "core/mdlMain.h"

#include "support/FakeErrorDisplay.h"
#include "support/FakeNetworkTreeDisplay.h"

#include "core/mdlRegistryFunctions.h"
#include "core/ui/frmTreatment.h"
#include "database/mdlDatabaseFunctions.h"
#include "mainwindow/mdlAnalyseNetwork.h"
#include "mainwindow/mdlTester.h"
#include "model/mdlFunctions.h"
#include "platform/ui/ColorRef.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TabbedDialog.h"
#include "platform/ui/TreeView.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QTest>
#include <QTextEdit>

namespace mainwindowtest {
namespace {

class ModeTabs : public MainWindowTest
{
protected:
    void SetUp() override
    {
        mdlDatabaseFunctions::ResetState();
        ASSERT_FALSE(testsupport::installDeliveredDatabase().isEmpty());
        MainWindowTest::SetUp();
        colErreurs errors;
        ASSERT_TRUE(mdlDatabaseFunctions::OpenDatabaseConnection(errors)) << errors.GetString().toStdString();
        mdlFunctions::CreateGlobalCollections();
        ASSERT_NO_FATAL_FAILURE(SetUpControls());
        ASSERT_NO_FATAL_FAILURE(ShowWithClientArea(9600, 7200));
        // As the start-up leaves them: the network mode shown, the panels to be built.
        frm->blnDMReloadPending = true;
        frm->activateWindow();
        QApplication::processEvents();
        ops.calls.clear();
    }

    void TearDown() override
    {
        mdlFunctions::ActiveNode = nullptr;
        mdlTester::ResetState();
        mdlAnalyseNetwork::ResetState();
        mdlFunctions::ReleaseGlobalCollections();
        MainWindowTest::TearDown();
        mdlDatabaseFunctions::ResetState();
    }

    static void Click(platform::TabStrip* strip, int position)
    {
        QTest::mouseClick(strip, Qt::LeftButton, {}, strip->tabRect(position - 1).center());
    }

    QList<QGroupBox*> ModeFrames() const
    {
        return {frm->fraModeNetwork, frm->fraModeUpdate, frm->fraModeStatistics, frm->fraDataManagement,
                frm->fraTester};
    }
    QList<QGroupBox*> InnerFrames() const
    {
        return {frm->fraConcentrateurs, frm->fraNodarras, frm->fraRepeteurs, frm->fraFlowMeter,
                frm->fraRivlo,          frm->fraCalden,   frm->fraPresko05,  frm->fraPresko420,
                frm->fraVasko,          frm->fraDatrix};
    }
    // The frames of that list left visible by their own flag.
    static QStringList Shown(const QList<QGroupBox*>& frames)
    {
        QStringList names;
        for (const QGroupBox* frame : frames)
            if (!frame->isHidden()) names.append(frame->objectName());
        return names;
    }
    int Count(const char* call) const { return int(ops.calls.count(QString::fromLatin1(call))); }

    testsupport::FakeErrorDisplay display;
};

// Each mode tab shows its frame alone; the inner tab strips keep their choices, which their mode
// shows again.
TEST_F(ModeTabs, EachModeTabShowsItsFrameAloneAndTheInnerChoicesStay)
{
    Click(frm->tabModeChoice, 2);
    Click(frm->tabEquipmentChoice, 3);
    Click(frm->tabModeChoice, 4);
    Click(frm->tabModuleFinal, 5);
    const struct
    {
        int tab;
        const char* mode;
        const char* inner; // the inner frame its mode shows again
    } kCases[] = {
        {1, "fraModeNetwork", nullptr},       {3, "fraModeStatistics", nullptr},
        {2, "fraModeUpdate", "fraFlowMeter"}, {5, "fraTester", nullptr},
        {4, "fraDataManagement", "fraVasko"}, {1, "fraModeNetwork", nullptr},
        {2, "fraModeUpdate", "fraFlowMeter"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.mode);
        Click(frm->tabModeChoice, c.tab);
        EXPECT_EQ(frm->tabModeChoice->SelectedItem(), c.tab);
        EXPECT_EQ(Shown(ModeFrames()), QStringList{QString::fromLatin1(c.mode)});
        EXPECT_EQ(frm->tabEquipmentChoice->SelectedItem(), 3);
        EXPECT_EQ(frm->tabModuleFinal->SelectedItem(), 5);
        if (c.inner) {
            EXPECT_EQ(Shown(InnerFrames()), QStringList{QString::fromLatin1(c.inner)});
        }
        EXPECT_EQ(frm->MousePointer(), 0);
    }
    EXPECT_TRUE(display.shown.isEmpty());
    if (!HasFailure()) SaveShot(frm.get(), QStringLiteral("ModeTabsEndModuleList"));
}

TEST_F(ModeTabs, AnInnerFrameHidesTheOtherInnerFramesAndLeavesTheModesAlone)
{
    for (QGroupBox* frame : ModeFrames() + InnerFrames())
        frame->setVisible(true);
    QString name = QStringLiteral("fraRepeteurs");
    colErreurs errors;
    EXPECT_TRUE(frm->TabStripActiveTab(name, errors));
    EXPECT_EQ(errors.Count(), 0);
    EXPECT_EQ(Shown(InnerFrames()), QStringList{"fraRepeteurs"});
    EXPECT_EQ(Shown(ModeFrames()).size(), 5);
    EXPECT_EQ(ops.calls, QStringList{"cmbRepConcentrateursList_Click"});
}

// Each list frame refills its list through its filter's click; the hub list has no tab.
TEST_F(ModeTabs, EachListFrameClicksItsFilter)
{
    const struct
    {
        const char* frame;
        const char* filterClick;
    } kCases[] = {
        {"fraNodarras", "cmbHubsConcentrateursList_Click"},
        {"fraFlowMeter", "cmbFlowConcentrateursList_Click"},
        {"fraRepeteurs", "cmbRepConcentrateursList_Click"},
        {"fraConcentrateurs", nullptr},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.frame);
        ops.calls.clear();
        QString name = QString::fromLatin1(c.frame);
        colErreurs errors;
        EXPECT_TRUE(frm->TabStripActiveTab(name, errors));
        EXPECT_EQ(ops.calls, c.filterClick ? QStringList{QString::fromLatin1(c.filterClick)} : QStringList());
    }
}

TEST_F(ModeTabs, ANameOfNoFrameChangesNothingAndSucceeds)
{
    Click(frm->tabModeChoice, 2);
    const QStringList modes = Shown(ModeFrames());
    const QStringList inner = Shown(InnerFrames());
    const quint32 buttonFace = colorref::FromQColor(QApplication::palette().color(QPalette::Button));
    const quint32 background = colorref::FromQColor(QApplication::palette().color(QPalette::Base));
    ASSERT_NE(buttonFace, background);
    for (const char* unknown : {"fraNowhere", "FRAMODENETWORK", "", "fraStatistics"}) {
        SCOPED_TRACE(unknown);
        frm->ImgTreeViewIcones->setBackColor(background);
        ops.calls.clear();
        QString name = QString::fromLatin1(unknown);
        colErreurs errors;
        EXPECT_TRUE(frm->TabStripActiveTab(name, errors));
        EXPECT_EQ(errors.Count(), 0);
        EXPECT_EQ(Shown(ModeFrames()), modes);
        EXPECT_EQ(Shown(InnerFrames()), inner);
        EXPECT_TRUE(ops.calls.isEmpty());
        EXPECT_EQ(frm->ImgTreeViewIcones->BackColor(), buttonFace);
    }
    // The network page's pictures lie on the window background.
    Click(frm->tabModeChoice, 1);
    EXPECT_EQ(frm->ImgTreeViewIcones->BackColor(), background);
}

TEST_F(ModeTabs, ClickingTheSelectedTabShowsItsFrameAgain)
{
    ASSERT_EQ(frm->tabModeChoice->SelectedItem(), 1);
    // The active node is held through the window's tree.
    testsupport::FakeNetworkTreeDisplay treeDisplay;
    platform::TreeNode root;
    ASSERT_TRUE(
        frm->treEquipements->Add(QString(), 0, QStringLiteral("K0"), QStringLiteral("Unassigned"), &root));
    mdlFunctions::ActiveNode = root.Item();
    Click(frm->tabModeChoice, 1);
    Click(frm->tabModeChoice, 1);
    // The active node is looked up by its key and made active again at each click.
    EXPECT_EQ(ops.network.activatedNodes, (QStringList{"K0", "K0"}));
    Click(frm->tabModeChoice, 2);
    Click(frm->tabEquipmentChoice, 2);
    Click(frm->tabEquipmentChoice, 2);
    EXPECT_EQ(Count("cmbRepConcentrateursList_Click"), 2);
}

// A failed refresh is shown, and the other frames are shown and hidden all the same.
TEST_F(ModeTabs, AFailedRefreshIsShownAndTheFramesStillChange)
{
    Click(frm->tabModeChoice, 3);
    ops.failing.insert(QStringLiteral("TreeViewActiveNode"));
    Click(frm->tabModeChoice, 1);
    ASSERT_EQ(display.shown.size(), 1);
    ASSERT_EQ(display.records().size(), 1);
    EXPECT_EQ(display.records().at(0).procedure, QStringLiteral("TreeViewActiveNode"));
    EXPECT_EQ(Shown(ModeFrames()), QStringList{"fraModeNetwork"});
    EXPECT_EQ(frm->MousePointer(), 0);
}

TEST_F(ModeTabs, TheDataManagementPanelsAreBuiltOnlyAtTheirFirstShowingAfterAChange)
{
    QStringList progressShown;
    ops.dataManagement.duringUnloadDataManagement = [&] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* progress = qobject_cast<frmTreatment*>(window); progress && progress->isVisible())
                progressShown.append(progress->lblMessage->text());
    };
    Click(frm->tabModeChoice, 4);
    EXPECT_EQ(progressShown, QStringList{"Loading end-points..."});
    EXPECT_EQ(ops.calls, (QStringList{"UnloadDataManagement", "InitializeDataManagement"}));
    EXPECT_FALSE(frm->blnDMReloadPending);
    EXPECT_EQ(Shown(InnerFrames()), QStringList{"fraRivlo"});
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<frmTreatment*>(window) && window->isVisible())
            << "the progress window ended";

    // Shown again without a change: nothing is rebuilt.
    Click(frm->tabModeChoice, 1);
    ops.calls.clear();
    Click(frm->tabModeChoice, 4);
    EXPECT_TRUE(ops.calls.isEmpty());
    EXPECT_EQ(progressShown.size(), 1);

    // After a change, rebuilt once more; what the rebuilding reports shows only with a failure.
    frm->blnDMReloadPending = true;
    ops.failing.insert(QStringLiteral("InitializeDataManagement"));
    Click(frm->tabModeChoice, 1);
    ops.calls.clear();
    Click(frm->tabModeChoice, 4);
    EXPECT_EQ(ops.calls, (QStringList{"UnloadDataManagement", "InitializeDataManagement"}));
    EXPECT_FALSE(frm->blnDMReloadPending);
    EXPECT_TRUE(display.shown.isEmpty());
    SaveShot(frm.get(), QStringLiteral("ModeTabsDataManagement"));
}

TEST_F(ModeTabs, TheTesterTabSetsTheTesterUp)
{
    ASSERT_TRUE(mdlRegistryFunctions::SaveSetting(QStringLiteral("Command"), QStringLiteral("6100FF8601"),
                                                  QStringLiteral("Tester")));
    ASSERT_TRUE(mdlRegistryFunctions::SaveSetting(QStringLiteral("Log File"), QStringLiteral("/tmp/t.log"),
                                                  QStringLiteral("Tester")));
    Click(frm->tabModeChoice, 5);
    EXPECT_EQ(Shown(ModeFrames()), QStringList{"fraTester"});
    EXPECT_EQ(frm->txtTesterCommand->text(), QStringLiteral("6100FF8601"));
    EXPECT_EQ(frm->txtTesterLog->text(), QStringLiteral("/tmp/t.log"));
    // Only the first showing restores the page.
    frm->txtTesterCommand->setText(QStringLiteral("61"));
    Click(frm->tabModeChoice, 1);
    Click(frm->tabModeChoice, 5);
    EXPECT_EQ(frm->txtTesterCommand->text(), QStringLiteral("61"));
    SaveShot(frm.get(), QStringLiteral("ModeTabsTester"));
}

// Shown with its analysis page on screen, the statistics mode offers to draw a changed network
// again.
TEST_F(ModeTabs, TheStatisticsModeRechecksAShownAnalysis)
{
    Click(frm->tabModeChoice, 3);
    frm->SSTabStatistics->setCurrentIndex(1);
    frm->rtbNetworkAnalyseResults->setPlainText(QStringLiteral("report"));
    Click(frm->tabModeChoice, 1);
    mdlAnalyseNetwork::NetworkChanged = true;
    testsupport::prompts().answerMsgBox(platform::vbNo);
    Click(frm->tabModeChoice, 3);
    EXPECT_EQ(testsupport::prompts().messages(),
              QStringList{QStringLiteral("Network has changed. Do you want to reload it?")});
    EXPECT_EQ(testsupport::prompts().shown().last().title, mdlMain::GetProductName());
    EXPECT_FALSE(mdlAnalyseNetwork::NetworkChanged);
    // The statistics page's tab reads its own text.
    EXPECT_EQ(frm->SSTabStatistics->tabText(0), QStringLiteral("Statistics"));
    EXPECT_EQ(frm->rtbNetworkAnalyseResults->toPlainText(), QStringLiteral("report"));

    // With the queries' page on screen it asks nothing.
    frm->SSTabStatistics->setCurrentIndex(0);
    mdlAnalyseNetwork::NetworkChanged = true;
    Click(frm->tabModeChoice, 1);
    Click(frm->tabModeChoice, 3);
    EXPECT_EQ(testsupport::prompts().messages().size(), 1);
    EXPECT_TRUE(mdlAnalyseNetwork::NetworkChanged);
}

// The drop of a tree node on the mode tabs, the window's background or the network frame ends
// the drag and clears the drop target; a drag that cannot end is shown and keeps it.
TEST_F(ModeTabs, ADropOutsideAnyTargetOnlyEndsTheDrag)
{
    const struct
    {
        const char* target;
        void (frmParameters::*drop)();
    } kDrops[] = {
        {"tabModeChoice", &frmParameters::tabModeChoice_DragDrop},
        {"the window", &frmParameters::Form_DragDrop},
        {"fraModeNetwork", &frmParameters::fraModeNetwork_DragDrop},
    };
    for (bool ends : {true, false}) {
        for (const auto& d : kDrops) {
            SCOPED_TRACE(d.target);
            SCOPED_TRACE(ends);
            ops.calls.clear();
            ops.failing.clear();
            if (!ends) ops.failing.insert(QStringLiteral("EndDragnDrop"));
            display.shown.clear();
            auto dropped = std::make_shared<clsObject>();
            mdlFunctions::DragTargetObject = dropped;
            (frm.get()->*d.drop)();
            EXPECT_EQ(ops.calls, QStringList{"EndDragnDrop"});
            EXPECT_EQ(display.shown.size(), ends ? 0 : 1);
            // The drop target is set-only: whether it still holds the object shows in its count.
            EXPECT_EQ(dropped.use_count(), ends ? 1 : 2);
        }
    }
}

TEST_F(ModeTabs, TheParameterBoxTakesOnlyDigits)
{
    Click(frm->tabModeChoice, 3);
    frm->cmbStatisticsList->setCurrentIndex(2);
    frm->txtParam1->setFocus();
    QTest::keyClicks(frm->txtParam1, QStringLiteral("4a-5 .x0"));
    EXPECT_EQ(frm->txtParam1->text(), QStringLiteral("450"));
    QTest::keyClick(frm->txtParam1, Qt::Key_Backspace);
    EXPECT_EQ(frm->txtParam1->text(), QStringLiteral("45"));
}

} // namespace
} // namespace mainwindowtest
