#pragma once
// The grids' slice of the main window's operations (MainWindowOperations.h): their layout, their
// clicks, the readers of their marked rows and the device-list fillers, implemented in src/grids.
#include "mainwindow/MainWindowOperations.h"

class QString;
class QWidget;
class colCheminReseaux;
class colFlexGrids;
class frmParameters;

namespace platform {
class FlexGrid;
} // namespace platform

class GridOperations
{
public:
    virtual ~GridOperations();

    // --- Readers ---
    // Whether a data row of the grid is marked selected; False for no grid.
    virtual bool FlexGridHasSelectedObjects(platform::FlexGrid*)
    {
        return operationmissing::Report("FlexGridHasSelectedObjects");
    }
    // The network page's grid of assigned devices that the device-type choice shows, or null.
    virtual platform::FlexGrid* GetEquipmentTypeGrid(QWidget*, vb::Err* err);
    // The devices of the marked rows; the shared results are created at the first marked row.
    virtual bool FlexGridGetSelectedConcentrateurs(platform::FlexGrid*, colConcentrateurs&,
                                                   colErreurs& errors)
    {
        return operationmissing::Report(errors, "FlexGridGetSelectedConcentrateurs");
    }
    virtual bool FlexGridGetSelRepeteurs(platform::FlexGrid*, std::shared_ptr<colRepeteurs>&,
                                         colErreurs& errors)
    {
        return operationmissing::Report(errors, "FlexGridGetSelRepeteurs");
    }
    virtual bool FlexGridGetSelModulesFinaux(platform::FlexGrid*, std::shared_ptr<colModulesFinaux>&,
                                             colErreurs& errors)
    {
        return operationmissing::Report(errors, "FlexGridGetSelModulesFinaux");
    }
    virtual bool FlexGridGetSelNodarras(platform::FlexGrid*, std::shared_ptr<colNodarrasBD>&,
                                        colErreurs& errors)
    {
        return operationmissing::Report(errors, "FlexGridGetSelNodarras");
    }
    // The marked repeaters (end modules) that can be synchronized, added once per radio address.
    virtual bool FlexGridGetSelRepeteursSynch(platform::FlexGrid*, std::shared_ptr<SynchDevices>&,
                                              colErreurs& errors)
    {
        return operationmissing::Report(errors, "FlexGridGetSelRepeteursSynch");
    }
    virtual bool FlexGridGetSelModulesSynch(platform::FlexGrid*, std::shared_ptr<SynchDevices>&,
                                            colErreurs& errors)
    {
        return operationmissing::Report(errors, "FlexGridGetSelModulesSynch");
    }
    // Kind 1 concentrators, 2 end modules, 3 repeaters, 4 relaying hubs of the marked rows: a new
    // collection, or nothing when none is found.
    virtual bool FlexGridGetSelEquipements(platform::FlexGrid*, qint32, SelectedDevices&, colErreurs& errors)
    {
        return operationmissing::Report(errors, "FlexGridGetSelEquipements");
    }
    // The hop level of a repeater or relay hub in the network page's assigned grid of its kind.
    virtual bool FlexGridGetLevelRepeteur(const ObjectRef&, qint16&, colErreurs& errors)
    {
        return operationmissing::Report(errors, "FlexGridGetLevelRepeteur");
    }

    // --- Layout ---
    // The grid models' columns and the grids' first set-up.
    virtual bool InitFlexGrids(colFlexGrids&, colErreurs& errors)
    {
        return operationmissing::Report(errors, "InitFlexGrids");
    }
    // A grid laid out from the grid model's descriptor of its name.
    virtual bool InitFlexGrid(platform::FlexGrid*, colErreurs& errors)
    {
        return operationmissing::Report(errors, "InitFlexGrid");
    }
    // The columns from firstCol on fitted to their texts from firstRow on, the spare width spread.
    virtual bool SizeColumns(platform::FlexGrid*, bool, int, int, colErreurs& errors)
    {
        return operationmissing::Report(errors, "SizeColumns");
    }
    // The grids' headers, filter cells and tool tips again in the current language.
    virtual bool TranslateFlexGrids(colFlexGrids&, colErreurs& errors)
    {
        return operationmissing::Report(errors, "TranslateFlexGrids");
    }
    // The selection colour taken off every data cell.
    virtual bool FlexGridClearBackColor(platform::FlexGrid*, colErreurs& errors)
    {
        return operationmissing::Report(errors, "FlexGridClearBackColor");
    }

    // --- Clicks ---
    // They act on the cell under the last mouse position over the grid (mdlFunctions::GridMouseX
    // and GridMouseY).
    // A click: sorts by a header cell or toggles the selection of the clicked rows.
    virtual bool FlexGridClick(platform::FlexGrid*, colErreurs& errors)
    {
        return operationmissing::Report(errors, "FlexGridClick");
    }
    // Makes the data row under the mouse the current row; False anywhere else.
    virtual bool FlexGridRowClicked(platform::FlexGrid*, colErreurs& errors)
    {
        return operationmissing::Report(errors, "FlexGridRowClicked");
    }
    // A double click: the column chooser, a row's device, a column fitted or a filter asked.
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
