// The network tree of the demo network as a user walks it: the program started on the demo
// field's devices and paths, each root clicked and every node opened until no new node comes.
// Every stored device then has its node, and that node lies under a root that holds a path of
// the device (a device on no path under "Unassigned").
#include "AppFixture.h"

#include "support/TestArtifacts.h"

#include "core/colErreurs.h"
#include "database/Recordset.h"
#include "database/mdlDatabaseFunctions.h"
#include "mainwindow/frmParameters.h"
#include "model/mdlCollectionsFunctions.h"
#include "model/mdlFunctions.h"
#include "platform/SystemLocale.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/TreeView.h"

#include <QApplication>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct StoredDevice
{
    qint32 id = 0;
    QString name;
};

QList<StoredDevice> allStoredDevices()
{
    colErreurs errors;
    Recordset rs;
    EXPECT_TRUE(mdlDatabaseFunctions::ExecuteQueryString(
        QStringLiteral("SELECT EQP_ID, EQP_NOM FROM EQUIPEMENTS ORDER BY EQP_ID"), errors, &rs))
        << errors.GetString().toStdString();
    QList<StoredDevice> devices;
    for (; !rs.Eof(); rs.MoveNext())
        devices.append({rs.Fields(0).toInt(), rs.Fields(1).toString()});
    return devices;
}

// The parents whose paths hold the device, as end equipment or as a hop; the stored roots
// (concentrators and root hubs) hold themselves.
QSet<qint32> pathHoldersOf(qint32 device)
{
    colErreurs errors;
    Recordset rs;
    const QString sql =
        QStringLiteral("SELECT CHR_CCR_EQP_ID FROM CHEMIN_RESEAU WHERE CHR_MFX_EQP_ID = %1 UNION SELECT "
                       "CHR_CCR_EQP_ID FROM CHEMIN_RESEAU INNER JOIN CHEMIN_REPETEUR ON CRP_CHR_ID = "
                       "CHR_ID WHERE CRP_EQP_ID = %1")
            .arg(device);
    EXPECT_TRUE(mdlDatabaseFunctions::ExecuteQueryString(sql, errors, &rs))
        << errors.GetString().toStdString();
    QSet<qint32> holders;
    for (; !rs.Eof(); rs.MoveNext())
        holders.insert(rs.Fields(0).toInt());
    return holders;
}

class DemoTreeProgramTest : public apptest::AppFixture
{
protected:
    void SetUp() override
    {
        platform::pinLocale(QStringLiteral("en_US"));
        apptest::AppFixture::SetUp();
        if (HasFatalFailure()) return;
        frm = startOnDemoField();
        ASSERT_NE(frm, nullptr);
    }

    platform::TreeView& Tree() const { return *frm->treEquipements; }

    // A click on the node's text, and the Right key that opens it.
    void ClickAndOpen(QTreeWidgetItem* item)
    {
        Tree().scrollToItem(item);
        QTest::mouseClick(Tree().viewport(), Qt::LeftButton, Qt::NoModifier,
                          Tree().visualItemRect(item).center());
        QTest::keyClick(&Tree(), Qt::Key_Right);
        QApplication::processEvents();
    }

    // Every node, opened once: opening builds the levels below it, whose nodes are opened in turn.
    void WalkTheTree()
    {
        QSet<QTreeWidgetItem*> opened;
        for (bool more = true; more;) {
            more = false;
            QList<QTreeWidgetItem*> items;
            for (QTreeWidgetItemIterator it(&Tree()); *it; ++it)
                items.append(*it);
            for (QTreeWidgetItem* item : items) {
                if (opened.contains(item)) continue;
                opened.insert(item);
                ClickAndOpen(item);
                more = true;
                break; // a click may rebuild the lists and the nodes: the walk starts again
            }
        }
    }

    // What the lists beside the tree show for the active node.
    QStringList ShownForTheActiveNode() const
    {
        QStringList texts;
        for (const platform::FlexGrid* grid :
             {frm->msgInfoEquipement, frm->msgFlowMetersAffectes, frm->msgRepeteursAffectes}) {
            for (int row = 0; row < grid->Rows(); ++row)
                for (int col = 0; col < grid->Cols(); ++col)
                    texts.append(grid->TextMatrix(row, col));
            texts.append(QStringLiteral("|"));
        }
        return texts;
    }

    frmParameters* frm = nullptr;
};

TEST_F(DemoTreeProgramTest, EveryDeviceHasANodeUnderARootThatHoldsItsPath)
{
    WalkTheTree();
    EXPECT_TRUE(testsupport::saveArtifact(&Tree(), QStringLiteral("demo-network-tree")));
    const QList<StoredDevice> devices = allStoredDevices();
    ASSERT_GT(devices.size(), 30);
    for (const StoredDevice& device : devices) {
        SCOPED_TRACE(device.name.toStdString());
        const platform::TreeNode node = Tree().Node(mdlCollectionsFunctions::MakeCollectionKey(device.id));
        ASSERT_TRUE(node) << "no node";
        platform::TreeNode root = node;
        while (root.Parent())
            root = root.Parent();
        const qint32 rootId = root.Key().section(QLatin1Char('#'), 0, 0).toInt();
        if (root.Key() == node.Key()) continue; // a concentrator or a root hub
        QSet<qint32> holders = pathHoldersOf(device.id);
        if (holders.isEmpty()) holders.insert(0); // on no path: "Unassigned"
        EXPECT_TRUE(holders.contains(rootId)) << "under " << root.Text().toStdString();
    }
    EXPECT_TRUE(display->shown.isEmpty());
}

// Up and Down make the node they reach the active node, with what a click on it shows: the
// node-click handler runs once for each change, and not for a key that leaves the node in place.
TEST_F(DemoTreeProgramTest, ANodeReachedByTheKeyboardBecomesTheActiveNodeAsAClickedOne)
{
    ClickAndOpen(Tree().topLevelItem(1)); // the first gateway, opened
    Tree().setCurrentItem(Tree().topLevelItem(0));
    Tree().setFocus();
    QSignalSpy clicks(&Tree(), &platform::TreeView::NodeClick);
    QTest::keyClick(&Tree(), Qt::Key_Up); // the top: nothing changes
    EXPECT_EQ(clicks.count(), 0);
    QStringList before;
    for (int step = 0; step < 5; ++step) {
        clicks.clear();
        QTest::keyClick(&Tree(), Qt::Key_Down);
        QTreeWidgetItem* reached = Tree().currentItem();
        ASSERT_NE(reached, nullptr);
        SCOPED_TRACE(reached->text(0).toStdString());
        EXPECT_EQ(clicks.count(), 1);
        EXPECT_EQ(mdlFunctions::ActiveNode(), reached);
        const QStringList shown = ShownForTheActiveNode();
        EXPECT_NE(shown, before) << "the lists stayed on the last node";
        before = shown;
        // A click on the node reached shows the same.
        QTest::mouseClick(Tree().viewport(), Qt::LeftButton, Qt::NoModifier,
                          Tree().visualItemRect(reached).center());
        EXPECT_EQ(ShownForTheActiveNode(), shown);
    }
    // Back up: one handler run a key.
    clicks.clear();
    QTest::keyClick(&Tree(), Qt::Key_Up);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(mdlFunctions::ActiveNode(), Tree().currentItem());
    EXPECT_TRUE(display->shown.isEmpty());
}

} // namespace
