#pragma once
// The main window's table of operations: what the shell asks of the subsystems above it (the
// network tree's node tests and navigation, the grids' selection readers). src/app fills it at
// start-up; tests install fakes. Until one is installed, OperationsOf() answers each call by
// saying that nothing is installed (a record where there is an error list, a line on standard
// error otherwise) and failing, never by pretending to have done it.
#include "model/clsObject.h"
#include "platform/Seam.h"
#include "platform/VbError.h"

#include <QList>
#include <QString>

#include <memory>

class QWidget;
class clsConcentrateur;
class colCheminReseaux;
class clsModuleFinal;
class clsRepeteur;
class colConcentrateurs;
class colErreurs;
class colFlexGrids;
class frmParameters;
class colModulesFinaux;
class colNodarrasBD;
class colRepeteurs;

namespace platform {
class FlexGrid;
class ToolbarButton;
class TreeNode;
template <typename T> class KeyedList;
} // namespace platform

// Devices keyed by their radio address, as the synchronization readers give them.
using SynchDevices = platform::KeyedList<ObjectRef>;

class MainWindowOperations
{
public:
    virtual ~MainWindowOperations();

    // --- Network tree ---
    // Whether the concentrator with this collection key is the PC radio modem, a box model or a
    // cellular gateway; False for a key that is no concentrator's.
    virtual bool NodeIsModari(const QString& key) = 0;
    virtual bool NodeIsKubra(const QString& key) = 0;
    virtual bool NodeIsTeloma(const QString& key) = 0;
    // Whether the device with this key in the collection has exactly this model name.
    virtual bool CheckNodeType(const QString& key, const colModulesFinaux* collection,
                               const QString& modelName) = 0;
    virtual bool CheckNodeType(const QString& key, const colRepeteurs* collection,
                               const QString& modelName) = 0;
    // The nearest ancestor tagged "NODARRA", else the node's root (the node itself for a root).
    virtual platform::TreeNode TreeViewGetNodarraNode(const platform::TreeNode& node) = 0;

    // --- Grids ---
    // Whether a data row of the grid is marked selected; False for no grid.
    virtual bool FlexGridHasSelectedObjects(platform::FlexGrid* grid) = 0;
    // The network page's grid of assigned devices that the device-type choice shows, or null.
    virtual platform::FlexGrid* GetEquipmentTypeGrid(QWidget* frm, vb::Err* err) = 0;
    // The devices of the marked rows; the shared results are created at the first marked row.
    virtual bool FlexGridGetSelectedConcentrateurs(platform::FlexGrid* grid, colConcentrateurs& result,
                                                   colErreurs& errors) = 0;
    virtual bool FlexGridGetSelRepeteurs(platform::FlexGrid* grid, std::shared_ptr<colRepeteurs>& result,
                                         colErreurs& errors) = 0;
    virtual bool FlexGridGetSelModulesFinaux(platform::FlexGrid* grid,
                                             std::shared_ptr<colModulesFinaux>& result,
                                             colErreurs& errors) = 0;
    virtual bool FlexGridGetSelNodarras(platform::FlexGrid* grid, std::shared_ptr<colNodarrasBD>& result,
                                        colErreurs& errors) = 0;
    // The marked repeaters (end modules) that can be synchronized, added once per radio address.
    virtual bool FlexGridGetSelRepeteursSynch(platform::FlexGrid* grid, std::shared_ptr<SynchDevices>& result,
                                              colErreurs& errors) = 0;
    virtual bool FlexGridGetSelModulesSynch(platform::FlexGrid* grid, std::shared_ptr<SynchDevices>& result,
                                            colErreurs& errors) = 0;

    // --- Start-up ---
    // Each reports, by default, that nothing is installed: a record and False, or a line on
    // standard error where there is no error list.
    // The grid models' columns and the grids' first set-up.
    virtual bool InitFlexGrids(colFlexGrids& grids, colErreurs& errors);
    // The network page's grid of assigned devices for the device type of that caption.
    virtual bool DisplayFlexGridOncmbEquipmentChange(frmParameters* frm, const QString& equipmentType,
                                                     colErreurs& errors);
    // The concentrator grid, the three filter lists and the tree's roots, the pseudo concentrator's first.
    virtual bool DisplayAllConcentrateurs(frmParameters* frm, colErreurs& errors);
    // The hub grid and the hubs' roots in the lists and the tree.
    virtual bool DisplayAllRootsNodarras(frmParameters* frm, colErreurs& errors);
    // The network tree's click on a node: its paths loaded, the node made active.
    virtual bool treEquipements_NodeClick(frmParameters* frm, const platform::TreeNode& node,
                                          colErreurs& errors);
    // The last XML import and export dates in their label.
    virtual void DisplayImportExportDates(frmParameters* frm);
    // The XML import and export window (one, made on first use and unloaded when it raises its
    // close event) shown modeless with the tab of that mode selected: 1 import, 2 XML export,
    // 3 TSV export; 0 (the toolbar) selects none. False, with records, when it cannot be opened.
    virtual bool OpenImportExport(frmParameters* frm, qint16 mode, colErreurs& errors);

    // --- Grid clicks ---
    // Each reports, by default, that nothing is installed. They act on the cell under the last
    // mouse position over the grid (mdlFunctions::GridMouseX and GridMouseY).
    // A click: sorts by a header cell or toggles the selection of the clicked rows.
    virtual bool FlexGridClick(platform::FlexGrid* grid, colErreurs& errors);
    // Makes the data row under the mouse the current row; False anywhere else.
    virtual bool FlexGridRowClicked(platform::FlexGrid* grid, colErreurs& errors);
    // A double click: the column chooser, a row's device, a column fitted or a filter asked.
    virtual bool FlexGridDblClick(platform::FlexGrid* grid, colErreurs& errors);

    // --- Mode tabs and child windows ---
    // Each reports, by default, that nothing is installed.
    // Makes the node the network tree's active node (its device resolved, the network toolbar's
    // pairing buttons set).
    virtual bool TreeViewActiveNode(const platform::TreeNode& node, colErreurs& errors);
    // Ends a drag started from the network tree: the drag label hidden, DragAndDropInProcess cleared.
    virtual bool EndDragnDrop(frmParameters* frm, colErreurs& errors);
    // The click handlers of the hub, end-module and repeater filter lists: each refills its grid
    // and its toolbar's buttons for the selected item, and shows what fails.
    virtual void cmbHubsConcentrateursList_Click(frmParameters* frm);
    virtual void cmbFlowConcentrateursList_Click(frmParameters* frm);
    virtual void cmbRepConcentrateursList_Click(frmParameters* frm);
    // The data-management panels: every view unloaded but the first of each array; every paired
    // end module added to the panel of its family; the end modules reloaded with the panels'
    // filter and the panels refilled.
    virtual void UnloadDataManagement(frmParameters* frm);
    virtual bool InitializeDataManagement(frmParameters* frm, colErreurs& errors);
    virtual bool ReloadDataManagement(frmParameters* frm, colErreurs& errors);
    // The XML window, the synchronization wizard and the repeater-mode window unloaded (the main
    // window keeps its reference, the next opening loads it again); False with the failure in err.
    virtual bool UnloadImportExport(frmParameters* frm, vb::Err* err);
    virtual bool UnloadSynchronizationWizard(frmParameters* frm, vb::Err* err);
    virtual bool UnloadRepeaterMode(frmParameters* frm, vb::Err* err);
    // --- Language switch ---
    // Each reports, by default, that nothing is installed.
    // The grids' headers, filter cells and tool tips again in the current language.
    virtual bool TranslateFlexGrids(colFlexGrids& grids, colErreurs& errors);
    // A device view's captions and tool tips again in the current language.
    virtual bool DeviceViewChangeLanguage(QWidget* view, colErreurs& errors);
    // The selection colour taken off every data cell.
    virtual bool FlexGridClearBackColor(platform::FlexGrid* grid, colErreurs& errors);

    // --- Concentrator panel ---
    // The events of tlbConcentrateurs and msgConcentrateurs, handled by the device dialogs. Each
    // reports, by default, that nothing is installed (a line on standard error).
    virtual void tlbConcentrateurs_ButtonClick(frmParameters* frm, platform::ToolbarButton* button);
    virtual void msgConcentrateurs_Click(frmParameters* frm);
    virtual void msgConcentrateurs_DblClick(frmParameters* frm);
    virtual void msgConcentrateurs_MouseMove(frmParameters* frm, int button, int shift, float x, float y);

    // --- Hub panel ---
    // The events of tlbNodarras and msgNodarras, handled by the device dialogs. Each reports, by
    // default, that nothing is installed (a line on standard error).
    virtual void tlbNodarras_ButtonClick(frmParameters* frm, platform::ToolbarButton* button);
    virtual void msgNodarras_Click(frmParameters* frm);
    virtual void msgNodarras_DblClick(frmParameters* frm);
    virtual void msgNodarras_MouseMove(frmParameters* frm, int button, int shift, float x, float y);
    // The hub grid refilled for the root with that id and those paths (rows selected before stay
    // selected), then the hub toolbar's buttons; see mdlScreenFunctions::DisplayAllNodarras for
    // the flags. Reports, by default, that nothing is installed: a record and False.
    virtual bool DisplayAllNodarras(frmParameters* frm, qint32 rootId,
                                    const std::shared_ptr<colCheminReseaux>& paths, colErreurs& errors,
                                    bool all, bool relaysOnly);

    // --- Child windows ---
    // The concentrator property window gMyFrmConcentrateur: OpenWindow shows it modally for the
    // concentrator (a new one for nothing) and returns once it has closed, its OK having reached
    // the concentrator panel's result handler; CloseWindow closes it. Each reports, by default,
    // that nothing is installed: a record and False.
    virtual bool ConcentrateurOpenWindow(frmParameters* frm, colErreurs& errors,
                                         const std::shared_ptr<clsConcentrateur>& concentrator);
    virtual bool ConcentrateurCloseWindow(frmParameters* frm, colErreurs& errors);
    // The child windows the equipment lists open. The end-module property window
    // gMyFrmModuleFinal: its OpenWindow shows it modally for the module (a new one of that parent
    // for nothing) and returns once it has closed, its OK having handed the module to the lists'
    // store handler; CloseWindow closes it. The repeater-mode window gMyFrmRepeaterMode for one
    // repeater. The SDP parameter dialog for the devices given. Each reports, by default, that
    // nothing is installed: a record and False.
    virtual bool ModuleFinalOpenWindow(frmParameters* frm, colErreurs& errors, const ObjectRef& parent,
                                       const std::shared_ptr<clsModuleFinal>& module);
    virtual bool ModuleFinalCloseWindow(frmParameters* frm, colErreurs& errors);
    virtual bool RepeaterModeOpenWindow(frmParameters* frm, colErreurs& errors,
                                        const std::shared_ptr<clsRepeteur>& repeater);
    virtual bool SDPConfigurationDisplay(frmParameters* frm, const QList<ObjectRef>& devices,
                                         colErreurs& errors);
};
using MainWindowOperationsSeam = platform::Seam<MainWindowOperations>;

// The installed operations, or the stand-in that reports that none are.
MainWindowOperations& OperationsOf();
