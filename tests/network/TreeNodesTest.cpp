/*
 * Pins down how tree nodes are added and refreshed from records, and how a node's key, text,
 * picture and tree item relate to the equipment behind it. The key decides the path through
 * TreeViewAddNewNode: a new key adds a node, a known one refreshes it in place. Failures reach the
 * tests in two ways: the add and text functions put records in the colErreurs they are given,
 * while the root and model tests show theirs through the display and return false. Some tests
 * change global settings or collections and must put them back.
 */
#include "NetworkTreeFixture.h"

#include "model/colConcentrateurs.h"
#include "model/colModulesFinaux.h"
#include "model/colNodarrasBD.h"
#include "model/colRepeteurs.h"
#include "network/TreeNodeItem.h"
#include "network/mdlTreeViewFonctions.h"
#include "network/mdlTreeViewFonctionsBuild.h"
#include "platform/VbError.h"

using platform::TreeNode;
using platform::TreeView;
using treetest::NetworkTreeTest;
using treetest::Outline;
namespace tv = mdlTreeViewFonctions;

class TreeNodes : public NetworkTreeTest
{
protected:
    // Leaves the parent id and the relationship at their defaults, with which the tests add a
    // root. A test that needs another place sets them afterwards.
    static tv::TreeNodeRecord Record(qint32 id, qint32 kind, bool inactive = false,
                                     const QString& text = QStringLiteral("node"))
    {
        tv::TreeNodeRecord record;
        record.strId = QString::number(id);
        record.strText = text;
        record.lngNodeType = kind;
        record.blnInactive = inactive;
        return record;
    }
};

// Each case runs the same record twice, first into an empty tree and then onto the node it made.
// The two pictures agree except for the modem in maintenance, which is MODARI when added and
// INACTIF once refreshed. The Unassigned folder keeps DOSSIER even when inactive, and the unknown
// kind 9 is treated as an end module.
TEST_F(TreeNodes, TheKindAndTheMaintenanceStateGiveTheTagAndThePictureOnAddingAndOnRefreshing)
{
    struct Case
    {
        const char* what;
        qint32 id;
        qint32 kind;
        bool inactive;
        const char* tag;
        const char* added;
        const char* refreshed;
    };
    const Case cases[] = {
        {"the Unassigned folder", 0, tv::kNodeRoot, false, "CONCENTRATEUR", "DOSSIER", "DOSSIER"},
        {"the Unassigned folder marked inactive", 0, tv::kNodeRoot, true, "CONCENTRATEUR", "DOSSIER",
         "DOSSIER"},
        {"a cellular gateway", gateway, tv::kNodeRoot, false, "CONCENTRATEUR", "CONCENTRATEUR",
         "CONCENTRATEUR"},
        {"a gateway in maintenance", gateway, tv::kNodeRoot, true, "CONCENTRATEUR", "INACTIF", "INACTIF"},
        {"the PC radio modem", modem, tv::kNodeRoot, false, "CONCENTRATEUR", "MODARI", "MODARI"},
        {"the PC radio modem in maintenance", modem, tv::kNodeRoot, true, "CONCENTRATEUR", "MODARI",
         "INACTIF"},
        {"a root no concentrator has", 987654, tv::kNodeRoot, false, "CONCENTRATEUR", "CONCENTRATEUR",
         "CONCENTRATEUR"},
        {"a repeater", r1, tv::kNodeRepeteur, false, "REPETEUR", "REPETEUR", "REPETEUR"},
        {"a repeater in maintenance", r3, tv::kNodeRepeteur, true, "REPETEUR", "INACTIF", "INACTIF"},
        {"a hub", hub, tv::kNodeNodarra, false, "NODARRA", "NODARRA", "NODARRA"},
        {"a relay hub", hub, tv::kNodeNodarraRep, false, "NODARRAREP", "NODARRAREP", "NODARRAREP"},
        {"a relay hub in maintenance", hub, tv::kNodeNodarraRep, true, "NODARRAREP", "INACTIF", "INACTIF"},
        {"an end module", m1, tv::kNodeModuleFinal, false, "MODULEFINAL", "MODULEFINAL", "MODULEFINAL"},
        {"an end module in maintenance", m1, tv::kNodeModuleFinal, true, "MODULEFINAL", "INACTIF", "INACTIF"},
        {"an unknown kind", m1, 9, false, "MODULEFINAL", "MODULEFINAL", "MODULEFINAL"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Several cases share an id, so without the clearing a later one would find its key taken
        // and be refreshed instead of added.
        tree->Clear();
        colErreurs errors;
        TreeNode added;
        ASSERT_TRUE(tv::TreeViewAddNewNode(*tree, Record(test.id, test.kind, test.inactive), errors, &added));
        ASSERT_TRUE(added);
        EXPECT_EQ(added.Key(), Key(test.id));
        EXPECT_EQ(added.Text(), QStringLiteral("node"));
        EXPECT_EQ(added.Tag(), QLatin1String(test.tag));
        EXPECT_EQ(added.Image(), QLatin1String(test.added));

        TreeNode again;
        ASSERT_TRUE(tv::TreeViewAddNewNode(
            *tree, Record(test.id, test.kind, test.inactive, QStringLiteral("new")), errors, &again));
        EXPECT_FALSE(again); // a refresh hands back no node
        EXPECT_EQ(tree->Count(), 1);
        // Read through the handle of the first call, which shows that the refresh kept the same
        // node.
        EXPECT_EQ(added.Text(), QStringLiteral("new"));
        EXPECT_EQ(added.Tag(), QLatin1String(test.tag));
        EXPECT_EQ(added.Image(), QLatin1String(test.refreshed));
        EXPECT_EQ(errors.Count(), 0);
    }
    // Covers the whole table, including the root that no concentrator has: not finding it must not
    // show a message.
    EXPECT_TRUE(display.shown.isEmpty());
}

TEST_F(TreeNodes, ARecordWhoseKeyExistsChangesOnlyTheTextAndPictureNeverTheTagParentOrPlace)
{
    ASSERT_TRUE(BuildConcentrator(gateway, 10));
    const TreeNode repeater = Node(r2);
    const TreeNode parent = repeater.Parent();
    // The first child of R1 stands ahead of R2. If the refresh heeded tvwFirst or the new parent,
    // R2 would move and the checks on parent and order below would fail.
    const TreeNode before = parent.Child();
    const QString below = Outline(*tree, repeater);

    // Another kind, another parent, another relationship, in maintenance.
    tv::TreeNodeRecord record = Record(r2, tv::kNodeNodarraRep, true, QStringLiteral("renamed"));
    record.strParentId = QString::number(gateway);
    record.lngRelationship = TreeView::tvwFirst;
    colErreurs errors;
    ASSERT_TRUE(tv::TreeViewAddNewNode(*tree, record, errors));
    EXPECT_EQ(errors.Count(), 0);

    EXPECT_EQ(repeater.Text(), QStringLiteral("renamed"));
    EXPECT_EQ(repeater.Image(), QStringLiteral("INACTIF"));
    EXPECT_EQ(repeater.Tag(), QStringLiteral("REPETEUR"));
    EXPECT_EQ(repeater.Parent(), parent);
    EXPECT_EQ(parent.Child(), before);
    EXPECT_EQ(before.Next(), repeater); // still the second child of R1
    EXPECT_EQ(Outline(*tree, repeater), below);
}

// A refused record leaves the tree as it was and the output node empty. The missing parent and the
// unknown relationship put both ids in brackets after the message; the two ids too long for a key
// give the bare message.
TEST_F(TreeNodes, ABadRecordAddsNoNodeAndGivesOneRecordThatNamesBothIds)
{
    // This root is the one node that must still be counted after every case. It also serves as the
    // valid parent, so that a case fails only for the reason it names.
    colErreurs setup;
    ASSERT_TRUE(tv::TreeViewAddNewNode(*tree, Record(gateway, tv::kNodeRoot), setup));
    struct Case
    {
        const char* what;
        QString id;
        QString parent;
        qint32 relationship;
        qint32 number;
        QString description;
    };
    const QString g = QString::number(gateway);
    const QString m = QString::number(m1);
    const QString tooLong = QStringLiteral("1234567890123456");
    const Case cases[] = {
        {"a parent that is not in the tree", m, QStringLiteral("424242"), TreeView::tvwChild,
         vb::errControlElementNotFound,
         QStringLiteral("Element not found[Parent Key:424242;Current Key:") + m + QLatin1Char(']')},
        {"a relationship the tree does not know", m, g, 7, vb::errInvalidCall,
         QStringLiteral("Invalid procedure call or argument[Parent Key:") + g +
             QStringLiteral(";Current Key:") + m + QLatin1Char(']')},
        {"an id too long for a key", tooLong, g, TreeView::tvwChild, vb::errInvalidCall,
         QStringLiteral("Invalid procedure call or argument")},
        {"a parent id too long for a key", m, tooLong, TreeView::tvwChild, vb::errInvalidCall,
         QStringLiteral("Invalid procedure call or argument")},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // The id 0 is a placeholder. The case's id is set as text because Record takes a 32-bit
        // number, which cannot hold the sixteen digits of the long one.
        tv::TreeNodeRecord record = Record(0, tv::kNodeModuleFinal);
        record.strId = test.id;
        record.strParentId = test.parent;
        record.lngRelationship = test.relationship;
        colErreurs errors;
        TreeNode node;
        EXPECT_FALSE(tv::TreeViewAddNewNode(*tree, record, errors, &node));
        EXPECT_FALSE(node);
        EXPECT_EQ(tree->Count(), 1);
        ASSERT_EQ(errors.Count(), 1);
        EXPECT_EQ(errors.Item(1)->lNumErreur(), test.number);
        EXPECT_EQ(errors.Item(1)->szDescription(), test.description);
        EXPECT_EQ(errors.Item(1)->szModule(), QStringLiteral("mdlTreeViewFonctions"));
        EXPECT_EQ(errors.Item(1)->szFonction(), QStringLiteral("TreeViewAddNewNode"));
    }
}

// False without a record means that name and address were both blank after trimming. False with
// one record means that the address could not be put in decimal form, as with 12345. Either way
// the caller's text stays untouched, which the preset value proves. In the decimal case the
// leading 0114, read as hexadecimal, is 276 and is shown as 00276.
TEST_F(TreeNodes, TheTextShowsTheTrimmedNameAndTheAddressInCapitalsInTheFormTheSettingAsks)
{
    struct Case
    {
        QString name;
        QString address;
        bool decimal;
        bool formed;
        QString text;
        int records;
    };
    const QString unchanged = QStringLiteral("unchanged");
    const Case cases[] = {
        {QStringLiteral("Gateway"), QStringLiteral("011400000001"), false, true,
         QStringLiteral("Gateway (011400000001)"), 0},
        {QStringLiteral("  Gateway "), QStringLiteral(" 0114000000ab "), false, true,
         QStringLiteral("Gateway (0114000000AB)"), 0},
        {QString(), QStringLiteral("011400000001"), false, true, QStringLiteral("011400000001"), 0},
        {QStringLiteral("Unassigned"), QString(), false, true, QStringLiteral("Unassigned"), 0},
        {QStringLiteral("*"), QStringLiteral("036000000010"), false, true, QStringLiteral("* (036000000010)"),
         0},
        {QString(), QString(), false, false, unchanged, 0},
        {QStringLiteral("  "), QStringLiteral(" "), false, false, unchanged, 0},
        {QStringLiteral("Gateway"), QStringLiteral("011400000001"), true, true,
         QStringLiteral("Gateway (00276-00-00000001)"), 0},
        {QStringLiteral("Gateway"), QString(), true, true, QStringLiteral("Gateway"), 0},
        {QStringLiteral("Gateway"), QStringLiteral("12345"), true, false, unchanged, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name.toStdString() + "/" + test.address.toStdString());
        mdlFunctions::DisplayDecimalAdress = test.decimal;
        QString text = unchanged;
        colErreurs errors;
        EXPECT_EQ(tv::TreeViewNodeText(test.name, test.address, text, errors), test.formed);
        EXPECT_EQ(text, test.text);
        EXPECT_EQ(errors.Count(), test.records);
    }
    // The setting is global and would carry over into later tests. The loop holds only EXPECT
    // checks, so a failed case still gets here.
    mdlFunctions::DisplayDecimalAdress = false;
}

// The suffix starts where the module's own key ends, so a plain device key and an empty key both
// give an empty one.
TEST_F(TreeNodes, AKeySuffixIsWhatAViewerNodeAddsToItsModulesKey)
{
    EXPECT_EQ(tv::GetKeySuffix(Key(42)), QString());
    EXPECT_EQ(tv::GetKeySuffix(Key(vm) + QStringLiteral("0A3900000001")), QStringLiteral("0A3900000001"));
    EXPECT_EQ(tv::GetKeySuffix(QString()), QString());
}

TEST_F(TreeNodes, TheRootTestsTellTheModemTheBoxAndTheGatewayAndNothingElse)
{
    struct Case
    {
        const char* what;
        QString key;
        bool modari, kubra, teloma;
    };
    // Each concentrator passes one test and fails the other two. The keys of the repeater and the
    // folder fail all three, and the check after the loop makes sure that such misses show no
    // message.
    const Case cases[] = {
        {"the cellular gateway", Key(gateway), false, false, true},
        {"the PC radio modem", Key(modem), true, false, false},
        {"the box concentrator", Key(box), false, true, false},
        {"a repeater's key", Key(r1), false, false, false},
        {"the Unassigned folder", Key(0), false, false, false},
        {"no key", QString(), false, false, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        EXPECT_EQ(tv::NodeIsModari(test.key), test.modari);
        EXPECT_EQ(tv::NodeIsKubra(test.key), test.kubra);
        EXPECT_EQ(tv::NodeIsTeloma(test.key), test.teloma);
    }
    EXPECT_TRUE(display.shown.isEmpty());
}

TEST_F(TreeNodes, ARootTestWithoutConcentratorsShowsItsFailureAndIsFalse)
{
    const auto concentrators = mdlFunctions::Concentrateurs();
    mdlFunctions::Concentrateurs = nullptr;
    EXPECT_FALSE(tv::NodeIsModari(Key(modem)));
    // Put back before the first ASSERT, which would leave the test on failure and the global
    // collection unset for the tests that follow.
    mdlFunctions::Concentrateurs = concentrators;
    ASSERT_EQ(display.records().size(), 1);
    EXPECT_EQ(display.records().first().number, vb::errObjectNotSet);
    EXPECT_EQ(display.records().first().procedure, QStringLiteral("NodeIsModari"));
}

TEST_F(TreeNodes, TheModelTestComparesTheModelNameOfTheKeysEquipmentExactly)
{
    ASSERT_TRUE(BuildConcentrator(gateway, 2)); // the gateway's devices come with its paths
    const auto repeaters = mdlFunctions::Repeteurs().get();
    const auto modules = mdlFunctions::ModulesFinaux().get();
    EXPECT_TRUE(tv::CheckNodeType(Key(r1), repeaters, QStringLiteral("Vocan")));
    EXPECT_FALSE(tv::CheckNodeType(Key(r1), repeaters, QStringLiteral("vocan")));
    EXPECT_FALSE(tv::CheckNodeType(Key(r1), repeaters, QStringLiteral("Vocan II")));
    EXPECT_TRUE(tv::CheckNodeType(Key(m1), modules, QStringLiteral("Rivlo NBX2")));
    // The right model name in the wrong collection gives false without a message. Only a
    // collection that is missing altogether, as in the last call, is shown as a failure.
    EXPECT_FALSE(tv::CheckNodeType(Key(m1), repeaters, QStringLiteral("Rivlo NBX2")));
    EXPECT_TRUE(
        tv::CheckNodeType(Key(modem), mdlFunctions::Concentrateurs().get(), QStringLiteral("Modari_USB")));
    EXPECT_TRUE(tv::CheckNodeType(Key(hub), mdlFunctions::Nodarras().get(), QStringLiteral("Nodarra")));
    // Checked before the call with the null collection, so that the one record counted below is
    // known to come from it.
    EXPECT_TRUE(display.shown.isEmpty());

    EXPECT_FALSE(
        tv::CheckNodeType(Key(r1), static_cast<const colRepeteurs*>(nullptr), QStringLiteral("Vocan")));
    ASSERT_EQ(display.records().size(), 1);
    EXPECT_EQ(display.records().first().procedure, QStringLiteral("CheckNodeType"));
}

TEST_F(TreeNodes, ANodeAndItsTreeItemLeadToEachOtherWithinTheirOwnTreeOnly)
{
    ASSERT_TRUE(BuildConcentrator(gateway, 10));
    // The second tree holds a node with the gateway's key as well. For the gateway a lookup by key
    // alone would find that node, so the loop proves that an item or a node is tied to its own
    // tree.
    TreeView other;
    colErreurs errors;
    ASSERT_TRUE(tv::TreeViewAddNewNode(other, Record(gateway, tv::kNodeRoot), errors));
    for (qint32 id : {gateway, m0, r1, r2, r3, m3, hub, hm1, vm}) {
        SCOPED_TRACE(id);
        const TreeNode node = Node(id);
        QTreeWidgetItem* item = tv::ItemOfNode(*tree, node);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text(0), node.Text());
        EXPECT_EQ(tv::NodeOfItem(*tree, item), node);
        EXPECT_FALSE(tv::NodeOfItem(other, item));
        EXPECT_EQ(tv::ItemOfNode(other, node), nullptr);
    }
    EXPECT_EQ(tv::ItemOfNode(*tree, TreeNode()), nullptr);
    EXPECT_FALSE(tv::NodeOfItem(*tree, nullptr));
}
