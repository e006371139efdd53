#include "grids/GraphWindows.h"

ResultsGraphWindow::~ResultsGraphWindow() = default;
RealTimeGraphPanels::~RealTimeGraphPanels() = default;
RealTimeGraphWindow::~RealTimeGraphWindow() = default;
GraphWindows::~GraphWindows() = default;

namespace {

void notInstalled(vb::Err* err)
{
    // A caller may pass no error record; the null window is then its only sign of failure.
    if (err) *err = vb::makeErr(vb::errObjectNotSet, QStringLiteral("No graph windows are installed"));
}

class NotInstalled final : public GraphWindows
{
public:
    std::unique_ptr<ResultsGraphWindow> NewResultsGraph(vb::Err* err) override
    {
        notInstalled(err);
        return nullptr;
    }
    std::unique_ptr<RealTimeGraphWindow> NewRealTimeGraph(RealTimeGraphPanels*, vb::Err* err) override
    {
        notInstalled(err);
        return nullptr;
    }
};

} // namespace

GraphWindows& GraphWindowsOf()
{
    if (GraphWindows* windows = GraphWindowsSeam::get()) return *windows;
    static NotInstalled notInstalledWindows;
    return notInstalledWindows;
}
