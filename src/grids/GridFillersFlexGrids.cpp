/*
 * Passes the grid calls of the network tree and the dialogs to the mdlScreenFunctions fillers,
 * adding what those need from the main window: the network page's controls, or a callback that
 * refreshes the matching toolbar. The window is held weakly, so each call reads the pointer afresh
 * and may find it null.
 */
#include "grids/GridFillersFlexGrids.h"

#include "grids/mdlScreenFunctionsDeviceLists.h"
#include "grids/mdlScreenFunctionsTreeSelection.h"
#include "mainwindow/frmParameters.h"
#include "mainwindow/mdlScreenFunctionsMainWindow.h"

GridFillersFlexGrids::GridFillersFlexGrids(frmParameters* frm) : m_frm(frm) {}

bool GridFillersFlexGrids::UpdateFlexGridsContent(const ObjectRef& root, const ObjectRef& device,
                                                  const platform::TreeNode& node, colErreurs& errors)
{
    mdlScreenFunctions::NetworkPageGrids page;
    // With the window gone, the page goes on as constructed, without its controls, and the filler
    // is still called.
    if (m_frm) {
        page.cmbEquipmentType = m_frm->cmbEquipmentType;
        page.msgNodarrasAffectes = m_frm->msgNodarrasAffectes;
        page.msgRepeteursAffectes = m_frm->msgRepeteursAffectes;
        page.msgFlowMetersAffectes = m_frm->msgFlowMetersAffectes;
        page.msgInfoEquipement = m_frm->msgInfoEquipement;
    }
    return mdlScreenFunctions::UpdateFlexGridsContent(page, root, device, node, errors);
}

bool GridFillersFlexGrids::DisplayAllModulesFinaux(platform::FlexGrid* grid,
                                                   const std::shared_ptr<colCheminReseaux>& paths,
                                                   colErreurs& errors)
{
    // The lambda captures this local copy and not the object, so the refresh uses the window found
    // at the start of the call.
    frmParameters* frm = m_frm;
    const auto refresh = [frm](colErreurs& list) {
        return mdlScreenFunctions::InitBtnFlowMeterState(frm, list);
    };
    return mdlScreenFunctions::DisplayAllModulesFinaux(grid, paths, refresh, errors);
}

bool GridFillersFlexGrids::DisplayAllRepeteurs(platform::FlexGrid* grid,
                                               const std::shared_ptr<colCheminReseaux>& paths,
                                               colErreurs& errors)
{
    frmParameters* frm = m_frm;
    const auto refresh = [frm](colErreurs& list) {
        return mdlScreenFunctions::InitBtnRepeatersState(frm, list);
    };
    return mdlScreenFunctions::DisplayAllRepeteurs(grid, paths, refresh, errors);
}
