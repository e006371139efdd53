#include "grids/core/mdlScreenFunctionsGrids.h"

#include "core/ErrorDisplay.h"
#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "grids/core/GridHost.h"
#include "grids/core/mdlFunctionsGridCells.h"
#include "model/clsFlexGrid.h"
#include "model/clsFlexGridColumn.h"
#include "model/colFlexGridColumns.h"
#include "model/colFlexGrids.h"
#include "model/mdlFunctions.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Twips.h"

#include <cmath>
#include <vector>

namespace mdlScreenFunctions {

namespace {

const QString kModule = QStringLiteral("mdlScreenFunctions");

constexpr qint32 kTextGridToolTip = 488;
constexpr qint32 kTextInvalidGrid = 2004;
constexpr qint32 kTextInvalidGridKey = 2005;

// Every column sized from its contents gets this much room beside its widest text.
constexpr int kCellPadding = 240;
// The lay-out and the fillers size from column 3 and row 2: column 0, the selection column and the
// hidden id column keep their widths.
constexpr int kFirstSizedColumn = 3;
constexpr int kFirstSizedRow = 2;
// The control's own highlight, white on white: only the program's row colouring marks a row.
constexpr quint32 kWhite = 0xFFFFFF;
constexpr quint32 kBlack = 0x000000;

const char* const kMainWindowGrids[] = {
    "msgConcentrateurs",    "msgRepeteurs",        "msgFlowMeters",
    "msgNodarras",          "msgNodarrasAffectes", "msgFlowMetersAffectes",
    "msgRepeteursAffectes", "msgInfoEquipement",   "msgTester",
};
// The hub grids are not translated again.
const char* const kTranslatedGrids[] = {
    "msgConcentrateurs",    "msgRepeteurs",      "msgFlowMeters", "msgFlowMetersAffectes",
    "msgRepeteursAffectes", "msgInfoEquipement", "msgTester",
};
// The grids whose row numbers and top-left cell a double click works on.
const char* const kToolTipGrids[] = {
    "msgConcentrateurs", "msgFlowMeters", "msgFlowMetersAffectes", "msgRepeteurs", "msgRepeteursAffectes",
};

// Widths are whole twips, rounded half to even as the run time does.
int wholeTwips(double twips)
{
    return int(std::lrint(twips));
}

QString filterCellText()
{
    return mdlResources::GetResString(sharedtexts::kFilterBy) + QStringLiteral("...");
}

// The descriptor under the grid's name; a name the descriptors do not hold is error 5, an empty
// entry a record of its own (text 2005).
std::shared_ptr<clsFlexGrid> descriptorOf(colFlexGrids& grids, platform::FlexGrid* grid,
                                          const QString& procedure, colErreurs& errors)
{
    if (!grid) {
        errors.AddBusiness(mdlResources::GetResString(kTextInvalidGrid), kModule, procedure);
        return nullptr;
    }
    vb::Err err;
    auto descriptor = grids.Item(grid->objectName(), &err);
    if (err) {
        errors.AddRuntime(err, kModule, procedure);
        return nullptr;
    }
    if (!descriptor || !descriptor->colColumns) {
        errors.AddBusiness(mdlResources::GetResString(kTextInvalidGridKey), kModule, procedure);
        return nullptr;
    }
    return descriptor;
}

void setToolTip(platform::FlexGrid* grid)
{
    for (const char* name : kToolTipGrids)
        if (grid->objectName() == QLatin1String(name)) {
            grid->SetToolTipText(mdlResources::GetResString(kTextGridToolTip));
            return;
        }
}

bool layOut(colFlexGrids& grids, platform::FlexGrid* grid, colErreurs& errors)
{
    const QString procedure = QStringLiteral("InitFlexGrid");
    const auto descriptor = descriptorOf(grids, grid, procedure, errors);
    if (!descriptor) return false;
    const colFlexGridColumns& columns = *descriptor->colColumns;
    const bool filterRow = descriptor->HasFilterRow;
    const QString filterText = filterCellText();

    vb::Err err;
    grid->SetRedraw(false);
    const bool counts = grid->SetCols(columns.Count() + 1, &err) && grid->SetRows(filterRow ? 3 : 2, &err) &&
                        grid->SetRow(0, &err) && grid->SetCol(0, &err) && grid->SetColWidth(0, 0, &err);
    grid->SetRedraw(true);
    grid->SetBackColorSel(kWhite);
    grid->SetForeColorSel(kBlack);

    int fixedCols = 1;
    if (counts) {
        for (const auto& column : columns.NewEnum()) {
            const int col = column->intPosColumn;
            if (!grid->SetColAlignment(col, column->Alignment, &err) ||
                !mdlFunctions::FlexGridSetCell(grid, 0, col, column->strColumnDisplay, &err) ||
                !grid->SetColWidth(grid->Col(),
                                   wholeTwips(mdlFunctions::GetCharsWidth(column->intDisplayWidth)), &err))
                break;
            if (column->blnIsSelectColumn)
                ++fixedCols;
            else if (filterRow && !grid->SetTextMatrix(1, grid->Col(), filterText, &err))
                break;
        }
    }
    if (!err && grid->SetFixedCols(fixedCols, &err) && grid->SetFixedRows(filterRow ? 2 : 1, &err))
        grid->SetRow(0, &err);
    if (err) {
        errors.AddRuntime(err, kModule, procedure);
        return false;
    }
    setToolTip(grid);
    // No data rows yet: the columns from 3 on become 240 twips and share the spare width.
    SizeColumns(grid, true, kFirstSizedColumn, kFirstSizedRow);
    return true;
}

bool translate(colFlexGrids& grids, platform::FlexGrid* grid, colErreurs& errors)
{
    const QString procedure = QStringLiteral("TranslateFlexGrid");
    const auto descriptor = descriptorOf(grids, grid, procedure, errors);
    if (!descriptor) return false;
    const QString filterText = filterCellText();
    vb::Err err;
    for (const auto& column : descriptor->colColumns->NewEnum()) {
        const int col = column->intPosColumn;
        if (!mdlFunctions::FlexGridSetCell(grid, 0, col, column->strColumnDisplay, &err)) break;
        const bool filtered = grid->Col() >= grid->FixedCols() && descriptor->HasFilterRow;
        // The columns the sizing below leaves keep the lay-out's widths: a hidden one stays hidden.
        if (grid->Col() < kFirstSizedColumn &&
            !grid->SetColWidth(grid->Col(), wholeTwips(mdlFunctions::GetCharsWidth(column->intDisplayWidth)),
                               &err))
            break;
        // This clears a filter pattern from view; the rows it hid stay hidden until the next pass.
        if (filtered && !grid->SetTextMatrix(1, grid->Col(), filterText, &err)) break;
    }
    if (err) {
        errors.AddRuntime(err, kModule, procedure);
        return false;
    }
    setToolTip(grid);
    // The other columns take the new headers, filter cells and the rows shown, as the lay-out and
    // the fillers size them at a start in that language.
    SizeColumns(grid, true, kFirstSizedColumn, kFirstSizedRow);
    return true;
}

template <std::size_t N>
bool eachGrid(const char* const (&names)[N], bool (*apply)(colFlexGrids&, platform::FlexGrid*, colErreurs&),
              colFlexGrids& grids, colErreurs& errors)
{
    for (const char* name : names)
        if (!apply(grids, GridHost::Grid(QString::fromLatin1(name)), errors)) return false;
    return true;
}

} // namespace

bool InitFlexGrids(colFlexGrids& grids, colErreurs& errors)
{
    return eachGrid(kMainWindowGrids, &layOut, grids, errors);
}

bool InitFlexGrid(colFlexGrids& grids, platform::FlexGrid* grid, colErreurs& errors)
{
    return layOut(grids, grid, errors);
}

bool InitFlexGrid(platform::FlexGrid* grid, colErreurs& errors)
{
    const auto grids = mdlFunctions::FlexGrids();
    if (!grids) {
        errors.AddRuntime(vb::makeErr(vb::errObjectNotSet), kModule, QStringLiteral("InitFlexGrid"));
        return false;
    }
    return layOut(*grids, grid, errors);
}

bool TranslateFlexGrids(colFlexGrids& grids, colErreurs& errors)
{
    return eachGrid(kTranslatedGrids, &translate, grids, errors);
}

bool TranslateFlexGrid(colFlexGrids& grids, platform::FlexGrid* grid, colErreurs& errors)
{
    return translate(grids, grid, errors);
}

void SizeColumns(platform::FlexGrid* grid, bool spread, int firstCol, int firstRow)
{
    ColumnTexts measured;
    SizeColumns(grid, spread, firstCol, firstRow, measured);
}

void SizeColumns(platform::FlexGrid* grid, bool spread, int firstCol, int firstRow, ColumnTexts& measured)
{
    vb::Err err;
    if (!grid) {
        err.raise(vb::errObjectNotSet);
        core::ShowRuntimeError(err, kModule, QStringLiteral("SizeColumns"));
        return;
    }
    // Measured in the grid's own font, which draws the cells.
    const GridHost::TextMeasure measure(grid->font());
    const int cols = grid->Cols();
    const int rows = grid->Rows();
    const int fixedRows = qMin(grid->FixedRows(), firstRow);
    if (firstCol < 0 || firstRow < 0) err.raise(vb::errInvalidPropertyIndex);
    // Row by row, every column at once: the cells of a row lie together. The header and filter
    // rows are measured too, so that no column cuts its own header.
    std::vector<float>& widest = measured.widest;
    if (widest.size() != size_t(qMax(cols, 0)) || measured.rowsMeasured > rows) {
        widest.assign(size_t(qMax(cols, 0)), 0.0f);
        measured.rowsMeasured = 0;
    }
    for (int r = measured.rowsMeasured; r < rows && !err; ++r) {
        if (r < firstRow && r >= fixedRows) continue;
        for (int c = firstCol; c < cols; ++c)
            widest[size_t(c)] = qMax(widest[size_t(c)], measure.Width(grid->TextMatrix(r, c)));
    }
    if (!err) measured.rowsMeasured = rows;
    for (int c = firstCol; c < cols && !err; ++c)
        grid->SetColWidth(c, wholeTwips(double(widest[size_t(c)]) + kCellPadding), &err);
    if (!err && rows > 1 && spread && cols > 1) {
        qint64 total = 0;
        for (int c = firstCol; c < cols; ++c)
            total += grid->ColWidth(c);
        const qint64 width = twips::Width(grid);
        if (width > total) {
            // The spare is taken whole: as a 16-bit value it overflowed on grids wider than 32767
            // twips, which wide screens reach. The divisor counts every column but column 0, also those left
            // of the first one, so the widened columns together take a little less than the spare width.
            const qint64 share = std::llrint(double(width - total) / double(cols - 1)) - 1;
            for (int c = firstCol; c < cols && !err; ++c)
                grid->SetColWidth(c, int(grid->ColWidth(c) + share), &err);
        }
    }
    if (err) core::ShowRuntimeError(err, kModule, QStringLiteral("SizeColumns"));
}

} // namespace mdlScreenFunctions
