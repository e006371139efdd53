/*
 * Reads and writes single cells, measures texts and works out which columns and rows are on view.
 * Columns and rows share the same two walks, indexAt and visibleSize, which reach the grid through
 * a table of method pointers, so a change to a walk affects both directions.
 */
#include "grids/core/mdlFunctionsGridCells.h"

#include "grids/core/GridHost.h"
#include "platform/ui/FlexGrid.h"

namespace mdlFunctions {

namespace {

// Index and size of the i-th column or row, as FlexGridColAtX and FlexGridRowAtY walk them.
struct Axis
{
    int (platform::FlexGrid::*count)() const;
    bool (platform::FlexGrid::*isVisible)(int, vb::Err*) const;
    int (platform::FlexGrid::*size)(int, vb::Err*) const;
};

constexpr Axis kColumns = {&platform::FlexGrid::Cols, &platform::FlexGrid::ColIsVisible,
                           &platform::FlexGrid::ColWidth};
constexpr Axis kRows = {&platform::FlexGrid::Rows, &platform::FlexGrid::RowIsVisible,
                        &platform::FlexGrid::RowHeight};

// With column 1 out of view and columns 0 and 2 of widths 600 and 900, position 599 gives 0 and
// 600 gives 2. A negative position gives the first visible one that has a size.
qint16 indexAt(platform::FlexGrid* grid, const Axis& axis, qint32 at, vb::Err* err)
{
    if (!grid) return 0;
    const int count = (grid->*axis.count)();
    qint32 start = 0;
    for (int i = 0; i < count; ++i) {
        if (!(grid->*axis.isVisible)(i, nullptr)) continue;
        const int size = (grid->*axis.size)(i, nullptr);
        if (at < start + size) return qint16(i);
        start += size;
    }
    // The walk went past the last one, as asking the grid for one more would.
    if (err) err->raise(vb::errInvalidPropertyIndex);
    // 0 is also a valid index, so a caller has to look at err to tell the two apart.
    return 0;
}

// Uses the same visibility test as indexAt, so a position from 0 up to but not including this
// total is one that indexAt can place.
qint32 visibleSize(platform::FlexGrid* grid, const Axis& axis)
{
    if (!grid) return 0;
    qint32 total = 0;
    const int count = (grid->*axis.count)();
    for (int i = 0; i < count; ++i)
        if ((grid->*axis.isVisible)(i, nullptr)) total += (grid->*axis.size)(i, nullptr);
    return total;
}

} // namespace

QString FlexGridGetCell(platform::FlexGrid* grid, int row, int col, vb::Err* err)
{
    if (!grid) {
        if (err) err->raise(vb::errObjectNotSet);
        return QString();
    }
    // The row is set first: when the column is then refused, the current row has already moved.
    if (!grid->SetRow(row, err) || !grid->SetCol(col, err)) return QString();
    return grid->Text();
}

bool FlexGridSetCell(platform::FlexGrid* grid, int row, int col, const QString& text, vb::Err* err)
{
    if (!grid) {
        if (err) err->raise(vb::errObjectNotSet);
        return false;
    }
    if (!grid->SetRow(row, err) || !grid->SetCol(col, err)) return false;
    grid->SetText(text);
    return true;
}

float GetCharsWidth(qint32 n)
{
    // A negative n is measured as an empty text, which has width 0.
    return GetTextWidth(QString(qMax(n, 0), QLatin1Char('X')));
}

float GetTextWidth(const QString& text)
{
    // A new measurer for each call picks up the current font, but its stored widths are lost; a
    // pass over many cells should keep one TextMeasure.
    return GridHost::TextMeasure().Width(text);
}

qint16 FlexGridColAtX(platform::FlexGrid* grid, qint32 x, vb::Err* err)
{
    return indexAt(grid, kColumns, x, err);
}

qint16 FlexGridRowAtY(platform::FlexGrid* grid, qint32 y, vb::Err* err)
{
    return indexAt(grid, kRows, y, err);
}

qint32 FlexGridVisibleColsWidth(platform::FlexGrid* grid)
{
    return visibleSize(grid, kColumns);
}

qint32 FlexGridVisibleRowsHeight(platform::FlexGrid* grid)
{
    return visibleSize(grid, kRows);
}

} // namespace mdlFunctions
