/*
 * Declares the adapter that lets code below the grids call the grid routines without linking them.
 * Callers fetch the installed object with GridRoutinesOf() and see only the base class; each
 * override then hands the call to a free function. There are no data members, so calls share
 * nothing through this object and impose no order on each other.
 */
#pragma once
// The grid routines behind the interface the folders below reach them through; src/app installs
// one at start-up.
#include "grids/GridRoutines.h"

// Every pure virtual of GridRoutines must be overridden here, or the class turns abstract and can
// no longer be created for installing.
class GridRoutinesForwarder final : public GridRoutines
{
public:
    bool InitFlexGrids(colFlexGrids& grids, colErreurs& errors) override;
    bool InitFlexGrid(colFlexGrids& grids, platform::FlexGrid* grid, colErreurs& errors) override;
    bool TranslateFlexGrids(colFlexGrids& grids, colErreurs& errors) override;
    void SizeColumns(platform::FlexGrid* grid, bool spread, int firstCol, int firstRow) override;
    bool FlexGridClick(platform::FlexGrid* grid, colErreurs& errors) override;
    bool FlexGridDblClick(platform::FlexGrid* grid, colErreurs& errors) override;
    bool FlexGridRowClicked(platform::FlexGrid* grid, colErreurs& errors) override;
    bool FlexGridClearBackColor(platform::FlexGrid* grid, colErreurs& errors) override;
    bool FlexGridHasSelectedObjects(platform::FlexGrid* grid) override;
    // The error is a pointer here, not a list, and is forwarded without a null check.
    bool FlexGridRestoreSelection(platform::FlexGrid* grid, bool reselect, vb::Err* err) override;
    bool FlexGridGetSelectedConcentrateurs(platform::FlexGrid* grid, colConcentrateurs& result,
                                           colErreurs& errors) override;
    bool FlexGridGetSelEquipements(platform::FlexGrid* grid, qint32 kind,
                                   mdlFunctions::SelectedEquipements& result, colErreurs& errors) override;
    // The reference to the shared pointer lets the routine replace the caller's collection as well
    // as fill it.
    bool FlexGridGetSelModulesFinaux(platform::FlexGrid* grid, std::shared_ptr<colModulesFinaux>& result,
                                     colErreurs& errors) override;
    bool FlexGridGetSelNodarras(platform::FlexGrid* grid, std::shared_ptr<colNodarrasBD>& result,
                                colErreurs& errors) override;
    bool FlexGridGetSelRepeteurs(platform::FlexGrid* grid, std::shared_ptr<colRepeteurs>& result,
                                 colErreurs& errors) override;
    bool FlexGridGetLevelRepeteur(const ObjectRef& device, qint16& level, colErreurs& errors) override;
    platform::FlexGrid* GetEquipmentTypeGrid(QWidget* frm, vb::Err* err) override;
};
