#include "network/mdlTreeViewFonctionsBuild.h"

#include "core/colErreurs.h"
#include "database/mdlDatabaseFunctionsNetwork.h"
#include "model/ColCheminRepeteurs.h"
#include "model/clsConcentrateur.h"
#include "model/clsModuleFinal.h"
#include "model/clsNodarraDB.h"
#include "model/clsRepeteur.h"
#include "model/clsStatut.h"
#include "model/colCheminReseaux.h"
#include "model/mdlCollectionsFunctions.h"
#include "model/mdlFunctions.h"
#include "model/mdlLorvane.h"
#include "network/TreeNodeItem.h"
#include "network/mdlTreeViewFonctions.h"
#include "network/mdlTreeViewFonctionsSupport.h"
#include "platform/ui/TreeView.h"

#include <QSet>

namespace mdlTreeViewFonctions {

using detail::FailInvalidObject;
using detail::FailRuntime;
using platform::TreeNode;
using platform::TreeView;

namespace {

bool InMaintenance(const std::shared_ptr<clsStatut>& status)
{
    return status && status->lngStatutId == kStatusMaintenance;
}

// The hourglass over the window that holds the tree while a root's paths are built; the default
// pointer again however the building ends.
class HourglassPointer
{
public:
    explicit HourglassPointer(TreeView& tree) : m_window(tree.window())
    {
        m_window->setCursor(Qt::WaitCursor);
    }
    ~HourglassPointer() { m_window->unsetCursor(); }
    HourglassPointer(const HourglassPointer&) = delete;
    HourglassPointer& operator=(const HourglassPointer&) = delete;

private:
    QWidget* m_window;
};

// The hubs whose paths are being built. A hub met again below itself (a hub ending a path of a
// hub below it) is not built again: its paths are already on their way, and building them anew
// would never end.
QSet<qint32>& HubsInProgress()
{
    static QSet<qint32> hubs;
    return hubs;
}

class HubInProgress
{
public:
    explicit HubInProgress(qint32 id) : m_id(id), m_entered(!HubsInProgress().contains(id))
    {
        if (m_entered) HubsInProgress().insert(id);
    }
    ~HubInProgress()
    {
        if (m_entered) HubsInProgress().remove(m_id);
    }
    HubInProgress(const HubInProgress&) = delete;
    HubInProgress& operator=(const HubInProgress&) = delete;

private:
    qint32 m_id;
    bool m_entered;
};

// Every path of a root, in collection order; a path that fails makes the result False.
bool AddPaths(TreeView& tree, qint32 rootId, const std::shared_ptr<colCheminReseaux>& paths, qint16 depth,
              colErreurs& errors)
{
    if (depth <= 1 || !paths) return true;
    HourglassPointer pointer(tree);
    bool result = true;
    for (const CheminReseauRef& path : paths->NewEnum())
        if (!TreeViewAddCheminReseaux(tree, rootId, path, depth, errors)) result = false;
    return result;
}

// The record of a device of a path, under the current parent. An end module with hand-held
// viewer meters carries a star right before its address.
bool DeviceRecord(const ObjectRef& device, qint32 parentId, qint32 kind, TreeNodeRecord& record,
                  colErreurs& errors, const QString& procedure)
{
    const EquipementRef equipment = mdlLorvane::EquipementOf(device);
    if (!equipment) return FailRuntime(errors, vb::makeErr(vb::errObjectNotSet), procedure);
    QString name = equipment->strNom;
    if (const auto module = std::dynamic_pointer_cast<clsModuleFinal>(device))
        if (module->blnHasZentors) name = name.trimmed() + QLatin1Char('*');
    record = TreeNodeRecord();
    record.strId = QString::number(equipment->lngEquipementId);
    record.strParentId = QString::number(parentId);
    record.lngRelationship = TreeView::tvwChild;
    record.lngNodeType = kind;
    record.blnInactive = InMaintenance(equipment->Statut);
    return TreeViewNodeText(name, equipment->strAdresseRadio(), record.strText, errors);
}

qint32 HopKind(const ObjectRef& device)
{
    if (std::dynamic_pointer_cast<clsModuleFinal>(device)) return kNodeModuleFinal;
    if (mdlLorvane::AsNodarraDB(device)) return kNodeNodarraRep;
    return kNodeRepeteur;
}

qint32 EndKind(const ObjectRef& device)
{
    return mdlLorvane::AsNodarraDB(device) ? kNodeNodarra : kNodeModuleFinal;
}

// Adds or refreshes one device's node under the current parent, which then becomes that device.
bool AddDevice(TreeView& tree, const ObjectRef& device, qint32 kind, qint32& parentId, colErreurs& errors,
               const QString& procedure)
{
    TreeNodeRecord record;
    if (!DeviceRecord(device, parentId, kind, record, errors, procedure)) return false;
    if (!TreeViewAddNewNode(tree, record, errors)) return false;
    parentId = record.strId.toInt();
    return true;
}

// A hub that ends a path hangs its own paths below itself.
bool AddEndHubPaths(TreeView& tree, const ObjectRef& end, colErreurs& errors)
{
    const auto hub = mdlLorvane::AsNodarraDB(end);
    if (!hub || HubsInProgress().contains(hub->lngEquipementId())) return true;
    if (!mdlDatabaseFunctions::GetAllCheminsReseaux(hub, errors)) return false;
    return TreeViewAddNodarra(tree, hub, kEndHubDepth, errors);
}

// The paths of a root, as a concentrator or as a hub.
bool PathsOfRoot(const ObjectRef& root, std::shared_ptr<colCheminReseaux>& paths, vb::Err& err)
{
    if (const auto concentrator = std::dynamic_pointer_cast<clsConcentrateur>(root))
        paths = concentrator->CheminsReseaux;
    else if (const auto hub = mdlLorvane::AsNodarraDB(root))
        paths = hub->CheminsReseaux;
    else
        err.raise(vb::errTypeMismatch);
    if (!err && !paths) err.raise(vb::errObjectNotSet);
    return !err;
}

bool IsRelay(const ObjectRef& equipment)
{
    if (std::dynamic_pointer_cast<clsRepeteur>(equipment)) return true;
    const auto hub = mdlLorvane::AsNodarraDB(equipment);
    return hub && hub->intRole == 0;
}

bool HasId(const ObjectRef& device, qint32 id)
{
    const EquipementRef equipment = mdlLorvane::EquipementOf(device);
    return equipment && equipment->lngEquipementId == id;
}

bool HoldsAsHop(const clsCheminReseau& path, qint32 id)
{
    if (!path.CheminRepeteurs) return false;
    for (const CheminRepeteurRef& hop : path.CheminRepeteurs->NewEnum())
        if (hop && HasId(hop->objEquipementReal(), id)) return true;
    return false;
}

// Whether node lies somewhere below ancestor.
bool IsBelow(const TreeNode& node, const TreeNode& ancestor)
{
    for (TreeNode at = node.Parent(); at; at = at.Parent())
        if (at == ancestor) return true;
    return false;
}

// Where the active node goes when its node is removed: the removed node's parent, or for a root
// the first other root (nothing when it was the only one).
TreeNode NodeAfterRemoval(const TreeView& tree, const TreeNode& removed)
{
    if (const TreeNode parent = removed.Parent()) return parent;
    const TreeNode first = tree.FirstRoot();
    return first == removed ? removed.Next() : first;
}

} // namespace

bool TreeViewAddConcentrateur(TreeView& tree, const std::shared_ptr<clsConcentrateur>& concentrator,
                              qint16 depth, colErreurs& errors)
{
    const QString procedure = QStringLiteral("TreeViewAddConcentrateur");
    if (!concentrator) return FailInvalidObject(errors, procedure);
    TreeNodeRecord record;
    record.strId = QString::number(concentrator->lngEquipementId);
    record.lngNodeType = kNodeRoot;
    record.blnInactive = InMaintenance(concentrator->Statut);
    // A root whose text cannot be formed is still shown, without text.
    bool result =
        TreeViewNodeText(concentrator->strNom, concentrator->strAdresseRadio(), record.strText, errors);
    if (!TreeViewAddNewNode(tree, record, errors)) return false;
    if (!AddPaths(tree, concentrator->lngEquipementId, concentrator->CheminsReseaux, depth, errors))
        result = false;
    return result;
}

bool TreeViewAddNodarra(TreeView& tree, const std::shared_ptr<clsNodarraDB>& hub, qint16 depth,
                        colErreurs& errors)
{
    const QString procedure = QStringLiteral("TreeViewAddNodarra");
    if (!hub) return FailInvalidObject(errors, procedure);
    const EquipementRef face = mdlLorvane::AsEquipement(hub);
    if (!face) return FailInvalidObject(errors, procedure);
    TreeNodeRecord record;
    record.strId = QString::number(hub->lngEquipementId());
    record.lngNodeType = kNodeNodarra;
    record.blnInactive = InMaintenance(face->Statut);
    if (!TreeViewNodeText(face->strNom, hub->strAdresseRadio(), record.strText, errors)) return false;
    if (!TreeViewAddNewNode(tree, record, errors)) return false;
    HubInProgress building(hub->lngEquipementId());
    return AddPaths(tree, hub->lngEquipementId(), hub->CheminsReseaux, depth, errors);
}

bool TreeViewAddCheminReseaux(TreeView& tree, qint32 parentId, const CheminReseauRef& path, qint16 depth,
                              colErreurs& errors)
{
    const QString procedure = QStringLiteral("TreeViewAddCheminReseaux");
    if (!path) return FailInvalidObject(errors, procedure);
    const ObjectRef& end = path->GetEquipementFinalReal();
    qint32 currentParent = parentId;
    bool endAdded = false;
    if (path->CheminRepeteurs) {
        const ColCheminRepeteurs& hops = *path->CheminRepeteurs;
        for (qint32 level = 2; level <= depth; ++level) {
            if (hops.Count() >= level - 1) {
                const CheminRepeteurRef hop = hops.ItemAt(level - 1);
                const ObjectRef device = hop ? hop->objEquipementReal() : ObjectRef();
                if (!AddDevice(tree, device, HopKind(device), currentParent, errors, procedure)) return false;
            } else if (end) {
                // Each further level adds it again, which only refreshes it.
                qint32 hopParent = currentParent;
                if (!AddDevice(tree, end, EndKind(end), hopParent, errors, procedure)) return false;
                endAdded = true;
            }
        }
    } else if (end && depth >= 2) {
        qint32 rootParent = currentParent;
        if (!AddDevice(tree, end, EndKind(end), rootParent, errors, procedure)) return false;
        endAdded = true;
    }
    return !endAdded || AddEndHubPaths(tree, end, errors);
}

bool TreeViewFindCheminReseau(const ObjectRef& equipment, qint16 level, const ObjectRef& root,
                              CheminReseauRef& path, colErreurs& errors)
{
    const QString procedure = QStringLiteral("TreeViewFindCheminReseau");
    if (!root || !equipment) return FailInvalidObject(errors, procedure);
    vb::Err err;
    std::shared_ptr<colCheminReseaux> paths;
    if (!PathsOfRoot(root, paths, err)) return FailRuntime(errors, err, procedure);
    const EquipementRef face = mdlLorvane::EquipementOf(equipment);
    if (!face) return FailRuntime(errors, vb::makeErr(vb::errTypeMismatch), procedure);
    const qint32 id = face->lngEquipementId;

    if (!IsRelay(equipment)) {
        const bool searched =
            std::dynamic_pointer_cast<clsModuleFinal>(equipment) || mdlLorvane::AsNodarraDB(equipment);
        if (!searched) return true;
        for (const CheminReseauRef& candidate : paths->NewEnum())
            if (candidate && HasId(candidate->GetEquipementFinalReal(), id)) {
                path = candidate;
                return true;
            }
        return true;
    }

    if (level == 0) {
        CheminReseauRef last;
        for (const CheminReseauRef& candidate : paths->NewEnum())
            if (candidate && HoldsAsHop(*candidate, id)) last = candidate;
        if (last) path = last;
        return true;
    }

    // A relay at its tree level: the hop one above the level counts from the root's children.
    // A relay shown once may also be a hop of paths whose further devices hang elsewhere in the
    // tree (it sits at another position in a path drawn before); its own path, ending at it,
    // is the one that stands for its node, and only without one does the first path through it
    // at that position count.
    const qint32 position = level - 1;
    bool result = true;
    CheminReseauRef first;
    for (const CheminReseauRef& candidate : paths->NewEnum()) {
        if (!candidate || !candidate->CheminRepeteurs || position < 1 ||
            candidate->CheminRepeteurs->Count() < position)
            continue;
        const CheminRepeteurRef hop = candidate->CheminRepeteurs->ItemAt(position);
        if (!hop || !hop->objEquipementReal()) {
            if (!first) result = FailInvalidObject(errors, procedure);
            continue;
        }
        if (!HasId(hop->objEquipementReal(), id)) continue;
        if (candidate->CheminRepeteurs->Count() == position && !candidate->GetEquipementFinalReal()) {
            path = candidate;
            return result;
        }
        if (!first) first = candidate;
    }
    if (first) path = first;
    return result;
}

bool TreeViewRefreshDeviceText(TreeView& tree, const ObjectRef& device, colErreurs& errors)
{
    TreeNodeRecord record;
    if (!DeviceRecord(device, 0, 0, record, errors, QStringLiteral("TreeViewRefreshDeviceText")))
        return false;
    TreeNode node = tree.Node(mdlCollectionsFunctions::MakeCollectionKey(record.strId.toInt()));
    if (node && node.Text() != record.strText) node.SetText(record.strText);
    return true;
}

bool TreeViewRemoveNode(TreeView& tree, const QString& id, colErreurs& errors)
{
    const QString procedure = QStringLiteral("TreeViewRemoveNode");
    vb::Err err;
    QString key;
    if (!mdlCollectionsFunctions::MakeCollectionKey(id, key, &err))
        return FailRuntime(errors, err, procedure);
    const TreeNode node = tree.Node(key);
    if (!node) return true;
    // The global state must never hold a removed node, so a node below the removed one moves too.
    const TreeNode active = NodeOfItem(tree, mdlFunctions::ActiveNode());
    if (active && (active == node || IsBelow(active, node)))
        mdlFunctions::ActiveNode = ItemOfNode(tree, NodeAfterRemoval(tree, node));
    if (!tree.Remove(node, &err)) return FailRuntime(errors, err, procedure);
    return true;
}

} // namespace mdlTreeViewFonctions
