// The drag and drop of the network tree's nodes, part of frmParametersTree (frmParametersTree.h).
#include "network/frmParametersTree.h"

#include "core/ErrorDisplay.h"
#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "mainwindow/frmParameters.h"
#include "model/mdlCollectionsFunctions.h"
#include "model/mdlFunctions.h"
#include "model/mdlLorvane.h"
#include "network/frmParametersNetworkToolbar.h"
#include "network/mdlTreeViewFonctions.h"
#include "network/mdlTreeViewFonctionsMove.h"
#include "network/mdlTreeViewFonctionsNavigation.h"
#include "network/mdlTreeViewFonctionsSupport.h"
#include "platform/KeyedList.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/Twips.h"
#include "radio/mdlGlobalVars.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>

namespace tvf = mdlTreeViewFonctions;
using platform::TreeNode;
using platform::TreeView;

namespace {

const QString kWindow = QStringLiteral("frmParameters");
constexpr int kLeftButton = 1;
constexpr int kPointerDefault = 0;
constexpr int kPointerNoDrop = 12;
// The picture in front of a node's text, in pixels.
constexpr int kNodePicturePixels = 16;
// The scroll bands: the top and bottom twentieth of the tree's height.
constexpr double kScrollBand = 0.05;

// Gives -1 for a reference that is no equipment, so NodeOfDevice then looks up the key made from
// -1 instead of reading a null pointer.
qint32 DeviceId(const ObjectRef& device)
{
    const EquipementRef equipment = mdlLorvane::EquipementOf(device);
    return equipment ? equipment->lngEquipementId : -1;
}

TreeNode NodeOfDevice(const TreeView& tree, const ObjectRef& device)
{
    return tree.Node(mdlCollectionsFunctions::MakeCollectionKey(DeviceId(device)));
}

} // namespace

bool frmParametersTree::insideTree(float x, float y) const
{
    // Both coordinates are twips from the viewport's top-left, so the pixel size is scaled first.
    // The right and bottom edges are excluded: at 15 twips per pixel, a viewport 200 pixels wide
    // takes x from 0 to just under 3000. The callers have already checked the window and the tree.
    const TreeView* tree = m_frm->treEquipements;
    const QRect area = tree->viewport()->rect();
    return x >= 0 && y >= 0 && x < area.width() * twips::kTwipsPerPixel &&
           y < area.height() * twips::kTwipsPerPixel;
}

// While the label is dragged every move is a drag-over step, and its outline follows the pointer.
void frmParametersTree::onMouseMove(int button, int shift, float x, float y)
{
    if (!m_frm || !m_frm->treEquipements) return;
    if (!m_labelDragging) {
        treEquipements_MouseMove(button, shift, x, y);
        return;
    }
    followPointer(x, y);
    // Moves outside the tree still carry the outline along, but there is no node there to test or
    // highlight.
    if (insideTree(x, y)) treEquipements_DragOver(x, y);
}

// A release ends the label's drag: over the tree it is the drop, elsewhere the drag only ends.
void frmParametersTree::onMouseUp(int button, int shift, float x, float y)
{
    if (!m_frm || !m_frm->treEquipements) return;
    if (!m_labelDragging) {
        // Also reached after a drop refused because of polling: the label flag is already off
        // then, and treEquipements_MouseUp ends the drag that is still in process.
        treEquipements_MouseUp(button, shift, x, y);
        return;
    }
    // Cleared and hidden before the drop is dispatched, so moves that arrive meanwhile are no
    // longer drag steps and childAt, which finds visible widgets, cannot return the label.
    m_labelDragging = false;
    if (m_frm->lblDragDrop) m_frm->lblDragDrop->setVisible(false);
    if (insideTree(x, y)) {
        treEquipements_DragDrop(x, y);
        return;
    }
    dropOutsideTree(x, y);
}

void frmParametersTree::dropOutsideTree(float x, float y)
{
    const QWidget* viewport = m_frm->treEquipements->viewport();
    // The position is relative to the tree's viewport in twips, while childAt needs window pixels,
    // hence the conversion and then the mapping.
    const QPoint at = viewport->mapTo(m_frm, QPoint(twips::ToPixels(qRound(x)), twips::ToPixels(qRound(y))));
    const QWidget* under = m_frm->rect().contains(at) ? m_frm->childAt(at) : nullptr;
    // childAt returns the innermost widget, which may be a part of the control, so an ancestor
    // counts as a hit too. For the same reason the toolbar is tested before the network frame: a
    // frame that encloses it would otherwise take its drops.
    const auto within = [under](const QWidget* control) {
        return control && under && (under == control || control->isAncestorOf(under));
    };
    if (within(m_frm->tabModeChoice)) {
        m_frm->tabModeChoice_DragDrop();
    } else if (frmParametersNetworkToolbar* toolbar = frmParametersNetworkToolbar::Of(m_frm);
               toolbar && within(m_frm->tlbModeNetwork)) {
        toolbar->tlbModeNetwork_DragDrop();
    } else if (within(m_frm->fraModeNetwork)) {
        m_frm->fraModeNetwork_DragDrop();
    } else if (m_frm->rect().contains(at)) {
        m_frm->Form_DragDrop();
    } else {
        // Outside the window no control takes the drop: the drag only ends.
        colErreurs errors;
        if (EndDragnDrop(errors))
            mdlFunctions::DragTargetObject = ObjectRef();
        else
            showErrors(errors);
    }
}

void frmParametersTree::followPointer(float x, float y)
{
    QLabel* label = m_frm->lblDragDrop;
    const TreeView* tree = m_frm->treEquipements;
    if (!label) return;
    // Subtracting the grab offset keeps the label under the same point of the pointer. With the
    // tree's left at 120 and a grab offset of 240, a pointer at x 900 puts the label at 780; at x
    // 1000 it goes to 880.
    twips::Move(label, int(x + twips::Left(tree) - m_grabX), int(y + tree->Top() - m_grabY),
                twips::Width(label), twips::Height(label));
}

void frmParametersTree::treEquipements_MouseMove(int button, int, float x, float y)
{
    if (button != kLeftButton) return;
    const QString procedure = QStringLiteral("treEquipements_MouseMove");
    // The first move with the button held sets the state and returns; a later one finds it set and
    // goes on to start the drag.
    if (!mdlFunctions::DragState()) {
        mdlFunctions::DragState = -1;
        return;
    }
    TreeView* tree = m_frm->treEquipements;
    const TreeNode node = tree->HitTest(x, y);
    if (!node || m_frm->DragAndDropInProcess) return;
    // While this is set, further moves stop at the test above and onNodeClick ignores the tree's
    // clicks. It is set for nodes that cannot be dragged as well, and stays until EndDragnDrop
    // succeeds on release.
    m_frm->DragAndDropInProcess = true;
    // Called directly because onNodeClick would now refuse it.
    treEquipements_NodeClick(node);
    // A new collection for each drag, so that devices from an earlier one are not moved again.
    mdlFunctions::DragSourceObject = std::make_shared<mdlFunctions::DragCollection>();
    mdlFunctions::DragTargetObject = ObjectRef();

    // Only devices move; a root or a viewer node has just been clicked.
    const QString tag = node.Tag();
    const bool movable = tag == QLatin1String(tvf::kTagRepeteur) ||
                         tag == QLatin1String(tvf::kTagNodarraRep) ||
                         tag == QLatin1String(tvf::kTagModuleFinal) || tag == QLatin1String(tvf::kTagNodarra);
    if (!movable) return;
    colErreurs errors;
    const ObjectRef device = tvf::detail::DeviceOfNode(tag, node.Key());
    if (!device) {
        errors.AddBusiness(mdlResources::GetResString(sharedtexts::kInvalidObject), kWindow, procedure);
        showErrors(errors);
        return;
    }
    mdlFunctions::DragSourceObject()->Add(device);
    if (!StartDragnDrop(tree, x, y, errors)) showErrors(errors);
}

bool frmParametersTree::StartDragnDrop(TreeView* tree, float x, float y, colErreurs& errors)
{
    if (!tree || !m_frm || !m_frm->lblDragDrop) {
        errors.AddRuntime(vb::makeErr(vb::errObjectNotSet), kWindow, QStringLiteral("StartDragnDrop"));
        return false;
    }
    const TreeNode node = tree->HitTest(x, y);
    // No node under the pointer is not an error: the result is True, but the label stays as it was
    // and no drag begins.
    if (!node) return true;
    QLabel* label = m_frm->lblDragDrop;
    // The text's left edge is estimated as one indentation plus one picture per level. With an
    // indentation of 300 twips, 15 twips per pixel and level 2, this gives (300 + 240) * 2 = 1080.
    const int left = (tree->Indentation() + kNodePicturePixels * twips::kTwipsPerPixel) *
                     tvf::TreeViewGetNodeLevel(node, true);
    const int top = int(y) + tree->Top();
    const int width = QFontMetrics(m_frm->font()).horizontalAdvance(node.Text()) * twips::kTwipsPerPixel;
    twips::Move(label, left, top, width, twips::Height(label));
    tree->SetDropHighlight(node);
    // The label stands for the platform's drag outline: an empty frame over the node's text that
    // moves with the pointer until the button is released.
    label->setText(QString());
    label->setFrameShape(QFrame::Box);
    label->setAutoFillBackground(false);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->raise();
    label->setVisible(true);
    m_grabX = x + twips::Left(tree) - left;
    // The label's top was set to the pointer's height, so this keeps just the fraction that int()
    // cut off: a y of 450.5 gives 0.5.
    m_grabY = y + tree->Top() - top;
    m_labelDragging = true;
    // Paints the outline at once. Mouse events waiting in the queue may run here, so the grab
    // offsets and the flag have to be set before this call.
    QCoreApplication::processEvents();
    return true;
}

void frmParametersTree::treEquipements_DragOver(float x, float y)
{
    TreeView* tree = m_frm->treEquipements;
    const TreeNode over = tree->HitTest(x, y);
    if (!over) return;
    // Starts as refused, and one device that the node accepts is enough to change it: with three
    // devices dragged and one accepted, the pointer shows that a drop is possible.
    int pointer = kPointerNoDrop;
    const auto dragged = mdlFunctions::DragSourceObject();
    if (dragged)
        for (const ObjectRef& device : dragged->values()) {
            colErreurs errors;
            bool enabled = false;
            if (!tvf::IsDragDropEnabled(NodeOfDevice(*tree, device), over, enabled, errors))
                showErrors(errors);
            if (enabled) {
                tree->SetDropHighlight(over);
                pointer = kPointerDefault;
            }
        }
    tree->SetMousePointer(pointer);
    const float height = float(tree->Height());
    // For a height of 4000, the first call covers y between 0 and 200 and the second y between
    // 3800 and 4000, limits excluded. An empty spot has already returned above, so it does not
    // scroll.
    if (y > 0 && y < kScrollBand * height)
        tvf::TreeViewScroll(tree, 0);
    else if (y > (1 - kScrollBand) * height && y < height)
        tvf::TreeViewScroll(tree, 1);
}

void frmParametersTree::treEquipements_DragDrop(float x, float y)
{
    // The drag stays in process, highlight shown, until the next release over the tree.
    if (!mdlGlobalVars::IsPeriodicPollingStopped(true)) return;
    colErreurs errors;
    // The drag is ended before anything moves, which resets the highlight, pointer and flags even
    // if a move fails. The dragged collection is left in place for DragDropItems.
    if (!EndDragnDrop(errors)) {
        showErrors(errors);
        return;
    }
    const TreeNode target = m_frm->treEquipements->HitTest(x, y);
    if (!target) return;
    if (!DragDropItems(target, errors)) showErrors(errors);
}

bool frmParametersTree::DragDropItems(const TreeNode& target, colErreurs& errors)
{
    TreeView* tree = m_frm ? m_frm->treEquipements : nullptr;
    if (!tree) {
        errors.AddRuntime(vb::makeErr(vb::errObjectNotSet), kWindow, QStringLiteral("DragDropItems"));
        return false;
    }
    const auto dragged = mdlFunctions::DragSourceObject();
    const int count = dragged ? dragged->Count() : 0;
    QString oldParent;
    // Positions count from 1. The source and target are tested again each round because a move may
    // change them, while the local pointer keeps the collection alive. A failed move is shown and
    // the next device is still tried.
    for (int position = 1; position <= count && mdlFunctions::DragSourceObject() && target; ++position) {
        const auto device = dragged->Item(position);
        const TreeNode node = device ? NodeOfDevice(*tree, *device) : TreeNode();
        // Read before the move, after which the node may hang elsewhere. With several devices, the
        // last one that has a parent decides which parent is clicked below.
        if (const TreeNode parent = node.Parent()) oldParent = parent.Key();
        if (!tvf::TreeViewMoveNode(tree, node, tree, target, m_frm->treTmpEquipement, errors))
            showErrors(errors);
    }
    // The key is looked up afresh because the moves may have rebuilt nodes. The click reloads the
    // old parent if it is a root and makes it active again.
    if (!oldParent.isEmpty()) treEquipements_NodeClick(tree->Node(oldParent));
    tree->SetDropHighlight(TreeNode());
    return true;
}

void frmParametersTree::treEquipements_MouseUp(int, int, float x, float y)
{
    TreeMouseX = x;
    TreeMouseY = y;
    // A plain release just records the position; the rest applies to a drag that never showed its
    // label or whose drop was refused.
    if (!m_frm->DragAndDropInProcess) return;
    colErreurs errors;
    if (EndDragnDrop(errors))
        mdlFunctions::DragTargetObject = ObjectRef();
    else
        showErrors(errors);
}

bool frmParametersTree::EndDragnDrop(colErreurs& errors)
{
    // Nothing is reset when a control is missing, so the drag stays marked as in process and the
    // caller gets False.
    if (!m_frm || !m_frm->treEquipements || !m_frm->lblDragDrop) {
        errors.AddRuntime(vb::makeErr(vb::errObjectNotSet), kWindow, QStringLiteral("EndDragnDrop"));
        return false;
    }
    m_frm->lblDragDrop->setVisible(false);
    m_frm->treEquipements->SetMousePointer(kPointerDefault);
    m_labelDragging = false;
    m_frm->treEquipements->SetDropHighlight(TreeNode());
    m_frm->DragAndDropInProcess = false;
    return true;
}
