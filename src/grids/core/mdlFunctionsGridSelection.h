#pragma once
// Grid routines of mdlFunctions, part of mdlFunctionsGridCells.h: clicks, selection marks and row
// colours. A selected row carries the selection colour (mdlFunctions::SelectedColor) as back
// colour in every cell from column 2 on; column 0 and the row numbers in column 1 are never
// painted. The grid's descriptor keeps the marked rows by EQP_ID (column 2), so that a refill, a
// sort or a change of columns can mark them again. Clicks read the last mouse position over the
// grid (mdlFunctions::GridMouseX and GridMouseY, in twips), which the grid's MouseMove keeps.
#include "platform/VbError.h"

class colErreurs;

namespace platform {
class FlexGrid;
}

namespace mdlFunctions {

// A click: on the header row it sorts by the column and marks the saved rows again; on a data
// row it toggles the rows from Row to RowSel and saves the selection. The filter row, the
// row-number column and the space below the last row or right of the last column do nothing.
bool FlexGridClick(platform::FlexGrid* grid, colErreurs& errors);
// Makes the data row under the mouse the current row; False on the header or filter row and
// outside the rows and columns.
bool FlexGridRowClicked(platform::FlexGrid* grid, colErreurs& errors);
// Toggles each row from Row to RowSel by the colour of its cell in the current column.
bool FlexGridActiveRow(platform::FlexGrid* grid, colErreurs& errors);
// Paints the row's cells from column 2 on; a row hidden by a filter (height 0) keeps its colour.
bool FlexGridChangeRowBackColor(platform::FlexGrid* grid, int row, quint32 colour, colErreurs& errors);
// Removes every mark, hidden rows included.
bool FlexGridClearBackColor(platform::FlexGrid* grid, colErreurs& errors);
// Text colour and bold font of one cell; the current cell stays where it was.
bool FlexGridSetForeColor(platform::FlexGrid* grid, int row, int col, quint32 colour, colErreurs& errors);
// True when a data row is marked (hidden rows count); the current cell stays where it was. A
// failure is shown at once.
bool FlexGridHasSelectedObjects(platform::FlexGrid* grid);

// The descriptor's selected-row set made anew from the marks (in the current column). Failures
// are the caller's to record.
bool FlexGridSaveSelection(platform::FlexGrid* grid, vb::Err* err);
// Numbers the data rows 1, 2, ... in the last fixed column and sizes it to the count; with
// reselect, marks the rows whose EQP_ID is in the descriptor's set and scrolls the first of them
// to the top. Failures are the caller's to record.
bool FlexGridRestoreSelection(platform::FlexGrid* grid, bool reselect, vb::Err* err);

} // namespace mdlFunctions
