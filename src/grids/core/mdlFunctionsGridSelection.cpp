#include "grids/core/mdlFunctionsGridSelection.h"

#include "core/ErrorDisplay.h"
#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "grids/core/GridDescriptor.h"
#include "grids/core/mdlFunctionsGridCells.h"
#include "grids/core/mdlFunctionsGridSortFilter.h"
#include "model/clsFlexGrid.h"
#include "model/mdlFunctions.h"
#include "platform/PlainNumberText.h"
#include "platform/Vb.h"
#include "platform/ui/FlexGrid.h"

#include <QHash>
#include <QObject>

#include <algorithm>
#include <cmath>

namespace mdlFunctions {

namespace {

const QString kMdlFunctionsGridSelectionModule = QStringLiteral("mdlFunctions");
// The first column that carries a row's mark, and the one the readers inspect.
constexpr int kFirstMarkedCol = 2;
constexpr int kMdlFunctionsGridSelectionIdCol = 2;
constexpr int kRightCentre = 7;

// A row's id as CLng reads it; a plain whole number, as ids are, without the general reader.
bool rowId(const QString& text, qint32& id, vb::Err* err)
{
    double whole = 0;
    if (platform::ReadPlainWhole(text, whole) && whole >= -2147483648.0 && whole <= 2147483647.0) {
        id = qint32(whole);
        return true;
    }
    return vb::CLng(QVariant(text), id, err);
}

// Whether text is n written in decimal digits (n >= 0), read without writing n out.
bool isNumberText(const QString& text, int n)
{
    qsizetype at = text.size();
    do {
        if (at == 0 || text.at(--at) != QChar(u'0' + n % 10)) return false;
        n /= 10;
    } while (n > 0);
    return at == 0;
}

// The number column as wide as its largest number, the numbers to the right.
bool numberColumn(platform::FlexGrid* grid, int numberCol, int n)
{
    const int digits = int(QString::number(n).size());
    grid->SetColWidth(numberCol, int(std::lrint(GetCharsWidth(digits + 1))));
    grid->SetColAlignment(numberCol, kRightCentre);
    return true;
}

// What restoring keeps of a grid between calls, each part valid while its column's stamp is the
// one it was read at: the stamp at which the running numbers were written, and the rows of each
// id (the first row whose id is no number ends what was read, with its error).
struct KeptRows
{
    quint64 numbered = 0;
    quint64 ids = 0;
    QHash<qint32, QList<int>> rowsOfId;
    int unreadRow = 0;
    vb::Err unreadError;
};

KeptRows& keptRowsOf(platform::FlexGrid* grid)
{
    static QHash<const platform::FlexGrid*, KeptRows> kept;
    auto it = kept.find(grid);
    if (it == kept.end()) {
        it = kept.insert(grid, KeptRows());
        QObject::connect(grid, &QObject::destroyed, [grid] { kept.remove(grid); });
    }
    return *it;
}

void readIds(platform::FlexGrid* grid, int idCol, KeptRows& kept)
{
    kept.rowsOfId.clear();
    kept.unreadRow = grid->Rows();
    kept.unreadError = vb::Err();
    for (int r = grid->FixedRows(); r < grid->Rows(); ++r) {
        qint32 id = 0;
        if (!rowId(grid->TextMatrix(r, idCol), id, &kept.unreadError)) {
            kept.unreadRow = r;
            break;
        }
        kept.rowsOfId[id].append(r);
    }
    kept.ids = grid->Generation(idCol);
}

bool fail(colErreurs& errors, const vb::Err& err, const char* procedure)
{
    errors.AddRuntime(err, kMdlFunctionsGridSelectionModule, QString::fromLatin1(procedure));
    return false;
}

// Whether the mouse lies on the grid's rows and columns.
bool mouseOnCells(platform::FlexGrid* grid)
{
    return GridMouseY() < FlexGridVisibleRowsHeight(grid) && GridMouseX() < FlexGridVisibleColsWidth(grid);
}

// Below the header row and the filter row.
bool mouseBelowFixedRows(platform::FlexGrid* grid, vb::Err& err)
{
    return GridMouseY() > grid->RowHeight(0, &err) + grid->RowHeight(1, &err);
}

bool paintRow(platform::FlexGrid* grid, int row, quint32 colour, vb::Err& err)
{
    const int height = grid->RowHeight(row, &err);
    if (err) return false;
    if (height <= 0) return true;
    grid->SetRow(row);
    for (int c = kFirstMarkedCol; c < grid->Cols(); ++c) {
        grid->SetCol(c);
        grid->SetCellBackColor(colour);
    }
    return true;
}

// Toggles each row from Row to RowSel, drawing as the grid is set to.
bool toggleEachRow(platform::FlexGrid* grid, colErreurs& errors)
{
    vb::Err err;
    bool result = true;
    const int first = qMin(grid->Row(), grid->RowSel());
    const int last = qMax(grid->Row(), grid->RowSel());
    for (int r = first; r <= last; ++r) {
        if (!grid->SetRow(r, &err)) break;
        const quint32 colour = grid->CellBackColor() == SelectedColor() ? 0 : SelectedColor();
        if (!FlexGridChangeRowBackColor(grid, r, colour, errors)) result = false;
    }
    if (err) return fail(errors, err, "FlexGridActiveRow");
    return result;
}

bool toggleRows(platform::FlexGrid* grid, colErreurs& errors)
{
    if (!grid) return fail(errors, vb::makeErr(vb::errObjectNotSet), "FlexGridActiveRow");
    grid->SetRedraw(false);
    const bool result = toggleEachRow(grid, errors);
    grid->SetRedraw(true);
    return result;
}

} // namespace

bool FlexGridClick(platform::FlexGrid* grid, colErreurs& errors)
{
    if (!grid || !mouseOnCells(grid)) return true;
    vb::Err err;
    // The row-number column (and column 0): a double click there edits the row's device.
    if (GridMouseX() <= grid->ColWidth(1, &err)) return err ? fail(errors, err, "FlexGridClick") : true;
    if (GridMouseY() < grid->RowHeight(0)) {
        const qint16 col = FlexGridColAtX(grid, GridMouseX(), &err);
        if (err) return fail(errors, err, "FlexGridClick");
        if (!FlexGridSortColumn(grid, col, errors)) return false;
        if (!FlexGridRestoreSelection(grid, true, &err)) return fail(errors, err, "FlexGridClick");
        return true;
    }
    const bool onDataRow = mouseBelowFixedRows(grid, err);
    if (err) return fail(errors, err, "FlexGridClick");
    if (!onDataRow) return true;
    const bool result = FlexGridActiveRow(grid, errors);
    if (!FlexGridSaveSelection(grid, &err)) return fail(errors, err, "FlexGridClick");
    return result;
}

bool FlexGridRowClicked(platform::FlexGrid* grid, colErreurs& errors)
{
    vb::Err err;
    if (!grid) return fail(errors, vb::makeErr(vb::errObjectNotSet), "FlexGridRowClicked");
    if (!mouseOnCells(grid)) return false;
    if (!mouseBelowFixedRows(grid, err)) return err ? fail(errors, err, "FlexGridRowClicked") : false;
    const qint16 row = FlexGridRowAtY(grid, GridMouseY(), &err);
    if (err || !grid->SetRow(row, &err)) return fail(errors, err, "FlexGridRowClicked");
    return true;
}

bool FlexGridActiveRow(platform::FlexGrid* grid, colErreurs& errors)
{
    return toggleRows(grid, errors);
}

bool FlexGridChangeRowBackColor(platform::FlexGrid* grid, int row, quint32 colour, colErreurs& errors)
{
    if (!grid) return fail(errors, vb::makeErr(vb::errObjectNotSet), "FlexGridChangeRowBackColor");
    vb::Err err;
    if (!paintRow(grid, row, colour, err)) return fail(errors, err, "FlexGridChangeRowBackColor");
    return true;
}

bool FlexGridClearBackColor(platform::FlexGrid* grid, colErreurs& errors)
{
    if (!grid) return fail(errors, vb::makeErr(vb::errObjectNotSet), "FlexGridClearBackColor");
    for (int r = 2; r < grid->Rows(); ++r) {
        grid->SetRow(r);
        for (int c = kFirstMarkedCol; c < grid->Cols(); ++c) {
            grid->SetCol(c);
            if (grid->CellBackColor() != 0) grid->SetCellBackColor(0);
        }
    }
    return true;
}

bool FlexGridSetForeColor(platform::FlexGrid* grid, int row, int col, quint32 colour, colErreurs& errors)
{
    if (!grid) {
        errors.AddBusiness(mdlResources::GetResString(sharedtexts::kInvalidObject),
                           kMdlFunctionsGridSelectionModule, QStringLiteral("FlexGridSetForeColor"));
        return false;
    }
    const int savedRow = grid->Row();
    const int savedCol = grid->Col();
    vb::Err err;
    if (!grid->SetRow(row, &err) || !grid->SetCol(col, &err)) {
        grid->SetRow(savedRow);
        grid->SetCol(savedCol);
        return fail(errors, err, "FlexGridSetForeColor");
    }
    grid->SetCellForeColor(colour);
    grid->SetCellFontBold(true);
    grid->SetRow(savedRow);
    grid->SetCol(savedCol);
    return true;
}

bool FlexGridHasSelectedObjects(platform::FlexGrid* grid)
{
    if (!grid) return false;
    const int savedRow = grid->Row();
    const int savedCol = grid->Col();
    const bool wasVisible = grid->Visible();
    vb::Err err;
    bool found = false;
    grid->SetVisible(false);
    // Column 3, the first one the user sees, as the readers inspect it.
    if (grid->SetCol(3, &err)) {
        for (int r = 2; r < grid->Rows() && !found; ++r) {
            grid->SetRow(r);
            found = grid->CellBackColor() != 0;
        }
    }
    grid->SetRow(savedRow);
    grid->SetCol(savedCol);
    grid->SetVisible(wasVisible);
    if (err)
        core::ShowRuntimeError(err, kMdlFunctionsGridSelectionModule,
                               QStringLiteral("FlexGridHasSelectedObjects"));
    return found;
}

bool FlexGridSaveSelection(platform::FlexGrid* grid, vb::Err* err)
{
    const auto descriptor = GridDescriptor::Of(grid, err);
    if (!descriptor) return false;
    descriptor->ClearSelectedRows();
    // The rows are read only as far as the column's last coloured cell.
    int marks = grid->BackColoredCells(grid->Col());
    for (int r = 0; r < grid->FixedRows(); ++r) {
        grid->SetRow(r);
        if (grid->CellBackColor() != 0) --marks;
    }
    for (int r = grid->FixedRows(); r < grid->Rows() && marks > 0; ++r) {
        grid->SetRow(r);
        if (grid->CellBackColor() == 0) continue;
        --marks;
        qint32 id = 0;
        if (!rowId(grid->TextMatrix(r, kMdlFunctionsGridSelectionIdCol), id, err)) return false;
        if (r > 32767) {
            if (err) err->raise(vb::errOverflow);
            return false;
        }
        if (!descriptor->AddSelectedRow(qint16(r), id, err)) return false;
    }
    // The current row ends on the last row, as a walk over every row leaves it.
    if (grid->Rows() > grid->FixedRows()) grid->SetRow(grid->Rows() - 1);
    return true;
}

bool FlexGridRestoreSelection(platform::FlexGrid* grid, bool reselect, vb::Err* err)
{
    if (!grid) {
        if (err) err->raise(vb::errObjectNotSet);
        return false;
    }
    if (grid->FixedCols() < 1) return true;
    std::shared_ptr<clsFlexGrid> descriptor;
    if (reselect) {
        descriptor = GridDescriptor::Of(grid, err);
        if (!descriptor) return false;
    }
    const int numberCol = grid->FixedCols() - 1;
    const int n = grid->Rows() - grid->FixedRows();
    KeptRows& kept = keptRowsOf(grid);
    // Unless a row moved, came or went or a number was written over since, the numbers stand.
    if (kept.numbered == 0 || kept.numbered != grid->Generation(numberCol)) {
        for (int r = grid->FixedRows(), number = 1; r < grid->Rows(); ++r, ++number) {
            // A row that keeps its place keeps its number: the cell is not written again.
            if (!isNumberText(grid->TextMatrix(r, numberCol), number))
                grid->SetTextMatrix(r, numberCol, QString::number(number));
        }
        kept.numbered = grid->Generation(numberCol);
    }
    if (!reselect) return numberColumn(grid, numberCol, n);
    const int idCol = numberCol + 1;
    if (kept.ids == 0 || kept.ids != grid->Generation(idCol)) readIds(grid, idCol, kept);
    // The saved rows, in row order, up to a row whose id is no number.
    QList<int> rows;
    for (const qint32 id : descriptor->SelectedIds())
        for (const int r : kept.rowsOfId.value(id))
            if (r < kept.unreadRow) rows.append(r);
    std::sort(rows.begin(), rows.end());
    // The marks, the scroll and the number column are drawn once, at the end.
    if (!rows.isEmpty()) grid->SetRedraw(false);
    for (const int r : rows) {
        // From column 0, which never carries a mark: the row is always painted, never cleared.
        grid->SetCol(0);
        grid->SetColSel(grid->Cols() - 1);
        grid->SetRow(r);
        grid->SetRowSel(r);
        colErreurs ignored;
        toggleEachRow(grid, ignored);
    }
    if (!rows.isEmpty()) {
        grid->SetLeftCol(grid->FixedCols());
        grid->SetTopRow(rows.first());
    }
    const bool numbered = !kept.unreadError && numberColumn(grid, numberCol, n);
    if (!rows.isEmpty()) grid->SetRedraw(true);
    if (kept.unreadError) {
        if (err) *err = kept.unreadError;
        return false;
    }
    return numbered;
}

} // namespace mdlFunctions
