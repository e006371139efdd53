#pragma once
// The cellular-gateway concentrator driver: firmware, the numbered E2PROM memories (1 and 3), the
// link settings the port layer passes on (retry count, call interval, logging switch). A call it
// rejects outright (an argument out of range, a start address that is not hexadecimal) is a
// run-time error whose number mdlVyxCom::DriverErrorText words: 0x80070057 for an invalid
// argument, 0x100 * kind + the argument's position otherwise (0x302: argument 2 is not
// hexadecimal). Radio failures come back as the error text with the flag False, and so does an
// answer of the concentrator without what was asked for ("invalid answer of the concentrator").
#include "drivers/FamilyDriver.h"

#include <QStringList>

namespace vb {
struct Err;
}

namespace Lorvane {

class Teloma : public FamilyDriver
{
public:
    Teloma();

    // The firmware version in decimal digits (1027 for version 0403).
    bool GetFirmware(const QString& address, QString& firmware, QString& error, bool& success,
                     vb::Err* err = nullptr);

    // E2PROM number, start address as 4 hexadecimal digits, length in bytes (1 to 141), the data
    // as hexadecimal text, two digits a byte: out for the read, in for the write.
    bool ReadEEPROM(const QString& address, qint32 e2prom, const QString& start, qint32 length, QString& data,
                    QString& error, bool& success, vb::Err* err = nullptr);
    bool WriteEEPROM(const QString& address, qint32 e2prom, const QString& start, qint32 length,
                     const QString& data, QString& error, bool& success, vb::Err* err = nullptr);

    // The call parameters. Every telephone number is in frame form: the type prefix ("81" or "91"),
    // a comma and the digits. The eight authorized numbers go joined with ";", an empty number an
    // empty field; the fixed text is the gateway's 18-digit block, kept as given.
    bool SetParameters(const QString& address, const QString& gsmNumber, const QString& pin, QString& numbers,
                       const QString& fixedText, const QString& serviceNumber, QString& error, bool& success,
                       vb::Err* err = nullptr);
    // The same read back: the authorized numbers as many as the concentrator gave, in order, then
    // the fixed text and the service number.
    bool GetParameters(const QString& address, QString& gsmNumber, QString& pin, QStringList& numbers,
                       QString& fixedText, QString& serviceNumber, QString& error, bool& success,
                       vb::Err* err = nullptr);

    // The error and statistics table: its values as many as the concentrator gave, in position order.
    bool GetErrorTable(const QString& address, QStringList& values, QString& error, bool& success,
                       vb::Err* err = nullptr);

    // The network table: one or two end modules taken out by their radio addresses (the second
    // empty for one), or the whole table emptied.
    bool RemoveModule(const QString& address, const QString& module1, const QString& module2, QString& error,
                      bool& success, vb::Err* err = nullptr);
    bool EraseNetworkTable(const QString& address, QString& error, bool& success, vb::Err* err = nullptr);

    // The alarm relay route of up to 14 - relays devices reached through the same relays: their
    // radio addresses joined with ",", the relays' addresses joined without separator (empty for
    // none, at most three), one code a device joined with "," ("" for a data logger, else two
    // hexadecimal digits). The answers come back one a device in the same order, joined with ",".
    bool SetAlarmRelayRoute(const QString& address, const QString& modules, const QString& route,
                            const QString& codes, QString& answers, QString& error, bool& success,
                            vb::Err* err = nullptr);

    // The levels at which a gateway or a root hub last heard up to 14 - relays devices reached
    // through the same relays: their radio addresses joined with ",", the relays' addresses joined
    // without separator (empty for none, at most three). The values come back one a device in the
    // same order, joined with ",", each two hexadecimal digits ("FF" for a device not heard).
    bool GetRSSIValues(const QString& address, const QString& modules, const QString& route, QString& values,
                       QString& error, bool& success, vb::Err* err = nullptr);

    // What the driver does between calls to a concentrator; kept as given.
    void SetNbRetry(qint32 retries) { m_nbRetry = retries; }
    qint32 NbRetry() const { return m_nbRetry; }
    void SetCallInterval(qint32 milliseconds) { m_callInterval = milliseconds; }
    qint32 CallInterval() const { return m_callInterval; }
    void SetLog(bool enabled) { m_log = enabled; }
    bool Log() const { return m_log; }

    // Ends what the driver holds open; a later operation needs a new set-up.
    void Close();

    // The largest E2PROM range one call carries.
    static constexpr qint32 kMaxChunk = 141;

private:
    qint32 m_nbRetry = 4;
    qint32 m_callInterval = 2000;
    bool m_log = false;
};

} // namespace Lorvane
