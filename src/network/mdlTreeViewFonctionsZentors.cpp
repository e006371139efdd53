/*
 * Builds and removes the viewer routes shown below a module's node. Each meter with a viewer
 * address becomes a chain: its repeaters are added in order, then the viewer, and each node added
 * becomes the parent of the next. Keys start with the module node's key, so meters of one module
 * share the nodes their routes have in common, while another module gets its own. The Tag set on
 * each node is what later insertions and the removal recognise it by.
 */
#include "network/mdlTreeViewFonctionsZentors.h"

#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "model/clsMateriel.h"
#include "model/clsModuleFinal.h"
#include "model/colMateriels.h"
#include "model/colZentors.h"
#include "model/mdlFunctions.h"
#include "network/mdlTreeViewFonctions.h"
#include "network/mdlTreeViewFonctionsSupport.h"
#include "platform/Clock.h"
#include "platform/ui/TreeView.h"

namespace mdlTreeViewFonctions {

using detail::FailInvalidObject;
using detail::FailRuntime;
using platform::TreeNode;
using platform::TreeView;

namespace {

constexpr qint32 kTextZentorNodeConflict = 20888;
constexpr qint32 kErrZentorNodeConflict = vb::vbObjectError + 0x32;

// The route repeaters a meter names, the one next to the module first.
QStringList RouteOf(const clsMateriel& meter)
{
    const QString named[kMaxZentorRepeaters] = {meter.strZentorRepeater1, meter.strZentorRepeater2,
                                                meter.strZentorRepeater3};
    QStringList route;
    // The count comes from the meter and is capped at the names there are: 5 reads three names,
    // and 0 or less gives an empty route, which puts the viewer directly under the module.
    for (qint16 i = 0; i < qMin(meter.intZentorNbRepeaters, kMaxZentorRepeaters); ++i)
        route.append(named[i].trimmed());
    return route;
}

// An address that finds no viewer gives an empty name, not an error; the label is then requested
// without a name, as it is for repeaters.
QString ZentorName(const QString& address)
{
    const auto viewers = mdlFunctions::Zentors();
    const auto viewer = viewers ? viewers->Item(address) : nullptr;
    return viewer ? viewer->strZentorReference : QString();
}

// One meter's route and viewer below the module's node.
bool ShowMeterRoute(TreeView& tree, const TreeNode& moduleNode, const clsMateriel& meter,
                    const QString& viewer, colErreurs& errors)
{
    bool result = true;
    TreeNode parent = moduleNode;
    for (const QString& repeater : RouteOf(meter)) {
        QString text;
        if (repeater.isEmpty() || !TreeViewNodeText(QString(), repeater, text, errors)) continue;
        // Moves parent down to the shown node. On failure parent stays, so the rest of the route
        // hangs from the last node that worked.
        if (!ShowZentorNode(tree, parent, moduleNode.Key() + repeater, text, QLatin1String(kTagZentorRep),
                            errors))
            result = false;
    }
    QString text;
    if (!TreeViewNodeText(ZentorName(viewer), viewer, text, errors)) return false;
    if (!ShowZentorNode(tree, parent, moduleNode.Key() + viewer, text, QLatin1String(kTagZentor), errors))
        result = false;
    return result;
}

// Viewer nodes stay ahead of the parent's other children, in the order they were added.
bool InsertZentorNode(TreeView& tree, const TreeNode& parent, const QString& key, const QString& text,
                      TreeNode& node, vb::Err& err)
{
    // Inserting before the first ordinary child puts the new node behind the viewers already
    // there: V1, V2, D becomes V1, V2, new, D. With no ordinary child it is simply added under the
    // parent.
    for (TreeNode child = parent.Child(); child; child = child.Next())
        if (!detail::IsZentorTag(child.Tag()))
            return tree.Add(child.Key(), TreeView::tvwPrevious, key, text, &node, &err);
    return tree.Add(parent.Key(), TreeView::tvwChild, key, text, &node, &err);
}

} // namespace

bool ShowZentors(TreeView& tree, const TreeNode& moduleNode, const std::shared_ptr<clsModuleFinal>& module,
                 colErreurs& errors)
{
    if (!moduleNode || !module) return FailInvalidObject(errors, QStringLiteral("ShowZentors"));
    if (!module->blnHasZentors || !module->Materiels) return true;
    bool result = true;
    for (const auto& meter : module->Materiels->NewEnum()) {
        if (!meter) continue;
        const QString viewer = meter->strZentorRadioAddress.trimmed();
        if (viewer.isEmpty()) continue;
        if (!ShowMeterRoute(tree, moduleNode, *meter, viewer, errors)) result = false;
        // Reached only for meters with a viewer address; the ones skipped above cost no pause.
        platform::clock().Sleep(kZentorPauseMs);
    }
    return result;
}

bool ShowZentorNode(TreeView& tree, TreeNode& parent, const QString& key, const QString& text,
                    const QString& tag, colErreurs& errors)
{
    const QString procedure = QStringLiteral("ShowZentorNode");
    if (!parent) return FailInvalidObject(errors, procedure);
    TreeNode node = tree.Node(key);
    if (node) {
        // Example: one meter reports viewer V through repeater R, another of the same module
        // reports V directly. The second finds the key already under R while its parent is the
        // module's node, and is refused.
        if (node.Parent() != parent) {
            errors.Add(kErrZentorNodeConflict, mdlResources::GetResString(kTextZentorNodeConflict),
                       detail::kModule, procedure, NowText());
            return false;
        }
        node.SetText(text);
        node.SetImage(tag);
    } else {
        vb::Err err;
        if (!InsertZentorNode(tree, parent, key, text, node, err)) return FailRuntime(errors, err, procedure);
        node.SetImage(tag);
    }
    // Needed for new nodes above all: without this Tag, InsertZentorNode would take the node for
    // an ordinary child and RemoveZentors would leave it in place.
    node.SetTag(tag);
    parent = node;
    return true;
}

bool RemoveZentors(TreeView& tree, const TreeNode& node, colErreurs& errors)
{
    const QString procedure = QStringLiteral("RemoveZentors");
    if (!node) return FailInvalidObject(errors, procedure);
    if (node.Children() == 0) return true;
    bool result = RemoveZentors(tree, node.Child(), errors);
    for (TreeNode child = node.Child(); child;) {
        // Taken before the removal, since a removed node can no longer be relied on to lead to its
        // sibling.
        const TreeNode next = child.Next();
        vb::Err err;
        // A failed removal is recorded and makes the result false, but the remaining siblings are
        // still tried.
        if (detail::IsZentorTag(child.Tag()) && !tree.Remove(child, &err))
            result = FailRuntime(errors, err, procedure);
        child = next;
    }
    platform::clock().Sleep(kZentorPauseMs);
    return result;
}

} // namespace mdlTreeViewFonctions
