/*
 * Checks the arguments of each concentrator operation, builds a one-element XML request, runs it
 * through the inherited Call and, for reads, takes the wanted values out of the answer that
 * replaces the request in the same string. Failures take two paths: a bad argument raises a
 * numbered error before Call is reached, while a failed call or an unusable answer comes back
 * through error and success. Output arguments other than these are set only once the answer has
 * passed its checks, so a failed read leaves the caller's values as they were.
 */
#include "drivers/Teloma.h"

#include "drivers/DriverErrorText.h"
#include "drivers/XmlText.h"
#include "platform/VbError.h"
#include "platform/XmlDom.h"

namespace Lorvane {

namespace {

constexpr quint32 kInvalidArgument = 0x80070057;
// The low byte of these three bases stays free for the argument's position, so a base plus a
// position is a full error number: 0x200 + 3 says that argument 3 has a wrong length.
constexpr quint32 kNullParameter = 0x100;
constexpr quint32 kInvalidLength = 0x200;
constexpr quint32 kInvalidHex = 0x300;

// An empty text passes, because no character fails the test. Callers that need content test for
// emptiness first; the route and the alarm codes rely on empty being accepted.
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
    // The flag is cleared even when the caller gave no err, so a rejection is still visible then.
    // The error text argument is not touched on this path.
    success = false;
    // The number is stored signed, so 0x80070057 appears as -2147024809 in err.
    if (err) err->raise(qint32(number), mdlVyxCom::DriverErrorText(number));
    return false;
}

constexpr qint32 kAddressDigits = 12;

// The argument checks shared by every call: the address is argument 1.
quint32 checkAddress(const QString& address)
{
    if (address.isEmpty()) return kNullParameter + 1;
    if (address.size() != kAddressDigits) return kInvalidLength + 1;
    if (!isHex(address)) return kInvalidHex + 1;
    return 0;
}

// Arguments are tested in their call order and the first fault wins. A bad memory number or length
// gives the general invalid-argument number, which carries no position; only the start address,
// argument 3, gets one.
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

// Argument n is a list of radio addresses joined with ",".
quint32 checkAddressList(const QString& list, quint32 position)
{
    if (list.isEmpty()) return kNullParameter + position;
    for (const QString& address : list.split(QLatin1Char(',')))
        if (const quint32 number = checkAddress(address)) return (number & 0xFFFFFF00) + position;
    return 0;
}

constexpr qint32 kMaxRelays = 3;
constexpr qint32 kDevicesPerCall = 14;

// The route (argument 3) of a call for the devices (argument 2) behind it.
quint32 checkRoute(const QString& modules, const QString& route)
{
    if (const quint32 number = checkAddressList(modules, 2)) return number;
    // The relays follow each other without separator, so the length must be a multiple of 12 and
    // at most 36. An empty route passes as no relays.
    if (route.size() % kAddressDigits != 0 || route.size() > kMaxRelays * kAddressDigits)
        return kInvalidLength + 3;
    if (!isHex(route)) return kInvalidHex + 3;
    // Each relay takes one place from the 14 of a call: a route of 24 digits holds 2 relays and
    // leaves room for 12 devices, so a thirteenth is refused.
    if (modules.split(QLatin1Char(',')).size() > kDevicesPerCall - route.size() / kAddressDigits)
        return kInvalidArgument;
    return 0;
}

// The route (argument 3) and the codes (argument 4) of an alarm relay route call.
quint32 checkAlarmRoute(const QString& modules, const QString& route, const QString& codes)
{
    if (const quint32 number = checkAddressList(modules, 2)) return number;
    if (route.size() % kAddressDigits != 0 || route.size() > kMaxRelays * kAddressDigits)
        return kInvalidLength + 3;
    if (!isHex(route)) return kInvalidHex + 3;
    const QStringList devices = modules.split(QLatin1Char(','));
    // Splitting keeps empty fields, which is what lets a device go without a code: ",3A" gives an
    // empty code for the first device and 3A for the second. An empty text still counts as one
    // code, enough for a single device.
    const QStringList codeList = codes.split(QLatin1Char(','));
    // Codes are matched to devices by position alone, so the two counts must agree.
    if (codeList.size() != devices.size()) return kInvalidLength + 4;
    for (const QString& code : codeList) {
        if (!code.isEmpty() && code.size() != 2) return kInvalidLength + 4;
        if (!isHex(code)) return kInvalidHex + 4;
    }
    if (devices.size() > kDevicesPerCall - route.size() / kAddressDigits) return kInvalidArgument;
    return 0;
}

// The element is left open on purpose: the read closes it at once, while the write first adds its
// Data attribute. A caller that forgets to close it sends broken XML.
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
    // Presence is tested, not content, so an empty number keeps its place in the list. A gap ends
    // the list: with Number1, Number2 and Number4 present, two values come back.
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
    // RootAttribute returns an empty text both for an answer that does not parse and for a missing
    // attribute, so one test covers the two cases.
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
    // Two digits stand for one byte, so a read of 141 bytes must bring exactly 282 digits. A
    // shorter or longer answer is refused whole instead of being passed on in part.
    if (read.size() != 2 * length || !isHex(read)) return badAnswer(error, success);
    data = read.toUpper();
    return true;
}

bool Teloma::WriteEEPROM(const QString& address, qint32 e2prom, const QString& start, qint32 length,
                         const QString& data, QString& error, bool& success, vb::Err* err)
{
    if (const quint32 number = checkMemoryCall(address, e2prom, start, length))
        return reject(number, err, success);
    // The data is argument 5 and is tested last, because its expected length depends on a length
    // argument already known to be in range.
    if (data.isEmpty()) return reject(kNullParameter + 5, err, success);
    if (data.size() != 2 * length) return reject(kInvalidLength + 5, err, success);
    if (!isHex(data)) return reject(kInvalidHex + 5, err, success);
    // The data has just been proved hexadecimal, so it can stand between apostrophes without
    // escaping.
    QString xml = memoryRequest(e2prom, start, length) + QStringLiteral(" Data='%1' />").arg(data.toUpper());
    return Call(QStringLiteral("WriteEEPROM"), address, QString(), xml, error, success);
}

bool Teloma::SetParameters(const QString& address, const QString& gsmNumber, const QString& pin,
                           QString& numbers, const QString& fixedText, const QString& serviceNumber,
                           QString& error, bool& success, vb::Err* err)
{
    if (const quint32 number = checkAddress(address)) return reject(number, err, success);
    // The template has no apostrophes around its markers because Quoted supplies them. All five
    // values go into a single arg call, which fills the markers in one pass, so a value that
    // itself contains %2 is not taken for a marker.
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
    // The root's name is checked before any output is written, so a well-formed answer of another
    // kind cannot overwrite the caller's parameters.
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
    // The presence test keeps an empty table, which is a valid answer, apart from an answer
    // without the attribute, which is a failure.
    if (!answer.loadXML(xml) || !answer.documentElement().hasAttribute(QStringLiteral("Values")))
        return badAnswer(error, success);
    const QString text = answer.documentElement().getAttribute(QStringLiteral("Values"));
    // An empty value inside the table is a value of its own; an empty table has none.
    values = text.isEmpty() ? QStringList() : text.split(QLatin1Char(';'));
    return true;
}

bool Teloma::RemoveModule(const QString& address, const QString& module1, const QString& module2,
                          QString& error, bool& success, vb::Err* err)
{
    if (const quint32 number = checkAddress(address)) return reject(number, err, success);
    // Both module addresses go through the same check as the concentrator's, with the position
    // rewritten to 2 or 3 so that the error points at the right argument.
    if (const quint32 number = checkAddress(module1)) return reject((number & 0xFFFFFF00) + 2, err, success);
    // An empty second module means that one module is removed; it skips the check and goes out as
    // an empty Module2 attribute.
    if (!module2.isEmpty())
        if (const quint32 number = checkAddress(module2))
            return reject((number & 0xFFFFFF00) + 3, err, success);
    QString xml = QStringLiteral("<Remove Module1=%1 Module2=%2 />")
                      .arg(drivers::Quoted(module1.toUpper()), drivers::Quoted(module2.toUpper()));
    return Call(QStringLiteral("RemoveModule"), address, QString(), xml, error, success);
}

// The address is the only thing to check, and the request element carries no attributes: the
// operation name alone says that the table is emptied.
bool Teloma::EraseNetworkTable(const QString& address, QString& error, bool& success, vb::Err* err)
{
    if (const quint32 number = checkAddress(address)) return reject(number, err, success);
    QString xml = QStringLiteral("<NetworkTable />");
    return Call(QStringLiteral("EraseNetworkTable"), address, QString(), xml, error, success);
}

bool Teloma::SetAlarmRelayRoute(const QString& address, const QString& modules, const QString& route,
                                const QString& codes, QString& answers, QString& error, bool& success,
                                vb::Err* err)
{
    if (const quint32 number = checkAddress(address)) return reject(number, err, success);
    // The concentrator's own address is checked first, so a fault there hides any fault in the
    // lists.
    if (const quint32 number = checkAlarmRoute(modules, route, codes)) return reject(number, err, success);
    QString xml = QStringLiteral("<AlarmRoute Modules=%1 Route=%2 Codes=%3 />")
                      .arg(drivers::Quoted(modules.toUpper()), drivers::Quoted(route.toUpper()),
                           drivers::Quoted(codes.toUpper()));
    if (!Call(QStringLiteral("SetAlarmRelayRoute"), address, QString(), xml, error, success)) return false;
    platform::XmlDocument answer;
    // An empty Answers attribute is accepted and handed on; only an unreadable answer or a missing
    // attribute counts as a bad one.
    if (!answer.loadXML(xml) || !answer.documentElement().hasAttribute(QStringLiteral("Answers")))
        return badAnswer(error, success);
    answers = answer.documentElement().getAttribute(QStringLiteral("Answers"));
    return true;
}

bool Teloma::GetRSSIValues(const QString& address, const QString& modules, const QString& route,
                           QString& values, QString& error, bool& success, vb::Err* err)
{
    if (const quint32 number = checkAddress(address)) return reject(number, err, success);
    // This uses the plain route check, as there are no codes to match; the device and relay limits
    // are the same as for the alarm route.
    if (const quint32 number = checkRoute(modules, route)) return reject(number, err, success);
    QString xml = QStringLiteral("<RSSI Modules=%1 Route=%2 />")
                      .arg(drivers::Quoted(modules.toUpper()), drivers::Quoted(route.toUpper()));
    if (!Call(QStringLiteral("GetRSSIValues"), address, QString(), xml, error, success)) return false;
    platform::XmlDocument answer;
    if (!answer.loadXML(xml) || !answer.documentElement().hasAttribute(QStringLiteral("Values")))
        return badAnswer(error, success);
    values = answer.documentElement().getAttribute(QStringLiteral("Values"));
    return true;
}

void Teloma::Close()
{
    dropModem();
}

} // namespace Lorvane
