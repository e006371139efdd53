#pragma once
// The grids' slice of the main window's operations as the grid routines and the device-list
// fillers answer it; src/app installs it at start-up.
#include "mainwindow/GridOperations.h"

class GridOperationsFlexGrids : public GridOperations
{
public:
    bool FlexGridDblClick(platform::FlexGrid* grid, colErreurs& errors) override;
    bool DisplayAllConcentrateurs(frmParameters* frm, colErreurs& errors) override;
    bool DisplayConcentrateurRows(frmParameters* frm, colErreurs& errors) override;
    bool DisplayAllRootsNodarras(frmParameters* frm, colErreurs& errors) override;
    bool DisplayAllNodarras(frmParameters* frm, qint32 rootId, const std::shared_ptr<colCheminReseaux>& paths,
                            colErreurs& errors, bool all, bool relaysOnly) override;
};
