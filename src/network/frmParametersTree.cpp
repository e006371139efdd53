/*
 * Reacts to clicks and expansions in the network tree by loading paths and building nodes on
 * demand. Both start from the node's Tag and key: a concentrator or hub root is looked up in the
 * global collections and handed to the builders, while a module may get its viewers shown. A click
 * builds the root to depth 2 and makes the node active; an expansion climbs to the root and builds
 * it deeper. The handlers object is a named child of the window, so Attach must come before Of can
 * find it. Failures gather in an error list that is shown and then emptied.
 */
#include "network/frmParametersTree.h"

#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "database/mdlDatabaseFunctionsNetwork.h"
#include "mainwindow/frmParameters.h"
#include "model/clsConcentrateur.h"
#include "model/clsModuleFinal.h"
#include "model/clsNodarraDB.h"
#include "model/colConcentrateurs.h"
#include "model/colModulesFinaux.h"
#include "model/colNodarrasBD.h"
#include "model/mdlFunctions.h"
#include "network/mdlTreeViewFonctions.h"
#include "network/mdlTreeViewFonctionsActive.h"
#include "network/mdlTreeViewFonctionsBuild.h"
#include "network/mdlTreeViewFonctionsNavigation.h"
#include "network/mdlTreeViewFonctionsZentors.h"
#include "platform/ui/TreeView.h"

namespace tvf = mdlTreeViewFonctions;
using platform::TreeNode;

namespace {

const QString kFrmParametersTreeWindow = QStringLiteral("frmParameters");

// A key that finds no concentrator falls back to the unassigned one, so the root of the unassigned
// devices takes the same path as a real concentrator.
std::shared_ptr<clsConcentrateur> ConcentratorOrUnassigned(const QString& key)
{
    const auto concentrators = mdlFunctions::Concentrateurs();
    std::shared_ptr<clsConcentrateur> concentrator = concentrators ? concentrators->Item(key) : nullptr;
    return concentrator ? concentrator : mdlFunctions::UnassignedConcentrator();
}

std::shared_ptr<clsNodarraDB> RootHub(const QString& key)
{
    const auto hubs = mdlFunctions::Nodarras();
    return hubs ? hubs->Item(key) : nullptr;
}

// A root with another Tag, or a hub that is no longer in the collection, counts as success with
// nothing built. An expansion therefore stays silent where a click on the same missing hub reports
// an error.
bool BuildRoot(platform::TreeView& tree, const TreeNode& root, qint16 depth, colErreurs& errors)
{
    const QString tag = root.Tag();
    if (tag == QLatin1String(tvf::kTagConcentrateur))
        return tvf::TreeViewAddConcentrateur(tree, ConcentratorOrUnassigned(root.Key()), depth, errors);
    if (tag == QLatin1String(tvf::kTagNodarra))
        if (const auto hub = RootHub(root.Key())) return tvf::TreeViewAddNodarra(tree, hub, depth, errors);
    return true;
}

} // namespace

frmParametersTree::frmParametersTree(frmParameters* frm) : QObject(frm), m_frm(frm)
{
    setObjectName(QStringLiteral("frmParametersTree"));
}

frmParametersTree* frmParametersTree::Attach(frmParameters* frm)
{
    if (!frm) return nullptr;
    // Returning the existing object keeps the signals from being connected twice, which would run
    // each handler twice per event. The tree must exist at the first call, since a later one does
    // not connect again.
    if (frmParametersTree* existing = Of(frm)) return existing;
    auto* handlers = new frmParametersTree(frm);
    handlers->connectTree();
    return handlers;
}

frmParametersTree* frmParametersTree::Of(const frmParameters* frm)
{
    return frm ? frm->findChild<frmParametersTree*>(QStringLiteral("frmParametersTree"),
                                                    Qt::FindDirectChildrenOnly)
               : nullptr;
}

bool frmParametersTree::NodeClickOn(frmParameters* frm, const platform::TreeNode& node, colErreurs& errors)
{
    // Attach creates the handlers when there are none yet, so a click from other code may come
    // first. EndDragnDropOn uses Of instead: without handlers there is no drag to end.
    frmParametersTree* handlers = Attach(frm);
    if (!handlers) {
        errors.AddRuntime(vb::makeErr(vb::errObjectNotSet), QStringLiteral("frmParameters"),
                          QStringLiteral("treEquipements_NodeClick"));
        return false;
    }
    return handlers->NodeClick(node, errors);
}

bool frmParametersTree::EndDragnDropOn(frmParameters* frm, colErreurs& errors)
{
    frmParametersTree* handlers = Of(frm);
    if (!handlers) {
        errors.AddRuntime(vb::makeErr(vb::errObjectNotSet), QStringLiteral("frmParameters"),
                          QStringLiteral("EndDragnDrop"));
        return false;
    }
    return handlers->EndDragnDrop(errors);
}

void frmParametersTree::connectTree()
{
    platform::TreeView* tree = m_frm->treEquipements;
    if (!tree) return;
    // The tree's signal goes through onNodeClick, which filters out drags; code that wants the
    // click regardless calls treEquipements_NodeClick directly.
    connect(tree, &platform::TreeView::NodeClick, this, &frmParametersTree::onNodeClick);
    connect(tree, &platform::TreeView::Expand, this, &frmParametersTree::treEquipements_Expand);
    connect(tree, &platform::TreeView::BeforeLabelEdit, this, [](bool& cancel) { cancel = true; });
    connect(tree, &platform::TreeView::MouseDown, this, &frmParametersTree::treEquipements_MouseDown);
    connect(tree, &platform::TreeView::MouseMove, this, &frmParametersTree::onMouseMove);
    connect(tree, &platform::TreeView::MouseUp, this, &frmParametersTree::onMouseUp);
}

// Each list is shown once: what a later step adds is shown on its own.
void frmParametersTree::showErrors(colErreurs& errors)
{
    if (errors.Count() == 0) return;
    core::ShowErrors(errors);
    // The caller gets its list back empty, so after NodeClick the returned bool, not the error
    // count, tells whether a step failed.
    errors.RemoveAll();
}

// A press and release that were a drag are no click.
void frmParametersTree::onNodeClick(const TreeNode& node)
{
    if (m_labelDragging || (m_frm && m_frm->DragAndDropInProcess)) return;
    treEquipements_NodeClick(node);
}

void frmParametersTree::treEquipements_NodeClick(const TreeNode& node)
{
    colErreurs errors;
    NodeClick(node, errors);
}

bool frmParametersTree::NodeClick(const TreeNode& node, colErreurs& errors)
{
    platform::TreeView* tree = m_frm ? m_frm->treEquipements : nullptr;
    if (!tree) {
        errors.AddRuntime(vb::makeErr(vb::errObjectNotSet), kFrmParametersTreeWindow,
                          QStringLiteral("treEquipements_NodeClick"));
        showErrors(errors);
        return false;
    }
    bool result = true;
    const QString tag = node.Tag();
    if (tag == QLatin1String(tvf::kTagConcentrateur)) {
        const auto concentrator = ConcentratorOrUnassigned(node.Key());
        // The paths must be loaded before the nodes are built from them; when loading fails, the
        // || skips the build and the tree keeps its present nodes.
        if (!mdlDatabaseFunctions::GetAllCheminsReseaux(concentrator, errors) ||
            !tvf::TreeViewAddConcentrateur(*tree, concentrator, 2, errors)) {
            showErrors(errors);
            result = false;
        }
    } else if (tag == QLatin1String(tvf::kTagNodarra)) {
        // The loader says "Invalid object !" for a hub that is not there; nothing is built then.
        const auto hub = RootHub(node.Key());
        if (!mdlDatabaseFunctions::GetAllCheminsReseaux(hub, errors) ||
            !tvf::TreeViewAddNodarra(*tree, hub, 2, errors)) {
            showErrors(errors);
            result = false;
        }
    } else if (tag == QLatin1String(tvf::kTagModuleFinal) && mdlFunctions::DisplayZentors()) {
        const auto modules = mdlFunctions::ModulesFinaux();
        if (const auto module = modules ? modules->Item(node.Key()) : nullptr)
            if (!tvf::ShowZentors(*tree, node, module, errors)) {
                showErrors(errors);
                result = false;
            }
    }
    // Runs even when loading or building failed, so the clicked node still becomes active. The
    // earlier errors are already shown and cleared, and a failure here brings up a list of its
    // own.
    if (!tvf::TreeViewActiveNode(node, errors)) {
        showErrors(errors);
        result = false;
    }
    return result;
}

void frmParametersTree::treEquipements_Expand(const TreeNode& node)
{
    colErreurs errors;
    if (!TreeViewExpandNode(node, errors)) showErrors(errors);
}

bool frmParametersTree::TreeViewExpandNode(const TreeNode& node, colErreurs& errors)
{
    platform::TreeView* tree = m_frm ? m_frm->treEquipements : nullptr;
    if (!tree || !node) {
        errors.AddRuntime(vb::makeErr(vb::errObjectNotSet), kFrmParametersTreeWindow,
                          QStringLiteral("TreeViewExpandNode"));
        return false;
    }
    // The depth is counted from the root, because the builders start there: a node at level 3 has
    // its root built to depth 5, which leaves its children ready to be expanded in turn.
    const qint16 level = tvf::TreeViewGetNodeLevel(node, true);
    TreeNode root = node;
    while (root.Parent())
        root = root.Parent();
    return BuildRoot(*tree, root, qint16(level + 2), errors);
}

void frmParametersTree::treEquipements_MouseDown(int, int, float x, float y)
{
    TreeMouseX = x;
    TreeMouseY = y;
}
