/*
 * Hands out the parts of one stored service event through getters that check the event's kind
 * first. The XML, the hexadecimal data and the transaction number are given for every kind. Each
 * other getter returns false for a kind it does not serve, before it writes anything, so the
 * caller's variables keep their old contents. No getter changes the event, so they can be called
 * in any order and repeatedly.
 */
#include "drivers/ModariSDPEvent.h"

namespace drivers {

// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// a kind is added. A value outside the enum gives a null string. RadioField puts the result behind
// "Lorvane.", which makes a search event "Lorvane.SDPSearch".
QString SDPEventKindName(SDPEventKind kind)
{
    switch (kind) {
    case SDPEventKind::Init:
        return QStringLiteral("SDPInit");
    case SDPEventKind::Change:
        return QStringLiteral("SDPChange");
    case SDPEventKind::Pairing:
        return QStringLiteral("SDPPairing");
    case SDPEventKind::Unpairing:
        return QStringLiteral("SDPUnpairing");
    case SDPEventKind::Search:
        return QStringLiteral("SDPSearch");
    case SDPEventKind::Error:
        return QStringLiteral("SDPError");
    }
    return QString();
}

} // namespace drivers

namespace Lorvane {

using drivers::SDPEventKind;

bool ModariSDPEvent::GetEventData(QString& xml, QString& hexData) const
{
    xml = m_event.xml;
    hexData = m_event.hexData;
    return true;
}

bool ModariSDPEvent::GetTransactionID(qint32& transactionId) const
{
    transactionId = m_event.transactionId;
    return true;
}

bool ModariSDPEvent::GetResponse(bool& response) const
{
    if (!is(SDPEventKind::Init)) return false;
    response = m_event.response;
    return true;
}

bool ModariSDPEvent::GetAccepted(bool& accepted) const
{
    if (!is(SDPEventKind::Change)) return false;
    accepted = m_event.accepted;
    return true;
}

bool ModariSDPEvent::GetReason(QString& reasonText, qint16& reason) const
{
    // An unpairing carries a reason too, but it is read through GetUnpairing; here it answers
    // false.
    if (!is(SDPEventKind::Change)) return false;
    reasonText = m_event.reasonText;
    reason = m_event.reason;
    return true;
}

bool ModariSDPEvent::GetPairing(QString& terminalDevice, QString& pairingDevice, QString& terminalClass,
                                qint16& productCode, QString& productName, qint16& rssi, qint16& bi,
                                qint16& count) const
{
    if (!is(SDPEventKind::Pairing)) return false;
    terminalDevice = m_event.terminalDevice;
    pairingDevice = m_event.pairingDevice;
    terminalClass = m_event.terminalClass;
    productCode = m_event.productCode;
    productName = m_event.productName;
    rssi = m_event.rssi;
    bi = m_event.bi;
    count = m_event.count;
    return true;
}

bool ModariSDPEvent::GetUnpairing(QString& terminalDevice, QString& unpairingDevice, bool& accepted,
                                  qint16& reason, QString& reasonText) const
{
    if (!is(SDPEventKind::Unpairing)) return false;
    terminalDevice = m_event.terminalDevice;
    unpairingDevice = m_event.unpairingDevice;
    accepted = m_event.accepted;
    reason = m_event.reason;
    reasonText = m_event.reasonText;
    return true;
}

bool ModariSDPEvent::GetSearchResult(QString& device, bool& status, QString& rootDevice, QString& rootClass,
                                     qint16& rssi, qint16& bi, qint16& count) const
{
    if (!is(SDPEventKind::Search)) return false;
    // The searched device is kept in terminalDevice, the field a pairing uses for its own device,
    // so code that queues a search event must fill that one.
    device = m_event.terminalDevice;
    status = m_event.status;
    rootDevice = m_event.rootDevice;
    rootClass = m_event.rootClass;
    rssi = m_event.rssi;
    bi = m_event.bi;
    count = m_event.count;
    return true;
}

bool ModariSDPEvent::GetError(QString& errorText, qint32& errorNumber) const
{
    if (!is(SDPEventKind::Error)) return false;
    errorText = m_event.errorText;
    errorNumber = m_event.errorNumber;
    return true;
}

bool ModariSDPEvent::GetRoute(QString& route) const
{
    // True with an empty route is a normal answer: a device heard without relays has none, and
    // neither has a search that found nothing. For a search, the status from GetSearchResult tells
    // the two apart.
    if (!is(SDPEventKind::Pairing) && !is(SDPEventKind::Unpairing) && !is(SDPEventKind::Search)) return false;
    route = m_event.route;
    return true;
}

} // namespace Lorvane
