/*
 * Passes each modem operation on to a shared link and turns the outcome into return values and an
 * error text. Settings travel as named text items through readItem and writeItem, radio and SDP
 * operations as a name with an argument list through callModem, while alarms and SDP events are
 * fetched one at a time and wrapped in shared read-only objects. The last error is the state these
 * paths share: they clear it before asking the link, so it describes the latest such call.
 * SetPortNumber and OpenPort come before the exchanges, since those need an open port.
 */
#include "drivers/Modari.h"

#include "drivers/ModariAlarm.h"
#include "drivers/ModariSDPEvent.h"
#include "drivers/ModemLink.h"

namespace Lorvane {

namespace {

// Flags travel as these exact texts in both directions; readFlag accepts no other spelling.
const QString kTrue = QStringLiteral("1");
const QString kFalse = QStringLiteral("0");

// The number is written in decimal without padding: 7 gives "Parameter7".
QString parameterItem(qint32 number)
{
    return QStringLiteral("Parameter%1").arg(number);
}

} // namespace

Modari::Modari() : Modari(drivers::DefaultLink()) {}

// The link must not be null, because the methods use it without a test. It may be shared with
// other holders, so a port opened or closed through one of them changes for all.
Modari::Modari(std::shared_ptr<drivers::ModemLink> link) : m_link(std::move(link)) {}

// Only this object's share of the link is given up; the port is not closed here.
Modari::~Modari() = default;

// The number is also kept here so that PortNumber can answer without the link. Setting it does not
// open the port.
void Modari::SetPortNumber(qint32 port)
{
    m_port = port;
    m_link->SetPortNumber(port);
}

// The same result goes out twice, as the return value and in the flag. A failure sets a fixed text
// and a success empties the one left by an earlier operation.
bool Modari::OpenPort(qint32 baudRate, qint32 dataBits, qint32 parity, qint32 stopBits, qint32 flowControl,
                      bool& success)
{
    success = m_link->OpenPort(baudRate, dataBits, parity, stopBits, flowControl);
    m_lastError = success ? QString() : QStringLiteral("rs232 communication error");
    return success;
}

void Modari::ClosePort()
{
    m_link->ClosePort();
}

bool Modari::IsPortOpen() const
{
    return m_link->IsPortOpen();
}

QString Modari::LinkProblem() const
{
    return m_link->LinkProblem();
}

// The flag repeats the return value; the reason for a failure is in LastError.
bool Modari::SetParameter(qint32 number, const QString& value, bool& success)
{
    success = writeItem(parameterItem(number), value);
    return success;
}

bool Modari::GetParameter(qint32 number, QString& value)
{
    return readItem(parameterItem(number), value);
}

bool Modari::GetPhysicalConfiguration0(QString& value)
{
    return readItem(QStringLiteral("PhysicalConfiguration0"), value);
}

// The value is only read, although it is taken by non-const reference.
bool Modari::SetPhysicalConfiguration0(QString& value)
{
    return writeItem(QStringLiteral("PhysicalConfiguration0"), value);
}

bool Modari::GetPhysicalConfiguration1(QString& value)
{
    return readItem(QStringLiteral("PhysicalConfiguration1"), value);
}

bool Modari::SetPhysicalConfiguration1(QString& value)
{
    return writeItem(QStringLiteral("PhysicalConfiguration1"), value);
}

bool Modari::GetSecondaryPhysicalConfigurationEnabled(bool& value)
{
    return readFlag(QStringLiteral("SecondaryPhysicalConfigurationEnabled"), value);
}

bool Modari::SetSecondaryPhysicalConfigurationEnabled(bool& value)
{
    return writeItem(QStringLiteral("SecondaryPhysicalConfigurationEnabled"), value ? kTrue : kFalse);
}

bool Modari::GetFirmwareVersion(QString& version)
{
    return readItem(QStringLiteral("FirmwareVersion"), version);
}

bool Modari::GetRadioAddress(QString& address)
{
    return readItem(QStringLiteral("RadioAddress"), address);
}

bool Modari::GetWakeUpType(bool& longWakeUp)
{
    return readFlag(QStringLiteral("LongWakeUp"), longWakeUp);
}

bool Modari::GetRadioAcknowledge(bool& enabled)
{
    return readFlag(QStringLiteral("RadioAcknowledge"), enabled);
}

// The mode is assigned only once the whole text has been read as a decimal number, so on failure
// the caller's variable keeps its value.
bool Modari::GetErrorManagement(qint32& mode)
{
    QString text;
    if (!readItem(QStringLiteral("ErrorManagement"), text)) return false;
    bool ok = false;
    const qint32 value = text.toInt(&ok);
    if (!ok) {
        // The read itself succeeded and left no error text, so the unreadable answer has to be
        // reported here.
        m_lastError = QStringLiteral("invalid answer of the modem");
        return false;
    }
    mode = value;
    return true;
}

bool Modari::GetAutomaticModeSelection(bool& enabled)
{
    return readFlag(QStringLiteral("AutomaticModeSelection"), enabled);
}

// The link receives the arguments by position: address, frame, path, time-out. The other exchanges
// use the same order under their own operation name, and the echo adds its number and flag at the
// end.
QString Modari::RadioExchange(const QString& address, const QString& frame, const QString& path,
                              qint32 timeout, QString& error)
{
    return callModem(QStringLiteral("RadioExchange"), {address, frame, path, timeout}, error);
}

QString Modari::RadioExchangeMultiFrame(const QString& address, const QString& frame, const QString& path,
                                        qint32 timeout, QString& error)
{
    return callModem(QStringLiteral("RadioExchangeMultiFrame"), {address, frame, path, timeout}, error);
}

QString Modari::RadioExchangeDirect(const QString& address, const QString& frame, const QString& path,
                                    qint32 timeout, QString& error)
{
    return callModem(QStringLiteral("RadioExchangeDirect"), {address, frame, path, timeout}, error);
}

QString Modari::RadioExchangeEcho(const QString& address, const QString& frame, const QString& path,
                                  qint32 timeout, qint32 number, bool flag, QString& error)
{
    return callModem(QStringLiteral("RadioExchangeEcho"), {address, frame, path, timeout, number, flag},
                     error);
}

// The error text is used only for the result here, but callModem also leaves it in LastError.
bool Modari::SetModemSwitch(qint32 value)
{
    QString error;
    callModem(QStringLiteral("SetModemSwitch"), {value}, error);
    return error.isEmpty();
}

bool Modari::SetModemTiming(qint32 value)
{
    QString error;
    callModem(QStringLiteral("SetModemTiming"), {value}, error);
    return error.isEmpty();
}

// The error text is the caller's: whatever it held before is replaced, empty on success.
QString Modari::callModem(const QString& operation, const QVariantList& arguments, QString& error)
{
    QString answer;
    m_lastError.clear();
    // Callers such as StartSDPSearch judge success by an empty error text, so a failure the link
    // does not explain must be given one. A text from the link itself is kept.
    if (!m_link->CallModem({operation, arguments}, answer, m_lastError) && m_lastError.isEmpty())
        m_lastError = QStringLiteral("radio communication error");
    error = m_lastError;
    return answer;
}

// The link fills a local text, so a failed read cannot disturb the caller's value.
bool Modari::readItem(const QString& item, QString& value)
{
    QString read;
    m_lastError.clear();
    if (!m_link->ReadModem(item, read, m_lastError)) return false;
    value = read;
    return true;
}

bool Modari::writeItem(const QString& item, const QString& value)
{
    m_lastError.clear();
    return m_link->WriteModem(item, value, m_lastError);
}

bool Modari::readFlag(const QString& item, bool& value)
{
    QString text;
    if (!readItem(item, text)) return false;
    // The comparison is exact: "01" or an empty text is an invalid answer, not a flag, and the
    // caller's value stays unchanged.
    if (text != kTrue && text != kFalse) {
        m_lastError = QStringLiteral("invalid answer of the modem");
        return false;
    }
    value = text == kTrue;
    return true;
}

// A false result leaves the caller's pointer as it was. After a true one it holds either a new
// alarm or, for an alarm reported without its object, nothing.
bool Modari::GetAlarm(std::shared_ptr<const ModariAlarm>& alarm)
{
    drivers::ModemAlarm received;
    m_lastError.clear();
    if (!m_link->ReadAlarm(received, m_lastError)) return false;
    if (received.empty)
        alarm.reset();
    else
        alarm = std::make_shared<const ModariAlarm>(std::move(received));
    return true;
}

// The outcome is told by the error text alone; the module's answer is returned as the link left
// it.
QString Modari::AcknowledgeAlarm(const QString& address, const QString& path, const QString& status,
                                 QString& error)
{
    QString answer;
    m_lastError.clear();
    m_link->AcknowledgeAlarm(address, path, status, answer, m_lastError);
    error = m_lastError;
    return answer;
}

bool Modari::SetSDPParameters(bool remote, const QString& address, qint16 initialSearch, qint16 fMinQoS,
                              qint16 fMaxTry, qint16 fRssiStep, qint16 uMinQoS, qint16 uMaxTry,
                              qint16 uRssiStep, qint16 maxHop, qint16 maxRoutedDevices,
                              qint16 checkAlivePeriod, const QString& deviceClass, QString& error)
{
    // The order is part of the call, as the link gets the values without their names. The 16-bit
    // numbers are widened so that they travel as the same integer type as in the other calls; an
    // initial search of -1 stays -1.
    const QVariantList arguments{remote,
                                 address,
                                 qint32(initialSearch),
                                 qint32(fMinQoS),
                                 qint32(fMaxTry),
                                 qint32(fRssiStep),
                                 qint32(uMinQoS),
                                 qint32(uMaxTry),
                                 qint32(uRssiStep),
                                 qint32(maxHop),
                                 qint32(maxRoutedDevices),
                                 qint32(checkAlivePeriod),
                                 deviceClass};
    callModem(QStringLiteral("SetSDPParameters"), arguments, error);
    return error.isEmpty();
}

bool Modari::StartSDPSearch(bool remote, const QString& address, QString& error)
{
    callModem(QStringLiteral("StartSDPSearch"), {remote, address}, error);
    return error.isEmpty();
}

// With no result to return, a failure shows only in LastError.
void Modari::SetSDPOption(qint32 option)
{
    QString error;
    callModem(QStringLiteral("SetSDPOption"), {option}, error);
}

bool Modari::GetSDPEvent(QString& name, bool& more, std::shared_ptr<const ModariSDPEvent>& event)
{
    drivers::ModemSDPEvent received;
    bool waiting = false;
    // The outputs are emptied before the link is asked, so a failed call cannot leave the previous
    // event's name or object with the caller.
    name.clear();
    event.reset();
    m_lastError.clear();
    const bool read = m_link->ReadSDPEvent(received, waiting, m_lastError);
    // What the link says about further events counts only after a successful read. With two events
    // waiting, the first call gives true here and the second false, so a caller can loop on it.
    more = read && waiting;
    if (!read) return false;
    // The name must be copied before the next step moves the received event into its shared
    // object.
    name = received.name;
    event = std::make_shared<const ModariSDPEvent>(std::move(received));
    return true;
}

} // namespace Lorvane
