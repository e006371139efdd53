/*
 * Creates the data-management panels' collection, scrollers and device views and returns them
 * directly as the panels' own interfaces, with no adapter in between. LoadView takes the
 * scroller's widget as the view's parent, so NewScroller normally runs before it. A missing parent
 * gives a null result and, if err is given, errObjectNotSet. Views come back hidden, built in the
 * manner m_viewsOnSight selects.
 */
#include "app/DataManagementViewsFactory.h"

#include "views/colDMObj.h"
#include "views/uclCaldengui.h"
#include "views/uclDatrixgui.h"
#include "views/uclPresko05gui.h"
#include "views/uclPresko420gui.h"
#include "views/uclRivlogui.h"
#include "views/uclScroller.h"
#include "views/uclVaskogui.h"

namespace {

using mdlGlobalVars::PollFamily;

DeviceView* newView(PollFamily family, QWidget* parent, DeviceView::Making making)
{
    switch (family) {
    case PollFamily::Rivlo:
        return new uclRivlogui(parent, making);
    case PollFamily::Datrix:
        return new uclDatrixgui(parent, making);
    case PollFamily::Presko05:
        return new uclPresko05gui(parent, making);
    case PollFamily::Presko420:
        return new uclPresko420gui(parent, making);
    case PollFamily::Calden:
        return new uclCaldengui(parent, making);
    case PollFamily::Vasko:
        return new uclVaskogui(parent, making);
    }
    // Reached only by a value outside the cases above; LoadView turns the null into
    // errObjectNotSet.
    return nullptr;
}

} // namespace

std::shared_ptr<DMObjectList> DataManagementViewsFactory::NewDMObjects(vb::Err*)
{
    return std::make_shared<colDMObj>();
}

DMScroller* DataManagementViewsFactory::NewScroller(QWidget* frame, std::function<void()> onScroll,
                                                    std::function<void()> onResize, vb::Err* err)
{
    if (!frame) {
        if (err) err->raise(vb::errObjectNotSet);
        return nullptr;
    }
    auto* scroller = new uclScroller(frame);
    QObject::connect(scroller, &uclScroller::Scroll, scroller, [onScroll] {
        // The callback may be empty, and calling an empty std::function would throw.
        if (onScroll) onScroll();
    });
    QObject::connect(scroller, &uclScroller::Resize, scroller, [onResize] {
        if (onResize) onResize();
    });
    return scroller;
}

DMView* DataManagementViewsFactory::LoadView(PollFamily family, QWidget* scroller, vb::Err* err)
{
    const DeviceView::Making making =
        m_viewsOnSight ? DeviceView::Making::OnSight : DeviceView::Making::AtOnce;
    DeviceView* view = scroller ? newView(family, scroller, making) : nullptr;
    if (!view) {
        if (err) err->raise(vb::errObjectNotSet);
        return nullptr;
    }
    // Hidden explicitly, the view stays hidden when its parent is shown, until the caller shows
    // it.
    view->hide();
    return view;
}
