#pragma once
// The graph windows the data-management panels open, answered by the views' folder: the results
// graph frmGraph and the panels' live graph frmRealTimeGraph, whose closing reaches the panels'
// show members of the main window given.
#include "grids/GraphWindows.h"

class frmParameters;

class GraphWindowsViews final : public GraphWindows
{
public:
    explicit GraphWindowsViews(frmParameters* frm);
    ~GraphWindowsViews() override;

    std::unique_ptr<ResultsGraphWindow> NewResultsGraph(vb::Err* err) override;
    std::unique_ptr<RealTimeGraphWindow> NewRealTimeGraph(vb::Err* err) override;

private:
    class ShowMembers;
    std::unique_ptr<ShowMembers> m_showMembers;
};
