// frmParameters: the language menu and the redrawing of the whole window in the language chosen.
#include "mainwindow/frmParameters.h"

#include "core/ErrorDisplay.h"
#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlMain.h"
#include "core/mdlResources.h"
#include "core/ui/mdlScreenFunctions.h"
#include "grids/core/mdlScreenFunctionsGrids.h"
#include "mainwindow/DataManagementOperations.h"
#include "mainwindow/GridOperations.h"
#include "mainwindow/InterchangeOperations.h"
#include "mainwindow/NetworkOperations.h"
#include "mainwindow/mdlScreenFunctionsMainWindow.h"
#include "mainwindow/mdlTester.h"
#include "model/clsConcentrateur.h"
#include "model/colFlexGrids.h"
#include "model/mdlCollectionsFunctions.h"
#include "model/mdlCollectionsFunctionsGrids.h"
#include "model/mdlFunctions.h"
#include "platform/OrderedDictionary.h"
#include "platform/PromptService.h"
#include "platform/ui/ImageCombo.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TreeView.h"
#include "radio/mdlGlobalVars.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QSignalBlocker>
#include <QVariant>

#include <utility>

namespace {

const QString kModule = QStringLiteral("frmParameters");
const QString kProcedure = QStringLiteral("ChangeLanguage");

constexpr qint32 kEnglish = 1033;
constexpr qint32 kFrench = 1036;

constexpr qint32 kTextReloadQuestion = 487;

const QString kNoConcentrator = QStringLiteral("NO_CONCENTRATOR");
const QString kAllConcentrators = QStringLiteral("ALL_CONCENTRATORS");

// Each view array's first view, in the order the views are translated again.
QList<QWidget*> frmParameters::*const kViewArrays[] = {
    &frmParameters::uclRivlogui1,     &frmParameters::uclDatrixgui1, &frmParameters::uclPresko05gui1,
    &frmParameters::uclPresko420gui1, &frmParameters::uclVaskogui1,  &frmParameters::uclCaldengui1,
};

bool objectSet(const void* control, vb::Err& err)
{
    if (!control) err.raise(vb::errObjectNotSet);
    return control != nullptr;
}

bool setEquipmentTypes(QComboBox* list, vb::Err& err)
{
    if (!objectSet(list, err)) return false;
    if (list->count() < 2) {
        err.raise(vb::errInvalidPropertyIndex);
        return false;
    }
    list->setItemText(0, mdlResources::GetResString(sharedtexts::kEndPoints));
    list->setItemText(1, mdlResources::GetResString(sharedtexts::kRepeaters));
    return true;
}

bool setItemText(platform::ImageCombo* list, const QString& key, qint32 textId, vb::Err& err)
{
    if (!objectSet(list, err)) return false;
    const int position = list->ItemIndex(key);
    if (position == 0) {
        err.raise(vb::errControlElementNotFound);
        return false;
    }
    list->setItemText(position - 1, mdlResources::GetResString(textId));
    return true;
}

// A list that had no selection keeps none.
bool selectKey(platform::ImageCombo* list, const QString& key, vb::Err& err)
{
    if (key.isEmpty()) return true;
    const int position = list->ItemIndex(key);
    if (position == 0) {
        err.raise(vb::errControlElementNotFound);
        return false;
    }
    return list->SetSelectedItem(position, &err);
}

// The tab strips are built again from nothing by the control set-up, which leaves their first
// tab selected while the frame of the tab chosen before stays on screen: the choice is restored
// without running the tab handlers, since nothing else is to be shown.
struct TabChoice
{
    platform::TabStrip* strip;
    QString key;
};

QList<TabChoice> tabChoices(const frmParameters* frm)
{
    QList<TabChoice> choices;
    for (platform::TabStrip* strip : {frm->tabModeChoice, frm->tabEquipmentChoice, frm->tabModuleFinal})
        if (strip) choices.append({strip, strip->TabKey(strip->SelectedItem())});
    return choices;
}

void restoreTabChoices(const QList<TabChoice>& choices)
{
    for (const TabChoice& choice : choices) {
        const int position = choice.strip->TabIndex(choice.key);
        if (position == 0) continue;
        const QSignalBlocker quiet(choice.strip);
        choice.strip->SetSelectedItem(position);
    }
}

// Captions and tool tips back to their ids, then translated again; the window keeps the stores
// of its first translation for the next switch.
void retranslate(frmParameters* frm, colErreurs& errors)
{
    mdlScreenFunctions::RetranslateForm(frm, frm->dicCaptions, frm->dicToolTips);
    platform::OrderedDictionary captions;
    platform::OrderedDictionary toolTips;
    vb::Err err;
    if (!mdlScreenFunctions::TranslateForm(frm, captions, toolTips, &err))
        errors.AddRuntime(err, QStringLiteral("mdlScreenFunctions"), QStringLiteral("TranslateForm"));
}

// The control set-up and the button states; what they report stays in the list.
void setUpControlsAgain(frmParameters* frm, colErreurs& errors)
{
    const QList<TabChoice> choices = tabChoices(frm);
    // The tester's lists are filled anew in the new language; they keep the method and the save
    // method they showed, which are the ones the next send and save use.
    const QList<std::pair<QComboBox*, QVariant>> testerChoices = {
        {frm->cmbTesterMethod, frm->cmbTesterMethod ? frm->cmbTesterMethod->currentData() : QVariant()},
        {frm->cmbTesterLog, frm->cmbTesterLog ? frm->cmbTesterLog->currentData() : QVariant()}};
    mdlScreenFunctions::InitControlDisplayText(frm, errors);
    mdlScreenFunctions::InitControlProperties(frm, errors);
    restoreTabChoices(choices);
    for (const auto& [list, data] : testerChoices)
        if (list && data.isValid()) mdlTester::SelectComboItemData(list, data.toInt());
    mdlScreenFunctions::InitToolBars(frm, errors);
    mdlScreenFunctions::InitBtnModeNetworkState(frm, errors);
    mdlScreenFunctions::InitBtnConcentrateurState(frm, errors);
    mdlScreenFunctions::InitBtnFlowMeterState(frm, errors);
    mdlScreenFunctions::InitBtnRepeatersState(frm, errors);
}

// The grid models are built anew with the new texts, then shown on the grids.
void rebuildGridModels(colErreurs& errors)
{
    auto grids = std::make_shared<colFlexGrids>();
    mdlFunctions::FlexGrids = grids;
    mdlCollectionsFunctions::InitFlexGridsCollections(*grids, errors);
    mdlScreenFunctions::TranslateFlexGrids(*grids, errors);
}

bool renameUnassignedRoot(frmParameters* frm, vb::Err& err)
{
    const std::shared_ptr<clsConcentrateur> unassigned = mdlFunctions::UnassignedConcentrator();
    if (!objectSet(unassigned.get(), err) || !objectSet(frm->treEquipements, err)) return false;
    unassigned->strNom = mdlResources::GetResString(sharedtexts::kUnassignedRoot);
    platform::TreeNode root = frm->treEquipements->Node(mdlCollectionsFunctions::MakeCollectionKey(0));
    if (!root) {
        err.raise(vb::errControlElementNotFound);
        return false;
    }
    root.SetText(unassigned->strNom);
    return true;
}

void translateViews(frmParameters* frm, colErreurs& errors)
{
    for (QList<QWidget*> frmParameters::*views : kViewArrays) {
        const QList<QWidget*>& array = frm->*views;
        // The panels create the views; an array they have not filled has nothing to translate.
        if (!array.isEmpty()) DataManagementOperationsOf().DeviceViewChangeLanguage(array.first(), errors);
    }
}

bool isDataManagementShown(const frmParameters* frm)
{
    const platform::TabStrip* modes = frm->tabModeChoice;
    return modes && frm->fraDataManagement &&
           modes->TabKey(modes->SelectedItem()) == frm->fraDataManagement->objectName();
}

// The steps in their order; false at a run-time failure, with err set and the later steps not run.
bool changeLanguageSteps(frmParameters* frm, colErreurs& errors, vb::Err& err)
{
    if (!setEquipmentTypes(frm->cmbEquipmentType, err)) return false;
    if (!objectSet(frm->cmbFlowConcentrateursList, err) || !objectSet(frm->cmbRepConcentrateursList, err))
        return false;
    const QString flowKey = frm->cmbFlowConcentrateursList->SelectedKey();
    const QString repeaterKey = frm->cmbRepConcentrateursList->SelectedKey();

    frm->SetLanguageMenuChecks();
    retranslate(frm, errors);
    setUpControlsAgain(frm, errors);
    rebuildGridModels(errors);
    // The lists show their dates in the language's forms: the gateway list's rows are written
    // again, the lists of the active node by its selection below. The hub lists keep the language
    // they were laid out in, headers and all.
    GridOperationsOf().DisplayConcentrateurRows(frm, errors);

    if (!setItemText(frm->cmbFlowConcentrateursList, kNoConcentrator, sharedtexts::kUnassignedItem, err) ||
        !setItemText(frm->cmbRepConcentrateursList, kNoConcentrator, sharedtexts::kUnassignedItem, err) ||
        !setItemText(frm->cmbFlowConcentrateursList, kAllConcentrators, sharedtexts::kAllConcentrators,
                     err) ||
        !setItemText(frm->cmbRepConcentrateursList, kAllConcentrators, sharedtexts::kAllConcentrators, err))
        return false;
    if (!selectKey(frm->cmbFlowConcentrateursList, flowKey, err) ||
        !selectKey(frm->cmbRepConcentrateursList, repeaterKey, err))
        return false;

    if (!renameUnassignedRoot(frm, err)) return false;
    NetworkOperationsOf().TreeViewActiveNode(frm->treEquipements->SelectedItem(), errors);
    translateViews(frm, errors);
    // The texts' widths place the network page's title and the panels' commands.
    frm->Form_Resize();

    if (isDataManagementShown(frm))
        DataManagementOperationsOf().ReloadDataManagement(frm, errors);
    else
        frm->blnDMReloadPending = true;
    InterchangeOperationsOf().DisplayImportExportDates(frm);

    QCoreApplication::processEvents();
    frm->update();
    return true;
}

} // namespace

void frmParameters::connectLanguageHandlers()
{
    connect(mnuToolsEnglish, &QAction::triggered, this, &frmParameters::mnuToolsEnglish_Click);
    connect(mnuToolsFrench, &QAction::triggered, this, &frmParameters::mnuToolsFrench_Click);
}

void frmParameters::mnuToolsEnglish_Click()
{
    switchLanguage(kEnglish);
}

void frmParameters::mnuToolsFrench_Click()
{
    switchLanguage(kFrench);
}

void frmParameters::switchLanguage(qint32 languageId)
{
    // Choosing an item toggles its mark; the marks show the language in force until it changes.
    SetLanguageMenuChecks();
    if (!mdlGlobalVars::IsPeriodicPollingStopped(true)) return;
    if (platform::prompts().MsgBox(mdlResources::GetResString(kTextReloadQuestion), platform::vbYesNo,
                                   mdlMain::GetAppTitle()) != platform::vbYes)
        return;
    mdlResources::lngLanguageID = languageId;
    ChangeLanguage();
}

void frmParameters::ChangeLanguage()
{
    colErreurs errors;
    vb::Err err;
    if (changeLanguageSteps(this, errors, err)) return;
    errors.AddRuntime(err, kModule, kProcedure);
    core::ShowErrors(errors);
}
