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

DeviceView* newView(PollFamily family, QWidget* parent)
{
    switch (family) {
    case PollFamily::Rivlo:
        return new uclRivlogui(parent);
    case PollFamily::Datrix:
        return new uclDatrixgui(parent);
    case PollFamily::Presko05:
        return new uclPresko05gui(parent);
    case PollFamily::Presko420:
        return new uclPresko420gui(parent);
    case PollFamily::Calden:
        return new uclCaldengui(parent);
    case PollFamily::Vasko:
        return new uclVaskogui(parent);
    }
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
        if (onScroll) onScroll();
    });
    QObject::connect(scroller, &uclScroller::Resize, scroller, [onResize] {
        if (onResize) onResize();
    });
    return scroller;
}

DMView* DataManagementViewsFactory::LoadView(PollFamily family, QWidget* scroller, vb::Err* err)
{
    DeviceView* view = scroller ? newView(family, scroller) : nullptr;
    if (!view) {
        if (err) err->raise(vb::errObjectNotSet);
        return nullptr;
    }
    view->hide();
    return view;
}
