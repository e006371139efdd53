#pragma once
// A click on a grid cell as the user gives it: the column scrolled into view when it lies beyond
// the grid's right edge, the mouse moved onto the middle of the cell, then pressed and released.

namespace platform {
class FlexGrid;
}

namespace testsupport {

void clickCell(platform::FlexGrid* grid, int row, int col);

} // namespace testsupport
