// The refresh of the network page for the active node: the three assigned grids and the property
// list, then the grid of the chosen device type filtered, sorted, re-marked and shown alone.
#include "NetworkPageFixture.h"

#include "support/TestArtifacts.h"

#include "grids/core/mdlFunctionsGridSortFilter.h"
#include "grids/mdlScreenFunctionsDeviceLists.h"
#include "grids/mdlScreenFunctionsTreeSelection.h"
#include "model/clsCheminReseau.h"
#include "model/clsFlexGrid.h"
#include "model/clsZentor.h"
#include "model/colCheminReseaux.h"
#include "model/colFlexGrids.h"
#include "model/mdlFunctions.h"

#include <QComboBox>

namespace gridtest {
namespace {

// Each test gets a freshly loaded network, so it may alter the objects in memory without undoing
// it.
class NetworkPageRefresh : public NetworkPageTest
{
protected:
    void SetUp() override
    {
        NetworkPageTest::SetUp();
        Load();
    }

    // Takes ids and resolves them at each call, so changes a test has made to the loaded objects
    // are seen. The errors are added to the caller's collection, not cleared: a test that
    // refreshes twice with one collection counts the records of both.
    bool refresh(qint32 root, qint32 node, colErreurs& errors)
    {
        return mdlScreenFunctions::UpdateFlexGridsContent(page(), DeviceOf(root), DeviceOf(node), Node(node),
                                                          errors);
    }
    QStringList visibleGrids() const
    {
        // The names are gathered in this fixed order, so the result can be compared as a list. A
        // grid counts as visible only while its window is shown too, which Load has seen to.
        QStringList shown;
        for (const char* name : {"msgNodarrasAffectes", "msgRepeteursAffectes", "msgFlowMetersAffectes"})
            if (grid(name)->isVisible()) shown.append(QString::fromLatin1(name));
        return shown;
    }
    // The names of the rows a filter leaves shown.
    QStringList shownNames(platform::FlexGrid* list) const
    {
        QStringList names;
        const int col = ColumnOf(list, "EQP_NOM");
        // Data begins at row 2, below the header and filter rows. A filtered row stays in the grid
        // with height 0, so Column still lists it and only this helper leaves it out.
        for (int r = 2; r < list->Rows(); ++r)
            if (list->RowHeight(r) > 0) names.append(list->TextMatrix(r, col));
        return names;
    }
    // Makes the cell current and leaves it so, unlike ForeColour. One cell stands for the row, and
    // any background other than 0 counts as a mark.
    bool marked(platform::FlexGrid* list, int row) const
    {
        list->SetRow(row);
        list->SetCol(3);
        return list->CellBackColor() != 0;
    }
};

// The combo decides only which grid is visible, not which are filled. "Everything" is none of the
// three types, so no assigned grid is shown and the refresh still succeeds.
TEST_F(NetworkPageRefresh, OnlyTheGridOfTheChosenTypeIsShown)
{
    const struct
    {
        QString type;
        QStringList shown;
    } cases[] = {
        {QStringLiteral("Repeaters"), {"msgRepeteursAffectes"}},
        {QStringLiteral("End-points"), {"msgFlowMetersAffectes"}},
        {QStringLiteral("Nodarras"), {"msgNodarrasAffectes"}},
        {QStringLiteral("Everything"), {}},
    };
    for (const auto& row : cases) {
        ChooseType(row.type);
        // A new collection for each case, so that the message printed on a failure belongs to that
        // case.
        colErreurs errors;
        EXPECT_TRUE(refresh(gateway, gateway, errors))
            << row.type.toStdString() << errors.GetString().toStdString();
        EXPECT_EQ(visibleGrids(), row.shown) << row.type.toStdString();
        // Every grid is filled whatever is shown.
        EXPECT_EQ(Column(grid("msgRepeteursAffectes"), "EQP_NOM"), (QStringList{"R1", "R2", "R3"}));
        // In the order of the gateway's paths A to D, each module once; M0 comes last because its
        // path was added after the others.
        EXPECT_EQ(Column(grid("msgFlowMetersAffectes"), "EQP_NOM"), (QStringList{"M1", "M2", "M3", "M0"}));
        // Hubs are not merged: HA as the end of path E, HB as the end of path F, and HA again as
        // the relay of path F.
        EXPECT_EQ(Column(grid("msgNodarrasAffectes"), "EQP_NOM"), (QStringList{"HA", "HB", "HA"}));
        // The header row and 35 lines for the gateway.
        EXPECT_EQ(grid("msgInfoEquipement")->Rows(), 36);
    }
    // The root's lists beside them, as the page shows them.
    colErreurs errors;
    ASSERT_TRUE(mdlScreenFunctions::DisplayAllRepeteurs(grid("msgRepeteurs"), PathsOf(gateway), {}, errors));
    ASSERT_TRUE(
        mdlScreenFunctions::DisplayAllModulesFinaux(grid("msgFlowMeters"), PathsOf(gateway), {}, errors));
    ChooseType(QStringLiteral("Repeaters"));
    ASSERT_TRUE(refresh(gateway, gateway, errors));
    EXPECT_TRUE(testsupport::saveArtifact(&host(), QStringLiteral("network-page-repeaters")));
    ChooseType(QStringLiteral("End-points"));
    // With R1 as the active node instead of the root, so the saved picture shows lists narrowed to
    // what lies behind a relay.
    ASSERT_TRUE(refresh(gateway, r1, errors));
    EXPECT_TRUE(testsupport::saveArtifact(&host(), QStringLiteral("network-page-end-points")));
    ChooseType(QStringLiteral("Nodarras"));
    ASSERT_TRUE(refresh(gateway, gateway, errors));
    EXPECT_TRUE(testsupport::saveArtifact(&host(), QStringLiteral("network-page-hubs")));
}

// A hub that cannot be listed before hubs that can leaves its record, and the other grids are still
// refreshed: the hub grid's answer is its last row's.
TEST_F(NetworkPageRefresh, AHubWithoutStatusBeforeListedHubsLeavesTheOtherGridsRefreshed)
{
    // Changed on the loaded object, not in the database, so it lasts for this test only.
    PathsOf(gateway)->ItemById(pF)->EquipementFinal()->Statut = nullptr; // HB, between two rows of HA
    ChooseType(QStringLiteral("Repeaters"));
    colErreurs errors;
    // True in spite of the record: HA in the last row is listed, and a later row's success
    // replaces the earlier failure.
    EXPECT_TRUE(refresh(gateway, gateway, errors));
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->szFonction(), QStringLiteral("DisplayNQZInGrid"));
    // The row of HB is missing, and the rows around it close up.
    EXPECT_EQ(Column(grid("msgNodarrasAffectes"), "EQP_NOM"), (QStringList{"HA", "HA"}));
    EXPECT_EQ(Column(grid("msgRepeteursAffectes"), "EQP_NOM"), (QStringList{"R1", "R2", "R3"}));
    EXPECT_EQ(Column(grid("msgFlowMetersAffectes"), "EQP_NOM"), (QStringList{"M1", "M2", "M3", "M0"}));
    EXPECT_EQ(grid("msgInfoEquipement")->Rows(), 36);
    EXPECT_EQ(visibleGrids(), QStringList{"msgRepeteursAffectes"});
}

// A refresh refills the rows, so sort, filter and marks survive only because they are applied
// again afterwards. The test sets all three, refreshes for the same node and checks each.
TEST_F(NetworkPageRefresh, TheShownGridKeepsItsFilterSortAndMarksAcrossARefresh)
{
    ChooseType(QStringLiteral("Repeaters"));
    colErreurs errors;
    ASSERT_TRUE(refresh(gateway, gateway, errors));
    platform::FlexGrid* repeaters = grid("msgRepeteursAffectes");
    // The user sorts by name twice (descending), filters on "R" and marks R2.
    const int nameColumn = ColumnOf(repeaters, "EQP_NOM");
    // The first call on a column sorts upwards and the second, on the same column, reverses it.
    ASSERT_TRUE(mdlFunctions::FlexGridSortColumn(repeaters, nameColumn, errors));
    ASSERT_TRUE(mdlFunctions::FlexGridSortColumn(repeaters, nameColumn, errors));
    // Two filters at once, and a row has to satisfy both. The name pattern is in lower case and
    // still finds R2, so case does not count.
    repeaters->SetTextMatrix(1, ColumnOf(repeaters, "STA_LIBELLE"), QStringLiteral("Filter by:En"));
    repeaters->SetTextMatrix(1, nameColumn, QStringLiteral("Filter by:r2"));
    const auto descriptor = mdlFunctions::FlexGrids()->Item(repeaters->objectName());
    // The mark is entered in the descriptor, not painted in the grid, so it outlives the refill.
    // Sorted downwards, R3 is in row 2, R2 in row 3 and R1 in row 4, hence the 3.
    ASSERT_TRUE(descriptor->AddSelectedRow(3, r2));

    ASSERT_TRUE(refresh(gateway, gateway, errors)) << errors.GetString().toStdString();
    // Column reads hidden rows too, so the sort can be checked although the filter leaves one name
    // shown.
    EXPECT_EQ(Column(repeaters, "EQP_NOM"), (QStringList{"R3", "R2", "R1"})) << "sorted again";
    EXPECT_EQ(shownNames(repeaters), QStringList{"R2"}) << "filtered again";
    EXPECT_TRUE(marked(repeaters, 3)) << "R2 marked again";
    EXPECT_FALSE(marked(repeaters, 2));
    EXPECT_FALSE(marked(repeaters, 4));
    EXPECT_EQ(visibleGrids(), QStringList{"msgRepeteursAffectes"});
}

// Both cases must end with one record and the answer False, told apart by the error number: 0 for
// a null root, 438 for an object that is a plain piece of equipment.
TEST_F(NetworkPageRefresh, ARootThatIsNoneOrNoRootGivesARecord)
{
    const struct
    {
        const char* root;
        ObjectRef object;
        qint32 number;
    } cases[] = {
        {"no root", nullptr, 0},
        {"a root without paths of its own", std::make_shared<clsEquipement>(), 438},
    };
    for (const auto& row : cases) {
        colErreurs errors;
        EXPECT_FALSE(mdlScreenFunctions::UpdateFlexGridsContent(page(), row.object, DeviceOf(gateway),
                                                                Node(gateway), errors))
            << row.root;
        ASSERT_EQ(errors.Count(), 1) << row.root;
        EXPECT_EQ(errors.Item(1)->lNumErreur(), row.number) << row.root;
        EXPECT_EQ(errors.Item(1)->szFonction(), QStringLiteral("UpdateFlexGridsContent"));
        // The text is compared only for the null root.
        if (row.number == 0) {
            EXPECT_EQ(errors.Item(1)->szDescription(), QStringLiteral("Invalid object !"));
        }
    }
}

// The hub grid is filled first, and its failure ends the refresh. To make that visible, the grids
// first get the contents for R1, which differ from those the gateway would give.
TEST_F(NetworkPageRefresh, AHubGridThatFailsLeavesTheGridsAfterItUntouched)
{
    ChooseType(QStringLiteral("Repeaters"));
    colErreurs errors;
    ASSERT_TRUE(refresh(gateway, r1, errors)) << errors.GetString().toStdString();
    ASSERT_EQ(Column(grid("msgRepeteursAffectes"), "EQP_NOM"), (QStringList{"R2", "R3"}));
    // Noted now, since the number of property lines depends on the active node.
    const int propertyRows = grid("msgInfoEquipement")->Rows();
    // Shown by hand although the type is Repeaters: a refresh that got as far as switching the
    // grids would hide it again.
    grid("msgFlowMetersAffectes")->setVisible(true);

    // HB and HA as the relay of HB's path, the last row, cannot be listed: the hub grid answers False.
    const auto pathF = PathsOf(gateway)->ItemById(pF);
    pathF->EquipementFinal()->Statut = nullptr;
    // The relay is an object of its own, apart from the HA that ends path E, so that other HA
    // keeps its status and is still listed.
    for (const auto& hop : pathF->CheminRepeteurs->NewEnum())
        if (hop->objEquipement() && hop->objEquipement()->strNom == QLatin1String("HA"))
            hop->objEquipement()->Statut = nullptr;
    EXPECT_FALSE(refresh(gateway, gateway, errors));
    // One record each for HB and the relay HA; the first refresh left none in this collection.
    ASSERT_EQ(errors.Count(), 2);
    EXPECT_EQ(errors.Item(2)->szFonction(), QStringLiteral("DisplayNQZInGrid"));
    EXPECT_EQ(Column(grid("msgNodarrasAffectes"), "EQP_NOM"), QStringList{"HA"}) << "refilled";
    EXPECT_EQ(Column(grid("msgRepeteursAffectes"), "EQP_NOM"), (QStringList{"R2", "R3"})) << "as it was";
    // Still the list for R1: M0 is missing, since path D does not pass through that relay, and a
    // refill for the gateway would have added it.
    EXPECT_EQ(Column(grid("msgFlowMetersAffectes"), "EQP_NOM"), (QStringList{"M1", "M2", "M3"}));
    EXPECT_EQ(grid("msgInfoEquipement")->Rows(), propertyRows);
    EXPECT_TRUE(grid("msgFlowMetersAffectes")->isVisible()) << "the grids are not switched";
}

// A viewer has no devices assigned to it, so the three grids are emptied and only the property
// list has content. The type chosen in the combo still decides which empty grid is shown.
TEST_F(NetworkPageRefresh, AViewerNodeEmptiesTheAssignedGridsAndListsTheViewer)
{
    ChooseType(QStringLiteral("End-points"));
    colErreurs errors;
    // Fills the grids first, so that finding them empty later proves they were cleared.
    ASSERT_TRUE(refresh(gateway, gateway, errors));
    const platform::TreeNode node = AddViewerNode(m1, QStringLiteral("0A3900000001"));
    // The viewer is built by hand with the address of its node, as it is not among the devices
    // DeviceOf can find.
    auto viewer = std::make_shared<clsZentor>();
    viewer->strZentorRadioAddress = QStringLiteral("0A3900000001");
    viewer->strZentorReference = QStringLiteral("Kitchen");
    // Drops what the first refresh recorded, so the check below concerns the viewer's refresh
    // alone.
    progress.treatments.clear();
    EXPECT_TRUE(mdlScreenFunctions::UpdateFlexGridsContent(page(), DeviceOf(gateway), viewer, node, errors))
        << errors.GetString().toStdString();
    // Only the header and filter rows are left.
    for (const char* name : {"msgNodarrasAffectes", "msgRepeteursAffectes", "msgFlowMetersAffectes"})
        EXPECT_EQ(grid(name)->Rows(), 2) << name;
    EXPECT_TRUE(progress.treatments.isEmpty());
    EXPECT_EQ(grid("msgInfoEquipement")->Rows(), 3) << "its two lines";
    EXPECT_EQ(visibleGrids(), QStringList{"msgFlowMetersAffectes"});
}

} // namespace
} // namespace gridtest
