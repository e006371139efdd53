#pragma once
// The main window's device lists (mdlScreenFunctions): the concentrator and hub lists with the
// three filter combos of the other lists and the network tree's roots, and the repeater and
// end-module lists of one root; one grid row a device. Split: mdlScreenFunctionsConcentrateurs.cpp,
// mdlScreenFunctionsNodarras.cpp, mdlScreenFunctionsRepeteurs.cpp,
// mdlScreenFunctionsModulesFinaux.cpp; the grids of the active tree node are in
// mdlScreenFunctionsTreeSelection.h.
#include <QtGlobal>

#include <functional>
#include <memory>

class colErreurs;

namespace platform {
class FlexGrid;
class ImageCombo;
class TreeView;
} // namespace platform

namespace mdlScreenFunctions {

// The filter combos of the repeater, end-module and hub lists.
struct FilterCombos
{
    platform::ImageCombo* cmbRepConcentrateursList = nullptr;
    platform::ImageCombo* cmbFlowConcentrateursList = nullptr;
    platform::ImageCombo* cmbHubsConcentrateursList = nullptr;
};

// The main window's refresh of a list's toolbar (its buttons enabled from the grid).
using ToolbarRefresh = std::function<bool(colErreurs&)>;

// The concentrators in the grid, "Unassigned", the concentrators and "All concentrators" in each
// combo ("Unassigned" selected), the unassigned group and each concentrator as tree roots. False
// when an address conversion or a tree node failed, or a failure stopped the work (recorded).
bool DisplayAllConcentrateurs(platform::FlexGrid* grid, const FilterCombos& combos, platform::TreeView* tree,
                              const ToolbarRefresh& refreshToolbar, colErreurs& errors);
// The concentrator grid's rows alone written again from the collection, sized and marked as they
// were; the combos and the tree are left as they are. False as above.
bool DisplayConcentrateurRows(platform::FlexGrid* grid, colErreurs& errors);

// The root hubs that end no network path in the grid (columns sized, rows not numbered) and as
// tree roots; every root hub in the combos, whose first item is then selected again.
bool DisplayAllRootsNodarras(platform::FlexGrid* grid, const FilterCombos& combos, platform::TreeView* tree,
                             const ToolbarRefresh& refreshToolbar, colErreurs& errors);

} // namespace mdlScreenFunctions

class clsCheminReseau;
class colCheminReseaux;

namespace mdlScreenFunctions {

// The hubs of one root, each once at its first place: the ends and relays of the root's paths
// (a real root: its id is not 0, or forcePaths), or for the unassigned group the root hubs that
// end no path and the relays of its paths; with relaysOnly only hubs that relay. False when an
// address conversion failed or a failure stopped the work (recorded).
bool DisplayAllNodarras(platform::FlexGrid* grid, qint32 rootId,
                        const std::shared_ptr<colCheminReseaux>& paths, const ToolbarRefresh& refreshToolbar,
                        colErreurs& errors, bool forcePaths, bool relaysOnly);

} // namespace mdlScreenFunctions

namespace mdlScreenFunctions {

// The repeaters relaying in the paths, each once at its first place (a relaying hub is none),
// under the hourglass and a progress window; the columns are not sized. Without a repeater the
// grid keeps its two fixed rows and nothing else happens. False when an address conversion
// failed or a failure stopped the work (recorded).
bool DisplayAllRepeteurs(platform::FlexGrid* grid, const std::shared_ptr<colCheminReseaux>& paths,
                         const ToolbarRefresh& refreshToolbar, colErreurs& errors);

// The end modules ending the paths, one row a path in path order, under the hourglass and a
// progress window of one step a path. Without paths the grid keeps its two fixed rows and
// nothing else happens. False when an address conversion failed or a failure stopped the work.
bool DisplayAllModulesFinaux(platform::FlexGrid* grid, const std::shared_ptr<colCheminReseaux>& paths,
                             const ToolbarRefresh& refreshToolbar, colErreurs& errors);

} // namespace mdlScreenFunctions
