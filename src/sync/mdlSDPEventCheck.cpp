// The checks of mdlSDP (mdlSDP.h) that an event passes before Confirm writes anything of it: the
// modem reports what the network said, and a false pairing stored would move devices that never
// moved.
#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "core/mdlMain.h"
#include "core/mdlResources.h"
#include "database/mdlDatabaseFunctionsNetwork.h"
#include "model/clsNodarraDB.h"
#include "model/mdlFunctions.h"
#include "model/mdlFunctionsDeviceTypes.h"
#include "platform/PromptService.h"
#include "sync/clsValueObject.h"
#include "sync/mdlSDP.h"

#include <QRegularExpression>

namespace mdlSDP {

namespace {

constexpr qint32 kTextRefused = 2170;    // "The event %Event% of %Device% received %Date% is refused: ..."
constexpr qint32 kTextNoAddress = 2171;  // "\"%Address%\" is not a radio address of 12 hexadecimal digits."
constexpr qint32 kTextNoFamily = 2172;   // "no device family has the address %Address%."
constexpr qint32 kTextParentKind = 2173; // "the pairing device %Address% is not a concentrator, ..."
constexpr qint32 kTextRelayKind = 2174;  // "the relay %Address% is not a repeater."
constexpr qint32 kTextTwice = 2175;      // "the route passes %Address% twice."
constexpr qint32 kTextTooManyRelays = 2176; // "the route has %Count% relays; at most 3 are allowed."
constexpr qint32 kTextXmlRoute = 2177;      // "the route of its XML (%XmlRoute%) differs from ..."
constexpr qint32 kTextNotAccepted = 2178;   // "the unpairing was not accepted."
constexpr qint32 kTextNoEndModule = 2179;   // "%Address% is not a stored end-point."
constexpr qint32 kTextConcentrator = 2180;  // "%Address% is stored as a concentrator and cannot be paired."
constexpr qint32 kTextParentUnknown = 2102; // "Concentrator or Port with address %PairingDevice% ..."
constexpr qint32 kCheckFailed = -1;
constexpr quint8 kRootRole = 1; // NQZ_ROLE of a root hub

bool isAddress(const QString& text)
{
    static const QRegularExpression address(QStringLiteral("^[0-9A-F]{12}$"));
    return address.match(text).hasMatch();
}

bool refuse(QString& reason, qint32 text, const QString& address)
{
    reason = mdlResources::GetResString(text, {QStringLiteral("%Address%")}, {address});
    return false;
}

// The stored kind of the address: 0 when it is not stored, -1 when the check failed (shown).
qint32 storedKind(const QString& address)
{
    const qint32 exists = mdlFinalModules2::EntityExistsInDB(address);
    if (exists <= 0) return exists;
    qint32 id = 0, kind = 0;
    return mdlFinalModules2::GetEntityEqpId(address, id, kind) ? kind : kCheckFailed;
}

bool isRelayKind(qint32 kind)
{
    return kind == mdlFinalModules2::kKindRepeteur || kind == mdlFinalModules2::kKindNodarra;
}

// The relays of the event's route, as the monitor shows it (a blank after every address) or as
// the driver gives it.
bool routeRelays(const QString& route, QStringList& relays, QString& reason)
{
    QString joined = route;
    joined.remove(QLatin1Char(' '));
    for (qsizetype i = 0; i < joined.size(); i += kAddressLength) {
        const QString relay = joined.mid(i, kAddressLength).toUpper();
        if (!isAddress(relay)) return refuse(reason, kTextNoAddress, relay);
        relays.append(relay);
    }
    if (relays.size() > kMaxRelays) {
        reason = mdlResources::GetResString(kTextTooManyRelays, {QStringLiteral("%Count%")},
                                            {QString::number(relays.size())});
        return false;
    }
    return true;
}

bool sameRoute(const clsValueObject& event, const QStringList& relays, QString& reason)
{
    const QStringList elements = RouteElements(event.strXML);
    if (elements == relays) return true;
    reason =
        mdlResources::GetResString(kTextXmlRoute, {QStringLiteral("%XmlRoute%"), QStringLiteral("%Route%")},
                                   {elements.join(QLatin1Char(' ')), relays.join(QLatin1Char(' '))});
    return false;
}

// No device twice on the way from the parent to the terminal.
bool noLoop(const clsValueObject& event, const QStringList& relays, QString& reason)
{
    QStringList seen{event.strPairingDevice};
    for (const QString& relay : relays) {
        if (seen.contains(relay) || relay == event.strTerminalDevice)
            return refuse(reason, kTextTwice, relay);
        seen.append(relay);
    }
    if (seen.contains(event.strTerminalDevice)) return refuse(reason, kTextTwice, event.strTerminalDevice);
    return true;
}

// A hub heads paths only in its root role; a relay hub hangs in a path itself.
bool isRootHub(const QString& address, bool& root)
{
    qint32 id = 0, kind = 0;
    colErreurs errors;
    std::shared_ptr<clsNodarraDB> hub;
    if (!mdlFinalModules2::GetEntityEqpId(address, id, kind)) return false;
    if (!mdlDatabaseFunctions::GetNodarraFromDb(id, hub, errors) || !hub) {
        core::ShowErrors(errors);
        return false;
    }
    root = hub->intRole == kRootRole;
    return true;
}

bool parentChecked(const QString& parent, QString& reason)
{
    const qint32 kind = storedKind(parent);
    if (kind == kCheckFailed) return false;
    if (kind == 0) {
        reason =
            mdlResources::GetResString(kTextParentUnknown, {QStringLiteral("%PairingDevice%")}, {parent});
        return false;
    }
    if (kind == mdlFinalModules2::kKindConcentrateur) return true;
    bool root = false;
    if (kind == mdlFinalModules2::kKindNodarra && !isRootHub(parent, root)) return false;
    return root || refuse(reason, kTextParentKind, parent);
}

bool terminalChecked(const QString& terminal, QString& reason)
{
    const qint32 kind = storedKind(terminal);
    if (kind == kCheckFailed) return false;
    if (kind == mdlFinalModules2::kKindConcentrateur) return refuse(reason, kTextConcentrator, terminal);
    if (kind == 0 && mdlFinalModules2::ReportedFamilyId(terminal) == -1)
        return refuse(reason, kTextNoFamily, terminal);
    return true;
}

// A relay is a repeater, a hub or an end module of a model that relays; a new one is of a known
// family too.
bool relayChecked(const QString& relay, QString& reason)
{
    qint32 kind = storedKind(relay);
    if (kind == kCheckFailed) return false;
    if (kind == 0 && mdlFinalModules2::ReportedFamilyId(relay) == -1)
        return refuse(reason, kTextRelayKind, relay);
    if (kind == 0) kind = mdlFinalModules2::ReportedKind(relay);
    const bool relays =
        isRelayKind(kind) || (kind == mdlFinalModules2::kKindModuleFinal &&
                              mdlFunctions::RelaysAsEndModule(mdlFunctions::GetTypeFromRadioAddress(relay)));
    return relays || refuse(reason, kTextRelayKind, relay);
}

} // namespace

bool CheckPairing(const clsValueObject& event, mdlFinalModules2::RouteArray& route, QString& reason)
{
    reason.clear();
    QStringList relays;
    if (!isAddress(event.strTerminalDevice)) return refuse(reason, kTextNoAddress, event.strTerminalDevice);
    if (!isAddress(event.strPairingDevice)) return refuse(reason, kTextNoAddress, event.strPairingDevice);
    if (!routeRelays(event.strRoute, relays, reason) || !sameRoute(event, relays, reason) ||
        !noLoop(event, relays, reason) || !parentChecked(event.strPairingDevice, reason) ||
        !terminalChecked(event.strTerminalDevice, reason))
        return false;
    for (const QString& relay : relays)
        if (!relayChecked(relay, reason)) return false;
    route = mdlFinalModules2::RouteArray{QString()} + relays;
    return true;
}

bool CheckUnpairing(const clsValueObject& event, QString& reason)
{
    reason.clear();
    if (!isAddress(event.strTerminalDevice)) return refuse(reason, kTextNoAddress, event.strTerminalDevice);
    if (!event.blnAccepted) {
        reason = mdlResources::GetResString(kTextNotAccepted);
        return false;
    }
    const qint32 kind = storedKind(event.strTerminalDevice);
    if (kind == kCheckFailed) return false;
    if (kind != mdlFinalModules2::kKindModuleFinal)
        return refuse(reason, kTextNoEndModule, event.strTerminalDevice);
    return true;
}

QString RefusalText(const clsValueObject& event, const QString& reason)
{
    return mdlResources::GetResString(kTextRefused,
                                      {QStringLiteral("%Event%"), QStringLiteral("%Device%"),
                                       QStringLiteral("%Date%"), QStringLiteral("%Reason%")},
                                      {event.EventType, event.strTerminalDevice, event.strDate, reason});
}

void ShowRefusal(const clsValueObject& event, const QString& reason)
{
    if (reason.isEmpty()) return;
    platform::prompts().MsgBox(RefusalText(event, reason), platform::vbExclamation, mdlMain::GetAppTitle());
}

} // namespace mdlSDP
