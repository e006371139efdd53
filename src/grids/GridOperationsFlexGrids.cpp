/*
 * Answers the main window's grid operations by passing each one to a routine in mdlFunctions or
 * mdlScreenFunctions and returning its result unchanged. The list fillers take single controls
 * rather than the form, so the methods pick what they need out of frm first. Toolbar updates go
 * the other way, as callbacks handed to the filler. The class keeps no state of its own.
 */
#include "grids/GridOperationsFlexGrids.h"

#include "grids/mdlFunctionsGridDoubleClick.h"
#include "grids/mdlScreenFunctionsDeviceLists.h"
#include "mainwindow/frmParameters.h"
#include "mainwindow/mdlScreenFunctionsMainWindow.h"

bool GridOperationsFlexGrids::FlexGridDblClick(platform::FlexGrid* grid, colErreurs& errors)
{
    return mdlFunctions::FlexGridDblClick(grid, errors);
}

namespace {

// Without a form the combos are handed over as default-constructed, so the callers need no null
// check of their own.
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
    // The callback captures the bare pointer and owns nothing: the form must outlive the last call
    // of it. A null frm is passed on as it is.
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
    // Takes neither combos, tree nor toolbar callback, unlike DisplayAllConcentrateurs.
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
    // rootId and paths choose the hubs here, so no combos or tree are passed.
    return mdlScreenFunctions::DisplayAllNodarras(frm ? frm->msgNodarras : nullptr, rootId, paths,
                                                  hubButtonsOf(frm), errors, all, relaysOnly);
}
