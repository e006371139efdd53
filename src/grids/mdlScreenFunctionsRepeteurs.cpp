#include "core/SharedTexts.h"
#include "grids/DeviceListFillers.h"
#include "grids/GridRowImage.h"
#include "grids/mdlScreenFunctionsDeviceLists.h"

#include "core/colErreurs.h"
#include "core/mdlLanguageForms.h"
#include "model/ColCheminRepeteurs.h"
#include "model/clsCheminRepeteur.h"
#include "model/clsCheminReseau.h"
#include "model/clsCommune.h"
#include "model/clsFamilleRepeteur.h"
#include "model/clsRepeteur.h"
#include "model/clsStatut.h"
#include "model/colCheminReseaux.h"
#include "model/colRepeteurs.h"
#include "platform/ui/FlexGrid.h"

#include <QSet>

namespace mdlScreenFunctions {

namespace {

using Repeater = clsRepeteur;

// The columns whose text needs no conversion that can fail.
const devicelists::Column<Repeater> kMdlScreenFunctionsRepeteursColumns[] = {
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
    {"EQP_DATE_CRE", [](const Repeater& r) { return mdlLanguageForms::DateText(r.strDateCreation); }},
    {"EQP_DATE_MODIF", [](const Repeater& r) { return mdlLanguageForms::DateText(r.strDateModification); }},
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
bool mdlScreenFunctionsRepeteursAppendRow(platform::FlexGrid* grid, const GridColumnMap& columns,
                                          const Repeater& repeater, bool& result, colErreurs& errors,
                                          vb::Err* err)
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
    if (!devicelists::SetColumns(row, kMdlScreenFunctionsRepeteursColumns, repeater, err)) return false;
    grid->AddRow(row.Cells());
    return true;
}

// One step a repeater of the paths.
std::vector<devicelists::RootStep> mdlScreenFunctionsRepeteursSteps(const colCheminReseaux& paths)
{
    std::vector<devicelists::RootStep> found;
    for (const auto& repeater : collect(paths).NewEnum())
        found.push_back([repeater](platform::FlexGrid* grid, const GridColumnMap& columns, bool& result,
                                   colErreurs& errors, vb::Err* err) {
            return mdlScreenFunctionsRepeteursAppendRow(grid, columns, *repeater, result, errors, err);
        });
    return found;
}

// Sized to their texts as the other lists are: the widths of the empty list cut a long town,
// name, family or date.
const devicelists::RootList kMdlScreenFunctionsRepeteursList{
    "DisplayAllRepeteurs", sharedtexts::kRepeatersType, true, true, mdlScreenFunctionsRepeteursSteps};

} // namespace

bool DisplayAllRepeteurs(platform::FlexGrid* grid, const std::shared_ptr<colCheminReseaux>& paths,
                         const ToolbarRefresh& refreshToolbar, colErreurs& errors)
{
    return devicelists::DisplayRootList(grid, paths, refreshToolbar, errors,
                                        kMdlScreenFunctionsRepeteursList);
}

} // namespace mdlScreenFunctions
