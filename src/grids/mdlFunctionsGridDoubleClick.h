#pragma once
// Grid routines of mdlFunctions, part of mdlFunctionsGridCells.h: what a double click does where
// it lands (mdlFunctions::GridMouseX and GridMouseY, in twips). On the top-left cell it opens the
// column chooser; on a row's number the property window of the row's device; on a header cell it
// fits a column to its contents (the left neighbour's when the click lies in the first tenth of
// the cell, next to the border between them); on a filter cell it asks the column's pattern.
class colErreurs;

namespace platform {
class FlexGrid;
}

namespace mdlFunctions {

bool FlexGridDblClick(platform::FlexGrid* grid, colErreurs& errors);
// The column as wide as its widest shown cell, header and filter cell included, plus 100 twips.
bool FlexGridResizeCol(platform::FlexGrid* grid, int col, colErreurs& errors);
// The device of the row (EQP_ID in column 2), looked up in the model's collections by the grid's
// name, in the main window's property window of its kind; the PC radio modem's row and grids
// without devices open nothing. A grid outside the main window: error 91.
bool FlexGridEditRow(platform::FlexGrid* grid, int row, colErreurs& errors);

} // namespace mdlFunctions
