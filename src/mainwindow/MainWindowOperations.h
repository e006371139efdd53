#pragma once
// The main window's table of operations: what the shell asks of the subsystems above it (the
// network tree's node tests and navigation, the grids' selection readers, the data-management
// panels). src/app fills it at
// start-up; tests install fakes. Until one is installed, OperationsOf() answers each call by
// saying that nothing is installed (a record where there is an error list, a line on standard
// error otherwise) and failing, never by pretending to have done it.
#include "model/clsObject.h"
#include "platform/Seam.h"
#include "platform/VbError.h"

#include <QString>

#include <memory>

class QWidget;
class colConcentrateurs;
class colErreurs;
class colFlexGrids;
class frmParameters;
class colModulesFinaux;
class colNodarrasBD;
class colRepeteurs;

namespace platform {
class FlexGrid;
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

    // --- Grid clicks ---
    // Each reports, by default, that nothing is installed. They act on the cell under the last
    // mouse position over the grid (mdlFunctions::GridMouseX and GridMouseY).
    // A click: sorts by a header cell or toggles the selection of the clicked rows.
    virtual bool FlexGridClick(platform::FlexGrid* grid, colErreurs& errors);
    // Makes the data row under the mouse the current row; False anywhere else.
    virtual bool FlexGridRowClicked(platform::FlexGrid* grid, colErreurs& errors);
    // A double click: the column chooser, a row's device, a column fitted or a filter asked.
    virtual bool FlexGridDblClick(platform::FlexGrid* grid, colErreurs& errors);

    // --- Data-management panels ---
    // Each reports, by default, that nothing is installed.
    // Every panel back to its first view instance, hidden, and its monitoring objects dropped.
    virtual void UnloadDataManagement(frmParameters* frm);
    // The panels built from the loaded end modules; False with the records in errors.
    virtual bool InitializeDataManagement(frmParameters* frm, colErreurs& errors);
    // The end modules loaded again with the panels' filter text, the panels rebuilt and the
    // window's pending rebuild cleared; the build's records are left in errors. False when the
    // panels cannot be reached.
    virtual bool ReloadDataManagement(frmParameters* frm, colErreurs& errors);
};
using MainWindowOperationsSeam = platform::Seam<MainWindowOperations>;

// The installed operations, or the stand-in that reports that none are.
MainWindowOperations& OperationsOf();
