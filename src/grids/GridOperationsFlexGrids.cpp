#include "grids/GridOperationsFlexGrids.h"

#include "core/colErreurs.h"
#include "grids/mdlFunctionsGridDoubleClick.h"
#include "grids/mdlFunctionsGridReaders.h"
#include "grids/mdlFunctionsGridSelection.h"
#include "grids/mdlScreenFunctionsDeviceLists.h"
#include "grids/mdlScreenFunctionsGrids.h"
#include "mainwindow/frmParameters.h"
#include "mainwindow/mdlScreenFunctionsMainWindow.h"
#include "model/colFlexGrids.h"
#include "model/mdlFunctions.h"

bool GridOperationsFlexGrids::FlexGridHasSelectedObjects(platform::FlexGrid* grid)
{
    return mdlFunctions::FlexGridHasSelectedObjects(grid);
}

platform::FlexGrid* GridOperationsFlexGrids::GetEquipmentTypeGrid(QWidget* frm, vb::Err* err)
{
    return mdlFunctions::GetEquipmentTypeGrid(frm, err);
}

bool GridOperationsFlexGrids::FlexGridGetSelectedConcentrateurs(platform::FlexGrid* grid,
                                                                colConcentrateurs& result, colErreurs& errors)
{
    return mdlFunctions::FlexGridGetSelectedConcentrateurs(grid, result, errors);
}

bool GridOperationsFlexGrids::FlexGridGetSelRepeteurs(platform::FlexGrid* grid,
                                                      std::shared_ptr<colRepeteurs>& result,
                                                      colErreurs& errors)
{
    return mdlFunctions::FlexGridGetSelRepeteurs(grid, result, errors);
}

bool GridOperationsFlexGrids::FlexGridGetSelModulesFinaux(platform::FlexGrid* grid,
                                                          std::shared_ptr<colModulesFinaux>& result,
                                                          colErreurs& errors)
{
    return mdlFunctions::FlexGridGetSelModulesFinaux(grid, result, errors);
}

bool GridOperationsFlexGrids::FlexGridGetSelNodarras(platform::FlexGrid* grid,
                                                     std::shared_ptr<colNodarrasBD>& result,
                                                     colErreurs& errors)
{
    return mdlFunctions::FlexGridGetSelNodarras(grid, result, errors);
}

bool GridOperationsFlexGrids::FlexGridGetSelRepeteursSynch(platform::FlexGrid* grid,
                                                           std::shared_ptr<SynchDevices>& result,
                                                           colErreurs& errors)
{
    return mdlFunctions::FlexGridGetSelRepeteursSynch(grid, result, errors);
}

bool GridOperationsFlexGrids::FlexGridGetSelModulesSynch(platform::FlexGrid* grid,
                                                         std::shared_ptr<SynchDevices>& result,
                                                         colErreurs& errors)
{
    return mdlFunctions::FlexGridGetSelModulesSynch(grid, result, errors);
}

bool GridOperationsFlexGrids::FlexGridGetSelEquipements(platform::FlexGrid* grid, qint32 kind,
                                                        SelectedDevices& result, colErreurs& errors)
{
    return mdlFunctions::FlexGridGetSelEquipements(grid, kind, result, errors);
}

bool GridOperationsFlexGrids::FlexGridGetLevelRepeteur(const ObjectRef& device, qint16& level,
                                                       colErreurs& errors)
{
    return mdlFunctions::FlexGridGetLevelRepeteur(device, level, errors);
}

bool GridOperationsFlexGrids::InitFlexGrids(colFlexGrids& grids, colErreurs& errors)
{
    return mdlScreenFunctions::InitFlexGrids(grids, errors);
}

bool GridOperationsFlexGrids::InitFlexGrid(platform::FlexGrid* grid, colErreurs& errors)
{
    const auto grids = mdlFunctions::FlexGrids();
    if (!grids) {
        errors.AddRuntime(vb::makeErr(vb::errObjectNotSet), QStringLiteral("mdlScreenFunctions"),
                          QStringLiteral("InitFlexGrid"));
        return false;
    }
    return mdlScreenFunctions::InitFlexGrid(*grids, grid, errors);
}

bool GridOperationsFlexGrids::SizeColumns(platform::FlexGrid* grid, bool spread, int firstCol, int firstRow,
                                          colErreurs&)
{
    mdlScreenFunctions::SizeColumns(grid, spread, firstCol, firstRow);
    return true;
}

bool GridOperationsFlexGrids::TranslateFlexGrids(colFlexGrids& grids, colErreurs& errors)
{
    return mdlScreenFunctions::TranslateFlexGrids(grids, errors);
}

bool GridOperationsFlexGrids::FlexGridClearBackColor(platform::FlexGrid* grid, colErreurs& errors)
{
    return mdlFunctions::FlexGridClearBackColor(grid, errors);
}

bool GridOperationsFlexGrids::FlexGridClick(platform::FlexGrid* grid, colErreurs& errors)
{
    return mdlFunctions::FlexGridClick(grid, errors);
}

bool GridOperationsFlexGrids::FlexGridRowClicked(platform::FlexGrid* grid, colErreurs& errors)
{
    return mdlFunctions::FlexGridRowClicked(grid, errors);
}

bool GridOperationsFlexGrids::FlexGridDblClick(platform::FlexGrid* grid, colErreurs& errors)
{
    return mdlFunctions::FlexGridDblClick(grid, errors);
}

namespace {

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

// The hub toolbar's buttons follow every refill of the hub grid.
mdlScreenFunctions::ToolbarRefresh hubButtonsOf(frmParameters* frm)
{
    return [frm](colErreurs& list) { return mdlScreenFunctions::InitBtnNodarrasState(frm, list); };
}

} // namespace

bool GridOperationsFlexGrids::DisplayAllConcentrateurs(frmParameters* frm, colErreurs& errors)
{
    const auto refresh = [frm](colErreurs& list) {
        return mdlScreenFunctions::InitBtnConcentrateurState(frm, list);
    };
    return mdlScreenFunctions::DisplayAllConcentrateurs(frm ? frm->msgConcentrateurs : nullptr,
                                                        filterCombosOf(frm),
                                                        frm ? frm->treEquipements : nullptr, refresh, errors);
}

bool GridOperationsFlexGrids::DisplayConcentrateurRows(frmParameters* frm, colErreurs& errors)
{
    return mdlScreenFunctions::DisplayConcentrateurRows(frm ? frm->msgConcentrateurs : nullptr, errors);
}

bool GridOperationsFlexGrids::DisplayAllRootsNodarras(frmParameters* frm, colErreurs& errors)
{
    return mdlScreenFunctions::DisplayAllRootsNodarras(frm ? frm->msgNodarras : nullptr, filterCombosOf(frm),
                                                       frm ? frm->treEquipements : nullptr, hubButtonsOf(frm),
                                                       errors);
}

bool GridOperationsFlexGrids::DisplayAllNodarras(frmParameters* frm, qint32 rootId,
                                                 const std::shared_ptr<colCheminReseaux>& paths,
                                                 colErreurs& errors, bool all, bool relaysOnly)
{
    return mdlScreenFunctions::DisplayAllNodarras(frm ? frm->msgNodarras : nullptr, rootId, paths,
                                                  hubButtonsOf(frm), errors, all, relaysOnly);
}
