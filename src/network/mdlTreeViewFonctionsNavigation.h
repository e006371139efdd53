#pragma once
// Where a node of the network tree stands: the hub or root it belongs to, the first device of its
// branch, its level and the deepest level below it. They read Tags and parents only and change
// nothing. It belongs to mdlTreeViewFonctions (mdlTreeViewFonctions.h).
//
// The root is level 1. A node's relative level counts up to its nearest concentrator or hub
// ancestor, whose children are level 2; its absolute level counts up to the root.
#include <QtGlobal>

#include <optional>

namespace platform {
class TreeNode;
}

namespace mdlTreeViewFonctions {

// The nearest ancestor with the Tag "NODARRA", else the node's root (the node itself for a root).
platform::TreeNode TreeViewGetNodarraNode(const platform::TreeNode& node);
// The first device of the node's branch: the ancestor-or-self whose parent is a concentrator or
// hub node. Null when that is the node itself (by its text) or the node is a root.
platform::TreeNode TreeViewGetRootNode(const platform::TreeNode& node);
// 0 for no node.
qint16 TreeViewGetNodeLevel(const platform::TreeNode& node, bool absolute);
// The largest relative level among the node's descendants, viewer nodes and what lies below them
// left out, and the level given (the node's own relative level when none is); 0 for no node.
qint16 TreeViewGetMaxNodeLevel(const platform::TreeNode& node, std::optional<qint16> level = std::nullopt);

} // namespace mdlTreeViewFonctions
