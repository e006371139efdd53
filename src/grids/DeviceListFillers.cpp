/*
 * Fills a device grid from network paths in two ways: a root list runs steps prepared beforehand,
 * a tree-node list calls a row function for each path. When there is something to fill, both empty
 * and hide the grid, raise the hourglass, open a progress window, write the rows, restore the
 * selection and show the grid again. The inner functions stop at a failure with err set; the
 * public ones then record it, show the grid and end the progress. A failed conversion only turns
 * result to False while the filling goes on.
 */
#include "grids/DeviceListFillers.h"

#include "core/mdlLanguageForms.h"
#include "grids/RSSICells.h"
#include "grids/core/GridDescriptor.h"
#include "grids/core/mdlFunctionsGridSelection.h"
#include "grids/core/mdlScreenFunctionsGrids.h"

#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "model/ProgressDisplay.h"
#include "model/clsCommune.h"
#include "model/clsEmplacement.h"
#include "model/clsFamilleModFinaux.h"
#include "model/clsFlexGrid.h"
#include "model/clsModuleFinal.h"
#include "model/colCheminReseaux.h"
#include "model/colMateriels.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/TreeView.h"

namespace mdlScreenFunctions::devicelists {

namespace {

const QString kModule = QStringLiteral("mdlScreenFunctions");

using Module = clsModuleFinal;

QString meterReference(const Module& module, const char* input)
{
    if (!module.Materiels) return QString();
    const auto meter = module.Materiels->Item(QString::fromLatin1(input));
    return meter ? meter->Reference : QString();
}

// A column's name in the root lists and in the lists of the active tree node (none: not shown there).
struct EndModuleColumn
{
    const char* rootName;
    const char* treeNodeName;
    QString (*text)(const Module&);
};

// A null second name keeps a column out of the tree-node lists. Related records such as Commune
// may be null, so their entries test them and give an empty cell.
const EndModuleColumn kEndModuleColumns[] = {
    {"EQP_ID", "EQP_ID", [](const Module& m) { return GridRowImage::IntegerText(m.lngEquipementId); }},
    {"EQP_NOM", "EQP_NOM", [](const Module& m) { return m.strNom; }},
    {"EQP_NUM_VOIE", "NUMVOIE", [](const Module& m) { return m.strNumeroVoie; }},
    {"EQP_ADRESSE", "ADRESSE", [](const Module& m) { return m.strAdresse; }},
    {"EQP_NIVEAU", "NIVEAU", [](const Module& m) { return m.strNiveau; }},
    {"EQP_PORTE", "PORTE", [](const Module& m) { return m.strPorte; }},
    {"EQP_COUR", "COUR", [](const Module& m) { return m.strCour; }},
    {"EQP_PORTE_INT", "PORTEINTERIEUR", [](const Module& m) { return m.strPorteInterieure; }},
    {"EPQ_CODE", "CODEENTREE", [](const Module& m) { return m.strCodeEntree; }},
    {"EQP_CODE_POSTAL", "CODEPOSTAL", [](const Module& m) { return m.strCodePostal; }},
    {"COM_LIBELLE", "COMMUNE",
     [](const Module& m) { return m.Commune ? m.Commune->strCommuneLibelle : QString(); }},
    {"EPL_LIBELLE", "EMPLACEMENT",
     [](const Module& m) { return m.emplacement ? m.emplacement->strEmplacementLibelle : QString(); }},
    {"MTS_REF_A", "MTS_REF_A", [](const Module& m) { return meterReference(m, "A"); }},
    {"MTS_REF_B", "MTS_REF_B", [](const Module& m) { return meterReference(m, "B"); }},
    {"MTS_REF_C", "MTS_REF_C", [](const Module& m) { return meterReference(m, "C"); }},
    {"MTS_REF_D", "MTS_REF_D", [](const Module& m) { return meterReference(m, "D"); }},
    {"MFX_APERE", "MFX_APERE", [](const Module& m) { return GridRowImage::BooleanText(m.blnApere); }},
    {"EQP_COMM", nullptr, [](const Module& m) { return m.strCommentaire; }},
    {"FMF_LIBELLE", nullptr,
     [](const Module& m) { return m.FamilleHardware ? m.FamilleHardware->strFamilleLibelle : QString(); }},
    {"EQP_DATE_CRE", nullptr, [](const Module& m) { return mdlLanguageForms::DateText(m.strDateCreation); }},
    {"EQP_DATE_MODIF", nullptr,
     [](const Module& m) { return mdlLanguageForms::DateText(m.strDateModification); }},
    {"MFX_CONF_MAJ", nullptr, [](const Module& m) { return GridRowImage::BooleanText(m.blnConfMaj); }},
    {"MFX_DATE_CONF_MAJ", nullptr,
     [](const Module& m) { return mdlLanguageForms::DateText(m.strDateConfMaj); }},
    {"MFX_ID_EQUIPEMENT", nullptr, [](const Module& m) { return m.strIdEquipement; }},
};

// The caller owns progress and passes it by reference, so it can end the treatment however this
// returns. The return value tells of stopped work and result of failed conversions: True with
// result False is a complete but faulty list.
bool fill(platform::FlexGrid* grid, const std::shared_ptr<colCheminReseaux>& paths,
          const platform::TreeNode& node, const TreeNodeList& list,
          std::unique_ptr<ProgressTreatment>& progress, bool& result, colErreurs& errors, vb::Err* err)
{
    const auto descriptor = GridDescriptor::Of(grid, err);
    if (!descriptor || !EmptyDataRows(grid, err)) return false;
    // Only a null collection counts as no paths here. An empty one goes on with no row to write,
    // and is still sized and shown.
    if (!paths && list.emptiedOnlyWithoutPaths) return true;
    if (paths) {
        grid->setVisible(false);
        RSSICells::SetBusy(grid, true);
        progress = NewProgressTreatment();
        progress->StartTreatment(mdlResources::GetResString(list.progressTextId));
        // One more than the paths: 12 paths give a bar of 13 and 12 increments, so it is not yet
        // full while the columns are sized and the selection restored.
        progress->InitPrgBar(paths->Count() + 1);
        const GridColumnMap columns(*descriptor);
        const PathRows rows = list.rows(grid, columns, node, errors);
        for (const auto& path : paths->NewEnum()) {
            if (!rows(*path, result, err)) return false;
            progress->IncTreatment();
        }
    }
    SizeColumns(grid, true, 3, 2);
    // Returning here leaves the grid hidden; DisplayOnTreeViewSelection makes it visible again.
    if (!mdlFunctions::FlexGridRestoreSelection(grid, false, err)) return false;
    grid->setVisible(true);
    return true;
}

// Unlike fill, this ends the progress itself on success, after the toolbar refresh. On failure
// DisplayRootList does it, and finds progress still null when the descriptor was missing.
bool fillRoot(platform::FlexGrid* grid, const std::vector<RootStep>& steps, const RootList& list,
              std::unique_ptr<ProgressTreatment>& progress, const ToolbarRefresh& refreshToolbar,
              bool& result, colErreurs& errors, vb::Err* err)
{
    // A grid without descriptor cannot be filled: that is a failure, not an empty list.
    const auto descriptor = GridDescriptor::Of(grid, err);
    if (!descriptor) return false;
    grid->setVisible(false);
    progress = NewProgressTreatment();
    progress->StartTreatment(mdlResources::GetResString(list.progressTextId));
    progress->InitPrgBar(static_cast<qint32>(steps.size()) + 1);
    const GridColumnMap columns(*descriptor);
    for (const RootStep& step : steps) {
        if (!step(grid, columns, result, errors, err)) return false;
        progress->IncTreatment();
    }
    if (list.sizeColumns) SizeColumns(grid, true, 3, 2);
    if (!mdlFunctions::FlexGridRestoreSelection(grid, false, err)) return false;
    grid->setVisible(true);
    // A failed refresh shows its errors but does not fail the list, whose rows are already in
    // place. The collection is the caller's, so anything the steps recorded earlier is in it too.
    if (refreshToolbar && !refreshToolbar(errors)) core::ShowErrors(errors);
    progress->EndTreatment();
    return true;
}

} // namespace

bool DisplayRootList(platform::FlexGrid* grid, const std::shared_ptr<colCheminReseaux>& paths,
                     const ToolbarRefresh& refreshToolbar, colErreurs& errors, const RootList& list)
{
    const QString procedure = QString::fromLatin1(list.procedure);
    vb::Err err;
    if (!EmptyDataRows(grid, &err)) {
        if (grid) grid->setVisible(true);
        RSSICells::SetBusy(grid, false);
        errors.AddRuntime(err, kModule, procedure);
        return false;
    }
    const std::vector<RootStep> steps = paths ? list.steps(*paths) : std::vector<RootStep>();
    // Null paths end here whatever the flag says; paths without steps do so only when
    // emptiedOnlyWithoutSteps is set. Both count as success, open no progress window and skip the
    // toolbar refresh.
    if (!paths || (steps.empty() && list.emptiedOnlyWithoutSteps)) {
        RSSICells::SetBusy(grid, false);
        return true;
    }
    bool result = true;
    RSSICells::SetBusy(grid, true);
    std::unique_ptr<ProgressTreatment> progress;
    if (!fillRoot(grid, steps, list, progress, refreshToolbar, result, errors, &err)) {
        if (progress) progress->EndTreatment();
        grid->setVisible(true);
        errors.AddRuntime(err, kModule, procedure);
        result = false;
    }
    RSSICells::SetBusy(grid, false);
    return result;
}

bool SetEndModuleColumns(GridRowImage& row, EndModuleList list, const clsModuleFinal& module, vb::Err* err)
{
    for (const EndModuleColumn& column : kEndModuleColumns) {
        const char* name = list == EndModuleList::Root ? column.rootName : column.treeNodeName;
        // For the tree node, EQP_NUM_VOIE is written as NUMVOIE, while EQP_COMM has no name there
        // and is passed over without its text being made. The first cell that cannot be set ends
        // the row, leaving the earlier cells written.
        if (name && !row.Set(name, column.text(module), err)) return false;
    }
    return true;
}

bool DisplayOnTreeViewSelection(platform::FlexGrid* grid, const std::shared_ptr<colCheminReseaux>& paths,
                                const platform::TreeNode& node, colErreurs& errors, const TreeNodeList& list)
{
    const QString procedure = QString::fromLatin1(list.procedure);
    vb::Err err;
    // Tested before anything else, so a viewer node needs no paths and raises neither hourglass
    // nor progress window.
    if (RSSICells::IsViewerNode(node)) {
        if (EmptyDataRows(grid, &err)) return true;
        errors.AddRuntime(err, kModule, procedure);
        return false;
    }
    bool result = true;
    std::unique_ptr<ProgressTreatment> progress;
    if (!fill(grid, paths, node, list, progress, result, errors, &err)) {
        if (grid) grid->setVisible(true);
        errors.AddRuntime(err, kModule, procedure);
        result = false;
    }
    // Reached after success and failure alike. Progress is still null when fill stopped before its
    // loop or was given no paths.
    if (progress) progress->EndTreatment();
    RSSICells::SetBusy(grid, false);
    return result;
}

} // namespace mdlScreenFunctions::devicelists
