#pragma once
// The PC radio modem driver: its serial port, its parameters and configuration, its reads, and
// the link the family drivers exchange through. Every operation fails with "rs232 communication
// error" while the port is closed.
#include <QString>
#include <QVariant>

#include <memory>

namespace drivers {
class ModemLink;
}

namespace Lorvane {

class ModariAlarm;
class ModariSDPEvent;

class Modari
{
public:
    Modari(); // on drivers::DefaultLink()
    explicit Modari(std::shared_ptr<drivers::ModemLink> link);
    ~Modari();
    Modari(const Modari&) = delete;
    Modari& operator=(const Modari&) = delete;

    void SetPortNumber(qint32 port);
    qint32 PortNumber() const { return m_port; }
    // Line settings as the holder passes them (baud rate, 8, 0, 1, 0); the flag is returned too.
    bool OpenPort(qint32 baudRate, qint32 dataBits, qint32 parity, qint32 stopBits, qint32 flowControl,
                  bool& success);
    void ClosePort();
    bool IsPortOpen() const;
    // Why the link cannot serve at all, when it knows ("" otherwise): see ModemLink.
    QString LinkProblem() const;

    // One modem parameter: its number and its value as hexadecimal text ("01", "0A").
    bool SetParameter(qint32 number, const QString& value, bool& success);
    bool GetParameter(qint32 number, QString& value);

    // The physical configuration words (4 hexadecimal digits) and the secondary one's switch.
    bool GetPhysicalConfiguration0(QString& value);
    bool SetPhysicalConfiguration0(QString& value);
    bool GetPhysicalConfiguration1(QString& value);
    bool SetPhysicalConfiguration1(QString& value);
    bool GetSecondaryPhysicalConfigurationEnabled(bool& value);
    bool SetSecondaryPhysicalConfigurationEnabled(bool& value);

    // What the modem reports about itself.
    bool GetFirmwareVersion(QString& version);
    bool GetRadioAddress(QString& address);
    bool GetWakeUpType(bool& longWakeUp); // True for the long wake-up
    bool GetRadioAcknowledge(bool& enabled);
    bool GetErrorManagement(qint32& mode); // 0 to 3 as the modem codes it
    bool GetAutomaticModeSelection(bool& enabled);

    // Raw frames (hexadecimal text, two digits a byte) to a device along the repeater path (empty
    // for none) within the time-out in milliseconds: the answer frame, the error text filled on
    // failure. MultiFrame answers every frame of the request one after the other; Direct is used
    // without relays; Echo also takes the tester's number and flag.
    QString RadioExchange(const QString& address, const QString& frame, const QString& path, qint32 timeout,
                          QString& error);
    QString RadioExchangeMultiFrame(const QString& address, const QString& frame, const QString& path,
                                    qint32 timeout, QString& error);
    QString RadioExchangeDirect(const QString& address, const QString& frame, const QString& path,
                                qint32 timeout, QString& error);
    QString RadioExchangeEcho(const QString& address, const QString& frame, const QString& path,
                              qint32 timeout, qint32 number, bool flag, QString& error);
    // The modem's switch (0 around some network exchanges, else 1) and its timing (5200 around
    // them, else 1100); the callers do not use the result.
    bool SetModemSwitch(qint32 value);
    bool SetModemTiming(qint32 value);

    // The error text of the last failed operation of this object ("" after a success).
    const QString& LastError() const { return m_lastError; }

    // The family drivers' way to the radio.
    drivers::ModemLink& Link() const { return *m_link; }

    // The alarms the modem keeps until they are fetched. GetAlarm hands out the oldest one and the
    // modem forgets it; false when none is pending (LastError stays empty) or the port is closed.
    // An alarm reported without its object gives true with an empty alarm.
    bool GetAlarm(std::shared_ptr<const ModariAlarm>& alarm);
    // Acknowledges an alarm to its module along the repeater path (empty for none) with the status
    // as two hexadecimal digits (empty for a data logger): the module's answer, the error text
    // filled on failure and emptied on success.
    QString AcknowledgeAlarm(const QString& address, const QString& path, const QString& status,
                             QString& error);

    // --- The self-routing and pairing service (SDP) ---
    // Writes the SDP parameters: remote True, to the device of that address over the radio; False
    // with an empty address, to the modem itself, which answers with an SDPInit event. The
    // initial-search flag is -1 for True and 0 for False. On false the error text says why (it is
    // emptied on success).
    bool SetSDPParameters(bool remote, const QString& address, qint16 initialSearch, qint16 fMinQoS,
                          qint16 fMaxTry, qint16 fRssiStep, qint16 uMinQoS, qint16 uMaxTry, qint16 uRssiStep,
                          qint16 maxHop, qint16 maxRoutedDevices, qint16 checkAlivePeriod,
                          const QString& deviceClass, QString& error);
    // Asks for the route of the device; the outcome arrives later as an SDPSearch event.
    bool StartSDPSearch(bool remote, const QString& address, QString& error);
    // Called with 10 before the modem's own parameters are written; nothing is read back.
    void SetSDPOption(qint32 option);
    // The next waiting event: its name (empty when none waits), whether more wait after it, and its
    // object. False with no event when none waits (LastError stays empty) or the port is closed.
    bool GetSDPEvent(QString& name, bool& more, std::shared_ptr<const ModariSDPEvent>& event);

private:
    bool readItem(const QString& item, QString& value);
    bool writeItem(const QString& item, const QString& value);
    bool readFlag(const QString& item, bool& value);
    QString callModem(const QString& operation, const QVariantList& arguments, QString& error);

    std::shared_ptr<drivers::ModemLink> m_link;
    qint32 m_port = 0;
    QString m_lastError;
};

} // namespace Lorvane
