// The pairing and unpairing processing of mdlSDP (mdlSDP.h): an event record applied to the
// network database. Reloading the model is the caller's.
#include "sync/clsValueObject.h"
#include "sync/mdlSDP.h"

namespace mdlSDP {

bool ProcessPairing(clsValueObject& event)
{
    mdlFinalModules2::RouteArray route;
    QString reason;
    if (!CheckPairing(event, route, reason)) {
        ShowRefusal(event, reason);
        return false;
    }
    // The user is asked before a device that hangs under another concentrator is moved.
    return mdlFinalModules2::RegisterPairedDevice(event.strTerminalDevice, route, event.strPairingDevice,
                                                  event.weak_from_this().lock());
}

bool ProcessUnpairing(clsValueObject& event)
{
    QString reason;
    if (!CheckUnpairing(event, reason)) {
        ShowRefusal(event, reason);
        return false;
    }
    return mdlFinalModules2::UnpairModule(event.strTerminalDevice, event.strUnpairingDevice);
}

} // namespace mdlSDP
