/*
 * Lists the end modules whose network paths concern the node selected in the tree, one row a path,
 * so a module ending two such paths appears twice. The entry point hands the grid, paths and node
 * to the shared devicelists routine together with kEndModules. That descriptor carries
 * endModuleRows, which works out once what the node asks for and returns a function that takes one
 * path at a time and adds its row or passes it over.
 */
#include "core/SharedTexts.h"
#include "grids/DeviceListFillers.h"
#include "grids/GridRowImage.h"
#include "grids/RSSICells.h"
#include "grids/mdlScreenFunctionsTreeSelection.h"

#include "core/colErreurs.h"
#include "model/clsCheminReseau.h"
#include "model/clsFlexGrid.h"
#include "model/clsModuleFinal.h"
#include "model/clsStatut.h"
#include "model/colCheminReseaux.h"
#include "model/mdlCollectionsFunctions.h"
#include "model/mdlFunctions.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/TreeView.h"

namespace mdlScreenFunctions {

namespace {

constexpr int kRouteCells = 3;
const char* const kRouteColumns[kRouteCells] = {"REPETEUR1", "REPETEUR2", "REPETEUR3"};

using Module = clsModuleFinal;

// Whether the path passes through the node: the hop in front of the node's route position holds it.
bool passesThrough(const clsCheminReseau& path, const platform::TreeNode& node, qint16 position)
{
    // Position 2 stands for the first hop, so position 3 needs at least two hops and compares the
    // second. Below 2 there is no hop to compare, and a path too short for the position cannot
    // hold the node there.
    if (!path.CheminRepeteurs || position < 2 || path.CheminRepeteurs->Count() + 1 < position) return false;
    const auto hop = path.CheminRepeteurs->ItemAt(position - 1);
    const EquipementRef device = hop ? hop->objEquipement() : nullptr;
    return device && node.Key() == mdlCollectionsFunctions::MakeCollectionKey(device->lngEquipementId);
}

// A failed conversion or colour only clears result; a failure stops the work (err).
bool mdlScreenFunctionsMFOnTreeAppendRow(platform::FlexGrid* grid, const GridColumnMap& columns,
                                         const std::shared_ptr<Module>& module, const clsCheminReseau& path,
                                         bool& result, colErreurs& errors, vb::Err* err)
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
    // Fills three cells whatever the route's length: with one hop the last two are written empty,
    // and a fourth hop is not shown.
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
    if (!devicelists::SetEndModuleColumns(row, devicelists::EndModuleList::TreeNode, *module, err))
        return false;
    float percent = 0;
    // The signal and its date belong to the path, the address and sinInterRSSI to the module.
    const RSSICells::Level level{path.sinRSSIMf, module->strAdresseRadio(), module->sinInterRSSI,
                                 path.strDateRSSIMajMf};
    // Write also sets percent, which Colour needs. Colour is given the grid and not the row image,
    // so it comes after AddRow.
    if (!RSSICells::Write(row, level, percent, err)) return false;
    grid->AddRow(row.Cells());
    return RSSICells::Colour(grid, columns, percent, result, errors, err);
}

// The end module of each path through the node; a concentrator's or hub's node takes every path.
devicelists::PathRows endModuleRows(platform::FlexGrid* grid, const GridColumnMap& columns,
                                    const platform::TreeNode& node, colErreurs& errors)
{
    const QString tag = node.Tag();
    const bool everyPath = tag == QLatin1String("CONCENTRATEUR") || tag == QLatin1String("NODARRA");
    const qint16 position = RSSICells::RoutePosition(node);
    // The node is copied, but columns and errors are held by reference and must outlive the
    // returned function.
    return [grid, &columns, node, everyPath, position, &errors](const clsCheminReseau& path, bool& result,
                                                                vb::Err* err) {
        const auto module = std::dynamic_pointer_cast<Module>(path.EquipementFinal());
        // A path that ends in something other than an end module, or misses the node, returns true
        // without a row: false is kept for failures that stop the work.
        if (!module || !(everyPath || passesThrough(path, node, position))) return true;
        return mdlScreenFunctionsMFOnTreeAppendRow(grid, columns, module, path, result, errors, err);
    };
}

const devicelists::TreeNodeList kEndModules{"DisplayMFOnTreeViewSelection", sharedtexts::kEndPointsType, true,
                                            endModuleRows};

} // namespace

bool DisplayMFOnTreeViewSelection(platform::FlexGrid* grid, const std::shared_ptr<colCheminReseaux>& paths,
                                  const platform::TreeNode& node, colErreurs& errors)
{
    return devicelists::DisplayOnTreeViewSelection(grid, paths, node, errors, kEndModules);
}

} // namespace mdlScreenFunctions
