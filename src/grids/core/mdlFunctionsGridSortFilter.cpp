/*
 * Sorts a grid by one column and hides the rows that miss a prefix, with the state for both read
 * back from the grid on the next call. A sort takes the column's DataType from the descriptor,
 * picks a direction from ColData and stores it there, so a later replay needs no descriptor. A
 * filter edit goes from the filter cell through the window and back into the cell; a separate pass
 * then reads the filter cells and sets row heights. The public routines record a runtime error
 * under their own name and return false.
 */
#include "grids/core/mdlFunctionsGridSortFilter.h"

#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "grids/core/GridDescriptor.h"
#include "grids/core/frmColumnFilter.h"
#include "grids/core/mdlFunctionsGridCells.h"
#include "model/clsFlexGrid.h"
#include "model/clsFlexGridColumn.h"
#include "model/colFlexGridColumns.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridModel.h"

#include <QStringList>

namespace mdlFunctions {

namespace {

const QString kMdlFunctionsGridSortFilterModule = QStringLiteral("mdlFunctions");
const QString kNoPattern = QStringLiteral("...");
// Column 1 holds the row numbers and gets no filter text at lay-out, so reading a pattern there
// could raise error 5.
constexpr int kFirstFilteredCol = 2;
constexpr int kMdlFunctionsGridSortFilterFirstDataRow = 2;

struct SortKinds
{
    qint32 dataType;
    int ascending;
    int descending;
};

constexpr SortKinds kSortKinds[] = {
    {2, platform::FlexGridModel::sortNumericAscending, platform::FlexGridModel::sortNumericDescending},
    {8, platform::FlexGridModel::sortStringNoCaseAscending,
     platform::FlexGridModel::sortStringNoCaseDescending},
};

// An unlisted type gets sortNone for both directions, so the toggle in FlexGridSortColumn yields
// sortNone each time.
SortKinds sortKindsOf(qint32 dataType)
{
    for (const SortKinds& kinds : kSortKinds)
        if (kinds.dataType == dataType) return kinds;
    return {dataType, platform::FlexGridModel::sortNone, platform::FlexGridModel::sortNone};
}

bool mdlFunctionsGridSortFilterFail(colErreurs& errors, const vb::Err& err, const char* procedure)
{
    errors.AddRuntime(err, kMdlFunctionsGridSortFilterModule, QString::fromLatin1(procedure));
    return false;
}

// The descriptor column shown in the grid column: after a rearrangement by the column chooser
// the list position no longer tells it, its intPosColumn does.
std::shared_ptr<clsFlexGridColumn> describedColumn(const clsFlexGrid& descriptor, int col, vb::Err& err)
{
    for (const auto& column : descriptor.colColumns->NewEnum())
        if (column->intPosColumn == col) return column;
    err.raise(vb::errSubscript);
    return nullptr;
}

// The pattern of a filter cell: its text after text 116; "..." for none. A cell shorter than
// text 116 holds no pattern at all: error 5.
bool patternOf(const QString& cell, const QString& filterBy, QString& pattern, vb::Err& err)
{
    // Only the length is compared, not the wording. With "Filter by:" (10 characters), "Filter
    // by:AB" gives "AB", and a cell holding just those 10 characters gives an empty pattern.
    if (cell.size() < filterBy.size()) {
        err.raise(vb::errInvalidCall);
        return false;
    }
    pattern = cell.mid(filterBy.size());
    return true;
}

// The patterns of the columns from 2 on, upper-cased; an empty text where there is none.
bool columnPatterns(platform::FlexGrid* grid, QStringList& patterns, vb::Err& err)
{
    const QString filterBy = mdlResources::GetResString(sharedtexts::kFilterBy);
    patterns.clear();
    for (int c = 0; c < grid->Cols(); ++c) {
        QString pattern;
        if (c >= kFirstFilteredCol && !patternOf(grid->TextMatrix(1, c, &err), filterBy, pattern, err))
            return false;
        // Columns 0 and 1 get empty entries too, so that an index in the list is also the grid
        // column, as rowMatches expects.
        patterns.append(pattern == kNoPattern ? QString() : pattern.toUpper());
    }
    return true;
}

bool rowMatches(platform::FlexGrid* grid, int row, const QStringList& patterns)
{
    for (int c = kFirstFilteredCol; c < patterns.size(); ++c) {
        const QString& pattern = patterns.at(c);
        if (pattern.isEmpty()) continue;
        // Pattern "AB" accepts "ab12" because only its first two characters are compared. One
        // mismatch rejects the row, so the patterns of several columns must all hold.
        if (grid->TextMatrix(row, c).left(pattern.size()).toUpper() != pattern) return false;
    }
    return true;
}

} // namespace

bool FlexGridSortColumn(platform::FlexGrid* grid, int col, colErreurs& errors)
{
    vb::Err err;
    const auto descriptor = GridDescriptor::Of(grid, &err);
    const auto column = descriptor ? describedColumn(*descriptor, col, err) : nullptr;
    if (!column) return mdlFunctionsGridSortFilterFail(errors, err, "FlexGridSortColumn");
    const SortKinds kinds = sortKindsOf(column->DataType);
    // FlexGridDoSortColumn sorts by each non-zero word it meets, so a word left in another column
    // would sort the rows a second time.
    for (int c = 1; c < grid->Cols(); ++c)
        if (c != col) grid->SetColData(c, 0);
    if (!grid->SetCol(col, &err)) return mdlFunctionsGridSortFilterFail(errors, err, "FlexGridSortColumn");
    // For type 2, a word of 0 or the descending kind gives ascending; the ascending kind gives
    // descending.
    const int kind = grid->ColData(col) == kinds.ascending ? kinds.descending : kinds.ascending;
    if (!grid->SetSort(kind, &err)) return mdlFunctionsGridSortFilterFail(errors, err, "FlexGridSortColumn");
    // Stored only after the sort succeeded, so a failed one does not turn the direction for the
    // next click.
    grid->SetColData(col, kind);
    return true;
}

// Applies the stored kind as it stands, without toggling. The sorted column is left as the current
// one; with no stored kind nothing changes and the result is true.
bool FlexGridDoSortColumn(platform::FlexGrid* grid, colErreurs& errors)
{
    if (!grid)
        return mdlFunctionsGridSortFilterFail(errors, vb::makeErr(vb::errObjectNotSet),
                                              "FlexGridDoSortColumn");
    vb::Err err;
    for (int c = 1; c < grid->Cols(); ++c) {
        const qint32 kind = grid->ColData(c);
        if (kind == 0) continue;
        grid->SetCol(c);
        if (!grid->SetSort(kind, &err))
            return mdlFunctionsGridSortFilterFail(errors, err, "FlexGridDoSortColumn");
    }
    return true;
}

bool FlexGridFilterColumn(platform::FlexGrid* grid, int col, colErreurs& errors)
{
    if (!grid)
        return mdlFunctionsGridSortFilterFail(errors, vb::makeErr(vb::errObjectNotSet),
                                              "FlexGridFilterColumn");
    const QString filterBy = mdlResources::GetResString(sharedtexts::kFilterBy);
    vb::Err err;
    QString pattern;
    const QString cell = FlexGridGetCell(grid, 1, col, &err);
    if (err || !patternOf(cell, filterBy, pattern, err))
        return mdlFunctionsGridSortFilterFail(errors, err, "FlexGridFilterColumn");
    if (pattern == kNoPattern) pattern.clear();
    const QString header = FlexGridGetCell(grid, 0, col, &err);
    if (err) return mdlFunctionsGridSortFilterFail(errors, err, "FlexGridFilterColumn");

    // The block destroys the window before the cell is written and the rows are filtered.
    bool confirmed = false;
    {
        frmColumnFilter window;
        if (!window.OpenWindow(header, pattern, confirmed, errors)) return false;
    }
    // Cancelling counts as success and leaves the cell and the rows untouched.
    if (!confirmed) return true;
    // An empty pattern is written as "...", which the next read turns back into an empty one.
    FlexGridSetCell(grid, 1, col, filterBy + (pattern.isEmpty() ? kNoPattern : pattern));
    return FlexGridDoColumnFilter(grid, errors);
}

bool FlexGridDoColumnFilter(platform::FlexGrid* grid, colErreurs& errors)
{
    if (!grid)
        return mdlFunctionsGridSortFilterFail(errors, vb::makeErr(vb::errObjectNotSet),
                                              "FlexGridDoColumnFilter");
    vb::Err err;
    QStringList patterns;
    // The patterns are read before anything changes: a bad filter cell leaves every row as it was.
    if (!columnPatterns(grid, patterns, err))
        return mdlFunctionsGridSortFilterFail(errors, err, "FlexGridDoColumnFilter");
    // The grid is hidden while the heights change, and a grid that was already hidden stays so. An
    // early return added before the restore would leave it invisible.
    const bool wasVisible = grid->Visible();
    grid->SetVisible(false);
    const int shownHeight = grid->RowHeight(0);
    for (int r = kMdlFunctionsGridSortFilterFirstDataRow; r < grid->Rows(); ++r)
        grid->SetRowHeight(r, rowMatches(grid, r, patterns) ? shownHeight : 0);
    grid->SetVisible(wasVisible);
    return true;
}

} // namespace mdlFunctions
