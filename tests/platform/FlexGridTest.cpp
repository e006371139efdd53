/*
 * Tests the grid control in a shown window, with real mouse events and pictures, and its cell
 * model alone, without a view. layOut gives a grid one small known shape, and the picture helpers
 * turn a row and column of it into a pixel to look at. Sizes go in as twips and are compared as
 * pixels. Text, colours and pictures of a cell are often set through the current cell, so SetRow
 * and SetCol come before them. Refused calls return false or an empty value and fill a vb::Err.
 */
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridModel.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using platform::FlexGrid;

namespace {

// 65535 is 0x00FFFF: the low byte is red and the next one green, both full, which gives yellow.
constexpr quint32 kYellow = 65535; // COLORREF 0x00BBGGRR
constexpr quint32 kGreenBgr = 0x00FF00;
// Blue sits in the high byte here, so this value, which would be red in the usual RGB order,
// unpacks to (0, 0, 255).
constexpr quint32 kBlueBgr = 0xFF0000;
constexpr int kHeaderRow = 0;
// Rows 0 and 1 are the fixed header and filter rows that layOut makes, so data starts at row 2.
constexpr int kFirstDataRow = 2;

// Unpacks a COLORREF from its low byte up, so that it can be compared with a pixel: 0x00FF00
// becomes (0, 255, 0).
QColor rgb(quint32 colorRef)
{
    return QColor(int(colorRef & 0xFF), int((colorRef >> 8) & 0xFF), int((colorRef >> 16) & 0xFF));
}

// 15 twips make a pixel at 96 dots per inch (1440 / 96), so 1500 twips are 100 pixels and 900 are
// 60. The division drops a remainder, which is why callers add up twips first and convert the sum.
int px(int twips)
{
    return twips / 15;
}

// The shape of the program's device grids, made small: column 0 hidden, a row-number column and
// four data columns; a header row and a filter row fixed; twelve data rows. The grid shows its
// fixed rows and about four data rows, its fixed columns and about two and a half data columns.
void layOut(FlexGrid& grid)
{
    // The columns and rows come before the fixed counts, because a grid refuses more fixed rows
    // than it has rows. Two rows are enough for now; the data rows are appended below them.
    ASSERT_TRUE(grid.SetCols(6));
    ASSERT_TRUE(grid.SetRows(2));
    ASSERT_TRUE(grid.SetFixedCols(2));
    ASSERT_TRUE(grid.SetFixedRows(2));
    grid.SetColWidth(0, 0);
    grid.SetColWidth(1, 300);
    const QStringList headers{"", "", "Id", "Name", "Value", "Note"};
    for (int c = 0; c < 6; ++c) {
        if (c >= 2) grid.SetColWidth(c, 900);
        grid.SetTextMatrix(0, c, headers.at(c));
        if (c >= 2) grid.SetTextMatrix(1, c, QStringLiteral("Filter by:..."));
    }
    // The leading tab leaves the hidden column 0 empty. For i = 1 the new row is row 2 with 1,
    // 101, "name 101", 10 and "note"; the last one, for i = 12, is row 13, so the grid ends up
    // with 14 rows.
    for (int i = 1; i <= 12; ++i)
        grid.AddItem(QStringLiteral("\t%1\t%2\tname %2\t%3\tnote").arg(i).arg(100 + i).arg(i * 10));
    const int rowPx = px(grid.RowHeight(0));
    // The width takes the row-number column, two and a half data columns and 24 pixels more: 2550
    // / 15 + 24 = 194. The height takes six and a half rows, two of them fixed, so four data rows
    // fit whole. The scrolling tests depend on rows and columns that do not fit.
    grid.resize(px(300 + 900 * 2 + 450) + 24, rowPx * 6 + rowPx / 2 + 24);
    grid.show();
    // Pictures and mouse events need the window on the screen. A failed assertion here leaves
    // layOut alone, not the test that called it, so a caller has to ask HasFatalFailure or be a
    // SetUp.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
}

// Saves a picture of the whole grid and returns that of its cells' area.
QImage shot(FlexGrid& grid, const char* name)
{
    // The saved picture takes in the whole control, for a look. The returned one starts at the
    // first cell's corner, so points from cellOrigin index it directly.
    grid.grab().save(QCoreApplication::applicationDirPath() + QStringLiteral("/FlexGrid-%1.png").arg(name));
    return grid.viewport()->grab().toImage();
}

// The top-left pixel of a cell of the picture; (-1, -1) when it is not shown.
QPoint cellOrigin(FlexGrid& grid, int row, int col)
{
    if (!grid.RowIsVisible(row) || !grid.ColIsVisible(col)) return {-1, -1};
    // Adds the widths of the shown columns to the left, so hidden and scrolled-out ones take no
    // room and the result follows the scrolling. Unscrolled, column 3 starts at 0 + 300 + 900 =
    // 1200 twips, which is pixel 80.
    int x = 0;
    for (int c = 0; c < col; ++c)
        if (grid.ColIsVisible(c)) x += grid.ColWidth(c);
    int y = 0;
    for (int r = 0; r < row; ++r)
        if (grid.RowIsVisible(r)) y += grid.RowHeight(r);
    return {px(x), px(y)};
}

// The cell must be shown, since for a hidden one the point is reckoned from (-1, -1) and lies in
// some other place. On the unscrolled grid column 3 gives x = 80 + 60 / 2 = 110.
QPoint cellCentre(FlexGrid& grid, int row, int col)
{
    return cellOrigin(grid, row, col) + QPoint(px(grid.ColWidth(col)) / 2, px(grid.RowHeight(row)) / 2);
}

// A point of a cell above its text and clear of the grid lines, where its background shows.
QPoint cellPaper(FlexGrid& grid, int row, int col)
{
    return cellOrigin(grid, row, col) + QPoint(4, 1);
}

// The colour shown as background of a cell.
QColor shownBack(FlexGrid& grid, int row, int col, const char* name)
{
    // The grab paints the cells afresh, so this tells what the grid would draw and cannot notice
    // an update that was not carried out; onScreen is there for that.
    return shot(grid, name).pixelColor(cellPaper(grid, row, col));
}

// Colours the data columns and skips the two fixed ones. It moves the current cell to the last
// column of the row, so a caller that needs another current cell sets it afterwards.
void paintRow(FlexGrid& grid, int row, quint32 colour)
{
    grid.SetRow(row);
    for (int c = 2; c < grid.Cols(); ++c) {
        grid.SetCol(c);
        grid.SetCellBackColor(colour);
    }
}

// One row of the table below. It runs on a grid of its own, so a check may leave the grid in
// whatever state it likes.
struct GridCase
{
    // Becomes part of the test's name, so it has to be unique in the table and made of letters,
    // digits and underscores.
    const char* what;
    // Returns nothing because the ASSERT macros leave their function with a plain return.
    std::function<void(FlexGrid&)> check;
};

const GridCase kGridCases[] = {
    {"TextMatrixAndTextReadBackAtRowAndCol",
     [](FlexGrid& g) {
         // Written by row and column and read through the current cell, then the other way round,
         // so both routes must reach the same cell.
         ASSERT_TRUE(g.SetTextMatrix(4, 3, QStringLiteral("written")));
         ASSERT_TRUE(g.SetRow(4));
         ASSERT_TRUE(g.SetCol(3));
         EXPECT_EQ(g.Text(), QStringLiteral("written"));
         g.SetText(QStringLiteral("through Text"));
         EXPECT_EQ(g.TextMatrix(4, 3), QStringLiteral("through Text"));
         EXPECT_EQ(g.Row(), 4);
         EXPECT_EQ(g.Col(), 3);
         EXPECT_EQ(g.RowSel(), 4) << "setting Row makes the range the cell alone";
         EXPECT_EQ(g.TextMatrix(0, 3), QStringLiteral("Name"));
     }},
    {"FixedRowsAndColumnsStayWhileTopRowAndLeftColScroll",
     [](FlexGrid& g) {
         // Unscrolled, the top row and left column are the first ones after the fixed ones.
         EXPECT_EQ(g.TopRow(), 2);
         EXPECT_EQ(g.LeftCol(), 2);
         EXPECT_TRUE(g.RowIsVisible(2));
         EXPECT_FALSE(g.RowIsVisible(12)) << "the grid shows about four data rows";
         paintRow(g, 6, kGreenBgr);
         // Rows 2 to 5 and columns 2 and 3 scroll out while the fixed ones stay, so row 6, painted
         // above, now comes third in the picture.
         ASSERT_TRUE(g.SetTopRow(6));
         ASSERT_TRUE(g.SetLeftCol(4));
         EXPECT_EQ(g.TopRow(), 6);
         EXPECT_EQ(g.LeftCol(), 4);
         for (int r : {0, 1, 6, 7})
             EXPECT_TRUE(g.RowIsVisible(r)) << r;
         for (int r : {2, 3, 4, 5, 13})
             EXPECT_FALSE(g.RowIsVisible(r)) << r;
         for (int c : {1, 4, 5})
             EXPECT_TRUE(g.ColIsVisible(c)) << c;
         for (int c : {0, 2, 3})
             EXPECT_FALSE(g.ColIsVisible(c)) << c << " (column 0 has no width)";
         // The header still tops the picture and row 6 comes right below the fixed rows.
         const QImage image = shot(g, "scrolled");
         const int fixedHeight = px(g.RowHeight(0) + g.RowHeight(1));
         // Column 1 is 20 pixels wide, so x = 70 lies 50 pixels into column 4. One pixel below the
         // fixed rows is already row 6; four pixels above their end is still the filter row.
         EXPECT_EQ(image.pixelColor(px(300) + 50, fixedHeight + 1), rgb(kGreenBgr));
         EXPECT_NE(image.pixelColor(px(300) + 50, fixedHeight - 4), rgb(kGreenBgr));
         EXPECT_EQ(g.TextMatrix(0, 4), QStringLiteral("Value"));
         // Scrolling as far as the grid can: never past the last row fully shown.
         ASSERT_TRUE(g.SetTopRow(13));
         // Row 13 was accepted as the top row but the grid stopped earlier, at a place where the
         // last row is still in sight.
         EXPECT_LT(g.TopRow(), 13);
         EXPECT_TRUE(g.RowIsVisible(13));
         EXPECT_TRUE(g.RowIsVisible(0));
     }},
    {"RowHeightZeroHidesTheRowAndReadsBackZero",
     [](FlexGrid& g) {
         paintRow(g, 3, kBlueBgr);
         paintRow(g, 4, kGreenBgr);
         // Taken before the row is hidden: afterwards cellOrigin has no place for row 3, and the
         // same pixel must show what moved up into it.
         const QPoint place = cellPaper(g, 3, 3);
         EXPECT_EQ(shownBack(g, 3, 3, "before-hiding"), rgb(kBlueBgr));
         ASSERT_TRUE(g.SetRowHeight(3, 0));
         EXPECT_EQ(g.RowHeight(3), 0);
         EXPECT_FALSE(g.RowIsVisible(3));
         const QImage image = shot(g, "row-hidden");
         EXPECT_EQ(image.pixelColor(place), rgb(kGreenBgr)) << "row 4 moved up";
         ASSERT_TRUE(g.SetRowHeight(3, -1));
         EXPECT_EQ(g.RowHeight(3), g.RowHeight(0)) << "-1 gives back the default height";
     }},
    {"AColWidthOf1500TwipsIs100Pixels",
     [](FlexGrid& g) {
         // Two columns of 100 pixels would not fit the 194 pixels that layOut gives, so the grid
         // is widened first.
         g.resize(g.width() + 200, g.height());
         ASSERT_TRUE(g.SetColWidth(1, 1500));
         ASSERT_TRUE(g.SetColWidth(2, 1500));
         EXPECT_EQ(g.ColWidth(1), 1500);
         g.SetRow(2);
         g.SetCol(2);
         g.SetCellBackColor(kYellow);
         const QImage image = shot(g, "col-width");
         const int y = cellPaper(g, 2, 2).y();
         // With column 0 hidden, column 1 covers pixels 0 to 99 and column 2 pixels 100 to 199.
         // The probes at 98 and 198 keep off the last pixel of a column, while 100 and 200 are the
         // first of the next.
         EXPECT_NE(image.pixelColor(98, y), rgb(kYellow)) << "column 1 ends at pixel 100";
         EXPECT_EQ(image.pixelColor(100, y), rgb(kYellow));
         EXPECT_EQ(image.pixelColor(198, y), rgb(kYellow));
         EXPECT_NE(image.pixelColor(200, y), rgb(kYellow)) << "column 2 is 100 pixels wide";
     }},
    {"CellBackColor65535PaintsYellowAnd0GivesBackTheBackground",
     [](FlexGrid& g) {
         const QColor background = shownBack(g, 5, 3, "plain");
         g.SetRow(5);
         g.SetCol(3);
         g.SetCellBackColor(kYellow);
         EXPECT_EQ(g.CellBackColor(), kYellow);
         EXPECT_EQ(shownBack(g, 5, 3, "yellow"), QColor(255, 255, 0));
         EXPECT_EQ(shownBack(g, 5, 4, "yellow-one-cell"), background) << "only the current cell";
         // Zero stands for a cell without a colour of its own, not for black: it reads back as 0
         // while the cell shows the white of the grid.
         g.SetCellBackColor(0);
         EXPECT_EQ(g.CellBackColor(), 0u);
         EXPECT_EQ(shownBack(g, 5, 3, "unpainted"), background);
         EXPECT_EQ(background, QColor(Qt::white));
     }},
    {"AddItemOfATabJoinedRowAppendsOneRow",
     [](FlexGrid& g) {
         // The old row count is also the index of the row about to be appended.
         const int rows = g.Rows();
         g.AddItem(QStringLiteral("a\tb\tc"));
         ASSERT_EQ(g.Rows(), rows + 1);
         EXPECT_EQ(g.TextMatrix(rows, 0), QStringLiteral("a"));
         EXPECT_EQ(g.TextMatrix(rows, 1), QStringLiteral("b"));
         EXPECT_EQ(g.TextMatrix(rows, 2), QStringLiteral("c"));
         EXPECT_EQ(g.TextMatrix(rows, 3), QString());
         // Eight texts for six columns: the sixth lands in column 5, and 7 and 8 have no place.
         g.AddItem(QStringLiteral("1\t2\t3\t4\t5\t6\t7\t8"));
         EXPECT_EQ(g.Rows(), rows + 2) << "texts beyond the last column are dropped";
         EXPECT_EQ(g.TextMatrix(rows + 1, 5), QStringLiteral("6"));
         // A row cut off and added again starts without a data word.
         ASSERT_TRUE(g.SetRowData(rows + 1, 1));
         // Cuts off the row that just got a data word of 1. The next AddItem makes a row at the
         // same index, which must start from 0 and not find the old word.
         ASSERT_TRUE(g.SetRows(rows + 1));
         g.AddItem(QStringLiteral("x"));
         EXPECT_EQ(g.RowData(rows), 0);
         EXPECT_EQ(g.RowData(rows + 1), 0);
     }},
    {"AddRowGivesTheRowAddItemGivesForTheJoinedTexts",
     [](FlexGrid& g) {
         const QList<QStringList> rows = {{"", "1", "name", "", "x"},
                                          {"a", "b"},
                                          {"1", "2", "3", "4", "5", "6", "7", "8"},
                                          {"", "with\ta tab", "c", "d"},
                                          {"moved", "cols"}};
         // Moved before any row is added, so that both ways of adding must fill the columns in
         // their shown order and agree on it.
         ASSERT_TRUE(g.MoveCols({0, 1, 3, 2, 4, 5}));
         for (const QStringList& cells : rows) {
             // In each round AddItem fills this row and AddRow the next one, and the two are
             // compared cell by cell.
             const int at = g.Rows();
             g.AddItem(cells.join(QLatin1Char('\t')));
             g.AddRow(cells);
             ASSERT_EQ(g.Rows(), at + 2);
             for (int c = 0; c < g.Cols(); ++c)
                 EXPECT_EQ(g.TextMatrix(at + 1, c), g.TextMatrix(at, c))
                     << cells.join('|').toStdString() << c;
         }
         // The last two rows come from the fifth list, so the third from the end is AddRow's row
         // for the fourth. Its text "with", tab, "a tab" was split, which puts "with" in column 1
         // and "a tab" in column 2.
         EXPECT_EQ(g.TextMatrix(g.Rows() - 3, 2), QStringLiteral("a tab")) << "a tab splits as before";
     }},
    {"NumericSortPutsNineBeforeTenAndTheFixedRowsStay",
     [](FlexGrid& g) {
         ASSERT_TRUE(g.SetRows(5));
         g.SetTextMatrix(2, 4, QStringLiteral("10"));
         g.SetTextMatrix(3, 4, QStringLiteral("9"));
         g.SetTextMatrix(4, 4, QStringLiteral("100"));
         // The sort takes the current column as its key, so this has to come before SetSort.
         g.SetCol(4);
         ASSERT_TRUE(g.SetSort(platform::FlexGridModel::sortNumericAscending));
         EXPECT_EQ(g.TextMatrix(2, 4), QStringLiteral("9"));
         EXPECT_EQ(g.TextMatrix(3, 4), QStringLiteral("10"));
         EXPECT_EQ(g.TextMatrix(4, 4), QStringLiteral("100"));
         EXPECT_EQ(g.TextMatrix(kHeaderRow, 4), QStringLiteral("Value"));
         EXPECT_EQ(g.TextMatrix(1, 4), QStringLiteral("Filter by:..."));
         ASSERT_TRUE(g.SetSort(platform::FlexGridModel::sortNumericDescending));
         EXPECT_EQ(g.TextMatrix(2, 4), QStringLiteral("100"));
         EXPECT_EQ(g.TextMatrix(4, 4), QStringLiteral("9"));
         // Row 3 now holds the value 10, which was written into the first data row, the one with
         // Id 101. Its Id has come along.
         EXPECT_EQ(g.TextMatrix(3, 2), QStringLiteral("101")) << "rows move whole";
     }},
    {"TextSortPutsTenBeforeNineAndIgnoresCase",
     [](FlexGrid& g) {
         ASSERT_TRUE(g.SetRows(6));
         const QStringList texts{"9", "ABD", "10", "abc"};
         for (int i = 0; i < texts.size(); ++i)
             g.SetTextMatrix(kFirstDataRow + i, 3, texts.at(i));
         g.SetCol(3);
         ASSERT_TRUE(g.SetSort(platform::FlexGridModel::sortStringNoCaseAscending));
         QStringList sorted;
         for (int r = kFirstDataRow; r < g.Rows(); ++r)
             sorted << g.TextMatrix(r, 3);
         // Digits sort before letters and by character, so "10" precedes "9". "abc" precedes "ABD"
         // by its third letter; with case counted, the capitals would have put "ABD" first.
         EXPECT_EQ(sorted, (QStringList{"10", "9", "abc", "ABD"}));
         ASSERT_TRUE(g.SetSort(platform::FlexGridModel::sortStringNoCaseDescending));
         EXPECT_EQ(g.TextMatrix(kFirstDataRow, 3), QStringLiteral("ABD"));
         EXPECT_EQ(g.TextMatrix(0, 3), QStringLiteral("Name"));
     }},
    {"SortingAFilteredGridKeepsEachRowsHeightColoursAndBold",
     [](FlexGrid& g) {
         // Rows 2..13 carry "name 101".."name 112"; reverse them by the Id column, descending.
         const int rowHeight = g.RowHeight(kFirstDataRow);
         // The Ids run from 101 to 112, and the remainders give overlapping groups: 102, 105, 108
         // and 111 are hidden, 104, 108 and 112 yellow, 105 and 110 bold. So 108 is both hidden
         // and coloured, and 105 both hidden and bold.
         for (int r = kFirstDataRow; r < g.Rows(); ++r) {
             const int id = g.TextMatrix(r, 2).toInt();
             if (id % 3 == 0) g.SetRowHeight(r, 0);
             if (id % 4 == 0) paintRow(g, r, kYellow);
             // Set again here because paintRow leaves the current cell in the last column.
             g.SetRow(r);
             g.SetCol(4);
             g.SetCellForeColor(id % 2 ? 192 : 0);
             g.SetCellFontBold(id % 5 == 0);
         }
         for (int r = kFirstDataRow; r < g.Rows(); ++r)
             ASSERT_TRUE(g.SetRowData(r, g.TextMatrix(r, 2).toInt() * 10));
         // The loops above left column 4 current; the sort has to go by the Id.
         g.SetCol(2);
         ASSERT_TRUE(g.SetSort(platform::FlexGridModel::sortNumericDescending));
         EXPECT_EQ(g.TextMatrix(kFirstDataRow, 2), QStringLiteral("112"));
         for (int r = kFirstDataRow; r < g.Rows(); ++r) {
             // What to expect is worked out from the Id now in the row, not from its position, so
             // a height, colour or data word left behind at the old place shows up as a
             // difference.
             const int id = g.TextMatrix(r, 2).toInt();
             EXPECT_EQ(g.TextMatrix(r, 3), QStringLiteral("name %1").arg(id));
             EXPECT_EQ(g.RowHeight(r), id % 3 == 0 ? 0 : rowHeight) << id;
             EXPECT_EQ(g.RowData(r), id * 10) << "the data word moves with its row";
             g.SetRow(r);
             for (int c = 2; c < g.Cols(); ++c) {
                 g.SetCol(c);
                 EXPECT_EQ(g.CellBackColor(), id % 4 == 0 ? kYellow : 0u) << id << "," << c;
             }
             g.SetCol(4);
             EXPECT_EQ(g.CellForeColor(), id % 2 ? 192u : 0u) << id;
             EXPECT_EQ(g.CellFontBold(), id % 5 == 0) << id;
         }
         shot(g, "sorted-filtered");
     }},
    {"NumericSortOverEmptyAndNonNumericCellsKeepsEveryRow",
     [](FlexGrid& g) {
         ASSERT_TRUE(g.SetRows(8));
         const QStringList texts{"5", "", "abc", "-2", "12b", "1.5"};
         for (int i = 0; i < texts.size(); ++i)
             g.SetTextMatrix(kFirstDataRow + i, 4, texts.at(i));
         g.SetCol(4);
         vb::Err err;
         ASSERT_TRUE(g.SetSort(platform::FlexGridModel::sortNumericAscending, &err));
         EXPECT_FALSE(err.isSet());
         EXPECT_EQ(g.Rows(), 8);
         QStringList sorted;
         for (int r = kFirstDataRow; r < g.Rows(); ++r)
             sorted << g.TextMatrix(r, 4);
         // "12b" counts as no number even though it begins with one. The empty text, "abc" and
         // "12b" keep the order they were written in, and -2, 1.5 and 5 follow by value.
         EXPECT_EQ(sorted, (QStringList{"", "abc", "12b", "-2", "1.5", "5"}))
             << "texts that are no number first, in their order";
     }},
    {"CellsOutsideTheGridAreErrorsNeverCrashes",
     [](FlexGrid& g) {
         ASSERT_TRUE(g.SetRows(3));
         g.SetRow(2);
         vb::Err err;
         EXPECT_EQ(g.TextMatrix(99, 0, &err), QString());
         EXPECT_EQ(err.number, vb::errInvalidPropertyIndex);
         // Cleared so that the number checked next can only come from the next call.
         err.clear();
         EXPECT_FALSE(g.SetRow(-1, &err));
         EXPECT_EQ(err.number, vb::errInvalidPropertyIndex);
         EXPECT_EQ(g.Row(), 2);
         // Only fixed rows: a sort does nothing.
         ASSERT_TRUE(g.SetRows(2));
         // Row 2 was current and has just been removed, so the current row falls back to row 1,
         // although that is a fixed row.
         EXPECT_EQ(g.Row(), 1) << "the current row follows the last row";
         err.clear();
         EXPECT_TRUE(g.SetSort(platform::FlexGridModel::sortNumericAscending, &err));
         EXPECT_FALSE(err.isSet());
         EXPECT_EQ(g.TextMatrix(0, 2), QStringLiteral("Id"));
         // The top row is still the first after the fixed ones, although there is no row 2 left to
         // show.
         EXPECT_EQ(g.TopRow(), 2);
         shot(g, "fixed-rows-only");
     }},
};

// GoogleTest finds this function by the type of its argument, so it must stay in the namespace of
// GridCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const GridCase& c, std::ostream* os)
{
    *os << c.what;
}

class FlexGridCases : public ::testing::TestWithParam<GridCase>
{
};

TEST_P(FlexGridCases, OnASmallGrid)
{
    FlexGrid grid;
    layOut(grid);
    // An assertion that failed in layOut has ended layOut alone; without this line the check would
    // go on with a half-built grid.
    if (HasFatalFailure()) return;
    GetParam().check(grid);
}

INSTANTIATE_TEST_SUITE_P(FlexGrid, FlexGridCases, ::testing::ValuesIn(kGridCases),
                         [](const ::testing::TestParamInfo<GridCase>& info) {
                             return std::string(info.param.what);
                         });

// One list of keys, the sort code and the order expected. The keys of a case must differ as exact
// texts, as "2" and "02" do, because the test finds a row's origin by looking up its key.
struct SortCase
{
    const char* what;
    int code;
    QStringList texts;
    QStringList sorted;
};

// Texts that are no number come first in ascending order and last in descending order. 1E2 is read
// as 100, and "02" equals "2", so these two keep the order in which they came in, whichever way
// the sort runs.
const SortCase kSortCases[] = {
    {"numeric ascending",
     platform::FlexGridModel::sortNumericAscending,
     {"10", "9", "-1", "1E2", "0.5"},
     {"-1", "0.5", "9", "10", "1E2"}},
    {"numeric descending, equal numbers in their order, texts last",
     platform::FlexGridModel::sortNumericDescending,
     {"2", "x", "02", "1"},
     {"2", "02", "1", "x"}},
    {"text ascending ignoring case",
     platform::FlexGridModel::sortStringNoCaseAscending,
     {"b", "B2", "a", "A", "10", "9"},
     {"10", "9", "a", "A", "b", "B2"}},
    {"text descending, equal texts in their order",
     platform::FlexGridModel::sortStringNoCaseDescending,
     {"abc", "ABD", "Abc"},
     {"ABD", "abc", "Abc"}},
    {"none", platform::FlexGridModel::sortNone, {"b", "a"}, {"b", "a"}},
};

// The cell model sorts without a view: column 0 holds the key, column 1 where the row came from.
TEST(FlexGridModel, SortsWithoutAView)
{
    for (const SortCase& c : kSortCases) {
        platform::FlexGridModel cells(240, 960);
        cells.SetTextMatrix(0, 0, QStringLiteral("header"), nullptr);
        // Cut down to the header row, so the rows added below start at index 1.
        cells.SetRows(1, nullptr);
        for (int i = 0; i < c.texts.size(); ++i)
            cells.AddItem(c.texts.at(i) + QLatin1Char('\t') + QString::number(i));
        vb::Err err;
        ASSERT_TRUE(cells.Sort(c.code, 0, &err)) << c.what;
        QStringList sorted;
        for (int r = 1; r < cells.Rows(); ++r) {
            sorted << cells.TextMatrix(r, 0, nullptr);
            // Column 1 holds the place the row had in the input. It must match the place of the
            // key beside it, which shows that the row moved whole and was not put together from
            // two rows.
            EXPECT_EQ(cells.TextMatrix(r, 1, nullptr), QString::number(c.texts.indexOf(sorted.last())))
                << c.what;
        }
        EXPECT_EQ(sorted, c.sorted) << c.what;
        EXPECT_EQ(cells.TextMatrix(0, 0, nullptr), QStringLiteral("header")) << c.what;
    }
}

// The texts of one row, column by column.
QStringList rowTexts(const platform::FlexGridModel& cells, int row)
{
    QStringList texts;
    for (int c = 0; c < cells.Cols(); ++c)
        texts << cells.TextMatrix(row, c, nullptr);
    return texts;
}

// Columns moved as a header moves its sections: every later call sees the cells in their new
// columns, and the columns' own properties stay where they were.
TEST(FlexGridModel, MovedColumnsShowTheirCellsToEveryLaterCall)
{
    platform::FlexGridModel cells(240, 960);
    ASSERT_TRUE(cells.SetCols(4, nullptr));
    // One empty row stays at the top, so the line of h0 to h3 becomes row 1, a row 2 and b row 3.
    ASSERT_TRUE(cells.SetRows(1, nullptr));
    cells.AddItem(QStringLiteral("h0\th1\th2\th3"));
    cells.AddItem(QStringLiteral("a\t3\tx\tp"));
    cells.AddItem(QStringLiteral("b\t1\ty\tq"));
    // Marks the cell with the text "3", so the move below can be seen to take its colour along.
    cells.Cell(2, 1, nullptr)->foreColor = 255;
    ASSERT_TRUE(cells.SetColWidth(1, 2000, nullptr));

    vb::Err err;
    // Columns 1 and 2 change places: h0 h1 h2 h3 becomes h0 h2 h1 h3. The width of 2000 stays with
    // column 1, while the red of cell (2, 1) goes to (2, 2) with its text.
    ASSERT_TRUE(cells.MoveCols({0, 2, 1, 3}, &err)) << qPrintable(err.description);
    EXPECT_EQ(rowTexts(cells, 1), (QStringList{"h0", "h2", "h1", "h3"}));
    EXPECT_EQ(rowTexts(cells, 2), (QStringList{"a", "x", "3", "p"}));
    EXPECT_EQ(cells.Cell(2, 2, nullptr)->foreColor, 255u) << "a cell's colour moves with its text";
    EXPECT_EQ(cells.ColWidth(1, nullptr), 2000) << "a width belongs to its column, not to its cells";

    cells.AddItem(QStringLiteral("c\tz\t2\tr"));
    EXPECT_EQ(rowTexts(cells, 4), (QStringList{"c", "z", "2", "r"})) << "a new row fills the shown order";
    // Holds row 1 with its h texts out of the sort. Rows 2 to 4 then have 3, 1 and 2 in the shown
    // column 2, which gives the order b, c, a.
    ASSERT_TRUE(cells.SetFixedRows(2, nullptr));
    ASSERT_TRUE(cells.Sort(platform::FlexGridModel::sortNumericAscending, 2, &err));
    EXPECT_EQ(rowTexts(cells, 2), (QStringList{"b", "y", "1", "q"})) << "sorted by the moved column";
    EXPECT_EQ(rowTexts(cells, 4), (QStringList{"a", "x", "3", "p"}));

    // The list refers to the columns as they are shown now, h0 h2 h1 h3, not as they were first
    // filled. Swapping the outer two gives h3 h2 h1 h0.
    ASSERT_TRUE(cells.MoveCols({3, 1, 2, 0}, &err));
    EXPECT_EQ(rowTexts(cells, 1), (QStringList{"h3", "h2", "h1", "h0"}))
        << "a second move starts from the first";
    ASSERT_TRUE(cells.SetCols(5, &err));
    EXPECT_EQ(rowTexts(cells, 1), (QStringList{"h3", "h2", "h1", "h0", ""}))
        << "a new column comes at the end";
    ASSERT_TRUE(cells.SetCols(2, &err));
    EXPECT_EQ(rowTexts(cells, 1), (QStringList{"h3", "h2"})) << "the last shown columns go";

    const QStringList kept = rowTexts(cells, 1);
    // Two columns are left, so a valid list names 0 and 1 once each. These are too short, doubled,
    // past the end, negative and too long.
    const QList<QList<int>> bad = {{0}, {0, 0}, {1, 2}, {-1, 0}, {0, 1, 2}};
    for (const QList<int>& sources : bad) {
        vb::Err refused;
        EXPECT_FALSE(cells.MoveCols(sources, &refused));
        EXPECT_EQ(refused.number, vb::errInvalidPropertyValue);
        EXPECT_EQ(rowTexts(cells, 1), kept) << "a refused move changes nothing";
    }
}

// Each column's count of coloured cells, as a walk over every cell finds them.
QList<int> colouredByWalk(const platform::FlexGridModel& cells)
{
    // Counts from the cells themselves, without the model's own counters, so the two results are
    // reached independently.
    QList<int> counts(cells.Cols(), 0);
    for (int r = 0; r < cells.Rows(); ++r)
        for (int c = 0; c < cells.Cols(); ++c)
            counts[c] += cells.Cell(r, c, nullptr)->backColor ? 1 : 0;
    return counts;
}

// Asks the model for the counters it gives by column, in the same shape as the walk so that the
// lists can be compared.
QList<int> colouredCounts(const platform::FlexGridModel& cells)
{
    QList<int> counts;
    for (int c = 0; c < cells.Cols(); ++c)
        counts << cells.BackColoredCells(c);
    return counts;
}

// The counts follow their cells through every change that moves, adds or drops cells.
TEST(FlexGridModel, EachColumnsCountOfColouredCellsIsWhatAWalkFinds)
{
    using Model = platform::FlexGridModel;
    // The steps run in order on one model, and later ones rely on the shape earlier ones left,
    // such as its number of columns. A change that returns false ends the test.
    struct Step
    {
        const char* what;
        std::function<bool(Model&)> change;
    };
    const Step steps[] = {
        {"coloured",
         [](Model& m) {
             // Colours a scattered pattern, so that neighbouring columns differ: in row 1 the sum
             // for column 3 is 7 + 9 = 16, which is divisible by 4, while column 0 with 7 stays
             // plain.
             for (int r = 0; r < m.Rows(); ++r)
                 for (int c = 0; c < m.Cols(); ++c)
                     if ((r * 7 + c * 3) % 4 == 0 && !m.SetBackColor(r, c, 65535, nullptr)) return false;
             return true;
         }},
        {"coloured again and cleared",
         [](Model& m) {
             // Cell (1, 0) was plain and adds one to its column. Cells (2, 1) and (3, 3) have the
             // sums 17 and 30, so they were plain too, and clearing them, even twice, must not
             // lower a count.
             return m.SetBackColor(1, 0, 255, nullptr) && m.SetBackColor(2, 1, 0, nullptr) &&
                    m.SetBackColor(2, 1, 0, nullptr) && m.SetBackColor(3, 3, 0, nullptr);
         }},
        {"sorted", [](Model& m) { return m.Sort(Model::sortStringNoCaseDescending, 2, nullptr); }},
        {"columns moved",
         [](Model& m) {
             return m.MoveCols({0, 3, 1, 4, 2}, nullptr);
         }},
        {"a column added after the move", [](Model& m) { return m.SetCols(6, nullptr); }},
        {"a moved column coloured", [](Model& m) { return m.SetBackColor(4, 1, 12, nullptr); }},
        {"moved again",
         [](Model& m) {
             // Six entries, because the step before the last one added a sixth column.
             return m.MoveCols({5, 4, 3, 2, 1, 0}, nullptr);
         }},
        {"two columns dropped", [](Model& m) { return m.SetCols(4, nullptr); }},
        {"rows added",
         [](Model& m) {
             m.AddItem(QStringLiteral("n\tn"));
             m.AddRow({QStringLiteral("o")});
             // The two new rows bring fewer texts than there are columns; the colour goes into the
             // last cell of the second one, so the next step has a coloured cell to drop.
             return m.SetBackColor(m.Rows() - 1, 3, 1, nullptr);
         }},
        {"rows dropped", [](Model& m) { return m.SetRows(3, nullptr); }},
        {"rows back", [](Model& m) { return m.SetRows(8, nullptr); }},
    };
    Model cells(240, 960);
    ASSERT_TRUE(cells.SetCols(5, nullptr));
    ASSERT_TRUE(cells.SetRows(1, nullptr));
    // Seven rows below the first give eight in all. In column 2 the letters come out as a, f, d,
    // b, g, e, c, all different and out of order, so the later sort really moves rows.
    for (int i = 0; i < 7; ++i)
        cells.AddItem(QStringLiteral("%1\t%2\t%3\t%4\t%5")
                          .arg(i)
                          .arg(i % 3)
                          .arg(QChar(u'a' + (i * 5) % 7))
                          .arg(-i)
                          .arg(i * i));
    EXPECT_EQ(colouredCounts(cells), QList<int>(5, 0));
    for (const Step& step : steps) {
        ASSERT_TRUE(step.change(cells)) << step.what;
        EXPECT_EQ(colouredCounts(cells), colouredByWalk(cells)) << step.what;
        // A column just past the last has a count of 0; asking for it is no error.
        EXPECT_EQ(cells.BackColoredCells(cells.Cols()), 0) << step.what;
    }
    // Two lists of zeros would agree at every step, so the test makes sure that colours were still
    // there at the end.
    EXPECT_NE(colouredCounts(cells), QList<int>(cells.Cols(), 0)) << "some cells stay coloured";
}

// Each bad call: its error number and what must be as it was afterwards.
struct BadCall
{
    const char* what;
    // Returns what the grid's call returns. For the visibility calls false is also the answer for
    // a row or column that exists but is out of sight, so the error number is what tells them
    // apart.
    std::function<bool(FlexGrid&, vb::Err*)> call;
    int error;
};

// The calls run on layOut's grid: rows 0 to 13, columns 0 to 5, two of each fixed. Row 14 and
// column 6 are therefore the first that do not exist. A row or column that is not there gives the
// index error; a count, size, alignment or sort code that cannot be used gives the value error.
const BadCall kBadCalls[] = {
    {"no rows", [](FlexGrid& g, vb::Err* e) { return g.SetRows(0, e); }, vb::errInvalidPropertyValue},
    {"fewer rows than fixed", [](FlexGrid& g, vb::Err* e) { return g.SetRows(1, e); },
     vb::errInvalidPropertyValue},
    {"no columns", [](FlexGrid& g, vb::Err* e) { return g.SetCols(0, e); }, vb::errInvalidPropertyValue},
    {"more fixed rows than rows", [](FlexGrid& g, vb::Err* e) { return g.SetFixedRows(g.Rows() + 1, e); },
     vb::errInvalidPropertyValue},
    {"negative fixed columns", [](FlexGrid& g, vb::Err* e) { return g.SetFixedCols(-1, e); },
     vb::errInvalidPropertyValue},
    {"row past the last", [](FlexGrid& g, vb::Err* e) { return g.SetRow(g.Rows(), e); },
     vb::errInvalidPropertyIndex},
    {"column -1", [](FlexGrid& g, vb::Err* e) { return g.SetCol(-1, e); }, vb::errInvalidPropertyIndex},
    {"RowSel past the last", [](FlexGrid& g, vb::Err* e) { return g.SetRowSel(99, e); },
     vb::errInvalidPropertyIndex},
    {"ColSel past the last", [](FlexGrid& g, vb::Err* e) { return g.SetColSel(6, e); },
     vb::errInvalidPropertyIndex},
    {"TopRow past the last", [](FlexGrid& g, vb::Err* e) { return g.SetTopRow(g.Rows(), e); },
     vb::errInvalidPropertyIndex},
    {"LeftCol -1", [](FlexGrid& g, vb::Err* e) { return g.SetLeftCol(-1, e); }, vb::errInvalidPropertyIndex},
    {"text past the last column",
     [](FlexGrid& g, vb::Err* e) { return g.SetTextMatrix(2, 6, QStringLiteral("x"), e); },
     vb::errInvalidPropertyIndex},
    {"width of column 6", [](FlexGrid& g, vb::Err* e) { return g.SetColWidth(6, 100, e); },
     vb::errInvalidPropertyIndex},
    {"width -2", [](FlexGrid& g, vb::Err* e) { return g.SetColWidth(2, -2, e); },
     vb::errInvalidPropertyValue},
    {"height of row -1", [](FlexGrid& g, vb::Err* e) { return g.SetRowHeight(-1, 0, e); },
     vb::errInvalidPropertyIndex},
    {"height -5", [](FlexGrid& g, vb::Err* e) { return g.SetRowHeight(3, -5, e); },
     vb::errInvalidPropertyValue},
    {"alignment 10", [](FlexGrid& g, vb::Err* e) { return g.SetColAlignment(2, 10, e); },
     vb::errInvalidPropertyValue},
    {"alignment of column 9", [](FlexGrid& g, vb::Err* e) { return g.SetColAlignment(9, 1, e); },
     vb::errInvalidPropertyIndex},
    {"data word of column 6", [](FlexGrid& g, vb::Err* e) { return g.SetColData(6, 3, e); },
     vb::errInvalidPropertyIndex},
    {"data word of row 14", [](FlexGrid& g, vb::Err* e) { return g.SetRowData(14, 1, e); },
     vb::errInvalidPropertyIndex},
    {"data word of row -1", [](FlexGrid& g, vb::Err* e) { return g.SetRowData(-1, 1, e); },
     vb::errInvalidPropertyIndex},
    {"sort code 9", [](FlexGrid& g, vb::Err* e) { return g.SetSort(9, e); }, vb::errInvalidPropertyValue},
    {"sort code 1", [](FlexGrid& g, vb::Err* e) { return g.SetSort(1, e); }, vb::errInvalidPropertyValue},
    {"visibility of row 14", [](FlexGrid& g, vb::Err* e) { return g.RowIsVisible(14, e); },
     vb::errInvalidPropertyIndex},
    {"visibility of column -1", [](FlexGrid& g, vb::Err* e) { return g.ColIsVisible(-1, e); },
     vb::errInvalidPropertyIndex},
};

// Everything a bad call could have changed.
QStringList snapshot(FlexGrid& g)
{
    // Turns the state into texts, so that one comparison covers counts, current cell, range,
    // scroll position, sizes, data words and cell texts, and a failure prints what differs.
    QStringList state{QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9")
                          .arg(g.Rows())
                          .arg(g.Cols())
                          .arg(g.FixedRows())
                          .arg(g.FixedCols())
                          .arg(g.Row())
                          .arg(g.Col())
                          .arg(g.RowSel())
                          .arg(g.ColSel())
                          .arg(g.TopRow())};
    for (int c = 0; c < g.Cols(); ++c)
        state << QStringLiteral("col %1 %2 %3 %4")
                     .arg(g.ColWidth(c))
                     .arg(g.ColAlignment(c))
                     .arg(g.ColData(c))
                     .arg(g.LeftCol());
    for (int r = 0; r < g.Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < g.Cols(); ++c)
            cells << g.TextMatrix(r, c);
        state << QString::number(g.RowHeight(r)) + QLatin1Char(' ') + QString::number(g.RowData(r)) +
                     cells.join(QLatin1Char('|'));
    }
    return state;
}

TEST(FlexGridBadCalls, EachIsAnErrorValueAndChangesNothing)
{
    FlexGrid grid;
    layOut(grid);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    // A current cell away from the corner, so that a refused call which reset it would show in the
    // snapshot.
    grid.SetRow(3);
    grid.SetCol(3);
    for (const BadCall& bad : kBadCalls) {
        const QStringList before = snapshot(grid);
        // Made anew for each call, so a number left by the one before cannot pass for this one.
        vb::Err err;
        EXPECT_FALSE(bad.call(grid, &err)) << bad.what;
        EXPECT_EQ(err.number, bad.error) << bad.what;
        EXPECT_FALSE(err.description.isEmpty()) << bad.what;
        EXPECT_EQ(snapshot(grid), before) << bad.what;
        // The error argument may be left out: the call must still be refused, without writing
        // through the null pointer.
        EXPECT_FALSE(bad.call(grid, nullptr)) << bad.what << ": without an error to fill";
    }
}

// What the grid reported, in order.
struct GridEvents : QObject
{
    // One text for each signal, such as "MouseDown 1 0 1650 240": name, button, shift state, x and
    // y. Click and DblClick carry no values.
    QStringList log;
    explicit GridEvents(FlexGrid& grid)
    {
        // Makes a handler for the given name, so the three mouse signals share one format. The
        // handlers write to this object's log, and passing this to connect ends the connections
        // when the object goes.
        auto mouse = [this](const char* name) {
            return [this, name](int button, int shift, float x, float y) {
                log << QStringLiteral("%1 %2 %3 %4 %5").arg(name).arg(button).arg(shift).arg(x).arg(y);
            };
        };
        connect(&grid, &FlexGrid::MouseDown, this, mouse("MouseDown"));
        connect(&grid, &FlexGrid::MouseMove, this, mouse("MouseMove"));
        connect(&grid, &FlexGrid::MouseUp, this, mouse("MouseUp"));
        connect(&grid, &FlexGrid::Click, this, [this] { log << QStringLiteral("Click"); });
        connect(&grid, &FlexGrid::DblClick, this, [this] { log << QStringLiteral("DblClick"); });
    }
    // Counts by the beginning of the text, so the values after a name do not matter and "Click"
    // does not take in "DblClick".
    int count(const QString& prefix) const
    {
        return int(
            std::count_if(log.begin(), log.end(), [&](const QString& e) { return e.startsWith(prefix); }));
    }
};

class FlexGridEvents : public ::testing::Test
{
protected:
    // A fatal failure inside layOut keeps the test body from running when it happens during SetUp,
    // so no further check is needed here.
    void SetUp() override { layOut(grid); }
    // A point of the grid's area, as the window sees it.
    QPoint inWindow(QPoint viewportPoint) { return grid.viewport()->mapTo(&grid, viewportPoint); }
    FlexGrid grid;
};

TEST_F(FlexGridEvents, AClickReportsItsPositionInTwipsThenOneClick)
{
    GridEvents events(grid);
    const QPoint cell = cellCentre(grid, 3, 3);
    // The event goes to the window, not straight to the control's cell area, so it is delivered as
    // a user's would be. That is why the point is first mapped from the area to the window.
    QTest::mouseMove(grid.windowHandle(), inWindow(cell));
    QTest::mouseClick(grid.windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow(cell));
    // The signals report twips, 15 to a pixel: the centre of column 3, at pixel 110, is reported
    // as 1650.
    const QString at = QStringLiteral("%1 %2").arg(cell.x() * 15).arg(cell.y() * 15);
    ASSERT_GE(events.log.size(), 3) << events.log.join(", ").toStdString();
    EXPECT_EQ(events.log.first(), QStringLiteral("MouseMove 0 0 ") + at);
    EXPECT_EQ(events.count("MouseDown"), 1);
    EXPECT_EQ(events.count("Click"), 1);
    EXPECT_EQ(events.count("DblClick"), 0);
    const int down = int(events.log.indexOf(QStringLiteral("MouseDown 1 0 ") + at));
    // A missing entry gives -1, so asking for at least 1 covers both that the press was reported
    // and that the move came before it.
    EXPECT_GE(down, 1) << events.log.join(", ").toStdString();
    const int up = int(events.log.indexOf(QStringLiteral("MouseUp 1 0 ") + at));
    EXPECT_GT(up, down) << events.log.join(", ").toStdString();
    // Second from the end, with Click last: a handler of Click can count on the release having
    // been reported.
    EXPECT_EQ(up, events.log.size() - 2) << "the release comes before the Click";
    EXPECT_EQ(events.log.last(), QStringLiteral("Click"));
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(grid.Col(), 3);
}

TEST_F(FlexGridEvents, ButtonsAndShiftAsTheOriginalCodesThem)
{
    GridEvents events(grid);
    const QPoint cell = cellCentre(grid, 4, 2);
    const QString at = QStringLiteral("%1 %2").arg(cell.x() * 15).arg(cell.y() * 15);
    QTest::mouseClick(grid.windowHandle(), Qt::RightButton, Qt::NoModifier, inWindow(cell));
    QTest::mouseClick(grid.windowHandle(), Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier,
                      inWindow(cell));
    EXPECT_TRUE(events.log.contains(QStringLiteral("MouseDown 2 0 ") + at))
        << events.log.join(", ").toStdString();
    // The left button is 1 and the right one 2; Shift and Ctrl held together give 3.
    EXPECT_TRUE(events.log.contains(QStringLiteral("MouseDown 1 3 ") + at))
        << events.log.join(", ").toStdString();
    EXPECT_TRUE(events.log.contains(QStringLiteral("MouseUp 2 0 ") + at)) << "every button's release";
    EXPECT_TRUE(events.log.contains(QStringLiteral("MouseUp 1 3 ") + at));
    // Both buttons were pressed and released on the cell, so the one Click belongs to the left.
    EXPECT_EQ(events.count("Click"), 1) << "the right button gives no Click";
}

TEST_F(FlexGridEvents, ADoubleClickGivesOneDblClick)
{
    GridEvents events(grid);
    const QPoint cell = cellCentre(grid, 2, 3);
    QTest::mouseDClick(grid.windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow(cell));
    // A double click does not replace the first click: the log has MouseDown and Click for the
    // first press, then DblClick for the second, with no further MouseDown or Click.
    EXPECT_EQ(events.count("DblClick"), 1) << events.log.join(", ").toStdString();
    EXPECT_EQ(events.count("MouseDown"), 1) << "the second press is the double click";
    EXPECT_EQ(events.count("Click"), 1) << "the first click only";
    // The next click, later, is a click again.
    QTest::mouseClick(grid.windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow(cell));
    EXPECT_EQ(events.count("Click"), 2);
    EXPECT_EQ(events.count("DblClick"), 1);
}

TEST_F(FlexGridEvents, ADragSetsRowSelAndNoHighlightIsDrawn)
{
    const QImage before = shot(grid, "before-drag");
    const QPoint from = cellCentre(grid, 4, 3);
    const QPoint to = cellCentre(grid, 2, 4);
    QTest::mousePress(grid.windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow(from));
    QTest::mouseMove(grid.windowHandle(), inWindow(to));
    QTest::mouseRelease(grid.windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow(to));
    // The press fixes the current cell and the move sets the other end of the range. The drag runs
    // upwards, from row 4 to row 2, so RowSel may be smaller than Row and the two are not put in
    // order.
    EXPECT_EQ(grid.Row(), 4);
    EXPECT_EQ(grid.RowSel(), 2);
    EXPECT_EQ(grid.Col(), 3);
    EXPECT_EQ(grid.ColSel(), 4);
    // The whole cell area is compared, so a mark on any shown cell would be noticed.
    EXPECT_TRUE(shot(grid, "after-drag") == before) << "moving Row and RowSel draws nothing of its own";
    ASSERT_TRUE(grid.SetRow(5));
    ASSERT_TRUE(grid.SetRowSel(3));
    // With the focus on the grid a focus frame would show in the next picture; none is expected.
    grid.setFocus();
    EXPECT_TRUE(shot(grid, "after-rowsel") == before);
    // The program's own colours are what marks a row.
    paintRow(grid, 3, kYellow);
    // Also shows that the comparison can fail: a painted row does change the picture.
    EXPECT_FALSE(shot(grid, "marked") == before);
}

TEST_F(FlexGridEvents, PressesOnFixedCellsLeaveTheCurrentCell)
{
    // A current cell that none of the presses below touches, so that a press which moved it would
    // be seen.
    grid.SetRow(5);
    grid.SetCol(4);
    GridEvents events(grid);
    for (const QPoint& fixed : {cellCentre(grid, 0, 3), cellCentre(grid, 1, 4), cellCentre(grid, 3, 1)})
        QTest::mouseClick(grid.windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow(fixed));
    EXPECT_EQ(grid.Row(), 5);
    EXPECT_EQ(grid.Col(), 4);
    EXPECT_EQ(events.count("Click"), 3) << "the program still hears the clicks";
}

// What the screen shows of a cell's background: the window's own picture, as the updates drew it.
QColor onScreen(FlexGrid& grid, int row, int col)
{
    // Lets the waiting updates be drawn first. The picture is then read from the window as it
    // stands, without asking the grid to paint, so a cell that was changed but not redrawn keeps
    // its old colour here.
    QApplication::processEvents();
    const QImage screen = grid.screen()->grabWindow(grid.winId()).toImage();
    // The picture covers the whole window, so the point in the cell area is mapped to it first.
    return screen.pixelColor(grid.viewport()->mapTo(&grid, cellPaper(grid, row, col)));
}

// A cell changed is drawn again where it is shown, at once or when the drawing comes on again,
// and when it is scrolled into sight; a cell written with the colour it has changes nothing.
TEST_F(FlexGridEvents, EachChangedCellIsDrawnWhereverAndWheneverItComesIntoSight)
{
    const QColor paper = onScreen(grid, 4, 3);
    // If the plain cell were yellow already, the checks below would prove nothing.
    ASSERT_NE(paper, rgb(kYellow));
    grid.SetRow(4);
    grid.SetCol(3);
    grid.SetCellBackColor(kYellow);
    EXPECT_EQ(onScreen(grid, 4, 3), rgb(kYellow)) << "drawn at once";
    EXPECT_EQ(onScreen(grid, 4, 4), paper) << "its neighbour is not";

    grid.SetRedraw(false);
    grid.SetCol(4);
    grid.SetCellBackColor(kGreenBgr);
    EXPECT_EQ(onScreen(grid, 4, 4), paper) << "not drawn while the drawing is off";
    // The same colour a second time changes nothing, and it must not make the grid forget that
    // this cell is still waiting to be drawn.
    grid.SetCellBackColor(kGreenBgr);
    grid.SetRedraw(true);
    EXPECT_EQ(onScreen(grid, 4, 4), rgb(kGreenBgr)) << "drawn once it is on";

    // Row 12 is below the visible part, so this colour has no place to be drawn until the grid is
    // scrolled.
    grid.SetRow(12);
    grid.SetCol(3);
    grid.SetCellBackColor(kYellow);
    ASSERT_FALSE(grid.RowIsVisible(12));
    // Four data rows fit, so with row 9 on top row 12 is the last one shown whole.
    grid.SetTopRow(9);
    ASSERT_TRUE(grid.RowIsVisible(12));
    EXPECT_EQ(onScreen(grid, 12, 3), rgb(kYellow)) << "drawn when scrolled into sight";
    // The same top row, width and alignment once more: setting what is already set must leave the
    // picture correct.
    grid.SetTopRow(9);
    grid.SetColWidth(3, grid.ColWidth(3));
    grid.SetColAlignment(3, grid.ColAlignment(3));
    EXPECT_EQ(onScreen(grid, 12, 3), rgb(kYellow)) << "unchanged settings leave it as it is";
}

// The scroll bars follow what changed while the drawing was off once it is on again, and a row
// repainted with the drawing off around it leaves them where they were.
TEST_F(FlexGridEvents, TheScrollBarsFollowChangesMadeWhileTheDrawingWasOff)
{
    QScrollBar* bar = grid.verticalScrollBar();
    // The range for the twelve rows of layOut; the checks below are differences from it, so they
    // do not depend on how many rows fit.
    const int rows = bar->maximum();
    ASSERT_GT(rows, 0);
    grid.SetRedraw(false);
    for (int i = 13; i <= 32; ++i)
        grid.AddItem(QStringLiteral("\t%1\t%2\tname %2\t%3\tnote").arg(i).arg(100 + i).arg(i * 10));
    // Asked for while the bar still has its old range. It has to be remembered and applied once
    // the drawing is on, as the value checked below shows.
    grid.SetTopRow(12);
    EXPECT_EQ(bar->maximum(), rows) << "nothing is placed while the drawing is off";
    grid.SetRedraw(true);
    // Twenty rows were added, for i from 13 to 32, and a step of the bar is one row.
    EXPECT_EQ(bar->maximum(), rows + 20);
    // The bar counts from the first row that scrolls, so row 12 with two fixed rows is the value
    // 10.
    EXPECT_EQ(bar->value(), 12 - grid.FixedRows());

    grid.SetRedraw(false);
    grid.SetTextMatrix(20, 3, QStringLiteral("renamed"));
    grid.SetRedraw(true);
    EXPECT_EQ(bar->maximum(), rows + 20);
    EXPECT_EQ(bar->value(), 12 - grid.FixedRows());
    EXPECT_EQ(grid.TopRow(), 12);
    grid.SetRedraw(false);
    grid.SetRowHeight(3, 0);
    grid.SetRedraw(true);
    // Of the twenty steps gained, hiding row 3 takes one away.
    EXPECT_EQ(bar->maximum(), rows + 19) << "a hidden row is no scroll step";
}

TEST(FlexGridState, PlainStateReadsBack)
{
    QWidget form;
    // The form owns the grid and deletes it, so the test holds a reference and does not delete it.
    FlexGrid& grid = *new FlexGrid(&form);
    grid.SetRedraw(false);
    EXPECT_FALSE(grid.Redraw());
    grid.SetRedraw(true);
    grid.SetBackColorSel(0xFFFFFF);
    grid.SetForeColorSel(0);
    EXPECT_EQ(grid.BackColorSel(), 0xFFFFFFu);
    EXPECT_EQ(grid.ForeColorSel(), 0u);
    grid.SetToolTipText(QStringLiteral("Double click the top left cell"));
    EXPECT_EQ(grid.ToolTipText(), QStringLiteral("Double click the top left cell"));
    // The form itself is not shown, so Qt's own isVisible would be false here. Visible tells what
    // was set for the control, whatever its container does.
    EXPECT_TRUE(grid.Visible()) << "a new control is visible in its container";
    grid.SetVisible(false);
    EXPECT_FALSE(grid.Visible());
    ASSERT_TRUE(grid.SetColAlignment(1, 7));
    EXPECT_EQ(grid.ColAlignment(1), 7);
    // Setting column 1 left column 0 at the default.
    EXPECT_EQ(grid.ColAlignment(0), platform::FlexGridModel::alignGeneral);
    ASSERT_TRUE(grid.SetColData(1, 4));
    EXPECT_EQ(grid.ColData(1), 4);
    // The shape of a grid nobody has set up: two rows and two columns, one of each fixed. layOut
    // starts from here.
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.Cols(), 2);
    EXPECT_EQ(grid.FixedRows(), 1);
    EXPECT_EQ(grid.FixedCols(), 1);
}

// A grid not scrolled keeps showing its first scrollable column when the fixed ones go: the
// columns that were fixed are shown, and a click there makes the cell current.
TEST_F(FlexGridEvents, WithoutFixedColumnsTheFormerFixedOnesAreShownAndClickable)
{
    // The left column drops from 2 to 0 with the fixed ones gone. Column 0 has no width, so column
    // 1 is the first to be seen.
    ASSERT_TRUE(grid.SetFixedCols(0));
    ASSERT_TRUE(grid.SetFixedRows(1));
    EXPECT_EQ(grid.LeftCol(), 0);
    EXPECT_EQ(grid.TopRow(), 1);
    // Column 1 was fixed until now, and a press there would have left the current cell alone; now
    // it must move it.
    const QPoint cell = cellCentre(grid, 2, 1);
    QTest::mouseClick(grid.windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow(cell));
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.Col(), 1);
}

TEST(FlexGridState, ACellKeepsItsPictureAndAnotherCellHasNone)
{
    FlexGrid grid;
    ASSERT_TRUE(grid.SetRows(3));
    // Shared, so the test can check that the grid hands back the very same picture and not a copy
    // of it.
    const auto picture = std::make_shared<const QPixmap>(13, 13);
    ASSERT_TRUE(grid.SetRow(1));
    ASSERT_TRUE(grid.SetCol(1));
    grid.SetCellPicture(picture);
    EXPECT_EQ(grid.CellPicture(), picture);
    // The column stays 1 and the row changes, so the empty answer below belongs to the cell under
    // the first one.
    ASSERT_TRUE(grid.SetRow(2));
    EXPECT_EQ(grid.CellPicture(), nullptr);
    ASSERT_TRUE(grid.SetRow(1));
    // A null picture takes the cell's picture away. The row was set back to 1 first, since the
    // call acts on the current cell.
    grid.SetCellPicture(nullptr);
    EXPECT_EQ(grid.CellPicture(), nullptr);
}

} // namespace
