// Rows marked and unmarked by clicks and drags as a user makes them, the marks kept through
// filters, the row numbers, and the helpers that read and clear the marks.
#include "GridsFixture.h"

#include "core/colErreurs.h"
#include "grids/core/mdlFunctionsGridCells.h"
#include "grids/core/mdlFunctionsGridSelection.h"
#include "grids/core/mdlFunctionsGridSortFilter.h"
#include "model/clsFlexGrid.h"
#include "model/colFlexGrids.h"
#include "model/mdlFunctions.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>

using namespace gridtest;

namespace {

// Marks rows of one grid by real clicks and drags and compares two views of the selection: the
// colours painted in the cells, read by markedRows, and the ids held by the grid's descriptor,
// read by saved. SetUp puts eight gateways under the two fixed rows, so grid row r starts with id
// 99 + r and the name "Gateway" followed by r - 1. Tests that need other ids or more rows fill the
// grid again and set the saved ids by hand.
class Selection : public GridsTest
{
protected:
    void SetUp() override
    {
        GridsTest::SetUp();
        layOut();
        concentrators = grid("msgConcentrateurs");
        nameCol = columnOf(concentrators, QStringLiteral("EQP_NOM"));
        QList<RowValues> rows;
        // The data starts at grid row 2, so i = 1 lands on row 2 with id 101, "Gateway 1" and an
        // address ending in 01.
        for (int i = 1; i <= 8; ++i)
            rows.append({{QStringLiteral("EQP_ID"), QString::number(100 + i)},
                         {QStringLiteral("EQP_NOM"), QStringLiteral("Gateway %1").arg(i)},
                         {QStringLiteral("EQP_ADRESSE_RADIO"),
                          QStringLiteral("0014AABBCC%1").arg(i, 2, 10, QLatin1Char('0'))}});
        fill(concentrators, rows);
    }
    // The row's EQP_ID is in the descriptor's selected-row set.
    bool saved(int row) const
    {
        // Row 3 gives 100 + 3 - 1 = 102. This holds only for the rows of SetUp in their first
        // order; after a sort or another fill the id has to be read from the grid.
        return mdlFunctions::FlexGrids()
            ->Item(QStringLiteral("msgConcentrateurs"))
            ->IsSelectedRow(100 + row - 1);
    }
    // The colour can be read only for the current cell, so this moves the grid's current cell and
    // leaves it on the last column of the row. A test that checks the current cell must set it
    // again afterwards.
    QList<quint32> rowColours(int row) const
    {
        QList<quint32> colours;
        for (int c = 0; c < concentrators->Cols(); ++c) {
            concentrators->SetRow(row);
            concentrators->SetCol(c);
            colours.append(concentrators->CellBackColor());
        }
        return colours;
    }
    // Clicks in the name column, because a click on the row number does not mark the row.
    void clickRow(int row) { click(concentrators, cellPoint(concentrators, row, nameCol)); }

    platform::FlexGrid* concentrators = nullptr;
    int nameCol = 0;
};

} // namespace

TEST_F(Selection, AClickMarksARowAndASecondClickUnmarksIt)
{
    clickRow(3);
    EXPECT_EQ(markedRows(concentrators), QList<int>{3});
    const QList<quint32> colours = rowColours(3);
    // Colour 0 is that of an unmarked cell. The two fixed columns keep it, and the mark starts at
    // column 2.
    EXPECT_EQ(colours.at(0), 0u);
    EXPECT_EQ(colours.at(1), 0u) << "the row number is never painted";
    for (int c = 2; c < colours.size(); ++c)
        EXPECT_EQ(colours.at(c), kSelected) << c;
    EXPECT_TRUE(saved(3));
    shot(*concentrators, QStringLiteral("row-marked"));

    clickRow(3);
    EXPECT_TRUE(markedRows(concentrators).isEmpty());
    EXPECT_FALSE(saved(3));
    EXPECT_TRUE(shownErrors.shown.isEmpty());
}

TEST_F(Selection, ADragUpTogglesEachRowByItsOwnColour)
{
    clickRow(4);
    ASSERT_EQ(markedRows(concentrators), QList<int>{4});
    // The drag covers rows 5, 4 and 3. Row 4 was marked and loses its mark, while 3 and 5 gain
    // one; the row where the drag starts does not decide for the others.
    drag(concentrators, cellPoint(concentrators, 5, nameCol), cellPoint(concentrators, 3, nameCol));
    EXPECT_EQ(markedRows(concentrators), (QList<int>{3, 5}));
    EXPECT_TRUE(saved(3));
    EXPECT_FALSE(saved(4));
    EXPECT_TRUE(saved(5));
    shot(*concentrators, QStringLiteral("drag"));
}

TEST_F(Selection, ARowHiddenByAFilterInsideTheRangeKeepsItsMark)
{
    clickRow(4);
    // Row 4 holds "Gateway 3": a pattern that it alone fails.
    concentrators->SetTextMatrix(1, columnOf(concentrators, QStringLiteral("EQP_ID")),
                                 QStringLiteral("Filter by:10"));
    colErreurs errors;
    ASSERT_TRUE(mdlFunctions::FlexGridDoColumnFilter(concentrators, errors));
    concentrators->SetTextMatrix(4, columnOf(concentrators, QStringLiteral("EQP_ID")), QStringLiteral("103"));
    // A height of 0 is what hides a row here. It stays in the grid with its texts and colours, so
    // the drag can pass over it.
    concentrators->SetRowHeight(4, 0);
    ASSERT_EQ(concentrators->RowHeight(4), 0);
    // From the fifth row up to the third, over the hidden fourth.
    drag(concentrators, cellPoint(concentrators, 5, nameCol), cellPoint(concentrators, 3, nameCol));
    EXPECT_EQ(markedRows(concentrators), (QList<int>{3, 4, 5}));
    EXPECT_EQ(rowColours(4).at(nameCol), kSelected) << "unchanged while hidden";
    // The set follows the marks, the hidden row included.
    EXPECT_TRUE(saved(3));
    EXPECT_TRUE(saved(4));
    EXPECT_TRUE(saved(5));
}

TEST_F(Selection, ClicksOnTheFilterRowTheRowNumbersOrBelowTheRowsChangeNothing)
{
    const QPoint places[] = {
        cellPoint(concentrators, 1, nameCol), // the filter row
        cellPoint(concentrators, 3, 1),       // a row number
    };
    for (const QPoint& at : places)
        click(concentrators, at);
    // Below the last row: shrink the grid to three rows so that empty space shows under them.
    fill(concentrators, {{{QStringLiteral("EQP_ID"), QStringLiteral("101")}}});
    const QPoint last = cellPoint(concentrators, 2, nameCol);
    // Forty pixels under a point in row 2, now the last row, so the click meets empty space and
    // must not fall back to the nearest row.
    click(concentrators, last + QPoint(0, 40));
    EXPECT_TRUE(markedRows(concentrators).isEmpty());
    EXPECT_TRUE(shownErrors.shown.isEmpty());
    // ColData holds the sort state of a column, and 0 means that it is not sorted.
    EXPECT_EQ(concentrators->ColData(nameCol), 0) << "not sorted either";
}

TEST_F(Selection, RowNumbersCountEveryRowAndSizeTheirColumn)
{
    QList<RowValues> rows;
    for (int i = 1; i <= 123; ++i)
        rows.append({{QStringLiteral("EQP_ID"), QString::number(i)}});
    fill(concentrators, rows);
    QStringList expected;
    for (int i = 1; i <= 123; ++i)
        expected.append(QString::number(i));
    EXPECT_EQ(columnTexts(concentrators, 1), expected);
    // The highest number, 123, has three digits and the column takes the width of four characters,
    // one to spare. GetCharsWidth gives a fraction, so it is rounded as the grid's whole widths
    // need.
    EXPECT_EQ(concentrators->ColWidth(1), int(std::lrint(mdlFunctions::GetCharsWidth(4)))) << "four X";
    EXPECT_EQ(concentrators->ColAlignment(1), 7);
    EXPECT_TRUE(markedRows(concentrators).isEmpty()) << "no re-selection asked";
}

TEST_F(Selection, RestoringTheSelectionMarksTheSavedRowsAndScrollsToTheFirst)
{
    QList<RowValues> rows;
    for (int i = 1; i <= 40; ++i)
        rows.append({{QStringLiteral("EQP_ID"), QString::number(100 + i)}});
    fill(concentrators, rows);
    // Scrolls to the right first, so that LeftCol back at 2 shows the restore brought the first
    // scrolling column into view.
    concentrators->SetLeftCol(10);
    auto descriptor = mdlFunctions::FlexGrids()->Item(QStringLiteral("msgConcentrateurs"));
    descriptor->ClearSelectedRows();
    // The ids are saved in the order 125, 120, and the first arguments are not the rows where
    // these ids stand. The restore must find the rows by id and scroll to the first by position,
    // not to the first saved.
    ASSERT_TRUE(descriptor->AddSelectedRow(2, 125));
    ASSERT_TRUE(descriptor->AddSelectedRow(3, 120));
    vb::Err err;
    ASSERT_TRUE(mdlFunctions::FlexGridRestoreSelection(concentrators, true, &err));
    // Ids 120 and 125 are on rows 21 and 26; the first of them is scrolled to the top.
    EXPECT_EQ(markedRows(concentrators), (QList<int>{21, 26}));
    EXPECT_EQ(concentrators->TopRow(), 21);
    EXPECT_EQ(concentrators->LeftCol(), 2);
    // A second restore never clears a mark.
    ASSERT_TRUE(mdlFunctions::FlexGridRestoreSelection(concentrators, true, &err));
    EXPECT_EQ(markedRows(concentrators), (QList<int>{21, 26}));
    shot(*concentrators, QStringLiteral("restored-selection"));
}

// Every row gets its number again, over whatever its number cell held, and a row is marked when
// its id reads as the saved one, whatever the id's text.
TEST_F(Selection, RestoringRenumbersEveryRowAndReadsEachIdAsANumber)
{
    // "120", " 120", "120.4", "1.2E2" and "0120" all read as 120 once converted and rounded, which
    // gives rows 3, 4, 5, 6 and 8. "-120" keeps its sign and does not match.
    const QStringList ids = {"119", "120", " 120", "120.4", "1.2E2", "-120", "0120", "121"};
    QList<RowValues> rows;
    for (const QString& id : ids)
        rows.append({{QStringLiteral("EQP_ID"), id}});
    fill(concentrators, rows);
    // One number is wrong and one is missing, so a restore that only filled empty cells or trusted
    // filled ones would be seen.
    concentrators->SetTextMatrix(2, 1, QStringLiteral("9"));
    concentrators->SetTextMatrix(5, 1, QString());
    auto descriptor = mdlFunctions::FlexGrids()->Item(QStringLiteral("msgConcentrateurs"));
    descriptor->ClearSelectedRows();
    ASSERT_TRUE(descriptor->AddSelectedRow(2, 120));
    vb::Err err;
    ASSERT_TRUE(mdlFunctions::FlexGridRestoreSelection(concentrators, true, &err));
    EXPECT_EQ(columnTexts(concentrators, 1), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8"}));
    EXPECT_EQ(markedRows(concentrators), (QList<int>{3, 4, 5, 6, 8}));

    // Row 9 held 121, which is not a saved id. The restore still fails on its text, because it
    // converts the ids of unselected rows too.
    concentrators->SetTextMatrix(9, 2, QStringLiteral("id"));
    EXPECT_FALSE(mdlFunctions::FlexGridRestoreSelection(concentrators, true, &err));
    EXPECT_TRUE(err) << "an id that is no number";
}

// Restoring keeps what it read of the grid while nothing changed; every way rows move or texts
// change shows in the next restore: the numbers run from 1, the marks follow the saved ids.
TEST_F(Selection, RestoringFollowsTheRowsAndIdsThroughEveryChange)
{
    const QStringList ids = {"305", "301", "304", "302", "303"};
    QList<RowValues> rows;
    for (const QString& id : ids)
        rows.append({{QStringLiteral("EQP_ID"), id}});
    fill(concentrators, rows);
    auto descriptor = mdlFunctions::FlexGrids()->Item(QStringLiteral("msgConcentrateurs"));
    descriptor->ClearSelectedRows();
    ASSERT_TRUE(descriptor->AddSelectedRow(0, 301));
    ASSERT_TRUE(descriptor->AddSelectedRow(0, 303));
    // Clears the colours before each restore, since a restore never removes a mark and those of
    // the step before would pass for new ones. The clearing leaves the saved ids alone. It returns
    // the ids of the marked rows from top to bottom, so one expected list serves whatever rows
    // they are on.
    const auto restored = [&](const char* step) {
        SCOPED_TRACE(step);
        colErreurs errors;
        EXPECT_TRUE(mdlFunctions::FlexGridClearBackColor(concentrators, errors));
        vb::Err err;
        EXPECT_TRUE(mdlFunctions::FlexGridRestoreSelection(concentrators, true, &err));
        EXPECT_EQ(columnTexts(concentrators, 1), (QStringList{"1", "2", "3", "4", "5"}));
        QStringList marked;
        for (const int r : markedRows(concentrators))
            marked.append(concentrators->TextMatrix(r, 2));
        return marked;
    };
    EXPECT_EQ(restored("filled"), (QStringList{"301", "303"}));
    EXPECT_EQ(restored("again, nothing changed"), (QStringList{"301", "303"}));

    colErreurs errors;
    // Moves 301 from row 3 to row 2 and 303 from row 6 to row 4, so marks put back by row rather
    // than by id would be wrong.
    ASSERT_TRUE(mdlFunctions::FlexGridSortColumn(concentrators, 2, errors));
    ASSERT_EQ(columnTexts(concentrators, 2), (QStringList{"301", "302", "303", "304", "305"}));
    EXPECT_EQ(restored("sorted"), (QStringList{"301", "303"}));

    // The columns' move keeps the rows where they are.
    QList<int> sources(concentrators->Cols());
    // Builds the unchanged order of the columns and swaps 3 with 4. Columns 1 and 2 stay in place,
    // so the number and the id can still be read there.
    std::iota(sources.begin(), sources.end(), 0);
    std::swap(sources[3], sources[4]);
    ASSERT_TRUE(concentrators->MoveCols(sources));
    EXPECT_EQ(restored("columns moved"), (QStringList{"301", "303"}));

    // A row's id written anew, a number written over, a row added.
    ASSERT_TRUE(concentrators->SetTextMatrix(3, 2, QStringLiteral("303")));
    ASSERT_TRUE(concentrators->SetTextMatrix(4, 2, QStringLiteral("309")));
    ASSERT_TRUE(concentrators->SetTextMatrix(5, 1, QStringLiteral("40")));
    EXPECT_EQ(restored("ids and a number written"), (QStringList{"301", "303"}));
    EXPECT_EQ(markedRows(concentrators), (QList<int>{2, 3}));
    // Tabs part the columns: two empty texts, then 301 in column 2. The id now stands on rows 2
    // and 7, and both must be marked. The new row has no number until the next restore.
    concentrators->AddItem(QStringLiteral("\t\t301"));
    EXPECT_EQ(columnTexts(concentrators, 1), (QStringList{"1", "2", "3", "4", "5", ""}));
    vb::Err err;
    // Called directly, because restored expects exactly five numbers.
    ASSERT_TRUE(mdlFunctions::FlexGridRestoreSelection(concentrators, true, &err));
    EXPECT_EQ(columnTexts(concentrators, 1), (QStringList{"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(markedRows(concentrators), (QList<int>{2, 3, 7}));
}

// Saving reads the marks only as far as the last one: it still finds every mark a walk over
// every row finds, hidden and moved rows included, and leaves the current row on the last row.
TEST_F(Selection, SavingFindsWhatAWalkOverEveryRowFindsThroughEveryChange)
{
    auto descriptor = mdlFunctions::FlexGrids()->Item(QStringLiteral("msgConcentrateurs"));
    // The reference result: it reads the colour marks row by row and takes the ids from column 2.
    // It is sorted like the saved ids, so the order in which ids are kept does not matter.
    const auto walked = [&] {
        QList<qint32> ids;
        for (const int r : markedRows(concentrators))
            ids.append(concentrators->TextMatrix(r, 2).toInt());
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    const auto saved = [&] {
        QList<qint32> ids = descriptor->SelectedIds();
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    struct Step
    {
        const char* what;
        std::function<void()> change;
        QList<qint32> ids;
    };
    // Each step works on the grid as the one before left it, so the rows named in a change depend
    // on all the steps above it and the order cannot be altered.
    const Step steps[] = {
        {"nothing marked", [] {}, {}},
        {"three rows clicked",
         [&] {
             clickRow(3);
             clickRow(5);
             clickRow(7);
         },
         {102, 104, 106}},
        {"sorted by name, descending",
         [&] {
             colErreurs errors;
             // The first sort goes up and the second, on the same column, goes down. Row r then
             // holds id 110 - r, which puts the marked 106, 104 and 102 on rows 4, 6 and 8.
             ASSERT_TRUE(mdlFunctions::FlexGridSortColumn(concentrators, nameCol, errors));
             ASSERT_TRUE(mdlFunctions::FlexGridSortColumn(concentrators, nameCol, errors));
         },
         {102, 104, 106}},
        {"a marked row hidden by a filter",
         [&] { ASSERT_TRUE(concentrators->SetRowHeight(4, 0)); },
         {102, 104, 106}},
        {"a header cell coloured",
         [&] {
             // Paints a fixed row in the marking colour. Saving must not take it for a selected
             // row.
             concentrators->SetRow(0);
             concentrators->SetCol(3);
             concentrators->SetCellBackColor(kSelected);
         },
         {102, 104, 106}},
        {"columns moved",
         [&] {
             QList<int> sources(concentrators->Cols());
             std::iota(sources.begin(), sources.end(), 0);
             std::swap(sources[3], sources[4]);
             ASSERT_TRUE(concentrators->MoveCols(sources));
         },
         {102, 104, 106}},
        {"a marked row unmarked",
         [&] {
             colErreurs errors;
             // Row 8 holds id 102 since the descending sort. Colour 0 takes its mark away without
             // a click, so the save has to notice the change from the cells.
             ASSERT_TRUE(mdlFunctions::FlexGridChangeRowBackColor(concentrators, 8, 0, errors));
         },
         {104, 106}},
        {"a row added and marked",
         [&] {
             // The eight gateways end at row 9, so the new one is row 10. It lies below every
             // earlier mark, which a save that remembered the old last mark would miss.
             concentrators->AddItem(QStringLiteral("\t\t120\tGateway 20"));
             colErreurs errors;
             ASSERT_TRUE(mdlFunctions::FlexGridChangeRowBackColor(concentrators, 10, kSelected, errors));
         },
         {104, 106, 120}},
        {"every mark cleared",
         [&] {
             colErreurs errors;
             ASSERT_TRUE(mdlFunctions::FlexGridClearBackColor(concentrators, errors));
         },
         {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        // Puts the current cell away from the end, so that finding it on the last row below shows
        // that the save moved it there.
        concentrators->SetRow(4);
        concentrators->SetCol(3);
        vb::Err err;
        ASSERT_TRUE(mdlFunctions::FlexGridSaveSelection(concentrators, &err));
        EXPECT_EQ(saved(), walked());
        // The steps that expect no id are covered by the comparison with the walk alone.
        if (!step.ids.isEmpty()) {
            EXPECT_EQ(saved(), step.ids);
        }
        EXPECT_EQ(concentrators->Row(), concentrators->Rows() - 1);
        // RowSel must follow Row, or a range of rows would stay selected.
        EXPECT_EQ(concentrators->RowSel(), concentrators->Rows() - 1);
    }
    EXPECT_TRUE(shownErrors.shown.isEmpty());
}

TEST_F(Selection, HasSelectedObjectsSeesHiddenMarksAndLeavesTheCurrentCell)
{
    concentrators->SetRow(6);
    concentrators->SetCol(5);
    EXPECT_FALSE(mdlFunctions::FlexGridHasSelectedObjects(concentrators));
    clickRow(7);
    concentrators->SetRowHeight(7, 0);
    // The click moved the current cell, so it is set again before the call that must leave it in
    // place.
    concentrators->SetRow(6);
    concentrators->SetCol(5);
    EXPECT_TRUE(mdlFunctions::FlexGridHasSelectedObjects(concentrators));
    EXPECT_EQ(concentrators->Row(), 6);
    EXPECT_EQ(concentrators->Col(), 5);
    EXPECT_TRUE(concentrators->Visible());
    EXPECT_FALSE(mdlFunctions::FlexGridHasSelectedObjects(nullptr));

    // Filling with no rows leaves the header and the filter row, and there is no data row to look
    // at.
    fill(concentrators, {});
    EXPECT_FALSE(mdlFunctions::FlexGridHasSelectedObjects(concentrators)) << "only fixed rows";
}

TEST_F(Selection, ClearBackColorRemovesEveryMarkHiddenRowsIncluded)
{
    clickRow(2);
    clickRow(5);
    // Hidden after it was marked, so clearing must reach rows that are not shown.
    concentrators->SetRowHeight(5, 0);
    colErreurs errors;
    ASSERT_TRUE(mdlFunctions::FlexGridClearBackColor(concentrators, errors));
    EXPECT_TRUE(markedRows(concentrators).isEmpty());
}

TEST_F(Selection, SetForeColorPaintsOneCellBoldAndLeavesTheCurrentCell)
{
    concentrators->SetRow(2);
    concentrators->SetCol(3);
    colErreurs errors;
    ASSERT_TRUE(mdlFunctions::FlexGridSetForeColor(concentrators, 4, nameCol, 192, errors));
    EXPECT_EQ(concentrators->Row(), 2);
    EXPECT_EQ(concentrators->Col(), 3);
    // Colour and boldness are read from the current cell, so the test moves there itself once it
    // has checked that the call did not.
    concentrators->SetRow(4);
    concentrators->SetCol(nameCol);
    EXPECT_EQ(concentrators->CellForeColor(), 192u);
    EXPECT_TRUE(concentrators->CellFontBold());

    EXPECT_FALSE(mdlFunctions::FlexGridSetForeColor(nullptr, 4, nameCol, 192, errors));
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->szDescription(), QStringLiteral("Invalid object !"));
    // The grid ends at row 9, so row 99 fails with number 381. The record goes behind the one for
    // the null grid in the same list, as item 2.
    EXPECT_FALSE(mdlFunctions::FlexGridSetForeColor(concentrators, 99, nameCol, 192, errors));
    EXPECT_EQ(errors.Item(2)->lNumErreur(), 381);
}

TEST_F(Selection, ARightClickOnTheTesterMakesTheRowUnderTheMouseCurrent)
{
    platform::FlexGrid* tester = grid("msgTester");
    QList<RowValues> frames;
    for (int i = 1; i <= 4; ++i)
        frames.append({{QStringLiteral("TESTER_INDEX"), QString::number(i)},
                       {QStringLiteral("TESTER_TRAME"), QStringLiteral("0A0B")}});
    fill(tester, frames);
    colErreurs errors;
    const QPoint third = cellPoint(tester, 4, 4);
    // cellPoint gives pixels and the mouse position is kept in twips, 15 to a pixel. Grid row 4
    // holds the third frame, below the two fixed rows.
    mdlFunctions::GridMouseX = third.x() * 15;
    mdlFunctions::GridMouseY = third.y() * 15;
    EXPECT_TRUE(mdlFunctions::FlexGridRowClicked(tester, errors));
    EXPECT_EQ(tester->Row(), 4);
    const QPoint header = cellPoint(tester, 0, 4);
    mdlFunctions::GridMouseY = header.y() * 15;
    EXPECT_FALSE(mdlFunctions::FlexGridRowClicked(tester, errors));
    // Far below the last row. Like the header, it gives false without a record: missing a row is
    // an answer, not an error.
    mdlFunctions::GridMouseY = 100000;
    EXPECT_FALSE(mdlFunctions::FlexGridRowClicked(tester, errors));
    EXPECT_EQ(errors.Count(), 0);
}
