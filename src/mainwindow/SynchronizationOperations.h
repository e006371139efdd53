#pragma once
// The synchronization wizard's and the SDP's slice of the main window's operations
// (MainWindowOperations.h), implemented in src/sync.
#include "mainwindow/MainWindowOperations.h"

#include <QList>

class frmParameters;

class SynchronizationOperations
{
public:
    virtual ~SynchronizationOperations();

    // The synchronization wizard in that mode (0 to 5) for the devices of the work list.
    virtual bool SynchronizationWizardOpenWindow(frmParameters*, qint16, const std::shared_ptr<SynchDevices>&,
                                                 colErreurs& errors)
    {
        return operationmissing::Report(errors, "SynchronizationWizardOpenWindow");
    }
    // The wizard unloaded (the main window keeps its reference, the next opening loads it again);
    // False with the failure in err.
    virtual bool UnloadSynchronizationWizard(frmParameters*, vb::Err* err)
    {
        return operationmissing::Report(err, "UnloadSynchronizationWizard");
    }
    // The SDP parameter dialog for the devices given.
    virtual bool SDPConfigurationDisplay(frmParameters*, const QList<ObjectRef>&, colErreurs& errors)
    {
        return operationmissing::Report(errors, "SDPConfigurationDisplay");
    }
    // The SDP activation: refused while periodic polling runs, the SDP service initialised and the
    // routing monitor shown modeless.
    virtual bool SDPActivation(frmParameters*, colErreurs& errors)
    {
        return operationmissing::Report(errors, "SDPActivation");
    }
};

// The installed slice, or the stand-in that reports that none is.
SynchronizationOperations& SynchronizationOperationsOf();
