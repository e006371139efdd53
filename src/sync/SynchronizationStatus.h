#pragma once
// The wizard's status and desynchronization runs over its work list, and the master and slaves
// of a device in its concentrator's network paths.
#include "model/clsObject.h"

#include <QString>
#include <QStringList>

#include <memory>

class clsConcentrateur;
class frmSynchronizationWizard;

namespace SynchronizationStatus {

// Mode 2: each device's status read and written. True unless a run-time failure stopped it.
bool GetSynchStatus(frmSynchronizationWizard& wizard);
// Modes 4 and 5: each synchronized device desynchronized ("Desynchronize", in mode 5
// "RecursiveDesynchronize").
bool Desynchronize(frmSynchronizationWizard& wizard);
// The device's master (the hop before it, or the parent) and its slaves (the hop after it in each
// path, or the path's end equipment when it is the last hop). The master is left as it was for a
// device found in no path.
void GetRelatives(const clsConcentrateur& parent, const ObjectRef& device, QString& master,
                  QStringList& slaves);
void AddUniqueAddress(const QString& address, QStringList& addresses);

} // namespace SynchronizationStatus
