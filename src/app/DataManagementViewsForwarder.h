#pragma once
// The data-management panels' monitoring objects, collections, device views and scrollers,
// answered by the device views' folder: clsDMObj, colDMObj, the six family views and uclScroller.
#include "grids/DataManagementViews.h"

class clsDMObj;

class DataManagementViewsForwarder final : public DataManagementViews
{
public:
    std::shared_ptr<DMObjectList> NewDMObjects(vb::Err* err) override;
    std::unique_ptr<DMScroller> NewScroller(QWidget* frame, std::function<void()> onScroll,
                                            std::function<void()> onResize, vb::Err* err) override;
    std::unique_ptr<DMView> LoadView(mdlGlobalVars::PollFamily family, QWidget* scroller,
                                     vb::Err* err) override;

    // The monitoring object behind a panel's object (for the windows that take clsDMObj); null for
    // an object that does not come from here.
    static std::shared_ptr<clsDMObj> MonitoringObject(const DMObjectRef& object);
};
