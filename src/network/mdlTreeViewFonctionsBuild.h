#pragma once
// Building the network tree from the in-memory network: a concentrator or a root hub with the
// nodes of its network paths, one path hop by hop, and the removal of one equipment's node; and
// finding the path of a root that holds an equipment. It belongs to mdlTreeViewFonctions
// (mdlTreeViewFonctions.h).
//
// The tree is built lazily, to a depth counted from the root a builder works on: the root is
// level 1, a path's first hop (or an end equipment without hop) level 2, the next hop level 3.
// Each hop hangs under the previous hop's node and the end equipment under the last hop's, so
// paths that share their first hops share those nodes. Building only adds and refreshes.
#include "model/clsCheminReseau.h"
#include "model/clsObject.h"

#include <QString>

#include <memory>

class clsConcentrateur;
class clsNodarraDB;
class colErreurs;

namespace platform {
class TreeView;
}

namespace mdlTreeViewFonctions {

// A hub that ends a path is always shown with this many levels below and including itself.
constexpr qint16 kEndHubDepth = 10;

// The root node of a concentrator (the PC radio modem and "Unassigned" as well) and, above
// depth 1, the nodes of its paths. A path that fails makes the result False; the others are built.
bool TreeViewAddConcentrateur(platform::TreeView& tree, const std::shared_ptr<clsConcentrateur>& concentrator,
                              qint16 depth, colErreurs& errors);
// The same for a hub: a root hub, or the node of a hub that ends a path, refreshed where it is.
bool TreeViewAddNodarra(platform::TreeView& tree, const std::shared_ptr<clsNodarraDB>& hub, qint16 depth,
                        colErreurs& errors);
// The nodes of one path of the root with that id; stops at the first node that fails, keeping
// the nodes added before it.
bool TreeViewAddCheminReseaux(platform::TreeView& tree, qint32 parentId, const CheminReseauRef& path,
                              qint16 depth, colErreurs& errors);

// The root's path that holds the equipment: for an end module or a hub that is no relay, the
// first path ending at it; for a repeater or relay hub, at a level other than 0 the first path
// whose hop at position level - 1 it is, at level 0 the last path that has it among its hops.
// path is set only when one is found; finding none is still True.
bool TreeViewFindCheminReseau(const ObjectRef& equipment, qint16 level, const ObjectRef& root,
                              CheminReseauRef& path, colErreurs& errors);

// The text of the device's node, shown again from its name and address as the model holds them
// (a run that changed its address); a device without a node changes nothing.
bool TreeViewRefreshDeviceText(platform::TreeView& tree, const ObjectRef& device, colErreurs& errors);

// Removes the node of the equipment with that id with everything below it. When the active node
// goes with it, its parent becomes the active node first (another root for a root).
bool TreeViewRemoveNode(platform::TreeView& tree, const QString& id, colErreurs& errors);

} // namespace mdlTreeViewFonctions
