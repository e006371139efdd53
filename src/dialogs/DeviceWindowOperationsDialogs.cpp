/*
 * Forwards the main window's device operations to the panel or window holder that belongs to the
 * given frmParameters. Each call fetches its target anew through Attach, so this class keeps no
 * pointer between calls. Toolbar, grid and list events are dropped when there is no target, while
 * opening or closing a property window then fails with a record. Otherwise the result of the
 * property window is handed back unchanged.
 */
#include "dialogs/DeviceWindowOperationsDialogs.h"

#include "core/colErreurs.h"
#include "dialogs/frmConcentrateur.h"
#include "dialogs/frmModuleFinal.h"
#include "dialogs/frmNodarra.h"
#include "dialogs/frmParametersConcentrateurs.h"
#include "dialogs/frmParametersDeviceWindows.h"
#include "dialogs/frmParametersNodarras.h"
#include "dialogs/frmRepeaterMode.h"
#include "model/clsNodarraDB.h"

namespace {

// Records error 91, object not set, under the main window's name and the procedure given. It
// always returns false, so a caller can return its result directly.
bool noMainWindow(colErreurs& errors, const char* procedure)
{
    errors.AddRuntime(vb::makeErr(vb::errObjectNotSet), QStringLiteral("frmParameters"),
                      QString::fromLatin1(procedure));
    return false;
}

} // namespace

// --- Concentrator panel ---

void DeviceWindowOperationsDialogs::tlbConcentrateurs_ButtonClick(frmParameters* frm,
                                                                  platform::ToolbarButton* button)
{
    // An event has no result and no error list to report through, so without a panel it ends here
    // silently. The other event handlers of both panels follow the same rule.
    if (auto* panel = frmParametersConcentrateurs::Attach(frm)) panel->tlbConcentrateurs_ButtonClick(button);
}

void DeviceWindowOperationsDialogs::msgConcentrateurs_Click(frmParameters* frm)
{
    if (auto* panel = frmParametersConcentrateurs::Attach(frm)) panel->msgConcentrateurs_Click();
}

void DeviceWindowOperationsDialogs::msgConcentrateurs_DblClick(frmParameters* frm)
{
    if (auto* panel = frmParametersConcentrateurs::Attach(frm)) panel->msgConcentrateurs_DblClick();
}

void DeviceWindowOperationsDialogs::msgConcentrateurs_MouseMove(frmParameters* frm, int button, int shift,
                                                                float x, float y)
{
    // The position is passed on as it came, with no conversion of units.
    if (auto* panel = frmParametersConcentrateurs::Attach(frm))
        panel->msgConcentrateurs_MouseMove(button, shift, x, y);
}

// --- Hub panel ---

void DeviceWindowOperationsDialogs::tlbNodarras_ButtonClick(frmParameters* frm,
                                                            platform::ToolbarButton* button)
{
    if (auto* panel = frmParametersNodarras::Attach(frm)) panel->tlbNodarras_ButtonClick(button);
}

void DeviceWindowOperationsDialogs::msgNodarras_Click(frmParameters* frm)
{
    if (auto* panel = frmParametersNodarras::Attach(frm)) panel->msgNodarras_Click();
}

void DeviceWindowOperationsDialogs::msgNodarras_DblClick(frmParameters* frm)
{
    if (auto* panel = frmParametersNodarras::Attach(frm)) panel->msgNodarras_DblClick();
}

void DeviceWindowOperationsDialogs::msgNodarras_MouseMove(frmParameters* frm, int button, int shift, float x,
                                                          float y)
{
    if (auto* panel = frmParametersNodarras::Attach(frm)) panel->msgNodarras_MouseMove(button, shift, x, y);
}

void DeviceWindowOperationsDialogs::cmbHubsConcentrateursList_Click(frmParameters* frm)
{
    // The list names concentrators in its own name, yet its click is answered by the hub panel.
    if (auto* panel = frmParametersNodarras::Attach(frm)) panel->cmbHubsConcentrateursList_Click();
}

// --- Property windows ---

bool DeviceWindowOperationsDialogs::ConcentrateurOpenWindow(
    frmParameters* frm, colErreurs& errors, const std::shared_ptr<clsConcentrateur>& concentrator)
{
    frmParametersConcentrateurs* panel = frmParametersConcentrateurs::Attach(frm);
    if (!panel) return noMainWindow(errors, "ConcentrateurOpenWindow");
    // The panel owns the way to its property window, so the window is reached through it and not
    // created here. The window adds its own failures to the same error list.
    return panel->gMyFrmConcentrateur()->OpenWindow(errors, concentrator);
}

bool DeviceWindowOperationsDialogs::ConcentrateurCloseWindow(frmParameters* frm, colErreurs& errors)
{
    frmParametersConcentrateurs* panel = frmParametersConcentrateurs::Attach(frm);
    if (!panel) return noMainWindow(errors, "ConcentrateurCloseWindow");
    return panel->gMyFrmConcentrateur()->CloseWindow(errors);
}

bool DeviceWindowOperationsDialogs::ModuleFinalOpenWindow(frmParameters* frm, colErreurs& errors,
                                                          const ObjectRef& parent,
                                                          const std::shared_ptr<clsModuleFinal>& module)
{
    // End module and repeater mode windows come from this holder and not from one of the two
    // panels.
    frmParametersDeviceWindows* windows = frmParametersDeviceWindows::Attach(frm);
    if (!windows) return noMainWindow(errors, "ModuleFinalOpenWindow");
    return windows->gMyFrmModuleFinal()->OpenWindow(errors, parent, module);
}

bool DeviceWindowOperationsDialogs::ModuleFinalCloseWindow(frmParameters* frm, colErreurs& errors)
{
    frmParametersDeviceWindows* windows = frmParametersDeviceWindows::Attach(frm);
    if (!windows) return noMainWindow(errors, "ModuleFinalCloseWindow");
    // False can therefore mean two things: no holder was found, or the window itself refused to
    // close. The error list tells them apart when the record names ModuleFinalCloseWindow under
    // frmParameters.
    return windows->gMyFrmModuleFinal()->CloseWindow(errors);
}

bool DeviceWindowOperationsDialogs::NodarraOpenWindow(frmParameters* frm, colErreurs& errors,
                                                      const ObjectRef& parent, const ObjectRef& hub)
{
    frmParametersNodarras* panel = frmParametersNodarras::Attach(frm);
    // The hub window is tested as well as the panel; when either is null, the same record is made.
    if (!panel || !panel->gMyFrmNodarra()) return noMainWindow(errors, "NodarraOpenWindow");
    // The hub arrives as a general object reference. One that isn't a clsNodarraDB becomes a null
    // pointer here, and OpenWindow is still called with it.
    return panel->gMyFrmNodarra()->OpenWindow(errors, parent, std::dynamic_pointer_cast<clsNodarraDB>(hub));
}

bool DeviceWindowOperationsDialogs::RepeaterModeOpenWindow(frmParameters* frm, colErreurs& errors,
                                                           const std::shared_ptr<clsRepeteur>& repeater)
{
    frmParametersDeviceWindows* windows = frmParametersDeviceWindows::Attach(frm);
    if (!windows) return noMainWindow(errors, "RepeaterModeOpenWindow");
    // No parent is passed, unlike for the end module and hub windows: the repeater alone is enough
    // for this call.
    return windows->gMyFrmRepeaterMode()->OpenWindow(errors, repeater);
}

// Reports through err instead of an error list, and adds no record. A caller that only needs the
// result may pass null for err.
bool DeviceWindowOperationsDialogs::UnloadRepeaterMode(frmParameters* frm, vb::Err* err)
{
    frmParametersDeviceWindows* windows = frmParametersDeviceWindows::Attach(frm);
    if (!windows) {
        if (err) err->raise(vb::errObjectNotSet);
        return false;
    }
    // Gives no result, so true means only that a holder was there to take the request.
    windows->UnloadRepeaterMode();
    return true;
}
