/*
 * Goes from node to item through the item the node carries, and from item to node through the
 * tree's own lookup.
 */
#include "network/TreeNodeItem.h"

#include "platform/ui/TreeView.h"

namespace mdlTreeViewFonctions {

QTreeWidgetItem* ItemOfNode(const platform::TreeView& tree, const platform::TreeNode& node)
{
    QTreeWidgetItem* item = node.Item();
    // The null test comes first because treeWidget() is called on the item.
    return item && item->treeWidget() == &tree ? item : nullptr;
}

platform::TreeNode NodeOfItem(const platform::TreeView& tree, const QTreeWidgetItem* item)
{
    return tree.NodeOf(item);
}

} // namespace mdlTreeViewFonctions
