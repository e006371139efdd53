#pragma once
// The network page's grids that follow the active node of the tree (mdlScreenFunctions): the
// hubs, repeaters and end modules at or beyond the node on the paths of its root, the property
// list of the node's device, and their refresh. Each row of the three assigned grids carries the
// radio level of its device on the path it was found on, coloured by quality (RSSICells.h).
// Split: mdlScreenFunctionsNQZOnTree.cpp, mdlScreenFunctionsRepOnTree.cpp,
// mdlScreenFunctionsMFOnTree.cpp, mdlScreenFunctionsNodeProperties.cpp,
// mdlScreenFunctionsUpdateGrids.cpp.
#include "model/clsObject.h"
#include "platform/VbError.h"

#include <QString>

#include <memory>

class QComboBox;
class clsCheminReseau;
class clsNodarraDB;
class colCheminReseaux;
class colErreurs;

namespace platform {
class FlexGrid;
class TreeNode;
} // namespace platform

namespace mdlScreenFunctions {

// The hubs ending or relaying on the paths at or beyond the node (all of them for a root node,
// an end hub once for each path it ends, a relay once), each row sized into the columns. A
// viewer node only empties the grid. False when a row could not be written (recorded).
bool DisplayNQZOnTreeViewSelection(platform::FlexGrid* grid, const std::shared_ptr<colCheminReseaux>& paths,
                                   const platform::TreeNode& node, colErreurs& errors);
// One hub's row: the repeaters before it on the path (at most three), its radio level and date,
// its address fields; then the columns sized and the level cells coloured. False only when the
// row could not be appended (recorded).
bool DisplayNQZInGrid(platform::FlexGrid* grid, const std::shared_ptr<clsNodarraDB>& hub,
                      const clsCheminReseau& path, float rssi, const QString& rssiDate, colErreurs& errors);

// The repeaters beyond the node on the paths through it (every repeater for a root node), each
// once, with the two devices in front of it and its hop's radio level. A viewer node only empties
// the grid. False after a failed address conversion or colour (the work goes on) or a failure
// that stopped it (recorded).
bool DisplayRepOnTreeViewSelection(platform::FlexGrid* grid, const std::shared_ptr<colCheminReseaux>& paths,
                                   const platform::TreeNode& node, colErreurs& errors);

// The end modules whose paths pass through the node (every one for a root node), one row a path,
// with the first three devices of the route and the path's radio level. A viewer node only
// empties the grid. False as for the repeaters.
bool DisplayMFOnTreeViewSelection(platform::FlexGrid* grid, const std::shared_ptr<colCheminReseaux>& paths,
                                  const platform::TreeNode& node, colErreurs& errors);

// The properties of the device, one line each (caption, value), all gathered before the grid is
// cut back to its header row and filled. No device: a record and False, the grid untouched. The
// PC radio modem and "Unassigned" have no lines; an object of another kind cuts the grid and
// fails. False too when the decimal address does not convert (its line blank).
bool DisplayActiveNodeProperties(platform::FlexGrid* grid, const ObjectRef& device, colErreurs& errors);

// The paths of a concentrator or hub (either face); error 438 for another object.
bool PathsOfRoot(const ObjectRef& root, std::shared_ptr<colCheminReseaux>& paths, vb::Err* err);

// The controls of the network page that follow the active node.
struct NetworkPageGrids
{
    QComboBox* cmbEquipmentType = nullptr;
    platform::FlexGrid* msgNodarrasAffectes = nullptr;
    platform::FlexGrid* msgRepeteursAffectes = nullptr;
    platform::FlexGrid* msgFlowMetersAffectes = nullptr;
    platform::FlexGrid* msgInfoEquipement = nullptr;
};

// The hub, repeater and end-module grids for the node and the property list of its device, each
// only after the one before succeeded; then the grid of the device type in the combo filtered,
// sorted, re-marked and the only one shown. No root: "Invalid object !" and False.
bool UpdateFlexGridsContent(const NetworkPageGrids& page, const ObjectRef& root, const ObjectRef& device,
                            const platform::TreeNode& node, colErreurs& errors);

} // namespace mdlScreenFunctions
