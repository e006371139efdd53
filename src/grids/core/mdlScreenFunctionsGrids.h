#pragma once
// Grid routines of mdlScreenFunctions: a grid laid out from its descriptor (header row, filter row,
// fixed columns, alignments, widths, tool tip), its texts applied again after a language change,
// and its columns sized to their contents. Every device grid then has the same shape: column 0
// hidden, column 1 the row numbers, column 2 the hidden EQP_ID (the tester's frame number in
// msgTester); row 0 the headers, row 1 the filter cells, data rows from row 2.
#include <vector>

class colErreurs;
class colFlexGrids;

namespace platform {
class FlexGrid;
}

namespace mdlScreenFunctions {

// The main window's grids in their order: msgConcentrateurs, msgRepeteurs, msgFlowMeters,
// msgNodarras, msgNodarrasAffectes, msgFlowMetersAffectes, msgRepeteursAffectes,
// msgInfoEquipement, msgTester. The first grid that fails (it is missing, or its descriptor is)
// ends the sequence with its record and the result False.
bool InitFlexGrids(colFlexGrids& grids, colErreurs& errors);
// One grid from the descriptor stored under its object name; also the pairing dialogs' grids.
bool InitFlexGrid(colFlexGrids& grids, platform::FlexGrid* grid, colErreurs& errors);
// The same from the program's grid models (mdlFunctions::FlexGrids); none is error 91.
bool InitFlexGrid(platform::FlexGrid* grid, colErreurs& errors);

// Headers, widths, filter cells and tool tip again, in the current language, for the grids of
// InitFlexGrids but the two hub grids, which keep the language they were laid out in.
bool TranslateFlexGrids(colFlexGrids& grids, colErreurs& errors);
bool TranslateFlexGrid(colFlexGrids& grids, platform::FlexGrid* grid, colErreurs& errors);

// Each column from firstCol on as wide as its widest cell from firstRow on, plus 240 twips; with
// spread, a grid wider than those columns shares its spare width among them. A failure is shown
// at once; the widths set until then stay.
void SizeColumns(platform::FlexGrid* grid, bool spread, int firstCol, int firstRow);

// The widest cell text of each column over the rows measured so far, for a grid whose rows are
// only ever added at its end (a monitor's event list).
struct ColumnTexts
{
    std::vector<float> widest;
    int rowsMeasured = 0;
};
// SizeColumns for such a grid: only the rows added since the last call are measured, so that
// sizing after each new row does not measure every row again.
void SizeColumns(platform::FlexGrid* grid, bool spread, int firstCol, int firstRow, ColumnTexts& measured);

} // namespace mdlScreenFunctions
