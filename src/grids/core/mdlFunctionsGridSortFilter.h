#pragma once
// Grid routines of mdlFunctions, part of mdlFunctionsGridCells.h: sorting by a column and
// filtering by the filter row. Both states live in the grid, so that a refresh can apply them
// again: the sort kind last applied to a column in its data word (ColData, 0 for none; at most
// one column holds one), a column's pattern in its filter cell (text 116 "Filter by:" followed by
// the pattern, or by "..." for none). A row filtered out has height 0, a shown one the height of
// the header row. A row stays shown when each of its cells begins with its column's pattern,
// letter case ignored: a plain prefix, no wildcard.
class colErreurs;

namespace platform {
class FlexGrid;
}

namespace mdlFunctions {

// The first sort of a column is ascending, the next descending, and so on; another column starts
// again ascending. The kind comes from the column's DataType: 2 numeric, 8 text ignoring case,
// any other none.
bool FlexGridSortColumn(platform::FlexGrid* grid, int col, colErreurs& errors);
// Sorts again by the column that holds a sort state.
bool FlexGridDoSortColumn(platform::FlexGrid* grid, colErreurs& errors);

// Asks the column's pattern in the column filter window and, when the user confirms, shows it
// in the filter cell and filters again.
bool FlexGridFilterColumn(platform::FlexGrid* grid, int col, colErreurs& errors);
// Shows every data row, then hides those that do not match the patterns of the columns from 2 on.
bool FlexGridDoColumnFilter(platform::FlexGrid* grid, colErreurs& errors);

} // namespace mdlFunctions
