#include "grids/DeviceListFillers.h"
#include "grids/GridDescriptor.h"
#include "grids/GridRowImage.h"
#include "grids/RSSICells.h"
#include "grids/mdlFunctionsGridSelection.h"
#include "grids/mdlScreenFunctionsDeviceLists.h"
#include "grids/mdlScreenFunctionsGrids.h"

#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "model/ProgressDisplay.h"
#include "model/clsCheminReseau.h"
#include "model/clsFlexGrid.h"
#include "model/clsModuleFinal.h"
#include "model/clsStatut.h"
#include "model/colCheminReseaux.h"
#include "model/mdlFunctions.h"
#include "platform/ui/FlexGrid.h"

namespace mdlScreenFunctions {

namespace {

const QString kModule = QStringLiteral("mdlScreenFunctions");
const QString kProcedure = QStringLiteral("DisplayAllModulesFinaux");
constexpr qint32 kTextEndPoints = 6;

using Module = clsModuleFinal;

// A module without status stops the work.
bool appendRow(platform::FlexGrid* grid, const GridColumnMap& columns, const std::shared_ptr<Module>& module,
               bool& result, colErreurs& errors, vb::Err* err)
{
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
    grid->AddItem(row.Text());
    return true;
}

bool fill(platform::FlexGrid* grid, const clsFlexGrid& descriptor, const colCheminReseaux& paths,
          ProgressTreatment& progress, const ToolbarRefresh& refreshToolbar, bool& result, colErreurs& errors,
          vb::Err* err)
{
    progress.StartTreatment(mdlResources::GetResString(kTextEndPoints));
    progress.InitPrgBar(paths.Count() + 1);
    const GridColumnMap columns(descriptor);
    for (const auto& path : paths.NewEnum()) {
        if (const auto module = std::dynamic_pointer_cast<Module>(path->EquipementFinal()))
            if (!appendRow(grid, columns, module, result, errors, err)) return false;
        progress.IncTreatment();
    }
    SizeColumns(grid, true, 3, 2);
    if (!mdlFunctions::FlexGridRestoreSelection(grid, false, err)) return false;
    if (refreshToolbar && !refreshToolbar(errors)) core::ShowErrors(errors);
    progress.EndTreatment();
    grid->setVisible(true);
    return true;
}

} // namespace

bool DisplayAllModulesFinaux(platform::FlexGrid* grid, const std::shared_ptr<colCheminReseaux>& paths,
                             const ToolbarRefresh& refreshToolbar, colErreurs& errors)
{
    bool result = true;
    vb::Err err;
    const auto descriptor = GridDescriptor::Of(grid, &err);
    if (!descriptor || !EmptyDataRows(grid, &err)) {
        if (grid) grid->setVisible(true);
        RSSICells::SetBusy(grid, false);
        errors.AddRuntime(err, kModule, kProcedure);
        return false;
    }
    if (paths) {
        grid->setVisible(false);
        RSSICells::SetBusy(grid, true);
        const auto progress = NewProgressTreatment();
        if (!fill(grid, *descriptor, *paths, *progress, refreshToolbar, result, errors, &err)) {
            progress->EndTreatment();
            grid->setVisible(true);
            errors.AddRuntime(err, kModule, kProcedure);
            result = false;
        }
    }
    RSSICells::SetBusy(grid, false);
    return result;
}

} // namespace mdlScreenFunctions
