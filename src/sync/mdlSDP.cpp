/*
 * Turns the radio modem's SDP events into records and takes routes apart into relay addresses.
 * GetSDPEventData holds the shared radio-busy flag while readEvent fetches one event, finds its
 * name in kEventRows and lets that row's reader fill the fields of its kind. Failures travel back
 * in a vb::Err, which is turned into an error record and shown only once the radio is free again.
 * The route helpers work on plain text and need neither the modem nor the flag.
 */
#include "sync/mdlSDP.h"

#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "drivers/Modari.h"
#include "drivers/ModariSDPEvent.h"
#include "platform/Clock.h"
#include "platform/XmlDom.h"
#include "radio/clsLorvane.h"
#include "radio/mdlGlobalVars.h"
#include "sync/clsValueObject.h"

namespace mdlSDP {

const QString kSDPInit = QStringLiteral("Lorvane.SDPInit");
const QString kSDPChange = QStringLiteral("Lorvane.SDPChange");
const QString kSDPPairing = QStringLiteral("Lorvane.SDPPairing");
const QString kSDPUnpairing = QStringLiteral("Lorvane.SDPUnpairing");
const QString kSDPSearch = QStringLiteral("Lorvane.SDPSearch");
const QString kSDPError = QStringLiteral("Lorvane.SDPError");

namespace {

const QString kMdlSDPModule = QStringLiteral("mdlSDP");

using Event = Lorvane::ModariSDPEvent;

// Each reads the kind's own members in the order of their outputs; false when the object lacks one.
bool readInit(const Event& event, clsValueObject& record)
{
    return event.GetResponse(record.blnResponse);
}

bool readChange(const Event& event, clsValueObject& record)
{
    return event.GetAccepted(record.blnAccepted) && event.GetReason(record.strReason, record.intReason);
}

bool readPairing(const Event& event, clsValueObject& record)
{
    // The route is asked for only if the pairing members were read. A failure can leave the record
    // half filled, which does no harm because readEvent then drops it.
    return event.GetPairing(record.strTerminalDevice, record.strPairingDevice,
                            record.strTerminalClassOfDevice, record.intProductCode,
                            record.strUserFriendlyProductCode, record.intLinkQoSRssi, record.intLinkQoSBi,
                            record.intLinkQoSCount) &&
           event.GetRoute(record.strRoute);
}

bool readUnpairing(const Event& event, clsValueObject& record)
{
    return event.GetUnpairing(record.strTerminalDevice, record.strUnpairingDevice, record.blnAccepted,
                              record.intReason, record.strReason) &&
           event.GetRoute(record.strRoute);
}

bool readSearch(const Event& event, clsValueObject& record)
{
    return event.GetSearchResult(record.strTerminalDevice, record.blnStatus, record.strRootDevice,
                                 record.strClassOfRoutDevice, record.intLinkQoSRssi, record.intLinkQoSBi,
                                 record.intLinkQoSCount) &&
           event.GetRoute(record.strRoute);
}

bool readError(const Event& event, clsValueObject& record)
{
    return event.GetError(record.strTextError, record.lngError);
}

struct EventRow
{
    const QString& name;
    bool (*read)(const Event& event, clsValueObject& record);
};

// A further event kind needs its name, a reader and a row here; without the row findRow returns
// null and the event is dropped silently.
const EventRow kEventRows[] = {
    {kSDPInit, readInit},           {kSDPChange, readChange}, {kSDPPairing, readPairing},
    {kSDPUnpairing, readUnpairing}, {kSDPSearch, readSearch}, {kSDPError, readError},
};

const EventRow* findRow(const QString& name)
{
    for (const EventRow& row : kEventRows)
        if (name == row.name) return &row;
    return nullptr;
}

// The addresses and classes are kept upper-cased; everything else as received.
void upperCaseAddresses(clsValueObject& record)
{
    // The event checks accept only the digits 0-9 and A-F and compare addresses case-sensitively,
    // so a lower-case address would be refused there. The route is not in this list because
    // CheckPairing upper-cases each relay itself.
    for (QString* text :
         {&record.strTerminalDevice, &record.strPairingDevice, &record.strTerminalClassOfDevice,
          &record.strUnpairingDevice, &record.strRootDevice, &record.strClassOfRoutDevice})
        *text = text->toUpper();
}

// The record of the event, or nothing for no event or an unknown name; err set when the object
// lacks a member its name promises.
std::shared_ptr<clsValueObject> readEvent(Lorvane::Modari& modem, bool& blnMoreEvents, vb::Err& err)
{
    QString name;
    std::shared_ptr<const Event> event;
    // The driver writes straight into the caller's flag, so more events may be waiting even when
    // this one yields no record.
    modem.GetSDPEvent(name, blnMoreEvents, event);
    if (name.isEmpty()) return nullptr;
    const EventRow* row = findRow(name);
    if (!row) return nullptr;
    // A known name without its object counts as an error, unlike an empty or unknown name, which
    // ends quietly above.
    if (!event) {
        err.raise(vb::errObjectNotSet);
        return nullptr;
    }
    auto record = std::make_shared<clsValueObject>();
    record->EventType = name;
    if (!event->GetEventData(record->strXML, record->strHexData) ||
        !event->GetTransactionID(record->lngTransactionID) || !row->read(*event, *record)) {
        err.raise(vb::errNoSuchMember);
        return nullptr;
    }
    upperCaseAddresses(*record);
    // The PC's time at reading, not a time taken from the event; refusal messages quote it.
    record->strDate = platform::clock().Now().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    return record;
}

} // namespace

std::shared_ptr<clsValueObject> GetSDPEventData(bool& blnMoreEvents)
{
    const std::shared_ptr<Lorvane::Modari> modem = gLorvane().Port();
    if (!modem) return nullptr;
    // A reference to the shared flag, so the assignments below are seen by every other user of it.
    bool& radioBusy = mdlGlobalVars::blnRadioBusy();
    // A reader already running holds the flag, so a second call meanwhile is refused too.
    if (mdlGlobalVars::IsPollingRunning() || radioBusy) return nullptr;
    radioBusy = true;
    vb::Err err;
    std::shared_ptr<clsValueObject> record = readEvent(*modem, blnMoreEvents, err);
    // Released before the error check, so the radio is not held while a message is shown.
    radioBusy = false;
    if (err) {
        colErreurs errors;
        errors.AddRuntime(err, kMdlSDPModule, QStringLiteral("GetSDPEventData"));
        core::ShowErrors(errors);
        return nullptr;
    }
    return record;
}

QString SplitRoute(const QString& route)
{
    QString split;
    for (qsizetype i = 0; i < route.size(); i += kAddressLength) {
        if (i > 0) split += QLatin1Char(' ');
        // 24 characters give two groups and one blank; with 30, mid stops at the end and the third
        // group has 6.
        split += route.mid(i, kAddressLength);
    }
    return split;
}

QStringList RouteElements(const QString& xml)
{
    QStringList relays;
    platform::XmlDocument document;
    if (!document.loadXML(xml)) return relays;
    // No limit of three here: CheckPairing compares this whole list with the event's route, so a
    // surplus element must stay visible.
    for (const platform::XmlNode& relay : document.selectNodes(QStringLiteral("//route")))
        relays.append(relay.text().toUpper());
    return relays;
}

mdlFinalModules2::RouteArray ParseRouteXML(const QString& xml, bool& success)
{
    // The empty first entry puts relay n at index n. Five elements in the XML give a list of four:
    // the blank and the first three relays.
    mdlFinalModules2::RouteArray route{QString()};
    const QStringList relays = RouteElements(xml);
    for (qsizetype i = 0; i < relays.size() && i < kMaxRelays; ++i)
        route.append(relays.at(i));
    success = true;
    return route;
}

} // namespace mdlSDP
