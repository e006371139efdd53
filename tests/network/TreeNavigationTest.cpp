/*
 * Checks the functions that find a node's place in the network tree: the hub and the first device
 * above it, its level, and the deepest level below it. GoogleTest builds the fixture anew for each
 * test, and the tests only read its tree. The tables all describe that one tree, so a level
 * expected in one has to agree with the parents named in another.
 */
#include "NetworkTreeFixture.h"

#include "model/colModulesFinaux.h"
#include "network/mdlTreeViewFonctionsNavigation.h"
#include "network/mdlTreeViewFonctionsZentors.h"

using platform::TreeNode;
using treetest::NetworkTreeTest;
namespace tv = mdlTreeViewFonctions;

// On the gateway's whole network with VM's viewer nodes shown.
class TreeNavigation : public NetworkTreeTest
{
protected:
    void SetUp() override
    {
        // ShowZentors needs the module's node, so it follows the build. A fatal failure in this
        // method makes GoogleTest skip the test body, so no test runs with an empty kitchen or
        // garden.
        NetworkTreeTest::SetUp();
        ASSERT_TRUE(BuildConcentrator(gateway, 10));
        colErreurs errors;
        tv::ShowZentors(*tree, Node(vm), mdlFunctions::ModulesFinaux()->ItemById(vm), errors);
        kitchen = tree->Node(Key(vm) + QStringLiteral("0A3900000001"));
        garden = tree->Node(Key(vm) + QStringLiteral("0A3900000002"));
        ASSERT_TRUE(kitchen && garden);
    }
    TreeNode kitchen, garden;
};

TEST_F(TreeNavigation, TheHubNodeOfANodeIsItsNearestHubAboveElseItsRoot)
{
    struct Case
    {
        const char* what;
        TreeNode node;
        TreeNode expected;
    };
    // The search starts above the node, so the hub does not find itself and gives the gateway. The
    // root has nothing above it and gives itself.
    const Case cases[] = {
        {"a node below the concentrator and no hub", Node(m2), Node(gateway)},
        {"the root", Node(gateway), Node(gateway)},
        {"a node below the hub", Node(hm1), Node(hub)},
        {"a node just below the hub", Node(hm2), Node(hub)},
        {"the hub itself, which hangs below the concentrator", Node(hub), Node(gateway)},
        {"a viewer node", garden, Node(gateway)},
        {"no node", TreeNode(), TreeNode()},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        EXPECT_EQ(tv::TreeViewGetNodarraNode(test.node), test.expected);
    }
}

TEST_F(TreeNavigation, TheRootNodeOfANodeIsTheFirstDeviceOfItsBranch)
{
    struct Case
    {
        const char* what;
        TreeNode node;
        TreeNode expected;
    };
    // A branch starts below the nearest concentrator or hub, so hm1 gives r4 and no device above
    // the hub. The first device of a branch gives an empty node, not itself.
    const Case cases[] = {
        {"an end module behind two repeaters", Node(m2), Node(r1)},
        {"an end module behind three", Node(m3), Node(r1)},
        {"the first repeater itself", Node(r1), TreeNode()},
        {"a device right below the concentrator", Node(m0), TreeNode()},
        {"an end module behind a repeater below the hub", Node(hm1), Node(r4)},
        {"an end module right below the hub", Node(hm2), TreeNode()},
        {"a viewer node", garden, Node(r1)},
        {"the root", Node(gateway), TreeNode()},
        {"no node", TreeNode(), TreeNode()},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        EXPECT_EQ(tv::TreeViewGetRootNode(test.node), test.expected);
    }
}

TEST_F(TreeNavigation, TheRelativeLevelCountsFromTheNearestConcentratorOrHubTheAbsoluteFromTheRoot)
{
    struct Case
    {
        const char* what;
        TreeNode node;
        qint16 relative;
        qint16 absolute;
    };
    // The hub is at level 3 from the root. Below it the relative count takes the hub as 1, so r4
    // is 2 and hm1 is 3, against 4 and 5 from the root.
    const Case cases[] = {
        {"the root", Node(gateway), 1, 1},
        {"a child of the root", Node(r1), 2, 2},
        {"an end module behind two repeaters", Node(m2), 4, 4},
        {"the hub at level 3", Node(hub), 3, 3},
        {"a node just below the hub", Node(hm2), 2, 4},
        {"a repeater just below the hub", Node(r4), 2, 4},
        {"a node two below the hub", Node(hm1), 3, 5},
        {"a viewer below its module", kitchen, 4, 4},
        {"a viewer behind two route repeaters", garden, 6, 6},
        {"no node", TreeNode(), 0, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        EXPECT_EQ(tv::TreeViewGetNodeLevel(test.node, false), test.relative);
        EXPECT_EQ(tv::TreeViewGetNodeLevel(test.node, true), test.absolute);
    }
}

TEST_F(TreeNavigation, TheDeepestLevelBelowANodeLeavesViewerNodesOut)
{
    struct Case
    {
        const char* what;
        TreeNode node;
        std::optional<qint16> given;
        qint16 expected;
    };
    // The levels compared are the relative ones: hm1 below the hub counts as 3 again, so the hub
    // gives 3 and not 5. A given level replaces the node's own: vm is at 3, yet gives 1 when told
    // 1, since its viewer children add nothing.
    const Case cases[] = {
        {"an end module whose only children are viewer nodes", Node(vm), std::nullopt, 3},
        {"the same with a level given", Node(vm), qint16(1), 1},
        {"a repeater with the three-hop path below it", Node(r1), std::nullopt, 5},
        {"the hub, whose children count from it again", Node(hub), std::nullopt, 3},
        {"the root", Node(gateway), std::nullopt, 5},
        {"a leaf with a deeper level given", Node(m0), qint16(7), 7},
        {"a route repeater, itself a viewer node", tree->Node(Key(vm) + QStringLiteral("0315000000A1")),
         std::nullopt, 4},
        {"no node", TreeNode(), std::nullopt, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        EXPECT_EQ(tv::TreeViewGetMaxNodeLevel(test.node, test.given), test.expected);
    }
}
