/*
 * Declares a stateless adapter: each override receives the main window as an argument and finds
 * its target from it, so one instance can serve any call. The overrides come in two groups, events
 * that return nothing and window requests that return whether they succeeded.
 */
#pragma once
// The device-window slice of the main window's operations as the concentrator and hub panels and
// the device property windows answer it; src/app installs it at start-up.
#include "mainwindow/DeviceWindowOperations.h"

class DeviceWindowOperationsDialogs : public DeviceWindowOperations
{
public:
    // Events of the two panels; with no panel for frm they do nothing.
    void tlbConcentrateurs_ButtonClick(frmParameters* frm, platform::ToolbarButton* button) override;
    void msgConcentrateurs_Click(frmParameters* frm) override;
    void msgConcentrateurs_DblClick(frmParameters* frm) override;
    void msgConcentrateurs_MouseMove(frmParameters* frm, int button, int shift, float x, float y) override;
    void tlbNodarras_ButtonClick(frmParameters* frm, platform::ToolbarButton* button) override;
    void msgNodarras_Click(frmParameters* frm) override;
    void msgNodarras_DblClick(frmParameters* frm) override;
    void msgNodarras_MouseMove(frmParameters* frm, int button, int shift, float x, float y) override;
    void cmbHubsConcentrateursList_Click(frmParameters* frm) override;
    // Window requests take the caller's error list, and a false result for want of a target always
    // comes with a record in it.
    bool ConcentrateurOpenWindow(frmParameters* frm, colErreurs& errors,
                                 const std::shared_ptr<clsConcentrateur>& concentrator) override;
    bool ConcentrateurCloseWindow(frmParameters* frm, colErreurs& errors) override;
    bool ModuleFinalOpenWindow(frmParameters* frm, colErreurs& errors, const ObjectRef& parent,
                               const std::shared_ptr<clsModuleFinal>& module) override;
    bool ModuleFinalCloseWindow(frmParameters* frm, colErreurs& errors) override;
    bool NodarraOpenWindow(frmParameters* frm, colErreurs& errors, const ObjectRef& parent,
                           const ObjectRef& hub) override;
    bool RepeaterModeOpenWindow(frmParameters* frm, colErreurs& errors,
                                const std::shared_ptr<clsRepeteur>& repeater) override;
    // The exception among the requests: it fills err, which may be null.
    bool UnloadRepeaterMode(frmParameters* frm, vb::Err* err) override;
};
