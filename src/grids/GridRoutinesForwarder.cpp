/*
 * Carries each call made through the GridRoutines interface to the free function of the same name,
 * with the arguments in the same order and the result returned untouched. Layout calls go to
 * mdlScreenFunctions, while clicks, marks and device readers go to mdlFunctions. Nothing is
 * checked, cached or recorded on the way, so null grids and error lists reach the routines exactly
 * as the caller gave them. A new routine needs a pure virtual in the interface, an answer in
 * NotInstalled and a forward here.
 */
#include "grids/GridRoutinesForwarder.h"

#include "grids/mdlFunctionsGridDoubleClick.h"
#include "grids/mdlFunctionsGridSelection.h"
#include "grids/mdlScreenFunctionsGrids.h"

bool GridRoutinesForwarder::InitFlexGrids(colFlexGrids& grids, colErreurs& errors)
{
    return mdlScreenFunctions::InitFlexGrids(grids, errors);
}

bool GridRoutinesForwarder::InitFlexGrid(colFlexGrids& grids, platform::FlexGrid* grid, colErreurs& errors)
{
    return mdlScreenFunctions::InitFlexGrid(grids, grid, errors);
}

bool GridRoutinesForwarder::TranslateFlexGrids(colFlexGrids& grids, colErreurs& errors)
{
    return mdlScreenFunctions::TranslateFlexGrids(grids, errors);
}

// Has neither a result nor an error list, so the caller learns nothing about a failure from this
// call.
void GridRoutinesForwarder::SizeColumns(platform::FlexGrid* grid, bool spread, int firstCol, int firstRow)
{
    mdlScreenFunctions::SizeColumns(grid, spread, firstCol, firstRow);
}

bool GridRoutinesForwarder::FlexGridClick(platform::FlexGrid* grid, colErreurs& errors)
{
    return mdlFunctions::FlexGridClick(grid, errors);
}

bool GridRoutinesForwarder::FlexGridDblClick(platform::FlexGrid* grid, colErreurs& errors)
{
    return mdlFunctions::FlexGridDblClick(grid, errors);
}

bool GridRoutinesForwarder::FlexGridRowClicked(platform::FlexGrid* grid, colErreurs& errors)
{
    return mdlFunctions::FlexGridRowClicked(grid, errors);
}

bool GridRoutinesForwarder::FlexGridClearBackColor(platform::FlexGrid* grid, colErreurs& errors)
{
    return mdlFunctions::FlexGridClearBackColor(grid, errors);
}

bool GridRoutinesForwarder::FlexGridHasSelectedObjects(platform::FlexGrid* grid)
{
    return mdlFunctions::FlexGridHasSelectedObjects(grid);
}

// Reports through a single vb::Err instead of a colErreurs list; the caller has to move it into a
// list if it wants a record.
bool GridRoutinesForwarder::FlexGridRestoreSelection(platform::FlexGrid* grid, bool reselect, vb::Err* err)
{
    return mdlFunctions::FlexGridRestoreSelection(grid, reselect, err);
}

// Works on a collection object the caller already owns, whereas the module, hub and repeater
// readers below take a reference to a shared pointer.
bool GridRoutinesForwarder::FlexGridGetSelectedConcentrateurs(platform::FlexGrid* grid,
                                                              colConcentrateurs& result, colErreurs& errors)
{
    return mdlFunctions::FlexGridGetSelectedConcentrateurs(grid, result, errors);
}

bool GridRoutinesForwarder::FlexGridGetSelEquipements(platform::FlexGrid* grid, qint32 kind,
                                                      mdlFunctions::SelectedEquipements& result,
                                                      colErreurs& errors)
{
    return mdlFunctions::FlexGridGetSelEquipements(grid, kind, result, errors);
}

bool GridRoutinesForwarder::FlexGridGetSelModulesFinaux(platform::FlexGrid* grid,
                                                        std::shared_ptr<colModulesFinaux>& result,
                                                        colErreurs& errors)
{
    return mdlFunctions::FlexGridGetSelModulesFinaux(grid, result, errors);
}

bool GridRoutinesForwarder::FlexGridGetSelNodarras(platform::FlexGrid* grid,
                                                   std::shared_ptr<colNodarrasBD>& result, colErreurs& errors)
{
    return mdlFunctions::FlexGridGetSelNodarras(grid, result, errors);
}

bool GridRoutinesForwarder::FlexGridGetSelRepeteurs(platform::FlexGrid* grid,
                                                    std::shared_ptr<colRepeteurs>& result, colErreurs& errors)
{
    return mdlFunctions::FlexGridGetSelRepeteurs(grid, result, errors);
}

bool GridRoutinesForwarder::FlexGridGetLevelRepeteur(const ObjectRef& device, qint16& level,
                                                     colErreurs& errors)
{
    return mdlFunctions::FlexGridGetLevelRepeteur(device, level, errors);
}

platform::FlexGrid* GridRoutinesForwarder::GetEquipmentTypeGrid(QWidget* frm, vb::Err* err)
{
    return mdlFunctions::GetEquipmentTypeGrid(frm, err);
}
