#include "sync/SynchronizationOperationsWizard.h"

#include "mainwindow/frmParameters.h"
#include "radio/mdlGlobalVars.h"
#include "sync/SynchronizationWizardState.h"
#include "sync/frmSDPConfiguration.h"
#include "sync/frmSDPRoutingMonitor.h"
#include "sync/frmSynchronizationWizard.h"
#include "sync/mdlSDP.h"

#include <QPointer>

namespace {

// The wizard while it is loaded, and its state fields, which outlive its unloading.
QPointer<frmSynchronizationWizard>& synchronizationWizard()
{
    static QPointer<frmSynchronizationWizard> window;
    return window;
}

const std::shared_ptr<SynchronizationWizardState>& synchronizationState()
{
    static const auto state = std::make_shared<SynchronizationWizardState>();
    return state;
}

QPointer<frmSDPRoutingMonitor>& routingMonitor()
{
    static QPointer<frmSDPRoutingMonitor> window;
    return window;
}

} // namespace

bool SynchronizationOperationsWizard::SynchronizationWizardOpenWindow(
    frmParameters* frm, qint16 mode, const std::shared_ptr<SynchDevices>& devices, colErreurs& errors)
{
    QPointer<frmSynchronizationWizard>& window = synchronizationWizard();
    if (!window) {
        // Shown with no owner; its close event reaches the main window, which unloads it.
        window = new frmSynchronizationWizard(synchronizationState());
        if (frm)
            QObject::connect(window.data(), &frmSynchronizationWizard::evtCloseWindow, frm,
                             &frmParameters::gMyFrmSynchronizationWizard_evtCloseWindow);
    }
    return window->OpenWindow(mode, devices, errors);
}

bool SynchronizationOperationsWizard::UnloadSynchronizationWizard(frmParameters*, vb::Err*)
{
    if (frmSynchronizationWizard* window = synchronizationWizard()) {
        window->hide();
        window->deleteLater();
    }
    synchronizationWizard() = nullptr;
    return true;
}

// Modal over the main window; it is gone once it has closed.
bool SynchronizationOperationsWizard::SDPConfigurationDisplay(frmParameters* frm,
                                                              const QList<ObjectRef>& devices, colErreurs&)
{
    frmSDPConfiguration window(frm);
    window.Display(devices);
    return true;
}

// Each refusal has shown its own message: nothing is left for the caller to show.
bool SynchronizationOperationsWizard::SDPActivation(frmParameters* frm, colErreurs&)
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
