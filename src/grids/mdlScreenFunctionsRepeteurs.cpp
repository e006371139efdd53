#include "grids/DeviceListFillers.h"
#include "grids/GridDescriptor.h"
#include "grids/GridRowImage.h"
#include "grids/RSSICells.h"
#include "grids/mdlFunctionsGridSelection.h"
#include "grids/mdlScreenFunctionsDeviceLists.h"

#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "model/ColCheminRepeteurs.h"
#include "model/ProgressDisplay.h"
#include "model/clsCheminRepeteur.h"
#include "model/clsCheminReseau.h"
#include "model/clsCommune.h"
#include "model/clsFamilleRepeteur.h"
#include "model/clsFlexGrid.h"
#include "model/clsRepeteur.h"
#include "model/clsStatut.h"
#include "model/colCheminReseaux.h"
#include "model/colRepeteurs.h"
#include "platform/ui/FlexGrid.h"

#include <QSet>

namespace mdlScreenFunctions {

namespace {

const QString kModule = QStringLiteral("mdlScreenFunctions");
const QString kProcedure = QStringLiteral("DisplayAllRepeteurs");
constexpr qint32 kTextRepeaters = 5;

using Repeater = clsRepeteur;

// The columns whose text needs no conversion that can fail.
const devicelists::Column<Repeater> kColumns[] = {
    {"EQP_ID", [](const Repeater& r) { return GridRowImage::IntegerText(r.lngEquipementId); }},
    {"EQP_NOM", [](const Repeater& r) { return r.strNom; }},
    {"EQP_NUM_VOIE", [](const Repeater& r) { return r.strNumeroVoie; }},
    {"EQP_ADRESSE", [](const Repeater& r) { return r.strAdresse; }},
    {"EQP_NIVEAU", [](const Repeater& r) { return r.strNiveau; }},
    {"EQP_PORTE", [](const Repeater& r) { return r.strPorte; }},
    {"EQP_COUR", [](const Repeater& r) { return r.strCour; }},
    {"EQP_PORTE_INT", [](const Repeater& r) { return r.strPorteInterieure; }},
    {"EPQ_CODE", [](const Repeater& r) { return r.strCodeEntree; }},
    {"EQP_CODE_POSTAL", [](const Repeater& r) { return r.strCodePostal; }},
    {"COM_LIBELLE", [](const Repeater& r) { return r.Commune ? r.Commune->strCommuneLibelle : QString(); }},
    {"EQP_COMM", [](const Repeater& r) { return r.strCommentaire; }},
    {"EQP_DATE_CRE", [](const Repeater& r) { return r.strDateCreation; }},
    {"EQP_DATE_MODIF", [](const Repeater& r) { return r.strDateModification; }},
};

// The repeaters of the paths in the order first met.
colRepeteurs collect(const colCheminReseaux& paths)
{
    colRepeteurs found;
    // The devices met, so that each is cast and tested once however many hops it relays, and the
    // repeater ids taken.
    QSet<const clsObject*> met;
    QSet<qint32> ids;
    paths.ForEach([&](const std::shared_ptr<clsCheminReseau>& path) {
        if (!path->CheminRepeteurs) return;
        path->CheminRepeteurs->ForEach([&](const std::shared_ptr<clsCheminRepeteur>& hop) {
            const ObjectRef& device = hop->objEquipementReal();
            const qsizetype known = met.size();
            met.insert(device.get());
            if (met.size() == known) return;
            // A repeater is stored as itself; a relaying hub is no repeater.
            const auto repeater = std::dynamic_pointer_cast<Repeater>(device);
            if (!repeater || ids.contains(repeater->lngEquipementId)) return;
            ids.insert(repeater->lngEquipementId);
            found.Insert(repeater);
        });
    });
    return found;
}

// A repeater without status or family stops the work.
bool appendRow(platform::FlexGrid* grid, const GridColumnMap& columns, const Repeater& repeater, bool& result,
               colErreurs& errors, vb::Err* err)
{
    if (!repeater.Statut || !repeater.FamilleHardware) {
        err->raise(vb::errObjectNotSet);
        return false;
    }
    GridRowImage row(columns);
    QString address;
    if (!GridRowImage::AddressText(repeater.strAdresseRadio(), address, errors)) result = false;
    if (!row.Set("EQP_ADRESSE_RADIO", address, err) ||
        !row.Set("STA_LIBELLE", repeater.Statut->strStatutLibelle, err) ||
        !row.Set("FMR_LIBELLE", repeater.FamilleHardware->strFamilleLibelle, err))
        return false;
    if (!devicelists::SetColumns(row, kColumns, repeater, err)) return false;
    grid->AddItem(row.Text());
    return true;
}

bool fill(platform::FlexGrid* grid, const colRepeteurs& repeaters,
          std::unique_ptr<ProgressTreatment>& progress, const ToolbarRefresh& refreshToolbar, bool& result,
          colErreurs& errors, vb::Err* err)
{
    // A grid without descriptor cannot be filled: that is a failure, not an empty list.
    const auto descriptor = GridDescriptor::Of(grid, err);
    if (!descriptor) return false;
    grid->setVisible(false);
    progress = NewProgressTreatment();
    progress->StartTreatment(mdlResources::GetResString(kTextRepeaters));
    progress->InitPrgBar(repeaters.Count() + 1);
    const GridColumnMap columns(*descriptor);
    for (const auto& repeater : repeaters.NewEnum()) {
        if (!appendRow(grid, columns, *repeater, result, errors, err)) return false;
        progress->IncTreatment();
    }
    if (!mdlFunctions::FlexGridRestoreSelection(grid, false, err)) return false;
    grid->setVisible(true);
    if (refreshToolbar && !refreshToolbar(errors)) core::ShowErrors(errors);
    progress->EndTreatment();
    return true;
}

} // namespace

bool DisplayAllRepeteurs(platform::FlexGrid* grid, const std::shared_ptr<colCheminReseaux>& paths,
                         const ToolbarRefresh& refreshToolbar, colErreurs& errors)
{
    bool result = true;
    vb::Err err;
    if (!EmptyDataRows(grid, &err)) {
        errors.AddRuntime(err, kModule, kProcedure);
        return false;
    }
    const colRepeteurs repeaters = paths ? collect(*paths) : colRepeteurs();
    if (repeaters.Count() == 0) {
        RSSICells::SetBusy(grid, false);
        return true;
    }
    RSSICells::SetBusy(grid, true);
    std::unique_ptr<ProgressTreatment> progress;
    if (!fill(grid, repeaters, progress, refreshToolbar, result, errors, &err)) {
        if (progress) progress->EndTreatment();
        grid->setVisible(true);
        errors.AddRuntime(err, kModule, kProcedure);
        result = false;
    }
    RSSICells::SetBusy(grid, false);
    return result;
}

} // namespace mdlScreenFunctions
