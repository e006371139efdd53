#include "network/mdlTreeViewFonctionsMove.h"

#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "database/CheminReseauWriters.h"
#include "database/ModuleFinalWriters.h"
#include "database/RepeteurWriters.h"
#include "database/WriteGroup.h"
#include "database/mdlDatabaseFunctionsNetwork.h"
#include "mainwindow/frmParameters.h"
#include "mainwindow/mdlAnalyseNetwork.h"
#include "model/clsConcentrateur.h"
#include "model/clsModuleFinal.h"
#include "model/clsNodarraDB.h"
#include "model/clsRepeteur.h"
#include "model/colCheminReseaux.h"
#include "model/mdlCollectionsFunctions.h"
#include "model/mdlFunctions.h"
#include "model/mdlLorvane.h"
#include "network/mdlTreeViewFonctions.h"
#include "network/mdlTreeViewFonctionsActive.h"
#include "network/mdlTreeViewFonctionsAttach.h"
#include "network/mdlTreeViewFonctionsBuild.h"
#include "network/mdlTreeViewFonctionsNavigation.h"
#include "network/mdlTreeViewFonctionsSupport.h"
#include "platform/ui/TreeView.h"

#include <QList>
#include <QTreeWidgetItem>

#include <functional>

namespace mdlTreeViewFonctions {

using detail::FailInvalidObject;
using detail::FailRuntime;
using detail::FailText;
using detail::IsParentTag;
using detail::IsRelayTag;
using detail::IsZentorTag;
using platform::TreeNode;
using platform::TreeView;

namespace db = mdlDatabaseFunctions;

namespace {

bool MdlTreeViewFonctionsMoveIsUnassignedKey(const QString& key)
{
    return key == mdlCollectionsFunctions::MakeCollectionKey(0);
}

// The data-management panels are rebuilt before their next use and the analysis offers to reload.
void MarkNetworkChanged(const TreeView& tree)
{
    if (auto* frm = qobject_cast<frmParameters*>(tree.window())) frm->blnDMReloadPending = true;
    mdlAnalyseNetwork::NetworkChanged = true;
}

bool IsPseudoRoot(const ObjectRef& root)
{
    return root && root == ObjectRef(mdlFunctions::UnassignedConcentrator());
}

// --- Drop rule ---

QString SeparatorOf(const TreeNode& node)
{
    const QTreeWidgetItem* item = node.Item();
    const auto* tree = item ? qobject_cast<const TreeView*>(item->treeWidget()) : nullptr;
    return tree ? tree->PathSeparator() : QStringLiteral("\\");
}

bool Allowed(const TreeNode& source, const TreeNode& target)
{
    if (!source || !target) return false;
    if (source.Key() == target.Key()) return false;
    const TreeNode parent = source.Parent();
    if (parent && parent.Key() == target.Key()) return false;
    // The target is the source or lies below it: its full path is the source's, or the source's
    // followed by the separator (a sibling whose text merely begins with the source's text is
    // neither).
    const QString sourcePath = source.FullPath();
    const QString targetPath = target.FullPath();
    if (targetPath == sourcePath || targetPath.startsWith(sourcePath + SeparatorOf(target))) return false;
    const QString sourceTag = source.Tag();
    const QString targetTag = target.Tag();
    if (sourceTag == QLatin1String(kTagConcentrateur)) return false;
    if (sourceTag == QLatin1String(kTagNodarra)) return bool(parent);
    if (IsZentorTag(sourceTag)) return false;
    if (IsZentorTag(targetTag)) return false;
    if (MdlTreeViewFonctionsMoveIsUnassignedKey(TreeViewGetNodarraNode(target).Key())) return true;
    const qint32 deepest = TreeViewGetMaxNodeLevel(source) - TreeViewGetNodeLevel(source, true) +
                           TreeViewGetNodeLevel(target, true);
    return deepest < kMaxMovedLevel;
}

// --- Copy ---

qint32 KindOfTag(const QString& tag)
{
    static const struct
    {
        const char* tag;
        qint32 kind;
    } kinds[] = {
        {kTagConcentrateur, kNodeRoot}, {kTagModuleFinal, kNodeModuleFinal}, {kTagRepeteur, kNodeRepeteur},
        {kTagNodarra, kNodeNodarra},    {kTagNodarraRep, kNodeNodarraRep},
    };
    for (const auto& k : kinds)
        if (tag == QLatin1String(k.tag)) return k.kind;
    return 0;
}

TreeNodeRecord CopyRecord(const TreeNode& node, const QString& parentKey)
{
    TreeNodeRecord record;
    record.strId = node.Key();
    record.strText = node.Text();
    record.strParentId = parentKey;
    record.lngRelationship = parentKey.isEmpty() ? 0 : TreeView::tvwChild;
    record.lngNodeType = KindOfTag(node.Tag());
    return record;
}

// The node's owning root built again to the copy's depth, so that its whole subtree is there.
bool RebuildOwningRoot(TreeView& tree, const TreeNode& node, colErreurs& errors, const QString& procedure)
{
    const ObjectRef root = OwningRootOfNode(node);
    if (const auto concentrator = std::dynamic_pointer_cast<clsConcentrateur>(root))
        return TreeViewAddConcentrateur(tree, concentrator, kCopyDepth, errors);
    if (const auto hub = mdlLorvane::AsNodarraDB(root))
        return TreeViewAddNodarra(tree, hub, kCopyDepth, errors);
    return FailInvalidObject(errors, procedure);
}

// --- Detach ---

enum class ParentKind { None, Root, Relay, Module, Other };

ParentKind KindOfParent(const TreeNode& parent)
{
    if (!parent) return ParentKind::None;
    const QString tag = parent.Tag();
    if (IsParentTag(tag)) return ParentKind::Root;
    if (IsRelayTag(tag)) return ParentKind::Relay;
    if (tag == QLatin1String(kTagModuleFinal)) return ParentKind::Module;
    return ParentKind::Other;
}

enum class Detach {
    Nothing,     // True, the node stays
    Invalid,     // a device node without parent
    RemoveNode,  // a root hub: its node only
    DeletePath,  // the device takes its whole path with it
    DropLastHop, // the parent relay's only child: the path ends at the parent
    DetachEnd,   // the same for an end equipment: the path loses it
};

struct DetachRule
{
    const char* tag;
    ParentKind parent;
    bool clearIdentifier;
    Detach action; // DropLastHop and DetachEnd only when the parent has one child, else DeletePath
};

const DetachRule kDetachRules[] = {
    {kTagRepeteur, ParentKind::Root, true, Detach::DeletePath},
    {kTagRepeteur, ParentKind::Relay, true, Detach::DropLastHop},
    {kTagRepeteur, ParentKind::Module, true, Detach::DeletePath},
    {kTagNodarraRep, ParentKind::Root, false, Detach::DeletePath},
    {kTagNodarraRep, ParentKind::Relay, false, Detach::DropLastHop},
    {kTagNodarraRep, ParentKind::Module, false, Detach::DeletePath},
    {kTagModuleFinal, ParentKind::Root, true, Detach::DeletePath},
    {kTagModuleFinal, ParentKind::Relay, false, Detach::DetachEnd},
    {kTagModuleFinal, ParentKind::Module, false, Detach::DeletePath},
    {kTagNodarra, ParentKind::None, false, Detach::RemoveNode},
    {kTagNodarra, ParentKind::Root, false, Detach::DeletePath},
    {kTagNodarra, ParentKind::Relay, false, Detach::DetachEnd},
    {kTagNodarra, ParentKind::Module, false, Detach::DeletePath},
};

DetachRule RuleOf(const QString& tag, ParentKind parent)
{
    for (const DetachRule& rule : kDetachRules)
        if (tag == QLatin1String(rule.tag) && parent == rule.parent) return rule;
    const bool device = tag == QLatin1String(kTagRepeteur) || tag == QLatin1String(kTagNodarraRep) ||
                        tag == QLatin1String(kTagModuleFinal);
    if (device && parent == ParentKind::None) return {nullptr, parent, false, Detach::Invalid};
    return {nullptr, parent, false, Detach::Nothing};
}

bool HasDeviceChild(const TreeNode& node)
{
    for (TreeNode child = node.Child(); child; child = child.Next())
        if (!IsZentorTag(child.Tag())) return true;
    return false;
}

// The device's identifier emptied and stored. Its own list is shown at once when the store fails.
bool ClearIdentifier(const ObjectRef& device)
{
    colErreurs own;
    bool stored = true;
    if (const auto repeater = std::dynamic_pointer_cast<clsRepeteur>(device)) {
        repeater->strIdEquipement.clear();
        stored = db::RepeteurUpdate(repeater, own);
    } else if (const auto module = std::dynamic_pointer_cast<clsModuleFinal>(device)) {
        module->strIdEquipement.clear();
        stored = db::ModuleFinalUpdate(module, own);
    }
    if (!stored) core::ShowErrors(own);
    return stored;
}

bool RemoveNode(TreeView& tree, const TreeNode& node, colErreurs& errors)
{
    return TreeViewRemoveNode(tree, node.Key(), errors);
}

// A path of the pseudo parent has no row: its devices are "Unassigned" because they lie on no
// stored path, and its temporary id may be the id of another parent's stored path.
bool DeletePath(TreeView& tree, const TreeNode& node, const ObjectRef& root, const CheminReseauRef& path,
                colErreurs& errors, const QString& procedure)
{
    if (!IsPseudoRoot(root) && !db::CheminReseauRemove(path, errors)) return false;
    std::shared_ptr<colCheminReseaux>* paths = detail::PathsOfRoot(root);
    if (paths && *paths) {
        vb::Err err;
        const QString key = mdlCollectionsFunctions::MakeCollectionKey(path->intChrId);
        if (!(*paths)->Remove(key)) return FailRuntime(errors, vb::makeErr(vb::errInvalidCall), procedure);
    }
    return RemoveNode(tree, node, errors);
}

bool DropLastHop(TreeView& tree, const TreeNode& node, const ObjectRef& root, const CheminReseauRef& path,
                 colErreurs& errors, const QString& procedure)
{
    const qint32 count = path->CheminRepeteurs ? path->CheminRepeteurs->Count() : 0;
    const CheminRepeteurRef hop = count > 0 ? path->CheminRepeteurs->ItemAt(count) : CheminRepeteurRef();
    const EquipementRef device = hop ? mdlLorvane::EquipementOf(hop->objEquipementReal()) : EquipementRef();
    if (!device) return FailInvalidObject(errors, procedure);
    if (!IsPseudoRoot(root) && !db::CheminRepeteurRemove(device->lngEquipementId, path->intChrId, errors))
        return false;
    path->CheminRepeteurs->RemoveAt(count);
    return RemoveNode(tree, node, errors);
}

bool DetachEnd(TreeView& tree, const TreeNode& node, const ObjectRef& root, const CheminReseauRef& path,
               colErreurs& errors)
{
    if (!IsPseudoRoot(root) && !db::CheminReseauSetModuleFinalToNull(path->intChrId, errors)) return false;
    path->setEquipementFinal(ObjectRef());
    path->sinRSSIMf = 0;
    path->blnRSSIMajMf = false;
    path->strDateRSSIMajMf.clear();
    return RemoveNode(tree, node, errors);
}

// --- Undo ---

// What a move changes in memory, kept to be put back when the move fails and its writes are
// rolled back: the records of the moved devices as they were, and the paths of every root
// concerned, read again from the database.
class MoveUndo
{
public:
    MoveUndo(const TreeNode& source, const TreeNode& target)
    {
        addRoot(OwningRootOfNode(source));
        addRoot(RootObjectOfNode(OwnRootNodeOf(target)));
        // Devices that leave every path show under the pseudo parent; its paths follow them.
        addRoot(mdlFunctions::UnassignedConcentrator());
    }

    // The devices of the copy of the moved hierarchy, before anything of them changes.
    void KeepDevices(const TreeNode& copied)
    {
        if (!copied) return;
        const QString tag = copied.Tag();
        const ObjectRef device = detail::DeviceOfNode(tag, copied.Key());
        if (const auto repeater = std::dynamic_pointer_cast<clsRepeteur>(device))
            keep(repeater);
        else if (const auto module = std::dynamic_pointer_cast<clsModuleFinal>(device))
            keep(module);
        else if (const auto hub = mdlLorvane::AsNodarraDB(device))
            keep(hub);
        // A hub that ends a path owns the paths of the devices below it.
        if (tag == QLatin1String(kTagNodarra)) addRoot(device);
        for (TreeNode child = copied.Child(); child; child = child.Next())
            KeepDevices(child);
    }

    // The records put back, the roots' paths read again and their nodes built again without
    // the moved node wherever the move left it.
    bool Restore(TreeView& tree, const QString& movedKey, colErreurs& errors)
    {
        for (const auto& restore : m_devices)
            restore();
        bool result = true;
        for (const ObjectRef& root : m_roots) {
            std::shared_ptr<colCheminReseaux>* paths = detail::PathsOfRoot(root);
            if (!paths) continue;
            paths->reset();
            if (!db::GetAllCheminsReseaux(root, errors)) result = false;
        }
        if (!TreeViewRemoveNode(tree, movedKey, errors)) result = false;
        // Concentrators first: a hub that ends one of their paths comes back under it.
        for (const ObjectRef& root : m_roots)
            if (const auto concentrator = std::dynamic_pointer_cast<clsConcentrateur>(root))
                if (!TreeViewAddConcentrateur(tree, concentrator, kCopyDepth, errors)) result = false;
        for (const ObjectRef& root : m_roots) {
            const auto hub = mdlLorvane::AsNodarraDB(root);
            if (hub && tree.Node(mdlCollectionsFunctions::MakeCollectionKey(hub->lngEquipementId())) &&
                !TreeViewAddNodarra(tree, hub, kCopyDepth, errors))
                result = false;
        }
        return result;
    }

private:
    void addRoot(const ObjectRef& root)
    {
        if (root && !m_roots.contains(root)) m_roots.append(root);
    }
    template <typename Device> void keep(const std::shared_ptr<Device>& device)
    {
        const Device saved = *device;
        m_devices.append([device, saved] { *device = saved; });
    }

    QList<ObjectRef> m_roots;
    QList<std::function<void()>> m_devices;
};

} // namespace

bool IsDragDropEnabled(const TreeNode& source, const TreeNode& target, bool& enabled, colErreurs&)
{
    enabled = false;
    enabled = Allowed(source, target);
    return true;
}

bool TreeViewMoveNode(TreeView* sourceTree, const TreeNode& source, TreeView* targetTree,
                      const TreeNode& target, TreeView* tmpTree, colErreurs& errors)
{
    const QString procedure = QStringLiteral("TreeViewMoveNode");
    if (source && target && source.Key() == target.Key()) return true;
    bool enabled = false;
    if (!IsDragDropEnabled(source, target, enabled, errors)) return false;
    if (!enabled) return FailText(errors, kTextUnableToCombine, procedure);
    if (!sourceTree || !targetTree || !tmpTree) return FailInvalidObject(errors, procedure);

    // Whatever follows, the data-management panels and the analysis must not trust what they hold.
    MarkNetworkChanged(*sourceTree);
    tmpTree->Clear();
    const QString key = source.Key();
    // A device is moved whole or not at all: the writes of the move are one group, and what the
    // move changed in memory is put back when any step fails.
    MoveUndo undo(source, target);
    db::WriteGroup writes(errors);
    if (!writes.Begin()) return false;
    bool first = true;
    bool moved = TreeViewCopyHierarchyToTmpTreeView(tmpTree, sourceTree, source, first, errors);
    if (moved) {
        undo.KeepDevices(tmpTree->Node(key));
        moved = TreeViewMoveHierarchyFromSource(sourceTree, tmpTree->Node(key), errors) &&
                TreeViewMoveHierarchyToTarget(targetTree, target, tmpTree->Node(key), errors);
    }
    if (moved && writes.Commit()) return true;
    writes.RollBack();
    undo.Restore(*sourceTree, key, errors);
    return false;
}

bool TreeViewCopyHierarchyToTmpTreeView(TreeView* tmpTree, TreeView* sourceTree, const TreeNode& node,
                                        bool& first, colErreurs& errors)
{
    const QString procedure = QStringLiteral("TreeViewCopyHierarchyToTmpTreeView");
    if (!node || !tmpTree || !sourceTree) return FailInvalidObject(errors, procedure);
    if (!RebuildOwningRoot(*sourceTree, node, errors, procedure)) return false;
    if (first) {
        if (!TreeViewAddNewNode(*tmpTree, CopyRecord(node, QString()), errors)) return false;
        first = false;
        return TreeViewCopyHierarchyToTmpTreeView(tmpTree, sourceTree, node, first, errors);
    }
    bool result = true;
    for (TreeNode child = node.Child(); child; child = child.Next()) {
        if (IsZentorTag(child.Tag())) continue;
        bool childFirst = false;
        if (!TreeViewAddNewNode(*tmpTree, CopyRecord(child, node.Key()), errors) ||
            !TreeViewCopyHierarchyToTmpTreeView(tmpTree, sourceTree, child, childFirst, errors))
            result = false;
    }
    return result;
}

bool TreeViewMoveHierarchyFromSource(TreeView* sourceTree, const TreeNode& copied, colErreurs& errors)
{
    const QString procedure = QStringLiteral("TreeViewMoveHierarchyFromSource");
    if (!sourceTree || !copied) return FailInvalidObject(errors, procedure);
    bool result = true;
    for (TreeNode child = copied.Child(); child; child = child.Next())
        if (!TreeViewMoveHierarchyFromSource(sourceTree, child, errors)) result = false;
    if (!TreeViewMoveNodeFromSource(sourceTree, sourceTree->Node(copied.Key()), errors)) result = false;
    return result;
}

bool TreeViewMoveNodeFromSource(TreeView* sourceTree, const TreeNode& node, colErreurs& errors)
{
    const QString procedure = QStringLiteral("TreeViewMoveNodeFromSource");
    if (!sourceTree || !node) return FailInvalidObject(errors, procedure);
    if (HasDeviceChild(node)) return FailInvalidObject(errors, procedure);
    const ObjectRef root = OwningRootOfNode(node);
    const QString tag = node.Tag();
    const TreeNode parent = node.Parent();
    const DetachRule rule = RuleOf(tag, KindOfParent(parent));
    switch (rule.action) {
    case Detach::Nothing:
        return true;
    case Detach::Invalid:
        return FailInvalidObject(errors, procedure);
    case Detach::RemoveNode:
        return RemoveNode(*sourceTree, node, errors);
    default:
        break;
    }

    const ObjectRef device = detail::DeviceOfNode(tag, node.Key());
    const qint16 level = IsRelayTag(tag) ? TreeViewGetNodeLevel(node, false) : qint16(0);
    CheminReseauRef path;
    if (!TreeViewFindCheminReseau(device, level, root, path, errors)) return false;
    if (!path) return FailInvalidObject(errors, procedure);
    if (rule.clearIdentifier && !ClearIdentifier(device)) return false;
    const bool onlyChild = parent.Children() == 1;
    if (rule.action == Detach::DropLastHop && onlyChild)
        return DropLastHop(*sourceTree, node, root, path, errors, procedure);
    if (rule.action == Detach::DetachEnd && onlyChild)
        return DetachEnd(*sourceTree, node, root, path, errors);
    return DeletePath(*sourceTree, node, root, path, errors, procedure);
}

void TreeViewScroll(TreeView* tree, qint32 direction)
{
    if (tree) tree->ScrollLine(direction);
}

} // namespace mdlTreeViewFonctions
