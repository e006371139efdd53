// The language menu and the redrawing of the whole window in the language chosen: what the user
// reads after a switch and a switch back, the filters and tabs kept, what is refused, and what a
// failing step leaves.
#include "MainWindowFixture.h"

#include "support/FakeErrorDisplay.h"
#include "support/FakeObjectFactory.h"
#include "support/TestArtifacts.h"

#include "core/mdlRegistryFunctions.h"
#include "core/mdlResources.h"
#include "core/ui/mdlScreenFunctions.h"
#include "grids/core/mdlScreenFunctionsGrids.h"
#include "mainwindow/mdlScreenFunctionsMainWindow.h"
#include "model/clsConcentrateur.h"
#include "model/colFlexGrids.h"
#include "model/mdlCollectionsFunctions.h"
#include "model/mdlCollectionsFunctionsGrids.h"
#include "model/mdlFunctions.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ImageCombo.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/TreeView.h"
#include "radio/mdlGlobalVars.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>

namespace mainwindowtest {
namespace {

// Switches the window between English and French through its menu items and compares what it shows
// before and after. The fixture builds the window's texts, toolbars and grids in English, fills
// three filters and the tree, and then empties the log, so that the log holds the switch's calls.
// choose() queues the answer to the question and triggers the item, and shownTexts() flattens the
// window's texts into one list by which two states can be compared. LanguageOperations answers
// steps of other subsystems and records them, with the language in use when the panels are
// reloaded.
constexpr qint32 kEnglish = 1033;
constexpr qint32 kFrench = 1036;

// The filters' fixed keys. Their texts change with the language, so a selection is checked by key.
const QString kNoConcentrator = QStringLiteral("NO_CONCENTRATOR");
const QString kAllConcentrators = QStringLiteral("ALL_CONCENTRATORS");

// The grids answer with the program's own routines; the steps of subsystems above are recorded.
class LanguageOperations : public testsupport::FakeMainWindowOperations
{
public:
    // The table takes plain addresses of members of this object. They are constructed before this
    // body runs and must live as long as the table is used.
    LanguageOperations()
    {
        table.network = &m_network;
        table.dataManagement = &m_dataManagement;
    }
    int count(const QString& call) const { return int(calls.count(call)); }

private:
    class Network : public testsupport::FakeNetworkOperations
    {
    public:
        using FakeNetworkOperations::FakeNetworkOperations;
        // The key is logged after the colon, so a test sees which node the switch handed over;
        // true reports the step as done.
        bool TreeViewActiveNode(const platform::TreeNode& node, colErreurs&) override
        {
            m_log.calls.append(QStringLiteral("TreeViewActiveNode:") + node.Key());
            return true;
        }
    };
    class DataManagement : public testsupport::FakeDataManagementOperations
    {
    public:
        using FakeDataManagementOperations::FakeDataManagementOperations;
        bool DeviceViewChangeLanguage(QWidget* view, colErreurs&) override
        {
            m_log.calls.append(QStringLiteral("DeviceViewChangeLanguage:") + view->objectName());
            return true;
        }
        // Logs the language ID read at the moment of the call. An entry ending in 1036 therefore
        // proves that the language was changed before the panels were reloaded.
        bool ReloadDataManagement(frmParameters*, colErreurs&) override
        {
            m_log.calls.append(QStringLiteral("ReloadDataManagement:") +
                               QString::number(mdlResources::lngLanguageID));
            return true;
        }
    };
    // Both fakes write into one log, which keeps the order of calls across the two subsystems.
    Network m_network{log};
    DataManagement m_dataManagement{log};
};

class LanguageSwitchTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // Set before anything is filled, because the filter entries below take their text from the
        // resources at the time they are added.
        UseLanguage(kEnglish);
        mdlFunctions::CreateGlobalCollections();
        frm->Form_Load();
        colErreurs errors;
        ASSERT_TRUE(mdlScreenFunctions::InitControlDisplayText(frm.get(), errors));
        ASSERT_TRUE(mdlScreenFunctions::InitControlProperties(frm.get(), errors));
        ASSERT_TRUE(mdlScreenFunctions::InitToolBars(frm.get(), errors));
        // InitFlexGrids works on the collection that this call fills, so the two cannot change
        // places.
        ASSERT_TRUE(mdlCollectionsFunctions::InitFlexGridsCollections(*mdlFunctions::FlexGrids(), errors));
        ASSERT_TRUE(mdlScreenFunctions::InitFlexGrids(*mdlFunctions::FlexGrids(), errors))
            << errors.GetString().toStdString();
        fillFilters();
        fillTree();
        operations.calls.clear();
    }

    void TearDown() override
    {
        // The polling test leaves a factory in mdlGlobalVars, and SetUp made global collections;
        // both would outlive the window if they were not dropped here.
        mdlGlobalVars::ResetState();
        mdlFunctions::ReleaseGlobalCollections();
        MainWindowTest::TearDown();
    }

    // The filters as the concentrator list fills them: unassigned, one gateway, all.
    void fillFilters()
    {
        for (platform::ImageCombo* list : {frm->cmbFlowConcentrateursList, frm->cmbRepConcentrateursList,
                                           frm->cmbHubsConcentrateursList}) {
            // With 0 as its place an item goes to the end of the list, so the filters read,
            // counted from 1: unassigned, the gateway, all concentrators. Tests rely on
            // ItemText(1) and ItemText(3) being the two entries that have a translation.
            list->AddItem(0, kNoConcentrator, mdlResources::GetResString(119));
            list->AddItem(0, gatewayKey, QStringLiteral("Gateway North"));
            list->AddItem(0, kAllConcentrators, mdlResources::GetResString(120));
            list->SetSelectedItem(1);
        }
        // The three filters end with different selections: the hub filter at 1, the flow filter on
        // the gateway at 2 and the repeater filter on the last entry at 3. A switch that put the
        // flow and repeater filters back to one common place would therefore show.
        frm->cmbFlowConcentrateursList->SetSelectedItem(2);
        frm->cmbRepConcentrateursList->SetSelectedItem(3);
    }

    void fillTree()
    {
        // An empty relative key with tvwLast adds a root node. The unassigned node comes first, so
        // FirstRoot() finds it in the tests.
        frm->treEquipements->Add(QString(), platform::TreeView::tvwLast, unassignedKey,
                                 mdlFunctions::UnassignedConcentrator()->strNom);
        frm->treEquipements->Add(QString(), platform::TreeView::tvwLast, gatewayKey,
                                 QStringLiteral("Gateway North"));
        frm->treEquipements->SetSelectedItem(frm->treEquipements->Node(gatewayKey));
    }

    // Chooses the menu item and answers the question.
    void choose(QAction* item, int answer = platform::vbYes)
    {
        // The answer has to be waiting before the trigger, since the question is asked while
        // trigger() runs.
        testsupport::prompts().answerMsgBox(answer);
        item->trigger();
    }

    // Every text of the window the user reads: captions, tool tips, tab captions, grid headers,
    // list items and tree nodes.
    QStringList shownTexts() const
    {
        QStringList texts{frm->windowTitle()};
        for (QObject* control : mdlScreenFunctions::Controls(frm.get())) {
            // The control's name leads its entries, so equal texts on different controls stay
            // apart and a failed comparison names the place.
            const QString name = control->objectName() + QLatin1Char('=');
            // These are separate ifs, not a chain, because one control can match several: a button
            // gives its text and, being a widget, its tool tip too.
            if (auto* label = qobject_cast<QLabel*>(control)) texts << name + label->text();
            if (auto* button = qobject_cast<QAbstractButton*>(control)) texts << name + button->text();
            if (auto* box = qobject_cast<QGroupBox*>(control)) texts << name + box->title();
            if (auto* menu = qobject_cast<QMenu*>(control)) texts << name + menu->title();
            if (auto* action = qobject_cast<QAction*>(control)) texts << name + action->text();
            if (auto* widget = qobject_cast<QWidget*>(control)) texts << name + widget->toolTip();
            if (auto* strip = qobject_cast<QTabBar*>(control))
                for (int i = 0; i < strip->count(); ++i)
                    texts << name + strip->tabText(i) + strip->tabToolTip(i);
            if (auto* list = qobject_cast<QComboBox*>(control))
                for (int i = 0; i < list->count(); ++i)
                    texts << name + list->itemText(i);
            // At most the first two rows are read; qMin keeps a grid with one row or none within
            // its bounds.
            if (auto* grid = qobject_cast<platform::FlexGrid*>(control))
                for (int row = 0; row < qMin(2, grid->Rows()); ++row)
                    for (int col = 0; col < grid->Cols(); ++col)
                        texts << name + grid->TextMatrix(row, col);
            // Toolbar buttons count from 1 up to ButtonCount(), unlike the tabs and list items
            // above, which Qt counts from 0.
            if (auto* toolbar = qobject_cast<platform::Toolbar*>(control))
                for (int i = 1; i <= toolbar->ButtonCount(); ++i)
                    texts << name + toolbar->Button(i)->ToolTipText();
        }
        // Walks the root nodes through their siblings until Next() gives an empty node; child
        // nodes are not read.
        for (platform::TreeNode node = frm->treEquipements->FirstRoot(); node; node = node.Next())
            texts << node.Text();
        return texts;
    }

    const QString unassignedKey = mdlCollectionsFunctions::MakeCollectionKey(0);
    const QString gatewayKey = mdlCollectionsFunctions::MakeCollectionKey(7);
    LanguageOperations operations;
    testsupport::FakeErrorDisplay display;
};

TEST_F(LanguageSwitchTest, FrenchAndBackToEnglishShowsEveryTextAsBefore)
{
    ShowWithClientArea(12000, 8100);
    // The layout takes both positions by reference and may move them to its limits, so it needs
    // variables, not literals.
    qint32 vertical = 5000;
    qint32 horizontal = 4000;
    colErreurs errors;
    ASSERT_TRUE(mdlScreenFunctions::InitControlPositions(frm.get(), vertical, horizontal, errors));
    const QStringList english = shownTexts();
    // Two headers are kept apart from the full list because they are expected to behave
    // differently: the concentrator grid's changes with the language, the hub grid's does not.
    const QString concentratorHeader = frm->msgConcentrateurs->TextMatrix(0, 3);
    const QString hubHeader = frm->msgNodarras->TextMatrix(0, 3);

    choose(frm->mnuToolsFrench);
    EXPECT_EQ(mdlResources::lngLanguageID, kFrench);
    const QStringList french = shownTexts();
    EXPECT_NE(french, english);
    EXPECT_EQ(frm->tabModeChoice->TabCaption(1), QStringLiteral("Réseau"));
    EXPECT_EQ(frm->cmbEquipmentType->itemText(0), QStringLiteral("Modules finaux"));
    EXPECT_EQ(frm->cmbEquipmentType->itemText(1), QStringLiteral("Répéteurs"));
    EXPECT_NE(frm->msgConcentrateurs->TextMatrix(0, 3), concentratorHeader);
    EXPECT_EQ(frm->msgNodarras->TextMatrix(0, 3), hubHeader) << "the hub grid keeps its first layout";
    for (platform::ImageCombo* list : {frm->cmbFlowConcentrateursList, frm->cmbRepConcentrateursList}) {
        EXPECT_EQ(list->ItemText(1), QStringLiteral("Non affectés"));
        EXPECT_EQ(list->ItemText(3), QStringLiteral("Tous les concentrateurs"));
    }
    // The hub filter is left out of the rewriting and keeps the entries fillFilters() gave it.
    EXPECT_EQ(frm->cmbHubsConcentrateursList->ItemText(1), QStringLiteral("Unassigned"));
    EXPECT_EQ(frm->cmbHubsConcentrateursList->ItemText(3), QStringLiteral("All concentrators"));
    EXPECT_EQ(frm->treEquipements->FirstRoot().Text(), QStringLiteral("Non affectés"));
    EXPECT_EQ(mdlFunctions::UnassignedConcentrator()->strNom, QStringLiteral("Non affectés"));
    EXPECT_TRUE(frm->mnuToolsFrench->isChecked());
    EXPECT_FALSE(frm->mnuToolsEnglish->isChecked());
    testsupport::saveArtifact(frm.get(), QStringLiteral("MainWindowFrench"));

    choose(frm->mnuToolsEnglish);
    EXPECT_EQ(mdlResources::lngLanguageID, kEnglish);
    EXPECT_EQ(shownTexts(), english);
    // Checked by key, because the entries were rewritten twice; the choices made in fillFilters(),
    // items 2 and 3, have to come out unchanged.
    EXPECT_EQ(frm->cmbFlowConcentrateursList->SelectedKey(), gatewayKey);
    EXPECT_EQ(frm->cmbRepConcentrateursList->SelectedKey(), kAllConcentrators);
    EXPECT_TRUE(frm->mnuToolsEnglish->isChecked());
    EXPECT_FALSE(frm->mnuToolsFrench->isChecked());
    // The question is asked in the language still in use.
    EXPECT_EQ(
        testsupport::prompts().messages(),
        (QStringList{QStringLiteral("This action will reload Data Management. Do you want to continue?"),
                     QStringLiteral("Cette action va recharger la Gestion des données. Voulez-vous "
                                    "continuer ?")}));
    EXPECT_TRUE(display.shown.isEmpty());
}

TEST_F(LanguageSwitchTest, EachSwitchRunsTheStepsOfTheSubsystemsAboveInTheirOrder)
{
    // Two plain widgets serve as device views, owned by their frames. Their object names are what
    // DeviceViewChangeLanguage logs, which makes the order of the two visible.
    auto* view = new QWidget(frm->fraRivlo);
    view->setObjectName(QStringLiteral("uclRivlogui1"));
    frm->uclRivlogui1 = {view};
    auto* logger = new QWidget(frm->fraDatrix);
    logger->setObjectName(QStringLiteral("uclDatrixgui1"));
    frm->uclDatrixgui1 = {logger};
    frm->blnDMReloadPending = false;

    const QString header = frm->msgConcentrateurs->TextMatrix(0, 3);
    choose(frm->mnuToolsFrench);
    EXPECT_NE(frm->msgConcentrateurs->TextMatrix(0, 3), header) << "the grids' headers are in French";
    // The filter keeps entries beginning with these words and drops other calls. As Reload is
    // among them, the comparison also shows that no panel reload ran while another mode was on
    // screen.
    EXPECT_EQ(
        operations.calls.filter(QRegularExpression(QStringLiteral("^(Translate|TreeView|DeviceView|Reload|"
                                                                  "DisplayImport)"))),
        (QStringList{QStringLiteral("TreeViewActiveNode:") + gatewayKey,
                     QStringLiteral("DeviceViewChangeLanguage:uclRivlogui1"),
                     QStringLiteral("DeviceViewChangeLanguage:uclDatrixgui1"),
                     QStringLiteral("DisplayImportExportDates")}));
    EXPECT_TRUE(frm->blnDMReloadPending) << "the panels are rebuilt when their mode is next shown";
}

TEST_F(LanguageSwitchTest, WithTheDataManagementModeOnScreenThePanelsAreReloadedAtOnce)
{
    frm->tabModeChoice->SetSelectedItem(frm->tabModeChoice->TabIndex(QStringLiteral("fraDataManagement")));
    // Tabs other than the first are chosen, fraFlowMeter at 3 and fraCalden at 2, so that strips
    // rebuilt with their first tab selected would fail below.
    frm->tabEquipmentChoice->SetSelectedItem(3);
    frm->tabModuleFinal->SetSelectedItem(2);
    frm->blnDMReloadPending = false;

    choose(frm->mnuToolsFrench);
    EXPECT_EQ(operations.count(QStringLiteral("ReloadDataManagement:1036")), 1)
        << operations.calls.join(", ").toStdString();
    EXPECT_FALSE(frm->blnDMReloadPending);
    // The tab strips were built again in French and keep the tabs chosen before.
    EXPECT_EQ(frm->tabModeChoice->TabKey(frm->tabModeChoice->SelectedItem()),
              QStringLiteral("fraDataManagement"));
    EXPECT_EQ(frm->tabModeChoice->TabCaption(frm->tabModeChoice->SelectedItem()),
              QStringLiteral("Gestion des données"));
    EXPECT_EQ(frm->tabEquipmentChoice->TabKey(frm->tabEquipmentChoice->SelectedItem()),
              QStringLiteral("fraFlowMeter"));
    EXPECT_EQ(frm->tabModuleFinal->TabKey(frm->tabModuleFinal->SelectedItem()), QStringLiteral("fraCalden"));
}

TEST_F(LanguageSwitchTest, TheHubToolbarIsNotRefreshedWhileTheOthersAre)
{
    colErreurs errors;
    // Both state passes have to disable the button first; otherwise the enabled button found later
    // could not be told from one that was left untouched.
    ASSERT_TRUE(mdlScreenFunctions::InitBtnNodarrasState(frm.get(), errors));
    ASSERT_TRUE(mdlScreenFunctions::InitBtnConcentrateurState(frm.get(), errors));
    ASSERT_FALSE(frm->tlbNodarras->Button(QStringLiteral("cmdProperties"))->Enabled());
    ASSERT_FALSE(frm->tlbConcentrateurs->Button(QStringLiteral("cmdProperties"))->Enabled());

    choose(frm->mnuToolsFrench);
    // Both toolbars are built again; only the concentrator toolbar's states are worked out anew.
    EXPECT_TRUE(frm->tlbNodarras->Button(QStringLiteral("cmdProperties"))->Enabled());
    EXPECT_FALSE(frm->tlbConcentrateurs->Button(QStringLiteral("cmdProperties"))->Enabled());
}

TEST_F(LanguageSwitchTest, NoChangesNothing)
{
    const QStringList english = shownTexts();
    choose(frm->mnuToolsFrench, platform::vbNo);
    EXPECT_EQ(mdlResources::lngLanguageID, kEnglish);
    EXPECT_EQ(shownTexts(), english);
    EXPECT_TRUE(frm->mnuToolsEnglish->isChecked());
    // A checkable action toggles itself before its handler runs, so a refused switch has to set
    // both marks back.
    EXPECT_FALSE(frm->mnuToolsFrench->isChecked()) << "the item's own toggle stayed";
    EXPECT_TRUE(operations.calls.isEmpty()) << operations.calls.join(", ").toStdString();
}

TEST_F(LanguageSwitchTest, WhilePeriodicPollingRunsOnlyTheRefusalShows)
{
    mdlGlobalVars::objPollFactory(mdlGlobalVars::PollFamily::Calden) =
        std::make_shared<testsupport::FakeObjectFactory>();
    testsupport::prompts().answerMsgBox(platform::vbOK);
    frm->mnuToolsFrench->trigger();
    EXPECT_EQ(testsupport::prompts().messages(),
              QStringList{QStringLiteral("Please stop periodic polling before this operation.")});
    EXPECT_EQ(mdlResources::lngLanguageID, kEnglish);
    EXPECT_TRUE(frm->mnuToolsEnglish->isChecked());
    EXPECT_FALSE(frm->mnuToolsFrench->isChecked());
    EXPECT_TRUE(operations.calls.isEmpty());
}

TEST_F(LanguageSwitchTest, TheLanguageInUseIsAskedAndReloadedAllTheSame)
{
    const QString header = frm->msgConcentrateurs->TextMatrix(0, 3);
    // Switching from English to English writes equal texts, which would look like doing nothing. A
    // cell spoiled beforehand shows whether the headers are written again.
    frm->msgConcentrateurs->SetTextMatrix(0, 3, QStringLiteral("written over"));
    choose(frm->mnuToolsEnglish);
    EXPECT_EQ(testsupport::prompts().messages().size(), 1);
    EXPECT_EQ(operations.count(QStringLiteral("DisplayImportExportDates")), 1);
    EXPECT_EQ(frm->msgConcentrateurs->TextMatrix(0, 3), header) << "the grids' headers are written again";
    EXPECT_TRUE(frm->mnuToolsEnglish->isChecked()) << "the item's own toggle stayed";
    EXPECT_FALSE(frm->mnuToolsFrench->isChecked());
}

TEST_F(LanguageSwitchTest, TheLanguageReachesTheRegistryOnlyAtShutDown)
{
    choose(frm->mnuToolsFrench);
    EXPECT_EQ(
        mdlRegistryFunctions::GetSetting(QStringLiteral("LanguageID"), QStringLiteral("Settings"), QString()),
        QString());
}

// The steps above the window that nothing answers leave their records in the procedure's list;
// only a run-time failure shows the list.
TEST_F(LanguageSwitchTest, StepsThatNothingAnswersAreNotShown)
{
    // Takes away the recorded operations, so the steps of the other subsystems find nobody to
    // carry them out.
    MainWindowOperationsSeam::install(nullptr);
    frm->tabModeChoice->SetSelectedItem(frm->tabModeChoice->TabIndex(QStringLiteral("fraDataManagement")));
    choose(frm->mnuToolsFrench);
    EXPECT_TRUE(display.shown.isEmpty());
    EXPECT_EQ(frm->treEquipements->FirstRoot().Text(), QStringLiteral("Non affectés"));
    EXPECT_EQ(frm->tabModeChoice->TabCaption(1), QStringLiteral("Réseau"));
}

TEST_F(LanguageSwitchTest, ARunTimeFailureShowsTheListAndStopsTheSteps)
{
    // ItemIndex() counts from 1 and QComboBox::removeItem() from 0, hence the - 1: the entry at 3
    // is removed at index 2. Rewriting its text by key then fails.
    frm->cmbRepConcentrateursList->removeItem(frm->cmbRepConcentrateursList->ItemIndex(kAllConcentrators) -
                                              1);
    frm->blnDMReloadPending = false;
    choose(frm->mnuToolsFrench);
    ASSERT_EQ(display.shown.size(), 1);
    const testsupport::ShownError& last = display.shown[0].last();
    EXPECT_EQ(last.module, QStringLiteral("frmParameters"));
    EXPECT_EQ(last.procedure, QStringLiteral("ChangeLanguage"));
    EXPECT_EQ(last.number, vb::errControlElementNotFound);
    // The steps before it were done, the later ones not.
    EXPECT_EQ(frm->tabModeChoice->TabCaption(1), QStringLiteral("Réseau"));
    // The flow filter is rewritten before the repeater filter, where the failure happens, and the
    // tree after it, so one is French and the other still English.
    EXPECT_EQ(frm->cmbFlowConcentrateursList->ItemText(1), QStringLiteral("Non affectés"));
    EXPECT_EQ(frm->treEquipements->FirstRoot().Text(), QStringLiteral("Unassigned"));
    EXPECT_FALSE(frm->blnDMReloadPending);
    EXPECT_EQ(operations.count(QStringLiteral("DisplayImportExportDates")), 0);
}

} // namespace
} // namespace mainwindowtest
