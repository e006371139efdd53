/*
 * Makes a node the active one and brings the grids, the assign buttons and the toolbar into line
 * with it. Resolve turns the node's Tag and key into two objects: the device itself and the root
 * whose paths hold it, which are the same object for a concentrator or a hub that is its own root.
 * TreeViewActiveNode then hands them to each display in turn and goes on after a failure, which
 * only changes its result. The root helpers are also what the move commands use to find the owner
 * of a drop target.
 */
#include "network/mdlTreeViewFonctionsActive.h"

#include "core/colErreurs.h"
#include "mainwindow/frmParameters.h"
#include "model/NetworkTreeDisplay.h"
#include "model/clsConcentrateur.h"
#include "model/clsZentor.h"
#include "model/colConcentrateurs.h"
#include "model/colModulesFinaux.h"
#include "model/colNodarrasBD.h"
#include "model/colRepeteurs.h"
#include "model/colZentors.h"
#include "model/mdlCollectionsFunctions.h"
#include "model/mdlFunctions.h"
#include "network/GridFillers.h"
#include "network/mdlTreeViewFonctions.h"
#include "network/mdlTreeViewFonctionsNavigation.h"
#include "network/mdlTreeViewFonctionsSupport.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/TreeView.h"

#include <QTreeWidgetItem>

namespace mdlTreeViewFonctions {

using detail::FailInvalidObject;
using platform::TreeNode;

namespace {

const QString kProcedure = QStringLiteral("TreeViewActiveNode");

// A missing collection and an unknown key both give an empty reference, so callers have one case
// to test.
template <typename Collection>
ObjectRef ByKey(const std::shared_ptr<Collection>& collection, const QString& key)
{
    return collection ? ObjectRef(collection->Item(key)) : ObjectRef();
}

// Viewers are stored under their own radio address, so the module's part of the node key has to be
// cut off before the lookup.
ObjectRef ZentorOf(const QString& key)
{
    const auto viewers = mdlFunctions::Zentors();
    return viewers ? ObjectRef(viewers->Item(GetKeySuffix(key))) : ObjectRef();
}

// A viewer route's repeater is no stored device: a viewer record of its address stands for it.
ObjectRef RouteRepeaterOf(const QString& key)
{
    // The object is new at each call and has only its address filled. As it is never empty, a
    // route repeater's node always counts as found.
    auto repeater = std::make_shared<clsZentor>();
    repeater->strZentorRadioAddress = GetKeySuffix(key);
    return repeater;
}

// found speaks of the device alone: root can be set while found is False, and the buttons and
// grids then still follow the root.
struct Resolved
{
    ObjectRef root;
    ObjectRef equipment;
    bool found = false;
};

Resolved Resolve(const TreeNode& node)
{
    const QString tag = node.Tag();
    const QString key = node.Key();
    Resolved r;
    if (tag == QLatin1String(kTagConcentrateur)) {
        r.root = ByKey(mdlFunctions::Concentrateurs(), key);
        // A key that is no concentrator's, such as the folder's, stands for the pseudo
        // concentrator. That is why found is set here without a test.
        if (!r.root) r.root = mdlFunctions::UnassignedConcentrator();
        r.equipment = r.root;
        r.found = true;
        return r;
    }
    // A hub with this Tag is its own root even at the end of a concentrator's path. Unlike a
    // concentrator it has no fallback, so an unknown key leaves both objects empty.
    if (tag == QLatin1String(kTagNodarra)) {
        r.root = ByKey(mdlFunctions::Nodarras(), key);
        r.equipment = r.root;
        r.found = bool(r.root);
        return r;
    }
    // The other Tags are devices inside a path: the root comes from the ancestors and the device
    // from the collection that matches the Tag. A Tag not listed below leaves the device empty and
    // so not found.
    r.root = OwningRootOfNode(node);
    if (!r.root) r.root = mdlFunctions::UnassignedConcentrator();
    if (tag == QLatin1String(kTagRepeteur))
        r.equipment = ByKey(mdlFunctions::Repeteurs(), key);
    else if (tag == QLatin1String(kTagNodarraRep))
        r.equipment = ByKey(mdlFunctions::NodarrasRep(), key);
    else if (tag == QLatin1String(kTagModuleFinal))
        r.equipment = ByKey(mdlFunctions::ModulesFinaux(), key);
    else if (tag == QLatin1String(kTagZentor))
        r.equipment = ZentorOf(key);
    else if (tag == QLatin1String(kTagZentorRep))
        r.equipment = RouteRepeaterOf(key);
    r.found = bool(r.equipment);
    return r;
}

// Assign and unassign act on a root's devices; "Unassigned" has none to give.
void EnableAssignButtons(const TreeNode& node, const ObjectRef& root)
{
    const QTreeWidgetItem* item = node.Item();
    // The form is reached through the tree's own window. A tree shown in any other window makes
    // the cast null, and no button is touched.
    const auto* frm =
        item && item->treeWidget() ? qobject_cast<frmParameters*>(item->treeWidget()->window()) : nullptr;
    if (!frm || !frm->tlbModeNetwork) return;
    // The test compares object identity, not content. An empty root disables the buttons too.
    const bool enabled = root && root != ObjectRef(mdlFunctions::UnassignedConcentrator());
    for (const char* key : {"cmdAffecRep", "cmdDesaffectEqp"})
        if (platform::ToolbarButton* button = frm->tlbModeNetwork->Button(QLatin1String(key)))
            button->setEnabled(enabled);
}

// The display is installed from elsewhere, so its absence is recorded as an error instead of being
// dereferenced.
bool RefreshToolbar(colErreurs& errors)
{
    NetworkTreeDisplay* display = NetworkTreeDisplaySeam::get();
    if (!display) {
        errors.AddRuntime(
            vb::makeErr(vb::errInvalidCall, QStringLiteral("no network tree display is installed")),
            detail::kModule, kProcedure);
        return false;
    }
    return display->InitBtnModeNetworkState(errors);
}

} // namespace

ObjectRef RootObjectOfNode(const TreeNode& rootNode)
{
    if (!rootNode) return ObjectRef();
    const QString key = rootNode.Key();
    // The folder's key is settled before any collection is searched. After it the order decides: a
    // key present in both collections gives the concentrator.
    if (key == mdlCollectionsFunctions::MakeCollectionKey(0)) return mdlFunctions::UnassignedConcentrator();
    if (ObjectRef concentrator = ByKey(mdlFunctions::Concentrateurs(), key)) return concentrator;
    return ByKey(mdlFunctions::Nodarras(), key);
}

ObjectRef OwningRootOfNode(const TreeNode& node)
{
    return RootObjectOfNode(TreeViewGetNodarraNode(node));
}

// For a hub at the end of a concentrator's path this gives the hub's node, whereas
// OwningRootOfNode gives the concentrator. A command that acts on the hub's own devices needs this
// one.
TreeNode OwnRootNodeOf(const TreeNode& node)
{
    return detail::IsParentTag(node.Tag()) ? node : TreeViewGetNodarraNode(node);
}

bool TreeViewActiveNode(const TreeNode& node, colErreurs& errors)
{
    // Nothing is cleared for an empty node: the previous active node, grids and buttons stay as
    // they are.
    if (!node) return true;
    // This comes before the toolbar refresh, which is given no node.
    mdlFunctions::ActiveNode = node.Item();
    bool result = true;
    const Resolved resolved = Resolve(node);
    if (!resolved.found) result = FailInvalidObject(errors, kProcedure);
    EnableAssignButtons(node, resolved.root);
    // The grids are updated even when the device is empty, so they do not go on showing the
    // previous node's content.
    if (!GridFillersOf().UpdateFlexGridsContent(resolved.root, resolved.equipment, node, errors))
        result = false;
    if (!RefreshToolbar(errors)) result = false;
    return result;
}

} // namespace mdlTreeViewFonctions
