#pragma once
// The device dialogs' slice of the main window's operations (MainWindowOperations.h): the
// concentrator and hub panels' events and the device property windows, implemented in
// src/dialogs. Each default without an error list says so on standard error.
#include "mainwindow/MainWindowOperations.h"

class clsConcentrateur;
class clsModuleFinal;
class clsRepeteur;
class frmParameters;

namespace platform {
class ToolbarButton;
} // namespace platform

class DeviceWindowOperations
{
public:
    virtual ~DeviceWindowOperations();

    // --- Concentrator panel: the events of tlbConcentrateurs and msgConcentrateurs ---
    virtual void tlbConcentrateurs_ButtonClick(frmParameters*, platform::ToolbarButton*)
    {
        operationmissing::Report("tlbConcentrateurs_ButtonClick");
    }
    virtual void msgConcentrateurs_Click(frmParameters*)
    {
        operationmissing::Report("msgConcentrateurs_Click");
    }
    virtual void msgConcentrateurs_DblClick(frmParameters*)
    {
        operationmissing::Report("msgConcentrateurs_DblClick");
    }
    virtual void msgConcentrateurs_MouseMove(frmParameters*, int, int, float, float)
    {
        operationmissing::Report("msgConcentrateurs_MouseMove");
    }

    // --- Hub panel: the events of tlbNodarras, msgNodarras and the hubs' filter list ---
    virtual void tlbNodarras_ButtonClick(frmParameters*, platform::ToolbarButton*)
    {
        operationmissing::Report("tlbNodarras_ButtonClick");
    }
    virtual void msgNodarras_Click(frmParameters*) { operationmissing::Report("msgNodarras_Click"); }
    virtual void msgNodarras_DblClick(frmParameters*) { operationmissing::Report("msgNodarras_DblClick"); }
    virtual void msgNodarras_MouseMove(frmParameters*, int, int, float, float)
    {
        operationmissing::Report("msgNodarras_MouseMove");
    }
    // Refills the hub grid and its toolbar's buttons for the selected item, and shows what fails.
    virtual void cmbHubsConcentrateursList_Click(frmParameters*)
    {
        operationmissing::Report("cmbHubsConcentrateursList_Click");
    }

    // --- Property windows ---
    // The concentrator property window gMyFrmConcentrateur: OpenWindow shows it modally for the
    // concentrator (a new one for nothing) and returns once it has closed, its OK having reached
    // the concentrator panel's result handler; CloseWindow closes it.
    virtual bool ConcentrateurOpenWindow(frmParameters*, colErreurs& errors,
                                         const std::shared_ptr<clsConcentrateur>&)
    {
        return operationmissing::Report(errors, "ConcentrateurOpenWindow");
    }
    virtual bool ConcentrateurCloseWindow(frmParameters*, colErreurs& errors)
    {
        return operationmissing::Report(errors, "ConcentrateurCloseWindow");
    }
    // The end-module property window gMyFrmModuleFinal: its OpenWindow shows it modally for the
    // module (a new one of that parent for nothing) and returns once it has closed, its OK having
    // handed the module to the lists' store handler; CloseWindow closes it.
    virtual bool ModuleFinalOpenWindow(frmParameters*, colErreurs& errors, const ObjectRef&,
                                       const std::shared_ptr<clsModuleFinal>&)
    {
        return operationmissing::Report(errors, "ModuleFinalOpenWindow");
    }
    virtual bool ModuleFinalCloseWindow(frmParameters*, colErreurs& errors)
    {
        return operationmissing::Report(errors, "ModuleFinalCloseWindow");
    }
    // The hub property window gMyFrmNodarra for the hub (parent: its concentrator, or nothing),
    // shown modally.
    virtual bool NodarraOpenWindow(frmParameters*, colErreurs& errors, const ObjectRef&, const ObjectRef&)
    {
        return operationmissing::Report(errors, "NodarraOpenWindow");
    }
    // The repeater-mode window gMyFrmRepeaterMode for one repeater; its unloading (the main window
    // keeps its reference, the next opening loads it again) is False with the failure in err.
    virtual bool RepeaterModeOpenWindow(frmParameters*, colErreurs& errors,
                                        const std::shared_ptr<clsRepeteur>&)
    {
        return operationmissing::Report(errors, "RepeaterModeOpenWindow");
    }
    virtual bool UnloadRepeaterMode(frmParameters*, vb::Err* err)
    {
        return operationmissing::Report(err, "UnloadRepeaterMode");
    }
};

// The installed slice, or the stand-in that reports that none is.
DeviceWindowOperations& DeviceWindowOperationsOf();
