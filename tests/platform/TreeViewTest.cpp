/*
 * Drives platform::TreeView, a tree widget with keyed nodes, and its TreeNode handles. The helpers
 * read the same tree twice, once through the handles and once through the widget's own items, so
 * that a node stored in one order and shown in another fails. The first tests need no window;
 * those on the TreeViewShown fixture open one, since they send mouse and key events, compare
 * pixels and use line positions. HitTest and the mouse events give positions in twips, 15 to the
 * pixel, measured in the viewport.
 */
#include "platform/ui/TreeView.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using platform::TreeNode;
using platform::TreeView;

namespace {

// Walks the top nodes by their handles, from FirstRoot along Next until a null handle ends the
// loop; an empty tree gives an empty string.
QString texts(const TreeView& tree)
{
    QStringList out;
    for (TreeNode node = tree.FirstRoot(); node; node = node.Next())
        out << node.Text();
    return out.join(QLatin1Char(','));
}

QString childTexts(const TreeNode& parent)
{
    QStringList out;
    for (TreeNode node = parent.Child(); node; node = node.Next())
        out << node.Text();
    return out.join(QLatin1Char(','));
}

// What the widget shows below a parent item (or at the top), in order.
QString shownTexts(const TreeView& tree, const QString& parentText = QString())
{
    QStringList out;
    if (parentText.isEmpty()) {
        for (int i = 0; i < tree.topLevelItemCount(); ++i)
            out << tree.topLevelItem(i)->text(0);
    } else {
        // findItems may return nothing, and value(0) then yields a null pointer, which ends the
        // loop below at once. An unknown parent thus gives the same empty string as one without
        // children.
        const QTreeWidgetItem* parent =
            tree.findItems(parentText, Qt::MatchExactly | Qt::MatchRecursive).value(0);
        for (int i = 0; parent && i < parent->childCount(); ++i)
            out << parent->child(i)->text(0);
    }
    return out.join(QLatin1Char(','));
}

// Gives the first item with exactly this text at any depth, or null. The match is on the shown
// text, not the key, so a renamed node has to be looked up by its new text; Repeater 1 does not
// match Repeater 10.
QTreeWidgetItem* shown(const TreeView& tree, const QString& text)
{
    return tree.findItems(text, Qt::MatchExactly | Qt::MatchRecursive).value(0);
}

// Uses the key as the text too, which lets the tests compare lists of texts with the keys they
// added. ASSERT_TRUE returns from this helper only; the calling test goes on after a failure.
void add(TreeView& tree, const QString& relative, int relationship, const QString& key)
{
    vb::Err err;
    ASSERT_TRUE(tree.Add(relative, relationship, key, key, nullptr, &err))
        << key.toStdString() << ": " << err.description.toStdString();
}

// Writes a picture beside the test program for a person to look at; the result of the save is not
// checked, so it decides no test.
void save(QWidget& widget, const char* name)
{
    widget.grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/TreeView-%1.png").arg(name));
}

// Codes other than tvwChild place the new node among the siblings of the relative, not below it.
// At the top, A,B becomes F,A,B, then F,A,B,L, then F,A,N,B,L and finally F,P,A,N,B,L. The
// children start as c1,c2,c3 and go through the same four codes relative to c2.
TEST(TreeView, RelationshipCodesPlaceNodesAndChildrenKeepTheirOrder)
{
    TreeView tree;
    add(tree, "", TreeView::tvwFirst, "A"); // without a relative: the last top node, whatever the code
    add(tree, "", TreeView::tvwFirst, "B");
    add(tree, "A", TreeView::tvwFirst, "F");
    add(tree, "A", TreeView::tvwLast, "L");
    add(tree, "A", TreeView::tvwNext, "N");
    add(tree, "A", TreeView::tvwPrevious, "P");
    for (const char* child : {"c1", "c2", "c3"})
        add(tree, "A", TreeView::tvwChild, child);
    add(tree, "c2", TreeView::tvwFirst, "c0");
    add(tree, "c2", TreeView::tvwNext, "c2b");
    add(tree, "c2", TreeView::tvwPrevious, "c1b");
    add(tree, "c2", TreeView::tvwLast, "c9");
    EXPECT_EQ(texts(tree), QStringLiteral("F,P,A,N,B,L"));
    EXPECT_EQ(shownTexts(tree), texts(tree));
    const TreeNode a = tree.Node("A");
    EXPECT_EQ(childTexts(a), QStringLiteral("c0,c1,c1b,c2,c2b,c3,c9"));
    EXPECT_EQ(shownTexts(tree, "A"), childTexts(a));
    EXPECT_EQ(a.Children(), 7);
    EXPECT_EQ(tree.Count(), 13);
    EXPECT_EQ(a.Child().Text(), QStringLiteral("c0"));
    EXPECT_TRUE(tree.Node("c2").Parent() == a);
    EXPECT_TRUE(a.Parent().isNull());
    EXPECT_EQ(tree.Node("c1").LastSibling().Key(), QStringLiteral("c9"));
    EXPECT_EQ(a.LastSibling().Key(), QStringLiteral("L"));
    EXPECT_TRUE(tree.Node("c9").Next().isNull());
    EXPECT_TRUE(tree.Node("c9").Child().isNull());
    EXPECT_EQ(tree.Node("c9").Children(), 0);
    save(tree, "relationships");
}

TEST(TreeView, AUsedKeyOrAMissingRelativeAddsNothing)
{
    TreeView tree;
    add(tree, "", TreeView::tvwLast, "root");
    add(tree, "root", TreeView::tvwChild, "child");
    struct Case
    {
        const char* what;
        QString relative;
        int relationship;
        QString key;
        int error;
    };
    // The codes 5 and -1 are refused for themselves: root exists in the first case, and the second
    // has no relative, where a valid code makes no difference to the place.
    const Case cases[] = {
        {"a used key", "", TreeView::tvwLast, "root", vb::errKeyNotUnique},
        {"a used key below", "root", TreeView::tvwChild, "child", vb::errKeyNotUnique},
        {"a relative not in the tree", "nowhere", TreeView::tvwChild, "new", vb::errControlElementNotFound},
        {"a relationship code 5", "root", 5, "new", vb::errInvalidCall},
        {"a relationship code -1", "", -1, "new", vb::errInvalidCall},
    };
    for (const Case& c : cases) {
        vb::Err err;
        TreeNode added;
        // The text passed differs from the texts in the tree, so a refused Add that still
        // overwrote the node with the used key would show up in the Text checks below.
        EXPECT_FALSE(tree.Add(c.relative, c.relationship, c.key, QStringLiteral("changed"), &added, &err))
            << c.what;
        EXPECT_EQ(err.number, c.error) << c.what;
        EXPECT_FALSE(err.description.isEmpty()) << c.what;
        EXPECT_TRUE(added.isNull()) << c.what;
        EXPECT_EQ(tree.Count(), 2) << c.what;
        EXPECT_EQ(tree.topLevelItemCount(), 1) << c.what;
        EXPECT_EQ(tree.Node("root").Text(), QStringLiteral("root")) << c.what;
        EXPECT_EQ(tree.Node("child").Text(), QStringLiteral("child")) << c.what;
        EXPECT_EQ(tree.Node("root").Children(), 1) << c.what;
        EXPECT_TRUE(tree.Node("new").isNull()) << c.what;
    }
    // Nodes without a key may be many.
    EXPECT_TRUE(tree.Add("root", TreeView::tvwChild, "", "one"));
    EXPECT_TRUE(tree.Add("root", TreeView::tvwChild, "", "two"));
    EXPECT_EQ(tree.Node("root").Children(), 3);
}

TEST(TreeView, FullPathJoinsTheTextsWithThePathSeparator)
{
    TreeView tree;
    add(tree, "", TreeView::tvwLast, "Unassigned");
    add(tree, "Unassigned", TreeView::tvwChild, "Repeater 1");
    add(tree, "Repeater 1", TreeView::tvwChild, "Module 7");
    const TreeNode grandchild = tree.Node("Module 7");
    EXPECT_EQ(grandchild.FullPath(), QStringLiteral("Unassigned\\Repeater 1\\Module 7"));
    // The path is put together when asked for: the handle taken before this change returns the new
    // separator.
    tree.SetPathSeparator(QStringLiteral("/"));
    EXPECT_EQ(grandchild.FullPath(), QStringLiteral("Unassigned/Repeater 1/Module 7"));
    EXPECT_EQ(tree.Node("Unassigned").FullPath(), QStringLiteral("Unassigned"));
    // The drop rule's test: a node's path begins with that of every node above it.
    EXPECT_TRUE(grandchild.FullPath().startsWith(tree.Node("Repeater 1").FullPath()));
}

TEST(TreeView, RemovingANodeRemovesItsSubtreeAndItsHandlesGoNull)
{
    TreeView tree;
    add(tree, "", TreeView::tvwLast, "root");
    add(tree, "root", TreeView::tvwChild, "keep");
    add(tree, "root", TreeView::tvwChild, "gone");
    add(tree, "gone", TreeView::tvwChild, "gone child");
    add(tree, "gone child", TreeView::tvwChild, "gone grandchild");
    // The handle and the selection sit two levels below the node to be removed and the drop
    // highlight one level below, so Remove has to deal with the whole branch and not just the node
    // named.
    TreeNode grandchild = tree.Node("gone grandchild");
    tree.SetSelectedItem(grandchild);
    tree.SetDropHighlight(tree.Node("gone child"));
    vb::Err err;
    ASSERT_TRUE(tree.Remove(QStringLiteral("gone"), &err));
    EXPECT_EQ(tree.Count(), 2);
    for (const char* key : {"gone", "gone child", "gone grandchild"})
        EXPECT_TRUE(tree.Node(key).isNull()) << key;
    EXPECT_EQ(childTexts(tree.Node("root")), QStringLiteral("keep"));
    EXPECT_EQ(shownTexts(tree, "root"), QStringLiteral("keep"));
    // A handle outlives its node: it turns null and reads as empty, and the two setters below have
    // nothing to change.
    EXPECT_TRUE(grandchild.isNull());
    EXPECT_EQ(grandchild.Text(), QString());
    grandchild.SetText(QStringLiteral("nothing to change"));
    grandchild.SetBold(true);
    EXPECT_TRUE(grandchild.Parent().isNull());
    EXPECT_TRUE(tree.DropHighlight().isNull());
    // The widget may select another node in place of the removed one, so either outcome passes as
    // long as the removed node is not reported.
    EXPECT_TRUE(tree.SelectedItem().isNull() ||
                tree.SelectedItem().Key() != QStringLiteral("gone grandchild"));
    // The keys are free again, and a missing node is an error.
    add(tree, "root", TreeView::tvwChild, "gone");
    ASSERT_TRUE(tree.Remove(QStringLiteral("gone")));
    EXPECT_FALSE(tree.Remove(QStringLiteral("gone"), &err));
    EXPECT_EQ(err.number, vb::errControlElementNotFound);
    err.clear();
    // The overload taking a handle reports the same error for a null handle as the one taking a
    // key does for an unknown key.
    EXPECT_FALSE(tree.Remove(grandchild, &err));
    EXPECT_EQ(err.number, vb::errControlElementNotFound);
    tree.Clear();
    EXPECT_EQ(tree.Count(), 0);
    EXPECT_TRUE(tree.Node("root").isNull());
    add(tree, "", TreeView::tvwLast, "root");
    EXPECT_EQ(tree.Count(), 1);
}

TEST(TreeView, NodeStateReadsBack)
{
    TreeView tree;
    // The tree asks this callback for the picture of an image key; an empty QIcon stands for no
    // picture.
    tree.SetImageLookup([](const QString& key) {
        if (key != QStringLiteral("REPETEUR")) return QIcon();
        QPixmap picture(16, 16);
        picture.fill(Qt::red);
        return QIcon(picture);
    });
    add(tree, "", TreeView::tvwLast, "root");
    add(tree, "root", TreeView::tvwChild, "child");
    TreeNode node = tree.Node("child");
    EXPECT_EQ(node.Key(), QStringLiteral("child"));
    node.SetText(QStringLiteral("Repeater (0A1B2C3D4E5F)"));
    node.SetTag(QStringLiteral("REPETEUR"));
    node.SetImage(QStringLiteral("REPETEUR"));
    node.SetBold(true);
    EXPECT_EQ(node.Text(), QStringLiteral("Repeater (0A1B2C3D4E5F)"));
    EXPECT_EQ(node.Tag(), QStringLiteral("REPETEUR"));
    EXPECT_EQ(node.Image(), QStringLiteral("REPETEUR"));
    EXPECT_TRUE(node.Bold());
    QTreeWidgetItem* item = shown(tree, node.Text());
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->font(0).bold());
    EXPECT_FALSE(item->icon(0).isNull());
    node.SetImage(QStringLiteral("UNKNOWN"));
    EXPECT_TRUE(item->icon(0).isNull()) << "a key the pictures lack shows none";
    node.SetBold(false);
    EXPECT_FALSE(item->font(0).bold());

    QList<QString> expanded;
    QObject::connect(&tree, &TreeView::Expand, [&](const TreeNode& n) { expanded << n.Key(); });
    const TreeNode root = tree.Node("root");
    EXPECT_FALSE(root.Expanded());
    // Sets the state through a second handle and reads it through the first, which shows that both
    // lead to the same node and hold no copy of its state.
    tree.Node("root").SetExpanded(true);
    EXPECT_TRUE(root.Expanded());
    EXPECT_EQ(expanded, QList<QString>{QStringLiteral("root")});
    tree.SetSelectedItem(node);
    EXPECT_TRUE(tree.SelectedItem() == node);
    tree.SetSelectedItem(TreeNode());
    EXPECT_TRUE(tree.SelectedItem().isNull());
}

// Both trees have a node with the key and text root, so NodeOf cannot answer from either: it must
// tell whose item it was given.
TEST(TreeView, ANodeAndItsItemLeadToEachOtherWithinTheirTreeOnly)
{
    TreeView tree;
    TreeView other;
    add(tree, "", TreeView::tvwLast, "root");
    add(other, "", TreeView::tvwLast, "root");
    const TreeNode node = tree.Node("root");
    QTreeWidgetItem* item = node.Item();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(0), QStringLiteral("root"));
    EXPECT_TRUE(tree.NodeOf(item) == node);
    EXPECT_TRUE(other.NodeOf(item).isNull()) << "an item of another tree";
    EXPECT_TRUE(tree.NodeOf(nullptr).isNull());
    EXPECT_EQ(TreeNode().Item(), nullptr);
    ASSERT_TRUE(tree.Remove("root"));
    EXPECT_EQ(node.Item(), nullptr) << "the handle of a removed node leads nowhere";
}

// Opens a window with two top nodes, Unassigned and Concentrator; the latter holds Repeater 1 to
// 12, and Repeater 2 holds Module 1. The nodes start closed, so a test opens Concentrator before
// it asks for the line of a repeater. The tree is a child of form, which deletes it; the raw
// pointer must not be deleted.
class TreeViewShown : public ::testing::Test
{
protected:
    void SetUp() override
    {
        form.resize(260, 200);
        tree = new TreeView(&form);
        tree->setGeometry(10, 40, 240, 150);
        add(*tree, "", TreeView::tvwLast, "Unassigned");
        add(*tree, "", TreeView::tvwLast, "Concentrator");
        for (int i = 1; i <= 12; ++i)
            add(*tree, "Concentrator", TreeView::tvwChild, QStringLiteral("Repeater %1").arg(i));
        add(*tree, "Repeater 2", TreeView::tvwChild, "Module 1");
        form.show();
        // The tests send events to this window and read line positions from it, so it has to be on
        // screen first; a failure here skips the body of the test.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    }
    // The mouse calls go to the window, whereas line positions count from the viewport, which lies
    // inside the tree placed at (10, 40).
    QPoint inWindow(const QPoint& viewportPoint) { return tree->viewport()->mapTo(&form, viewportPoint); }
    QRect lineOf(const QString& text) { return tree->visualItemRect(shown(*tree, text)); }
    QWidget form;
    TreeView* tree = nullptr;
};

TEST_F(TreeViewShown, HitTestGivesTheNodeOnItsLineAndNothingBelowTheLast)
{
    tree->Node("Concentrator").SetExpanded(true);
    for (const QString text : {"Unassigned", "Concentrator", "Repeater 1", "Repeater 3"}) {
        const QRect line = lineOf(text);
        ASSERT_TRUE(line.isValid()) << text.toStdString();
        // The left edge, the middle and the right edge: the whole line counts as the node, not
        // just its text. Pixel 1 is passed as 15 twips.
        for (int x : {1, line.center().x(), tree->viewport()->width() - 2}) {
            const TreeNode hit = tree->HitTest(float(x * 15), float(line.center().y() * 15));
            EXPECT_EQ(hit.Text(), text) << text.toStdString() << " at x " << x;
        }
    }
    // Collapsed again, nothing lies below the last top node.
    tree->Node("Concentrator").SetExpanded(false);
    const QRect last = lineOf("Concentrator");
    // Three pixels under the last line and two above the bottom of the viewport are both empty
    // space, which must give a null handle rather than the nearest node.
    EXPECT_TRUE(tree->HitTest(30 * 15, float((last.bottom() + 3) * 15)).isNull());
    EXPECT_TRUE(tree->HitTest(30 * 15, float((tree->viewport()->height() - 2) * 15)).isNull());
    tree->Clear();
    EXPECT_TRUE(tree->HitTest(30 * 15, 3 * 15).isNull()) << "an empty tree";
    EXPECT_TRUE(tree->HitTest(0, 0).isNull());
    save(form, "empty");
}

TEST_F(TreeViewShown, AUsersClickReportsPositionsInTwipsAndTheNode)
{
    QStringList log;
    // Builds a handler that logs its event name, button, shift state and position; pixel (40, 10)
    // reads MouseDown 1 0 600 150. The name is copied into the inner lambda, since the parameter
    // is gone when the signal arrives; the log is shared by reference.
    auto mouse = [&log](const char* name) {
        return [&log, name](int button, int shift, float x, float y) {
            log << QStringLiteral("%1 %2 %3 %4 %5").arg(name).arg(button).arg(shift).arg(x).arg(y);
        };
    };
    QObject::connect(tree, &TreeView::MouseDown, mouse("MouseDown"));
    QObject::connect(tree, &TreeView::MouseMove, mouse("MouseMove"));
    QObject::connect(tree, &TreeView::MouseUp, mouse("MouseUp"));
    QObject::connect(tree, &TreeView::NodeClick,
                     [&log](const TreeNode& n) { log << "NodeClick " + n.Key(); });
    QObject::connect(tree, &TreeView::DblClick, [&log] { log << QStringLiteral("DblClick"); });
    QObject::connect(tree, &TreeView::Expand, [&log](const TreeNode& n) { log << "Expand " + n.Key(); });

    const QPoint at = lineOf("Unassigned").center();
    const QString twips = QStringLiteral("%1 %2").arg(at.x() * 15).arg(at.y() * 15);
    QTest::mouseMove(form.windowHandle(), inWindow(at));
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow(at));
    // The order counts: the node click is reported between press and release. Button 0 in the move
    // means none is held.
    EXPECT_EQ(log, (QStringList{"MouseMove 0 0 " + twips, "MouseDown 1 0 " + twips, "NodeClick Unassigned",
                                "MouseUp 1 0 " + twips}));
    EXPECT_EQ(tree->SelectedItem().Key(), QStringLiteral("Unassigned"));

    // A double click on a node with children: one DblClick, and the node opens.
    log.clear();
    const QPoint concentrator = lineOf("Concentrator").center();
    QTest::mouseDClick(form.windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow(concentrator));
    EXPECT_EQ(log.count(QStringLiteral("DblClick")), 1) << log.join(", ").toStdString();
    // Of the two presses in a double click, the first alone is expected as MouseDown.
    EXPECT_EQ(log.filter(QStringLiteral("MouseDown")).size(), 1) << log.join(", ").toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Expand Concentrator"))) << log.join(", ").toStdString();
    EXPECT_TRUE(tree->Node("Concentrator").Expanded());

    // A move with the button held reports the button and selects nothing by itself.
    log.clear();
    const QPoint from = lineOf("Repeater 1").center();
    const QPoint to = lineOf("Repeater 3").center();
    QTest::mousePress(form.windowHandle(), Qt::LeftButton, Qt::ShiftModifier, inWindow(from));
    QTest::mouseMove(form.windowHandle(), inWindow(to));
    // Shift is passed with the press alone, so the move carries button 1 and shift 0, while the
    // MouseDown checked further down carries shift 1.
    EXPECT_TRUE(log.contains(QStringLiteral("MouseMove 1 0 %1 %2").arg(to.x() * 15).arg(to.y() * 15)))
        << log.join(", ").toStdString();
    EXPECT_EQ(tree->SelectedItem().Key(), QStringLiteral("Repeater 1"));
    QTest::mouseRelease(form.windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow(to));
    EXPECT_TRUE(log.contains(QStringLiteral("MouseDown 1 1 %1 %2").arg(from.x() * 15).arg(from.y() * 15)))
        << log.join(", ").toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("NodeClick Repeater 3"))) << "pressed on another node";
    save(form, "clicked");
}

// A key that moves to another node clicks it, once; one that leaves the node where it is (or
// only opens it) clicks nothing; setting the selection in code clicks nothing either.
TEST_F(TreeViewShown, AKeyThatReachesAnotherNodeClicksItOnce)
{
    QStringList log;
    QObject::connect(tree, &TreeView::NodeClick, [&log](const TreeNode& n) { log << n.Key(); });
    tree->SetSelectedItem(tree->Node("Unassigned"));
    EXPECT_TRUE(log.isEmpty());
    tree->setFocus();
    struct KeyCase
    {
        Qt::Key key;
        QStringList clicked;
    };
    // Each case starts where the one before it ended, so the order is part of the test. Up stays
    // on the first line. Left goes from Repeater 2 to its parent because Repeater 2 is closed; on
    // an open node the key would just close it. End reaches Repeater 12, the last line while
    // Concentrator is open.
    const KeyCase keys[] = {
        {Qt::Key_Up, {}},
        {Qt::Key_Down, {"Concentrator"}},
        {Qt::Key_Right, {}}, // opens it
        {Qt::Key_Right, {"Repeater 1"}},
        {Qt::Key_Down, {"Repeater 2"}},
        {Qt::Key_Left, {"Concentrator"}},
        {Qt::Key_End, {"Repeater 12"}},
        {Qt::Key_Home, {"Unassigned"}},
    };
    for (const KeyCase& c : keys) {
        SCOPED_TRACE(int(c.key));
        log.clear();
        QTest::keyClick(tree, c.key);
        EXPECT_EQ(log, c.clicked);
    }
    EXPECT_EQ(tree->SelectedItem().Key(), QStringLiteral("Unassigned"));
}

TEST_F(TreeViewShown, ABeforeEditHandlerThatCancelsKeepsEveryLabel)
{
    bool refuse = true;
    int asked = 0;
    QObject::connect(tree, &TreeView::BeforeLabelEdit, [&](bool& cancel) {
        ++asked;
        cancel = refuse;
    });
    const TreeNode node = tree->Node("Unassigned");
    tree->SetSelectedItem(node);
    tree->setFocus();
    // F2, and the edit a click on the selected label starts after its pause.
    QTest::keyClick(tree, Qt::Key_F2);
    tree->editItem(shown(*tree, "Unassigned"));
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(tree->findChild<QLineEdit*>(), nullptr) << "no editor opened";
    QTest::keyClicks(tree, QStringLiteral("typed"));
    EXPECT_EQ(node.Text(), QStringLiteral("Unassigned"));
    EXPECT_EQ(texts(*tree), QStringLiteral("Unassigned,Concentrator"));

    // A handler that lets the edit go on: the user's label is kept.
    refuse = false;
    QTest::keyClick(tree, Qt::Key_F2);
    EXPECT_EQ(asked, 3);
    // The editor is a child of the viewport, not of the tree itself; findChild reaches it because
    // it searches all levels.
    QLineEdit* editor = tree->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    // Typing replaces the selected text, so the label becomes Renamed and not an addition to
    // Unassigned.
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Renamed"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the editor hands its text over once the key is handled
    EXPECT_EQ(node.Text(), QStringLiteral("Renamed"));
    // A press that only checks for an editor asks nothing.
    asked = 0;
    // The other top node can no longer be found as Unassigned, since lineOf goes by the text and
    // that is now Renamed.
    const QPoint at = lineOf("Concentrator").center();
    QTest::mouseClick(form.windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow(at));
    EXPECT_EQ(asked, 0);
}

TEST_F(TreeViewShown, DropHighlightIsDrawnInsteadOfTheSelection)
{
    tree->Node("Concentrator").SetExpanded(true);
    QCoreApplication::processEvents(); // the tree lays its lines out
    const QColor highlight = tree->palette().color(QPalette::Active, QPalette::Highlight);
    // Near the right edge, past the short texts, where a pixel shows the background of the line
    // alone.
    const int x = tree->viewport()->width() - 4;
    auto shownAt = [&](const char* text) {
        return tree->viewport()->grab().toImage().pixelColor(x, lineOf(text).center().y());
    };
    // How the lines look unselected and selected.
    tree->SetSelectedItem(tree->Node("Unassigned"));
    // clearSelection leaves the current item in place, so the two colours taken of this line
    // differ by the selection alone.
    tree->clearSelection();
    const QColor unselected = shownAt("Unassigned");
    const QColor plain = shownAt("Repeater 2");
    tree->SetSelectedItem(tree->Node("Unassigned"));
    const QColor selected = shownAt("Unassigned");
    EXPECT_NE(selected, unselected) << "the selection shows";

    tree->SetDropHighlight(tree->Node("Repeater 2"));
    EXPECT_EQ(tree->DropHighlight().Key(), QStringLiteral("Repeater 2"));
    save(form, "drop-highlight");
    EXPECT_EQ(shownAt("Repeater 2"), highlight);
    EXPECT_NE(shownAt("Unassigned"), selected) << "the selection shows none meanwhile";
    EXPECT_NE(shownAt("Unassigned"), highlight);
    EXPECT_EQ(shownAt("Repeater 3"), plain);
    EXPECT_EQ(tree->SelectedItem().Key(), QStringLiteral("Unassigned")) << "it is still selected";

    tree->SetDropHighlight(TreeNode());
    EXPECT_TRUE(tree->DropHighlight().isNull());
    save(form, "selection");
    EXPECT_EQ(shownAt("Repeater 2"), plain);
    EXPECT_EQ(shownAt("Unassigned"), selected) << "the selection is back";
}

TEST_F(TreeViewShown, PlaceScrollingAndPointerInTwips)
{
    EXPECT_EQ(tree->Top(), 40 * 15);
    EXPECT_EQ(tree->Height(), 150 * 15);
    tree->SetIndentation(300);
    EXPECT_EQ(tree->Indentation(), 300);
    // 300 twips / 15 = 20 pixels; the lower-case call is Qt's own and counts in pixels.
    EXPECT_EQ(tree->indentation(), 20);

    // Fourteen lines open, about eight shown: one line at a time down and up.
    tree->Node("Concentrator").SetExpanded(true);
    QCoreApplication::processEvents();
    // A fixed point two pixels under the top edge: the node hit there is the first line in view
    // and so tells how far the tree has scrolled.
    const QPoint top(20, 2);
    EXPECT_EQ(tree->HitTest(top.x() * 15, top.y() * 15).Key(), QStringLiteral("Unassigned"));
    ASSERT_TRUE(tree->ScrollLine(1));
    EXPECT_EQ(tree->HitTest(top.x() * 15, top.y() * 15).Key(), QStringLiteral("Concentrator"));
    ASSERT_TRUE(tree->ScrollLine(1));
    EXPECT_EQ(tree->HitTest(top.x() * 15, top.y() * 15).Key(), QStringLiteral("Repeater 1"));
    ASSERT_TRUE(tree->ScrollLine(0));
    EXPECT_EQ(tree->HitTest(top.x() * 15, top.y() * 15).Key(), QStringLiteral("Concentrator"));
    vb::Err err;
    EXPECT_FALSE(tree->ScrollLine(2, &err));
    EXPECT_EQ(err.number, vb::errInvalidCall);

    // EnsureVisible opens the nodes above and brings the node into view.
    tree->Node("Concentrator").SetExpanded(false);
    const TreeNode module = tree->Node("Module 1");
    module.Parent().SetExpanded(false);
    // Called on a copy, which leads to the same node. Both levels above it were closed, so
    // Concentrator and Repeater 2 have to open before its line exists.
    TreeNode(module).EnsureVisible();
    EXPECT_TRUE(tree->Node("Concentrator").Expanded());
    EXPECT_TRUE(tree->Node("Repeater 2").Expanded());
    EXPECT_TRUE(tree->viewport()->rect().contains(lineOf("Module 1").center()));
    save(form, "ensure-visible");

    ASSERT_TRUE(tree->SetMousePointer(11));
    EXPECT_EQ(tree->MousePointer(), 11);
    EXPECT_EQ(tree->viewport()->cursor().shape(), Qt::WaitCursor);
    ASSERT_TRUE(tree->SetMousePointer(12));
    EXPECT_EQ(tree->viewport()->cursor().shape(), Qt::ForbiddenCursor);
    err.clear();
    EXPECT_FALSE(tree->SetMousePointer(99, &err));
    EXPECT_EQ(err.number, vb::errInvalidPropertyValue);
    EXPECT_EQ(tree->MousePointer(), 12);
    ASSERT_TRUE(tree->SetMousePointer(0));
    // Pointer 0 takes the viewport's own cursor away, so it follows its parent again; the shape
    // alone could not tell this from a cursor set to an arrow.
    EXPECT_FALSE(tree->viewport()->testAttribute(Qt::WA_SetCursor));
}

} // namespace
