#pragma once
// The descriptor of a grid in the program's grid descriptors (mdlFunctions::FlexGrids), looked up
// under the grid's object name: error 91 without descriptors or grid, error 5 for a name they do
// not hold.
#include "platform/VbError.h"

#include <memory>

class clsFlexGrid;

namespace platform {
class FlexGrid;
}

namespace GridDescriptor {

std::shared_ptr<clsFlexGrid> Of(const platform::FlexGrid* grid, vb::Err* err);

} // namespace GridDescriptor
