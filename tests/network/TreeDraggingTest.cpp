// Dragging nodes of the main window's network tree with the mouse: arming, the nodes that start
// no drag, the drop feedback, the drops and what they store, the scrolling near the edges, and
// the drops that end the drag without moving anything.
#include "TreeWindowFixture.h"

#include "mainwindow/mdlAnalyseNetwork.h"

#include "model/colModulesFinaux.h"
#include "network/mdlTreeViewFonctionsNavigation.h"
#include "platform/PromptService.h"
#include "platform/ui/Twips.h"
#include "radio/mdlGlobalVars.h"
#include "support/FakeObjectFactory.h"
#include "support/TestArtifacts.h"
#include "support/TestEnvironment.h"
#include "support/UserInput.h"

#include <QApplication>
#include <QLabel>
#include <QScrollBar>

namespace treetest {

using platform::TreeNode;

class TreeDragging : public TreeWindowTest
{
protected:
    // Press on the node and move twice: the first move arms, the second starts.
    void StartOn(const TreeNode& node)
    {
        const QPoint from = At(node);
        Press(from);
        MoveTo(from + QPoint(2, 0));
        MoveTo(from + QPoint(4, 0));
    }
    QLabel& Label() const { return *frm->lblDragDrop; }
};

// Right after the start the first left-button move only arms the drag; the next one starts it.
TEST_F(TreeDragging, TheFirstMoveArmsAndTheNextOneStarts)
{
    ShowEverything();
    EXPECT_FALSE(mdlFunctions::DragState());
    const QPoint from = At(Node(r2));
    Press(from);
    MoveTo(from + QPoint(2, 0));
    EXPECT_TRUE(mdlFunctions::DragState());
    EXPECT_FALSE(frm->DragAndDropInProcess);
    EXPECT_FALSE(Label().isVisible());
    MoveTo(from + QPoint(4, 0));
    EXPECT_TRUE(frm->DragAndDropInProcess);
    EXPECT_TRUE(handlers->LabelDragging());
    EXPECT_TRUE(Label().isVisible());
    EXPECT_EQ(Active(), Node(r2));
    EXPECT_EQ(Tree().DropHighlight(), Node(r2));
    ASSERT_EQ(mdlFunctions::DragSourceObject()->Count(), 1);
    // The outline lies over the node's text, one line high, and follows the pointer.
    const QRect started = Label().geometry();
    EXPECT_GT(started.width(), 0);
    MoveTo(from + QPoint(24, 30));
    EXPECT_EQ(Label().geometry().topLeft(), started.topLeft() + QPoint(20, 30));
    EXPECT_TRUE(testsupport::saveArtifact(frm.get(), QStringLiteral("NetworkTreeDragging")));

    // Released on itself: nothing moves and nothing is shown.
    const QStringList snapshot = FullSnapshot();
    Release(At(Node(r2)));
    EXPECT_FALSE(frm->DragAndDropInProcess);
    EXPECT_FALSE(Label().isVisible());
    EXPECT_FALSE(Tree().DropHighlight());
    EXPECT_EQ(FullSnapshot(), snapshot);
    EXPECT_TRUE(display.shown.isEmpty());
    EXPECT_FALSE(mdlAnalyseNetwork::NetworkChanged);
}

// Roots and viewer nodes are clicked by the press and move, but start no drag; the release over
// the tree ends the drag state.
TEST_F(TreeDragging, RootsAndViewerNodesBecomeActiveAndStartNoDrag)
{
    mdlFunctions::DisplayZentors = true;
    ShowEverything();
    testsupport::clickNode(Node(vm));
    display.shown.clear(); // the fixture's viewer reported twice
    const struct
    {
        const char* name;
        QString key;
    } cases[] = {
        {"the Unassigned folder", Key(0)},
        {"a concentrator", Key(gateway)},
        {"the PC modem's root", Key(modem)},
        {"a viewer node", Key(vm) + QStringLiteral("0A3900000002")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TreeNode node = Tree().Node(c.key);
        ASSERT_TRUE(node);
        StartOn(node);
        EXPECT_EQ(Active(), node);
        EXPECT_TRUE(frm->DragAndDropInProcess);
        EXPECT_FALSE(handlers->LabelDragging());
        EXPECT_FALSE(Label().isVisible());
        Release(At(node));
        EXPECT_FALSE(frm->DragAndDropInProcess);
    }
    EXPECT_TRUE(display.shown.isEmpty());
}

// Over the dragged node, its parent or its subtree the pointer says no drop and the highlight
// stays; over an allowed target the pointer is the default one and the target is highlighted.
TEST_F(TreeDragging, TheDropFeedbackFollowsTheDropRule)
{
    ShowEverything();
    StartOn(Node(r2));
    const struct
    {
        const char* name;
        const char* over;
        int pointer;
        const char* highlight;
    } cases[] = {
        {"itself", "R2", 12, "R2"},
        {"its parent", "R1", 12, "R2"},
        {"its child", "M2", 12, "R2"},
        {"its grandchild", "M3", 12, "R2"},
        {"another root", "Box", 0, "Box"},
        {"its parent again", "R1", 12, "Box"},
        {"below Unassigned", "Spare meter", 0, "Spare meter"},
        {"an end module at level 2", "M0", 0, "M0"},
        {"a relay of the hub, one level too deep", "R4", 12, "M0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MoveTo(At(Node(Id(QLatin1String(c.over)))));
        EXPECT_EQ(Tree().MousePointer(), c.pointer);
        EXPECT_EQ(Tree().DropHighlight(), Node(Id(QLatin1String(c.highlight))));
    }
    Release(QPoint(-20, -20));
    EXPECT_FALSE(frm->DragAndDropInProcess);
    EXPECT_EQ(Tree().MousePointer(), 0);
}

// One table of drops with the mouse: what lands where, what is refused with text 2008, and what
// the stored rows give after a reload. After a drop that moved something the old parent is active.
struct DropCase
{
    const char* name;
    const char* source;
    const char* target;
    bool refused;
    // Each moved device and the name of its parent in the tree, after the drop and after a reload.
    QList<QPair<const char*, const char*>> lands;
    int level; // the level of the first device landed, 0 to skip
    const char* activeAfter;
};

void PrintTo(const DropCase& c, std::ostream* out)
{
    *out << c.name;
}

class TreeDrops : public TreeWindowTest, public ::testing::WithParamInterface<DropCase>
{
};

TEST_P(TreeDrops, ADropMovesTheBranchOrIsRefused)
{
    const DropCase& c = GetParam();
    ShowEverything();
    const QStringList snapshot = FullSnapshot();
    Drag(Id(QLatin1String(c.source)), Id(QLatin1String(c.target)));
    EXPECT_FALSE(frm->DragAndDropInProcess);
    EXPECT_FALSE(Tree().DropHighlight());
    if (c.refused) {
        ASSERT_EQ(display.descriptions().size(), 1);
        EXPECT_EQ(display.descriptions().first(),
                  QStringList{QStringLiteral("Unable to combine the items selected for this site ")});
        EXPECT_EQ(FullSnapshot(), snapshot);
        EXPECT_FALSE(mdlAnalyseNetwork::NetworkChanged);
        return;
    }
    EXPECT_TRUE(display.shown.isEmpty())
        << display.descriptions().value(0).join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Active().Text().section(QLatin1Char(' '), 0, 0), QLatin1String(c.activeAfter));
    const auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        for (const auto& [device, parent] : c.lands) {
            const TreeNode node = Node(Id(QLatin1String(device)));
            ASSERT_TRUE(node) << device;
            EXPECT_EQ(node.Parent(), Node(Id(QLatin1String(parent)))) << device;
        }
        if (c.level) {
            const TreeNode first = Node(Id(QLatin1String(c.lands.first().first)));
            EXPECT_EQ(mdlTreeViewFonctions::TreeViewGetNodeLevel(first, true), c.level);
        }
    };
    check("after the drop");
    Reload();
    ShowEverything();
    check("after a reload");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TreeDrops,
    ::testing::Values(
        DropCase{
            "RepeaterWithModuleOnALevel3Repeater", "R6", "R2", false, {{"R6", "R2"}, {"M5", "R6"}}, 4, "R5"},
        DropCase{"TheSameDropOneLevelDeeper", "R6", "R3", true, {}, 0, ""},
        DropCase{"OnItsParent", "R6", "R5", true, {}, 0, ""},
        DropCase{"OnItsSubtree", "R6", "M5", true, {}, 0, ""},
        DropCase{"BranchBelowUnassigned",
                 "R2",
                 "Spare meter",
                 false,
                 {{"R2", "Unassigned"}, {"M2", "Unassigned"}, {"R3", "Unassigned"}, {"M3", "Unassigned"}},
                 2,
                 "R1"},
        DropCase{
            "ModuleOnAChildlessRelay", "Spare meter", "R7", false, {{"Spare meter", "R7"}}, 3, "Unassigned"},
        DropCase{"HubThatEndsAPathOnAnotherRoot",
                 "H",
                 "Box",
                 false,
                 {{"H", "Box"}, {"R4", "H"}, {"HM1", "R4"}, {"HM2", "H"}},
                 2,
                 "R1"}),
    [](const ::testing::TestParamInfo<DropCase>& info) { return std::string(info.param.name); });

// A drop below "Unassigned" writes no path row for the moved devices.
TEST_F(TreeDragging, ADropBelowUnassignedWritesNoPathRow)
{
    ShowEverything();
    Drag(r2, freeModule);
    for (qint32 id : {r2, r3, m2, m3}) {
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM CHEMIN_REPETEUR WHERE CRP_EQP_ID=?"),
                         {Param(adInteger, id)})
                      .toInt(),
                  0)
            << id;
        EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM CHEMIN_RESEAU WHERE CHR_MFX_EQP_ID=?"),
                         {Param(adInteger, id)})
                      .toInt(),
                  0)
            << id;
    }
    EXPECT_TRUE(mdlAnalyseNetwork::NetworkChanged);
    EXPECT_TRUE(frm->blnDMReloadPending);
}

// One line per drag-over, only strictly inside the top and bottom twentieths of the tree's height.
TEST_F(TreeDragging, TheTreeScrollsOneLinePerDragOverInsideItsEdgeBands)
{
    ShowEverything();
    // 200 pixels high: the bands end 10 pixels from either edge.
    twips::Move(frm->treEquipements, 100, 1180, 4900, 3000);
    QApplication::processEvents();
    StartOn(Node(r1));
    QScrollBar* bar = Tree().verticalScrollBar();
    ASSERT_GT(bar->maximum(), 4);
    const struct
    {
        int y; // pixels from the tree's top
        int lines;
    } cases[] = {
        {0, 0}, {1, -1}, {5, -1}, {9, -1}, {10, 0}, {100, 0}, {190, 0}, {191, 1}, {195, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        bar->setValue(bar->maximum() / 2);
        const int before = bar->value();
        MoveTo(QPoint(30, c.y));
        EXPECT_EQ(bar->value() - before, c.lines);
    }
    Release(QPoint(-20, -20));
}

// Released on the tree's empty area or outside the tree: the drag ends and nothing moves.
TEST_F(TreeDragging, ADropOnNoNodeEndsTheDragAndMovesNothing)
{
    ClickFirstRoot();
    Tree().expandItem(Tree().FirstRoot().Item());
    QApplication::processEvents();
    const QStringList snapshot = FullSnapshot();
    for (const QPoint& at : {QPoint(40, 450), QPoint(-30, 40)}) {
        SCOPED_TRACE(at.y());
        ASSERT_FALSE(Tree().HitTest(at.x() * 15, at.y() * 15));
        StartOn(Node(freeRepeater));
        ASSERT_TRUE(handlers->LabelDragging());
        MoveTo(at);
        Release(at);
        EXPECT_FALSE(frm->DragAndDropInProcess);
        EXPECT_FALSE(Label().isVisible());
        EXPECT_FALSE(Tree().DropHighlight());
        EXPECT_EQ(Node(freeRepeater).Parent(), Tree().FirstRoot());
    }
    EXPECT_EQ(FullSnapshot(), snapshot);
    EXPECT_TRUE(display.shown.isEmpty());
}

// While periodic polling runs a drop says so and moves nothing; the drag ends at the next release.
TEST_F(TreeDragging, ADropWhilePeriodicPollingRunsMovesNothing)
{
    ShowEverything();
    mdlGlobalVars::objPollFactory(mdlGlobalVars::PollFamily::Rivlo) =
        std::make_shared<testsupport::FakeObjectFactory>();
    testsupport::prompts().answerMsgBox(platform::vbOK);
    const QStringList snapshot = FullSnapshot();
    Drag(r6, r2);
    EXPECT_EQ(testsupport::prompts().messages(),
              QStringList{QStringLiteral("Please stop periodic polling before this operation.")});
    EXPECT_EQ(FullSnapshot(), snapshot);
    EXPECT_EQ(Node(r6).Parent(), Node(r5));
    EXPECT_TRUE(frm->DragAndDropInProcess);
    EXPECT_EQ(Tree().DropHighlight(), Node(r2));
    // No new drag before the drag state ends.
    StartOn(Node(m1));
    EXPECT_FALSE(handlers->LabelDragging());
    Release(At(Node(m1)));
    EXPECT_FALSE(frm->DragAndDropInProcess);
    EXPECT_FALSE(Tree().DropHighlight());
    EXPECT_FALSE(mdlAnalyseNetwork::NetworkChanged);
}

} // namespace treetest
