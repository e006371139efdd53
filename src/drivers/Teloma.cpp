#include "drivers/Teloma.h"

#include "drivers/DriverErrorText.h"
#include "drivers/XmlText.h"
#include "platform/VbError.h"
#include "platform/XmlDom.h"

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

// The numbered attributes Number1, Number2, ... up to the first one missing.
QStringList numberedAttributes(const platform::XmlNode& root, const QString& stem)
{
    QStringList values;
    for (int i = 1; root.hasAttribute(stem + QString::number(i)); ++i)
        values.append(root.getAttribute(stem + QString::number(i)));
    return values;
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

bool Teloma::SetParameters(const QString& address, const QString& gsmNumber, const QString& pin,
                           QString& numbers, const QString& fixedText, const QString& serviceNumber,
                           QString& error, bool& success, vb::Err* err)
{
    if (const quint32 number = checkAddress(address)) return reject(number, err, success);
    QString xml = QStringLiteral("<Parameters GsmNumber=%1 Pin=%2 Numbers=%3 Fixed=%4 ServiceNumber=%5 />")
                      .arg(drivers::Quoted(gsmNumber), drivers::Quoted(pin), drivers::Quoted(numbers),
                           drivers::Quoted(fixedText), drivers::Quoted(serviceNumber));
    return Call(QStringLiteral("SetParameters"), address, QString(), xml, error, success);
}

bool Teloma::GetParameters(const QString& address, QString& gsmNumber, QString& pin, QStringList& numbers,
                           QString& fixedText, QString& serviceNumber, QString& error, bool& success,
                           vb::Err* err)
{
    if (const quint32 number = checkAddress(address)) return reject(number, err, success);
    QString xml = QStringLiteral("<Parameters />");
    if (!Call(QStringLiteral("GetParameters"), address, QString(), xml, error, success)) return false;
    platform::XmlDocument answer;
    if (!answer.loadXML(xml)) return badAnswer(error, success);
    const platform::XmlNode root = answer.documentElement();
    if (root.baseName() != QLatin1String("Parameters")) return badAnswer(error, success);
    gsmNumber = root.getAttribute(QStringLiteral("GsmNumber"));
    pin = root.getAttribute(QStringLiteral("Pin"));
    numbers = numberedAttributes(root, QStringLiteral("Number"));
    fixedText = root.getAttribute(QStringLiteral("Fixed"));
    serviceNumber = root.getAttribute(QStringLiteral("ServiceNumber"));
    return true;
}

bool Teloma::GetErrorTable(const QString& address, QStringList& values, QString& error, bool& success,
                           vb::Err* err)
{
    if (const quint32 number = checkAddress(address)) return reject(number, err, success);
    QString xml = QStringLiteral("<ErrorTable />");
    if (!Call(QStringLiteral("GetErrorTable"), address, QString(), xml, error, success)) return false;
    platform::XmlDocument answer;
    if (!answer.loadXML(xml) || !answer.documentElement().hasAttribute(QStringLiteral("Values")))
        return badAnswer(error, success);
    const QString text = answer.documentElement().getAttribute(QStringLiteral("Values"));
    // An empty value inside the table is a value of its own; an empty table has none.
    values = text.isEmpty() ? QStringList() : text.split(QLatin1Char(';'));
    return true;
}

void Teloma::Close()
{
    dropModem();
}

} // namespace Lorvane
