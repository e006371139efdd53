#pragma once
// The synchronization wizard's state fields: they live from one opening of the wizard to the next
// (the main window keeps them when it unloads the window), so a field that an opening does not set
// keeps what the last run left.
#include "mainwindow/MainWindowOperations.h"

#include <QString>

#include <memory>

class clsConcentrateur;

struct SynchronizationWizardState
{
    qint32 lngMode = 0; // 0 SDP, 1 manual, 2 status, 3 replacement, 4 and 5 desynchronization
    std::shared_ptr<clsConcentrateur> objConcentrateur;
    std::shared_ptr<SynchDevices> colEquipements;
    qint16 intCurrentIndex = 1; // 1-based position where the next synchronization run starts
    QString strNewAddress;      // the real address typed for a device with a temporary address
    bool blnMode500mW = false;
    bool blnSyncWithMaster = false;
    bool blnSyncWithSlaves = false;
};

// Where every step of a synchronization run is reported: one line of the wizard's result list.
class SynchronizationResults
{
public:
    virtual ~SynchronizationResults();
    virtual void AddResultLine(const QString& text) = 0;
};
