#include "network/TreeNodeItem.h"

#include "platform/ui/TreeView.h"

#include <QList>

namespace mdlTreeViewFonctions {

namespace {

// The node's place among its siblings, from 0; -1 for a root that is not one of this tree's.
int SiblingIndex(const platform::TreeView& tree, const platform::TreeNode& node)
{
    const platform::TreeNode parent = node.Parent();
    int index = 0;
    for (platform::TreeNode at = parent ? parent.Child() : tree.FirstRoot(); at; at = at.Next(), ++index)
        if (at == node) return index;
    return -1;
}

} // namespace

// Both sides keep the same order of children, so a node is found again by its places from the top.
QTreeWidgetItem* ItemOfNode(const platform::TreeView& tree, const platform::TreeNode& node)
{
    QList<int> places;
    for (platform::TreeNode at = node; at; at = at.Parent()) {
        const int place = SiblingIndex(tree, at);
        if (place < 0) return nullptr;
        places.prepend(place);
    }
    if (places.isEmpty()) return nullptr;
    QTreeWidgetItem* item = tree.topLevelItem(places.first());
    for (int level = 1; item && level < places.size(); ++level)
        item = item->child(places.at(level));
    return item;
}

platform::TreeNode NodeOfItem(const platform::TreeView& tree, const QTreeWidgetItem* item)
{
    if (!item || item->treeWidget() != &tree) return platform::TreeNode();
    QList<int> places;
    for (const QTreeWidgetItem* at = item; at; at = at->parent())
        places.prepend(at->parent() ? at->parent()->indexOfChild(const_cast<QTreeWidgetItem*>(at))
                                    : tree.indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(at)));
    platform::TreeNode node;
    for (int level = 0; level < places.size(); ++level) {
        node = level == 0 ? tree.FirstRoot() : node.Child();
        for (int step = 0; node && step < places.at(level); ++step)
            node = node.Next();
    }
    return node;
}

} // namespace mdlTreeViewFonctions
