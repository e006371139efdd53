// The pairing and unpairing processing of mdlSDP (mdlSDP.h): an event record applied to the
// network database. Reloading the model is the caller's.
#include "sync/clsValueObject.h"
#include "sync/mdlSDP.h"

namespace mdlSDP {

namespace {

// An empty reason: a failed database check has shown its own message.
bool refused(const clsValueObject& event, const QString& reason, QStringList* refusals)
{
    if (!refusals)
        ShowRefusal(event, reason);
    else if (!reason.isEmpty())
        refusals->append(RefusalText(event, reason));
    return false;
}

} // namespace

bool ProcessPairing(clsValueObject& event, QStringList* refusals)
{
    mdlFinalModules2::RouteArray route;
    QString reason;
    if (!CheckPairing(event, route, reason)) return refused(event, reason, refusals);
    // The user is asked before a device that hangs under another concentrator is moved.
    return mdlFinalModules2::RegisterPairedDevice(event.strTerminalDevice, route, event.strPairingDevice,
                                                  event.weak_from_this().lock());
}

bool ProcessUnpairing(clsValueObject& event, QStringList* refusals)
{
    QString reason;
    if (!CheckUnpairing(event, reason)) return refused(event, reason, refusals);
    return mdlFinalModules2::UnpairModule(event.strTerminalDevice, event.strUnpairingDevice);
}

} // namespace mdlSDP
