/*
 * Finds a grid's descriptor by the grid's object name and hands it out only when its column
 * collection exists, so callers can use colColumns without a check of their own.
 */
#include "grids/core/GridDescriptor.h"

#include "model/clsFlexGrid.h"
#include "model/colFlexGrids.h"
#include "model/mdlFunctions.h"
#include "platform/ui/FlexGrid.h"

namespace GridDescriptor {

std::shared_ptr<clsFlexGrid> Of(const platform::FlexGrid* grid, vb::Err* err)
{
    const auto& grids = mdlFunctions::FlexGrids();
    if (!grid || !grids) {
        if (err) err->raise(vb::errObjectNotSet);
        return nullptr;
    }
    auto descriptor = grids->Item(grid->objectName(), err);
    if (descriptor && !descriptor->colColumns) {
        if (err) err->raise(vb::errObjectNotSet);
        return nullptr;
    }
    return descriptor;
}

} // namespace GridDescriptor
