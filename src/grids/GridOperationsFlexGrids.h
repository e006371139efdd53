#pragma once
// The grids' slice of the main window's operations as the grid routines and the device-list
// fillers answer it; src/app installs it at start-up.
#include "mainwindow/GridOperations.h"

class GridOperationsFlexGrids : public GridOperations
{
public:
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
    bool FlexGridGetSelEquipements(platform::FlexGrid* grid, qint32 kind, SelectedDevices& result,
                                   colErreurs& errors) override;
    bool FlexGridGetLevelRepeteur(const ObjectRef& device, qint16& level, colErreurs& errors) override;
    bool InitFlexGrids(colFlexGrids& grids, colErreurs& errors) override;
    bool InitFlexGrid(platform::FlexGrid* grid, colErreurs& errors) override;
    bool SizeColumns(platform::FlexGrid* grid, bool spread, int firstCol, int firstRow,
                     colErreurs& errors) override;
    bool TranslateFlexGrids(colFlexGrids& grids, colErreurs& errors) override;
    bool FlexGridClearBackColor(platform::FlexGrid* grid, colErreurs& errors) override;
    bool FlexGridClick(platform::FlexGrid* grid, colErreurs& errors) override;
    bool FlexGridRowClicked(platform::FlexGrid* grid, colErreurs& errors) override;
    bool FlexGridDblClick(platform::FlexGrid* grid, colErreurs& errors) override;
    bool DisplayAllConcentrateurs(frmParameters* frm, colErreurs& errors) override;
    bool DisplayConcentrateurRows(frmParameters* frm, colErreurs& errors) override;
    bool DisplayAllRootsNodarras(frmParameters* frm, colErreurs& errors) override;
    bool DisplayAllNodarras(frmParameters* frm, qint32 rootId, const std::shared_ptr<colCheminReseaux>& paths,
                            colErreurs& errors, bool all, bool relaysOnly) override;
};
