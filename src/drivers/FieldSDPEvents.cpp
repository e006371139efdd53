/*
 * Turns one XML element into a modem SDP event and an event back into XML. The caller first
 * matches the element's name to a kind, then passes that kind to the read, which collects the
 * attributes through a small reader that remembers the first bad value. Only when everything has
 * passed is the caller's event replaced. An element without its own XML text gets one built from
 * the values just read, so the writer must cope with an event whose optional values were absent.
 */
#include "drivers/FieldSDPEvents.h"

#include "platform/XmlDom.h"

#include <QRegularExpression>

#include <limits>

namespace drivers {

const QString kSetSDPParameters = QStringLiteral("SetSDPParameters");
const QString kStartSDPSearch = QStringLiteral("StartSDPSearch");

namespace {

// The element lookup walks this list, so a kind left out of it is never recognised by name.
constexpr SDPEventKind kKinds[] = {SDPEventKind::Init,      SDPEventKind::Change, SDPEventKind::Pairing,
                                   SDPEventKind::Unpairing, SDPEventKind::Search, SDPEventKind::Error};

QString attribute(const QString& name, const QString& value)
{
    // The two-argument arg fills both places in one pass, so a value that itself contains "%1" is
    // not substituted again. Escaping keeps quotes and angle brackets in the value from ending the
    // attribute.
    return QStringLiteral(" %1=\"%2\"").arg(name, value.toHtmlEscaped());
}

QString flagText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

// Reads typed attributes of one element and gathers failure instead of returning it, so a run of
// reads needs a single ok() check at the end. It holds a reference to the node, which must outlive
// it.
class ElementReader
{
public:
    explicit ElementReader(const platform::XmlNode& node) : m_node(node) {}

    QString text(const char* name) const { return m_node.getAttribute(QString::fromLatin1(name)); }

    // An absent or empty attribute leaves the value at what it was and counts as no error. Text
    // that is no whole number, or does not fit the target type, fails and also leaves the value
    // alone: for a quint8, 255 is taken and 300 refused.
    template <typename Number> void number(const char* name, Number& value)
    {
        const QString read = text(name);
        if (read.isEmpty()) return;
        bool ok = false;
        const qint64 parsed = read.toLongLong(&ok);
        if (!ok || parsed < std::numeric_limits<Number>::min() || parsed > std::numeric_limits<Number>::max())
            fail(name);
        else
            value = Number(parsed);
    }

    // Takes True or False in any letter case, or 1 and 0. Empty text keeps the present value,
    // other text is a failure.
    void flag(const char* name, bool& value)
    {
        const QString read = text(name);
        if (read.isEmpty()) return;
        if (read.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || read == QLatin1String("1"))
            value = true;
        else if (read.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 || read == QLatin1String("0"))
            value = false;
        else
            fail(name);
    }

    bool ok() const { return m_bad.isEmpty(); }
    const QString& bad() const { return m_bad; }

private:
    void fail(const char* name)
    {
        // The first failure wins, so the problem text names the earliest bad attribute in reading
        // order.
        if (m_bad.isEmpty()) m_bad = QString::fromLatin1(name);
    }

    const platform::XmlNode& m_node;
    QString m_bad;
};

// Free text is taken as it stands; only numbers and flags can fail here. The same field may come
// from differently named attributes: terminalDevice is "Device" for Init and Search, but
// "TerminalDevice" for Pairing and Unpairing.
void readKindValues(ElementReader& read, SDPEventKind kind, ModemSDPEvent& event)
{
    switch (kind) {
    case SDPEventKind::Init:
        event.terminalDevice = read.text("Device");
        read.flag("Response", event.response);
        break;
    case SDPEventKind::Change:
        read.flag("Accepted", event.accepted);
        read.number("Reason", event.reason);
        event.reasonText = read.text("ReasonText");
        break;
    case SDPEventKind::Pairing:
        event.terminalDevice = read.text("TerminalDevice");
        event.pairingDevice = read.text("PairingDevice");
        event.terminalClass = read.text("TerminalClassOfDevice");
        read.number("ProductCode", event.productCode);
        event.productName = read.text("ProductName");
        break;
    case SDPEventKind::Unpairing:
        event.terminalDevice = read.text("TerminalDevice");
        event.unpairingDevice = read.text("UnpairingDevice");
        read.flag("Accepted", event.accepted);
        read.number("Reason", event.reason);
        event.reasonText = read.text("ReasonText");
        break;
    case SDPEventKind::Search:
        event.terminalDevice = read.text("Device");
        read.flag("Status", event.status);
        event.rootDevice = read.text("RootDevice");
        event.rootClass = read.text("ClassOfRootDevice");
        break;
    case SDPEventKind::Error:
        read.number("Error", event.errorNumber);
        event.errorText = read.text("ErrorText");
        break;
    }
    if (kind == SDPEventKind::Pairing || kind == SDPEventKind::Search) {
        read.number("RSSI", event.rssi);
        read.number("Bi", event.bi);
        read.number("Count", event.count);
    }
    // Drops the spaces between the hops, so two hops of 12 characters become one string of 24,
    // which the XML writer cuts again every 12 characters.
    if (kind == SDPEventKind::Pairing || kind == SDPEventKind::Unpairing || kind == SDPEventKind::Search)
        event.route = read.text("route").split(QLatin1Char(' '), Qt::SkipEmptyParts).join(QString());
}

QString kindAttributes(const ModemSDPEvent& event)
{
    switch (event.kind) {
    case SDPEventKind::Init:
        return attribute(QStringLiteral("Device"), event.terminalDevice) +
               attribute(QStringLiteral("Response"), flagText(event.response));
    case SDPEventKind::Change:
        return attribute(QStringLiteral("Accepted"), flagText(event.accepted)) +
               attribute(QStringLiteral("Reason"), QString::number(event.reason));
    case SDPEventKind::Pairing:
        return attribute(QStringLiteral("TerminalDevice"), event.terminalDevice) +
               attribute(QStringLiteral("PairingDevice"), event.pairingDevice) +
               attribute(QStringLiteral("TerminalClassOfDevice"), event.terminalClass);
    case SDPEventKind::Unpairing:
        return attribute(QStringLiteral("TerminalDevice"), event.terminalDevice) +
               attribute(QStringLiteral("UnpairingDevice"), event.unpairingDevice);
    case SDPEventKind::Search:
        return attribute(QStringLiteral("Device"), event.terminalDevice) +
               attribute(QStringLiteral("RootDevice"), event.rootDevice) +
               attribute(QStringLiteral("SearchFailure"), flagText(!event.status)) +
               attribute(QStringLiteral("ClassOfRootDevice"), event.rootClass);
    case SDPEventKind::Error:
        return attribute(QStringLiteral("Error"), QString::number(event.errorNumber));
    }
    // Reached only when the kind is none of the enumerators handled above.
    return QString();
}

} // namespace

QStringList SDPParameterNames()
{
    return {QStringLiteral("SDPInitialSearch"),    QStringLiteral("SDPFMinQoS"),
            QStringLiteral("SDPFMaxTry"),          QStringLiteral("SDPFRssiStep"),
            QStringLiteral("SDPUMinQoS"),          QStringLiteral("SDPUMaxTry"),
            QStringLiteral("SDPURssiStep"),        QStringLiteral("SDPMaxHop"),
            QStringLiteral("SDPMaxRoutedDevices"), QStringLiteral("SDPCheckAlivePeriod"),
            QStringLiteral("SDPClassOfDevice")};
}

// The comparison is exact, letter case included. Without a match the caller's kind stays
// untouched.
bool SDPEventElementKind(const QString& elementName, SDPEventKind& kind)
{
    for (const SDPEventKind candidate : kKinds)
        if (elementName == SDPEventKindName(candidate)) {
            kind = candidate;
            return true;
        }
    return false;
}

// On failure only the problem text is set and the caller's event keeps its former values; on
// success the problem text is left as it was.
bool ReadSDPEventElement(const platform::XmlNode& node, SDPEventKind kind, ModemSDPEvent& event,
                         QString& problem)
{
    // Whole bytes only: "0A1F" passes, "0A1" does not, and empty data passes as zero pairs. Being
    // static, the pattern is built once.
    static const QRegularExpression hex(QStringLiteral("^([0-9A-Fa-f]{2})*$"));
    ModemSDPEvent read;
    read.kind = kind;
    ElementReader reader(node);
    // Presence decides, not content: a name given as empty stays empty, and only a missing one
    // gets the default.
    read.name = node.hasAttribute(QStringLiteral("name"))
                    ? reader.text("name")
                    : QStringLiteral("Lorvane.") + SDPEventKindName(kind);
    reader.number("TransactionID", read.transactionId);
    readKindValues(reader, kind, read);
    read.hexData = reader.text("data");
    if (!reader.ok()) {
        problem = QStringLiteral("invalid %1 of an %2 event").arg(reader.bad(), SDPEventKindName(kind));
        return false;
    }
    if (!hex.match(read.hexData).hasMatch()) {
        problem = QStringLiteral("invalid data of an %1 event").arg(SDPEventKindName(kind));
        return false;
    }
    // Must come after all other values are read, since the built text is made from them.
    read.xml = node.hasAttribute(QStringLiteral("xml")) ? reader.text("xml") : SDPEventXml(read);
    event = std::move(read);
    return true;
}

QString SDPEventXml(const ModemSDPEvent& event)
{
    const QString root = SDPEventKindName(event.kind);
    QString children;
    if (event.kind == SDPEventKind::Search)
        children += QStringLiteral("<LinkQoS") +
                    attribute(QStringLiteral("RSSI"), QString::number(event.rssi)) +
                    attribute(QStringLiteral("Bi"), QString::number(event.bi)) +
                    attribute(QStringLiteral("Count"), QString::number(event.count)) + QStringLiteral(" />");
    // One route child for each 12 characters; a remainder makes a shorter last one, and an empty
    // route makes none.
    for (qsizetype i = 0; i < event.route.size(); i += 12)
        children += QStringLiteral("<route>%1</route>").arg(event.route.mid(i, 12).toHtmlEscaped());
    // Only these two kinds carry text inside the element; it follows any child elements.
    const QString texts = event.kind == SDPEventKind::Error    ? event.errorText
                          : event.kind == SDPEventKind::Change ? event.reasonText
                                                               : QString();
    children += texts.toHtmlEscaped();
    const QString head = QStringLiteral("<") + root +
                         attribute(QStringLiteral("TransactionID"), QString::number(event.transactionId)) +
                         kindAttributes(event);
    // With neither children nor text the element closes itself.
    if (children.isEmpty()) return head + QStringLiteral(" />");
    return head + QStringLiteral(">") + children + QStringLiteral("</") + root + QStringLiteral(">");
}

} // namespace drivers
