#pragma once
// The self-routing and pairing service (SDP) seen from the program: the event reader and the two
// route helpers (mdlSDP.cpp), the pairing and unpairing processing (mdlSDPPairing.cpp) and the
// initialisation of the PC radio modem (mdlSDPInitialisation.cpp).
#include "database/mdlFinalModules2.h"

#include <QString>

#include <memory>

class clsValueObject;

namespace mdlSDP {

// The six event names the reader knows, compared exactly.
extern const QString kSDPInit;
extern const QString kSDPChange;
extern const QString kSDPPairing;
extern const QString kSDPUnpairing;
extern const QString kSDPSearch;
extern const QString kSDPError;

// Fetches at most one event from the modem driver as a record; nothing while a poll runs or the
// radio is busy (the flag is then left as the caller set it), when the driver has no event, for an
// unknown event name and after a failure (shown at once). The driver sets the flag when more wait.
// The radio-busy flag is held during the read.
std::shared_ptr<clsValueObject> GetSDPEventData(bool& blnMoreEvents);

// One blank after every 12 characters, none after the last group.
QString SplitRoute(const QString& route);

// The relays of the text's <route> elements at positions 1 to 3, upper-cased (the first three, at
// any depth, in document order); position 0 alone, empty, when there is none or the text is no
// XML. The flag is True then too; only a failure leaves it False, with an empty list.
mdlFinalModules2::RouteArray ParseRouteXML(const QString& xml, bool& success);

// Registers the terminal device under the pairing device with the route of the XML; text 2102
// when the parent is not stored. True when registered.
bool ProcessPairing(clsValueObject& event);
// Removes the terminal device's path: it then hangs under "Unassigned". True when removed.
bool ProcessUnpairing(clsValueObject& event);

// Sends the SDP parameters of the PC modem's own record (the first concentrator the address check
// takes for the modem) to the modem after SetSDPOption 10. True when the modem accepted them;
// otherwise text 2145 and the driver's text, or the error record, have been shown.
bool SDPInitialisation();

} // namespace mdlSDP
