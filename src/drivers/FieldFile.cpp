/*
 * Turns the XML description of a simulated radio field into a FieldContents, stopping at the first
 * thing that does not hold and giving a reason for it. LoadFieldFile opens the document and hands
 * its root to a Reader, which fills a local FieldContents element by element. Devices refer to
 * each other by address, so the Reader keeps a hash from address to device and checks parents,
 * relays and alarm senders after the last element, which lets a file name a device before
 * describing it. The gateways' module tables come last, built from the checked devices. The
 * caller's contents are replaced once all of this has succeeded.
 */
#include "drivers/FieldFile.h"

#include "drivers/FieldModuleTable.h"
#include "drivers/FieldOperations.h"
#include "drivers/FieldSDPEvents.h"

#include "platform/Vb.h"
#include "platform/XmlDom.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace drivers {

namespace {

struct DriverKind
{
    const char* driver;
    const char* kind;
};

// The modem's word, Modari, is absent because readDevice handles it before looking here. The kind
// decides what checkLinks allows: a "viewer" can be neither parent nor relay and cannot send
// alarms, but unlike a "module" it may stand without a parent.
constexpr DriverKind kFieldFileKinds[] = {
    {"Teloma", "gateway"}, {"Nodarra", "hub"},   {"Vocan", "repeater"},
    {"Rivlo", "module"},   {"Calden", "module"}, {"Presko", "module"},
    {"Vasko", "module"},   {"Datrix", "module"}, {"Zentor", "viewer"},
};

// The match is exact, case included. An empty result means the word is unknown, and readDevice
// refuses the element on that.
QString kindOf(const QString& driver)
{
    for (const DriverKind& entry : kFieldFileKinds)
        if (driver == QLatin1String(entry.driver)) return QString::fromLatin1(entry.kind);
    return QString();
}

// Empty text passes too, so a caller that needs digits has to test the length or emptiness itself.
bool isHexText(const QString& text)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]*$"));
    return hex.match(text).hasMatch();
}

// Reads a whole number attribute within bounds; absent gives the fallback.
bool numberAttribute(const platform::XmlNode& node, const char* name, qint64 low, qint64 high,
                     qint64 fallback, qint64& value)
{
    const QString text = node.getAttribute(QString::fromLatin1(name));
    if (text.isEmpty()) {
        // The fallback is not held against the bounds. The modem's port relies on this: its range
        // is 1 to 255 with a fallback of 0, so an absent port comes back as 0 with success and the
        // caller refuses it by testing for 0.
        value = fallback;
        return true;
    }
    bool ok = false;
    value = text.toLongLong(&ok);
    return ok && value >= low && value <= high;
}

// One Reader serves one load. It writes straight into the contents it is given, so after a failure
// these may be partly filled; LoadFieldFile therefore gives it a local object.
class Reader
{
public:
    Reader(const QString& path, FieldContents& contents) : m_path(path), m_contents(contents) {}

    bool read(const platform::XmlNode& root)
    {
        if (root.baseName() != QLatin1String("RadioField"))
            return fail(QStringLiteral("the root element is not RadioField"));
        qint64 timeout = 0;
        if (!numberAttribute(root, "timeout", 0, 600000, 3000, timeout))
            return fail(QStringLiteral("invalid timeout"));
        m_contents.timeout = qint32(timeout);
        // The epoch must be known before the loop over the elements, since readValue starts each
        // value's movement at it and readAlarm dates an alarm by it when the file gives no date.
        const QString epochText = root.getAttribute(QStringLiteral("epoch"));
        m_epoch = epochText.isEmpty() ? QDateTime(QDate(2009, 7, 1), QTime(0, 0))
                                      : QDateTime::fromString(epochText, Qt::ISODate);
        if (!m_epoch.isValid()) return fail(QStringLiteral("invalid epoch '%1'").arg(epochText));
        for (const platform::XmlNode& node : root.childNodes()) {
            if (node.nodeType() != platform::XmlNodeType::Element) continue;
            SDPEventKind kind;
            // Events and devices may be mixed in any order. A name that is no event is taken for a
            // device, so a misspelt element without a valid address is reported for its address,
            // not for its name.
            if (SDPEventElementKind(node.baseName(), kind)) {
                if (!readSDPEvent(node, kind)) return false;
            } else if (!readDevice(node)) {
                return false;
            }
        }
        if (!m_contents.modem) return fail(QStringLiteral("no Modari element"));
        // This has to wait until the loop is over, because a parent or relay may stand further
        // down the file than the device that names it. The tables are derived afterwards, from
        // links already known to hold.
        if (!checkLinks()) return false;
        writeModuleTables();
        return true;
    }

    const QString& problem() const { return m_problem; }

private:
    // Returns false so that a check can record its reason and leave in one statement; callers pass
    // the false up unchanged, which keeps the first reason.
    bool fail(const QString& reason)
    {
        m_problem = reason;
        return false;
    }

    // The order matters: address and level are read before the child elements, which use them,
    // while the kind is settled after them. The child readers therefore cannot test the kind, and
    // such tests are made later, here or in checkLinks.
    bool readDevice(const platform::XmlNode& node)
    {
        auto device = std::make_shared<FieldDevice>();
        device->driver = node.baseName();
        device->address = node.getAttribute(QStringLiteral("address")).toUpper();
        if (!IsFieldAddress(device->address))
            return fail(
                QStringLiteral("invalid address '%1'").arg(node.getAttribute(QStringLiteral("address"))));
        if (m_seen.contains(device->address))
            return fail(QStringLiteral("address %1 given twice").arg(device->address));
        // The pointer is entered before the child elements are read, so every alarm they add has a
        // sender that checkLinks can look up.
        m_seen.insert(device->address, device.get());
        m_contents.names.insert(device->address, node.getAttribute(QStringLiteral("name")));

        // readAlarm copies the level into the alarm, so it has to be set before readValues runs.
        qint64 level = 0;
        if (!numberAttribute(node, "level", 0, 255, 0, level))
            return fail(QStringLiteral("invalid level of %1").arg(device->address));
        device->level = qint32(level);
        const QString silent = node.getAttribute(QStringLiteral("silent"));
        if (!silent.isEmpty() && silent != QLatin1String("0") && silent != QLatin1String("1"))
            return fail(QStringLiteral("invalid silent of %1").arg(device->address));
        device->silent = silent == QLatin1String("1");
        device->parent = node.getAttribute(QStringLiteral("parent")).toUpper();
        const QString relays = node.getAttribute(QStringLiteral("relays")).toUpper();
        // Splitting drops empty parts, so extra spaces between addresses do no harm and an absent
        // attribute gives an empty list. Whether each address is a fitting device is left to
        // checkLinks.
        device->relays = relays.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (device->relays.size() > 3)
            return fail(QStringLiteral("more than three relays before %1").arg(device->address));
        if (!readValues(node, *device)) return false;

        if (device->driver == QLatin1String("Modari")) {
            if (m_contents.modem) return fail(QStringLiteral("a second Modari element"));
            if (device->silent) return fail(QStringLiteral("a silent modem"));
            qint64 port = 0, baud = 0;
            if (!numberAttribute(node, "port", 1, 255, 0, port) || port == 0)
                return fail(QStringLiteral("invalid port of the modem"));
            if (!numberAttribute(node, "baud", 1, 1000000, 0, baud) || baud == 0)
                return fail(QStringLiteral("invalid baud rate of the modem"));
            m_contents.port = qint32(port);
            m_contents.baudRate = qint32(baud);
            device->kind = QStringLiteral("modem");
            // The modem is kept as a copy of its own, and the local device dies on return. The
            // hash entry must be pointed at the copy, or a later look-up of the modem as a parent
            // would follow a dangling pointer.
            m_contents.modem = std::make_unique<FieldDevice>(*device);
            m_seen.insert(device->address, m_contents.modem.get());
            return true;
        }
        device->kind = kindOf(device->driver);
        if (device->kind.isEmpty())
            return fail(QStringLiteral("unknown device element '%1'").arg(device->driver));
        // It is the presence of the "Role" value, not its text, that marks a root hub here and in
        // checkLinks. A hub without role="1" gets no such value from this step and stays a plain
        // relay hub.
        if (device->kind == QLatin1String("hub") &&
            node.getAttribute(QStringLiteral("role")) == QLatin1String("1"))
            device->values[QStringLiteral("Role")].text = QStringLiteral("1");
        const bool concentrator =
            device->kind == QLatin1String("gateway") || device->holds(QStringLiteral("Role"));
        // Entry elements are accepted from any device while the children are read, so a table in
        // the wrong place is caught here, once the kind is known.
        if (!device->networkTable.isEmpty() && !concentrator)
            return fail(
                QStringLiteral("a network table in %1, which is no concentrator").arg(device->address));
        m_contents.devices.append(device);
        return true;
    }

    bool readSDPEvent(const platform::XmlNode& node, SDPEventKind kind)
    {
        ModemSDPEvent event;
        // The element's reader writes its reason into m_problem directly, which is why fail is not
        // called.
        if (!ReadSDPEventElement(node, kind, event, m_problem)) return false;
        m_contents.sdpEvents.append(event);
        return true;
    }

    bool readValues(const platform::XmlNode& node, FieldDevice& device)
    {
        for (const platform::XmlNode& child : node.childNodes()) {
            if (child.nodeType() != platform::XmlNodeType::Element) continue;
            if (child.baseName() == QLatin1String("Value")) {
                if (!readValue(child, device)) return false;
            } else if (child.baseName() == QLatin1String("Memory")) {
                if (!readMemory(child, device)) return false;
            } else if (child.baseName() == QLatin1String("Alarm")) {
                if (!readAlarm(child, device)) return false;
            } else if (child.baseName() == QLatin1String("Entry")) {
                if (!readEntry(child, device)) return false;
            } else if (child.baseName() == QLatin1String("Refuse")) {
                if (!readRefusal(child, device)) return false;
            } else if (child.baseName() == QLatin1String("Answer")) {
                if (!readAnswer(child, device)) return false;
            } else {
                return fail(
                    QStringLiteral("unknown element '%1' in %2").arg(child.baseName(), device.address));
            }
        }
        return true;
    }

    bool readValue(const platform::XmlNode& node, FieldDevice& device)
    {
        // The name is free text and is not compared with any list. A second value of the same name
        // in one device replaces the first.
        const QString name = node.getAttribute(QStringLiteral("name"));
        if (name.isEmpty()) return fail(QStringLiteral("a value without name in %1").arg(device.address));
        FieldValue value;
        value.text = node.getAttribute(QStringLiteral("value"));
        value.since = m_epoch;
        bool ok = true;
        // An absent attribute counts as success and leaves the target at its default; text that is
        // no number makes the whole value invalid.
        auto number = [&](const char* attribute, double& target) {
            const QString text = node.getAttribute(QString::fromLatin1(attribute));
            if (text.isEmpty()) return true;
            const double read = text.toDouble(&ok);
            if (ok) target = read;
            return ok;
        };
        double period = 0, decimals = 0;
        if (!number("perHour", value.perHour) || !number("swing", value.swing) || !number("period", period) ||
            !number("decimals", decimals) || period < 0 || decimals < 0 || decimals > 6)
            return fail(QStringLiteral("invalid value %1 in %2").arg(name, device.address));
        bool numeric = false;
        value.text.toDouble(&numeric);
        // Only a moving value has to be numeric. A fixed one may be any text and is kept as
        // written, so "0312" does not lose its leading zero.
        if ((value.perHour != 0 || value.swing != 0) && !numeric)
            return fail(QStringLiteral("value %1 of %2 moves but is not a number").arg(name, device.address));
        // Both were read as fractions and are cut to whole numbers: a period of 90.5 becomes 90.
        value.period = qint64(period);
        value.decimals = qint32(decimals);
        device.values.insert(name, value);
        return true;
    }

    bool readMemory(const platform::XmlNode& node, FieldDevice& device)
    {
        bool ok = false;
        const qint32 e2prom = node.getAttribute(QStringLiteral("e2prom")).toInt(&ok);
        const QString start = node.getAttribute(QStringLiteral("address"));
        const QString data = node.getAttribute(QStringLiteral("data"));
        const qint32 address = start.toInt(nullptr, 16);
        // The digit test on the address is needed besides the conversion, which would also take
        // forms such as "0x12". The last test keeps the bytes inside 64 KB: two bytes at FFFE end
        // exactly at 10000 hexadecimal and pass, three are refused.
        if (!ok || (e2prom != 1 && e2prom != 3) || start.size() != 4 || !isHexText(start) ||
            data.size() % 2 || !isHexText(data) || address + data.size() / 2 > 0x10000)
            return fail(QStringLiteral("invalid memory of %1").arg(device.address));
        device.writeMemory(e2prom, address, data);
        return true;
    }

    // Only the form of the addresses is checked. Neither the entry's address nor its relays have
    // to belong to a device of the file, and checkLinks does not look at them.
    bool readEntry(const platform::XmlNode& node, FieldDevice& device)
    {
        NetworkTableEntry entry;
        entry.index = node.getAttribute(QStringLiteral("index")).toUpper();
        entry.address = node.getAttribute(QStringLiteral("address")).toUpper();
        entry.relays =
            node.getAttribute(QStringLiteral("relays")).toUpper().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        bool ok = entry.index.size() == 4 && isHexText(entry.index) && IsFieldAddress(entry.address) &&
                  entry.relays.size() <= 3;
        for (const QString& relay : entry.relays)
            ok = ok && IsFieldAddress(relay);
        if (!ok) return fail(QStringLiteral("invalid table entry of %1").arg(device.address));
        device.enterInTable(entry);
        return true;
    }

    bool readRefusal(const platform::XmlNode& node, FieldDevice& device)
    {
        const QString operation = node.getAttribute(QStringLiteral("operation"));
        if (operation.isEmpty())
            return fail(QStringLiteral("a refusal without operation in %1").arg(device.address));
        const QString error = node.getAttribute(QStringLiteral("error"));
        // A later refusal of the same operation replaces the earlier one.
        device.refusals.insert(operation, error.isEmpty() ? kRefusedValue : error);
        return true;
    }

    bool readAnswer(const platform::XmlNode& node, FieldDevice& device)
    {
        const QString frame = node.getAttribute(QStringLiteral("frame")).toUpper();
        if (frame.isEmpty() || frame.size() % 2 || !isHexText(frame))
            return fail(QStringLiteral("an answer without frame in %1").arg(device.address));
        // File order is kept because the first match counts: with "10" listed before "1001", the
        // longer one would never be reached, so the more specific frame has to come first.
        device.frameAnswers.append({frame, node.getAttribute(QStringLiteral("value"))});
        return true;
    }

    // A gateway of which the file gives no E2PROM 3 byte keeps the table of its entries, or of the
    // end modules under it when it lists none.
    void writeModuleTables()
    {
        for (const auto& gateway : m_contents.devices) {
            if (gateway->kind != QLatin1String("gateway")) continue;
            bool given = false;
            // Memory keys start with the E2PROM number, so a single key beginning with "3:" shows
            // that the file gave bytes of its own; these are then left alone, without filling in
            // the rest.
            for (auto it = gateway->memory.constBegin(); !given && it != gateway->memory.constEnd(); ++it)
                given = it.key().startsWith(QLatin1String("3:"));
            if (given) continue;
            QList<NetworkTableEntry> records = gateway->networkTable;
            if (records.isEmpty()) {
                for (const auto& device : m_contents.devices) {
                    if (device->kind != QLatin1String("module") || device->parent != gateway->address)
                        continue;
                    NetworkTableEntry record;
                    // Indexes are numbered from 1 in file order, as four hexadecimal digits: the
                    // first module gets "0001", the tenth "000A".
                    record.index =
                        QStringLiteral("%1").arg(records.size() + 1, 4, 16, QLatin1Char('0')).toUpper();
                    record.address = device->address;
                    record.relays = device->relays;
                    records.append(record);
                }
            }
            // Called with an empty list too, for a gateway with neither entries nor modules.
            WriteModuleTable(*gateway, records);
        }
    }

    bool readAlarm(const platform::XmlNode& node, const FieldDevice& device)
    {
        ModemAlarm alarm;
        alarm.address = device.address;
        alarm.status = node.getAttribute(QStringLiteral("status"));
        // The status keeps the case it was written in, unlike addresses and frames, which are
        // turned to upper case.
        if (alarm.status.isEmpty() || !isHexText(alarm.status))
            return fail(QStringLiteral("invalid alarm status '%1' of %2").arg(alarm.status, device.address));
        const QString dateText = node.getAttribute(QStringLiteral("date"));
        const QDateTime date = dateText.isEmpty() ? m_epoch : QDateTime::fromString(dateText, Qt::ISODate);
        if (!date.isValid())
            return fail(QStringLiteral("invalid alarm date '%1' of %2").arg(dateText, device.address));
        alarm.date = vb::FormatGeneralDate(date);
        // Qt counts Monday as 1 to Sunday as 7; the remainder moves Sunday to 0 and leaves the
        // others. Wednesday 2009-07-01 gives 3.
        alarm.dayOfWeek = date.date().dayOfWeek() % 7;
        alarm.value = node.getAttribute(QStringLiteral("value"));
        alarm.level = device.level;
        alarm.sensor = node.getAttribute(QStringLiteral("sensor"));
        m_contents.alarms.append(alarm);
        return true;
    }

    // Parents are concentrators (the modem, gateways, root hubs); relays are repeaters or hubs;
    // alarms come from end modules.
    bool checkLinks()
    {
        for (const ModemAlarm& alarm : m_contents.alarms)
            if (m_seen.value(alarm.address)->kind != QLatin1String("module"))
                return fail(QStringLiteral("an alarm of %1, which is no end module").arg(alarm.address));
        for (const auto& device : m_contents.devices) {
            if (!device->parent.isEmpty()) {
                // An address that no device carries gives a null pointer, which is refused with
                // the same reason as a device of the wrong kind.
                const FieldDevice* parent = m_seen.value(device->parent);
                const bool concentrator =
                    parent &&
                    (parent->kind == QLatin1String("modem") || parent->kind == QLatin1String("gateway") ||
                     (parent->kind == QLatin1String("hub") && parent->holds(QStringLiteral("Role"))));
                if (!concentrator)
                    return fail(QStringLiteral("the parent of %1 is no concentrator").arg(device->address));
            } else if (device->kind == QLatin1String("module")) {
                return fail(QStringLiteral("the module %1 has no parent").arg(device->address));
            }
            for (const QString& relay : device->relays) {
                const FieldDevice* hop = m_seen.value(relay);
                if (!hop || (hop->kind != QLatin1String("repeater") && hop->kind != QLatin1String("hub")) ||
                    relay == device->address)
                    return fail(QStringLiteral("the relay %1 of %2 is no repeater or hub")
                                    .arg(relay, device->address));
            }
        }
        return true;
    }

    QString m_path;
    FieldContents& m_contents;
    QDateTime m_epoch;
    QString m_problem;
    // Address in upper case to device, without ownership: the pointers stay valid because the
    // devices are held by shared pointers and the modem by a unique one in the contents, so a
    // growing list does not move them.
    QHash<QString, FieldDevice*> m_seen;
};

} // namespace

// Lower case passes as well. Code that compares addresses or uses them as keys turns them to upper
// case first, as readDevice and readEntry do.
bool IsFieldAddress(const QString& address)
{
    return address.size() == 12 && isHexText(address);
}

bool LoadFieldFile(const QString& path, FieldContents& contents, QString& problem)
{
    const QString named = QStringLiteral("radio field file '%1': ").arg(path);
    if (path.isEmpty()) {
        problem = QStringLiteral("radio field file not given");
        return false;
    }
    // Tested before loading so that a missing file, or a directory, is reported as not found and
    // not as a parse error.
    if (!QFileInfo(path).isFile()) {
        problem = named + QStringLiteral("not found");
        return false;
    }
    platform::XmlDocument document;
    if (!document.load(path)) {
        const platform::XmlParseError& error = document.parseError();
        problem = named + QStringLiteral("line %1: %2").arg(error.line).arg(error.reason.trimmed());
        return false;
    }
    // The load works on this local object, so each failure below returns with the caller's
    // contents untouched.
    FieldContents read;
    Reader reader(path, read);
    if (!reader.read(document.documentElement())) {
        problem = named + reader.problem();
        return false;
    }
    // Moving hands over the devices themselves, modem included, and whatever the caller held
    // before is dropped.
    contents = std::move(read);
    return true;
}

} // namespace drivers
