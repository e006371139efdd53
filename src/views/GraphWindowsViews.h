#pragma once
// The graph windows the data-management panels open, answered by the views' folder: the results
// graph frmGraph and the panels' live graph frmRealTimeGraph, whose closing tells the panels that
// opened it.
#include "grids/GraphWindows.h"

class GraphWindowsViews final : public GraphWindows
{
public:
    std::unique_ptr<ResultsGraphWindow> NewResultsGraph(vb::Err* err) override;
    std::unique_ptr<RealTimeGraphWindow> NewRealTimeGraph(RealTimeGraphPanels* panels, vb::Err* err) override;
};
