// The main window's controls under their names inside their frames, the set-up of the tree and
// the tab strips, the texts set in code and the image lists.
#include "MainWindowFixture.h"

#include "core/mdlMain.h"
#include "core/ui/clsImageList.h"
#include "core/ui/mdlButtonImages.h"
#include "mainwindow/DataManagementOperations.h"
#include "mainwindow/DeviceWindowOperations.h"
#include "mainwindow/GridOperations.h"
#include "mainwindow/ImageListKeys.h"
#include "mainwindow/InterchangeOperations.h"
#include "mainwindow/NetworkOperations.h"
#include "mainwindow/SynchronizationOperations.h"
#include "mainwindow/frmParametersDesign.h"
#include "mainwindow/mdlScreenFunctionsMainWindow.h"
#include "mainwindow/mdlTester.h"
#include "platform/VbTimer.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TreeView.h"
#include "support/FakeNetworkOperations.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QTextEdit>

namespace mainwindowtest {
namespace {

// One expected placement: the object name of a control and the name of a frame that must be among
// its ancestors. The frame need not be the direct parent, because the check climbs the whole
// parent chain.
struct Placed
{
    const char* control;
    const char* container;
};

// Every control that the shell and the subsystems above it find on the window, in its frame.
const Placed kControls[] = {
    {"tabModeChoice", "frmParameters"},
    {"fraModeNetwork", "frmParameters"},
    {"fraModeUpdate", "frmParameters"},
    {"fraModeStatistics", "frmParameters"},
    {"fraDataManagement", "frmParameters"},
    {"fraTester", "frmParameters"},
    // network page
    {"lblBackShapeButtons", "fraModeNetwork"},
    {"tlbModeNetwork", "fraModeNetwork"},
    {"treEquipements", "fraModeNetwork"},
    {"treTmpEquipement", "fraModeNetwork"},
    {"lblImportExportInfo", "fraModeNetwork"},
    {"lblDragDrop", "fraModeNetwork"},
    {"lblResizeVertical", "fraModeNetwork"},
    {"lblModeNetworkLabel1", "fraModeNetwork"},
    {"cmbEquipmentType", "fraModeNetwork"},
    {"lblEquipmentType", "fraModeNetwork"},
    {"msgRepeteursAffectes", "fraModeNetwork"},
    {"msgFlowMetersAffectes", "fraModeNetwork"},
    {"msgNodarrasAffectes", "fraModeNetwork"},
    {"lblResizeHorizontal", "fraModeNetwork"},
    {"fraInfoEquipement", "fraModeNetwork"},
    {"msgInfoEquipement", "fraInfoEquipement"},
    {"cmdSQL", "fraModeNetwork"},
    // update page
    {"tabEquipmentChoice", "fraModeUpdate"},
    {"fraConcentrateurs", "fraModeUpdate"},
    {"lblBackShapeButtonsConcentateurs", "fraConcentrateurs"},
    {"tlbConcentrateurs", "fraConcentrateurs"},
    {"msgConcentrateurs", "fraConcentrateurs"},
    {"fraNodarras", "fraModeUpdate"},
    {"lblBackShapeButtonsNodarras", "fraNodarras"},
    {"tlbNodarras", "fraNodarras"},
    {"lblHubsConcentrateursList", "fraNodarras"},
    {"cmbHubsConcentrateursList", "fraNodarras"},
    {"msgNodarras", "fraNodarras"},
    {"fraRepeteurs", "fraModeUpdate"},
    {"lblBackShapeButtonsRepeteurs", "fraRepeteurs"},
    {"tlbRepeteurs", "fraRepeteurs"},
    {"lblRepConcentrateursList", "fraRepeteurs"},
    {"cmbRepConcentrateursList", "fraRepeteurs"},
    {"msgRepeteurs", "fraRepeteurs"},
    {"fraFlowMeter", "fraModeUpdate"},
    {"lblBackShapeButtonsFlowMeter", "fraFlowMeter"},
    {"tlbFlowMeter", "fraFlowMeter"},
    {"lblFlowConcentrateursList", "fraFlowMeter"},
    {"cmbFlowConcentrateursList", "fraFlowMeter"},
    {"msgFlowMeters", "fraFlowMeter"},
    // statistics page
    {"SSTabStatistics", "fraModeStatistics"},
    {"fraStatistics", "SSTabStatistics"},
    {"lblBackShapeButtonsStatistics", "fraStatistics"},
    {"lblStatisticsList", "fraStatistics"},
    {"cmbStatisticsList", "fraStatistics"},
    {"lblParam1", "fraStatistics"},
    {"txtParam1", "fraStatistics"},
    {"tlbModeStatistics", "fraStatistics"},
    {"rtfQueryResult", "fraStatistics"},
    // data-management page
    {"tabModuleFinal", "fraDataManagement"},
    {"fraRivlo", "fraDataManagement"},
    {"fraCalden", "fraDataManagement"},
    {"fraPresko05", "fraDataManagement"},
    {"fraPresko420", "fraDataManagement"},
    {"fraVasko", "fraDataManagement"},
    {"fraDatrix", "fraDataManagement"},
    {"fraPZ05_SUM", "fraPresko05"},
    {"cbx_RZQ_Period", "fraRivlo"},
    {"cbx_RZQ_TimeUnit", "fraRivlo"},
    {"lbl_RZQ_Period", "fraRivlo"},
    {"lbl_RZQ_TimeUnit", "fraRivlo"},
    {"btnRZQ_StartPoll", "fraRivlo"},
    {"btnRZQ_StopPoll", "fraRivlo"},
    {"btnRZQ_RealTimeGraph", "fraRivlo"},
    {"btnRZQ_PollModule", "fraRivlo"},
    {"btnRZQ_SelectAll", "fraRivlo"},
    {"btnRZQ_DeSelectAll", "fraRivlo"},
    {"btnRZQ_ShowLastRecords", "fraRivlo"},
    {"btnRZQ_ReportGraph", "fraRivlo"},
    {"btnRZQ_ShowCounter", "fraRivlo"},
    {"btnRZQ_HideCounter", "fraRivlo"},
    {"txtRZQ_FilterPattern", "fraRivlo"},
    {"btnRZQ_RunFilterPattern", "fraRivlo"},
    {"cbx_DQX_Period", "fraDatrix"},
    {"cbx_DQX_TimeUnit", "fraDatrix"},
    {"lbl_DQX_Period", "fraDatrix"},
    {"lbl_DQX_TimeUnit", "fraDatrix"},
    {"btnDQX_StartPoll", "fraDatrix"},
    {"btnDQX_StopPoll", "fraDatrix"},
    {"btnDQX_RealTimeGraph", "fraDatrix"},
    {"btnDQ_PollDatrixs", "fraDatrix"},
    {"btnDQOSelectAll", "fraDatrix"},
    {"btnDQODeselectAll", "fraDatrix"},
    {"btnDQ_ShowRecords", "fraDatrix"},
    {"btnDQ_ShowGraph", "fraDatrix"},
    {"txtDQO_FilterPattern", "fraDatrix"},
    {"btnDQO_RunFilterPattern", "fraDatrix"},
    {"cbx_PZ05_Period", "fraPresko05"},
    {"cbx_Pzq05_TimeUnit", "fraPresko05"},
    {"lbl_PZ05_Period", "fraPresko05"},
    {"lbl_PZQ05_TimeUnit", "fraPresko05"},
    {"btnPZ05_StartPoll", "fraPresko05"},
    {"btnPZ05_StopPoll", "fraPresko05"},
    {"btnPZ05_RealTimeGraph", "fraPresko05"},
    {"btnPZQ05_PollPreskos", "fraPresko05"},
    {"btnPZ05_SelectAll", "fraPresko05"},
    {"btnPZ05_DeSelectAll", "fraPresko05"},
    {"btnPZ05_ShowLastRecords", "fraPresko05"},
    {"btnPZ05_ReportGraph", "fraPresko05"},
    {"txtPZ05_FilterPattern", "fraPresko05"},
    {"btnPZ05_RunFilterPattern", "fraPresko05"},
    {"cbx_PZ420_Period", "fraPresko420"},
    {"cbx_PZQ420_TimeUnit", "fraPresko420"},
    {"lbl_PZ420_Period", "fraPresko420"},
    {"lbl_pzq420_TimeUnit", "fraPresko420"},
    {"btnPZ420_StartPoll", "fraPresko420"},
    {"btnPZ420_StopPoll", "fraPresko420"},
    {"btnPZ420_RealTimeGraph", "fraPresko420"},
    {"btnPZQ420_PollPreskos", "fraPresko420"},
    {"btnPZ420_SelectAll", "fraPresko420"},
    {"btnPZ420_DeSelectAll", "fraPresko420"},
    {"btnPZ420_ShowLastRecords", "fraPresko420"},
    {"btnPZ420_ReportGraph", "fraPresko420"},
    {"txtPZ420_FilterPattern", "fraPresko420"},
    {"btnPZ420_RunFilterPattern", "fraPresko420"},
    {"cbx_CQZ_Period", "fraCalden"},
    {"cbx_CQZ_TimeUnit", "fraCalden"},
    {"lbl_CQZ_Period", "fraCalden"},
    {"lbl_CQZ_TimeUnit", "fraCalden"},
    {"btnCQZ_StartPoll", "fraCalden"},
    {"btnCQZ_StopPoll", "fraCalden"},
    {"btnCQZ_RealTimeGraph", "fraCalden"},
    {"btnPollSelCalden", "fraCalden"},
    {"btnCQZ_SelectAll", "fraCalden"},
    {"btnCQZ_DeSelectAll", "fraCalden"},
    {"btnCQZ_ShowLastRecords", "fraCalden"},
    {"btnCQZ_ReportGraph", "fraCalden"},
    {"txtCQZ_FilterPattern", "fraCalden"},
    {"btnCQZ_RunFilterPattern", "fraCalden"},
    {"cbx_VQA_Period", "fraVasko"},
    {"cbx_VQA_TimeUnit", "fraVasko"},
    {"lbl_VQA_Period", "fraVasko"},
    {"lbl_VQA_TimeUnit", "fraVasko"},
    {"btnVQA_StartPoll", "fraVasko"},
    {"btnVQA_StopPoll", "fraVasko"},
    {"btnVQA_RealTimeGraph", "fraVasko"},
    {"btnVQk_PollVaskos", "fraVasko"},
    {"btnVQASelectAll", "fraVasko"},
    {"btnVQADeselectAll", "fraVasko"},
    {"btnVQK_ShowLastRecord", "fraVasko"},
    {"btnVQk_ShowGraph", "fraVasko"},
    {"txtVQA_FilterPattern", "fraVasko"},
    {"btnVQA_RunFilterPattern", "fraVasko"},
    // tester page
    {"tlbTester", "fraTester"},
    {"fraTesterContents", "fraTester"},
    {"cmbTesterMethod", "fraTesterContents"},
    {"txtTesterAddress", "fraTesterContents"},
    {"txtTesterModuleName", "fraTesterContents"},
    {"txtTesterCommand", "fraTesterContents"},
    {"cmbTesterLog", "fraTesterContents"},
    {"txtTesterLog", "fraTesterContents"},
    {"cmdTesterLog", "fraTesterContents"},
    {"msgTester", "fraTester"},
};

// Climbs from the control's parent to the top of the window and stops at the first widget whose
// object name matches. The control itself is not compared, so a frame does not count as lying
// inside itself. The match holds at any depth: msgInfoEquipement is listed in fraInfoEquipement,
// which is listed in fraModeNetwork, so it would also be found inside the latter. The control must
// not be null, since its parent is read at once.
bool inside(const QWidget* control, const QString& container)
{
    for (const QWidget* up = control->parentWidget(); up; up = up->parentWidget())
        if (up->objectName() == container) return true;
    return false;
}

// Looks up each table row by name through the window's own Control call, then checks its ancestry.
// A control that is renamed, dropped or moved to another frame fails with its name in the message.
TEST_F(MainWindowTest, EveryControlIsBuiltUnderItsNameInsideItsFrame)
{
    for (const Placed& placed : kControls) {
        const QString name = QString::fromLatin1(placed.control);
        const QWidget* control = frm->Control(name);
        // This has to be an ASSERT: inside() dereferences the pointer on the next line, so a
        // missing control must end the test here.
        ASSERT_NE(control, nullptr) << placed.control;
        EXPECT_TRUE(inside(control, QString::fromLatin1(placed.container))) << placed.control;
    }
    // The arrays: two pages of statistics, two tester groups; the scrollers and device views wait
    // for their panels.
    EXPECT_EQ(frm->fraStatistics.size(), 2);
    // The table can only ask for the name fraTesterContents once, so the number of elements behind
    // that name is checked on the array itself.
    EXPECT_EQ(frm->fraTesterContents.size(), 2);
    EXPECT_TRUE(frm->uclScroller.isEmpty());
    EXPECT_TRUE(frm->uclRivlogui1.isEmpty());
    EXPECT_TRUE(frm->treTmpEquipement->isHidden());
    // One frame of each level shows, the others lie hidden below it.
    EXPECT_FALSE(frm->fraModeNetwork->isHidden());
    // isHidden reads the widget's own flag, whatever the state of its parents. isVisible would be
    // false for the chosen frame too while the window is not on screen, and could not tell the two
    // apart.
    EXPECT_TRUE(frm->fraModeUpdate->isHidden());
    EXPECT_FALSE(frm->fraRivlo->isHidden());
    EXPECT_TRUE(frm->fraCalden->isHidden());
}

// Checks the menu entries by object name and the timers by their starting state, before any set-up
// procedure has been called by the test.
TEST_F(MainWindowTest, MenusAndTimersAreDesigned)
{
    // The search asks for QObject because the list may mix menus and actions, which share only
    // that base class; the name alone decides the match.
    for (const char* name :
         {"mnuFile", "mnuFileImport", "mnuFileExport", "mnuFileExportTSV", "mnuTools", "mnuSettings",
          "mnuTools1", "mnuToolsLanguage", "mnuToolsEnglish", "mnuToolsFrench", "mnuHelp", "mnuHelpHelp",
          "mnuHelp1", "mnuHelpAbout", "mnuTester", "mnuTesterCopyCurrent", "mnuTesterCopyAll"})
        EXPECT_NE(frm->findChild<QObject*>(QString::fromLatin1(name)), nullptr) << name;
    // A separator has no caption to test, so its kind is checked instead.
    EXPECT_TRUE(frm->mnuTools1->isSeparator());
    EXPECT_EQ(frm->mnuToolsFrench->text(), QStringLiteral("Français"));

    // The alarm timer is the reverse of the polling timers below: it has an interval from the
    // start but is switched off, so it needs enabling and not a new interval.
    EXPECT_EQ(frm->tmrAlarme->Interval(), 233);
    EXPECT_FALSE(frm->tmrAlarme->Enabled());
    for (const platform::VbTimer* timer :
         {frm->tmrRZPeriodicPoll, frm->tmrDQXPeriodicPoll, frm->tmrPZ05PeriodicPolling,
          frm->tmrPZ420PeriodicPoll, frm->Timer2, frm->tmrVQAPeriodicPolling}) {
        // Enabled and counting are two separate states. These timers start enabled with an
        // interval of 0, and the last check of the loop pins down that such a timer stands idle.
        EXPECT_EQ(timer->Interval(), 0) << timer->objectName().toStdString();
        EXPECT_TRUE(timer->Enabled());
        EXPECT_FALSE(timer->IsCounting());
    }
}

// Checks the starting state of the polling controls: filled lists, no period chosen, and stop and
// graph buttons that cannot be pressed while the start button can.
TEST_F(MainWindowTest, EachPanelHasItsPeriodsAndUnitsWithNothingChosenAndStopDisabled)
{
    for (const char* tag : {"RZQ", "DQX", "PZ05", "CQZ", "VQA"}) {
        // The tag is put into the name pattern, so RZQ gives cbx_RZQ_Period. qobject_cast turns
        // both a missing control and one of another class into null, and the ASSERT below catches
        // either.
        const auto* period = qobject_cast<QComboBox*>(frm->Control(QStringLiteral("cbx_%1_Period").arg(tag)));
        ASSERT_NE(period, nullptr) << tag;
        // The list runs from 1 to 59 without a 0, so the entry at index i reads i + 1: index 4
        // holds 5 and index 58, the last, holds 59. The ASSERT on the count keeps the reads below
        // within the list.
        ASSERT_EQ(period->count(), 59);
        EXPECT_EQ(period->itemText(0), QStringLiteral("1"));
        EXPECT_EQ(period->itemText(4), QStringLiteral("5"));
        EXPECT_EQ(period->itemText(58), QStringLiteral("59"));
        // An index of -1 means that no entry is chosen; a combo box filled in the plain way would
        // have moved to its first entry by itself.
        EXPECT_EQ(period->currentIndex(), -1);
    }
    // The unit lists are named in full because their spelling follows no single pattern: compare
    // cbx_Pzq05_TimeUnit with cbx_PZQ420_TimeUnit. A pattern like the one for the periods would
    // miss some of them.
    for (const char* name : {"cbx_RZQ_TimeUnit", "cbx_DQX_TimeUnit", "cbx_Pzq05_TimeUnit",
                             "cbx_PZQ420_TimeUnit", "cbx_CQZ_TimeUnit", "cbx_VQA_TimeUnit"}) {
        const auto* unit = qobject_cast<QComboBox*>(frm->Control(QString::fromLatin1(name)));
        ASSERT_NE(unit, nullptr) << name;
        ASSERT_EQ(unit->count(), 3);
        // The order matters as well as the texts: seconds, minutes and hours stand at indexes 0, 1
        // and 2, so code that goes by the index depends on it.
        EXPECT_EQ(unit->itemText(0), QStringLiteral("s"));
        EXPECT_EQ(unit->itemText(1), QStringLiteral("min"));
        EXPECT_EQ(unit->itemText(2), QStringLiteral("h"));
    }
    // A sample of the stop and real-time graph buttons from three panels, not the full set.
    for (const char* name :
         {"btnRZQ_StopPoll", "btnRZQ_RealTimeGraph", "btnVQA_StopPoll", "btnDQX_RealTimeGraph"})
        EXPECT_FALSE(frm->Control(QString::fromLatin1(name))->isEnabled()) << name;
    EXPECT_TRUE(frm->Control(QStringLiteral("btnRZQ_StartPoll"))->isEnabled());
}

// --- Control set-up ---

struct TabRow
{
    // What one tab must look like: its key, which is the name of the frame it stands for, the
    // resource number of its caption, that caption in English, and the key of its picture in the
    // strip's image list.
    const char* key;
    qint32 textId;
    const char* english;
    const char* image;
};

// The rows stand in the order of the tabs from left to right, as expectTabs compares them by
// position.
const TabRow kModeTabs[] = {
    {"fraModeNetwork", 101, "Network", "NETWORK"},
    {"fraModeUpdate", 102, "Edit", "UPDATE"},
    {"fraModeStatistics", 103, "Statistics", "STATISTICS"},
    {"fraDataManagement", 12000, "Data Management", "DM"},
    {"fraTester", 20979, "Lorvane tester", "TESTER"},
};

// The captions in the language in use: English ones as given, others different from them.
void expectTabs(platform::TabStrip* strip, const TabRow* rows, int count, bool french)
{
    // Compares a strip with the table row by row. The strip counts its tabs from 1 and the array
    // from 0, so row 0 is held against tab 1 and row 4 against tab 5. An ASSERT leaves only this
    // helper, not the calling test, but it does stop the loop from asking for tabs that are not
    // there.
    ASSERT_EQ(strip->TabCount(), count);
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(strip->TabKey(i + 1), QString::fromLatin1(rows[i].key));
        EXPECT_EQ(strip->TabImage(i + 1), QString::fromLatin1(rows[i].image));
        const QString caption = strip->TabCaption(i + 1);
        // GetResString answers in the language in use at this moment, so one table serves both
        // languages, provided the strip was set up after the last change of language.
        EXPECT_EQ(caption, mdlResources::GetResString(rows[i].textId)) << rows[i].key;
        // Without this check a text missing from the resources would pass: an empty caption equals
        // an empty resource text and also differs from the English one.
        EXPECT_FALSE(caption.isEmpty());
        // In French the caption only has to differ from the English one; the exact wording is
        // already covered by the comparison with the resource text.
        if (french)
            EXPECT_NE(caption, QString::fromLatin1(rows[i].english)) << rows[i].key;
        else
            EXPECT_EQ(caption, QString::fromLatin1(rows[i].english)) << rows[i].key;
    }
}

// Runs the set-up once in the starting language and checks the three strips: the pages, the
// equipment kinds and the module families.
TEST_F(MainWindowTest, ControlPropertiesGiveTheModeTabsKeyedByTheirFramesWithTheirImages)
{
    colErreurs errors;
    ASSERT_TRUE(mdlScreenFunctions::InitControlProperties(frm.get(), errors));
    expectTabs(frm->tabModeChoice, kModeTabs, 5, false);
    EXPECT_EQ(frm->tabModeChoice->TabCaption(5), mdlResources::GetResString(20979));
    // Compares pointers: the strip has to use this very list, since the image keys on its tabs
    // mean something only within the list attached to it.
    EXPECT_EQ(frm->tabModeChoice->Images(), frm->ilstLQBModes);

    // The hub frame has no tab.
    ASSERT_EQ(frm->tabEquipmentChoice->TabCount(), 3);
    // Positions start at 1, so 0 is the answer for a key that is not in the strip.
    EXPECT_EQ(frm->tabEquipmentChoice->TabIndex(QStringLiteral("fraNodarras")), 0);
    EXPECT_EQ(frm->tabEquipmentChoice->TabKey(1), QStringLiteral("fraConcentrateurs"));
    EXPECT_EQ(frm->tabEquipmentChoice->TabImage(2), QStringLiteral("REPETEUR"));
    EXPECT_EQ(frm->tabEquipmentChoice->TabCaption(3), QStringLiteral("End-points"));
    EXPECT_EQ(frm->tabEquipmentChoice->Images(), frm->ImgTreeViewIcones);

    // The expected order of the family tabs. It is not the order in which kControls lists the same
    // frames.
    const char* families[] = {"fraRivlo",     "fraCalden", "fraPresko05",
                              "fraPresko420", "fraVasko",  "fraDatrix"};
    ASSERT_EQ(frm->tabModuleFinal->TabCount(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(frm->tabModuleFinal->TabKey(i + 1), QString::fromLatin1(families[i]));
        // These tabs carry no image key, which fits the check at the end that no image list is
        // attached to the strip.
        EXPECT_TRUE(frm->tabModuleFinal->TabImage(i + 1).isEmpty());
    }
    EXPECT_EQ(frm->tabModuleFinal->TabCaption(4), QStringLiteral("Presko 4-20mA"));
    EXPECT_EQ(frm->tabModuleFinal->TabCaption(5), QStringLiteral("Presko Ohm"));
    EXPECT_EQ(frm->tabModuleFinal->Images(), nullptr);
}

// Changes the language on a window that is already set up, so the second run has to replace the
// English captions and not merely fill empty strips.
TEST_F(MainWindowTest, InFrenchTheTabsCarryTheFrenchCaptionsWithTheSameKeysAndImages)
{
    colErreurs errors;
    ASSERT_TRUE(mdlScreenFunctions::InitControlProperties(frm.get(), errors));
    // The language must change before the second run, because the captions are compared with the
    // texts of the language now in use.
    UseLanguage(1036);
    ASSERT_TRUE(mdlScreenFunctions::InitControlProperties(frm.get(), errors));
    expectTabs(frm->tabModeChoice, kModeTabs, 5, true);
    EXPECT_EQ(frm->tabModeChoice->TabCaption(1), QStringLiteral("Réseau"));
    EXPECT_NE(frm->tabEquipmentChoice->TabCaption(1), QStringLiteral("Concentrators"));
    EXPECT_EQ(frm->tabEquipmentChoice->TabCount(), 3);
    EXPECT_EQ(frm->tabModuleFinal->TabCount(), 6);
    // Both runs share this collection, so a count of 0 covers the English run as well as the
    // French one.
    EXPECT_EQ(errors.Count(), 0);
}

// Covers what the same set-up does outside the tab strips: visibility, alignment, editing,
// backgrounds and the tree's image list.
TEST_F(MainWindowTest, ControlPropertiesSetTheTreeTheLabelsTheResultBoxAndTheInfoGrid)
{
    // The label is shown first, so that finding it hidden afterwards proves that the set-up hid
    // it.
    frm->lblDragDrop->setVisible(true);
    colErreurs errors;
    ASSERT_TRUE(mdlScreenFunctions::InitControlProperties(frm.get(), errors));
    // isVisibleTo asks whether the label would show if the window did, so the answer does not
    // depend on the window being on screen.
    EXPECT_FALSE(frm->lblDragDrop->isVisibleTo(frm.get()));
    // Alignment is a set of flags, and the vertical part may be set as well; the test therefore
    // masks out the one flag and does not compare the whole value.
    EXPECT_TRUE(frm->lblEquipmentType->alignment() & Qt::AlignRight);
    EXPECT_FALSE(frm->treEquipements->dragEnabled());
    // With this trigger a click on a node that is already selected starts editing its text. It is
    // one flag among several possible ones, hence the mask.
    EXPECT_TRUE(frm->treEquipements->editTriggers() & QAbstractItemView::SelectedClicked);
    for (const QLabel* label :
         {frm->lblResizeHorizontal, frm->lblResizeVertical, frm->lblRepConcentrateursList,
          frm->lblFlowConcentrateursList, frm->lblStatisticsList, frm->lblParam1})
        EXPECT_FALSE(label->autoFillBackground()) << label->objectName().toStdString();
    // The hub list's filter title keeps its designed background.
    EXPECT_TRUE(frm->lblHubsConcentrateursList->autoFillBackground());
    EXPECT_TRUE(frm->rtfQueryResult->isReadOnly());
    EXPECT_EQ(frm->msgInfoEquipement->ColAlignment(2), 1);

    // The tree shows its nodes' pictures from the tree image list.
    ASSERT_TRUE(frm->treEquipements->Add(QString(), 0, QStringLiteral("0##############"),
                                         QStringLiteral("Unassigned")));
    // The node is fetched again by its key, so the check also covers finding a node under the key
    // it was added with.
    platform::TreeNode root = frm->treEquipements->Node(QStringLiteral("0##############"));
    // The picture is given by key only. The icon can be filled only if the tree has been joined to
    // an image list that knows DOSSIER, which is what the set-up is tested for here.
    root.SetImage(QStringLiteral("DOSSIER"));
    EXPECT_FALSE(root.Item()->icon(0).isNull());
}

// The set-up may run more than once on a window, for instance after a change of language. If it
// added tabs without clearing the old ones, the counts would be 10, 6 and 12 instead of 5, 3 and
// 6.
TEST_F(MainWindowTest, ASecondSetUpRebuildsTheTabsWithoutDuplicates)
{
    colErreurs errors;
    ASSERT_TRUE(mdlScreenFunctions::InitControlProperties(frm.get(), errors));
    ASSERT_TRUE(mdlScreenFunctions::InitControlProperties(frm.get(), errors));
    EXPECT_EQ(frm->tabModeChoice->TabCount(), 5);
    EXPECT_EQ(frm->tabEquipmentChoice->TabCount(), 3);
    EXPECT_EQ(frm->tabModuleFinal->TabCount(), 6);
}

// Calls the set-up procedures with a null window: each has to return false and leave a record that
// names the procedure, not crash.
TEST_F(MainWindowTest, SetUpProceduresRefuseAMissingWindowWithText2003)
{
    using Procedure = bool (*)(frmParameters*, colErreurs&);
    // The name serves twice, as the label in failure messages and as the function name expected in
    // the error record, so it must match the procedure's name exactly.
    const struct
    {
        const char* name;
        Procedure run;
    } procedures[] = {
        {"InitControlProperties", mdlScreenFunctions::InitControlProperties},
        {"InitControlDisplayText", mdlScreenFunctions::InitControlDisplayText},
    };
    for (const auto& procedure : procedures) {
        // A new collection for each procedure, so that exactly one record is expected each time
        // and Item(1) belongs to the call just made.
        colErreurs errors;
        EXPECT_FALSE(procedure.run(nullptr, errors)) << procedure.name;
        ASSERT_EQ(errors.Count(), 1);
        // The refusal is a message of the program's own, recorded with error number 0 and told
        // apart by its description.
        EXPECT_EQ(errors.Item(1)->lNumErreur(), 0);
        EXPECT_EQ(errors.Item(1)->szDescription(), QStringLiteral("Invalid form object !"));
        EXPECT_EQ(errors.Item(1)->szFonction(), QString::fromLatin1(procedure.name));
        EXPECT_EQ(errors.Item(1)->szModule(), QStringLiteral("mdlScreenFunctions"));
    }
    // InitControlPositions takes two more arguments, so it does not fit the function pointer type
    // of the table and is called on its own.
    qint32 pv = 5000, ph = 4000;
    colErreurs errors;
    EXPECT_FALSE(mdlScreenFunctions::InitControlPositions(nullptr, pv, ph, errors));
    EXPECT_EQ(errors.Item(1)->szDescription(), QStringLiteral("Invalid form object !"));
}

// --- Display texts ---

QStringList items(const QComboBox* combo)
{
    // Collects the entries in list order, so that one comparison covers their number, order and
    // wording. An empty combo box gives an empty list.
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

// Runs the same procedure twice on one window. The second run has to refill the lists without
// doubling them and to set the choices again.
TEST_F(MainWindowTest, DisplayTextsFillTheListsAndChooseTheirItemsOnEveryRun)
{
    // The first pass ends by moving the choices to 3, 1 and 0, so the second starts from a state
    // that differs from the expected 0, 0 and 1 in each list.
    for (int run = 0; run < 2; ++run) {
        colErreurs errors;
        ASSERT_TRUE(mdlScreenFunctions::InitControlDisplayText(frm.get(), errors));
        EXPECT_EQ(
            items(frm->cmbStatisticsList),
            QStringList({QStringLiteral("Minimum RSSI level"),
                         QStringLiteral("Number of end-points directly linked to a concentrator/Modari"),
                         QStringLiteral("Devices with RSSI less than X"),
                         QStringLiteral("Number of end-points linked via 'x' repeaters")}));
        EXPECT_EQ(frm->cmbStatisticsList->currentIndex(), 0);
        EXPECT_EQ(items(frm->cmbTesterMethod),
                  QStringList({QStringLiteral("RadioExchange"), QStringLiteral("RadioExchangeEcho")}));
        EXPECT_EQ(frm->cmbTesterMethod->currentText(), QStringLiteral("RadioExchange"));
        // The entries carry numbers beside their texts; SelectComboItemData, tested further down,
        // chooses by such a number.
        EXPECT_EQ(frm->cmbTesterMethod->itemData(1).toInt(), 1);
        EXPECT_EQ(items(frm->cmbTesterLog),
                  QStringList({QStringLiteral("Overwrite"), QStringLiteral("Append")}));
        EXPECT_EQ(frm->cmbTesterLog->currentText(), QStringLiteral("Append"));
        EXPECT_EQ(frm->cmbTesterLog->itemData(0).toInt(), 0);
        // What the user chose in between does not survive the next run.
        frm->cmbStatisticsList->setCurrentIndex(3);
        frm->cmbTesterMethod->setCurrentIndex(1);
        frm->cmbTesterLog->setCurrentIndex(0);
    }
    EXPECT_EQ(frm->mnuTesterCopyCurrent->text(), QStringLiteral("Copy current Row"));
    EXPECT_EQ(frm->mnuTesterCopyAll->text(), QStringLiteral("Copy selected Rows"));
    EXPECT_EQ(frm->msgTester->ToolTipText(), QStringLiteral("Right Click or Ctrl+C to Copy rows"));
    EXPECT_EQ(frm->windowTitle(), mdlMain::GetAppTitle());
}

// The result box is given some text first, since an empty box at the end would otherwise prove
// nothing.
TEST_F(MainWindowTest, DisplayTextsEmptyTheFrameCaptionsAndTheResults)
{
    frm->rtfQueryResult->setPlainText(QStringLiteral("an earlier statistic"));
    colErreurs errors;
    ASSERT_TRUE(mdlScreenFunctions::InitControlDisplayText(frm.get(), errors));
    for (const QGroupBox* frame : {frm->fraModeNetwork, frm->fraModeUpdate, frm->fraModeStatistics,
                                   frm->fraDataManagement, frm->fraRivlo, frm->fraDatrix, frm->fraPresko05,
                                   frm->fraPresko420, frm->fraVasko, frm->fraCalden, frm->fraPZ05_SUM})
        EXPECT_TRUE(frame->title().isEmpty()) << frame->objectName().toStdString();
    EXPECT_TRUE(frm->rtfQueryResult->toPlainText().isEmpty());
}

// Here the language changes before the only run. The texts of the statistics and log lists come
// from the resources, while the tester method names stay the same in both languages.
TEST_F(MainWindowTest, InFrenchTheListsFollowTheLanguage)
{
    UseLanguage(1036);
    colErreurs errors;
    ASSERT_TRUE(mdlScreenFunctions::InitControlDisplayText(frm.get(), errors));
    EXPECT_EQ(frm->cmbStatisticsList->count(), 4);
    EXPECT_EQ(frm->cmbStatisticsList->itemText(0), mdlResources::GetResString(10106));
    EXPECT_NE(frm->cmbStatisticsList->itemText(0), QStringLiteral("Minimum RSSI level"));
    // The chosen log entry is compared with its resource text, which shows that the choice does
    // not depend on the English word Append.
    EXPECT_EQ(frm->cmbTesterLog->currentText(), mdlResources::GetResString(20951));
    EXPECT_EQ(frm->cmbTesterMethod->itemText(0), QStringLiteral("RadioExchange"));
}

// The same window fixture with its registerTexts flag turned off, for the case that no texts can
// be loaded.
class WithoutTextModule : public MainWindowTest
{
protected:
    // Set in the constructor because googletest builds the fixture before it calls SetUp. The base
    // class constructor has already run by then, so the flag can only affect what happens later.
    WithoutTextModule() { registerTexts = false; }
};

// The procedure still succeeds without the texts: the lists keep their number of entries, but with
// empty captions.
TEST_F(WithoutTextModule, TheTextsAreEmptyButTheMethodNamesAreListed)
{
    // Gives message boxes a standing answer before the call, as the missing module is reported
    // through these prompts; the last check of the test reads the recorded messages.
    testsupport::prompts().setDefaultMsgBoxAnswer(platform::vbOK);
    colErreurs errors;
    ASSERT_TRUE(mdlScreenFunctions::InitControlDisplayText(frm.get(), errors));
    EXPECT_EQ(items(frm->cmbStatisticsList), QStringList({QString(), QString(), QString(), QString()}));
    // These names appear even without the text module, so they do not come from it.
    EXPECT_EQ(items(frm->cmbTesterMethod),
              QStringList({QStringLiteral("RadioExchange"), QStringLiteral("RadioExchangeEcho")}));
    EXPECT_EQ(items(frm->cmbTesterLog), QStringList({QString(), QString()}));
    // Both entries are empty here, so currentText could not tell them apart; the index shows that
    // the second one is still chosen.
    EXPECT_EQ(frm->cmbTesterLog->currentIndex(), 1);
    EXPECT_TRUE(frm->mnuTesterCopyCurrent->text().isEmpty());
    EXPECT_TRUE(frm->mnuTesterCopyAll->text().isEmpty());
    EXPECT_TRUE(frm->msgTester->ToolTipText().isEmpty());
    EXPECT_FALSE(testsupport::prompts().messages().isEmpty()) << "the missing module is reported";
}

// Tests the choice by item data on a plain combo box, without the main window. The value 7 is
// there twice to fix which of two equal entries wins.
TEST(SelectComboItemData, ChoosesTheFirstEntryWithTheValueOrLeavesTheChoice)
{
    QComboBox combo;
    combo.addItem(QStringLiteral("no data"));
    combo.addItem(QStringLiteral("seven"), 7);
    combo.addItem(QStringLiteral("seven again"), 7);
    combo.addItem(QStringLiteral("minus one"), -1);
    const struct
    {
        // The index before the call, the value looked for and the index expected afterwards. From
        // index 3, the value 7 leads to index 1 and not to 2, as the first match wins. The value
        // 42 is not in the list, so index 1 stays 1 and an empty choice stays at -1.
        int before;
        qint32 value;
        int after;
    } cases[] = {
        {3, 7, 1},  {0, -1, 3},   {2, 0, 0}, // an entry without data counts as 0
        {1, 42, 1}, {-1, 42, -1},
    };
    for (const auto& c : cases) {
        // Each case sets its own starting index, so the result of one case does not carry over
        // into the next.
        combo.setCurrentIndex(c.before);
        mdlTester::SelectComboItemData(&combo, c.value);
        EXPECT_EQ(combo.currentIndex(), c.after) << c.value;
    }
    mdlTester::SelectComboItemData(nullptr, 7); // nothing to choose in
}

// --- Image lists ---

TEST_F(MainWindowTest, ThePictureListOfTheDialogsIsTheButtonImageListOfTheTextModules)
{
    // Comparing addresses proves that both calls lead to one shared list; two lists with equal
    // contents would fail.
    EXPECT_EQ(&frm->imgPicturesList(), &mdlButtonImages::ButtonImageList().List());
}

// A template because the key tables may differ in type and length; a table needs size() and
// entries that convert to const char*. The list must hold exactly these keys in this order, each
// with a square picture of the given size.
template <typename Keys> void expectPictures(const platform::ImageList* list, const Keys& keys, int size)
{
    ASSERT_EQ(list->Count(), int(keys.size())) << list->objectName().toStdString();
    int position = 0;
    for (const char* key : keys) {
        ++position;
        // Checks the key at this position, while the lookup below goes by the key alone; together
        // they cover both ways of reaching a picture.
        EXPECT_EQ(list->Keys().value(position - 1), QString::fromLatin1(key));
        const auto picture = list->Picture(QString::fromLatin1(key));
        // The picture is dereferenced on the next line, so a missing one has to stop the helper
        // here.
        ASSERT_TRUE(picture) << key;
        EXPECT_EQ(picture->size(), QSize(size, size)) << key;
    }
}

TEST_F(MainWindowTest, EveryImageListHoldsItsPicturesUnderTheirKeys)
{
    using namespace imagelistkeys;
    // The lists for the tree and the page tabs hold pictures of 16 by 16, the others checked below
    // 48 by 48.
    expectPictures(frm->ImgTreeViewIcones, kTreeKeys, 16);
    expectPictures(frm->ilstLQBModes, kModeKeys, 16);
    expectPictures(frm->ilstStatisticMode, kStatisticKeys, 48);
    // The normal and the inactive list are checked against the same key table, so a button can
    // change from one list to the other and keep its image key. Adding a key for one means adding
    // it for both.
    expectPictures(frm->ilstNetworkMode, kNetworkKeys, 48);
    expectPictures(frm->ilstInactiveNetworkMode, kNetworkKeys, 48);
    expectPictures(frm->ilstConcentrator, kConcentratorKeys, 48);
    expectPictures(frm->ilstInactConcentrator, kConcentratorKeys, 48);
    expectPictures(frm->ilstRepeaters.at(0), kRepeaterKeys, 48);
    expectPictures(frm->ilstRepeaters.at(1), kRepeaterKeys, 48);
    expectPictures(frm->ilstModules, kModuleKeys, 48);
    expectPictures(frm->ilstInactivModules, kModuleKeys, 48);
    expectPictures(frm->ilsActiveNQZImages, kHubKeys, 48);
    expectPictures(frm->ilsInactiveNQZImages, kHubKeys, 48);
    // The greyed twin differs from its picture.
    EXPECT_NE(frm->ilstConcentrator->Picture(QStringLiteral("ADDCON"))->toImage(),
              frm->ilstInactConcentrator->Picture(QStringLiteral("ADDCON"))->toImage());
}

} // namespace
} // namespace mainwindowtest

namespace mainwindowtest {
namespace {

// Uses no window fixture, as it needs the state in which no table of operations is installed.
// Calls that take an error collection must fail and leave a record; the queries without one can
// only answer false or a null node.
TEST(MainWindowOperationsNotInstalled, EveryCallSaysSoAndFails)
{
    // If a table were still installed, the calls below would reach real or fake operations, so the
    // test stops here in that case.
    ASSERT_EQ(MainWindowOperationsSeam::get(), nullptr);
    NetworkOperations& network = NetworkOperationsOf();
    GridOperations& grids = GridOperationsOf();
    EXPECT_FALSE(network.NodeIsModari(QStringLiteral("1##############")));
    EXPECT_FALSE(network.NodeIsKubra(QStringLiteral("1##############")));
    EXPECT_FALSE(network.NodeIsTeloma(QStringLiteral("1##############")));
    EXPECT_FALSE(network.CheckNodeType(QStringLiteral("1##############"),
                                       static_cast<const colRepeteurs*>(nullptr), QStringLiteral("Vocan")));
    EXPECT_TRUE(network.TreeViewGetNodarraNode(platform::TreeNode()).isNull());
    colErreurs errors;
    EXPECT_FALSE(grids.FlexGridDblClick(nullptr, errors));
    EXPECT_FALSE(grids.DisplayAllConcentrateurs(nullptr, errors));
    EXPECT_FALSE(grids.DisplayConcentrateurRows(nullptr, errors));
    EXPECT_FALSE(grids.DisplayAllRootsNodarras(nullptr, errors));
    EXPECT_FALSE(grids.DisplayAllNodarras(nullptr, 0, nullptr, errors, true, false));
    // One record for each of the five grid calls; the node queries above have no collection to
    // write to and add nothing.
    ASSERT_EQ(errors.Count(), 5);
    for (const auto& record : errors.NewEnum()) {
        EXPECT_EQ(record->lNumErreur(), vb::errObjectNotSet);
        EXPECT_EQ(record->szModule(), QStringLiteral("MainWindowOperations"));
    }
    // Records are counted from 1 in the order of the calls, so the fifth belongs to the last call.
    EXPECT_EQ(errors.Item(5)->szFonction(), QStringLiteral("DisplayAllNodarras"));
}

// A table that leaves a slice out answers that slice's calls as if nothing were installed.
TEST(MainWindowOperationsNotInstalled, ASliceLeftOutOfTheTableSaysSo)
{
    // The order of these declarations matters. The fake refers to the log, the table points to the
    // fake and the installed seam points to the table; since locals are destroyed in reverse, each
    // outlives what refers to it.
    testsupport::FakeOperationsLog log;
    testsupport::FakeNetworkOperations network(log);
    MainWindowOperations table;
    table.network = &network;
    testsupport::InstalledSeam<MainWindowOperations> installed(&table);
    // Filled only after the table was installed. This works because the table holds a pointer to
    // the fake, so later changes to it are seen by the calls.
    network.modari = {QStringLiteral("1##############")};
    EXPECT_TRUE(NetworkOperationsOf().NodeIsModari(QStringLiteral("1##############")));
    colErreurs errors;
    // These slices were left null in the table, so each call has to fail with its own record
    // although a table is installed.
    EXPECT_FALSE(DataManagementOperationsOf().InitializeDataManagement(nullptr, errors));
    EXPECT_FALSE(DeviceWindowOperationsOf().ConcentrateurCloseWindow(nullptr, errors));
    EXPECT_FALSE(SynchronizationOperationsOf().SDPActivation(nullptr, errors));
    // This call reports through a vb::Err and not through the collection, so its failure is read
    // from the error number and the count below stays at 3.
    vb::Err err;
    EXPECT_FALSE(InterchangeOperationsOf().UnloadImportExport(nullptr, &err));
    EXPECT_EQ(err.number, vb::errObjectNotSet);
    ASSERT_EQ(errors.Count(), 3);
    EXPECT_EQ(errors.Item(1)->szFonction(), QStringLiteral("InitializeDataManagement"));
    EXPECT_EQ(errors.Item(3)->szModule(), QStringLiteral("MainWindowOperations"));
    // Only the one call to the installed slice reached the fake; the four others were answered
    // without it.
    EXPECT_EQ(log.calls, QStringList{QStringLiteral("NodeIsModari")});
}

} // namespace
} // namespace mainwindowtest
