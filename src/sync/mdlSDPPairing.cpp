// The pairing and unpairing processing of mdlSDP (mdlSDP.h): an event record applied to the
// network database. Reloading the model is the caller's.
#include "core/mdlMain.h"
#include "core/mdlResources.h"
#include "platform/PromptService.h"
#include "sync/clsValueObject.h"
#include "sync/mdlSDP.h"

namespace mdlSDP {

namespace {
constexpr qint32 kTextParentUnknown = 2102;
constexpr qint32 kStored = 1;
constexpr qint32 kCheckFailed = -1;
} // namespace

bool ProcessPairing(clsValueObject& event)
{
    bool parsed = false;
    const mdlFinalModules2::RouteArray route = ParseRouteXML(event.strXML, parsed);
    if (!parsed) return false;
    if (mdlFinalModules2::EntityExistsInDB(event.strPairingDevice) == kStored) {
        ObjectRef registered;
        // The user is asked before a device that hangs under another concentrator is moved.
        return mdlFinalModules2::AddEntityToNetwork(event.strTerminalDevice, route, event.strPairingDevice,
                                                    registered, QString(), event.weak_from_this().lock(),
                                                    false);
    }
    platform::prompts().MsgBox(mdlResources::GetResString(kTextParentUnknown,
                                                          {QStringLiteral("%PairingDevice%")},
                                                          {event.strPairingDevice}),
                               platform::vbInformation, mdlMain::GetAppTitle());
    return false;
}

bool ProcessUnpairing(clsValueObject& event)
{
    // A failed check has shown its own message.
    if (mdlFinalModules2::EntityExistsInDB(event.strTerminalDevice) == kCheckFailed) return false;
    return mdlFinalModules2::UnpairModule(event.strTerminalDevice, event.strUnpairingDevice);
}

} // namespace mdlSDP
