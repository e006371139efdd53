#pragma once
// Grid routines of mdlFunctions, the cells and the geometry: reading and writing a cell through
// the current cell, text widths in the main window's font, and the visible row or column under a
// mouse position. Positions and sizes are in twips from the grid's top-left corner. The other
// grid routines: mdlFunctionsGridSelection.h (click and selection), mdlFunctionsGridDoubleClick.h
// (double click, column fitting, editing a row), mdlFunctionsGridSortFilter.h (sorting and
// filtering) and mdlFunctionsGridReaders.h (the devices of the marked rows).
#include "platform/VbError.h"

#include <QString>

namespace platform {
class FlexGrid;
}

namespace mdlFunctions {

// Both move the grid's current cell to the cell and leave it there. A cell outside the grid is
// error 381 for the caller.
QString FlexGridGetCell(platform::FlexGrid* grid, int row, int col, vb::Err* err = nullptr);
bool FlexGridSetCell(platform::FlexGrid* grid, int row, int col, const QString& text, vb::Err* err = nullptr);

// The width of n capital "X", and of a text, in the main window's current font.
float GetCharsWidth(qint32 n);
float GetTextWidth(const QString& text);

// The visible column (row) under x (y): the shown columns are summed from the left edge, those
// scrolled out of view and those of width 0 skipped; a position on a right edge belongs to the
// next one. 0 for a grid that is nothing; a position beyond the last shown column is error 381.
qint16 FlexGridColAtX(platform::FlexGrid* grid, qint32 x, vb::Err* err = nullptr);
qint16 FlexGridRowAtY(platform::FlexGrid* grid, qint32 y, vb::Err* err = nullptr);

// The widths (heights) of the columns (rows) shown at the current scroll position; 0 for a grid
// that is nothing.
qint32 FlexGridVisibleColsWidth(platform::FlexGrid* grid);
qint32 FlexGridVisibleRowsHeight(platform::FlexGrid* grid);

} // namespace mdlFunctions
