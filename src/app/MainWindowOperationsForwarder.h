/*
 * Gives the main window one object through which it reaches device windows, grids, trees and
 * dialogs: each method here overrides one of MainWindowOperations, and no data member is declared.
 * What a call works on therefore comes in through its arguments, often the frmParameters
 * concerned, or is kept elsewhere, as SDPActivation does with its window. Failures have two ways
 * back besides the bool result: a colErreurs collection that gathers records, or a single vb::Err
 * passed by pointer.
 */
#pragma once
// The main window's table of operations, answered by the network tree, the grids, the device
// dialogs, the data-management panels and the XML interchange.
#include "mainwindow/MainWindowOperations.h"

// The result of SDPActivation needs care: it returns true after a refusal too and leaves the
// collection untouched, so true does not prove that the monitor opened. Its window sits in a
// function-level static, not in this object. A second activation while the monitor is open raises
// the same window, still built on the first frm; once closing has deleted it, the QPointer reads
// null and the next activation builds a new one.
class MainWindowOperationsForwarder : public MainWindowOperations
{
public:
    bool NodeIsModari(const QString& key) override;
    bool NodeIsKubra(const QString& key) override;
    bool NodeIsTeloma(const QString& key) override;
    // The collection's pointer type alone selects the overload, so a bare nullptr is ambiguous
    // here and must be cast to one of the two types.
    bool CheckNodeType(const QString& key, const colModulesFinaux* collection,
                       const QString& modelName) override;
    bool CheckNodeType(const QString& key, const colRepeteurs* collection, const QString& modelName) override;
    platform::TreeNode TreeViewGetNodarraNode(const platform::TreeNode& node) override;
    bool FlexGridHasSelectedObjects(platform::FlexGrid* grid) override;
    platform::FlexGrid* GetEquipmentTypeGrid(QWidget* frm, vb::Err* err) override;
    // Here result is an existing collection that the caller supplies, while the repeater,
    // end-module and hub variants below take a shared_ptr by reference and can make the caller's
    // pointer point to another collection.
    bool FlexGridGetSelectedConcentrateurs(platform::FlexGrid* grid, colConcentrateurs& result,
                                           colErreurs& errors) override;
    bool FlexGridGetSelRepeteurs(platform::FlexGrid* grid, std::shared_ptr<colRepeteurs>& result,
                                 colErreurs& errors) override;
    bool FlexGridGetSelModulesFinaux(platform::FlexGrid* grid, std::shared_ptr<colModulesFinaux>& result,
                                     colErreurs& errors) override;
    bool FlexGridGetSelNodarras(platform::FlexGrid* grid, std::shared_ptr<colNodarrasBD>& result,
                                colErreurs& errors) override;
    // Repeaters and end modules both come back as SynchDevices, so the static type does not tell
    // which of the two selections was made.
    bool FlexGridGetSelRepeteursSynch(platform::FlexGrid* grid, std::shared_ptr<SynchDevices>& result,
                                      colErreurs& errors) override;
    bool FlexGridGetSelModulesSynch(platform::FlexGrid* grid, std::shared_ptr<SynchDevices>& result,
                                    colErreurs& errors) override;
    bool InitFlexGrids(colFlexGrids& grids, colErreurs& errors) override;
    bool DisplayFlexGridOncmbEquipmentChange(frmParameters* frm, const QString& equipmentType,
                                             colErreurs& errors) override;
    bool DisplayAllConcentrateurs(frmParameters* frm, colErreurs& errors) override;
    bool DisplayAllRootsNodarras(frmParameters* frm, colErreurs& errors) override;
    bool treEquipements_NodeClick(frmParameters* frm, const platform::TreeNode& node,
                                  colErreurs& errors) override;
    void DisplayImportExportDates(frmParameters* frm) override;
    bool OpenImportExport(frmParameters* frm, qint16 mode, colErreurs& errors) override;
    bool UnloadImportExport(frmParameters* frm, vb::Err* err) override;
    bool FlexGridClick(platform::FlexGrid* grid, colErreurs& errors) override;
    bool FlexGridRowClicked(platform::FlexGrid* grid, colErreurs& errors) override;
    bool FlexGridDblClick(platform::FlexGrid* grid, colErreurs& errors) override;
    bool TreeViewActiveNode(const platform::TreeNode& node, colErreurs& errors) override;
    bool EndDragnDrop(frmParameters* frm, colErreurs& errors) override;
    bool TranslateFlexGrids(colFlexGrids& grids, colErreurs& errors) override;
    bool FlexGridClearBackColor(platform::FlexGrid* grid, colErreurs& errors) override;
    // From here to msgNodarras_MouseMove the handlers return nothing and take no error argument,
    // so the signature gives the caller no sign of a failure.
    void tlbConcentrateurs_ButtonClick(frmParameters* frm, platform::ToolbarButton* button) override;
    void msgConcentrateurs_Click(frmParameters* frm) override;
    void msgConcentrateurs_DblClick(frmParameters* frm) override;
    void msgConcentrateurs_MouseMove(frmParameters* frm, int button, int shift, float x, float y) override;
    void tlbNodarras_ButtonClick(frmParameters* frm, platform::ToolbarButton* button) override;
    void msgNodarras_Click(frmParameters* frm) override;
    void msgNodarras_DblClick(frmParameters* frm) override;
    void msgNodarras_MouseMove(frmParameters* frm, int button, int shift, float x, float y) override;
    // The two flags stand side by side after errors, so swapping all and relaysOnly still
    // compiles. The const on paths protects only the pointer; the collection behind it stays
    // modifiable.
    bool DisplayAllNodarras(frmParameters* frm, qint32 rootId, const std::shared_ptr<colCheminReseaux>& paths,
                            colErreurs& errors, bool all, bool relaysOnly) override;
    void cmbHubsConcentrateursList_Click(frmParameters* frm) override;
    void cmbFlowConcentrateursList_Click(frmParameters* frm) override;
    void cmbRepConcentrateursList_Click(frmParameters* frm) override;
    bool InitFlexGrid(platform::FlexGrid* grid, colErreurs& errors) override;
    // The column comes before the row, and both are int, so a swapped pair compiles unnoticed.
    bool SizeColumns(platform::FlexGrid* grid, bool spread, int firstCol, int firstRow,
                     colErreurs& errors) override;
    bool FlexGridGetSelEquipements(platform::FlexGrid* grid, qint32 kind, SelectedDevices& result,
                                   colErreurs& errors) override;
    bool FlexGridGetLevelRepeteur(const ObjectRef& device, qint16& level, colErreurs& errors) override;
    // Both devices are plain ObjectRef, which can also hold a concentrator or a repeater, so the
    // compiler does not check that hub is one. PropertyWindowOpenerForwarder::OpenNodarra does not
    // call this operation but the hub panel's window directly.
    bool NodarraOpenWindow(frmParameters* frm, colErreurs& errors, const ObjectRef& parent,
                           const ObjectRef& hub) override;
    void UnloadDataManagement(frmParameters* frm) override;
    bool InitializeDataManagement(frmParameters* frm, colErreurs& errors) override;
    bool ReloadDataManagement(frmParameters* frm, colErreurs& errors) override;
    bool DeviceViewChangeLanguage(QWidget* view, colErreurs& errors) override;
    bool UnloadRepeaterMode(frmParameters* frm, vb::Err* err) override;
    bool ConcentrateurOpenWindow(frmParameters* frm, colErreurs& errors,
                                 const std::shared_ptr<clsConcentrateur>& concentrator) override;
    bool ConcentrateurCloseWindow(frmParameters* frm, colErreurs& errors) override;
    bool ModuleFinalOpenWindow(frmParameters* frm, colErreurs& errors, const ObjectRef& parent,
                               const std::shared_ptr<clsModuleFinal>& module) override;
    bool ModuleFinalCloseWindow(frmParameters* frm, colErreurs& errors) override;
    bool RepeaterModeOpenWindow(frmParameters* frm, colErreurs& errors,
                                const std::shared_ptr<clsRepeteur>& repeater) override;
    // The devices argument has the type the two Synch selection methods above hand back, so a
    // selection can be passed on without conversion.
    bool SynchronizationWizardOpenWindow(frmParameters* frm, qint16 mode,
                                         const std::shared_ptr<SynchDevices>& devices,
                                         colErreurs& errors) override;
    bool UnloadSynchronizationWizard(frmParameters* frm, vb::Err* err) override;
    // MainWindowOperationsForwarderSDP.cpp
    bool SDPActivation(frmParameters* frm, colErreurs& errors) override;
};
