/*
 * Lists the end modules at the ends of a root's paths. steps turns each path into one deferred
 * step, and the shared DisplayRootList gets that function through kList, along with the grid, the
 * paths and the toolbar refresh. A step writes its row only when it is called, and it reports a
 * bad address through result but a stopping failure through err.
 */
#include "core/SharedTexts.h"
#include "grids/DeviceListFillers.h"
#include "grids/GridRowImage.h"
#include "grids/mdlScreenFunctionsDeviceLists.h"

#include "core/colErreurs.h"
#include "model/clsCheminReseau.h"
#include "model/clsModuleFinal.h"
#include "model/clsStatut.h"
#include "model/colCheminReseaux.h"
#include "model/mdlFunctions.h"
#include "platform/ui/FlexGrid.h"

namespace mdlScreenFunctions {

namespace {

using MdlScreenFunctionsModulesFinauxModule = clsModuleFinal;

// A module without status stops the work.
bool mdlScreenFunctionsModulesFinauxAppendRow(
    platform::FlexGrid* grid, const GridColumnMap& columns,
    const std::shared_ptr<MdlScreenFunctionsModulesFinauxModule>& module, bool& result, colErreurs& errors,
    vb::Err* err)
{
    // Tested before the row is built, so the grid gets nothing for this module.
    if (!module->Statut) {
        err->raise(vb::errObjectNotSet);
        return false;
    }
    GridRowImage row(columns);
    QString address;
    if (!GridRowImage::AddressText(module->strAdresseRadio(), address, errors)) result = false;
    if (!row.Set("EQP_ADRESSE_RADIO", address, err) ||
        !row.Set("STA_LIBELLE", module->Statut->strStatutLibelle, err) ||
        !row.Set("MODE_RELEVE", mdlFunctions::GetModeReleveText(module), err))
        return false;
    if (!devicelists::SetEndModuleColumns(row, devicelists::EndModuleList::Root, *module, err)) return false;
    grid->AddRow(row.Cells());
    return true;
}

// One step a path: the row of the end module it ends at, if any.
std::vector<devicelists::RootStep> steps(const colCheminReseaux& paths)
{
    std::vector<devicelists::RootStep> found;
    for (const auto& path : paths.NewEnum()) {
        const auto module =
            std::dynamic_pointer_cast<MdlScreenFunctionsModulesFinauxModule>(path->EquipementFinal());
        // The module is captured as a shared pointer by value, which keeps it alive until the step
        // runs, after this loop is over.
        found.push_back([module](platform::FlexGrid* grid, const GridColumnMap& columns, bool& result,
                                 colErreurs& errors, vb::Err* err) {
            // A path without an end module succeeds without a row, so the number of steps still
            // equals the number of paths: five paths of which one ends in a hub give five steps
            // and four rows.
            return !module ||
                   mdlScreenFunctionsModulesFinauxAppendRow(grid, columns, module, result, errors, err);
        });
    }
    return found;
}

const devicelists::RootList kList{"DisplayAllModulesFinaux", sharedtexts::kEndPointsType, false, true, steps};

} // namespace

bool DisplayAllModulesFinaux(platform::FlexGrid* grid, const std::shared_ptr<colCheminReseaux>& paths,
                             const ToolbarRefresh& refreshToolbar, colErreurs& errors)
{
    return devicelists::DisplayRootList(grid, paths, refreshToolbar, errors, kList);
}

} // namespace mdlScreenFunctions
