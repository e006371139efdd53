/*
 * Refreshes the network page's grids for the active node in a chain where a step runs only once
 * the one before has succeeded. The root supplies the paths, the fillers write the assigned grids
 * from them, the device supplies the property list, and the grid matching the combo is finished
 * and shown last. A filler that fails ends the chain, so the grids after it keep their former rows
 * and visibility does not change. A failed filter or sort is softer: it turns the shared result
 * flag to False and the work goes on.
 */
#include "core/SharedTexts.h"
#include "grids/core/mdlFunctionsGridSelection.h"
#include "grids/core/mdlFunctionsGridSortFilter.h"
#include "grids/mdlScreenFunctionsTreeSelection.h"

#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "model/clsConcentrateur.h"
#include "model/clsNodarraDB.h"
#include "model/mdlLorvane.h"
#include "platform/ui/FlexGrid.h"

#include <QComboBox>

namespace mdlScreenFunctions {

namespace {

const QString kMdlScreenFunctionsUpdateGridsModule = QStringLiteral("mdlScreenFunctions");
const QString kProcedure = QStringLiteral("UpdateFlexGridsContent");

using TreeFiller = bool (*)(platform::FlexGrid*, const std::shared_ptr<colCheminReseaux>&,
                            const platform::TreeNode&, colErreurs&);

// The three assigned grids in the order they are refilled.
struct Assigned
{
    TreeFiller fill;
    // A pointer to member, so the table is tied to no page: the call resolves it against whichever
    // NetworkPageGrids it was given.
    platform::FlexGrid* NetworkPageGrids::*grid;
};
const Assigned kAssigned[] = {
    {DisplayNQZOnTreeViewSelection, &NetworkPageGrids::msgNodarrasAffectes},
    {DisplayRepOnTreeViewSelection, &NetworkPageGrids::msgRepeteursAffectes},
    {DisplayMFOnTreeViewSelection, &NetworkPageGrids::msgFlowMetersAffectes},
};

// The chosen grid is filtered, sorted and re-marked; a filter or sort that fails only makes the
// result False. The three grids are then shown exactly when the combo names their type.
bool showChosen(const NetworkPageGrids& page, bool& result, colErreurs& errors, vb::Err* err)
{
    if (!page.cmbEquipmentType || !page.msgFlowMetersAffectes || !page.msgNodarrasAffectes ||
        !page.msgRepeteursAffectes) {
        err->raise(vb::errObjectNotSet);
        return false;
    }
    const QString type = page.cmbEquipmentType->currentText();
    const QString endPoints = mdlResources::GetResString(sharedtexts::kEndPoints);
    const QString hubs = mdlResources::GetResString(sharedtexts::kHubs);
    // Any text other than the end points' or hubs' picks the repeater grid here, but the
    // visibility test below compares all three texts exactly. A text matching none of them
    // therefore still filters and sorts the repeater grid, then hides all three.
    platform::FlexGrid* chosen = type == endPoints ? page.msgFlowMetersAffectes
                                 : type == hubs    ? page.msgNodarrasAffectes
                                                   : page.msgRepeteursAffectes;
    if (!mdlFunctions::FlexGridDoColumnFilter(chosen, errors)) result = false;
    if (!mdlFunctions::FlexGridDoSortColumn(chosen, errors)) result = false;
    // A failure here leaves before the visibility calls, so the grid shown until now stays shown;
    // the caller records err.
    if (!mdlFunctions::FlexGridRestoreSelection(chosen, true, err)) return false;
    page.msgFlowMetersAffectes->setVisible(type == endPoints);
    page.msgNodarrasAffectes->setVisible(type == hubs);
    page.msgRepeteursAffectes->setVisible(type == mdlResources::GetResString(sharedtexts::kRepeaters));
    return true;
}

} // namespace

bool PathsOfRoot(const ObjectRef& root, std::shared_ptr<colCheminReseaux>& paths, vb::Err* err)
{
    // The casts below test the object StoredObjectOf returns, not the root itself; paths is
    // assigned only when one of them matches.
    const ObjectRef object = mdlLorvane::StoredObjectOf(root);
    if (const auto concentrator = std::dynamic_pointer_cast<clsConcentrateur>(object)) {
        paths = concentrator->CheminsReseaux;
        return true;
    }
    if (const auto hub = std::dynamic_pointer_cast<clsNodarraDB>(object)) {
        paths = hub->CheminsReseaux;
        return true;
    }
    if (err) err->raise(vb::errNoSuchMember);
    return false;
}

bool UpdateFlexGridsContent(const NetworkPageGrids& page, const ObjectRef& root, const ObjectRef& device,
                            const platform::TreeNode& node, colErreurs& errors)
{
    if (!root) {
        errors.AddBusiness(mdlResources::GetResString(sharedtexts::kInvalidObject),
                           kMdlScreenFunctionsUpdateGridsModule, kProcedure);
        return false;
    }
    vb::Err err;
    std::shared_ptr<colCheminReseaux> paths;
    if (!PathsOfRoot(root, paths, &err)) {
        errors.AddRuntime(err, kMdlScreenFunctionsUpdateGridsModule, kProcedure);
        return false;
    }
    for (const Assigned& assigned : kAssigned)
        if (!assigned.fill(page.*assigned.grid, paths, node, errors)) return false;
    if (!DisplayActiveNodeProperties(page.msgInfoEquipement, device, errors)) return false;
    bool result = true;
    // True means the work reached its end, even if result was turned to False on the way; only the
    // other outcome leaves an error in err to record.
    if (showChosen(page, result, errors, &err)) return result;
    errors.AddRuntime(err, kMdlScreenFunctionsUpdateGridsModule, kProcedure);
    return false;
}

} // namespace mdlScreenFunctions
