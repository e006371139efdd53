/*
 * Attaches a dropped device to a new place in the network, in the database, in the root's paths in
 * memory and in the tree. TreeViewMoveNodeToTarget first updates the device's own record, then
 * picks one of three ways to attach it: a new path, one more hop on an existing path, or the final
 * device of an existing path. Each way writes to the database before it adds to the tree, which is
 * drawn from the resulting path. TreeViewMoveHierarchyToTarget repeats this for a whole branch,
 * parents before children, because each child is dropped on its parent's new node.
 */
#include "network/mdlTreeViewFonctionsAttach.h"

#include "core/colErreurs.h"
#include "database/CheminReseauWriters.h"
#include "database/ModuleFinalWriters.h"
#include "database/NodarraWriters.h"
#include "database/mdlDatabaseFunctionsNetwork.h"
#include "model/ColCheminRepeteurs.h"
#include "model/clsModuleFinal.h"
#include "model/clsNodarraDB.h"
#include "model/colCheminReseaux.h"
#include "model/mdlCollectionsFunctions.h"
#include "model/mdlLorvane.h"
#include "network/mdlTreeViewFonctions.h"
#include "network/mdlTreeViewFonctionsActive.h"
#include "network/mdlTreeViewFonctionsBuild.h"
#include "network/mdlTreeViewFonctionsNavigation.h"
#include "network/mdlTreeViewFonctionsSupport.h"
#include "platform/ui/TreeView.h"

#include <QList>

namespace mdlTreeViewFonctions {

using detail::DeviceOfNode;
using detail::FailInvalidObject;
using detail::FailRuntime;
using detail::IsParentTag;
using detail::IsRelayTag;
using platform::TreeNode;
using platform::TreeView;

namespace db = mdlDatabaseFunctions;

namespace {

bool IsUnassignedKey(const QString& key)
{
    return key == mdlCollectionsFunctions::MakeCollectionKey(0);
}

bool IsTag(const TreeNode& node, const char* tag)
{
    return node.Tag() == QLatin1String(tag);
}

// A node whose device can be a relay of a new path: an end module relays too.
bool IsChainTag(const QString& tag)
{
    return IsRelayTag(tag) || tag == QLatin1String(kTagModuleFinal);
}

// A new hop starts with no signal reading: strength 0, not updated, no date. The level is narrowed
// to 16 bits and must be the hop's 1-based place in its path.
CheminRepeteurRef NewHop(const ObjectRef& device, qint32 level)
{
    auto hop = std::make_shared<clsCheminRepeteur>();
    hop->intNiveau = qint16(level);
    hop->sinRSSI = 0;
    hop->blnRSSiMAJ = false;
    hop->strDateRSSIMAJ.clear();
    hop->setObjEquipement(device);
    return hop;
}

// Levels follow the order of the calls, since each is the current count plus 1: an empty path
// gives 1, the next call 2. Callers must therefore append from the root outwards.
bool AppendHop(clsCheminReseau& path, const ObjectRef& device, colErreurs& errors, const QString& procedure)
{
    if (!path.CheminRepeteurs) path.CheminRepeteurs = std::make_shared<ColCheminRepeteurs>();
    vb::Err err;
    if (!path.CheminRepeteurs->Insert(NewHop(device, path.CheminRepeteurs->Count() + 1), &err))
        return FailRuntime(errors, err, procedure);
    return true;
}

// --- Device records ---

enum class Updated { Attach, Done, Failed };

// Attach leaves the path still to be made, Done means that nothing more is needed, and Failed
// means that the error is already recorded.
Updated UpdateModule(const TreeNode& target, const TreeNode& copied, const ObjectRef& owner,
                     colErreurs& errors, const QString& procedure)
{
    const auto module =
        std::dynamic_pointer_cast<clsModuleFinal>(DeviceOfNode(kTagModuleFinal, copied.Key()));
    if (!module) return FailInvalidObject(errors, procedure), Updated::Failed;
    module->strIdEquipement.clear();
    module->blnConfMaj = false;
    // Pairing belongs to the concentrator a module hangs under; the PC modem pairs no one.
    if (!NodeIsModari(target.Key())) module->blnApere = false;
    module->strDateApere.clear();
    module->strDateConfMaj = NowText();
    if (!db::ModuleFinalUpdate(module, errors)) return Updated::Failed;
    // The module is given its new owner only once the database has accepted the record.
    module->ParentConcentrateur = owner;
    return Updated::Attach;
}

// endHub tells a hub that is a root or ends a path from one that relays. A relaying hub only has
// its configuration marked as not up to date and then goes on to be attached as a hop, wherever it
// was dropped.
Updated UpdateHub(TreeView& tree, const TreeNode& rootNode, const ObjectRef& device, bool endHub,
                  const ObjectRef& owner, colErreurs& errors, const QString& procedure)
{
    const auto hub = mdlLorvane::AsNodarraDB(device);
    if (!hub) return FailInvalidObject(errors, procedure), Updated::Failed;
    hub->blnConfMaj = false;
    hub->strDateConfMaj = NowText();
    if (!db::NodarraUpdate(hub, errors)) return Updated::Failed;
    if (!endHub) return Updated::Attach;
    if (IsUnassignedKey(rootNode.Key())) {
        // Under "Unassigned" a hub joins no path: it is a root of its own again.
        if (!db::GetAllCheminsReseaux(hub, errors)) return Updated::Failed;
        // Done keeps the caller from making a path for a hub that is now a root. Its own paths are
        // fetched just before, as its node is built from the hub.
        return TreeViewAddNodarra(tree, hub, 1, errors) ? Updated::Done : Updated::Failed;
    }
    hub->ParentConcentrateur = owner;
    return Updated::Attach;
}

// Chooses the record update by the Tag of the moved node, since the same hub type is stored in
// different collections as an end and as a relay.
Updated UpdateDevice(TreeView& tree, const TreeNode& target, const TreeNode& rootNode, const TreeNode& copied,
                     const ObjectRef& owner, colErreurs& errors, const QString& procedure)
{
    const QString tag = copied.Tag();
    if (tag == QLatin1String(kTagModuleFinal)) return UpdateModule(target, copied, owner, errors, procedure);
    if (tag == QLatin1String(kTagNodarra))
        return UpdateHub(tree, rootNode, DeviceOfNode(kTagNodarra, copied.Key()), true, owner, errors,
                         procedure);
    if (tag == QLatin1String(kTagNodarraRep))
        return UpdateHub(tree, rootNode, DeviceOfNode(kTagNodarraRep, copied.Key()), false, owner, errors,
                         procedure);
    // A repeater's record does not change with its place, so only its path has to be made.
    if (tag == QLatin1String(kTagRepeteur)) return Updated::Attach;
    // Any other kind, a concentrator for example, has no place in a path: the move ends here,
    // successful and without effect.
    return Updated::Done;
}

// --- Attaching ---

bool ShowPath(TreeView& tree, qint32 rootId, const CheminReseauRef& path, colErreurs& errors)
{
    return TreeViewAddCheminReseaux(tree, rootId, path, kAttachDepth, errors);
}

// Builds the path, stores it, adds it to the owner's list and shows it, in that order. A refused
// database insert thus leaves the list and the tree as they were.
bool AttachNewPath(TreeView& tree, const TreeNode& target, const TreeNode& copied, const ObjectRef& owner,
                   colErreurs& errors, const QString& procedure)
{
    CheminReseauRef path;
    if (!TreeViewGetNewCheminReseau(target, copied, path, errors)) return false;
    const qint32 rootId = detail::RootId(owner);
    if (!db::CheminReseauInsert(rootId, path, errors)) return false;
    std::shared_ptr<colCheminReseaux>* paths = detail::PathsOfRoot(owner);
    if (!paths) return FailInvalidObject(errors, procedure);
    // A root with no path yet may have no list at all, so one is created through the pointer to
    // the owner's own member.
    if (!*paths) *paths = std::make_shared<colCheminReseaux>();
    // Insert is called without an error argument, so its refusal is recorded as a duplicate key.
    if (!(*paths)->Insert(path)) return FailRuntime(errors, vb::makeErr(vb::errDuplicateKey), procedure);
    return ShowPath(tree, rootId, path, errors);
}

// The path that ends at the childless relay the device was dropped on.
bool PathEndingAt(const TreeNode& target, const ObjectRef& owner, CheminReseauRef& path, colErreurs& errors,
                  const QString& procedure)
{
    // The level goes into the search along with the relay, because one relay can stand in several
    // paths. A search that fails has recorded its own error, while one that succeeds without a
    // path is recorded here as an invalid object.
    const ObjectRef relay = DeviceOfNode(target.Tag(), target.Key());
    if (!TreeViewFindCheminReseau(relay, TreeViewGetNodeLevel(target, false), owner, path, errors))
        return false;
    return path ? true : FailInvalidObject(errors, procedure);
}

// Lengthens the path in place instead of making a second one, so the childless relay stays in a
// single path.
bool AttachLastHop(TreeView& tree, const TreeNode& target, const TreeNode& copied, const ObjectRef& owner,
                   colErreurs& errors, const QString& procedure)
{
    CheminReseauRef path;
    if (!PathEndingAt(target, owner, path, errors, procedure)) return false;
    const ObjectRef device = DeviceOfNode(copied.Tag(), copied.Key());
    if (!device) return FailInvalidObject(errors, procedure);
    // A path of two hops gives the new hop level 3, and a path without a list gives level 1.
    const qint32 level = (path->CheminRepeteurs ? path->CheminRepeteurs->Count() : 0) + 1;
    const CheminRepeteurRef hop = NewHop(device, level);
    // The hop is stored under the existing path's id before it joins the list in memory, so a
    // refused insert leaves the path at its old length.
    if (!db::CheminRepeteurInsert(path->intChrId, hop, errors)) return false;
    if (!path->CheminRepeteurs) path->CheminRepeteurs = std::make_shared<ColCheminRepeteurs>();
    vb::Err err;
    if (!path->CheminRepeteurs->Insert(hop, &err)) return FailRuntime(errors, err, procedure);
    return ShowPath(tree, detail::RootId(owner), path, errors);
}

bool AttachEnd(TreeView& tree, const TreeNode& target, const TreeNode& copied, const ObjectRef& owner,
               colErreurs& errors, const QString& procedure)
{
    CheminReseauRef path;
    if (!PathEndingAt(target, owner, path, errors, procedure)) return false;
    const ObjectRef device = DeviceOfNode(copied.Tag(), copied.Key());
    if (!device) return FailInvalidObject(errors, procedure);
    // The end is set before the update because the update takes the path object itself. If it is
    // refused, the end is emptied again, so that memory does not show an end that was not stored.
    path->setEquipementFinal(device);
    if (!db::CheminReseauUpdate(path, errors)) {
        path->setEquipementFinal(ObjectRef());
        return false;
    }
    return ShowPath(tree, detail::RootId(owner), path, errors);
}

} // namespace

// Take a repeater R with modules M1 and M2 dropped on a concentrator where R is not yet shown. R
// makes a path of one hop, M1 then finds R childless and becomes the end of that same path, and M2
// finds R with a child and gets a second path through R.
bool TreeViewMoveHierarchyToTarget(TreeView* targetTree, const TreeNode& target, const TreeNode& copied,
                                   colErreurs& errors)
{
    const QString procedure = QStringLiteral("TreeViewMoveHierarchyToTarget");
    if (!targetTree || !target || !copied) return FailInvalidObject(errors, procedure);
    TreeNode into = target;
    const TreeNode folder = TreeViewGetNodarraNode(target);
    // Devices under "Unassigned" hang on the folder itself, so a target inside it is replaced by
    // the folder. A repeater dropped there with its module makes two paths, one of a single hop
    // and one with only an end.
    if (IsUnassignedKey(folder.Key())) into = folder;
    bool result = TreeViewMoveNodeToTarget(targetTree, into, copied, errors);
    // The children are read after their parent has moved, so the copied nodes must stay valid
    // while the target tree changes. A parent missing from the target tree gives an empty target,
    // and its children then fail as invalid objects. One failed child does not stop its siblings.
    for (TreeNode child = copied.Child(); child; child = child.Next())
        if (!TreeViewMoveHierarchyToTarget(targetTree, targetTree->Node(copied.Key()), child, errors))
            result = false;
    return result;
}

bool TreeViewMoveNodeToTarget(TreeView* targetTree, const TreeNode& target, const TreeNode& copied,
                              colErreurs& errors)
{
    const QString procedure = QStringLiteral("TreeViewMoveNodeToTarget");
    if (!targetTree || !target || !copied) return FailInvalidObject(errors, procedure);
    // A hub's node used as the target is its own root here, even at the end of a concentrator's
    // path, so the new path belongs to the hub.
    const TreeNode rootNode = OwnRootNodeOf(target);
    const ObjectRef owner = RootObjectOfNode(rootNode);
    if (!owner) return FailInvalidObject(errors, procedure);

    // The record is updated before any path is touched; when that fails, nothing is attached.
    switch (UpdateDevice(*targetTree, target, rootNode, copied, owner, errors, procedure)) {
    case Updated::Failed:
        return false;
    case Updated::Done:
        return true;
    case Updated::Attach:
        break;
    }

    const QString movedTag = copied.Tag();
    const bool movedRelay = IsRelayTag(movedTag);
    if (IsParentTag(target.Tag())) {
        // The owner's paths are fetched before AttachNewPath adds to them, and a failed fetch
        // stops the move before a path is written.
        if (!db::GetAllCheminsReseaux(owner, errors)) return false;
        return AttachNewPath(*targetTree, target, copied, owner, errors, procedure);
    }
    if (IsRelayTag(target.Tag())) {
        // A relay with children already has paths running on through it, so the device needs a
        // path of its own. A childless relay is the last hop of its path, which can simply be
        // continued: by a relay as the next hop, by any other device as the end.
        if (target.Children() > 0)
            return AttachNewPath(*targetTree, target, copied, owner, errors, procedure);
        return movedRelay ? AttachLastHop(*targetTree, target, copied, owner, errors, procedure)
                          : AttachEnd(*targetTree, target, copied, owner, errors, procedure);
    }
    // An end module used as the target becomes a relay. Its existing path still ends at it, and
    // the new one passes through it as a hop.
    if (IsTag(target, kTagModuleFinal))
        return AttachNewPath(*targetTree, target, copied, owner, errors, procedure);
    return true;
}

// The caller's path is assigned only on success. With target R2 under R1 under a concentrator, and
// a module M moved, the walk collects R2, R1; read backwards this gives R1 level 1 and R2 level 2,
// with M as the end.
bool TreeViewGetNewCheminReseau(const TreeNode& target, const TreeNode& moved, CheminReseauRef& path,
                                colErreurs& errors)
{
    const QString procedure = QStringLiteral("TreeViewGetNewCheminReseau");
    if (!moved || !target) return FailInvalidObject(errors, procedure);
    auto fresh = std::make_shared<clsCheminReseau>();

    // The relays from the target up to its root node, nearest first.
    QList<ObjectRef> relays;
    // A node that cannot relay is passed over and counts as success. A relay whose device is
    // missing gives False, and the empty reference it adds is not used, since the function then
    // stops.
    auto keep = [&relays](const TreeNode& node) {
        if (!IsChainTag(node.Tag())) return true;
        const ObjectRef device = DeviceOfNode(node.Tag(), node.Key());
        relays.append(device);
        return bool(device);
    };
    bool found = keep(target);
    // The walk stops at the nearest concentrator or hub that is a root, and does not start when
    // the target is one. Otherwise a path made for a hub at the end of a concentrator's path would
    // also take in that concentrator's relays.
    if (!IsParentTag(target.Tag()))
        for (TreeNode at = target.Parent(); at && !IsParentTag(at.Tag()); at = at.Parent())
            found = keep(at) && found;
    if (!found) return FailInvalidObject(errors, procedure);
    for (auto it = relays.crbegin(); it != relays.crend(); ++it)
        if (!AppendHop(*fresh, *it, errors, procedure)) return false;

    const QString tag = moved.Tag();
    // A concentrator is the start of paths and can be neither a hop nor an end, so it is refused.
    if (tag == QLatin1String(kTagConcentrateur)) return FailInvalidObject(errors, procedure);
    if (IsRelayTag(tag) || tag == QLatin1String(kTagModuleFinal) || tag == QLatin1String(kTagNodarra)) {
        const ObjectRef device = DeviceOfNode(tag, moved.Key());
        if (!device) return FailInvalidObject(errors, procedure);
        if (IsRelayTag(tag)) {
            if (!AppendHop(*fresh, device, errors, procedure)) return false;
        } else {
            // A module or hub that ends the path is kept apart from the hops and does not raise
            // the hop count.
            fresh->setEquipementFinal(device);
        }
    }
    path = fresh;
    return true;
}

} // namespace mdlTreeViewFonctions
