// The main window's grids laid out from their descriptors, translated after a language switch,
// and sized to their contents.
#include "GridsFixture.h"

#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "grids/core/mdlFunctionsGridCells.h"
#include "grids/core/mdlScreenFunctionsGrids.h"
#include "model/clsFlexGrid.h"
#include "model/clsFlexGridColumn.h"
#include "model/colFlexGridColumns.h"
#include "model/colFlexGrids.h"
#include "model/mdlCollectionsFunctionsGrids.h"
#include "model/mdlFunctions.h"
#include "platform/ui/Twips.h"

#include <cmath>

using namespace gridtest;

namespace {

// The names serve twice: grid(name) fetches the widget, and descriptorOf finds the descriptor
// under the widget's object name. The order matters to nothing here but the traces.
const char* const kMainWindowGrids[] = {
    "msgConcentrateurs",    "msgRepeteurs",        "msgFlowMeters",
    "msgNodarras",          "msgNodarrasAffectes", "msgFlowMetersAffectes",
    "msgRepeteursAffectes", "msgInfoEquipement",   "msgTester",
};
const QString kFilterCell = QStringLiteral("Filter by:...");

// Rounds the measured width to whole twips, so that it can be compared with the integer ColWidth
// returns.
int charsWidth(int n)
{
    return int(std::lrint(mdlFunctions::GetCharsWidth(n)));
}

// Half to even, by integers: the expectation does not lean on the code's rounding.
qint64 roundHalfEven(qint64 numerator, qint64 denominator)
{
    // Meant for a numerator that is not negative: in C++ the remainder takes the sign of the
    // numerator, and the comparisons below would then never round away from zero.
    const qint64 q = numerator / denominator;
    // Comparing twice the remainder with the denominator finds the half without a fraction. For
    // 7/2 the quotient is 3 and twice is 2, a tie on an odd quotient, so 4; for 5/2 the tie falls
    // on the even 2, which stays.
    const qint64 twice = 2 * (numerator % denominator);
    if (twice > denominator || (twice == denominator && q % 2 != 0)) return q + 1;
    return q;
}

// A column from 3 on fitted to its header and filter cells: the wider of them plus 240 twips.
qint64 fittedToHeader(platform::FlexGrid* grid, int col)
{
    // Starting from 0 gives a column with empty fixed cells a width of 240, the padding alone.
    float widest = 0;
    // The fixed rows are the header and the filter row, or the header alone in msgInfoEquipement,
    // so one loop serves both kinds of grid.
    for (int r = 0; r < grid->FixedRows(); ++r)
        widest = qMax(widest, mdlFunctions::GetTextWidth(grid->TextMatrix(r, col)));
    // The padding is added in double and the sum rounded once, so no rounding is done on the text
    // width alone.
    return std::lrint(double(widest) + 240);
}

// What a column from 3 on measures right after the layout: fitted to its header, plus the share
// of the spare width when the grid is wider than the fitted columns are.
int widthAfterLayout(platform::FlexGrid* grid, int col)
{
    // Only the columns from 3 on are summed; columns 0 to 2 keep their descriptor widths and do
    // not count against the grid's width.
    qint64 total = 0;
    for (int c = 3; c < grid->Cols(); ++c)
        total += fittedToHeader(grid, c);
    // The grid's width is taken in twips, the unit of the column widths, not in pixels.
    const qint64 width = twips::Width(grid);
    if (width <= total) return int(fittedToHeader(grid, col));
    // The spare is divided by the number of columns less one, although only those from 3 on
    // receive a share. With 27 columns and 2600 spare twips a share is 2600/26 = 100, less 1 = 99;
    // 24 columns take 2376 and 224 stay free.
    return int(fittedToHeader(grid, col) + roundHalfEven(width - total, grid->Cols() - 1) - 1);
}

// Asks the global collection at each call, so after a test has replaced that collection it returns
// the new descriptors, not those the grids were first laid out from.
std::shared_ptr<clsFlexGrid> descriptorOf(platform::FlexGrid* grid)
{
    return mdlFunctions::FlexGrids()->Item(grid->objectName());
}

} // namespace

// Compares the grids with the descriptors themselves rather than with fixed texts, so a column
// added to a descriptor needs no change here. What depends on the kind of grid is chosen by the
// info flag.
TEST_F(GridsTest, EveryGridIsLaidOutFromItsDescriptor)
{
    layOut();
    for (const char* name : kMainWindowGrids) {
        SCOPED_TRACE(name);
        platform::FlexGrid* g = grid(name);
        const auto descriptor = descriptorOf(g);
        const auto columns = descriptor->colColumns->NewEnum();
        // The property list is the one grid with a single fixed row and column and no filter row,
        // hence the separate counts below.
        const bool info = QLatin1String(name) == QLatin1String("msgInfoEquipement");
        // The grid has one column more than its descriptor lists; column 0 is collapsed to width
        // 0, as checked below.
        EXPECT_EQ(g->Cols(), columns.size() + 1);
        // In both cases one row more than the fixed ones: a fresh layout leaves a single empty row
        // below them.
        EXPECT_EQ(g->Rows(), info ? 2 : 3);
        EXPECT_EQ(g->FixedRows(), info ? 1 : 2);
        EXPECT_EQ(g->FixedCols(), info ? 1 : 2);
        EXPECT_EQ(g->ColWidth(0), 0);
        EXPECT_EQ(g->Row(), 0);
        // White behind black text.
        EXPECT_EQ(g->BackColorSel(), 0xFFFFFFu);
        EXPECT_EQ(g->ForeColorSel(), 0u);
        for (const auto& column : columns) {
            // Cells are addressed by the position stored in the column, not by the place the loop
            // has reached.
            const int c = column->intPosColumn;
            EXPECT_EQ(g->TextMatrix(0, c), column->strColumnDisplay) << c;
            EXPECT_EQ(g->ColAlignment(c), column->Alignment) << c;
            if (info)
                EXPECT_EQ(g->TextMatrix(1, c), QString()) << "no filter cells";
            else
                EXPECT_EQ(g->TextMatrix(1, c), column->blnIsSelectColumn ? QString() : kFilterCell) << c;
        }
        if (!info) {
            EXPECT_EQ(g->ColWidth(1), charsWidth(2)) << "the row numbers, two X wide";
            // Column 2 holds the record's identifier, under another name in msgTester; only as
            // EQP_ID is it required to have width 0.
            const QString second = descriptor->colColumns->ItemAt(2)->strColumnName;
            EXPECT_EQ(second, QLatin1String(QLatin1String(name) == QLatin1String("msgTester") ? "TESTER_INDEX"
                                                                                              : "EQP_ID"));
            if (second == QLatin1String("EQP_ID")) {
                EXPECT_EQ(g->ColWidth(2), 0) << "EQP_ID is hidden";
            }
        }
    }
    EXPECT_TRUE(shownErrors.shown.isEmpty());
    shot(host(), QStringLiteral("layout"));
}

// Each grid is checked, also those that must have no tip, so a tip set on one grid too many fails
// as well.
TEST_F(GridsTest, TheGridsADoubleClickEditsCarryTheToolTip)
{
    layOut();
    const QString tip = mdlResources::GetResString(488);
    // The text is pinned before it is used: were the resource missing and the text empty, grids
    // with and without a tip would compare equal and the loop would prove nothing.
    ASSERT_EQ(tip, QStringLiteral(
                       "Double click the top left cell to select columns or first column to edit the item."));
    for (const char* name : kMainWindowGrids) {
        const bool hasTip = QStringList{"msgConcentrateurs", "msgFlowMeters", "msgFlowMetersAffectes",
                                        "msgRepeteurs", "msgRepeteursAffectes"}
                                .contains(QLatin1String(name));
        EXPECT_EQ(grid(name)->ToolTipText(), hasTip ? tip : QString()) << name;
    }
}

// Both branches of widthAfterLayout are met: the loop takes whichever applies to each grid, and
// msgFlowMeters is then held to the narrow case.
TEST_F(GridsTest, RightAfterTheLayoutTheColumnsShareTheSpareWidth)
{
    layOut();
    for (const char* name : kMainWindowGrids) {
        SCOPED_TRACE(name);
        platform::FlexGrid* g = grid(name);
        for (int c = 3; c < g->Cols(); ++c) {
            EXPECT_EQ(g->ColWidth(c), widthAfterLayout(g, c)) << c;
            // no column cuts its header
            EXPECT_GE(g->ColWidth(c), std::lrint(mdlFunctions::GetTextWidth(g->TextMatrix(0, c)) + 240)) << c;
        }
    }
    // A grid narrower than its fitted columns keeps them so.
    platform::FlexGrid* modules = grid("msgFlowMeters");
    // Summed here again, apart from widthAfterLayout, to prove which case the grid is in.
    qint64 fitted = 0;
    for (int c = 3; c < modules->Cols(); ++c)
        fitted += fittedToHeader(modules, c);
    // Without this condition the next check could fail merely because the window had become wide
    // enough to spread the columns.
    ASSERT_LT(twips::Width(modules), fitted);
    EXPECT_EQ(modules->ColWidth(5), fittedToHeader(modules, 5));
    // The descriptor's widths survive only in columns 0 to 2.
    EXPECT_EQ(grid("msgConcentrateurs")->ColWidth(1), charsWidth(2));
}

TEST_F(GridsTest, AGridWiderThanSixteenBitsOfSpareTwipsSharesItWithoutAnError)
{
    platform::FlexGrid* g = grid("msgConcentrateurs");
    // The width must be set before layOut, since the layout computes the shares from the width it
    // finds.
    g->resize(5000, g->height());
    // At 15 twips to the pixel, 5000 pixels are 75000 twips.
    ASSERT_EQ(twips::Width(g), 75000);
    layOut();
    // 75000 twips wide, 24 columns from column 3 on fitted to their headers: the spare, more than
    // 16 bits hold, in 26 shares.
    ASSERT_EQ(g->Cols(), 27);
    qint64 fitted = 0;
    for (int c = 3; c < g->Cols(); ++c)
        fitted += fittedToHeader(g, c);
    // 32767 is the largest signed 16-bit value; a smaller spare would pass without exercising the
    // large sum this test is about.
    ASSERT_GT(75000 - fitted, 32767);
    EXPECT_EQ(g->ColWidth(3), fittedToHeader(g, 3) + roundHalfEven(75000 - fitted, 26) - 1);
    EXPECT_TRUE(shownErrors.shown.isEmpty());
}

// Calls SizeColumns directly on a grid already laid out, first with data and no spreading, then
// with spreading asked for but no row to measure.
TEST_F(GridsTest, SizeColumnsFitsTheWidestCellAndSpreadsOnlyWithDataRows)
{
    layOut();
    platform::FlexGrid* g = grid("msgConcentrateurs");
    const int name = columnOf(g, QStringLiteral("EQP_NOM"));
    const QString longest = QStringLiteral("The concentrator of the harbour");
    // The longer name is in the second row, so a measure that stopped at the first data row would
    // give too small a width.
    fill(g, {{{QStringLiteral("EQP_ID"), QStringLiteral("1")},
              {QStringLiteral("EQP_NOM"), QStringLiteral("North")}},
             {{QStringLiteral("EQP_ID"), QStringLiteral("2")}, {QStringLiteral("EQP_NOM"), longest}}});
    mdlScreenFunctions::SizeColumns(g, false, 3, 2);
    // Exactly the text plus padding, with no share added, because the call passed false.
    EXPECT_EQ(g->ColWidth(name), int(std::lrint(double(mdlFunctions::GetTextWidth(longest)) + 240)));
    const int comment = columnOf(g, QStringLiteral("EQP_COMM"));
    EXPECT_EQ(g->ColWidth(comment), fittedToHeader(g, comment)) << "empty cells: the header and filter cells";
    EXPECT_EQ(g->ColWidth(2), 0) << "left of the first column: untouched";

    // One row only, measured from row 1 on: nothing is measured and nothing spread.
    ASSERT_TRUE(g->SetFixedRows(0));
    ASSERT_TRUE(g->SetRows(1));
    mdlScreenFunctions::SizeColumns(g, true, 3, 1);
    // A widest text of 0 plus the 240 padding; any share of the spare width would make the columns
    // wider.
    for (int c = 3; c < g->Cols(); ++c)
        EXPECT_EQ(g->ColWidth(c), 240) << c;
    EXPECT_TRUE(shownErrors.shown.isEmpty());
}

// The hub grids are the two whose names begin with msgNodarras; the other seven of the nine must
// show the texts of the rebuilt descriptors.
TEST_F(GridsTest, ALanguageSwitchTranslatesSevenGridsAndLeavesTheHubGrids)
{
    layOut();
    platform::FlexGrid* concentrators = grid("msgConcentrateurs");
    const int client = columnOf(concentrators, QStringLiteral("CCR_NUM_CLIENT"));
    const int address = columnOf(concentrators, QStringLiteral("EQP_ADRESSE_RADIO"));
    // A pattern as a user would have typed it, to show that translation rewrites the whole filter
    // cell and not just its prefix.
    concentrators->SetTextMatrix(1, address, QStringLiteral("Filter by:0012"));
    EXPECT_GE(concentrators->ColWidth(client),
              std::lrint(mdlFunctions::GetTextWidth(concentrators->TextMatrix(0, client)) + 240))
        << "the first layout fits a long header";
    // Copied before the switch, because afterwards neither the translated grids nor the rebuilt
    // descriptors can supply the English texts.
    QMap<QString, QStringList> englishHeaders;
    for (const char* name : kMainWindowGrids)
        for (int c = 0; c < grid(name)->Cols(); ++c)
            englishHeaders[QLatin1String(name)].append(grid(name)->TextMatrix(0, c));

    // The language is set before the collection is built: TranslateFlexGrids copies the display
    // texts the descriptors hold, so descriptors built earlier would bring the English ones back.
    mdlResources::lngLanguageID = 1036;
    mdlFunctions::FlexGrids = std::make_shared<colFlexGrids>();
    colErreurs errors;
    ASSERT_TRUE(mdlCollectionsFunctions::InitFlexGridsCollections(*mdlFunctions::FlexGrids(), errors));
    ASSERT_TRUE(mdlScreenFunctions::TranslateFlexGrids(*mdlFunctions::FlexGrids(), errors))
        << errors.GetString().toStdString();
    EXPECT_EQ(errors.Count(), 0);

    // Checked against the literal French text, so that a lookup answering in English cannot
    // satisfy the comparisons below.
    const QString filterFr = mdlResources::GetResString(116) + QStringLiteral("...");
    ASSERT_EQ(filterFr, QStringLiteral("Filtrer par :..."));
    for (const char* name : kMainWindowGrids) {
        SCOPED_TRACE(name);
        platform::FlexGrid* g = grid(name);
        // The prefix matches msgNodarras and msgNodarrasAffectes. Their headers are compared with
        // the saved ones, since their descriptors are already French.
        if (QLatin1String(name).startsWith(QLatin1String("msgNodarras"))) {
            for (int c = 0; c < g->Cols(); ++c)
                EXPECT_EQ(g->TextMatrix(0, c), englishHeaders[QLatin1String(name)].at(c)) << "kept: " << c;
            EXPECT_EQ(g->TextMatrix(1, 3), kFilterCell);
            continue;
        }
        const auto descriptor = descriptorOf(g);
        for (const auto& column : descriptor->colColumns->NewEnum()) {
            const int c = column->intPosColumn;
            EXPECT_EQ(g->TextMatrix(0, c), column->strColumnDisplay) << c;
            // Filter texts are expected only right of the fixed columns, and the property list is
            // left out because its descriptor has no filter row.
            if (c >= g->FixedCols() && descriptor->HasFilterRow) {
                EXPECT_EQ(g->TextMatrix(1, c), filterFr) << c;
            }
        }
    }
    EXPECT_EQ(grid("msgNodarras")
                  ->TextMatrix(0, columnOf(grid("msgNodarras"), QStringLiteral("EQP_ADRESSE_RADIO"))),
              QStringLiteral("Radio address"));
    EXPECT_EQ(concentrators->TextMatrix(0, address), QStringLiteral("Adresse radio"));
    EXPECT_EQ(concentrators->TextMatrix(1, address), filterFr) << "the pattern is cleared from view";
    // The header is longer than its one character, the filter cell under it longer still: the
    // column is sized again and takes the filter cell, so that the French cell is not cut.
    const QString header = concentrators->TextMatrix(0, client);
    EXPECT_GT(header.size(), 1);
    EXPECT_GT(filterFr.size(), header.size());
    EXPECT_GE(concentrators->ColWidth(client), std::lrint(mdlFunctions::GetTextWidth(filterFr) + 240));
    // The hidden id column stays hidden.
    for (const char* name : kMainWindowGrids) {
        // A descriptor without an EQP_ID column, such as that of msgTester, gives null here and is
        // passed over.
        if (const auto id = descriptorOf(grid(name))->colColumns->Item(QStringLiteral("EQP_ID"))) {
            EXPECT_EQ(grid(name)->ColWidth(id->intPosColumn), 0) << name;
        }
    }
    shot(host(), QStringLiteral("layout-french"));
}

// The grids are laid out one after another and the first failure ends the run, so what stands
// before and after msgNodarras shows where it stopped.
TEST_F(GridsTest, AGridWithoutDescriptorIsOneRecordAndStopsTheGridsAfterIt)
{
    // Removed before the only layout call of this test; layOut is not used, because the grids must
    // still be as the window made them.
    ASSERT_TRUE(mdlFunctions::FlexGrids()->Remove(QStringLiteral("msgNodarras")));
    colErreurs errors;
    EXPECT_FALSE(mdlScreenFunctions::InitFlexGrids(*mdlFunctions::FlexGrids(), errors));
    ASSERT_EQ(errors.Count(), 1);
    EXPECT_EQ(errors.Item(1)->lNumErreur(), 5);
    EXPECT_EQ(errors.Item(1)->szFonction(), QStringLiteral("InitFlexGrid"));
    EXPECT_EQ(errors.Item(1)->szModule(), QStringLiteral("mdlScreenFunctions"));
    // Two fixed rows are the sign of a finished layout.
    for (const char* before : {"msgConcentrateurs", "msgRepeteurs", "msgFlowMeters"})
        EXPECT_EQ(grid(before)->FixedRows(), 2) << before << " was laid out";
    // A laid-out grid of this kind has 3 rows, so 2 means untouched. msgInfoEquipement could not
    // tell, as it has 2 rows after a layout too.
    for (const char* after : {"msgNodarras", "msgNodarrasAffectes", "msgFlowMetersAffectes", "msgTester"})
        EXPECT_EQ(grid(after)->Rows(), 2) << after << " was not laid out";

    // A fresh collection, so that the two records are numbers 1 and 2: first the null grid, then
    // the grid whose descriptor was removed.
    colErreurs more;
    EXPECT_FALSE(mdlScreenFunctions::InitFlexGrid(*mdlFunctions::FlexGrids(), nullptr, more));
    EXPECT_FALSE(
        mdlScreenFunctions::TranslateFlexGrid(*mdlFunctions::FlexGrids(), grid("msgNodarras"), more));
    ASSERT_EQ(more.Count(), 2);
    EXPECT_EQ(more.Item(1)->szDescription(), QStringLiteral("Invalid FlexGrid object !"));
    // A null grid is reported with number 0 and a text, unlike the missing descriptor above with
    // its 5.
    EXPECT_EQ(more.Item(1)->lNumErreur(), 0);
    EXPECT_EQ(more.Item(2)->szFonction(), QStringLiteral("TranslateFlexGrid"));
}

// The dialog's grid is laid out by a single InitFlexGrid call, the main window's by layOut; equal
// headers show that both draw on the same columns.
TEST_F(GridsTest, APairingDialogLaysOutItsGridFromTheSharedColumnSet)
{
    PairingDialog dialog;
    dialog.show();
    colErreurs errors;
    ASSERT_TRUE(
        mdlScreenFunctions::InitFlexGrid(*mdlFunctions::FlexGrids(), dialog.msgRepeteursNoAffected, errors));
    // Needed for the comparison: until then msgRepeteurs has no headers from its descriptor.
    layOut();
    for (int c = 0; c < grid("msgRepeteurs")->Cols(); ++c)
        EXPECT_EQ(dialog.msgRepeteursNoAffected->TextMatrix(0, c), grid("msgRepeteurs")->TextMatrix(0, c))
            << c;
    shot(dialog, QStringLiteral("pairing-dialog"));
}
