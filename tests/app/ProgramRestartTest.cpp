// The program started, used and closed twice in one process on the demo network: each run clicks
// the tree's nodes, starts a drag, clicks a row of every grid of the lists and ticks a device view,
// so that the second run meets whatever the first window left held after it was closed.
#include "AppFixture.h"

#include "support/TestEnvironment.h"
#include "support/UserInput.h"

#include "grids/frmParametersDataManagement.h"
#include "mainwindow/frmParameters.h"
#include "mainwindow/mdlMainStartup.h"
#include "model/mdlFunctions.h"
#include "platform/PromptService.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TreeView.h"
#include "views/DeviceView.h"

#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// UseTheViews visits the panels numbered 0 to 5.
constexpr int kRestartPanels = 6;

class ProgramRestartTest : public apptest::AppFixture
{
protected:
    // Positions count from 1 as in the program's tab strip, while tabRect counts from 0: position
    // 4 clicks the tab at index 3.
    static void ClickTab(platform::TabStrip* tabs, int position)
    {
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(position - 1).center());
        QApplication::processEvents();
    }

    // Delivers one mouse event straight to the viewport and returns once it is handled. The button
    // is the one that changed and held the ones down after the event, so a press passes left and
    // left, a drag's move none and left, a release left and none.
    static void SendMouse(QWidget* viewport, QEvent::Type type, const QPoint& at, Qt::MouseButton button,
                          Qt::MouseButtons held)
    {
        QMouseEvent event(type, QPointF(at), QPointF(viewport->mapToGlobal(at)), button, held,
                          Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
        QApplication::processEvents();
    }

    // Every root clicked and opened, then each node of the first level below them; last, a drag
    // from the last node clicked, dropped back on it.
    static void UseTheTree(frmParameters* frm)
    {
        platform::TreeView& tree = *frm->treEquipements;
        // The item is scrolled into view first, since the rectangle of an item out of view lies
        // outside the viewport and the click would miss it. The Right key then opens the node.
        const auto click = [&tree](QTreeWidgetItem* item) {
            tree.scrollToItem(item);
            QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(item).center());
            QTest::keyClick(&tree, Qt::Key_Right);
            QApplication::processEvents();
        };
        // Keys are kept rather than nodes, because a click runs the program's own handlers, which
        // may change the tree. Each node is looked up again by its key just before its click and
        // passed over if it is gone.
        QStringList keys;
        for (platform::TreeNode root = tree.FirstRoot(); root; root = root.Next())
            keys << root.Key();
        for (const QString& key : keys)
            if (const platform::TreeNode root = tree.Node(key)) click(root.Item());
        // Read only after the roots were opened, so that nodes added on opening are in the list
        // too.
        QStringList children;
        for (const QString& key : keys)
            for (platform::TreeNode child = tree.Node(key).Child(); child; child = child.Next())
                children << child.Key();
        ASSERT_FALSE(children.isEmpty()) << "no node below the roots";
        for (const QString& key : children)
            if (const platform::TreeNode child = tree.Node(key)) click(child.Item());
        const platform::TreeNode dragged = tree.Node(children.last());
        ASSERT_TRUE(dragged);
        const QPoint from = tree.visualItemRect(dragged.Item()).center();
        // Both moves report the left button as held, which tells a drag from a plain hover. They
        // go 2 and then 4 pixels to the right of the press, and the release comes back to the
        // starting point, so the node is dropped on itself.
        SendMouse(tree.viewport(), QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        SendMouse(tree.viewport(), QEvent::MouseMove, from + QPoint(2, 0), Qt::NoButton, Qt::LeftButton);
        SendMouse(tree.viewport(), QEvent::MouseMove, from + QPoint(4, 0), Qt::NoButton, Qt::LeftButton);
        SendMouse(tree.viewport(), QEvent::MouseButtonRelease, from, Qt::LeftButton, Qt::NoButton);
    }

    // The first row of every grid shown clicked, on each page of the network mode and of the
    // lists' mode.
    static void UseTheGrids(frmParameters* frm)
    {
        // All grids of both modes are in one list; the visibility test below picks those on the
        // page in front.
        const QList<platform::FlexGrid*> grids = {frm->msgRepeteursAffectes, frm->msgFlowMetersAffectes,
                                                  frm->msgNodarrasAffectes,  frm->msgConcentrateurs,
                                                  frm->msgRepeteurs,         frm->msgFlowMeters,
                                                  frm->msgNodarras};
        int clicked = 0;
        for (int mode : {1, 2}) {
            ClickTab(frm->tabModeChoice, mode);
            for (int page = 1; page <= frm->tabEquipmentChoice->TabCount(); ++page) {
                // The page strip is not shown in every case; when it is hidden, the grids in view
                // are still tried.
                if (frm->tabEquipmentChoice->isVisible()) ClickTab(frm->tabEquipmentChoice, page);
                for (platform::FlexGrid* grid : grids)
                    if (grid->isVisible() && grid->Rows() > grid->FixedRows()) {
                        // Rows count from 0 with the fixed ones first, so with one fixed row the
                        // click goes to row 1. A grid holding only fixed rows was passed over
                        // above.
                        testsupport::clickCell(grid, grid->FixedRows(), 1);
                        ++clicked;
                    }
            }
        }
        // Without this count, a run in which no grid had a row would pass with nothing tried.
        EXPECT_GT(clicked, 0) << "no grid row was clicked";
    }

    // The data-management mode with each panel's first view ticked.
    static void UseTheViews(frmParameters* frm)
    {
        ClickTab(frm->tabModeChoice, 4);
        frmParametersDataManagement* panels = frmParametersDataManagement::Of(frm);
        ASSERT_NE(panels, nullptr);
        int ticked = 0;
        for (int panel = 0; panel < kRestartPanels; ++panel) {
            // An empty panel gives a null object here and is skipped, as is an object that has no
            // control.
            const DMObjectRef first = panels->Objects(panel)->NewEnum().value(0);
            if (!first || !first->HasControl()) continue;
            auto* view = dynamic_cast<DeviceView*>(panels->View(panel, first->controlIndex())->Widget());
            if (!view) continue;
            // The click goes 6 pixels from the left edge at mid-height, on the mark itself: the
            // middle of a wide box may lie beyond its label, where a check box takes no click.
            QTest::mouseClick(view->NameBox(), Qt::LeftButton, {}, QPoint(6, view->NameBox()->height() / 2));
            QApplication::processEvents();
            ++ticked;
        }
        EXPECT_GT(ticked, 0) << "no device view was ticked";
        // The first mode is put back because the test uses the tree again after this.
        ClickTab(frm->tabModeChoice, 1);
    }
};

TEST_F(ProgramRestartTest, ASecondRunInTheSameProcessFindsNothingOfTheFirstWindow)
{
    writeDemoNetwork();
    // An ASSERT that fails inside a helper only leaves that helper, so the test has to ask for the
    // failure itself.
    ASSERT_FALSE(HasFatalFailure());
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        if (run == 1)
            installSeams();
        else
            restart();
        testsupport::prompts().setDefaultMsgBoxAnswer(platform::vbOK);
        mdlMain::Main();
        // The guarded pointer turns null when the window is destroyed, which is how the end of the
        // run sees that it is gone.
        QPointer<frmParameters> frm = mdlMain::MainWindow();
        ASSERT_TRUE(frm) << "the start-up ended";
        frm->resize(1280, 1000);
        frm->show();
        QApplication::processEvents();

        ASSERT_NO_FATAL_FAILURE(UseTheTree(frm));
        // Shows that the tree did set an active node, so that finding none after the close means
        // it was cleared.
        EXPECT_NE(mdlFunctions::ActiveNode(), nullptr);
        UseTheGrids(frm);
        ASSERT_NO_FATAL_FAILURE(UseTheViews(frm));
        // The tree is used once more so that the window closes with a node just clicked and a drag
        // just made.
        ASSERT_NO_FATAL_FAILURE(UseTheTree(frm));

        frm->close();
        // A deletion put off with deleteLater waits for the event loop, and the test runs none
        // here, so the pending deletions are delivered by hand before the window is looked for.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(frm) << "the window is still loaded";
        // These values are held outside the window and outlive it: one left set would reach the
        // second run pointing at objects already destroyed.
        EXPECT_EQ(mdlFunctions::ActiveNode(), nullptr);
        EXPECT_EQ(mdlFunctions::DragSourceObject(), nullptr);
        EXPECT_EQ(mdlFunctions::DragState(), 0);
        EXPECT_EQ(mdlFunctions::FlexGrids(), nullptr);
        EXPECT_TRUE(display->shown.isEmpty()) << display->descriptions().value(0).join("; ").toStdString();
    }
}

} // namespace
