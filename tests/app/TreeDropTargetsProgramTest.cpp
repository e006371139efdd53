// A node of the network tree dragged with the mouse and released over the window outside the tree:
// the mode tabs, the network toolbar, the network frame and the window's own area each take the
// drop with their drop handler, which ends the drag; nothing moves.
#include "AppFixture.h"

#include "support/TestEnvironment.h"

#include "mainwindow/frmParameters.h"
#include "model/clsObject.h"
#include "model/mdlFunctions.h"
#include "platform/PromptService.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/TreeView.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

class TreeDropTargetsProgramTest : public apptest::DemoNetworkProgram
{
protected:
    TreeDropTargetsProgramTest() { shown = true; }
    void Send(QEvent::Type type, const QPoint& at, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QWidget* viewport = frm->treEquipements->viewport();
        QMouseEvent event(type, QPointF(at), QPointF(viewport->mapToGlobal(at)), button, held,
                          Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
        QApplication::processEvents();
    }

    // The first end module right below a root, the roots' levels built by a click on each and the
    // Right key.
    platform::TreeNode DraggableNode()
    {
        platform::TreeView& tree = *frm->treEquipements;
        for (platform::TreeNode root = tree.FirstRoot(); root; root = root.Next()) {
            tree.scrollToItem(root.Item());
            QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(root.Item()).center());
            QTest::keyClick(&tree, Qt::Key_Right);
            QApplication::processEvents();
            for (platform::TreeNode child = root.Child(); child; child = child.Next())
                if (child.Tag() == QLatin1String("MODULEFINAL")) return child;
        }
        return {};
    }
};

TEST_F(TreeDropTargetsProgramTest, AReleaseOverTheWindowEndsTheDragThroughTheDropHandlerUnderIt)
{
    const struct
    {
        const char* target;
        std::function<QPoint(frmParameters*)> point; // in the window's coordinates
    } kDropTargets[] = {
        {"the mode tabs",
         [](frmParameters* w) { return w->tabModeChoice->mapTo(w, w->tabModeChoice->tabRect(1).center()); }},
        {"the network toolbar",
         [](frmParameters* w) { return w->tlbModeNetwork->mapTo(w, w->tlbModeNetwork->rect().center()); }},
        {"the network frame",
         [](frmParameters* w) {
             return w->lblEquipmentType->mapTo(w, w->lblEquipmentType->rect().center());
         }},
        {"the window",
         [](frmParameters* w) {
             const QPoint tabs = w->tabModeChoice->mapTo(w, QPoint(0, 0));
             return QPoint(w->width() - 4, tabs.y() > 4 ? tabs.y() / 2 : w->height() - 4);
         }},
    };
    const QString paths = apptest::scalar(QStringLiteral(
        "SELECT GROUP_CONCAT(CHR_CCR_EQP_ID || ':' || CHR_MFX_EQP_ID, ',') FROM CHEMIN_RESEAU"));
    for (const auto& t : kDropTargets) {
        SCOPED_TRACE(t.target);
        const platform::TreeNode node = DraggableNode();
        ASSERT_TRUE(node) << "no end module under a root";
        frm->treEquipements->scrollToItem(node.Item());
        const QPoint from = frm->treEquipements->visualItemRect(node.Item()).center();
        const QPoint to = frm->treEquipements->viewport()->mapFrom(frm, t.point(frm));
        ASSERT_FALSE(frm->treEquipements->viewport()->rect().contains(to)) << "the point lies in the tree";
        Send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        Send(QEvent::MouseMove, from + QPoint(2, 0), Qt::NoButton, Qt::LeftButton);
        Send(QEvent::MouseMove, from + QPoint(4, 0), Qt::NoButton, Qt::LeftButton);
        ASSERT_TRUE(frm->DragAndDropInProcess) << "the drag did not start";
        ASSERT_TRUE(frm->lblDragDrop->isVisible());
        // A drop handler that ends the drag lets go of its target (set-only: its count tells).
        auto target = std::make_shared<clsObject>();
        mdlFunctions::DragTargetObject = target;
        Send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        Send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
        EXPECT_EQ(target.use_count(), 1) << "the drop reached no drop handler of the window";
        EXPECT_FALSE(frm->DragAndDropInProcess);
        EXPECT_FALSE(frm->lblDragDrop->isVisible());
        EXPECT_FALSE(frm->treEquipements->DropHighlight());
    }
    EXPECT_EQ(apptest::scalar(QStringLiteral(
                  "SELECT GROUP_CONCAT(CHR_CCR_EQP_ID || ':' || CHR_MFX_EQP_ID, ',') FROM CHEMIN_RESEAU")),
              paths)
        << "a device moved";
    EXPECT_TRUE(display->shown.isEmpty()) << display->descriptions().value(0).join("; ").toStdString();
}

} // namespace
