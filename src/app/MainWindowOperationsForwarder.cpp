/*
 * Passes the main window's requests on to the modules, panels and child windows that do the work.
 * Grid and tree requests mostly go straight to free functions, while a request for a panel first
 * gets the panel's object from the window given, usually through Attach. If there is none, the
 * handlers without a result do nothing, and most of those returning bool record errObjectNotSet
 * and return false. The XML window and the synchronization wizard are held here in static
 * pointers: the first opening makes them, later ones reuse them, and their Unload calls let them
 * go.
 */
#include "app/MainWindowOperationsForwarder.h"

#include "core/colErreurs.h"
#include "dialogs/frmConcentrateur.h"
#include "dialogs/frmModuleFinal.h"
#include "dialogs/frmNodarra.h"
#include "dialogs/frmParametersConcentrateurs.h"
#include "dialogs/frmParametersDeviceWindows.h"
#include "dialogs/frmParametersNodarras.h"
#include "dialogs/frmRepeaterMode.h"
#include "grids/frmParametersDataManagement.h"
#include "grids/mdlFunctionsGridDoubleClick.h"
#include "grids/mdlFunctionsGridReaders.h"
#include "grids/mdlFunctionsGridSelection.h"
#include "grids/mdlScreenFunctionsDeviceLists.h"
#include "grids/mdlScreenFunctionsGrids.h"
#include "interchange/frmImportExportXML.h"
#include "interchange/mdlImportExportXML.h"
#include "mainwindow/frmParameters.h"
#include "mainwindow/mdlScreenFunctionsMainWindow.h"
#include "model/clsNodarraDB.h"
#include "model/colFlexGrids.h"
#include "model/mdlFunctions.h"
#include "network/frmParametersLists.h"
#include "network/frmParametersNetworkLists.h"
#include "network/frmParametersTree.h"
#include "network/mdlTreeViewFonctions.h"
#include "network/mdlTreeViewFonctionsActive.h"
#include "network/mdlTreeViewFonctionsNavigation.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TreeView.h"
#include "sync/SynchronizationWizardState.h"
#include "sync/frmSDPConfiguration.h"
#include "sync/frmSynchronizationWizard.h"
#include "views/DeviceView.h"

#include <QLabel>
#include <QPointer>

bool MainWindowOperationsForwarder::NodeIsModari(const QString& key)
{
    return mdlTreeViewFonctions::NodeIsModari(key);
}

bool MainWindowOperationsForwarder::NodeIsKubra(const QString& key)
{
    return mdlTreeViewFonctions::NodeIsKubra(key);
}

bool MainWindowOperationsForwarder::NodeIsTeloma(const QString& key)
{
    return mdlTreeViewFonctions::NodeIsTeloma(key);
}

// The collection's type picks the overload, here colModulesFinaux, below colRepeteurs. A bare
// nullptr fits both and does not compile, so a caller with no collection has to pass a typed null
// pointer.
bool MainWindowOperationsForwarder::CheckNodeType(const QString& key, const colModulesFinaux* collection,
                                                  const QString& modelName)
{
    return mdlTreeViewFonctions::CheckNodeType(key, collection, modelName);
}

bool MainWindowOperationsForwarder::CheckNodeType(const QString& key, const colRepeteurs* collection,
                                                  const QString& modelName)
{
    return mdlTreeViewFonctions::CheckNodeType(key, collection, modelName);
}

platform::TreeNode MainWindowOperationsForwarder::TreeViewGetNodarraNode(const platform::TreeNode& node)
{
    return mdlTreeViewFonctions::TreeViewGetNodarraNode(node);
}

bool MainWindowOperationsForwarder::FlexGridHasSelectedObjects(platform::FlexGrid* grid)
{
    return mdlFunctions::FlexGridHasSelectedObjects(grid);
}

// Takes any QWidget, not just a frmParameters, and passes on err where the selection calls below
// pass on an error list.
platform::FlexGrid* MainWindowOperationsForwarder::GetEquipmentTypeGrid(QWidget* frm, vb::Err* err)
{
    return mdlFunctions::GetEquipmentTypeGrid(frm, err);
}

// Works on a collection the caller already owns. The selection calls for repeaters, modules and
// Nodarras take a shared_ptr by reference instead, so the called function can put another
// collection in its place; read the pointer after the call, not a copy taken before it.
bool MainWindowOperationsForwarder::FlexGridGetSelectedConcentrateurs(platform::FlexGrid* grid,
                                                                      colConcentrateurs& result,
                                                                      colErreurs& errors)
{
    return mdlFunctions::FlexGridGetSelectedConcentrateurs(grid, result, errors);
}

bool MainWindowOperationsForwarder::FlexGridGetSelRepeteurs(platform::FlexGrid* grid,
                                                            std::shared_ptr<colRepeteurs>& result,
                                                            colErreurs& errors)
{
    return mdlFunctions::FlexGridGetSelRepeteurs(grid, result, errors);
}

bool MainWindowOperationsForwarder::FlexGridGetSelModulesFinaux(platform::FlexGrid* grid,
                                                                std::shared_ptr<colModulesFinaux>& result,
                                                                colErreurs& errors)
{
    return mdlFunctions::FlexGridGetSelModulesFinaux(grid, result, errors);
}

bool MainWindowOperationsForwarder::FlexGridGetSelNodarras(platform::FlexGrid* grid,
                                                           std::shared_ptr<colNodarrasBD>& result,
                                                           colErreurs& errors)
{
    return mdlFunctions::FlexGridGetSelNodarras(grid, result, errors);
}

// The two Synch variants deliver SynchDevices, the type SynchronizationWizardOpenWindow takes, so
// a grid selection can go to the wizard without conversion.
bool MainWindowOperationsForwarder::FlexGridGetSelRepeteursSynch(platform::FlexGrid* grid,
                                                                 std::shared_ptr<SynchDevices>& result,
                                                                 colErreurs& errors)
{
    return mdlFunctions::FlexGridGetSelRepeteursSynch(grid, result, errors);
}

bool MainWindowOperationsForwarder::FlexGridGetSelModulesSynch(platform::FlexGrid* grid,
                                                               std::shared_ptr<SynchDevices>& result,
                                                               colErreurs& errors)
{
    return mdlFunctions::FlexGridGetSelModulesSynch(grid, result, errors);
}

bool MainWindowOperationsForwarder::InitFlexGrids(colFlexGrids& grids, colErreurs& errors)
{
    return mdlScreenFunctions::InitFlexGrids(grids, errors);
}

// Supplies the grid list that the module's function needs and the caller does not give: the one
// mdlFunctions::FlexGrids() returns. InitFlexGrids, in contrast, works on the list it is handed.
bool MainWindowOperationsForwarder::InitFlexGrid(platform::FlexGrid* grid, colErreurs& errors)
{
    const auto grids = mdlFunctions::FlexGrids();
    // The list is dereferenced below, so a missing one has to stop the call here. The error is
    // filed under mdlScreenFunctions, the module the call was meant for, not under this class.
    if (!grids) {
        errors.AddRuntime(vb::makeErr(vb::errObjectNotSet), QStringLiteral("mdlScreenFunctions"),
                          QStringLiteral("InitFlexGrid"));
        return false;
    }
    return mdlScreenFunctions::InitFlexGrid(*grids, grid, errors);
}

// Returns true in every case and adds nothing to the error list, so the result tells nothing about
// the sizing itself.
bool MainWindowOperationsForwarder::SizeColumns(platform::FlexGrid* grid, bool spread, int firstCol,
                                                int firstRow, colErreurs&)
{
    mdlScreenFunctions::SizeColumns(grid, spread, firstCol, firstRow);
    return true;
}

bool MainWindowOperationsForwarder::FlexGridGetSelEquipements(platform::FlexGrid* grid, qint32 kind,
                                                              SelectedDevices& result, colErreurs& errors)
{
    return mdlFunctions::FlexGridGetSelEquipements(grid, kind, result, errors);
}

bool MainWindowOperationsForwarder::NodarraOpenWindow(frmParameters* frm, colErreurs& errors,
                                                      const ObjectRef& parent, const ObjectRef& hub)
{
    frmParametersNodarras* panel = frmParametersNodarras::Attach(frm);
    // The panel and its window are both tested before use; if either is missing, the caller gets
    // the same record and false.
    if (!panel || !panel->gMyFrmNodarra()) {
        errors.AddRuntime(vb::makeErr(vb::errObjectNotSet), QStringLiteral("frmParameters"),
                          QStringLiteral("NodarraOpenWindow"));
        return false;
    }
    // The hub travels as a general ObjectRef. One that is not a clsNodarraDB becomes null in the
    // cast, so OpenWindow gets the same as for no hub at all. The parent is passed on unconverted.
    return panel->gMyFrmNodarra()->OpenWindow(errors, parent, std::dynamic_pointer_cast<clsNodarraDB>(hub));
}

bool MainWindowOperationsForwarder::FlexGridGetLevelRepeteur(const ObjectRef& device, qint16& level,
                                                             colErreurs& errors)
{
    return mdlFunctions::FlexGridGetLevelRepeteur(device, level, errors);
}

bool MainWindowOperationsForwarder::DisplayFlexGridOncmbEquipmentChange(frmParameters* frm,
                                                                        const QString& equipmentType,
                                                                        colErreurs& errors)
{
    // Attached lists handle the change themselves. If Attach gives null, the static function is
    // called with an empty first argument and its answer is returned, so a missing object is not
    // recorded as an error here.
    if (frmParametersLists* lists = frmParametersLists::Attach(frm))
        return lists->DisplayFlexGridOncmbEquipmentChange(equipmentType, errors);
    return frmParametersNetworkLists::DisplayFlexGridOncmbEquipmentChange({}, equipmentType, errors);
}

namespace {

// Collects the three filter combos that the display functions below take. With no window the
// structure is returned as constructed, so the callers need no null test before asking for it.
mdlScreenFunctions::FilterCombos filterCombosOf(frmParameters* frm)
{
    mdlScreenFunctions::FilterCombos combos;
    if (frm) {
        combos.cmbRepConcentrateursList = frm->cmbRepConcentrateursList;
        combos.cmbFlowConcentrateursList = frm->cmbFlowConcentrateursList;
        combos.cmbHubsConcentrateursList = frm->cmbHubsConcentrateursList;
    }
    return combos;
}

} // namespace

bool MainWindowOperationsForwarder::DisplayAllConcentrateurs(frmParameters* frm, colErreurs& errors)
{
    // The button refresh is handed over as a function, so the display code can trigger it without
    // being given the main window. It takes the error list as an argument and so writes to
    // whichever list the display code passes.
    const auto refresh = [frm](colErreurs& list) {
        return mdlScreenFunctions::InitBtnConcentrateurState(frm, list);
    };
    // A missing window is turned into null grid and tree pointers instead of being dereferenced;
    // the display function decides what to do with them.
    return mdlScreenFunctions::DisplayAllConcentrateurs(frm ? frm->msgConcentrateurs : nullptr,
                                                        filterCombosOf(frm),
                                                        frm ? frm->treEquipements : nullptr, refresh, errors);
}

// Follows the same steps as DisplayAllConcentrateurs, with the Nodarras grid and its own button
// refresh. Both pass the same combos and the same tree, so a change to filterCombosOf affects both
// lists.
bool MainWindowOperationsForwarder::DisplayAllRootsNodarras(frmParameters* frm, colErreurs& errors)
{
    const auto refresh = [frm](colErreurs& list) {
        return mdlScreenFunctions::InitBtnNodarrasState(frm, list);
    };
    return mdlScreenFunctions::DisplayAllRootsNodarras(frm ? frm->msgNodarras : nullptr, filterCombosOf(frm),
                                                       frm ? frm->treEquipements : nullptr, refresh, errors);
}

// The window's tree handlers click as the user would; they show what fails themselves.
bool MainWindowOperationsForwarder::treEquipements_NodeClick(frmParameters* frm,
                                                             const platform::TreeNode& node,
                                                             colErreurs& errors)
{
    frmParametersTree* handlers = frmParametersTree::Attach(frm);
    // Without handlers the click cannot be carried out. It is recorded under the handler's own
    // name, so the error names the event and not this class.
    if (!handlers) {
        errors.AddRuntime(vb::makeErr(vb::errObjectNotSet), QStringLiteral("frmParameters"),
                          QStringLiteral("treEquipements_NodeClick"));
        return false;
    }
    return handlers->NodeClick(node, errors);
}

// The words are fixed, not translated.
void MainWindowOperationsForwarder::DisplayImportExportDates(frmParameters* frm)
{
    // The text is dropped if the window or its label is missing; there is no error list here to
    // report that in.
    if (!frm || !frm->lblImportExportInfo) return;
    // One label holds both dates on two lines, so both are read again at each call even if only
    // one has changed.
    frm->lblImportExportInfo->setText(QStringLiteral("Import: ") + mdlImportExportXML::LastImportDate() +
                                      QStringLiteral("\r\nExport: ") + mdlImportExportXML::LastExportDate());
}

// The window is unloaded on its close event; the next opening makes it anew.
namespace {

// The XML window while it is loaded; its close event reaches the main window, which unloads it.
QPointer<frmImportExportXML>& importExportWindow()
{
    // Shared by OpenImportExport and UnloadImportExport. If the window is destroyed by another
    // route, the QPointer turns null by itself and the next opening builds a new one instead of
    // using a dangling pointer.
    static QPointer<frmImportExportXML> window;
    return window;
}

} // namespace

bool MainWindowOperationsForwarder::OpenImportExport(frmParameters* frm, qint16 mode, colErreurs& errors)
{
    // Taken by reference, so that the assignment below fills the shared pointer; with a copy,
    // UnloadImportExport would not find the window and each opening would make another.
    QPointer<frmImportExportXML>& window = importExportWindow();
    if (!window) {
        window = new frmImportExportXML(frm);
        frmImportExportXML* made = window;
        // Connected once, when the window is made. Doing it at each opening would run the close
        // handler several times for one close event.
        if (frm)
            QObject::connect(made, &frmImportExportXML::evtCloseWindow, frm,
                             &frmParameters::gMyFrmImportExport_evtCloseWindow);
        else
            QObject::connect(made, &frmImportExportXML::evtCloseWindow, made, [made] {
                // With no main window to unload it, the window puts itself away. It is still
                // inside its own signal here, so the deletion is deferred to the event loop; the
                // shared pointer turns null once that has happened.
                made->hide();
                made->deleteLater();
            });
    }
    if (!window->OpenWindow(true, errors)) return false;
    // Modes below 1 ask for no particular tab. Mode 0 just opens the window, while mode 2 opens it
    // and then selects item 2.
    if (mode < 1) return true;
    vb::Err err;
    // The tab is chosen after the opening, so a failure here returns false although OpenWindow has
    // already succeeded; the window is not closed again.
    if (window->tabTreatmentType->SetSelectedItem(mode, &err)) return true;
    errors.AddRuntime(err, QStringLiteral("frmParameters"), QStringLiteral("OpenImportExport"));
    return false;
}

// Also returns true when no window is loaded, so it can be called repeatedly. Neither parameter is
// used: the window is found through the shared pointer.
bool MainWindowOperationsForwarder::UnloadImportExport(frmParameters*, vb::Err*)
{
    // The object lives until control is back in the event loop, so this can run from the window's
    // own close event. It is hidden first, because it could otherwise stay on screen until the
    // deletion.
    if (frmImportExportXML* window = importExportWindow()) {
        window->hide();
        window->deleteLater();
    }
    // Cleared at once and not when the deferred deletion happens, so that an opening in between
    // makes a new window instead of reusing one that is about to go.
    importExportWindow() = nullptr;
    return true;
}

bool MainWindowOperationsForwarder::FlexGridClick(platform::FlexGrid* grid, colErreurs& errors)
{
    return mdlFunctions::FlexGridClick(grid, errors);
}

bool MainWindowOperationsForwarder::FlexGridRowClicked(platform::FlexGrid* grid, colErreurs& errors)
{
    return mdlFunctions::FlexGridRowClicked(grid, errors);
}

bool MainWindowOperationsForwarder::FlexGridDblClick(platform::FlexGrid* grid, colErreurs& errors)
{
    return mdlFunctions::FlexGridDblClick(grid, errors);
}

bool MainWindowOperationsForwarder::TranslateFlexGrids(colFlexGrids& grids, colErreurs& errors)
{
    return mdlScreenFunctions::TranslateFlexGrids(grids, errors);
}

bool MainWindowOperationsForwarder::TreeViewActiveNode(const platform::TreeNode& node, colErreurs& errors)
{
    return mdlTreeViewFonctions::TreeViewActiveNode(node, errors);
}

bool MainWindowOperationsForwarder::EndDragnDrop(frmParameters* frm, colErreurs& errors)
{
    // Looked up through Of, where treEquipements_NodeClick uses Attach. A null answer is recorded
    // as a missing object and the drop is reported as failed.
    frmParametersTree* handlers = frmParametersTree::Of(frm);
    if (!handlers) {
        errors.AddRuntime(vb::makeErr(vb::errObjectNotSet), QStringLiteral("frmParameters"),
                          QStringLiteral("EndDragnDrop"));
        return false;
    }
    return handlers->EndDragnDrop(errors);
}

bool MainWindowOperationsForwarder::FlexGridClearBackColor(platform::FlexGrid* grid, colErreurs& errors)
{
    return mdlFunctions::FlexGridClearBackColor(grid, errors);
}

// This and the other click, double-click and mouse handlers for the two panels have neither result
// nor error list: if Attach gives no panel, the event is dropped without a trace.
void MainWindowOperationsForwarder::tlbConcentrateurs_ButtonClick(frmParameters* frm,
                                                                  platform::ToolbarButton* button)
{
    if (auto* panel = frmParametersConcentrateurs::Attach(frm)) panel->tlbConcentrateurs_ButtonClick(button);
}

void MainWindowOperationsForwarder::msgConcentrateurs_Click(frmParameters* frm)
{
    if (auto* panel = frmParametersConcentrateurs::Attach(frm)) panel->msgConcentrateurs_Click();
}

void MainWindowOperationsForwarder::msgConcentrateurs_DblClick(frmParameters* frm)
{
    if (auto* panel = frmParametersConcentrateurs::Attach(frm)) panel->msgConcentrateurs_DblClick();
}

void MainWindowOperationsForwarder::msgConcentrateurs_MouseMove(frmParameters* frm, int button, int shift,
                                                                float x, float y)
{
    if (auto* panel = frmParametersConcentrateurs::Attach(frm))
        panel->msgConcentrateurs_MouseMove(button, shift, x, y);
}

void MainWindowOperationsForwarder::tlbNodarras_ButtonClick(frmParameters* frm,
                                                            platform::ToolbarButton* button)
{
    if (auto* panel = frmParametersNodarras::Attach(frm)) panel->tlbNodarras_ButtonClick(button);
}

void MainWindowOperationsForwarder::msgNodarras_Click(frmParameters* frm)
{
    if (auto* panel = frmParametersNodarras::Attach(frm)) panel->msgNodarras_Click();
}

void MainWindowOperationsForwarder::msgNodarras_DblClick(frmParameters* frm)
{
    if (auto* panel = frmParametersNodarras::Attach(frm)) panel->msgNodarras_DblClick();
}

void MainWindowOperationsForwarder::msgNodarras_MouseMove(frmParameters* frm, int button, int shift, float x,
                                                          float y)
{
    if (auto* panel = frmParametersNodarras::Attach(frm)) panel->msgNodarras_MouseMove(button, shift, x, y);
}

bool MainWindowOperationsForwarder::DisplayAllNodarras(frmParameters* frm, qint32 rootId,
                                                       const std::shared_ptr<colCheminReseaux>& paths,
                                                       colErreurs& errors, bool all, bool relaysOnly)
{
    const auto refresh = [frm](colErreurs& list) {
        return mdlScreenFunctions::InitBtnNodarrasState(frm, list);
    };
    // No combos or tree are passed, unlike in the two display calls above; rootId and paths are
    // given instead. The two flags have the same type, so swapping all and relaysOnly would
    // compile unnoticed: keep their order.
    return mdlScreenFunctions::DisplayAllNodarras(frm ? frm->msgNodarras : nullptr, rootId, paths, refresh,
                                                  errors, all, relaysOnly);
}

// This combo is answered by the Nodarras panel, while the two combo handlers below go to
// frmParametersLists, although filterCombosOf gathers all three together.
void MainWindowOperationsForwarder::cmbHubsConcentrateursList_Click(frmParameters* frm)
{
    if (auto* panel = frmParametersNodarras::Attach(frm)) panel->cmbHubsConcentrateursList_Click();
}

void MainWindowOperationsForwarder::cmbFlowConcentrateursList_Click(frmParameters* frm)
{
    if (frmParametersLists* lists = frmParametersLists::Attach(frm)) lists->cmbFlowConcentrateursList_Click();
}

void MainWindowOperationsForwarder::cmbRepConcentrateursList_Click(frmParameters* frm)
{
    if (frmParametersLists* lists = frmParametersLists::Attach(frm)) lists->cmbRepConcentrateursList_Click();
}

// The panels answer on the window given; the wiring attached them at start-up.
void MainWindowOperationsForwarder::UnloadDataManagement(frmParameters* frm)
{
    // With no panels there is nothing to unload, so a null is not treated as an error here; the
    // initialize and reload calls below do record it.
    if (frmParametersDataManagement* panels = frmParametersDataManagement::Attach(frm))
        panels->UnloadDataManagement();
}

bool MainWindowOperationsForwarder::InitializeDataManagement(frmParameters* frm, colErreurs& errors)
{
    frmParametersDataManagement* panels = frmParametersDataManagement::Attach(frm);
    if (!panels) {
        errors.AddRuntime(vb::makeErr(vb::errObjectNotSet), QStringLiteral("frmParameters"),
                          QStringLiteral("InitializeDataManagement"));
        return false;
    }
    // The panels' own result is the answer here, so false can mean missing panels or a failed
    // initialization; the error list has to tell which.
    return panels->InitializeDataManagement(errors);
}

bool MainWindowOperationsForwarder::ReloadDataManagement(frmParameters* frm, colErreurs& errors)
{
    frmParametersDataManagement* panels = frmParametersDataManagement::Attach(frm);
    if (!panels) {
        errors.AddRuntime(vb::makeErr(vb::errObjectNotSet), QStringLiteral("frmParameters"),
                          QStringLiteral("ReloadDataManagement"));
        return false;
    }
    // The true that follows says only that the panels were reached. Whatever the reload itself has
    // to report can come back only through the error list.
    panels->ReloadDataManagement(errors);
    return true;
}

bool MainWindowOperationsForwarder::DeviceViewChangeLanguage(QWidget* view, colErreurs& errors)
{
    // The cast gives null both for a null view and for a widget that is not a DeviceView, so one
    // test covers the two before the language is changed.
    auto* deviceView = qobject_cast<DeviceView*>(view);
    if (!deviceView) {
        errors.AddRuntime(vb::makeErr(vb::errObjectNotSet), QStringLiteral("frmParameters"),
                          QStringLiteral("DeviceViewChangeLanguage"));
        return false;
    }
    deviceView->ChangeLanguage();
    return true;
}

// --- Child windows ---

namespace {

// Lets the child-window functions refuse in one statement: it records errObjectNotSet under the
// procedure's name and returns false for the caller to pass on. The name arrives as a pointer,
// hence fromLatin1, since QStringLiteral accepts only a literal.
bool noMainWindow(colErreurs& errors, const char* procedure)
{
    errors.AddRuntime(vb::makeErr(vb::errObjectNotSet), QStringLiteral("frmParameters"),
                      QString::fromLatin1(procedure));
    return false;
}

} // namespace

// The window is reached through its panel at each call and not kept here, unlike the XML window
// and the wizard. The result is what the window's own OpenWindow returns.
bool MainWindowOperationsForwarder::ConcentrateurOpenWindow(
    frmParameters* frm, colErreurs& errors, const std::shared_ptr<clsConcentrateur>& concentrator)
{
    frmParametersConcentrateurs* panel = frmParametersConcentrateurs::Attach(frm);
    if (!panel) return noMainWindow(errors, "ConcentrateurOpenWindow");
    return panel->gMyFrmConcentrateur()->OpenWindow(errors, concentrator);
}

bool MainWindowOperationsForwarder::ConcentrateurCloseWindow(frmParameters* frm, colErreurs& errors)
{
    frmParametersConcentrateurs* panel = frmParametersConcentrateurs::Attach(frm);
    if (!panel) return noMainWindow(errors, "ConcentrateurCloseWindow");
    return panel->gMyFrmConcentrateur()->CloseWindow(errors);
}

// The module and repeater-mode windows both come from frmParametersDeviceWindows. The parent and
// the module are not checked on the way, so a null reaches OpenWindow as null.
bool MainWindowOperationsForwarder::ModuleFinalOpenWindow(frmParameters* frm, colErreurs& errors,
                                                          const ObjectRef& parent,
                                                          const std::shared_ptr<clsModuleFinal>& module)
{
    frmParametersDeviceWindows* windows = frmParametersDeviceWindows::Attach(frm);
    if (!windows) return noMainWindow(errors, "ModuleFinalOpenWindow");
    return windows->gMyFrmModuleFinal()->OpenWindow(errors, parent, module);
}

bool MainWindowOperationsForwarder::ModuleFinalCloseWindow(frmParameters* frm, colErreurs& errors)
{
    frmParametersDeviceWindows* windows = frmParametersDeviceWindows::Attach(frm);
    if (!windows) return noMainWindow(errors, "ModuleFinalCloseWindow");
    return windows->gMyFrmModuleFinal()->CloseWindow(errors);
}

bool MainWindowOperationsForwarder::RepeaterModeOpenWindow(frmParameters* frm, colErreurs& errors,
                                                           const std::shared_ptr<clsRepeteur>& repeater)
{
    frmParametersDeviceWindows* windows = frmParametersDeviceWindows::Attach(frm);
    if (!windows) return noMainWindow(errors, "RepeaterModeOpenWindow");
    return windows->gMyFrmRepeaterMode()->OpenWindow(errors, repeater);
}

bool MainWindowOperationsForwarder::UnloadRepeaterMode(frmParameters* frm, vb::Err* err)
{
    frmParametersDeviceWindows* windows = frmParametersDeviceWindows::Attach(frm);
    if (!windows) {
        // There is no error list in this call, so noMainWindow cannot be used; the failure is
        // raised on err if the caller gave one, and otherwise only the false result shows it.
        if (err) err->raise(vb::errObjectNotSet);
        return false;
    }
    windows->UnloadRepeaterMode();
    return true;
}

namespace {

// The wizard while it is loaded, and its state fields, which outlive its unloading.
QPointer<frmSynchronizationWizard>& synchronizationWizard()
{
    // Works like the pointer to the XML window: the open and unload calls share it, and it turns
    // null by itself if the wizard is destroyed elsewhere.
    static QPointer<frmSynchronizationWizard> window;
    return window;
}

const std::shared_ptr<SynchronizationWizardState>& synchronizationState()
{
    // Made on first use and kept until the program ends. Each wizard made below receives this same
    // object, so what one wizard leaves in its fields is there for the next.
    static const auto state = std::make_shared<SynchronizationWizardState>();
    return state;
}

} // namespace

bool MainWindowOperationsForwarder::SynchronizationWizardOpenWindow(
    frmParameters* frm, qint16 mode, const std::shared_ptr<SynchDevices>& devices, colErreurs& errors)
{
    QPointer<frmSynchronizationWizard>& window = synchronizationWizard();
    if (!window) {
        // Shown with no owner; its close event reaches the main window, which unloads it.
        window = new frmSynchronizationWizard(synchronizationState());
        // With no main window nothing is connected, so the wizard's close event does not lead to
        // an unload from here; it stays held until UnloadSynchronizationWizard is called or it is
        // destroyed.
        if (frm)
            QObject::connect(window.data(), &frmSynchronizationWizard::evtCloseWindow, frm,
                             &frmParameters::gMyFrmSynchronizationWizard_evtCloseWindow);
    }
    // Runs for a new and for a kept wizard alike, so a second call while one is loaded passes its
    // mode and devices to the same window.
    return window->OpenWindow(mode, devices, errors);
}

bool MainWindowOperationsForwarder::UnloadSynchronizationWizard(frmParameters*, vb::Err*)
{
    // Hidden now and deleted from the event loop, since the request can come out of the wizard's
    // own close event. Clearing the shared pointer right after makes the next opening build a new
    // wizard, which still gets the old state object.
    if (frmSynchronizationWizard* window = synchronizationWizard()) {
        window->hide();
        window->deleteLater();
    }
    synchronizationWizard() = nullptr;
    return true;
}

// Modal over the main window; it is gone once it has closed.
bool MainWindowOperationsForwarder::SDPConfigurationDisplay(frmParameters* frm,
                                                            const QList<ObjectRef>& devices, colErreurs&)
{
    // A local object, destroyed when this function returns, so it relies on Display not returning
    // before the user has finished with the window.
    frmSDPConfiguration window(frm);
    window.Display(devices);
    // Returned whatever happened in the window, and the error list is left untouched, so the
    // caller learns only that the window was displayed.
    return true;
}
