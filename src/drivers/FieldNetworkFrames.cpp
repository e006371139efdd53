/*
 * Reads and answers the frames and driver operations that change a concentrator's network table,
 * plus two operations that work on devices reached along a relay route. Private readers turn
 * hexadecimal text into table entries, and the public functions, called through the rows of the
 * operation tables, apply them to the device. A request is checked as a whole before the first
 * change, so a refused one leaves the table as it was. A refused frame still returns true with an
 * error answer, while a refused driver operation returns false with an error text. Changes to a
 * gateway's network table end by rewriting its module table.
 */
#include "drivers/FieldNetworkFrames.h"

#include "drivers/FieldDevice.h"
#include "drivers/FieldFile.h"
#include "drivers/FieldModuleTable.h"
#include "drivers/FieldOperations.h"
#include "drivers/XmlText.h"
#include "platform/XmlDom.h"

namespace drivers {

namespace {

constexpr qint32 kMaxRelays = 3;
constexpr qint32 kAddressDigits = 12;
constexpr qint32 kIndexDigits = 4;
// An entry has 4 digits of index, 12 of address, 2 for "80", 2 for the relay count and 36 of
// route, 56 in all.
constexpr qint32 kHubEntryDigits = 56;
constexpr qint32 kHubRouteDigits = kMaxRelays * kAddressDigits;

const QString kGatewayHeader = QStringLiteral("1109010102");

// toInt accepts a leading sign, so "+1" would pass for a two-digit field if signs were not refused
// here.
bool readHex(const QString& text, qint32& value)
{
    bool ok = false;
    value = text.toInt(&ok, 16);
    return ok && !text.isEmpty() && !text.startsWith(QLatin1Char('+')) && !text.startsWith(QLatin1Char('-'));
}

bool isIndex(const QString& text)
{
    qint32 unused = 0;
    // The size is tested too, because readHex alone would accept a shorter number.
    return text.size() == kIndexDigits && readHex(text, unused);
}

// The relays' addresses of a route text, 12 digits each.
bool splitRoute(const QString& route, QStringList& relays)
{
    // An empty route passes and gives no relays, which stands for a direct path. After a refusal
    // the list may hold the relays read so far, so it is of use only when the result is true.
    relays.clear();
    if (route.size() % kAddressDigits != 0 || route.size() > kHubRouteDigits) return false;
    for (qint32 i = 0; i < route.size(); i += kAddressDigits) {
        const QString relay = route.mid(i, kAddressDigits).toUpper();
        if (!IsFieldAddress(relay)) return false;
        relays.append(relay);
    }
    return true;
}

QString resultElement(const QString& name, const QString& attribute, const QString& value)
{
    return QLatin1Char('<') + name + QLatin1Char(' ') + attribute + QLatin1Char('=') + Quoted(value) +
           QStringLiteral(" />");
}

bool isRootHub(const FieldDevice& device)
{
    // A hub without this value makes the hub functions return false with no answer set, which is
    // how a relay hub stays quiet.
    return device.holds(QStringLiteral("Role"));
}

// The gateway's module table follows its network table.
void tableChanged(FieldDevice& device)
{
    if (device.driver == QLatin1String("Teloma")) WriteModuleTable(device, device.networkTable);
}

// One gateway entry from position at; at moves past it.
bool readGatewayEntry(const QString& frame, qint32& at, NetworkTableEntry& entry)
{
    qint32 code = 0;
    // The fixed part takes 4 + 2 + 12 = 18 digits; with fewer left, the pieces cut below would
    // come out short.
    if (frame.size() < at + kIndexDigits + 2 + kAddressDigits) return false;
    entry.index = frame.mid(at, kIndexDigits);
    if (!isIndex(entry.index) || !readHex(frame.mid(at + kIndexDigits, 2), code)) return false;
    // The relay count sits in the top two bits of the code: 80 / 40 in hexadecimal gives 2 relays.
    // The lower six bits must be zero, so 81 is refused.
    const qint32 relays = code / 0x40;
    if (code % 0x40 != 0 || relays > kMaxRelays) return false;
    entry.address = frame.mid(at + kIndexDigits + 2, kAddressDigits);
    at += kIndexDigits + 2 + kAddressDigits;
    // The position now stands behind the address, and the route must still fit: code 80 needs 24
    // more digits. After a refusal the position stays moved, so the caller has to give up the
    // frame.
    if (!IsFieldAddress(entry.address) || frame.size() < at + relays * kAddressDigits) return false;
    if (!splitRoute(frame.mid(at, relays * kAddressDigits), entry.relays)) return false;
    at += relays * kAddressDigits;
    return true;
}

bool readGatewayUpload(const QString& frame, QList<NetworkTableEntry>& entries)
{
    qint32 length = 0;
    // The length byte counts the whole frame, command and length included. One entry without
    // relays makes 2 + 2 + 10 + 18 = 32 digits, so its length byte is 10 hexadecimal, 16 bytes.
    if (frame.size() < 4 || !readHex(frame.mid(2, 2), length) || length * 2 != frame.size() ||
        frame.mid(4, kGatewayHeader.size()) != kGatewayHeader)
        return false;
    qint32 at = 4 + kGatewayHeader.size();
    // Reading stops after two entries. Digits left over, such as a third entry, then fail the end
    // test below and refuse the whole frame.
    while (at < frame.size() && entries.size() < 2) {
        NetworkTableEntry entry;
        if (!readGatewayEntry(frame, at, entry)) return false;
        entries.append(entry);
    }
    return at == frame.size() && !entries.isEmpty();
}

// Index, address, "80", the relay count, the route filled with "0" to 36 digits.
bool readHubEntry(const QString& text, NetworkTableEntry& entry)
{
    qint32 relays = 0;
    entry.index = text.left(kIndexDigits);
    entry.address = text.mid(kIndexDigits, kAddressDigits);
    const QString route = text.mid(kIndexDigits + kAddressDigits + 4);
    if (!isIndex(entry.index) || !IsFieldAddress(entry.address) ||
        text.mid(kIndexDigits + kAddressDigits, 2) != QLatin1String("80") ||
        !readHex(text.mid(kIndexDigits + kAddressDigits + 2, 2), relays) || relays > kMaxRelays)
        return false;
    const qint32 used = relays * kAddressDigits;
    // The unused part of the route must be all zeros: with 1 relay, 12 digits are used and 24 must
    // be "0". The relay count was limited to 3 above, so the fill length cannot go negative.
    if (route.mid(used) != QString(kHubRouteDigits - used, QLatin1Char('0'))) return false;
    return splitRoute(route.left(used), entry.relays);
}

} // namespace

bool gatewayUploadFrame(FieldDevice& device, const QString& frame, const QDateTime&, QString& answer)
{
    QList<NetworkTableEntry> entries;
    if (!readGatewayUpload(frame, entries)) {
        answer = QStringLiteral("E000");
        return true;
    }
    // Both entries have been read by now, so a bad second entry cannot leave the first one in the
    // table.
    for (const NetworkTableEntry& entry : entries)
        device.enterInTable(entry);
    tableChanged(device);
    answer = QStringLiteral("E0") + frame.mid(2);
    return true;
}

bool hubUploadFrame(FieldDevice& device, const QString& frame, const QDateTime&, QString& answer)
{
    if (!isRootHub(device)) return false;
    const qint32 count = frame.startsWith(QLatin1String("2602"))   ? 2
                         : frame.startsWith(QLatin1String("2601")) ? 1
                                                                   : 0;
    QList<NetworkTableEntry> entries;
    // The size must fit the count exactly: 60 digits for one entry, 116 for two. A count of 0
    // means an unknown second byte and leads to the refusal.
    bool ok = count > 0 && frame.size() == 4 + count * kHubEntryDigits;
    for (qint32 i = 0; ok && i < count; ++i) {
        NetworkTableEntry entry;
        ok = readHubEntry(frame.mid(4 + i * kHubEntryDigits, kHubEntryDigits), entry);
        entries.append(entry);
    }
    if (!ok) {
        answer = QStringLiteral("A601");
        return true;
    }
    for (const NetworkTableEntry& entry : entries)
        device.enterInTable(entry);
    answer = QStringLiteral("A600");
    return true;
}

bool hubRemoveFrame(FieldDevice& device, const QString& frame, const QDateTime&, QString& answer)
{
    if (!isRootHub(device)) return false;
    const qint32 count = frame.startsWith(QLatin1String("2502"))   ? 2
                         : frame.startsWith(QLatin1String("2501")) ? 1
                                                                   : 0;
    // One index makes 8 digits and two make 12. All are checked before the first removal.
    bool ok = count > 0 && frame.size() == 4 + count * kIndexDigits;
    for (qint32 i = 0; ok && i < count; ++i)
        ok = isIndex(frame.mid(4 + i * kIndexDigits, kIndexDigits));
    if (!ok) {
        answer = QStringLiteral("A501");
        return true;
    }
    for (qint32 i = 0; i < count; ++i)
        device.removeIndexFromTable(frame.mid(4 + i * kIndexDigits, kIndexDigits));
    answer = QStringLiteral("A500");
    return true;
}

bool hubEraseFrame(FieldDevice& device, const QString& frame, const QDateTime&, QString& answer)
{
    if (!isRootHub(device)) return false;
    // The frame table matches by prefix, so a longer frame starting with "24" also arrives here
    // and is refused.
    if (frame != QLatin1String("24")) {
        answer = QStringLiteral("A401");
        return true;
    }
    device.networkTable.clear();
    answer = QStringLiteral("A400");
    return true;
}

bool gatewayRemoveModule(FieldDevice& device, const platform::XmlNode& request, const QDateTime&,
                         QString& answer, QString& error)
{
    const QString first = request.getAttribute(QStringLiteral("Module1"));
    const QString second = request.getAttribute(QStringLiteral("Module2"));
    // The first module is required; the second is checked only when it is given.
    if (!IsFieldAddress(first) || (!second.isEmpty() && !IsFieldAddress(second))) {
        error = kRefusedValue;
        return false;
    }
    device.removeAddressFromTable(first);
    if (!second.isEmpty()) device.removeAddressFromTable(second);
    tableChanged(device);
    answer = resultElement(QStringLiteral("Remove"), QStringLiteral("Result"), QStringLiteral("OK"));
    return true;
}

bool gatewayEraseNetworkTable(FieldDevice& device, const platform::XmlNode&, const QDateTime&,
                              QString& answer, QString&)
{
    device.networkTable.clear();
    tableChanged(device);
    answer = resultElement(QStringLiteral("NetworkTable"), QStringLiteral("Result"), QStringLiteral("OK"));
    return true;
}

bool gatewaySetAlarmRelayRoute(const FieldNeighbours& field, FieldDevice& device,
                               const platform::XmlNode& request, const QDateTime&, QString& answer,
                               QString& error)
{
    const QString route = request.getAttribute(QStringLiteral("Route")).toUpper();
    const QStringList modules = request.getAttribute(QStringLiteral("Modules")).split(QLatin1Char(','));
    const QStringList codes = request.getAttribute(QStringLiteral("Codes")).split(QLatin1Char(','));
    QStringList relays;
    // The counts must agree because the codes are read below by the position of their module. An
    // empty Modules text splits into one empty entry, which the address check then refuses.
    bool ok = splitRoute(route, relays) && codes.size() == modules.size();
    for (const QString& module : modules)
        ok = ok && IsFieldAddress(module);
    if (!ok) {
        error = kRefusedValue;
        return false;
    }
    QStringList answers;
    for (qsizetype i = 0; i < modules.size(); ++i) {
        const FieldDevice* reached = field.Reached(device.address, modules.at(i), relays);
        if (!reached) {
            // The empty entry keeps the later answers in step with their modules: with the second
            // of three out of reach, the text reads like "A3,,00".
            answers.append(QString());
            continue;
        }
        // The route is kept on the gateway under the reached device's address, so a later route
        // for the same device replaces the earlier one.
        device.alarmRoutes.insert(reached->address, route);
        answers.append(codes.at(i) == QLatin1String("02") ? QStringLiteral("00") : QStringLiteral("A3"));
    }
    answer = resultElement(QStringLiteral("AlarmRoute"), QStringLiteral("Answers"),
                           answers.join(QLatin1Char(',')));
    return true;
}

bool concentratorGetRSSIValues(const FieldNeighbours& field, FieldDevice& device,
                               const platform::XmlNode& request, const QDateTime&, QString& answer,
                               QString& error)
{
    const QStringList modules = request.getAttribute(QStringLiteral("Modules")).split(QLatin1Char(','));
    QStringList relays;
    bool ok = splitRoute(request.getAttribute(QStringLiteral("Route")).toUpper(), relays);
    for (const QString& module : modules)
        ok = ok && IsFieldAddress(module);
    if (!ok) {
        error = kRefusedValue;
        return false;
    }
    QStringList values;
    for (const QString& module : modules) {
        const FieldDevice* reached = field.Reached(device.address, module, relays);
        // The level is padded to two digits and upper-cased, so 10 is sent as "0A".
        values.append(reached ? QStringLiteral("%1").arg(reached->level, 2, 16, QLatin1Char('0')).toUpper()
                              : QStringLiteral("FF"));
    }
    answer = resultElement(QStringLiteral("RSSI"), QStringLiteral("Values"), values.join(QLatin1Char(',')));
    return true;
}

} // namespace drivers
