/*
 * Checks how a module's viewers and the repeaters on their routes are drawn below its node in the
 * network tree, and removed again. SetUp builds the tree and looks up the module vm; a test then
 * runs the calls on that node and compares the Outline text of the subtree, which shows nesting
 * and order at once. Failures are read from the return value and from the error list, which
 * gathers records until it is emptied. Pauses are measured as a difference on the test clock.
 */
#include "NetworkTreeFixture.h"

#include "model/clsMateriel.h"
#include "model/clsModuleFinal.h"
#include "model/colMateriels.h"
#include "model/colModulesFinaux.h"
#include "network/mdlTreeViewFonctions.h"
#include "network/mdlTreeViewFonctionsZentors.h"
#include "platform/VbError.h"

using platform::TreeNode;
using treetest::NetworkTreeTest;
using treetest::Outline;
namespace tv = mdlTreeViewFonctions;

namespace {

// VM's meters below its node: viewer 1, viewer 2 behind its two repeaters, viewer 3 behind the
// three named of its five, and the repeater of the second route of viewer 1 without it.
const QString kViewerMeterRoutes = QStringLiteral("Kitchen (0A3900000001) [ZENTOR ZENTOR]\n"
                                                  "0315000000A1 [ZENTORREP ZENTORREP]\n"
                                                  "  0315000000A2 [ZENTORREP ZENTORREP]\n"
                                                  "    Garden (0A3900000002) [ZENTOR ZENTOR]\n"
                                                  "0315000000A3 [ZENTORREP ZENTORREP]\n"
                                                  "  0315000000A4 [ZENTORREP ZENTORREP]\n"
                                                  "    0315000000A5 [ZENTORREP ZENTORREP]\n"
                                                  "      0A3900000003 [ZENTOR ZENTOR]\n"
                                                  "0315000000A6 [ZENTORREP ZENTORREP]");

} // namespace

class TreeZentors : public NetworkTreeTest
{
protected:
    // The base goes first, since the tree, gateway and vm used below come from it. A failed
    // assertion here keeps the test body from running, so the tests use module without checking
    // it.
    void SetUp() override
    {
        NetworkTreeTest::SetUp();
        ASSERT_TRUE(BuildConcentrator(gateway, 10));
        module = mdlFunctions::ModulesFinaux()->ItemById(vm);
        ASSERT_TRUE(module);
    }
    bool Show(colErreurs& errors) { return tv::ShowZentors(*tree, Node(vm), module, errors); }

    std::shared_ptr<clsModuleFinal> module;
};

TEST_F(TreeZentors, EachMeterShowsItsRouteNestedAndItsViewerLastAndAViewerOfTwoRoutesIsAConflict)
{
    // The clock may have moved on before this point, so the test keeps its starting value and
    // compares the difference.
    const qint64 slept = testsupport::clock().sleptMilliseconds();
    colErreurs errors;
    // False does not mean that nothing was drawn: the fourth meter leads to viewer 1 again, so its
    // repeater ending in A6 appears, while the viewer stays where the first meter put it.
    EXPECT_FALSE(Show(errors));
    EXPECT_EQ(Outline(*tree, Node(vm)), kViewerMeterRoutes);
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->lNumErreur(), vb::vbObjectError + 0x32);
    EXPECT_EQ(errors.Item(1)->szDescription(), QStringLiteral("Zentor node conflict"));
    EXPECT_EQ(errors.Item(1)->szFonction(), QStringLiteral("ShowZentorNode"));
    // One pause after each meter that reports a viewer, through the clock.
    EXPECT_EQ(testsupport::clock().sleptMilliseconds() - slept, 4 * tv::kZentorPauseMs);

    // A viewer's key is its module node's key followed by its address, which is what GetKeySuffix
    // gives back.
    const TreeNode viewer = tree->Node(Key(vm) + QStringLiteral("0A3900000003"));
    ASSERT_TRUE(viewer);
    EXPECT_EQ(tv::GetKeySuffix(viewer.Key()), QStringLiteral("0A3900000003"));
    EXPECT_EQ(viewer.Children(), 0);

    // Shown again: refreshed where they are, the same conflict.
    const int count = tree->Count();
    // Emptied first, so that the single record expected below is the second run's own.
    errors.RemoveAll();
    EXPECT_FALSE(Show(errors));
    EXPECT_EQ(tree->Count(), count);
    EXPECT_EQ(Outline(*tree, Node(vm)), kViewerMeterRoutes);
    EXPECT_EQ(errors.Count(), 1);
}

TEST_F(TreeZentors, ViewerNodesStayAheadOfTheModulesOtherChildrenInTheOrderTheyCame)
{
    tv::TreeNodeRecord relay;
    relay.strId = QStringLiteral("800");
    relay.strText = QStringLiteral("relayed device");
    relay.strParentId = QString::number(vm);
    relay.lngRelationship = platform::TreeView::tvwChild;
    relay.lngNodeType = tv::kNodeRepeteur;
    colErreurs errors;
    ASSERT_TRUE(tv::TreeViewAddNewNode(*tree, relay, errors));

    // Only the first two meters, the viewers of the others forgotten.
    module->Materiels->ItemAt(3)->strZentorRadioAddress = QStringLiteral("  ");
    module->Materiels->ItemAt(4)->strZentorRadioAddress.clear();
    // An address of blanks and an empty one both count as no viewer. With the fourth meter's
    // second route gone there is no conflict, so the call succeeds.
    EXPECT_TRUE(Show(errors));
    EXPECT_EQ(errors.Count(), 0);
    // The relayed device was below the node first, yet the viewers come before it.
    EXPECT_EQ(Outline(*tree, Node(vm)), QStringLiteral("Kitchen (0A3900000001) [ZENTOR ZENTOR]\n"
                                                       "0315000000A1 [ZENTORREP ZENTORREP]\n"
                                                       "  0315000000A2 [ZENTORREP ZENTORREP]\n"
                                                       "    Garden (0A3900000002) [ZENTOR ZENTOR]\n"
                                                       "relayed device [REPETEUR REPETEUR]"));

    // Removing them keeps the other child.
    EXPECT_TRUE(tv::RemoveZentors(*tree, Node(vm), errors));
    EXPECT_EQ(Outline(*tree, Node(vm)), QStringLiteral("relayed device [REPETEUR REPETEUR]"));
}

TEST_F(TreeZentors, RemovingViewerNodesEmptiesTheModuleNodeAndPausesThroughTheClock)
{
    colErreurs errors;
    // The result is ignored: the conflict makes it false although the nodes are there to be
    // removed.
    Show(errors);
    const qint64 slept = testsupport::clock().sleptMilliseconds();
    errors.RemoveAll();
    EXPECT_TRUE(tv::RemoveZentors(*tree, Node(vm), errors));
    EXPECT_EQ(errors.Count(), 0);
    EXPECT_EQ(Node(vm).Children(), 0);
    // 13 is the size of the tree before the viewers were shown, the same count the last test
    // expects after calls that add nothing.
    EXPECT_EQ(tree->Count(), 13);
    // The module's level pauses; its first child, a viewer without children, does not.
    EXPECT_EQ(testsupport::clock().sleptMilliseconds() - slept, tv::kZentorPauseMs);

    // A node without children has nothing to remove and does not pause.
    EXPECT_TRUE(tv::RemoveZentors(*tree, Node(m0), errors));
    EXPECT_EQ(testsupport::clock().sleptMilliseconds() - slept, tv::kZentorPauseMs);
}

TEST_F(TreeZentors, AModuleWithoutViewersShowsNoneAndMissingObjectsAreFailures)
{
    colErreurs errors;
    const auto plain = mdlFunctions::ModulesFinaux()->ItemById(m1);
    EXPECT_TRUE(tv::ShowZentors(*tree, Node(m1), plain, errors));
    EXPECT_EQ(Node(m1).Children(), 0);
    EXPECT_EQ(errors.Count(), 0);

    EXPECT_FALSE(tv::ShowZentors(*tree, Node(m1), nullptr, errors));
    EXPECT_FALSE(tv::ShowZentors(*tree, TreeNode(), module, errors));
    EXPECT_FALSE(tv::RemoveZentors(*tree, TreeNode(), errors));
    TreeNode noParent;
    EXPECT_FALSE(tv::ShowZentorNode(*tree, noParent, QStringLiteral("key"), QStringLiteral("text"),
                                    QStringLiteral("ZENTOR"), errors));
    // One record for each of the four refused calls above; the successful call for m1 left the
    // list empty.
    ASSERT_EQ(errors.Count(), 4);
    for (const auto& record : errors.NewEnum())
        EXPECT_EQ(record->szDescription(), QStringLiteral("Invalid object !"));
    EXPECT_EQ(tree->Count(), 13);
}
