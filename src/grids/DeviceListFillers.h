#pragma once
// What the end-module and repeater fillers of the device lists share, over a table of what differs
// by family: a family's plain columns (a column name and the member it shows, one table row a
// column; the end modules' table names each column as the root lists and as the lists of the
// active tree node call it), and the list of the active tree node, whose family row gives its
// procedure, its progress caption, what an empty node leaves and the rows of one path; and the root
// lists, whose family row gives its procedure, its caption and the steps of the network's paths.
#include "grids/GridRowImage.h"
#include "grids/mdlScreenFunctionsDeviceLists.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

class clsCheminReseau;
class clsModuleFinal;
class colCheminReseaux;
class colErreurs;

namespace platform {
class FlexGrid;
class TreeNode;
} // namespace platform

namespace mdlScreenFunctions::devicelists {

template <typename Device> struct Column
{
    const char* name;
    QString (*text)(const Device&);
};

// The row's cells of the table's columns; False at the first column the grid does not hold.
template <typename Device, std::size_t N>
bool SetColumns(GridRowImage& row, const Column<Device> (&columns)[N], const Device& device, vb::Err* err)
{
    for (const Column<Device>& column : columns)
        if (!row.Set(column.name, column.text(device), err)) return false;
    return true;
}

// Where an end module's plain columns are shown.
enum class EndModuleList {
    Root,
    TreeNode,
};

// The end module's plain columns in the order of their table: those of the root lists, or those the
// lists of the active tree node show under their own names.
bool SetEndModuleColumns(GridRowImage& row, EndModuleList list, const clsModuleFinal& module, vb::Err* err);

// The rows one path gives; a failed conversion or colour only clears result, a failure stops the
// work (err).
using PathRows = std::function<bool(const clsCheminReseau& path, bool& result, vb::Err* err)>;

// One family's list of the active tree node.
struct TreeNodeList
{
    const char* procedure;
    qint32 progressTextId;
    // A node without paths leaves the grid emptied only (True), or also sized, renumbered and shown.
    bool emptiedOnlyWithoutPaths;
    // The rows of each path, for the grid's columns and the node.
    PathRows (*rows)(platform::FlexGrid* grid, const GridColumnMap& columns, const platform::TreeNode& node,
                     colErreurs& errors);
};

// The list of the family's devices on the paths through the node, under the hourglass and a
// progress window of one step a path; a viewer node only empties the grid. False when a conversion
// or colour failed or a failure stopped the work (recorded).
bool DisplayOnTreeViewSelection(platform::FlexGrid* grid, const std::shared_ptr<colCheminReseaux>& paths,
                                const platform::TreeNode& node, colErreurs& errors, const TreeNodeList& list);

// One step of a root list: the row it writes, if any, for the grid's columns; a failed conversion
// only clears result, a failure stops the work (err).
using RootStep = std::function<bool(platform::FlexGrid* grid, const GridColumnMap& columns, bool& result,
                                    colErreurs& errors, vb::Err* err)>;

// One family's root list: all its devices on the network's paths.
struct RootList
{
    const char* procedure;
    qint32 progressTextId;
    // Paths giving no step leave the grid emptied only (True), or also sized, renumbered and shown.
    bool emptiedOnlyWithoutSteps;
    // The columns sized to their texts once filled.
    bool sizeColumns;
    // The steps of the paths, one progress step each.
    std::vector<RootStep> (*steps)(const colCheminReseaux& paths);
};

// The family's list of the network's paths, under the hourglass and a progress window, then the
// toolbar refreshed (its errors shown). False when a conversion failed or a failure stopped the
// work (recorded).
bool DisplayRootList(platform::FlexGrid* grid, const std::shared_ptr<colCheminReseaux>& paths,
                     const ToolbarRefresh& refreshToolbar, colErreurs& errors, const RootList& list);

} // namespace mdlScreenFunctions::devicelists
