#include "grids/DataManagementViews.h"

DMObject::~DMObject() = default;
DMObjectList::~DMObjectList() = default;
DMView::~DMView() = default;
DMScroller::~DMScroller() = default;
DataManagementViews::~DataManagementViews() = default;

namespace {

bool notInstalled(vb::Err* err)
{
    if (err)
        *err = vb::makeErr(vb::errObjectNotSet, QStringLiteral("No data-management views are installed"));
    return false;
}

class NotInstalled final : public DataManagementViews
{
public:
    std::shared_ptr<DMObjectList> NewDMObjects(vb::Err* err) override
    {
        notInstalled(err);
        return nullptr;
    }
    DMScroller* NewScroller(QWidget*, std::function<void()>, std::function<void()>, vb::Err* err) override
    {
        notInstalled(err);
        return nullptr;
    }
    DMView* LoadView(mdlGlobalVars::PollFamily, QWidget*, vb::Err* err) override
    {
        notInstalled(err);
        return nullptr;
    }
};

} // namespace

DataManagementViews& DataManagementViewsOf()
{
    if (DataManagementViews* views = DataManagementViewsSeam::get()) return *views;
    static NotInstalled notInstalledViews;
    return notInstalledViews;
}
