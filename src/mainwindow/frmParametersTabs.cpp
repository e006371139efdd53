// frmParameters: the three tab strips, whose tabs are keyed by the names of the frames they show,
// and the frame each shows with what it refreshes; the drop of a tree node outside any target; the
// statistic's parameter box.
#include "core/ErrorDisplay.h"
#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "core/ui/clsProcessTreatment.h"
#include "core/ui/mdlScreenFunctions.h"
#include "database/mdlDatabaseFunctionsNetwork.h"
#include "mainwindow/ControlEventFilter.h"
#include "mainwindow/DataManagementFamilies.h"
#include "mainwindow/DataManagementOperations.h"
#include "mainwindow/DeviceWindowOperations.h"
#include "mainwindow/NetworkOperations.h"
#include "mainwindow/frmParameters.h"
#include "mainwindow/mdlAnalyseNetwork.h"
#include "mainwindow/mdlTester.h"
#include "model/mdlFunctions.h"
#include "platform/ui/ColorRef.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TreeView.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPalette>
#include <QTextEdit>

namespace {

const QString kTabsModule = QStringLiteral("frmParameters");
constexpr qint32 kTabsHourglass = 11;
constexpr qint32 kTabsDefaultPointer = 0;

// The frames TabStripActiveTab knows, in the order it goes through them: level 1 the modes, level
// 2 the frames inside a mode. A frame shown by a call comes before every frame hidden by it.
struct Frame
{
    const char* name;
    int level;
};
const Frame kFrames[] = {
    {"fraModeNetwork", 1}, {"fraModeUpdate", 1}, {"fraModeStatistics", 1}, {"fraConcentrateurs", 2},
    {"fraNodarras", 2},    {"fraRepeteurs", 2},  {"fraFlowMeter", 2},      {"fraDataManagement", 1},
    {"fraRivlo", 2},       {"fraCalden", 2},     {"fraPresko05", 2},       {"fraPresko420", 2},
    {"fraVasko", 2},       {"fraDatrix", 2},     {"fraTester", 1},
};

int levelOf(const QString& name)
{
    for (const Frame& frame : kFrames)
        if (name == QLatin1String(frame.name)) return frame.level;
    return 0;
}

// The active node found again in the window's tree by its key and made active again.
bool refreshNetwork(frmParameters& frm, colErreurs& errors)
{
    platform::TreeNode node;
    if (const QTreeWidgetItem* active = mdlFunctions::ActiveNode())
        if (const auto* tree = qobject_cast<const platform::TreeView*>(active->treeWidget()))
            node = frm.treEquipements->Node(tree->NodeOf(active).Key());
    return NetworkOperationsOf().TreeViewActiveNode(node, errors);
}

// The selected tab's frame of an inner tab strip shown again; True without a selected tab.
bool showSelectedTab(frmParameters& frm, const platform::TabStrip* strip, colErreurs& errors)
{
    if (!strip || strip->SelectedItem() == 0) return true;
    QString key = strip->TabKey(strip->SelectedItem());
    return frm.TabStripActiveTab(key, errors);
}

bool refreshUpdate(frmParameters& frm, colErreurs& errors)
{
    return showSelectedTab(frm, frm.tabEquipmentChoice, errors);
}

bool refreshStatistics(frmParameters& frm, colErreurs&)
{
    const QGroupBox* analysis = frm.fraStatistics.value(1);
    if (analysis && !analysis->isHidden()) mdlAnalyseNetwork::AnalyseIfChanged(frm.rtbNetworkAnalyseResults);
    return true;
}

// The rebuild on showing the frame filters nothing: the filter boxes say so, rather than keep a text
// that no longer filters the panels.
void clearFilterBoxes(frmParameters& frm)
{
    for (int panel : dmfamilies::FilterBoxOrder())
        if (auto* box = frm.findChild<QLineEdit*>(QLatin1String(dmfamilies::Panel(panel).filterBox)))
            box->clear();
}

// The panels are rebuilt only on the first showing after a change of the end modules.
bool refreshDataManagement(frmParameters& frm, colErreurs& errors)
{
    if (frm.blnDMReloadPending) {
        QCoreApplication::processEvents();
        {
            clsProcessTreatment progress;
            progress.StartTreatment(mdlResources::GetResString(sharedtexts::kLoadingEndPoints));
            progress.InitPrgBar(2);
            DataManagementOperationsOf().UnloadDataManagement(&frm);
            progress.IncTreatment();
            mdlDatabaseFunctions::LoadAllModulesFinaux(QString());
            clearFilterBoxes(frm);
            progress.EndTreatment();
        }
        DataManagementOperationsOf().InitializeDataManagement(&frm, errors);
        frm.blnDMReloadPending = false;
    }
    return showSelectedTab(frm, frm.tabModuleFinal, errors);
}

bool refreshHubs(frmParameters& frm, colErreurs&)
{
    DeviceWindowOperationsOf().cmbHubsConcentrateursList_Click(&frm);
    return true;
}

bool refreshEndModules(frmParameters& frm, colErreurs&)
{
    NetworkOperationsOf().cmbFlowConcentrateursList_Click(&frm);
    return true;
}

bool refreshRepeaters(frmParameters& frm, colErreurs&)
{
    NetworkOperationsOf().cmbRepConcentrateursList_Click(&frm);
    return true;
}

bool refreshTester(frmParameters& frm, colErreurs&)
{
    mdlTester::InitTester(frm);
    return true;
}

// What a shown frame refreshes; the frames not listed refresh nothing.
struct Refresh
{
    QGroupBox* frmParameters::*frame;
    bool (*refresh)(frmParameters&, colErreurs&);
};
const Refresh kRefreshes[] = {
    {&frmParameters::fraModeNetwork, refreshNetwork},
    {&frmParameters::fraModeUpdate, refreshUpdate},
    {&frmParameters::fraModeStatistics, refreshStatistics},
    {&frmParameters::fraDataManagement, refreshDataManagement},
    {&frmParameters::fraNodarras, refreshHubs},
    {&frmParameters::fraFlowMeter, refreshEndModules},
    {&frmParameters::fraRepeteurs, refreshRepeaters},
    {&frmParameters::fraTester, refreshTester},
};

bool refresh(frmParameters& frm, const QWidget* shown, colErreurs& errors)
{
    for (const Refresh& r : kRefreshes)
        if (frm.*r.frame == shown) return r.refresh(frm, errors);
    return true;
}

quint32 systemColour(QPalette::ColorRole role)
{
    return colorref::FromQColor(QApplication::palette().color(role));
}

} // namespace

bool frmParameters::TabStripActiveTab(QString& frameName, colErreurs& errors)
{
    bool result = true;
    setMousePointer(kTabsHourglass);
    // The tree's pictures lie on the tree's background on the network page, on the buttons' colour
    // elsewhere.
    const bool network = frameName == QLatin1String(kFrames[0].name);
    ImgTreeViewIcones->setBackColor(systemColour(network ? QPalette::Base : QPalette::Button));
    const int level = levelOf(frameName);

    for (const Frame& frame : kFrames) {
        const QString name = QString::fromLatin1(frame.name);
        if (name != frameName && frame.level != level) continue;
        QWidget* control = Control(name);
        if (!control) {
            errors.AddRuntime(vb::makeErr(vb::errObjectNotSet), kTabsModule,
                              QStringLiteral("TabStripActiveTab"));
            setMousePointer(kTabsDefaultPointer);
            return false;
        }
        if (name != frameName) {
            control->setVisible(false);
            continue;
        }
        control->setVisible(true);
        control->raise();
        if (!refresh(*this, control, errors)) result = false;
    }
    setMousePointer(kTabsDefaultPointer);
    return result;
}

namespace {

// The click of a tab strip: the selected tab's frame shown, the list shown when that fails.
void clickTabStrip(frmParameters& frm, const platform::TabStrip* strip, const char* handler)
{
    colErreurs errors;
    if (!strip || strip->SelectedItem() == 0) {
        errors.AddRuntime(vb::makeErr(vb::errObjectNotSet), kTabsModule, QString::fromLatin1(handler));
        core::ShowErrors(errors);
        return;
    }
    QString key = strip->TabKey(strip->SelectedItem());
    if (!frm.TabStripActiveTab(key, errors)) core::ShowErrors(errors);
}

void endTreeDrag(frmParameters& frm)
{
    colErreurs errors;
    if (NetworkOperationsOf().EndDragnDrop(&frm, errors))
        mdlFunctions::DragTargetObject = ObjectRef();
    else
        core::ShowErrors(errors);
}

} // namespace

void frmParameters::tabModeChoice_Click()
{
    clickTabStrip(*this, tabModeChoice, "tabModeChoice_Click");
}

void frmParameters::tabEquipmentChoice_Click()
{
    clickTabStrip(*this, tabEquipmentChoice, "tabEquipmentChoice_Click");
}

void frmParameters::tabModuleFinal_Click()
{
    clickTabStrip(*this, tabModuleFinal, "tabModuleFinal_Click");
}

void frmParameters::tabModeChoice_DragDrop()
{
    endTreeDrag(*this);
}

void frmParameters::Form_DragDrop()
{
    endTreeDrag(*this);
}

void frmParameters::fraModeNetwork_DragDrop()
{
    endTreeDrag(*this);
}

void frmParameters::txtParam1_KeyPress(qint16& KeyAscii)
{
    mdlScreenFunctions::KeyPressDigitsOnly(KeyAscii, QString());
}

void frmParameters::connectModeTabs()
{
    connect(tabModeChoice, &platform::TabStrip::Click, this, &frmParameters::tabModeChoice_Click);
    connect(tabEquipmentChoice, &platform::TabStrip::Click, this, &frmParameters::tabEquipmentChoice_Click);
    connect(tabModuleFinal, &platform::TabStrip::Click, this, &frmParameters::tabModuleFinal_Click);
    ControlEventFilter::Install(txtParam1, [this](qint16& key) { txtParam1_KeyPress(key); });
}
