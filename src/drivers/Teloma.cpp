#include "drivers/Teloma.h"

#include "drivers/DriverErrorText.h"
#include "drivers/XmlText.h"
#include "platform/VbError.h"

namespace Lorvane {

namespace {

constexpr quint32 kInvalidArgument = 0x80070057;
constexpr quint32 kNullParameter = 0x100;
constexpr quint32 kInvalidLength = 0x200;
constexpr quint32 kInvalidHex = 0x300;

bool isHex(const QString& text)
{
    for (const QChar c : text)
        if (!c.isDigit() && !(c.toUpper() >= QLatin1Char('A') && c.toUpper() <= QLatin1Char('F')))
            return false;
    return true;
}

// A rejected call: the error value with the driver's wording.
bool reject(quint32 number, vb::Err* err, bool& success)
{
    success = false;
    if (err) err->raise(qint32(number), mdlVyxCom::DriverErrorText(number));
    return false;
}

// The argument checks shared by every call: the address is argument 1.
quint32 checkAddress(const QString& address)
{
    if (address.isEmpty()) return kNullParameter + 1;
    if (address.size() != 12) return kInvalidLength + 1;
    if (!isHex(address)) return kInvalidHex + 1;
    return 0;
}

quint32 checkMemoryCall(const QString& address, qint32 e2prom, const QString& start, qint32 length)
{
    if (const quint32 number = checkAddress(address)) return number;
    if (e2prom != 1 && e2prom != 3) return kInvalidArgument;
    if (start.isEmpty()) return kNullParameter + 3;
    if (start.size() != 4) return kInvalidLength + 3;
    if (!isHex(start)) return kInvalidHex + 3;
    if (length < 1 || length > Teloma::kMaxChunk) return kInvalidArgument;
    return 0;
}

// The gateway's answers are read here, not by the caller: one that does not carry what was
// asked for is the driver's failure.
bool badAnswer(QString& error, bool& success)
{
    error = QStringLiteral("invalid answer of the concentrator");
    success = false;
    return false;
}

QString memoryRequest(qint32 e2prom, const QString& start, qint32 length)
{
    return QStringLiteral("<EEPROM Number='%1' Address='%2' Length='%3'")
        .arg(e2prom)
        .arg(start.toUpper())
        .arg(length);
}

} // namespace

Teloma::Teloma() : FamilyDriver(QStringLiteral("Teloma")) {}

bool Teloma::GetFirmware(const QString& address, QString& firmware, QString& error, bool& success,
                         vb::Err* err)
{
    if (const quint32 number = checkAddress(address)) return reject(number, err, success);
    QString xml = QStringLiteral("<Firmware />");
    if (!Call(QStringLiteral("GetFirmware"), address, QString(), xml, error, success)) return false;
    const QString version = drivers::RootAttribute(xml, QStringLiteral("Version"));
    if (version.isEmpty()) return badAnswer(error, success);
    firmware = version;
    return true;
}

bool Teloma::ReadEEPROM(const QString& address, qint32 e2prom, const QString& start, qint32 length,
                        QString& data, QString& error, bool& success, vb::Err* err)
{
    if (const quint32 number = checkMemoryCall(address, e2prom, start, length))
        return reject(number, err, success);
    QString xml = memoryRequest(e2prom, start, length) + QStringLiteral(" />");
    if (!Call(QStringLiteral("ReadEEPROM"), address, QString(), xml, error, success)) return false;
    const QString read = drivers::RootAttribute(xml, QStringLiteral("Data"));
    if (read.size() != 2 * length || !isHex(read)) return badAnswer(error, success);
    data = read.toUpper();
    return true;
}

bool Teloma::WriteEEPROM(const QString& address, qint32 e2prom, const QString& start, qint32 length,
                         const QString& data, QString& error, bool& success, vb::Err* err)
{
    if (const quint32 number = checkMemoryCall(address, e2prom, start, length))
        return reject(number, err, success);
    if (data.isEmpty()) return reject(kNullParameter + 5, err, success);
    if (data.size() != 2 * length) return reject(kInvalidLength + 5, err, success);
    if (!isHex(data)) return reject(kInvalidHex + 5, err, success);
    QString xml = memoryRequest(e2prom, start, length) + QStringLiteral(" Data='%1' />").arg(data.toUpper());
    return Call(QStringLiteral("WriteEEPROM"), address, QString(), xml, error, success);
}

void Teloma::Close()
{
    dropModem();
}

} // namespace Lorvane
