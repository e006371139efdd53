// Sorting by header clicks and filtering through the filter window, as a user does them; the
// geometry routines the clicks rely on.
#include "GridsFixture.h"

#include "core/colErreurs.h"
#include "grids/core/frmColumnFilter.h"
#include "grids/core/mdlFunctionsGridCells.h"
#include "grids/core/mdlFunctionsGridSortFilter.h"
#include "grids/mdlFunctionsGridDoubleClick.h"
#include "model/clsFlexGrid.h"
#include "model/clsFlexGridColumn.h"
#include "model/colFlexGridColumns.h"
#include "model/colFlexGrids.h"
#include "model/mdlFunctions.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <functional>

using namespace gridtest;

namespace {

// Stands before the pattern in the cells of the filter row: pattern 12 reads "Filter by:12", and
// no pattern reads "Filter by:...".
const QString kFilterBy = QStringLiteral("Filter by:");

// Drives the grid as a user does: a click on a header sorts, and a double-click on the filter row
// opens a modal window that asks for a pattern. The answer to that window is registered before the
// double-click that opens it, because the click does not return until the window is closed.
// Filtered rows stay in the grid with height 0, so the tests tell them apart by height, while
// sorting moves the rows themselves. The geometry tests set the mouse position directly, in twips.
class SortFilter : public GridsTest
{
protected:
    void SetUp() override
    {
        GridsTest::SetUp();
        layOut();
        assigned = grid("msgFlowMetersAffectes");
        number = columnOf(assigned, QStringLiteral("NUMVOIE"));
        street = columnOf(assigned, QStringLiteral("ADRESSE"));
        name = columnOf(assigned, QStringLiteral("EQP_NOM"));
    }
    // Rows with ids 1, 2, ... and these names.
    void fillNames(const QStringList& names)
    {
        QList<RowValues> rows;
        for (int i = 0; i < names.size(); ++i)
            rows.append({{QStringLiteral("EQP_ID"), QString::number(i + 1)},
                         {QStringLiteral("EQP_NOM"), names.at(i)},
                         {QStringLiteral("NUMVOIE"), QString::number(i % 3)}});
        fill(assigned, rows);
    }
    // The names of the rows shown.
    QStringList shownNames() const
    {
        QStringList names;
        // Starts below the two fixed rows and leaves out rows of height 0, which is how the filter
        // hides them.
        for (int r = 2; r < assigned->Rows(); ++r)
            if (assigned->RowHeight(r) > 0) names.append(assigned->TextMatrix(r, name));
        return names;
    }
    // The next modal window is the filter window: act drives it as the user does.
    void expectFilterWindow(std::function<void(frmColumnFilter&)> act)
    {
        testsupport::prompts().answerModal([act](QWidget* window) {
            // Another window is reported and answered with 0, so the test fails with its name
            // instead of using a null pointer.
            auto* frm = qobject_cast<frmColumnFilter*>(window);
            EXPECT_NE(frm, nullptr) << window->objectName().toStdString();
            if (!frm) return 0;
            frm->show();
            // Waits until the window is on screen before act types into it.
            EXPECT_TRUE(QTest::qWaitForWindowExposed(frm));
            act(*frm);
            // The result set by the clicked button becomes the answer of the modal call, so OK and
            // Cancel reach the grid code as from a user.
            return frm->result();
        });
    }
    // The user types the pattern into the filter window of the column and clicks OK.
    void filterBy(int col, const QString& pattern)
    {
        expectFilterWindow([pattern](frmColumnFilter& frm) {
            // The window opens with the pattern in force, so the field is emptied first. With an
            // empty pattern nothing is typed and OK removes the column's filter.
            frm.txtColumnValue->clear();
            QTest::keyClicks(frm.txtColumnValue, pattern);
            frm.cmdOK->click();
        });
        doubleClick(assigned, cellPoint(assigned, 1, col));
        // An answer still waiting means that no window opened, and a later window would take it by
        // mistake.
        EXPECT_EQ(testsupport::prompts().pendingAnswers(), 0) << "the filter window opened";
    }
    void clickHeader(int col) { click(assigned, cellPoint(assigned, 0, col)); }

    platform::FlexGrid* assigned = nullptr;
    int number = 0;
    int street = 0;
    int name = 0;
};

} // namespace

TEST_F(SortFilter, ThreeHeaderClicksSortUpDownUpAndMarkTheSavedRowsAgain)
{
    // Numbers of one, two and three digits, where sorting as numbers and as text give different
    // orders. The street column gets the same values, so just the kind of column differs.
    const QStringList numbers = {"10", "9", "100", "2", "33", "1", "25", "7",
                                 "64", "5", "11",  "3", "8",  "4", "6"};
    QList<RowValues> rows;
    for (int i = 0; i < numbers.size(); ++i)
        rows.append({{QStringLiteral("EQP_ID"), QString::number(i + 1)},
                     {QStringLiteral("NUMVOIE"), numbers.at(i)},
                     {QStringLiteral("ADRESSE"), numbers.at(i)}});
    fill(assigned, rows);
    // The user marks the rows of ids 3 (100) and 2 (9).
    click(assigned, cellPoint(assigned, 4, name));
    click(assigned, cellPoint(assigned, 3, name));
    ASSERT_EQ(markedRows(assigned), (QList<int>{3, 4}));

    const QStringList ascending = {"1", "2",  "3",  "4",  "5",  "6",  "7",  "8",
                                   "9", "10", "11", "25", "33", "64", "100"};
    QStringList descending = ascending;
    std::reverse(descending.begin(), descending.end());
    const QStringList expected[] = {ascending, descending, ascending};
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        clickHeader(number);
        EXPECT_EQ(columnTexts(assigned, number), expected[round]);
        // The state is 3 when sorted up and 4 when sorted down, so the third click goes back from
        // 4 to 3.
        EXPECT_EQ(assigned->ColData(number), round == 1 ? 4 : 3);
        const QList<int> marks = markedRows(assigned);
        ASSERT_EQ(marks.size(), 2);
        // The marks must follow their rows. Going up, 9 is on row 10 and 100 on row 16; going
        // down, 100 is on row 2 and 9 on row 8.
        for (int row : marks)
            EXPECT_TRUE(assigned->TextMatrix(row, number) == "9" ||
                        assigned->TextMatrix(row, number) == "100");
        EXPECT_EQ(assigned->TopRow(), marks.first()) << "the first marked row on top";
        // The numbers belong to positions and do not travel with the rows, so row 2 is 1 after
        // each sort.
        EXPECT_EQ(assigned->TextMatrix(2, 1), QStringLiteral("1")) << "numbered again";
    }
    shot(*assigned, QStringLiteral("sorted-numeric"));

    // A text column sorts "10" before "9"; every other column's state is cleared.
    clickHeader(street);
    // A text column sorted up has state 5, not the 3 of a number column.
    EXPECT_EQ(assigned->ColData(street), 5);
    EXPECT_EQ(assigned->ColData(number), 0);
    const QStringList texts = columnTexts(assigned, street);
    EXPECT_LT(texts.indexOf(QStringLiteral("10")), texts.indexOf(QStringLiteral("9")));
    EXPECT_LT(texts.indexOf(QStringLiteral("100")), texts.indexOf(QStringLiteral("2")));
    EXPECT_TRUE(shownErrors.shown.isEmpty());
}

TEST_F(SortFilter, ARefillSortsAgainByTheColumnThatHoldsTheState)
{
    fillNames({"b", "C", "a"});
    colErreurs errors;
    ASSERT_TRUE(mdlFunctions::FlexGridSortColumn(assigned, name, errors));
    fillNames({"delta", "Alpha", "charlie", "Bravo"});
    // No column is passed: it is found by the state the first sort left in ColData, which the
    // second fill does not clear.
    ASSERT_TRUE(mdlFunctions::FlexGridDoSortColumn(assigned, errors));
    EXPECT_EQ(columnTexts(assigned, name), (QStringList{"Alpha", "Bravo", "charlie", "delta"}));
    // A column of neither kind is not sorted.
    mdlFunctions::FlexGrids()
        ->Item(QStringLiteral("msgFlowMetersAffectes"))
        ->colColumns->Item(QStringLiteral("EQP_NOM"))
        ->DataType = 0;
    fillNames({"b", "a"});
    // With a data type of 0 the sort succeeds without a record and leaves the rows in the order
    // they were filled.
    ASSERT_TRUE(mdlFunctions::FlexGridSortColumn(assigned, name, errors));
    EXPECT_EQ(columnTexts(assigned, name), (QStringList{"b", "a"}));
    EXPECT_EQ(errors.Count(), 0);
}

TEST_F(SortFilter, TheFilterWindowAsksThePatternOfTheColumn)
{
    fillNames({"12", "123", "12b", "112", "AB1"});
    // Set inside the callback, so the test can tell that the window really opened; otherwise none
    // of the checks in there would have run.
    bool checked = false;
    expectFilterWindow([&](frmColumnFilter& frm) {
        checked = true;
        EXPECT_EQ(frm.windowTitle(), QStringLiteral("Filter one column"));
        EXPECT_EQ(frm.lblColumnName->text(), QStringLiteral("Apply filter on column Name"));
        EXPECT_EQ(frm.txtColumnValue->text(), QString()) << "no pattern yet";
        EXPECT_EQ(frm.cmdOK->text(), QStringLiteral("OK"));
        EXPECT_EQ(frm.cmdCancel->text(), QStringLiteral("Cancel"));
        QTest::keyClicks(frm.txtColumnValue, QStringLiteral("12"));
        shot(frm, QStringLiteral("filter-window"));
        frm.cmdOK->click();
    });
    doubleClick(assigned, cellPoint(assigned, 1, name));
    ASSERT_TRUE(checked);
    EXPECT_EQ(assigned->TextMatrix(1, name), QStringLiteral("Filter by:12"));
    // "112" contains 12 but does not begin with it, so it is hidden along with "AB1".
    EXPECT_EQ(shownNames(), (QStringList{"12", "123", "12b"}));
    shot(*assigned, QStringLiteral("filtered"));

    // The window shows the pattern in force; Cancel keeps it.
    expectFilterWindow([](frmColumnFilter& frm) {
        EXPECT_EQ(frm.txtColumnValue->text(), QStringLiteral("12"));
        // Changes the text in the window before Cancel, so that the old pattern in the cell proves
        // the typed text was dropped.
        QTest::keyClicks(frm.txtColumnValue, QStringLiteral("3"));
        frm.cmdCancel->click();
    });
    doubleClick(assigned, cellPoint(assigned, 1, name));
    EXPECT_EQ(assigned->TextMatrix(1, name), QStringLiteral("Filter by:12"));
    EXPECT_EQ(shownNames(), (QStringList{"12", "123", "12b"}));
    EXPECT_TRUE(shownErrors.shown.isEmpty());
}

TEST_F(SortFilter, APatternIsAPlainPrefixIgnoringCase)
{
    // Holds characters that are wildcards in pattern languages. They must match only themselves:
    // "*" shows "*" but not "x*" and not everything.
    const QStringList names = {"12", "123", "12b", "112", "AB1", "ab", "xab",
                               "*",  "x*",  "[",   "[a",  "%",   "a%"};
    fillNames(names);
    // The patterns are applied one after another to the same rows. "zz" hides them all, and the
    // empty pattern that follows must bring them all back.
    const struct
    {
        const char* pattern;
        QStringList shown;
    } cases[] = {
        {"12", {"12", "123", "12b"}}, {"ab", {"AB1", "ab"}}, {"AB1", {"AB1"}}, {"*", {"*"}},
        {"[", {"[", "[a"}},           {"%", {"%"}},          {"zz", {}},       {"", names},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        filterBy(name, QString::fromLatin1(c.pattern));
        EXPECT_EQ(shownNames(), c.shown);
        // The first character of an empty C string is the ending zero, which selects the "..."
        // text.
        EXPECT_EQ(assigned->TextMatrix(1, name),
                  kFilterBy + (*c.pattern ? QString::fromLatin1(c.pattern) : QStringLiteral("...")));
    }
    EXPECT_TRUE(shownErrors.shown.isEmpty());
}

TEST_F(SortFilter, PatternsOfTwoColumnsCombineAndEmptyingOneBringsTheOtherBack)
{
    QList<RowValues> rows;
    // "ab" fits rows 2, 3 and 5, and "3" fits rows 2, 4 and 5, since "35 bd" also begins with 3 as
    // text. Both together leave ab1 and ab4.
    const char* const data[][2] = {{"ab1", "3 rue"}, {"ab2", "4 rue"}, {"cd3", "3 av"}, {"ab4", "35 bd"}};
    for (int i = 0; i < 4; ++i)
        rows.append({{QStringLiteral("EQP_ID"), QString::number(i + 1)},
                     {QStringLiteral("EQP_NOM"), QString::fromLatin1(data[i][0])},
                     {QStringLiteral("ADRESSE"), QString::fromLatin1(data[i][1])}});
    fill(assigned, rows);
    filterBy(name, QStringLiteral("ab"));
    filterBy(street, QStringLiteral("3"));
    EXPECT_EQ(shownNames(), (QStringList{"ab1", "ab4"}));
    // Emptying the name pattern brings cd3 back, while ab2 on row 3 stays hidden because "4 rue"
    // still fails the street pattern.
    filterBy(name, QString());
    EXPECT_EQ(assigned->TextMatrix(1, name), QStringLiteral("Filter by:..."));
    EXPECT_EQ(shownNames(), (QStringList{"ab1", "cd3", "ab4"}));
    EXPECT_EQ(assigned->RowHeight(3), 0);
    EXPECT_EQ(assigned->RowHeight(2), assigned->RowHeight(0)) << "a shown row is as high as the header";
}

TEST_F(SortFilter, AFilterCellShorterThanItsLabelIsARecordedFailure)
{
    fillNames({"a", "b"});
    filterBy(name, QStringLiteral("a"));
    // Six characters, where the label before the pattern has ten, so no pattern can be cut from
    // the cell.
    assigned->SetTextMatrix(1, street, QStringLiteral("Filter"));
    colErreurs errors;
    EXPECT_FALSE(mdlFunctions::FlexGridDoColumnFilter(assigned, errors));
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->lNumErreur(), 5);
    EXPECT_EQ(errors.Item(1)->szFonction(), QStringLiteral("FlexGridDoColumnFilter"));
    EXPECT_EQ(errors.Item(1)->szModule(), QStringLiteral("mdlFunctions"));
    // The failure changes no row: "b" stays hidden by the earlier filter and "a" stays shown.
    EXPECT_EQ(shownNames(), QStringList{"a"}) << "the rows stay as they were";
    EXPECT_TRUE(assigned->Visible());

    // The user double-clicks that cell: the failure is shown, no window opens.
    doubleClick(assigned, cellPoint(assigned, 1, street));
    ASSERT_EQ(shownErrors.records().size(), 1);
    EXPECT_EQ(shownErrors.records().at(0).procedure, QStringLiteral("FlexGridFilterColumn"));
}

TEST_F(SortFilter, ADoubleClickOnAHeaderFitsTheColumnOrItsLeftNeighbour)
{
    fillNames({"a rather long name for a module", "b"});
    // The left edge of the name column in twips: the widths of the visible columns before it,
    // without the hidden ones.
    const int left = [&] {
        int sum = 0;
        for (int c = 0; c < name; ++c)
            if (assigned->ColIsVisible(c)) sum += assigned->ColWidth(c);
        return sum;
    }();
    const int width = assigned->ColWidth(name);
    const int headerY = assigned->RowHeight(0) / 2;
    // The expected width is the widest text of the column, header and filter row included, plus
    // 100 twips, rounded to a whole number.
    auto fitted = [&](int col) {
        float widest = 0;
        for (int r = 0; r < assigned->Rows(); ++r)
            widest = qMax(widest, mdlFunctions::GetTextWidth(assigned->TextMatrix(r, col)));
        return int(std::lrint(double(widest) + 100));
    };
    const int neighbour = name - 1; // EQP_ADRESSE_RADIO, shown
    ASSERT_TRUE(assigned->ColIsVisible(neighbour));
    // Both widths are worked out before the first double-click, from texts that fitting does not
    // change.
    const int expectedName = fitted(name);
    const int expectedNeighbour = fitted(neighbour);
    colErreurs errors;

    // The first tenth of a header belongs to the column on its left. Rounding up puts the position
    // on or just past that limit, so the name column itself is fitted and its neighbour keeps its
    // width.
    mdlFunctions::GridMouseX = qint32(std::ceil(left + 0.1 * width));
    mdlFunctions::GridMouseY = headerY;
    const int neighbourBefore = assigned->ColWidth(neighbour);
    ASSERT_TRUE(mdlFunctions::FlexGridDblClick(assigned, errors));
    EXPECT_EQ(assigned->ColWidth(name), expectedName);
    EXPECT_EQ(assigned->ColWidth(neighbour), neighbourBefore);

    // The column was fitted, so its left edge is where it was; one twip inside the first tenth.
    mdlFunctions::GridMouseX = qint32(std::ceil(left + 0.1 * assigned->ColWidth(name))) - 1;
    ASSERT_TRUE(mdlFunctions::FlexGridDblClick(assigned, errors));
    EXPECT_EQ(assigned->ColWidth(neighbour), expectedNeighbour);
    EXPECT_EQ(errors.Count(), 0);

    // The first tenth of the first shown column: its neighbour is the row numbers, not the
    // hidden EQP_ID.
    const int first = columnOf(assigned, QStringLiteral("EQP_ADRESSE_RADIO"));
    mdlFunctions::GridMouseX = assigned->ColWidth(1) + 1;
    ASSERT_EQ(mdlFunctions::FlexGridColAtX(assigned, mdlFunctions::GridMouseX()), first);
    ASSERT_TRUE(mdlFunctions::FlexGridDblClick(assigned, errors));
    // Simply taking the column before, 3 - 1 = 2, would have given the hidden EQP_ID a width.
    EXPECT_EQ(assigned->ColWidth(2), 0) << "EQP_ID stays hidden";

    // And by the mouse, in the middle of a header cell.
    assigned->SetColWidth(street, 300);
    // Real mouse events this time, so the position reaches the double-click code from the grid and
    // not from the test.
    doubleClick(assigned, cellPoint(assigned, 0, street));
    EXPECT_EQ(assigned->ColWidth(street), fitted(street));
}

TEST_F(SortFilter, ColumnsAndRowsUnderAPositionSkipHiddenAndScrolledOnes)
{
    fillNames({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"});
    // Equal widths make the edges easy to work out: column 3 starts right after the row numbers
    // and column 4 starts 1500 twips further.
    for (int c = 3; c < assigned->Cols(); ++c)
        assigned->SetColWidth(c, 1500);
    const int numbers = assigned->ColWidth(1);
    EXPECT_EQ(mdlFunctions::FlexGridColAtX(assigned, 0), 1) << "column 0 has no width";
    EXPECT_EQ(mdlFunctions::FlexGridColAtX(assigned, numbers - 1), 1);
    // Column 2 is hidden, so the position after the row numbers is in column 3.
    EXPECT_EQ(mdlFunctions::FlexGridColAtX(assigned, numbers), 3)
        << "a right edge belongs to the next column";
    EXPECT_EQ(mdlFunctions::FlexGridColAtX(assigned, numbers + 1500), 4);
    // Columns 3 and 4 are scrolled out of view while the fixed ones stay, so column 5 now begins
    // where column 3 did.
    ASSERT_TRUE(assigned->SetLeftCol(5));
    ASSERT_EQ(assigned->LeftCol(), 5);
    EXPECT_EQ(mdlFunctions::FlexGridColAtX(assigned, numbers), 5) << "just right of the fixed columns";
    EXPECT_EQ(mdlFunctions::FlexGridColAtX(assigned, numbers + 1499), 5);
    EXPECT_EQ(mdlFunctions::FlexGridColAtX(nullptr, 10), 0);
    vb::Err err;
    // Positions count from 0, so the total width is already one twip past the last shown column.
    // It gives error 381, while a null grid gives 0.
    mdlFunctions::FlexGridColAtX(assigned, mdlFunctions::FlexGridVisibleColsWidth(assigned), &err);
    EXPECT_EQ(err.number, 381) << "past the last shown column";

    const int header = assigned->RowHeight(0);
    const int filter = assigned->RowHeight(1);
    assigned->SetRowHeight(3, 0);
    EXPECT_EQ(mdlFunctions::FlexGridRowAtY(assigned, header + filter), 2);
    // The place under row 2 belongs to row 4, because row 3 has no height.
    EXPECT_EQ(mdlFunctions::FlexGridRowAtY(assigned, header + filter + assigned->RowHeight(2)), 4)
        << "row 3 is hidden";
    ASSERT_TRUE(assigned->SetTopRow(6));
    // The two fixed rows stay when the grid scrolls, so the first place below them is now row 6.
    EXPECT_EQ(mdlFunctions::FlexGridRowAtY(assigned, header + filter), 6);

    qint32 shownHeight = 0;
    for (int r = 0; r < assigned->Rows(); ++r)
        if (assigned->RowIsVisible(r)) shownHeight += assigned->RowHeight(r);
    EXPECT_EQ(mdlFunctions::FlexGridVisibleRowsHeight(assigned), shownHeight);
    // Twelve names and two fixed rows make 14 rows, so a sum over the rows in view must be below
    // 14 header heights.
    EXPECT_LT(shownHeight, header * 14) << "rows scrolled out of view do not count";
    EXPECT_EQ(mdlFunctions::FlexGridVisibleRowsHeight(nullptr), 0);

    EXPECT_EQ(mdlFunctions::FlexGridGetCell(assigned, 7, name), QStringLiteral("f"));
    // Reading a cell through this helper makes it the current cell, and so does writing one below.
    // A caller that needs its old position must keep it itself.
    EXPECT_EQ(assigned->Row(), 7);
    EXPECT_EQ(assigned->Col(), name);
    ASSERT_TRUE(mdlFunctions::FlexGridSetCell(assigned, 8, name, QStringLiteral("written")));
    EXPECT_EQ(assigned->TextMatrix(8, name), QStringLiteral("written"));
    EXPECT_EQ(assigned->Row(), 8);
}
