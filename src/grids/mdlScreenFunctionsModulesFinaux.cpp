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
#include "model/clsCommune.h"
#include "model/clsEmplacement.h"
#include "model/clsFamilleModFinaux.h"
#include "model/clsFlexGrid.h"
#include "model/clsModuleFinal.h"
#include "model/clsStatut.h"
#include "model/colCheminReseaux.h"
#include "model/colMateriels.h"
#include "model/mdlFunctions.h"
#include "platform/ui/FlexGrid.h"

namespace mdlScreenFunctions {

namespace {

const QString kModule = QStringLiteral("mdlScreenFunctions");
const QString kProcedure = QStringLiteral("DisplayAllModulesFinaux");
constexpr qint32 kTextEndPoints = 6;

using Module = clsModuleFinal;

// The columns whose text needs no conversion that can fail.
struct Column
{
    const char* name;
    QString (*text)(const Module&);
};

QString meterReference(const Module& module, const char* input)
{
    if (!module.Materiels) return QString();
    const auto meter = module.Materiels->Item(QString::fromLatin1(input));
    return meter ? meter->Reference : QString();
}

const Column kColumns[] = {
    {"EQP_ID", [](const Module& m) { return GridRowImage::IntegerText(m.lngEquipementId); }},
    {"EQP_NOM", [](const Module& m) { return m.strNom; }},
    {"EQP_NUM_VOIE", [](const Module& m) { return m.strNumeroVoie; }},
    {"EQP_ADRESSE", [](const Module& m) { return m.strAdresse; }},
    {"EQP_NIVEAU", [](const Module& m) { return m.strNiveau; }},
    {"EQP_PORTE", [](const Module& m) { return m.strPorte; }},
    {"EQP_COUR", [](const Module& m) { return m.strCour; }},
    {"EQP_PORTE_INT", [](const Module& m) { return m.strPorteInterieure; }},
    {"EPQ_CODE", [](const Module& m) { return m.strCodeEntree; }},
    {"EQP_CODE_POSTAL", [](const Module& m) { return m.strCodePostal; }},
    {"COM_LIBELLE", [](const Module& m) { return m.Commune ? m.Commune->strCommuneLibelle : QString(); }},
    {"EPL_LIBELLE",
     [](const Module& m) { return m.emplacement ? m.emplacement->strEmplacementLibelle : QString(); }},
    {"MTS_REF_A", [](const Module& m) { return meterReference(m, "A"); }},
    {"MTS_REF_B", [](const Module& m) { return meterReference(m, "B"); }},
    {"MTS_REF_C", [](const Module& m) { return meterReference(m, "C"); }},
    {"MTS_REF_D", [](const Module& m) { return meterReference(m, "D"); }},
    {"MFX_APERE", [](const Module& m) { return GridRowImage::BooleanText(m.blnApere); }},
    {"EQP_COMM", [](const Module& m) { return m.strCommentaire; }},
    {"FMF_LIBELLE",
     [](const Module& m) { return m.FamilleHardware ? m.FamilleHardware->strFamilleLibelle : QString(); }},
    {"EQP_DATE_CRE", [](const Module& m) { return m.strDateCreation; }},
    {"EQP_DATE_MODIF", [](const Module& m) { return m.strDateModification; }},
    {"MFX_CONF_MAJ", [](const Module& m) { return GridRowImage::BooleanText(m.blnConfMaj); }},
    {"MFX_DATE_CONF_MAJ", [](const Module& m) { return m.strDateConfMaj; }},
    {"MFX_ID_EQUIPEMENT", [](const Module& m) { return m.strIdEquipement; }},
};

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
    for (const Column& column : kColumns)
        if (!row.Set(column.name, column.text(*module), err)) return false;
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
