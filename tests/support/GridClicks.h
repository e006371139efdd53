#pragma once
// A user's click in a grid cell: the mouse moved onto the cell's middle, then pressed there.
namespace platform {
class FlexGrid;
}

namespace testsupport {

// twice: a double click.
void clickCell(platform::FlexGrid* grid, int row, int col, bool twice = false);

} // namespace testsupport
