#pragma once
// The synchronization slice of the main window's operations as the wizard and the SDP windows
// answer it; src/app installs it at start-up.
#include "mainwindow/SynchronizationOperations.h"

class SynchronizationOperationsWizard : public SynchronizationOperations
{
public:
    bool SynchronizationWizardOpenWindow(frmParameters* frm, qint16 mode,
                                         const std::shared_ptr<SynchDevices>& devices,
                                         colErreurs& errors) override;
    bool UnloadSynchronizationWizard(frmParameters* frm, vb::Err* err) override;
    bool SDPConfigurationDisplay(frmParameters* frm, const QList<ObjectRef>& devices,
                                 colErreurs& errors) override;
    bool SDPActivation(frmParameters* frm, colErreurs& errors) override;
};
