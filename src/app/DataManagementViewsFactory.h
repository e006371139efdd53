#pragma once
// The factory of the data-management panels' monitoring objects' collections, device views and
// scrollers: colDMObj, the six family views and uclScroller, which implement the panels'
// interfaces themselves. Its views make their controls when first seen, or, told so, at once.
#include "grids/DataManagementViews.h"

class DataManagementViewsFactory final : public DataManagementViews
{
public:
    explicit DataManagementViewsFactory(bool viewsOnSight = true) : m_viewsOnSight(viewsOnSight) {}
    std::shared_ptr<DMObjectList> NewDMObjects(vb::Err* err) override;
    DMScroller* NewScroller(QWidget* frame, std::function<void()> onScroll, std::function<void()> onResize,
                            vb::Err* err) override;
    DMView* LoadView(mdlGlobalVars::PollFamily family, QWidget* scroller, vb::Err* err) override;

private:
    bool m_viewsOnSight;
};
