#pragma once
// The global state holds the active node as the tree widget's item (it knows no tree view); these
// turn a node of a tree view into its item and back. An item of another tree, or no item, gives
// a null node; a null node gives no item.
class QTreeWidgetItem;

namespace platform {
class TreeView;
class TreeNode;
} // namespace platform

namespace mdlTreeViewFonctions {

QTreeWidgetItem* ItemOfNode(const platform::TreeView& tree, const platform::TreeNode& node);
platform::TreeNode NodeOfItem(const platform::TreeView& tree, const QTreeWidgetItem* item);

} // namespace mdlTreeViewFonctions
