#pragma once
// The synchronization of the wizard's work list (SDP and manual modes): each repeater or relaying
// end module linked to its master, its hand-held viewers and its slaves, every step a line of the
// result list, a changed address or friendly name stored once the device's run completes.
#include "model/clsObject.h"

class frmSynchronizationWizard;

namespace RepeaterSynchronization {

// From the wizard's current index to the end of its work list; pauses (keeping the index) on a
// device with a temporary address until a real address has been typed.
void SynchronizeAllRepeaters(frmSynchronizationWizard& wizard);
// One device's run.
void SynchronizeRepeater(frmSynchronizationWizard& wizard, const ObjectRef& device);

} // namespace RepeaterSynchronization
