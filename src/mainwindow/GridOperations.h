#pragma once
// The grids' slice of the main window's operations (MainWindowOperations.h): what climbs to the
// network and the dialogs, a row's double click and the device-list fillers, implemented in
// src/grids. The grid core below the main window (src/grids/core) is called directly.
#include "mainwindow/MainWindowOperations.h"

class colCheminReseaux;
class frmParameters;

namespace platform {
class FlexGrid;
} // namespace platform

class GridOperations
{
public:
    virtual ~GridOperations();

    // --- Clicks ---
    // A double click on the cell under the last mouse position over the grid
    // (mdlFunctions::GridMouseX and GridMouseY): the column chooser, a row's device window, a
    // column fitted or a filter asked.
    virtual bool FlexGridDblClick(platform::FlexGrid*, colErreurs& errors)
    {
        return operationmissing::Report(errors, "FlexGridDblClick");
    }

    // --- Device lists ---
    // The concentrator grid, the three filter lists and the tree's roots, the pseudo concentrator's first.
    virtual bool DisplayAllConcentrateurs(frmParameters*, colErreurs& errors)
    {
        return operationmissing::Report(errors, "DisplayAllConcentrateurs");
    }
    // The concentrator grid's rows alone, written again (the filter lists and the tree left alone).
    virtual bool DisplayConcentrateurRows(frmParameters*, colErreurs& errors)
    {
        return operationmissing::Report(errors, "DisplayConcentrateurRows");
    }
    // The hub grid and the hubs' roots in the lists and the tree.
    virtual bool DisplayAllRootsNodarras(frmParameters*, colErreurs& errors)
    {
        return operationmissing::Report(errors, "DisplayAllRootsNodarras");
    }
    // The hub grid refilled for the root with that id and those paths (rows selected before stay
    // selected), then the hub toolbar's buttons; see mdlScreenFunctions::DisplayAllNodarras for
    // the flags.
    virtual bool DisplayAllNodarras(frmParameters*, qint32, const std::shared_ptr<colCheminReseaux>&,
                                    colErreurs& errors, bool, bool)
    {
        return operationmissing::Report(errors, "DisplayAllNodarras");
    }
};

// The installed slice, or the stand-in that reports that none is.
GridOperations& GridOperationsOf();
