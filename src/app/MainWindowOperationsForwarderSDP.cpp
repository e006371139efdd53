// The SDP activation of the main window's table of operations (MainWindowOperationsForwarder.h):
// the PC modem initialised for the service, then the one routing monitor shown.
#include "app/MainWindowOperationsForwarder.h"

#include "radio/mdlGlobalVars.h"
#include "sync/frmSDPRoutingMonitor.h"
#include "sync/mdlSDP.h"

#include <QPointer>

namespace {

QPointer<frmSDPRoutingMonitor>& routingMonitor()
{
    static QPointer<frmSDPRoutingMonitor> window;
    return window;
}

} // namespace

// Each refusal has shown its own message: nothing is left for the caller to show.
bool MainWindowOperationsForwarder::SDPActivation(frmParameters* frm, colErreurs&)
{
    if (!mdlGlobalVars::IsPeriodicPollingStopped(true)) return true;
    if (!mdlSDP::SDPInitialisation()) return true;
    QPointer<frmSDPRoutingMonitor>& window = routingMonitor();
    if (!window) {
        // Modeless and without owner; its records and rows go with it when it closes.
        window = new frmSDPRoutingMonitor(frm);
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    window->show();
    window->raise();
    window->activateWindow();
    return true;
}
