// Clicks on the main window's network tree: the active node, its owning root and device as the
// grids receive them, the assign and unassign buttons, the lazy building of roots on a click or
// an expansion, and the label edits the tree refuses.
#include "TreeWindowFixture.h"

#include "database/DatabaseConnection.h"
#include "model/clsModuleFinal.h"
#include "model/clsNodarraDB.h"
#include "model/clsRepeteur.h"
#include "model/clsZentor.h"
#include "model/colCheminReseaux.h"
#include "model/colConcentrateurs.h"
#include "model/colModulesFinaux.h"
#include "model/colNodarrasBD.h"
#include "model/colRepeteurs.h"
#include "model/colZentors.h"
#include "model/mdlLorvane.h"
#include "network/mdlTreeViewFonctions.h"
#include "network/mdlTreeViewFonctionsBuild.h"
#include "network/mdlTreeViewFonctionsNavigation.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Toolbar.h"
#include "support/TestArtifacts.h"
#include "support/UserInput.h"

#include <QLineEdit>
#include <QTest>

namespace treetest {

using platform::TreeNode;

namespace {

bool AssignEnabled(const frmParameters& frm)
{
    const bool assign = frm.tlbModeNetwork->Button(QStringLiteral("cmdAffecRep"))->Enabled();
    const bool unassign = frm.tlbModeNetwork->Button(QStringLiteral("cmdDesaffectEqp"))->Enabled();
    EXPECT_EQ(assign, unassign);
    return assign;
}

qint32 IdOf(const ObjectRef& object)
{
    const EquipementRef equipment = mdlLorvane::EquipementOf(object);
    return equipment ? equipment->lngEquipementId : -1;
}

} // namespace

class TreeClicks : public TreeWindowTest
{
};

// Each node kind made active: what the grids are given and whether assign and unassign apply.
TEST_F(TreeClicks, AClickedNodeBecomesActiveWithItsOwningRootAndDevice)
{
    const struct
    {
        const char* name;
        qint32 node;
        qint32 root; // the id of the owning root (the pseudo concentrator's is 0)
        bool assign;
    } cases[] = {
        {"the Unassigned folder", 0, 0, false},
        {"a repeater below Unassigned", freeRepeater, 0, false},
        {"an end module below Unassigned", freeModule, 0, false},
        {"a concentrator", gateway, gateway, true},
        {"the PC modem's root", modem, modem, true},
        {"a repeater of the concentrator", r2, gateway, true},
        {"an end module behind three repeaters", m3, gateway, true},
        {"a hub that ends a path", hub, hub, true},
        {"an end module below that hub", hm1, hub, true},
        {"a repeater below that hub", r4, hub, true},
    };
    ShowEverything();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const qint32 id = c.node;
        const TreeNode node = Node(id);
        ASSERT_TRUE(node);
        grids.calls.clear();
        Click(id);
        EXPECT_EQ(Active(), node);
        EXPECT_TRUE(node.Bold());
        EXPECT_EQ(Tree().SelectedItem(), node);
        EXPECT_EQ(grids.calls, QStringList{QStringLiteral("UpdateFlexGridsContent ") + Key(id)});
        EXPECT_EQ(IdOf(grids.lastRoot), c.root);
        EXPECT_EQ(IdOf(grids.lastDevice), id);
        EXPECT_EQ(AssignEnabled(*frm), c.assign);
    }
    EXPECT_TRUE(display.shown.isEmpty())
        << display.descriptions().value(0).join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(testsupport::saveArtifact(frm.get(), QStringLiteral("NetworkTreeActiveNode")));
}

// A viewer node's device is the viewer of the address its key ends with; the route's repeater is
// a viewer record of its own address. Both belong to the module's root.
TEST_F(TreeClicks, ViewerNodesBelongToTheirModulesRoot)
{
    mdlFunctions::DisplayZentors = true;
    ShowEverything();
    Click(vm);
    const TreeNode viewer = Tree().Node(Key(vm) + QStringLiteral("0A3900000001"));
    const TreeNode route = Tree().Node(Key(vm) + QStringLiteral("0315000000A1"));
    ASSERT_TRUE(viewer && route);
    for (const TreeNode& node : {viewer, route}) {
        testsupport::clickNode(node);
        EXPECT_EQ(Active(), node);
        EXPECT_EQ(IdOf(grids.lastRoot), gateway);
        const auto device = std::dynamic_pointer_cast<clsZentor>(grids.lastDevice);
        ASSERT_TRUE(device);
        EXPECT_EQ(device->strZentorRadioAddress, mdlTreeViewFonctions::GetKeySuffix(node.Key()));
    }
    // The route's repeater is a record of its own, the viewer the known one.
    EXPECT_FALSE(mdlFunctions::Zentors()->Item(QStringLiteral("0315000000A1")));
    testsupport::clickNode(viewer);
    EXPECT_EQ(grids.lastDevice, ObjectRef(mdlFunctions::Zentors()->Item(QStringLiteral("0A3900000001"))));
    // Only the fixture's viewer reported by two routes is refused, by the module's click.
    ASSERT_EQ(display.descriptions().size(), 1);
    EXPECT_EQ(display.descriptions().first(), QStringList{QStringLiteral("Zentor node conflict")});
}

// A device that is gone from its collection: "Invalid object !", the node active all the same and
// the grids told; without an owning root assign and unassign are off.
TEST_F(TreeClicks, ANodeWhoseDeviceIsMissingStaysActiveAndSaysSo)
{
    const struct
    {
        const char* name;
        qint32 node;
        std::function<void(const QString&)> forget;
        qint32 root; // -1: none
        bool assign;
        int lists; // the lists shown: the hub's own loader says it too
    } cases[] = {
        {"a repeater", r2, [](const QString& key) { mdlFunctions::Repeteurs()->Remove(key); }, gateway, true,
         1},
        {"an end module", m1, [](const QString& key) { mdlFunctions::ModulesFinaux()->Remove(key); }, gateway,
         true, 1},
        // A hub's paths hold the devices under it, which hold the hub: they go before it, as the
        // program's own removal of a hub lets them go.
        {"a root hub", hub,
         [](const QString& key) {
             if (const auto gone = mdlFunctions::Nodarras()->Item(key); gone && gone->CheminsReseaux)
                 gone->CheminsReseaux->RemoveAll();
             mdlFunctions::Nodarras()->Remove(key);
         },
         -1, false, 2},
    };
    ShowEverything();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const qint32 id = c.node;
        c.forget(Key(id));
        display.shown.clear();
        Click(id);
        EXPECT_EQ(Active(), Node(id));
        EXPECT_TRUE(Node(id).Bold());
        ASSERT_EQ(display.shown.size(), c.lists);
        const testsupport::ShownError& last = display.shown.last().last();
        EXPECT_EQ(last.description, QStringLiteral("Invalid object !"));
        EXPECT_EQ(last.procedure, QStringLiteral("TreeViewActiveNode"));
        EXPECT_EQ(grids.calls.last(), QStringLiteral("UpdateFlexGridsContent ") + Key(id));
        EXPECT_FALSE(grids.lastDevice);
        EXPECT_EQ(IdOf(grids.lastRoot), c.root);
        EXPECT_EQ(AssignEnabled(*frm), c.assign);
    }
}

// A root's paths come from the database on its first click only; the click shows its first level.
TEST_F(TreeClicks, ARootReadsItsPathsOnItsFirstClickOnlyAndShowsItsFirstLevel)
{
    int reads = 0;
    DatabaseConnection::SetStatementObserver([&](const QString& sql, const QVariantList&, bool query) {
        // The paths' rows (their ids are read just before them).
        if (query && sql.contains(QLatin1String("CHR.CHR_CCR_EQP_ID = ? ORDER BY"))) ++reads;
    });
    Click(gateway);
    Click(gateway);
    DatabaseConnection::SetStatementObserver(nullptr);
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(Outline(Tree(), Node(gateway)), QStringLiteral("M0 (036000000000) [MODULEFINAL MODULEFINAL]\n"
                                                             "R1 (031500000001) [REPETEUR REPETEUR]"));
}

// Expanding a node at level 3 builds its root to level 5: the nodes there already are kept and
// only refreshed, the new level appears.
TEST_F(TreeClicks, ExpandingANodeBuildsItsRootTwoLevelsBelowIt)
{
    Click(gateway);
    handlers->treEquipements_Expand(Node(r1));
    const TreeNode r2Before = Node(r2);
    const TreeNode m2Before = Node(m2);
    ASSERT_TRUE(r2Before && m2Before);
    EXPECT_TRUE(Node(r3));
    EXPECT_FALSE(Node(m3)) << "level 5 is built only when a level 3 node is expanded";
    mdlFunctions::Repeteurs()->ItemById(r2)->strNom = QStringLiteral("R2 renamed");
    handlers->treEquipements_Expand(Node(r2));
    EXPECT_EQ(Node(r2), r2Before);
    EXPECT_EQ(Node(m2), m2Before);
    EXPECT_EQ(Node(r2).Text(), QStringLiteral("R2 renamed (031500000002)"));
    ASSERT_TRUE(Node(m3));
    EXPECT_EQ(mdlTreeViewFonctions::TreeViewGetNodeLevel(Node(m3), true), 5);
    EXPECT_TRUE(display.shown.isEmpty());
}

// Below "Unassigned" an expansion rebuilds the folder.
TEST_F(TreeClicks, ExpandingBelowUnassignedRebuildsTheFolder)
{
    ClickFirstRoot();
    ASSERT_TRUE(Node(freeRepeater) && Node(freeModule));
    mdlFunctions::ModulesFinaux()->ItemById(freeModule)->strNom = QStringLiteral("Meter in stock");
    handlers->treEquipements_Expand(Node(freeRepeater));
    EXPECT_EQ(Node(freeModule).Text(), QStringLiteral("Meter in stock (036000000020)"));
    EXPECT_EQ(Node(freeModule).Parent(), Tree().FirstRoot());
}

// The start-up's click and the one after a reload make "Unassigned" the active node.
TEST_F(TreeClicks, AfterTheStartUpAndAfterAReloadUnassignedIsTheActiveNode)
{
    ClickFirstRoot();
    EXPECT_EQ(Active(), Tree().FirstRoot());
    EXPECT_EQ(Active().Key(), Key(0));
    Click(gateway);
    EXPECT_EQ(Active(), Node(gateway));
    Reload();
    EXPECT_FALSE(Active());
    ClickFirstRoot();
    EXPECT_EQ(Active(), Tree().FirstRoot());
    EXPECT_TRUE(Active().Bold());
    EXPECT_EQ(IdOf(grids.lastRoot), 0);
}

// The node of the active end module goes: its parent becomes active.
TEST_F(TreeClicks, RemovingTheActiveEndModulesNodeMakesItsParentActive)
{
    ShowEverything();
    Click(m2);
    colErreurs errors;
    EXPECT_TRUE(mdlTreeViewFonctions::TreeViewRemoveNode(Tree(), QString::number(m2), errors));
    EXPECT_FALSE(Node(m2));
    EXPECT_EQ(Active(), Node(r2));
    EXPECT_TRUE(Node(r2).Bold());
}

// Neither F2 nor a click on the selected label opens an editor.
TEST_F(TreeClicks, NoLabelCanBeEdited)
{
    Click(gateway);
    const TreeNode node = Node(gateway);
    Tree().setFocus();
    QTest::keyClick(&Tree(), Qt::Key_F2);
    EXPECT_TRUE(Tree().viewport()->findChildren<QLineEdit*>().isEmpty());
    Tree().editItem(node.Item());
    EXPECT_TRUE(Tree().viewport()->findChildren<QLineEdit*>().isEmpty());
    EXPECT_EQ(node.Text(), QStringLiteral("Gateway (011400000001)"));
}

} // namespace treetest
