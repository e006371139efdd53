/*
 * Builds the network tree from a loaded network or from objects made in memory, and compares it as
 * an indented text with one line for each node. Building a root also loads its paths, so the tests
 * that search for a path build first. Repeated builds work on the same tree and refresh the nodes
 * already there. The active node is state shared outside the tree, and the removal tests follow
 * where it moves. Failures are collected in a colErreurs while the work often goes on, so a false
 * result can come with a usable tree or path.
 */
#include "NetworkTreeFixture.h"

#include "model/ColCheminRepeteurs.h"
#include "model/clsConcentrateur.h"
#include "model/clsModuleFinal.h"
#include "model/clsNodarraDB.h"
#include "model/clsRepeteur.h"
#include "model/colCheminReseaux.h"
#include "model/colConcentrateurs.h"
#include "model/colModulesFinaux.h"
#include "model/colNodarrasBD.h"
#include "model/colRepeteurs.h"
#include "network/TreeNodeItem.h"
#include "network/mdlTreeViewFonctions.h"
#include "network/mdlTreeViewFonctionsBuild.h"
#include "network/mdlTreeViewFonctionsZentors.h"

#include <QCoreApplication>

using platform::TreeNode;
using treetest::NetworkTreeTest;
using treetest::Outline;
namespace tv = mdlTreeViewFonctions;

namespace {

// The gateway's whole network, as every depth from 5 on shows it.
const QString kWholeGateway = QStringLiteral("Gateway (011400000001) [CONCENTRATEUR CONCENTRATEUR]\n"
                                             "  M0 (036000000000) [MODULEFINAL MODULEFINAL]\n"
                                             "  R1 (031500000001) [REPETEUR REPETEUR]\n"
                                             "    M1 (036000000001) [MODULEFINAL MODULEFINAL]\n"
                                             "    R2 (031500000002) [REPETEUR REPETEUR]\n"
                                             "      M2 (036000000002) [MODULEFINAL MODULEFINAL]\n"
                                             "      R3 (031500000003) [REPETEUR INACTIF]\n"
                                             "        M3 (036000000003) [MODULEFINAL MODULEFINAL]\n"
                                             "    H (011C00000001) [NODARRA NODARRA]\n"
                                             "      R4 (031500000004) [REPETEUR REPETEUR]\n"
                                             "        HM1 (036000000011) [MODULEFINAL MODULEFINAL]\n"
                                             "      HM2 (036000000012) [MODULEFINAL MODULEFINAL]\n"
                                             "    VM* (036000000010) [MODULEFINAL MODULEFINAL]");

} // namespace

// Adds to the fixture a lookup of devices of any kind and a way to set and read the active node as
// a tree node.
class TreeBuilding : public NetworkTreeTest
{
protected:
    // A device of the loaded network by its id, the way the callers hand it over.
    ObjectRef Device(qint32 id) const
    {
        // The collections are asked one after the other and the first that knows the id answers.
        // The result is a plain ObjectRef, so the called code has to find out the kind of device
        // itself.
        if (const auto repeater = mdlFunctions::Repeteurs()->ItemById(id)) return repeater;
        if (const auto module = mdlFunctions::ModulesFinaux()->ItemById(id)) return module;
        if (const auto root = mdlFunctions::Nodarras()->ItemById(id)) return root;
        return mdlFunctions::Concentrateurs()->ItemById(id);
    }
    // The node has to be in the tree already. Setting the active node is enough to make it bold,
    // which the picture test at the end relies on.
    void Activate(qint32 id) { mdlFunctions::ActiveNode = tv::ItemOfNode(*tree, Node(id)); }
    TreeNode Active() const { return tv::NodeOfItem(*tree, mdlFunctions::ActiveNode()); }
};

TEST_F(TreeBuilding, TheWholeGatewayShowsEachSharedRepeaterOnceWithTheEndModulesOfAllItsPaths)
{
    // The gateway is level 1 and the deepest module, M3, is level 5 behind R1, R2 and R3, so a
    // depth of 10 cuts nothing off.
    ASSERT_TRUE(BuildConcentrator(gateway, 10));
    EXPECT_EQ(Outline(*tree), kWholeGateway);
    // R1 lies on five paths and R2 on two: one node each, the end modules of all of them below.
    EXPECT_EQ(tree->Count(), 13);
    EXPECT_EQ(Node(m2).Parent(), Node(r2));
    // M3 hangs below R3 and R3 below R2: the longer path continues under the node that the shorter
    // one made.
    EXPECT_EQ(Node(m3).Parent().Parent(), Node(r2));
    // Building again only refreshes.
    ASSERT_TRUE(BuildConcentrator(gateway, 10));
    EXPECT_EQ(Outline(*tree), kWholeGateway);
    EXPECT_EQ(tree->window()->cursor().shape(), Qt::ArrowCursor); // the default pointer again
}

// The tree is not cleared between the cases, so they run from shallow to deep. In another order,
// nodes of a deeper build could still stand where they are expected to be hidden.
TEST_F(TreeBuilding, TheDepthDecidesHowFarEachPathIsShownAndAHubEndingAPathBringsItsOwnPaths)
{
    struct Case
    {
        qint16 depth;
        QList<qint32> shown;
        QList<qint32> hidden;
    };
    // The depth counts the root as level 1. At depth 3, M2 on level 4 is still hidden, while HM1
    // on level 5 is shown, because the hub on level 3 brings its own paths whole.
    const Case cases[] = {
        {1, {gateway}, {m0, r1}},
        {2, {m0, r1}, {m1, r2, hub, vm}},
        // Two hops shown, not the module behind them; the hub at level 3 with the whole of its
        // own paths.
        {3, {m1, r2, hub, r4, hm1, hm2, vm}, {m2, r3}},
        {4, {m2, r3}, {m3}},
        {5, {m3}, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.depth);
        ASSERT_TRUE(BuildConcentrator(gateway, test.depth));
        for (qint32 id : test.shown)
            EXPECT_TRUE(Node(id)) << id;
        for (qint32 id : test.hidden)
            EXPECT_FALSE(Node(id)) << id;
    }
    // The tree grown step by step equals the one built in a single pass.
    EXPECT_EQ(Outline(*tree), kWholeGateway);
    EXPECT_EQ(Node(hm1).Parent(), Node(r4));
    EXPECT_EQ(Node(r4).Parent(), Node(hub));
}

TEST_F(TreeBuilding, RootsShowTheirStateThePcModemInMaintenanceOnlyOnceRefreshed)
{
    // Id 0 is the folder for unassigned devices. The roots stand in the order in which they are
    // built, and depth 1 keeps everything below them out.
    for (qint32 id : {0, gateway, modem, box, oldGateway})
        ASSERT_TRUE(BuildConcentrator(id, 1));
    EXPECT_EQ(Outline(*tree), QStringLiteral("Unassigned [CONCENTRATEUR DOSSIER]\n"
                                             "Gateway (011400000001) [CONCENTRATEUR CONCENTRATEUR]\n"
                                             "PC modem (011B00000001) [CONCENTRATEUR MODARI]\n"
                                             "Box (015400000001) [CONCENTRATEUR CONCENTRATEUR]\n"
                                             "Old gateway (011400000002) [CONCENTRATEUR INACTIF]"));
    // The same calls again, now on roots that exist. Only the line of the PC modem changes, from
    // MODARI to INACTIF; the old gateway was shown as inactive from the first build.
    for (qint32 id : {0, gateway, modem, box, oldGateway})
        ASSERT_TRUE(BuildConcentrator(id, 1));
    EXPECT_EQ(Outline(*tree), QStringLiteral("Unassigned [CONCENTRATEUR DOSSIER]\n"
                                             "Gateway (011400000001) [CONCENTRATEUR CONCENTRATEUR]\n"
                                             "PC modem (011B00000001) [CONCENTRATEUR INACTIF]\n"
                                             "Box (015400000001) [CONCENTRATEUR CONCENTRATEUR]\n"
                                             "Old gateway (011400000002) [CONCENTRATEUR INACTIF]"));
}

TEST_F(TreeBuilding, DevicesOnNoPathHangDirectlyBelowTheUnassignedFolder)
{
    // Depth 2 is enough, as these devices have no relay between them and the folder.
    ASSERT_TRUE(BuildConcentrator(0, 2));
    EXPECT_EQ(Outline(*tree), QStringLiteral("Unassigned [CONCENTRATEUR DOSSIER]\n"
                                             "  Spare meter (036000000020) [MODULEFINAL MODULEFINAL]\n"
                                             "  Spare relay (031500000009) [REPETEUR REPETEUR]"));
}

TEST_F(TreeBuilding, FindingAPathLooksAtTheEndForEndEquipmentAndAtTheHopOfTheLevelForARelay)
{
    ASSERT_TRUE(BuildConcentrator(gateway, 10)); // loads the hub's paths as well
    // The id of the hub's path is read from the loaded object, so this has to follow the build.
    // Items are counted from 1.
    const qint32 hubPath = RootHub(hub)->CheminsReseaux->ItemAt(1)->intChrId;
    struct Case
    {
        const char* what;
        qint32 device;
        // 0 asks for no particular level; otherwise the level of the device's node, with the root
        // as 1.
        qint16 level;
        qint32 root;
        qint32 found; // 0: none
    };
    // Hop n stands on level n + 1: R1 is found at level 2, R2 at 3 and R3 at 4. With a level the
    // first matching path wins, so R2 at level 3 gives p2; at level 0 the last one does, so R2
    // gives p3. For end equipment the level plays no part.
    const Case cases[] = {
        {"a repeater on two paths at level 0: the later", r2, 0, gateway, p3},
        {"the same repeater at level 3: the first whose second hop it is", r2, 3, gateway, p2},
        {"a repeater on five paths at level 0", r1, 0, gateway, pViewers},
        {"the same repeater at level 2", r1, 2, gateway, p1},
        {"a repeater at a level where it never is", r2, 2, gateway, 0},
        {"the third hop", r3, 4, gateway, p3},
        {"a level deeper than every path", r1, 9, gateway, 0},
        {"an end module", m2, 0, gateway, p2},
        {"an end module, whatever the level", m2, 5, gateway, p2},
        {"a hub ending a path", hub, 0, gateway, pHub},
        {"an end module of another root", hm1, 0, gateway, 0},
        {"a repeater of a hub's path", r4, 0, hub, hubPath},
        {"a concentrator", gateway, 0, gateway, 0},
    };
    // A path that no search can return. If the reference still points to it afterwards, the search
    // has left it alone, which a null start value could not show.
    const auto untouched = std::make_shared<clsCheminReseau>();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        CheminReseauRef path = untouched;
        colErreurs errors;
        const ObjectRef root =
            test.root == hub ? ObjectRef(RootHub(hub)) : ObjectRef(Concentrator(test.root));
        // Finding nothing is no failure: the call returns true with no error, and the caller has
        // to look at the path.
        ASSERT_TRUE(tv::TreeViewFindCheminReseau(Device(test.device), test.level, root, path, errors));
        EXPECT_EQ(errors.Count(), 0);
        if (test.found == 0)
            EXPECT_EQ(path, untouched);
        else
            EXPECT_EQ(path->intChrId, test.found);
    }
}

TEST_F(TreeBuilding, FindingAPathWithoutItsObjectsOrWithABrokenHopFails)
{
    // Loads the gateway's paths. Box is not built in this test, so its paths stay unloaded for the
    // third case.
    ASSERT_TRUE(BuildConcentrator(gateway, 2));
    const auto gatewayRoot = Concentrator(gateway);
    struct Case
    {
        const char* what;
        ObjectRef device;
        ObjectRef root;
        qint32 number;
        QString description;
    };
    // The checks of the search itself record number 0 with their own text, while a missing path
    // list and a root of the wrong kind come out as numbered runtime errors.
    const Case cases[] = {
        {"no equipment", nullptr, gatewayRoot, 0, QStringLiteral("Invalid object !")},
        {"no root", Device(r1), nullptr, 0, QStringLiteral("Invalid object !")},
        {"a root whose paths were never loaded", Device(r1), Concentrator(box), vb::errObjectNotSet,
         QStringLiteral("Object variable or With block variable not set")},
        {"a repeater as root", Device(r1), Device(r2), vb::errTypeMismatch, QStringLiteral("Type mismatch")},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        CheminReseauRef path;
        colErreurs errors;
        EXPECT_FALSE(tv::TreeViewFindCheminReseau(test.device, 0, test.root, path, errors));
        EXPECT_FALSE(path);
        ASSERT_EQ(errors.Count(), 1);
        EXPECT_EQ(errors.Item(1)->lNumErreur(), test.number);
        EXPECT_EQ(errors.Item(1)->szDescription(), test.description);
        EXPECT_EQ(errors.Item(1)->szFonction(), QStringLiteral("TreeViewFindCheminReseau"));
    }

    // A hop without its device at the level searched is recorded and the search goes on.
    auto root = std::make_shared<clsConcentrateur>();
    root->lngEquipementId = 900;
    root->CheminsReseaux = std::make_shared<colCheminReseaux>();
    auto broken = std::make_shared<clsCheminReseau>();
    broken->intChrId = 1;
    broken->CheminRepeteurs = std::make_shared<ColCheminRepeteurs>();
    broken->CheminRepeteurs->Add(1, QString(), false, 0, Device(r1));
    // The second hop has no device. Level 3 looks at the second hop, so the search for R2 runs
    // into it.
    broken->CheminRepeteurs->InsertWithKey(std::make_shared<clsCheminRepeteur>(), QStringLiteral("empty"));
    auto whole = std::make_shared<clsCheminReseau>();
    whole->intChrId = 2;
    whole->CheminRepeteurs = std::make_shared<ColCheminRepeteurs>();
    whole->CheminRepeteurs->Add(1, QString(), false, 0, Device(r1));
    whole->CheminRepeteurs->Add(2, QString(), false, 0, Device(r2));
    // The broken path goes in first. The other way round, the whole path would be met before the
    // broken hop and the test would not show that the search goes on.
    root->CheminsReseaux->Insert(broken);
    root->CheminsReseaux->Insert(whole);
    CheminReseauRef path;
    colErreurs errors;
    // The result is false because an error was recorded, although path 2 was found. A caller that
    // stops at false loses a usable path.
    EXPECT_FALSE(tv::TreeViewFindCheminReseau(Device(r2), 3, root, path, errors));
    ASSERT_TRUE(path);
    EXPECT_EQ(path->intChrId, 2);
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->szDescription(), QStringLiteral("Invalid object !"));
}

TEST_F(TreeBuilding, RemovingANodeTakesItsSubtreeAndMovesTheActiveNodeThatGoesWithIt)
{
    struct Case
    {
        // Names the active node before the removal, the node removed and the node expected to be
        // active afterwards.
        const char* what;
        qint32 active; // -1: none
        qint32 removed;
        qint32 activeAfter; // -1: none
    };
    const Case cases[] = {
        {"the active end module: its parent", m2, m2, r2},
        {"a node above the active one: the removed node's parent", m3, r2, r1},
        {"the active first root: the next root", 0, 0, gateway},
        {"the active second root: the first root", gateway, gateway, 0},
        {"another node: the active one stays", m1, m2, m1},
        {"no active node", -1, m2, -1},
        {"an id the tree does not show", m1, 987654, m1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // The active node refers to an item of the tree, so it is let go before Clear removes the
        // items.
        mdlFunctions::ActiveNode = nullptr;
        tree->Clear();
        // The folder is built before the gateway, which makes it the first root; the two cases
        // that remove a root depend on this order.
        ASSERT_TRUE(BuildConcentrator(0, 2));
        ASSERT_TRUE(BuildConcentrator(gateway, 10));
        if (test.active >= 0) Activate(test.active);
        const int before = tree->Count();
        // The node itself plus one for each line of the outline below it, as a line holds one
        // opening bracket. Removing R2 takes M2, R3 and M3 along, so 4 of the 16 nodes go. An id
        // not in the tree gives 0.
        const int gone =
            Node(test.removed) ? 1 + Outline(*tree, Node(test.removed)).count(QLatin1Char('[')) : 0;

        colErreurs errors;
        // Removing an id that the tree does not show succeeds too and changes nothing.
        ASSERT_TRUE(tv::TreeViewRemoveNode(*tree, QString::number(test.removed), errors));
        EXPECT_EQ(errors.Count(), 0);
        EXPECT_FALSE(Node(test.removed));
        EXPECT_EQ(tree->Count(), before - gone);
        // Without an active node before the removal, none is chosen afterwards.
        if (test.activeAfter < 0) {
            EXPECT_EQ(mdlFunctions::ActiveNode(), nullptr);
        } else {
            EXPECT_EQ(Active(), Node(test.activeAfter));
            // The bold mark has to move along with the active node, not just the stored reference.
            EXPECT_TRUE(Active().Bold());
        }
    }
    EXPECT_TRUE(display.shown.isEmpty());
}

TEST_F(TreeBuilding, RemovingTheOnlyRootLeavesNoActiveNode)
{
    ASSERT_TRUE(BuildConcentrator(gateway, 3));
    Activate(gateway);
    colErreurs errors;
    // The root has neither a parent nor a neighbour to hand the active node to, so it ends as null
    // instead of pointing to a removed item.
    ASSERT_TRUE(tv::TreeViewRemoveNode(*tree, QString::number(gateway), errors));
    EXPECT_EQ(tree->Count(), 0);
    EXPECT_EQ(mdlFunctions::ActiveNode(), nullptr);
}

TEST_F(TreeBuilding, AFailedPathStopsAtItsFailedNodeAndTheRootsOtherPathsAreStillBuilt)
{
    // In memory: the first path breaks at its second hop, the second is whole.
    auto root = std::make_shared<clsConcentrateur>();
    root->lngEquipementId = 500;
    root->strNom = QStringLiteral("Memory root");
    auto device = [](qint32 id, const char* name) {
        auto repeater = std::make_shared<clsRepeteur>();
        repeater->lngEquipementId = id;
        repeater->strNom = QLatin1String(name);
        return repeater;
    };
    auto module = std::make_shared<clsModuleFinal>();
    module->lngEquipementId = 510;
    module->setStrAdresseRadio(QStringLiteral("036000000510"));
    module->blnHasZentors = true; // no name: the star alone before the address
    auto broken = std::make_shared<clsCheminReseau>();
    broken->intChrId = 1;
    broken->CheminRepeteurs = std::make_shared<ColCheminRepeteurs>();
    broken->CheminRepeteurs->Add(1, QString(), false, 0, device(501, "first"));
    auto empty = std::make_shared<clsCheminRepeteur>();
    // A hop without a device, between two whole ones: the hop before it shows what is kept, the
    // one after it what is given up.
    broken->CheminRepeteurs->InsertWithKey(empty, QStringLiteral("empty"));
    broken->CheminRepeteurs->Add(3, QString(), false, 0, device(502, "never shown"));
    auto whole = std::make_shared<clsCheminReseau>();
    whole->intChrId = 2;
    whole->CheminRepeteurs = std::make_shared<ColCheminRepeteurs>();
    whole->CheminRepeteurs->Add(1, QString(), false, 0, device(503, "second"));
    whole->setEquipementFinal(module);
    root->CheminsReseaux = std::make_shared<colCheminReseaux>();
    root->CheminsReseaux->Insert(broken);
    root->CheminsReseaux->Insert(whole);

    colErreurs errors;
    // False because of the broken path, yet the root and the second path are in the tree. Depth 5
    // is more than either path needs, so the missing nodes come from the failure and not from the
    // depth.
    EXPECT_FALSE(tv::TreeViewAddConcentrateur(*tree, root, 5, errors));
    // The node \"first\" stays although its path failed behind it; nothing is taken back. \"never
    // shown\" is left out, as the path ends at the empty hop.
    EXPECT_EQ(Outline(*tree), QStringLiteral("Memory root [CONCENTRATEUR CONCENTRATEUR]\n"
                                             "  first [REPETEUR REPETEUR]\n"
                                             "  second [REPETEUR REPETEUR]\n"
                                             "    * (036000000510) [MODULEFINAL MODULEFINAL]"));
    // A single record: the hop after the broken one is not tried and adds no error of its own.
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->lNumErreur(), vb::errObjectNotSet);
    EXPECT_EQ(errors.Item(1)->szFonction(), QStringLiteral("TreeViewAddCheminReseaux"));
    EXPECT_EQ(tree->window()->cursor().shape(), Qt::ArrowCursor); // the default pointer again
}

TEST_F(TreeBuilding, MissingObjectsAndTextsThatCannotBeFormedAreFailures)
{
    colErreurs errors;
    EXPECT_FALSE(tv::TreeViewAddConcentrateur(*tree, nullptr, 2, errors));
    EXPECT_FALSE(tv::TreeViewAddNodarra(*tree, nullptr, 2, errors));
    // This call takes the id of the root the path belongs to, and here the path is the missing
    // object.
    EXPECT_FALSE(tv::TreeViewAddCheminReseaux(*tree, gateway, nullptr, 2, errors));
    ASSERT_EQ(errors.Count(), 3);
    for (const auto& record : errors.NewEnum()) {
        EXPECT_EQ(record->lNumErreur(), 0);
        EXPECT_EQ(record->szDescription(), QStringLiteral("Invalid object !"));
    }
    // The missing objects are noticed before any node is made.
    EXPECT_EQ(tree->Count(), 0);

    // A root without name or address is still shown; a hub is not.
    errors.RemoveAll();
    auto nameless = std::make_shared<clsConcentrateur>();
    nameless->lngEquipementId = 600;
    // The text cannot be formed, so the call returns false, but the node is added all the same
    // with an empty text. False does not mean here that the tree is unchanged.
    EXPECT_FALSE(tv::TreeViewAddConcentrateur(*tree, nameless, 1, errors));
    ASSERT_TRUE(tree->Node(Key(600)));
    EXPECT_EQ(tree->Node(Key(600)).Text(), QString());
    const auto hubWithoutText = clsNodarraDB::Create();
    // A hub keeps its id and name on its Equipement, unlike a concentrator, which holds them
    // itself.
    hubWithoutText->Equipement()->lngEquipementId = 601;
    EXPECT_FALSE(tv::TreeViewAddNodarra(*tree, hubWithoutText, 1, errors));
    EXPECT_FALSE(tree->Node(Key(601)));
}

TEST_F(TreeBuilding, HubsThatEndEachOthersPathsAreEachShownOnceAndTheBuildEnds)
{
    auto hubNamed = [](qint32 id, const char* name) {
        auto hub = clsNodarraDB::Create();
        hub->Equipement()->lngEquipementId = id;
        hub->Equipement()->strNom = QLatin1String(name);
        hub->intRole = 1;
        hub->CheminsReseaux = std::make_shared<colCheminReseaux>();
        return hub;
    };
    const auto a = hubNamed(700, "A");
    const auto b = hubNamed(701, "B");
    auto toEnd = [](qint32 id, const std::shared_ptr<clsNodarraDB>& end) {
        auto path = std::make_shared<clsCheminReseau>();
        path->intChrId = id;
        path->setEquipementFinal(end);
        return path;
    };
    // A's path ends at B and B's path ends at A, so following the paths alone would go round
    // without end.
    a->CheminsReseaux->Insert(toEnd(1, b));
    b->CheminsReseaux->Insert(toEnd(2, a));

    colErreurs errors;
    // The depth of 10 would leave room for A and B in turn, so it is not the depth that ends the
    // build. B is added below A, and B's own path leads back to A, which is already shown and gets
    // no second node.
    EXPECT_TRUE(tv::TreeViewAddNodarra(*tree, a, 10, errors));
    EXPECT_EQ(errors.Count(), 0);
    EXPECT_EQ(Outline(*tree), QStringLiteral("A [NODARRA NODARRA]\n"
                                             "  B [NODARRA NODARRA]"));
    // Each hub holds the other through its path: emptied, so that both are freed.
    a->CheminsReseaux->RemoveAll();
    b->CheminsReseaux->RemoveAll();
}

TEST_F(TreeBuilding, TheBuiltTreeIsDrawnWithItsPictures)
{
    // The folder and the gateway are built in full, the other three as bare roots, so the picture
    // holds folders, relays, hubs and modules together with the inactive roots.
    for (qint32 id : {0, gateway, modem, box, oldGateway})
        ASSERT_TRUE(BuildConcentrator(id, id == 0 || id == gateway ? 10 : 1));
    colErreurs errors;
    tv::ShowZentors(*tree, Node(vm), mdlFunctions::ModulesFinaux()->ItemById(vm), errors);
    Activate(m2);
    // Collapsed branches would not be drawn, so all of them are opened before the tree is shown
    // and grabbed.
    tree->expandAll();
    tree->show();
    // The picture lands beside the test program under a fixed name, so each run replaces the one
    // before.
    const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/NetworkTree.png");
    ASSERT_TRUE(tree->grab().save(file));
    // No removal or click came before, so the bold text comes from setting the active node alone.
    EXPECT_TRUE(Node(m2).Bold());
}
