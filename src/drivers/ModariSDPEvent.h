#pragma once
// An event of the self-routing and pairing service as the PC radio modem keeps it until the
// program fetches it, and the read-only object the modem driver hands out for it.
#include <QString>

#include <utility>

namespace drivers {

// Which members an event's object answers; the element names of the field file and the root
// names of the events' XML texts.
enum class SDPEventKind { Init, Change, Pairing, Unpairing, Search, Error };

struct ModemSDPEvent
{
    QString name; // as the modem reports it: "Lorvane." and the kind's name, or whatever it was given
    SDPEventKind kind = SDPEventKind::Init;
    QString xml;     // the event's XML text as the modem gives it
    QString hexData; // the event's data as hexadecimal text
    qint32 transactionId = 0;
    bool response = false; // init
    bool accepted = false; // change, unpairing
    QString reasonText;    // change, unpairing
    qint16 reason = 0;
    // The device the event is about: the paired or unpaired one, the searched one, the modem an
    // init answers for. Addresses are kept as the modem reports them, letter case and all.
    QString terminalDevice;
    QString pairingDevice; // pairing: the parent
    QString terminalClass; // pairing: the device class of the terminal device
    qint16 productCode = 0;
    QString productName;
    qint16 rssi = 0, bi = 0, count = 0; // pairing, search: the link quality
    QString unpairingDevice;
    bool status = false; // search: True when the device was found
    QString rootDevice;  // search: the concentrator the device hangs under
    QString rootClass;
    QString errorText; // error
    qint32 errorNumber = 0;
    QString
        route; // pairing, unpairing, search: the relays' addresses joined, the one next to the parent first
};

// "SDPPairing" for a pairing, ...: the root element of the event's XML.
QString SDPEventKindName(SDPEventKind kind);

} // namespace drivers

namespace Lorvane {

// The members of the event objects in the order of the driver's interface. Each kind's object has
// its own members besides the first two: a member the event's kind lacks answers false and fills
// nothing, as a call the object does not support would fail.
class ModariSDPEvent
{
public:
    explicit ModariSDPEvent(drivers::ModemSDPEvent event) : m_event(std::move(event)) {}

    drivers::SDPEventKind Kind() const { return m_event.kind; }

    bool GetEventData(QString& xml, QString& hexData) const;
    bool GetTransactionID(qint32& transactionId) const;
    bool GetResponse(bool& response) const;
    bool GetAccepted(bool& accepted) const;
    bool GetReason(QString& reasonText, qint16& reason) const;
    bool GetPairing(QString& terminalDevice, QString& pairingDevice, QString& terminalClass,
                    qint16& productCode, QString& productName, qint16& rssi, qint16& bi, qint16& count) const;
    bool GetUnpairing(QString& terminalDevice, QString& unpairingDevice, bool& accepted, qint16& reason,
                      QString& reasonText) const;
    bool GetSearchResult(QString& device, bool& status, QString& rootDevice, QString& rootClass, qint16& rssi,
                         qint16& bi, qint16& count) const;
    bool GetError(QString& errorText, qint32& errorNumber) const;
    bool GetRoute(QString& route) const;

private:
    bool is(drivers::SDPEventKind kind) const { return m_event.kind == kind; }

    drivers::ModemSDPEvent m_event;
};

} // namespace Lorvane
