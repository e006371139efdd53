#pragma once
// The second half of a move of tree nodes (mdlTreeViewFonctionsMove.h): each device of the copied
// hierarchy, parents before children, is attached below its new parent node, as the first relay
// or end equipment of a new path of the target's root (through every relay shown between that
// root and the target), as a new last hop of the path ending at a childless relay, or as that
// path's end equipment. End modules and hubs have their device record updated first. Each path
// is written, kept in its root's collection and shown. It belongs to mdlTreeViewFonctions
// (mdlTreeViewFonctions.h).
#include "model/clsCheminReseau.h"

class colErreurs;

namespace platform {
class TreeView;
class TreeNode;
} // namespace platform

namespace mdlTreeViewFonctions {

// Paths are shown this deep below their root once a device is attached.
constexpr qint16 kAttachDepth = 5;

// Attaches the copied node's device below the target, then each copied child's hierarchy below
// the target tree's node of the copied node. A node below "Unassigned" hands the drop to the
// folder itself. A failure makes the result False; the children are still attached.
bool TreeViewMoveHierarchyToTarget(platform::TreeView* targetTree, const platform::TreeNode& target,
                                   const platform::TreeNode& copied, colErreurs& errors);
// Attaches one device below the target node.
bool TreeViewMoveNodeToTarget(platform::TreeView* targetTree, const platform::TreeNode& target,
                              const platform::TreeNode& copied, colErreurs& errors);
// The new path for a device dropped on the target: the relays from the root down to the target,
// then the moved device as a further hop or as the end equipment. Writes nothing.
bool TreeViewGetNewCheminReseau(const platform::TreeNode& target, const platform::TreeNode& moved,
                                CheminReseauRef& path, colErreurs& errors);

} // namespace mdlTreeViewFonctions
