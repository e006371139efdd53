#pragma once
// Moving a node of the network tree with everything below it under another node: the drop rule,
// the copy of the moved hierarchy into the hidden tree, and the detaching of each moved device
// from its old network path, deepest first. Attaching the devices to the target's paths is
// mdlTreeViewFonctionsAttach.h. It belongs to mdlTreeViewFonctions (mdlTreeViewFonctions.h).
//
// A move is written step by step, device by device, without a transaction around it: each path,
// hop and device writer commits its own change, and a move that fails half-way keeps what was
// done (the devices already detached stay without a path until the tree is rebuilt).
#include <QtGlobal>

class colErreurs;

namespace platform {
class TreeView;
class TreeNode;
} // namespace platform

namespace mdlTreeViewFonctions {

// "Unable to combine the items selected for this site ": a drop the rule refuses.
constexpr qint32 kTextUnableToCombine = 2008;
// After a move the deepest moved node lies at most this many levels below its root.
constexpr qint16 kMaxMovedLevel = 5;
// The source's root is rebuilt this deep before its hierarchy is copied.
constexpr qint16 kCopyDepth = 5;

// Whether source may go under target; enabled is set False first. False only on a failure.
bool IsDragDropEnabled(const platform::TreeNode& source, const platform::TreeNode& target, bool& enabled,
                       colErreurs& errors);

// Moves the source node with its subtree below the target node: a drop on itself does nothing;
// a drop the rule refuses is text 2008 and changes nothing. An allowed move first marks the
// network as changed (the main window's data-management panels and the network analysis), then
// copies, detaches and attaches.
bool TreeViewMoveNode(platform::TreeView* sourceTree, const platform::TreeNode& source,
                      platform::TreeView* targetTree, const platform::TreeNode& target,
                      platform::TreeView* tmpTree, colErreurs& errors);

// Copies a node (first: as a root) and its subtree, viewer nodes left out, into the temporary
// tree, with the same keys and Tags.
bool TreeViewCopyHierarchyToTmpTreeView(platform::TreeView* tmpTree, platform::TreeView* sourceTree,
                                        const platform::TreeNode& node, bool& first, colErreurs& errors);
// Detaches the devices of a copied hierarchy from the source, children before their parent.
bool TreeViewMoveHierarchyFromSource(platform::TreeView* sourceTree, const platform::TreeNode& copied,
                                     colErreurs& errors);
// Detaches one device from its path and removes its node from the source tree.
bool TreeViewMoveNodeFromSource(platform::TreeView* sourceTree, const platform::TreeNode& node,
                                colErreurs& errors);

// One line of the tree's vertical scroll: 0 up, 1 down.
void TreeViewScroll(platform::TreeView* tree, qint32 direction);

} // namespace mdlTreeViewFonctions
