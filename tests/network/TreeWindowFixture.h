#pragma once
// The network tree in the main window: the tree tests' network with a second one under the box
// concentrator, a window whose tree carries the network tree's handlers, the roots as the start-up
// adds them, and the mouse driven on the tree's area as a user would.
//
// Under the box: R5 with R6 below it carrying M5 (one path [R5, R6] to M5), and the path [R7]
// that ends at the repeater R7.
#include "NetworkTreeFixture.h"

#include "mainwindow/frmParameters.h"
#include "network/frmParametersTree.h"
#include "support/FakeGridFillers.h"

#include <QPoint>
#include <QStringList>

namespace treetest {

class TreeWindowTest : public NetworkTreeTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Fresh collections from the stored network, the tree emptied and its roots added again at
    // depth 1 (the pseudo concentrator, every concentrator, the root hubs that end no path).
    void Reload();
    // The start-up's click on the first root.
    void ClickFirstRoot();
    // A click on the node of that equipment (0: "Unassigned").
    void Click(qint32 id);
    // Every level of the roots built, so that every node is there to be dragged or dropped on.
    void ShowEverything();

    platform::TreeView& Tree() const { return *frm->treEquipements; }
    // The id of the equipment of that name; 0 for "Unassigned".
    qint32 Id(const QString& name);
    // The window tree's node of that equipment (0: "Unassigned").
    platform::TreeNode Node(qint32 id) const { return Tree().Node(Key(id)); }
    platform::TreeNode Active() const;

    // The pointer over the middle of a node's line, or at a point of the tree's area, in pixels.
    QPoint At(const platform::TreeNode& node) const;
    void Press(const QPoint& at);
    void MoveTo(const QPoint& at);
    void Release(const QPoint& at);
    // Press on the source, two moves (arming, then starting), then over the target and release.
    void Drag(qint32 source, qint32 target);

    // The stored paths in row order: "parent: hop hop > end (rssi)", names for ids.
    QStringList StoredPaths();
    // The tree below every root, as the tree tests outline it, after building it to depth 10.
    QString FullOutline();

    qint32 r5 = 0, r6 = 0, r7 = 0, m5 = 0;
    qint32 pb1 = 0, pb2 = 0;

    std::unique_ptr<frmParameters> frm;
    frmParametersTree* handlers = nullptr;
    testsupport::FakeGridFillers grids;
};

} // namespace treetest
