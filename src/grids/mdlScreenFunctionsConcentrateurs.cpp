/*
 * Fills the concentrator grid from the model's collection, either alone or together with the three
 * filter combos and the network tree's roots. Both entry points build each row through appendRow,
 * which collects the cells in a GridRowImage before the grid gets them. Failures take two ways: a
 * bad address or tree node only turns result false and the work goes on, while an error in err
 * stops it and is recorded by the entry point. The grid and combos are emptied before new items go
 * in, but the tree is only added to.
 */
#include "core/SharedTexts.h"
#include "grids/GridRowImage.h"
#include "grids/core/GridDescriptor.h"
#include "grids/core/mdlFunctionsGridSelection.h"
#include "grids/core/mdlScreenFunctionsGrids.h"
#include "grids/mdlScreenFunctionsDeviceLists.h"

#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "core/mdlLanguageForms.h"
#include "core/mdlResources.h"
#include "model/clsCommune.h"
#include "model/clsConcentrateur.h"
#include "model/clsFlexGrid.h"
#include "model/clsStatut.h"
#include "model/colConcentrateurs.h"
#include "model/mdlCollectionsFunctions.h"
#include "model/mdlFunctions.h"
#include "network/mdlTreeViewFonctionsBuild.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ImageCombo.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TreeView.h"

namespace mdlScreenFunctions {

namespace {

const QString kMdlScreenFunctionsModule = QStringLiteral("mdlScreenFunctions");
const QString kProcedure = QStringLiteral("DisplayAllConcentrateurs");
const QString kNoConcentrator = QStringLiteral("NO_CONCENTRATOR");
const QString kAllConcentrators = QStringLiteral("ALL_CONCENTRATORS");
constexpr qint16 kRootOnly = 1;

using Concentrator = clsConcentrateur;

// The columns whose text needs no conversion that can fail.
struct Column
{
    // A lambda without captures converts to this plain function pointer, so an entry can use
    // nothing but the concentrator it is given.
    const char* name;
    QString (*text)(const Concentrator&);
};

// A missing commune gives an empty cell here, unlike a missing status, which stops the fill in
// appendRow. The PIN code goes through MaskedText before it reaches the grid.
const Column kMdlScreenFunctionsConcentrateursColumns[] = {
    {"EQP_ID", [](const Concentrator& c) { return GridRowImage::IntegerText(c.lngEquipementId); }},
    {"EQP_NOM", [](const Concentrator& c) { return c.strNom; }},
    {"CCR_DESCRIPTION", [](const Concentrator& c) { return c.strDescription; }},
    {"EQP_NUM_VOIE", [](const Concentrator& c) { return c.strNumeroVoie; }},
    {"EQP_ADRESSE", [](const Concentrator& c) { return c.strAdresse; }},
    {"EQP_CODE_POSTAL", [](const Concentrator& c) { return c.strCodePostal; }},
    {"COM_LIBELLE",
     [](const Concentrator& c) { return c.Commune ? c.Commune->strCommuneLibelle : QString(); }},
    {"EQP_COMM", [](const Concentrator& c) { return c.strCommentaire; }},
    {"CCR_NUM_CLIENT", [](const Concentrator& c) { return GridRowImage::IntegerText(c.intNumeroClient); }},
    {"CCR_NUM_GSM", [](const Concentrator& c) { return c.strNumeroGsm; }},
    {"CCR_CODE_PIN", [](const Concentrator& c) { return GridRowImage::MaskedText(c.strCodePin); }},
    {"CCR_NUM_1", [](const Concentrator& c) { return c.strNumeroTel1; }},
    {"CCR_NUM_2", [](const Concentrator& c) { return c.strNumeroTel2; }},
    {"CCR_NUM_3", [](const Concentrator& c) { return c.strNumeroTel3; }},
    {"CCR_NUM_4", [](const Concentrator& c) { return c.strNumeroTel4; }},
    {"CCR_NUM_5", [](const Concentrator& c) { return c.strNumeroTel5; }},
    {"CCR_NUM_6", [](const Concentrator& c) { return c.strNumeroTel6; }},
    {"CCR_NUM_7", [](const Concentrator& c) { return c.strNumeroTel7; }},
    {"CCR_NUM_8", [](const Concentrator& c) { return c.strNumeroTel8; }},
    {"EQP_DATE_CRE", [](const Concentrator& c) { return mdlLanguageForms::DateText(c.strDateCreation); }},
    {"EQP_DATE_MODIF",
     [](const Concentrator& c) { return mdlLanguageForms::DateText(c.strDateModification); }},
    {"CCR_MAJ", [](const Concentrator& c) { return GridRowImage::BooleanText(c.blnMisAJour); }},
    {"CCR_DATE_MAJ",
     [](const Concentrator& c) { return mdlLanguageForms::DateText(c.strDateDerniereConfig); }},
};

// The combos in the order the items of each kind go in.
QList<platform::ImageCombo*> flowFirst(const FilterCombos& combos)
{
    // Besides filling, this list serves to check, clear and select, so a combo left out here would
    // keep its old items.
    return {combos.cmbFlowConcentrateursList, combos.cmbRepConcentrateursList,
            combos.cmbHubsConcentrateursList};
}

// The same three combos with the first two swapped. The order shows only when an add fails: if the
// flow combo refuses a concentrator, the repeater combo already holds it and the hub combo does
// not.
QList<platform::ImageCombo*> repeaterFirst(const FilterCombos& combos)
{
    return {combos.cmbRepConcentrateursList, combos.cmbFlowConcentrateursList,
            combos.cmbHubsConcentrateursList};
}

// Runs before anything is emptied, so a missing combo or tree leaves the grid and the other
// controls as they were. The result is read from err, which must therefore be clear on entry.
bool checkControls(const FilterCombos& combos, platform::TreeView* tree, vb::Err* err)
{
    for (platform::ImageCombo* combo : flowFirst(combos))
        if (!combo) {
            err->raise(vb::errObjectNotSet);
            return false;
        }
    if (!tree) err->raise(vb::errObjectNotSet);
    return !*err;
}

bool addToCombos(const QList<platform::ImageCombo*>& combos, const QString& key, const QString& text,
                 vb::Err* err)
{
    // Stops at the first combo that refuses the item; those before it keep theirs.
    for (platform::ImageCombo* combo : combos)
        if (!combo->AddItem(0, key, text, QString(), err)) return false;
    return true;
}

// One row; a failed address conversion only clears its cell and makes the result False.
bool appendRow(platform::FlexGrid* grid, const GridColumnMap& columns, const Concentrator& concentrator,
               bool& result, colErreurs& errors, vb::Err* err)
{
    // AddRow is reached only after every Set has succeeded, so a failure halfway leaves no partial
    // row in the grid.
    GridRowImage row(columns);
    QString address;
    // result is only ever lowered, so one bad address among many good ones is still reported at
    // the end.
    if (!GridRowImage::AddressText(concentrator.strAdresseRadio(), address, errors)) result = false;
    if (!row.Set("EQP_ADRESSE_RADIO", address, err)) return false;
    if (!concentrator.Statut) {
        err->raise(vb::errObjectNotSet);
        return false;
    }
    if (!row.Set("STA_LIBELLE", concentrator.Statut->strStatutLibelle, err)) return false;
    for (const Column& column : kMdlScreenFunctionsConcentrateursColumns)
        if (!row.Set(column.name, column.text(concentrator), err)) return false;
    grid->AddRow(row.Cells());
    return true;
}

// False means that the work stopped; a failure that was passed over shows only in result. The
// caller has to look at both.
bool fill(platform::FlexGrid* grid, const FilterCombos& combos, platform::TreeView* tree,
          const ToolbarRefresh& refreshToolbar, bool& result, colErreurs& errors, vb::Err* err)
{
    if (!checkControls(combos, tree, err)) return false;
    const auto descriptor = GridDescriptor::Of(grid, err);
    if (!descriptor || !EmptyDataRows(grid, err)) return false;
    // Clearing all three first makes the unassigned item, added next, the first of each combo,
    // which the selection at the end counts on.
    for (platform::ImageCombo* combo : flowFirst(combos))
        combo->ClearItems();
    if (!addToCombos(flowFirst(combos), kNoConcentrator,
                     mdlResources::GetResString(sharedtexts::kUnassignedItem), err))
        return false;
    // Added before the loop so that the unassigned group comes ahead of the concentrators among
    // the roots added here.
    if (!mdlTreeViewFonctions::TreeViewAddConcentrateur(*tree, mdlFunctions::UnassignedConcentrator(),
                                                        kRootOnly, errors))
        result = false;
    // Hidden while the rows go in. The early returns below leave it hidden, and
    // DisplayAllConcentrateurs shows it again.
    grid->setVisible(false);
    const GridColumnMap columns(*descriptor);
    // Without a collection this is no error: the grid stays without data rows and each combo gets
    // just its two fixed items.
    if (const auto concentrators = mdlFunctions::Concentrateurs()) {
        for (const auto& concentrator : concentrators->NewEnum()) {
            if (!appendRow(grid, columns, *concentrator, result, errors, err)) return false;
            // The key comes from the id and not from the name, so two concentrators of the same
            // name stay apart in the combos.
            const QString key = mdlCollectionsFunctions::MakeCollectionKey(concentrator->lngEquipementId);
            if (!addToCombos(repeaterFirst(combos), key, concentrator->strNom, err)) return false;
            if (!mdlTreeViewFonctions::TreeViewAddConcentrateur(*tree, concentrator, kRootOnly, errors))
                result = false;
        }
    }
    SizeColumns(grid, true, 3, 2);
    if (!mdlFunctions::FlexGridRestoreSelection(grid, false, err)) return false;
    grid->setVisible(true);
    // Called once the rows are in and the grid is visible, because the toolbar's buttons depend on
    // the grid. A failure is shown at once and changes neither result nor the steps that follow;
    // an empty function is skipped.
    if (refreshToolbar && !refreshToolbar(errors)) core::ShowErrors(errors);
    // Goes in last: with three concentrators each combo holds the unassigned item as 1, the
    // concentrators as 2 to 4 and this one as 5.
    if (!addToCombos(flowFirst(combos), kAllConcentrators,
                     mdlResources::GetResString(sharedtexts::kAllConcentrators), err))
        return false;
    for (platform::ImageCombo* combo : flowFirst(combos))
        if (!combo->SetSelectedItem(1, err)) return false;
    return true;
}

} // namespace

bool DisplayConcentrateurRows(platform::FlexGrid* grid, colErreurs& errors)
{
    bool result = true;
    vb::Err err;
    // The lambda gathers the early exits, so that whichever step fails, the error is recorded in
    // one place below.
    const auto fillRows = [&] {
        const auto descriptor = GridDescriptor::Of(grid, &err);
        if (!descriptor || !EmptyDataRows(grid, &err)) return false;
        const GridColumnMap columns(*descriptor);
        if (const auto concentrators = mdlFunctions::Concentrateurs())
            for (const auto& concentrator : concentrators->NewEnum())
                if (!appendRow(grid, columns, *concentrator, result, errors, &err)) return false;
        SizeColumns(grid, true, 3, 2);
        return mdlFunctions::FlexGridRestoreSelection(grid, false, &err);
    };
    if (fillRows()) return result;
    // A step can return false without having set err, so a general error is raised to give
    // AddRuntime something to record.
    if (!err) err.raise(vb::errObjectNotSet);
    errors.AddRuntime(err, kMdlScreenFunctionsModule, QStringLiteral("DisplayConcentrateurRows"));
    return false;
}

bool DisplayAllConcentrateurs(platform::FlexGrid* grid, const FilterCombos& combos, platform::TreeView* tree,
                              const ToolbarRefresh& refreshToolbar, colErreurs& errors)
{
    bool result = true;
    vb::Err err;
    if (fill(grid, combos, tree, refreshToolbar, result, errors, &err)) return result;
    // The failure may have come while the grid was hidden. The test is needed because a null grid
    // can be what failed.
    if (grid) grid->setVisible(true);
    if (!err) err.raise(vb::errObjectNotSet);
    errors.AddRuntime(err, kMdlScreenFunctionsModule, kProcedure);
    return false;
}

} // namespace mdlScreenFunctions
