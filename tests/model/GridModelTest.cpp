/*
 * Tests the grid column sets and the grid descriptors directly, on small hand-made data. Both
 * collections count positions from 1, find keys without regard to letter case and report failures
 * through an optional error object while leaving their content alone. Column sets are shared by
 * pointer, whereas a descriptor keeps its saved selection and column order to itself. The cases
 * follow elements through adding, lookup, moving and removal, so that list order and display
 * position can be told apart.
 */
#include "model/clsFlexGrid.h"
#include "model/clsFlexGridColumn.h"
#include "model/colFlexGridColumns.h"
#include "model/colFlexGrids.h"
#include "platform/OrderedDictionary.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Gives a selection column, an id column of width 0 and a visible column. The arguments of Add are
// table, name, caption, width and the selection flag, and the tests below count on these three
// places.
std::shared_ptr<colFlexGridColumns> ThreeColumns()
{
    auto columns = std::make_shared<colFlexGridColumns>();
    columns->Add(QString(), QString(), QString(), 2, true);
    columns->Add(QStringLiteral("EQUIPEMENTS"), QStringLiteral("EQP_ID"), QString(), 0, false);
    columns->Add(QStringLiteral("EQUIPEMENTS"), QStringLiteral("EQP_NOM"), QStringLiteral("Name"), 20, false);
    return columns;
}

} // namespace

// Add takes no position, alignment or type, so the new column must supply them itself: its place
// counted from 1, alignment 1 and type 8.
TEST(GridColumns, AddNumbersFromOneKeepsTheDefaultsAndFindsNamesWithoutLetterCase)
{
    const auto columns = ThreeColumns();
    ASSERT_EQ(columns->Count(), 3);
    const QStringList names = {QString(), QStringLiteral("EQP_ID"), QStringLiteral("EQP_NOM")};
    for (int i = 1; i <= 3; ++i) {
        const auto column = columns->ItemAt(i);
        ASSERT_TRUE(column);
        EXPECT_EQ(column->intPosColumn, i);
        EXPECT_EQ(column->strColumnName, names.at(i - 1));
        EXPECT_EQ(column->Alignment, 1);
        EXPECT_EQ(column->DataType, 8);
    }
    // The empty name is the selection column's own key.
    const auto selection = columns->Item(QString());
    ASSERT_TRUE(selection);
    EXPECT_TRUE(selection->blnIsSelectColumn);
    EXPECT_EQ(selection->intDisplayWidth, 2);
    EXPECT_EQ(columns->Item(QStringLiteral("eqp_id")), columns->ItemAt(2));
    const auto name = columns->Item(QStringLiteral("Eqp_Nom"));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->strTableName, QStringLiteral("EQUIPEMENTS"));
    EXPECT_EQ(name->strColumnDisplay, QStringLiteral("Name"));
    EXPECT_EQ(name->intDisplayWidth, 20);
}

// Runs the ways a call can fail against one set. A held name gives 457, an unknown name 5 and a
// position outside 1 to 3 gives 9.
TEST(GridColumns, FailuresAreTheKeyedListsErrorsAndChangeNothing)
{
    const auto columns = ThreeColumns();
    struct Case
    {
        const char* what;
        // Turns differing return types, a pointer or a bool, into one answer: true when the call
        // succeeded.
        std::function<bool(vb::Err*)> call;
        int number;
    };
    // The lambdas capture by reference and work on the same set, so the cases do not depend on
    // their order as long as a failing call changes nothing.
    const QList<Case> cases = {
        {"name held",
         [&](vb::Err* e) {
             return columns->Add(QString(), QStringLiteral("eqp_nom"), QString(), 1, false, e) != nullptr;
         },
         457},
        {"second selection column",
         [&](vb::Err* e) { return columns->Add(QString(), QString(), QString(), 2, true, e) != nullptr; },
         457},
        {"missing name", [&](vb::Err* e) { return columns->Item(QStringLiteral("EQP_COMM"), e) != nullptr; },
         5},
        {"position 0", [&](vb::Err* e) { return columns->ItemAt(0, e) != nullptr; }, 9},
        {"position 4", [&](vb::Err* e) { return columns->ItemAt(4, e) != nullptr; }, 9},
        {"remove missing name", [&](vb::Err* e) { return columns->Remove(QStringLiteral("EQP_COMM"), e); },
         5},
        {"remove position 4", [&](vb::Err* e) { return columns->RemoveAt(4, e); }, 9},
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that a number left by one case cannot satisfy the next.
        vb::Err err;
        EXPECT_FALSE(c.call(&err)) << c.what;
        EXPECT_EQ(err.number, c.number) << c.what;
        // Three columns must remain after a refused Add as well as after a refused removal.
        EXPECT_EQ(columns->Count(), 3) << c.what;
    }
}

// Display position and list place are separate. EQP_NOM keeps position 5 when the removal of
// EQP_ID moves it from place 3 to place 2. The next column gets 3, the count of two plus one, and
// not 6 after the highest position.
TEST(GridColumns, PositionsOutliveRemovalsAndMovesWhileTheListOrderStays)
{
    const auto columns = ThreeColumns();
    columns->Item(QStringLiteral("EQP_NOM"))->intPosColumn = 5; // what the column chooser does
    EXPECT_EQ(columns->ItemAt(3)->strColumnName, QStringLiteral("EQP_NOM"));
    ASSERT_TRUE(columns->Remove(QStringLiteral("EQP_ID")));
    EXPECT_EQ(columns->ItemAt(2)->intPosColumn, 5);
    // A column added later takes the place after the last one held.
    EXPECT_EQ(columns->Add(QString(), QStringLiteral("EQP_COMM"), QString(), 1, false)->intPosColumn, 3);
}

// A descriptor refers to the column set it is given. Two descriptors over one set see each other's
// column moves but have their own filter row flag.
TEST(GridDescriptors, AddKeepsTheColumnSetItselfAndKeysWithoutLetterCase)
{
    colFlexGrids grids;
    const auto shared = ThreeColumns();
    const auto first = grids.Add(shared, true, QStringLiteral("msgRepeteurs"));
    const auto second = grids.Add(shared, false, QStringLiteral("msgRepeteursNoAffected"));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(grids.Item(QStringLiteral("MSGREPETEURS")), first);
    EXPECT_TRUE(first->HasFilterRow);
    EXPECT_FALSE(second->HasFilterRow);
    // One column set, so a column moved for one grid is moved for the other.
    first->colColumns->Item(QStringLiteral("EQP_NOM"))->intPosColumn = 9;
    EXPECT_EQ(second->colColumns->Item(QStringLiteral("EQP_NOM"))->intPosColumn, 9);

    // Without a key a descriptor is reached by position and enumeration only.
    const auto unnamed = grids.Add(ThreeColumns(), true, QString());
    // The unnamed descriptor takes place 3 and counts like the others, although no key leads to
    // it.
    ASSERT_TRUE(unnamed);
    EXPECT_EQ(grids.ItemAt(3), unnamed);
    EXPECT_EQ(grids.NewEnum(), (QList<colFlexGrids::Ptr>{first, second, unnamed}));
    vb::Err err;
    // An empty key is treated here as unknown. In a column set the same empty string finds the
    // selection column.
    EXPECT_FALSE(grids.Item(QString(), &err));
    EXPECT_EQ(err.number, 5);

    err.clear();
    // Differs from the held key in letter case alone and must still be refused as a duplicate.
    EXPECT_FALSE(grids.Add(ThreeColumns(), true, QStringLiteral("msgrepeteurs"), &err));
    EXPECT_EQ(err.number, 457);
    err.clear();
    EXPECT_FALSE(grids.ItemAt(4, &err));
    EXPECT_EQ(err.number, 9);
    err.clear();
    EXPECT_FALSE(grids.Remove(QStringLiteral("msgTester"), &err));
    EXPECT_EQ(err.number, 5);
    // Still three, so neither the refused Add nor the refused Remove left a trace.
    EXPECT_EQ(grids.Count(), 3);

    ASSERT_TRUE(grids.Remove(QStringLiteral("msgRepeteurs")));
    // Positions close up after a removal: the second descriptor is now the first.
    EXPECT_EQ(grids.ItemAt(1), second);
    grids.RemoveAll();
    EXPECT_EQ(grids.Count(), 0);
    EXPECT_EQ(shared->Count(), 3); // the sets outlive the descriptors that held them
}

// The selection is keyed by id with the grid row as its value. Asking before anything was saved
// answers false instead of failing.
TEST(GridDescriptors, SavedSelectionIsAbsentUntilSavedAndClearedToEmpty)
{
    clsFlexGrid grid;
    EXPECT_FALSE(grid.IsSelectedRow(0));
    ASSERT_TRUE(grid.AddSelectedRow(3, 42));
    ASSERT_TRUE(grid.AddSelectedRow(3, -7));
    EXPECT_TRUE(grid.IsSelectedRow(42));
    EXPECT_TRUE(grid.IsSelectedRow(-7));
    EXPECT_FALSE(grid.IsSelectedRow(3)); // rows are values, ids the keys
    vb::Err err;
    // Id 42 is already saved for row 3, so saving it for row 8 is refused and the earlier entry
    // stays.
    EXPECT_FALSE(grid.AddSelectedRow(8, 42, &err));
    EXPECT_EQ(err.number, 457);
    EXPECT_TRUE(grid.IsSelectedRow(42));
    grid.ClearSelectedRows();
    EXPECT_FALSE(grid.IsSelectedRow(42));
    // Clearing frees the keys too; otherwise id 42 would be refused again as a duplicate.
    EXPECT_TRUE(grid.AddSelectedRow(1, 42));
}

TEST(GridDescriptors, ColumnOrderIsCreatedOnFirstReadAndDroppedByClear)
{
    clsFlexGrid grid;
    const auto order = grid.ColumnHeader();
    ASSERT_TRUE(order);
    EXPECT_EQ(order->Count(), 0);
    order->Add(QStringLiteral("EQP_NOM"), QStringLiteral("EQP_NOM"));
    // A second read must give the same object, or the entry just added would be lost.
    EXPECT_EQ(grid.ColumnHeader(), order);
    EXPECT_EQ(grid.ColumnHeader()->Count(), 1);
    grid.ColumnHeaderClear();
    const auto fresh = grid.ColumnHeader();
    ASSERT_TRUE(fresh);
    // The comparison is meaningful because order still holds the old object, so the new one cannot
    // have been placed at the same address.
    EXPECT_NE(fresh, order);
    EXPECT_EQ(fresh->Count(), 0);
}
