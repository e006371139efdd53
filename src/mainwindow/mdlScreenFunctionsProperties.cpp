// mdlScreenFunctions: the control settings of the main window that its design does not fix.
#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "mainwindow/frmParameters.h"
#include "mainwindow/frmParametersDesign.h"
#include "mainwindow/mdlScreenFunctionsMainWindow.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TreeView.h"

#include <QGroupBox>
#include <QLabel>
#include <QTextEdit>

namespace mdlScreenFunctions {

namespace {

// Applies the tree, label, tab, transparency and result settings of the main window in one chain.
// Each step returns false and fills err when it fails, for instance on a missing control, and the
// steps after it are then skipped. InitControlProperties turns that err into a single record. The
// three tab strips are described by tables and filled by one shared template, so a tab is added or
// reordered in its table.
const QString kPropertiesModule = QStringLiteral("mdlScreenFunctions");
const QString kPropertiesProcedure = QStringLiteral("InitControlProperties");

// One tab: the frame it shows (whose name is its key), its caption's text id, its image key.
struct Tab
{
    // A pointer to a member, so the table can be a constant that exists before any form and is
    // resolved against the form passed in.
    QGroupBox* frmParameters::*frame;
    qint32 textId;
    const char* image;
};

// The order of the entries is the order of the tabs.
const Tab kModeTabs[] = {
    {&frmParameters::fraModeNetwork, 101, "NETWORK"},       {&frmParameters::fraModeUpdate, 102, "UPDATE"},
    {&frmParameters::fraModeStatistics, 103, "STATISTICS"}, {&frmParameters::fraDataManagement, 12000, "DM"},
    {&frmParameters::fraTester, 20979, "TESTER"},
};
// The hub list has no tab of its own.
const Tab kEquipmentTabs[] = {
    {&frmParameters::fraConcentrateurs, 301, "CONCENTRATEUR"},
    {&frmParameters::fraRepeteurs, 302, "REPETEUR"},
    {&frmParameters::fraFlowMeter, 303, "MODULEFINAL"},
};
// These tabs carry no image keys, and their strip is given no image list.
const Tab kFamilyTabs[] = {
    {&frmParameters::fraRivlo, 12002, nullptr},    {&frmParameters::fraCalden, 12003, nullptr},
    {&frmParameters::fraPresko05, 12004, nullptr}, {&frmParameters::fraPresko420, 12015, nullptr},
    {&frmParameters::fraVasko, 12005, nullptr},    {&frmParameters::fraDatrix, 12006, nullptr},
};

// The table's length is deduced from the array, so a new entry needs no count changed elsewhere.
template <size_t N>
bool rebuildTabs(frmParameters* frm, platform::TabStrip* strip, platform::ImageList* images,
                 const Tab (&tabs)[N], vb::Err& err)
{
    if (!strip) {
        err.raise(vb::errObjectNotSet);
        return false;
    }
    strip->setImageList(images);
    // Clearing first lets the settings be applied again without doubling the tabs. A failure
    // further down leaves the strip with the tabs added up to then.
    strip->ClearTabs();
    int position = 0;
    for (const Tab& tab : tabs) {
        const QGroupBox* frame = frm->*tab.frame;
        if (!frame) {
            err.raise(vb::errObjectNotSet);
            return false;
        }
        const QString image = tab.image ? QString::fromLatin1(tab.image) : QString();
        // Positions count from 1 because of the increment before use. The frame's object name
        // becomes the tab's key, so renaming that object changes the key too.
        if (!strip->AddTab(++position, frame->objectName(), mdlResources::GetResString(tab.textId), image,
                           &err))
            return false;
    }
    return true;
}

bool applyTree(frmParameters* frm, vb::Err& err)
{
    platform::TreeView* tree = frm->treEquipements;
    if (!tree) {
        err.raise(vb::errObjectNotSet);
        return false;
    }
    const platform::ImageList* images = frm->ImgTreeViewIcones;
    tree->SetImageLookup([images](const QString& key) { return QIcon(images->Shown(key)); });
    // Automatic label editing: the tree starts the edit and its before-edit handler decides.
    tree->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    // Manual drag mode: a drag starts only when code starts it.
    tree->setDragEnabled(false);
    // This mode also makes the view refuse drops, which switching off dragging alone does not do.
    tree->setDragDropMode(QAbstractItemView::NoDragDrop);
    return true;
}

bool applyLabels(frmParameters* frm, vb::Err& err)
{
    // Both labels are checked before either is changed, so a failure here leaves the two as they
    // were.
    if (!frm->lblDragDrop || !frm->lblEquipmentType) {
        err.raise(vb::errObjectNotSet);
        return false;
    }
    frm->lblDragDrop->setVisible(false);
    frm->lblEquipmentType->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return true;
}

bool applyTransparency(frmParameters* frm, vb::Err& err)
{
    // The hub list's filter title keeps the background of its design.
    for (QLabel* label : {frm->lblResizeHorizontal, frm->lblResizeVertical, frm->lblRepConcentrateursList,
                          frm->lblFlowConcentrateursList, frm->lblStatisticsList, frm->lblParam1}) {
        // The check is made label by label, so those before a missing one have already been made
        // transparent.
        if (!label) {
            err.raise(vb::errObjectNotSet);
            return false;
        }
        design::SetOpaque(label, false);
    }
    return true;
}

bool applyResults(frmParameters* frm, vb::Err& err)
{
    if (!frm->rtfQueryResult || !frm->msgInfoEquipement) {
        err.raise(vb::errObjectNotSet);
        return false;
    }
    // Read-only stops typing, while code can still fill in the result.
    frm->rtfQueryResult->setReadOnly(true);
    // The values column, left and vertically centred.
    return frm->msgInfoEquipement->SetColAlignment(2, 1, &err);
}

} // namespace

bool InitControlProperties(frmParameters* frm, colErreurs& errors)
{
    // A missing form is an error here, unlike in InitBtnModeNetworkState, which accepts it
    // silently.
    if (!frm) {
        errors.Add(0, mdlResources::GetResString(2003), kPropertiesModule, kPropertiesProcedure, NowText());
        return false;
    }
    vb::Err err;
    const bool done =
        applyTree(frm, err) && applyLabels(frm, err) &&
        rebuildTabs(frm, frm->tabModeChoice, frm->ilstLQBModes, kModeTabs, err) &&
        rebuildTabs(frm, frm->tabEquipmentChoice, frm->ImgTreeViewIcones, kEquipmentTabs, err) &&
        rebuildTabs(frm, frm->tabModuleFinal, nullptr, kFamilyTabs, err) && applyTransparency(frm, err) &&
        applyResults(frm, err);
    if (!done) {
        errors.AddRuntime(err, kPropertiesModule, kPropertiesProcedure);
        return false;
    }
    return true;
}

} // namespace mdlScreenFunctions
