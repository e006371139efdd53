#pragma once
// The main window's table of operations, answered by the network tree, the grids, the
// data-management panels and the XML interchange.
#include "mainwindow/MainWindowOperations.h"

class MainWindowOperationsForwarder final : public MainWindowOperations
{
public:
    bool NodeIsModari(const QString& key) override;
    bool NodeIsKubra(const QString& key) override;
    bool NodeIsTeloma(const QString& key) override;
    bool CheckNodeType(const QString& key, const colModulesFinaux* collection,
                       const QString& modelName) override;
    bool CheckNodeType(const QString& key, const colRepeteurs* collection, const QString& modelName) override;
    platform::TreeNode TreeViewGetNodarraNode(const platform::TreeNode& node) override;
    bool FlexGridHasSelectedObjects(platform::FlexGrid* grid) override;
    platform::FlexGrid* GetEquipmentTypeGrid(QWidget* frm, vb::Err* err) override;
    bool FlexGridGetSelectedConcentrateurs(platform::FlexGrid* grid, colConcentrateurs& result,
                                           colErreurs& errors) override;
    bool FlexGridGetSelRepeteurs(platform::FlexGrid* grid, std::shared_ptr<colRepeteurs>& result,
                                 colErreurs& errors) override;
    bool FlexGridGetSelModulesFinaux(platform::FlexGrid* grid, std::shared_ptr<colModulesFinaux>& result,
                                     colErreurs& errors) override;
    bool FlexGridGetSelNodarras(platform::FlexGrid* grid, std::shared_ptr<colNodarrasBD>& result,
                                colErreurs& errors) override;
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
    bool FlexGridClick(platform::FlexGrid* grid, colErreurs& errors) override;
    bool FlexGridRowClicked(platform::FlexGrid* grid, colErreurs& errors) override;
    bool FlexGridDblClick(platform::FlexGrid* grid, colErreurs& errors) override;
    void UnloadDataManagement(frmParameters* frm) override;
    bool InitializeDataManagement(frmParameters* frm, colErreurs& errors) override;
    bool ReloadDataManagement(frmParameters* frm, colErreurs& errors) override;
};
