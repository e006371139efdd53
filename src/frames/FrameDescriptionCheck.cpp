/*
 * Walks the parsed tree in four passes (commands, answers, fields, texts) and stops at the first
 * fault it meets. One Checker goes through them all: its tests return true to go on, and by the
 * time one returns false the message is recorded, so the passes just hand false upwards. Ids that
 * other elements refer to are collected into sets before the pass that needs them, so a definition
 * may stand after its use. A section that is absent passes, because its loop has nothing to visit.
 */
#include "frames/FrameDescriptionCheck.h"

#include "platform/XmlDom.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace frames {

namespace {

constexpr int kMaxByteSize = 255;
constexpr int kBitsPerByte = 8;

// The element as the fault names it: its name and the attributes that tell it from its siblings.
QString named(const platform::XmlNode& element)
{
    QString text = QLatin1Char('<') + element.nodeName();
    // Attribute names are case-sensitive in XML, and both "id" and "ID" occur in these files, so
    // both are tried. A bit group with an id and an offset is shown as <bit id="x" offset="6">;
    // attributes the element lacks are left out.
    for (const char* key : {"id", "ID", "command", "offset", "value"}) {
        const QString name = QLatin1String(key);
        if (element.hasAttribute(name))
            text += QLatin1Char(' ') + name + QStringLiteral("=\"") + element.getAttribute(name) +
                    QLatin1Char('"');
    }
    return text + QLatin1Char('>');
}

// Holds the one fault of a run and the tests that can set it. Apart from required and width, the
// attribute tests accept a missing attribute or take its presence for granted, so a mandatory one
// needs required called first.
class Checker
{
public:
    bool failed() const { return !m_fault.isEmpty(); }
    const QString& fault() const { return m_fault; }

    // Returns false in every case, so a test can end with "return fail(...)". A fault already
    // recorded is kept.
    bool fail(const platform::XmlNode& element, const QString& what)
    {
        if (m_fault.isEmpty()) m_fault = named(element) + QStringLiteral(": ") + what;
        return false;
    }

    bool required(const platform::XmlNode& element, std::initializer_list<const char*> names)
    {
        // Presence is all that counts here: an attribute that is there but empty passes.
        for (const char* name : names)
            if (!element.hasAttribute(QLatin1String(name)))
                return fail(element,
                            QStringLiteral("the attribute \"%1\" is missing").arg(QLatin1String(name)));
        return true;
    }

    // A decimal width from 1 to the most allowed.
    bool width(const platform::XmlNode& element, const char* name, int most, int& value)
    {
        if (!required(element, {name})) return false;
        bool ok = false;
        // Surrounding spaces are accepted, but the rest must be a plain decimal integer: " 12 "
        // gives 12, while "0x10" and "1.5" are refused. The caller may use value only after true.
        value = element.getAttribute(QLatin1String(name)).trimmed().toInt(&ok);
        if (!ok || value <= 0 || value > most)
            return fail(element, QStringLiteral("\"%1\" is not a width from 1 to %2: \"%3\"")
                                     .arg(QLatin1String(name))
                                     .arg(most)
                                     .arg(element.getAttribute(QLatin1String(name))));
        return true;
    }

    // The scope of the uniqueness is the lifetime of the caller's set: one declared outside a loop
    // covers the whole section, one declared inside covers a single parent. The attribute must
    // already be known to exist.
    bool unique(QSet<QString>& seen, const platform::XmlNode& element, const char* name)
    {
        const QString value = element.getAttribute(QLatin1String(name));
        if (seen.contains(value))
            return fail(element,
                        QStringLiteral("the %1 \"%2\" is given twice").arg(QLatin1String(name), value));
        seen.insert(value);
        return true;
    }

    // A code of whole bytes in hexadecimal digits, when the attribute is there.
    bool hexCode(const platform::XmlNode& element, std::initializer_list<const char*> names)
    {
        // Two digits to a byte and at least one byte: "0A" and "0a1B" pass, "5", "0A1" and an
        // empty value do not. Being static, the expression is built once for all calls.
        static const QRegularExpression code(QStringLiteral("^([0-9A-Fa-f]{2})+$"));
        for (const char* name : names) {
            const QString key = QLatin1String(name);
            if (element.hasAttribute(key) && !code.match(element.getAttribute(key)).hasMatch())
                return fail(element, QStringLiteral("\"%1\" is not a code of hexadecimal bytes: \"%2\"")
                                         .arg(key, element.getAttribute(key)));
        }
        return true;
    }

    // The attribute, when it is there, names one of the known ids.
    bool names(const platform::XmlNode& element, const char* name, const QSet<QString>& known,
               const char* what)
    {
        const QString key = QLatin1String(name);
        if (!element.hasAttribute(key) || known.contains(element.getAttribute(key))) return true;
        // The three values are filled in together, so a "%1" inside the attribute's own text is
        // shown as it stands.
        return fail(element, QStringLiteral("\"%1\" names no %2: \"%3\"")
                                 .arg(key, QLatin1String(what), element.getAttribute(key)));
    }

private:
    QString m_fault;
};

// Direct children only, in document order, with text and comment nodes skipped. Without a name
// every child element is taken; a null parent gives an empty list.
QList<platform::XmlNode> elements(const platform::XmlNode& parent, const char* name = nullptr)
{
    QList<platform::XmlNode> found;
    if (parent.isNull()) return found;
    for (const platform::XmlNode& child : parent.childNodes())
        if (child.nodeType() == platform::XmlNodeType::Element &&
            (!name || child.nodeName() == QLatin1String(name)))
            found.append(child);
    return found;
}

// A command's time-out: the default, or a number of milliseconds.
bool timeOut(const platform::XmlNode& command, Checker& check)
{
    const QString text = command.getAttribute(QStringLiteral("timeOut"));
    // "default" is compared exactly, before any trimming, while a number may have spaces around
    // it. "500" passes; "0", "-1" and "fast" are refused.
    if (!command.hasAttribute(QStringLiteral("timeOut")) || text == QLatin1String("default")) return true;
    bool ok = false;
    const int milliseconds = text.trimmed().toInt(&ok);
    if (ok && milliseconds > 0) return true;
    return check.fail(command,
                      QStringLiteral("\"timeOut\" is not a number of milliseconds: \"%1\"").arg(text));
}

// The ids a section gives, for the references to them.
QSet<QString> idsOf(const platform::XmlNode& root, const QString& path)
{
    // Duplicates collapse in the set, so this serves references only; repeated ids have to be
    // caught by the passes themselves.
    QSet<QString> ids;
    for (const platform::XmlNode& element : root.selectNodes(path))
        ids.insert(element.getAttribute(QStringLiteral("id")));
    return ids;
}

bool checkCommands(const platform::XmlNode& root, Checker& check)
{
    // Declared outside both loops: a command id may not come back even in another "properties"
    // section. Each child element there counts as a command, whatever its name.
    QSet<QString> ids;
    for (const platform::XmlNode& properties : elements(root, "properties")) {
        for (const platform::XmlNode& command : elements(properties)) {
            if (!check.required(command, {"id"}) || !check.unique(ids, command, "id") ||
                !timeOut(command, check))
                return false;
            for (const platform::XmlNode& receive : elements(command, "receive")) {
                if (!check.hexCode(receive, {"prefix"})) return false;
                for (const platform::XmlNode& args : elements(receive, "args")) {
                    // An "arg" needs a size because it takes up that many bytes; a "param" below
                    // is asked for its ID alone.
                    for (const platform::XmlNode& arg : elements(args, "arg")) {
                        int size = 0;
                        if (!check.required(arg, {"ID"}) || !check.width(arg, "size", kMaxByteSize, size))
                            return false;
                    }
                    for (const platform::XmlNode& param : elements(args, "param"))
                        if (!check.required(param, {"ID"})) return false;
                }
                for (const platform::XmlNode& params : elements(receive, "params"))
                    for (const platform::XmlNode& param : elements(params, "param"))
                        if (!check.required(param, {"offset"}) || !check.hexCode(param, {"offset"}))
                            return false;
            }
        }
    }
    return true;
}

// The ids an answer element may refer to, passed unchanged down the recursion of
// checkAnswerElements.
struct Known
{
    QSet<QString> fields;
    QSet<QString> structures;
};

bool checkAnswerElements(const platform::XmlNode& parent, const Known& known, Checker& check)
{
    for (const platform::XmlNode& child : elements(parent)) {
        const QString name = child.nodeName();
        int size = 0;
        // These tests apply to every child, whatever its name, and let a missing attribute pass.
        // The branches below add what particular elements must have; an element with another name
        // needs nothing more.
        if (!check.hexCode(child, {"ok", "err"}) ||
            !check.names(child, "conditionField", known.fields, "field") ||
            !check.names(child, "countId", known.fields, "field"))
            return false;
        if (name == QLatin1String("values") || name == QLatin1String("Value") ||
            name == QLatin1String("statuses")) {
            // The width is wanted only for its check; size is not used afterwards.
            if (!check.width(child, "ReadSize", kMaxByteSize, size)) return false;
            if (name == QLatin1String("Value") && !check.required(child, {"id"})) return false;
            if (name == QLatin1String("statuses") && !check.required(child, {"ok"})) return false;
        } else if (name == QLatin1String("Status")) {
            if (!check.required(child, {"ok", "err"})) return false;
        } else if (name == QLatin1String("rStruct")) {
            // The recursion goes into the children written inside the rStruct, not into the
            // structure that defID names. A structure referring to itself therefore cannot make
            // this loop endlessly; the named structure is checked in its own turn by
            // checkResponses.
            if (!check.names(child, "defID", known.structures, "structure") ||
                !checkAnswerElements(child, known, check))
                return false;
        }
    }
    return true;
}

bool checkResponses(const platform::XmlNode& root, const QSet<QString>& fields, Checker& check)
{
    const Known known{fields, idsOf(root, QStringLiteral("structures/structure"))};
    // For the structures alone: several responses may carry the same command.
    QSet<QString> ids;
    for (const platform::XmlNode& responses : elements(root, "responses"))
        for (const platform::XmlNode& response : elements(responses, "response"))
            if (!check.required(response, {"command", "type", "ack"}) ||
                !check.hexCode(response, {"command", "ack"}) || !checkAnswerElements(response, known, check))
                return false;
    for (const platform::XmlNode& structures : elements(root, "structures"))
        for (const platform::XmlNode& structure : elements(structures, "structure"))
            if (!check.required(structure, {"id"}) || !check.unique(ids, structure, "id") ||
                !checkAnswerElements(structure, known, check))
                return false;
    return true;
}

// Each bit group lies inside its byte: offset from 0, a width from 1, together within the byte's
// bits.
bool checkBits(const platform::XmlNode& byte, int byteSize, Checker& check)
{
    // The limit follows the field's size in bytes: a field of 2 bytes has 16 bits. In a field of 1
    // byte, offset 6 with width 2 ends at 8 and passes, while offset 6 with width 3 reaches 9 and
    // is refused.
    const int bits = byteSize * kBitsPerByte;
    for (const platform::XmlNode& bit : elements(byte, "bit")) {
        int size = 0;
        if (!check.required(bit, {"offset"}) || !check.width(bit, "size", bits, size)) return false;
        bool ok = false;
        const int offset = bit.getAttribute(QStringLiteral("offset")).trimmed().toInt(&ok);
        if (!ok || offset < 0 || offset + size > bits)
            return check.fail(bit,
                              QStringLiteral("the bits from %1, %2 wide, lie past the %3 bits of its field")
                                  .arg(bit.getAttribute(QStringLiteral("offset")))
                                  .arg(size)
                                  .arg(bits));
        // An entry needs an id only when it carries a "field" attribute.
        for (const platform::XmlNode& compatibility : elements(bit, "compatibility"))
            for (const platform::XmlNode& profile : elements(compatibility))
                if (profile.hasAttribute(QStringLiteral("field")) && !check.required(profile, {"id"}))
                    return false;
    }
    return true;
}

// One id names one field of each profile: two definitions may share it when no profile (an
// "access..." attribute) has both.
bool uniqueInProfiles(QHash<QString, QSet<QString>>& profiles, const platform::XmlNode& byte, Checker& check)
{
    const QString id = byte.getAttribute(QStringLiteral("id"));
    // A new id starts with an empty set, and the reference lets the inserts below reach the stored
    // one. If one definition has accessA and the next accessB, both pass; a third with accessA
    // again is refused.
    QSet<QString>& seen = profiles[id];
    for (const platform::XmlNode& attribute : byte.attributes()) {
        const QString name = attribute.nodeName();
        if (!name.startsWith(QLatin1String("access"))) continue;
        if (seen.contains(name))
            return check.fail(byte, QStringLiteral("the id \"%1\" is given twice").arg(id));
        seen.insert(name);
    }
    return true;
}

bool checkFields(const platform::XmlNode& root, const QSet<QString>& fields, Checker& check)
{
    QHash<QString, QSet<QString>> profiles;
    const QSet<QString> enumerations = idsOf(root, QStringLiteral("enumerations/enumeration"));
    // Taken at any depth, unlike the other passes, which go down level by level. The required test
    // comes first because uniqueInProfiles reads the id, and the width test must precede
    // checkBits, which computes with size.
    for (const platform::XmlNode& byte : root.selectNodes(QStringLiteral("//byte"))) {
        int size = 0;
        if (!check.required(byte, {"id", "usedBy"}) || !uniqueInProfiles(profiles, byte, check) ||
            !check.width(byte, "size", kMaxByteSize, size) || !check.hexCode(byte, {"param"}) ||
            !check.names(byte, "use", enumerations, "enumeration") ||
            !check.names(byte, "fieldItem", fields, "field"))
            return false;
        // A field without bit groups must state its own kind in "field", and an array must also
        // name the field its items follow. With bit groups "field" is not asked for, and the
        // groups are checked instead.
        if (elements(byte, "bit").isEmpty()) {
            if (!check.required(byte, {"field"})) return false;
            if (byte.getAttribute(QStringLiteral("field")) == QLatin1String("array") &&
                !check.required(byte, {"fieldItem"}))
                return false;
        } else if (!checkBits(byte, size, check)) {
            return false;
        }
    }
    return true;
}

bool checkTexts(const platform::XmlNode& root, Checker& check)
{
    // Enumeration ids are unique across the file, but the values only within their enumeration and
    // the text ids only within their language, so two languages can give the same text number.
    QSet<QString> enumerationIds;
    for (const platform::XmlNode& enumerations : elements(root, "enumerations")) {
        for (const platform::XmlNode& enumeration : elements(enumerations, "enumeration")) {
            if (!check.required(enumeration, {"id"}) || !check.unique(enumerationIds, enumeration, "id"))
                return false;
            QSet<QString> values;
            for (const platform::XmlNode& value : elements(enumeration))
                if (!check.required(value, {"value", "des"}) || !check.unique(values, value, "value"))
                    return false;
        }
    }
    for (const platform::XmlNode& languages : elements(root, "Languages")) {
        for (const platform::XmlNode& language : elements(languages)) {
            QSet<QString> ids;
            for (const platform::XmlNode& des : elements(language, "des"))
                if (!check.required(des, {"id", "value"}) || !check.unique(ids, des, "id")) return false;
        }
    }
    return true;
}

} // namespace

bool CheckFrameDescription(const platform::XmlNode& root, QString& fault)
{
    Checker check;
    // The field ids, which answers and fields both refer to, gathered once.
    const QSet<QString> fields = idsOf(root, QStringLiteral("//byte"));
    // The && ends the run at the first pass that fails, so a file with a bad command and a bad
    // field reports the command. On success fault is overwritten with an empty text.
    const bool sound = checkCommands(root, check) && checkResponses(root, fields, check) &&
                       checkFields(root, fields, check) && checkTexts(root, check);
    fault = check.fault();
    return sound;
}

} // namespace frames
