#pragma once
// The active node of the network tree and the root each node belongs to. It belongs to
// mdlTreeViewFonctions (mdlTreeViewFonctions.h).
//
// A node's owning root is the object whose paths hold its device: the device of its nearest
// "NODARRA" ancestor, else of its top root; the "Unassigned" folder stands for the pseudo
// concentrator.
#include "model/clsObject.h"

class colErreurs;

namespace platform {
class TreeNode;
}

namespace mdlTreeViewFonctions {

// The object a root node (a concentrator, root hub, hub ending a path or the "Unassigned" folder)
// stands for: the pseudo concentrator for the key of id 0, else the concentrator with its key,
// else the hub with its key; nothing when there is none.
ObjectRef RootObjectOfNode(const platform::TreeNode& rootNode);
// The owning root of any node, through TreeViewGetNodarraNode; nothing when it cannot be found.
// For a hub that ends a concentrator's path this is the concentrator, whose paths hold the hub.
ObjectRef OwningRootOfNode(const platform::TreeNode& node);
// The root node whose devices a command on the node acts on: a concentrator's or hub's node is
// its own (a hub that ends a concentrator's path too, as the active node resolves it); any other
// node's is its TreeViewGetNodarraNode.
platform::TreeNode OwnRootNodeOf(const platform::TreeNode& node);

// Makes the node active (bold, shown, selected), resolves its device and owning root, enables
// assign and unassign for a root other than "Unassigned", refreshes the assigned grids and the
// network toolbar. A device that cannot be found is "Invalid object !" and False, but the node
// stays active and the grids and buttons still follow it. No node: nothing, True.
bool TreeViewActiveNode(const platform::TreeNode& node, colErreurs& errors);

} // namespace mdlTreeViewFonctions
