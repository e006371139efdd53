#pragma once
// What the modem driver reaches the radio through. The simulated radio field is one
// implementation; a serial link to a real modem would be another, behind the same calls.
#include <QString>
#include <QVariant>

#include <memory>

namespace drivers {

struct ModemAlarm;
struct ModemSDPEvent;

// One device operation as a family driver sends it: the driver's model word ("Teloma",
// "Rivlo", ...), the operation's name, the device's radio address (12 hexadecimal digits), the
// repeater path text ("" or "0" + relay count + the relays' addresses) and the request text.
struct DeviceRequest
{
    QString driver;
    QString operation;
    QString address;
    QString path;
    QString request;
};

// One call of the modem's own operations (raw-frame exchanges, its radio settings): the
// operation's name and every argument the caller gave, in order.
struct ModemCall
{
    QString operation;
    QVariantList arguments;
};

class ModemLink
{
public:
    virtual ~ModemLink();

    // The serial port: number, then opening with the line settings; only one port and one baud
    // rate answer.
    virtual void SetPortNumber(qint32 port) = 0;
    virtual bool OpenPort(qint32 baudRate, qint32 dataBits, qint32 parity, qint32 stopBits,
                          qint32 flowControl) = 0;
    virtual void ClosePort() = 0;
    virtual bool IsPortOpen() const = 0;
    // Why the link itself cannot serve (its own set-up is broken), as against a modem that does
    // not answer: "" when nothing is known against it.
    virtual QString LinkProblem() const;

    // The modem's own settings and reads, by name ("FirmwareVersion", "Parameter14", ...). The
    // value is hexadecimal or decimal text as the item gives it; error is filled on failure.
    virtual bool ReadModem(const QString& item, QString& value, QString& error) = 0;
    virtual bool WriteModem(const QString& item, const QString& value, QString& error) = 0;

    // The alarms the modem received: the oldest one it still holds, handed out once (false with an
    // empty error when it holds none), and an alarm's acknowledgement sent to its module along the
    // repeater path with the status digits (empty for a data logger).
    virtual bool ReadAlarm(ModemAlarm& alarm, QString& error) = 0;
    virtual bool AcknowledgeAlarm(const QString& address, const QString& path, const QString& status,
                                  QString& answer, QString& error) = 0;

    // One exchange with a device over the radio: the answer on success, the error text otherwise.
    virtual bool Exchange(const DeviceRequest& request, QString& answer, QString& error) = 0;

    // One operation of the modem itself: the answer frame (empty for a setting) on success, the
    // error text otherwise. A link that knows none fails every one as not implemented. The SDP
    // parameters, the SDP option and the route search are such operations.
    virtual bool CallModem(const ModemCall& call, QString& answer, QString& error);

    // The events of the self-routing and pairing service the modem holds: the oldest one, handed
    // out once, and whether more wait after it (false with an empty error when it holds none). A
    // link that knows none fails as not implemented.
    virtual bool ReadSDPEvent(ModemSDPEvent& event, bool& more, QString& error);
};

// The link every modem driver gets unless it is given another: the simulated radio field of the
// process (drivers/RadioField.h).
std::shared_ptr<ModemLink> DefaultLink();

} // namespace drivers
