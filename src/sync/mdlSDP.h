#pragma once
// The self-routing and pairing service (SDP) seen from the program: the event reader and the two
// route helpers (mdlSDP.cpp), the checks of an event (mdlSDPEventCheck.cpp), the pairing and
// unpairing processing (mdlSDPPairing.cpp) and the initialisation of the PC radio modem
// (mdlSDPInitialisation.cpp).
#include "database/mdlFinalModules2.h"

#include <QString>
#include <QStringList>

#include <memory>

class clsValueObject;

namespace mdlSDP {

// A radio address of a route has 12 characters; a route holds at most 3 relays.
constexpr qsizetype kAddressLength = 12;
constexpr qsizetype kMaxRelays = 3;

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

// Every <route> element of the text, upper-cased, in document order; none when it is no XML.
QStringList RouteElements(const QString& xml);

// The checks an event passes before anything of it is written (mdlSDPEventCheck.cpp): its
// addresses, the parent's and the relays' kinds, a route of at most three relays without loop or
// repeat, and the route elements of its XML the same as its route. False with the reason of the
// first check that fails; the reason is empty when a failed database check has shown its message.
bool CheckPairing(const clsValueObject& event, mdlFinalModules2::RouteArray& route, QString& reason);
// An accepted unpairing of a stored end module.
bool CheckUnpairing(const clsValueObject& event, QString& reason);
// The one message of a refused event: the event, its device, when it came and the reason.
QString RefusalText(const clsValueObject& event, const QString& reason);
void ShowRefusal(const clsValueObject& event, const QString& reason);

// Registers the terminal device under the pairing device with the event's route, whole or not at
// all, once the event has passed its checks. A refused event shows its message, or, given a list,
// adds it there for the caller to show with the others. True when registered.
bool ProcessPairing(clsValueObject& event, QStringList* refusals = nullptr);
// Removes the terminal device's path once the event has passed its checks: it then hangs under
// "Unassigned". A refusal as for a pairing. True when removed.
bool ProcessUnpairing(clsValueObject& event, QStringList* refusals = nullptr);

// Sends the SDP parameters of the PC modem's own record (the first concentrator the address check
// takes for the modem) to the modem after SetSDPOption 10. True when the modem accepted them;
// otherwise text 2145 and the driver's text, or the error record, have been shown.
bool SDPInitialisation();

} // namespace mdlSDP
