#include "grids/GridDescriptor.h"
#include "grids/GridRowImage.h"
#include "grids/RSSICells.h"
#include "grids/mdlFunctionsGridSelection.h"
#include "grids/mdlScreenFunctionsGrids.h"
#include "grids/mdlScreenFunctionsTreeSelection.h"

#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "model/ProgressDisplay.h"
#include "model/clsCheminReseau.h"
#include "model/clsCommune.h"
#include "model/clsEmplacement.h"
#include "model/clsFlexGrid.h"
#include "model/clsModuleFinal.h"
#include "model/clsStatut.h"
#include "model/colCheminReseaux.h"
#include "model/colMateriels.h"
#include "model/mdlCollectionsFunctions.h"
#include "model/mdlFunctions.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/TreeView.h"

namespace mdlScreenFunctions {

namespace {

const QString kModule = QStringLiteral("mdlScreenFunctions");
const QString kProcedure = QStringLiteral("DisplayMFOnTreeViewSelection");
constexpr qint32 kTextEndPoints = 6;
constexpr int kRouteCells = 3;
const char* const kRouteColumns[kRouteCells] = {"REPETEUR1", "REPETEUR2", "REPETEUR3"};

using Module = clsModuleFinal;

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
    {"NUMVOIE", [](const Module& m) { return m.strNumeroVoie; }},
    {"ADRESSE", [](const Module& m) { return m.strAdresse; }},
    {"NIVEAU", [](const Module& m) { return m.strNiveau; }},
    {"PORTE", [](const Module& m) { return m.strPorte; }},
    {"COUR", [](const Module& m) { return m.strCour; }},
    {"PORTEINTERIEUR", [](const Module& m) { return m.strPorteInterieure; }},
    {"CODEENTREE", [](const Module& m) { return m.strCodeEntree; }},
    {"CODEPOSTAL", [](const Module& m) { return m.strCodePostal; }},
    {"COMMUNE", [](const Module& m) { return m.Commune ? m.Commune->strCommuneLibelle : QString(); }},
    {"EMPLACEMENT",
     [](const Module& m) { return m.emplacement ? m.emplacement->strEmplacementLibelle : QString(); }},
    {"MTS_REF_A", [](const Module& m) { return meterReference(m, "A"); }},
    {"MTS_REF_B", [](const Module& m) { return meterReference(m, "B"); }},
    {"MTS_REF_C", [](const Module& m) { return meterReference(m, "C"); }},
    {"MTS_REF_D", [](const Module& m) { return meterReference(m, "D"); }},
    {"MFX_APERE", [](const Module& m) { return GridRowImage::BooleanText(m.blnApere); }},
};

// Whether the path passes through the node: the hop in front of the node's route position holds it.
bool passesThrough(const clsCheminReseau& path, const platform::TreeNode& node, qint16 position)
{
    if (!path.CheminRepeteurs || position < 2 || path.CheminRepeteurs->Count() + 1 < position) return false;
    const auto hop = path.CheminRepeteurs->ItemAt(position - 1);
    const EquipementRef device = hop ? hop->objEquipement() : nullptr;
    return device && node.Key() == mdlCollectionsFunctions::MakeCollectionKey(device->lngEquipementId);
}

// A failed conversion or colour only clears result; a failure stops the work (err).
bool appendRow(platform::FlexGrid* grid, const GridColumnMap& columns, const std::shared_ptr<Module>& module,
               const clsCheminReseau& path, bool& result, colErreurs& errors, vb::Err* err)
{
    if (!module->Statut) {
        err->raise(vb::errObjectNotSet);
        return false;
    }
    GridRowImage row(columns);
    QString address;
    if (!GridRowImage::AddressText(module->strAdresseRadio(), address, errors)) result = false;
    if (!row.Set("EQP_ADRESSE_RADIO", address, err)) return false;
    const QList<CheminRepeteurRef> hops =
        path.CheminRepeteurs ? path.CheminRepeteurs->NewEnum() : QList<CheminRepeteurRef>();
    for (int n = 0; n < kRouteCells; ++n) {
        QString text;
        if (n < hops.size()) {
            const EquipementRef device = hops.at(n)->objEquipement();
            if (device && !GridRowImage::AddressText(device->strAdresseRadio(), text, errors)) result = false;
        }
        if (!row.Set(kRouteColumns[n], text, err)) return false;
    }
    if (!row.Set("STA_LIBELLE", module->Statut->strStatutLibelle, err) ||
        !row.Set("MODE_RELEVE", mdlFunctions::GetModeReleveText(module), err))
        return false;
    for (const Column& column : kColumns)
        if (!row.Set(column.name, column.text(*module), err)) return false;
    float percent = 0;
    const RSSICells::Level level{path.sinRSSIMf, module->strAdresseRadio(), module->sinInterRSSI,
                                 path.strDateRSSIMajMf};
    if (!RSSICells::Write(row, level, percent, err)) return false;
    grid->AddItem(row.Text());
    return RSSICells::Colour(grid, columns, percent, result, errors, err);
}

bool fill(platform::FlexGrid* grid, const std::shared_ptr<colCheminReseaux>& paths,
          const platform::TreeNode& node, std::unique_ptr<ProgressTreatment>& progress, bool& result,
          colErreurs& errors, vb::Err* err)
{
    const auto descriptor = GridDescriptor::Of(grid, err);
    if (!descriptor || !EmptyDataRows(grid, err)) return false;
    if (!paths) return true;
    grid->setVisible(false);
    RSSICells::SetBusy(grid, true);
    progress = NewProgressTreatment();
    progress->StartTreatment(mdlResources::GetResString(kTextEndPoints));
    progress->InitPrgBar(paths->Count() + 1);
    const QString tag = node.Tag();
    const bool everyPath = tag == QLatin1String("CONCENTRATEUR") || tag == QLatin1String("NODARRA");
    const qint16 position = RSSICells::RoutePosition(node);
    const GridColumnMap columns(*descriptor);
    for (const auto& path : paths->NewEnum()) {
        const auto module = std::dynamic_pointer_cast<Module>(path->EquipementFinal());
        if (module && (everyPath || passesThrough(*path, node, position)) &&
            !appendRow(grid, columns, module, *path, result, errors, err))
            return false;
        progress->IncTreatment();
    }
    SizeColumns(grid, true, 3, 2);
    if (!mdlFunctions::FlexGridRestoreSelection(grid, false, err)) return false;
    grid->setVisible(true);
    return true;
}

} // namespace

bool DisplayMFOnTreeViewSelection(platform::FlexGrid* grid, const std::shared_ptr<colCheminReseaux>& paths,
                                  const platform::TreeNode& node, colErreurs& errors)
{
    vb::Err err;
    if (RSSICells::IsViewerNode(node)) {
        if (EmptyDataRows(grid, &err)) return true;
        errors.AddRuntime(err, kModule, kProcedure);
        return false;
    }
    bool result = true;
    std::unique_ptr<ProgressTreatment> progress;
    if (!fill(grid, paths, node, progress, result, errors, &err)) {
        if (grid) grid->setVisible(true);
        errors.AddRuntime(err, kModule, kProcedure);
        result = false;
    }
    if (progress) progress->EndTreatment();
    RSSICells::SetBusy(grid, false);
    return result;
}

} // namespace mdlScreenFunctions
