/*
 * Climbs parent links, testing Tags on the way, to tell where a node stands; the deepest-level
 * search walks down instead and takes each visited node's level from the same climb.
 */
#include "network/mdlTreeViewFonctionsNavigation.h"

#include "network/mdlTreeViewFonctions.h"
#include "network/mdlTreeViewFonctionsSupport.h"
#include "platform/ui/TreeView.h"

#include <algorithm>

namespace mdlTreeViewFonctions {

using platform::TreeNode;

TreeNode TreeViewGetNodarraNode(const TreeNode& node)
{
    TreeNode at = node;
    while (at.Parent()) {
        at = at.Parent();
        if (at.Tag() == QLatin1String(kTagNodarra)) break;
    }
    return at;
}

TreeNode TreeViewGetRootNode(const TreeNode& node)
{
    if (!node || !node.Parent()) return TreeNode();
    TreeNode at = node;
    // The climb stops one step short of the concentrator or hub: from C, with hub, A, B and C
    // nested in that order, it ends at A.
    while (at.Parent() && !detail::IsParentTag(at.Parent().Tag()))
        at = at.Parent();
    // A branch that reaches the top without a concentrator or hub above it has no first device.
    if (!at.Parent() || at.Text() == node.Text()) return TreeNode();
    return at;
}

qint16 TreeViewGetNodeLevel(const TreeNode& node, bool absolute)
{
    if (!node) return 0;
    qint16 level = 1;
    for (TreeNode parent = node.Parent(); parent; parent = parent.Parent()) {
        // For B under A under a hub, level is 2 when the hub is met, so the result is 3.
        if (!absolute && detail::IsParentTag(parent.Tag())) return qint16(level + 1);
        ++level;
    }
    return level;
}

qint16 TreeViewGetMaxNodeLevel(const TreeNode& node, std::optional<qint16> level)
{
    if (!node) return 0;
    // A given level stands in for this node's own only; the recursion passes none, so descendants
    // count from their own place.
    qint16 deepest = level ? *level : TreeViewGetNodeLevel(node, false);
    for (TreeNode child = node.Child(); child; child = child.Next())
        if (!detail::IsZentorTag(child.Tag())) deepest = std::max(deepest, TreeViewGetMaxNodeLevel(child));
    return deepest;
}

} // namespace mdlTreeViewFonctions
