/*
 * Plays the module's side of an exchange, with frames as hex text of two characters a byte.
 * FillModuleMemory draws a repeatable content for a set of fields, and ComposeAnswer looks up the
 * response by the leading bytes of a request, then walks the response's elements in order, writing
 * field values from that memory. A Composer carries the place reached in the request and the
 * answer built so far, since some elements read on in the request while they write.
 * ExpectedRequest builds the request itself from a command's description, and AnsweredFields lists
 * the ids an answer should carry.
 */
#include "FrameAnswerComposer.h"

#include "model/colByteFields.h"
#include "model/colFields.h"
#include "model/mdlFunctions.h"
#include "model/mdlKEPL.h"
#include "platform/OrderedDictionary.h"
#include "platform/XmlDom.h"

#include <QDateTime>
#include <QStringList>

#include <random>

namespace frametest {

namespace {

// Values per field for types above 200. It has to agree with the four inputs that FillModuleMemory
// sets in NbCounters, or slot would pad the missing ones with F.
constexpr int kSlots = 4;
constexpr int kEvents = 3;

// Pads but never cuts: hexOf(3, 4) gives 0003, while hexOf(256, 2) gives 100, so the caller must
// pass enough digits.
QString hexOf(quint64 value, int digits)
{
    return QString::number(value, 16).toUpper().rightJustified(digits, QLatin1Char('0'));
}

QString randomHex(std::mt19937& random, int bytes)
{
    QString out;
    for (int i = 0; i < bytes; ++i)
        out += hexOf(random() % 256, 2);
    return out;
}

QString literal(const QString& text)
{
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

// Matches an element of whatever name by its id, and gives a null node unless exactly one fits, so
// a duplicate id counts as not found.
platform::XmlNode commandOf(const platform::XmlNode& root, const QString& name)
{
    const QList<platform::XmlNode> found =
        root.selectNodes(QStringLiteral("properties/*[@id=") + literal(name) + QLatin1Char(']'));
    return found.size() == 1 ? found.first() : platform::XmlNode();
}

platform::XmlNode responseOf(const platform::XmlNode& root, const QString& key)
{
    const QList<platform::XmlNode> found =
        root.selectNodes(QStringLiteral("responses/response[@command=") + literal(key) + QLatin1Char(']'));
    return found.size() == 1 ? found.first() : platform::XmlNode();
}

// 205 gives 5 and 300 gives 100; values up to 200 come back unchanged.
int baseType(int type)
{
    return type > 200 ? type - 200 : type;
}

// The filter is ALL or text searched for the address's type in hex. Type 10 is looked for as A, so
// a filter of 1a matches it; an empty filter swaps nothing.
bool swapped(const QString& filter, const QString& address)
{
    const QString upper = filter.toUpper();
    if (upper == QLatin1String("ALL")) return true;
    return !upper.isEmpty() &&
           upper.contains(QString::number(mdlFunctions::GetTypeFromRadioAddress(address), 16).toUpper());
}

// Only a two-byte value is turned, 1234 becoming 3412. With an empty address there is no type to
// test, so the value stays as it is.
QString byteOrder(const QString& value, const QString& filter, const QString& address)
{
    if (address.isEmpty() || value.size() != 4 || !swapped(filter, address)) return value;
    return value.mid(2, 2) + value.left(2);
}

// A value of one item of a field's base type.
QString itemValue(std::mt19937& random, const clsField& field, int type, int size)
{
    switch (type) {
    case 1:
        return hexOf(random() % 2, 2 * size);
    case 3: {
        // Days stop at 28 so that each month and year drawn makes a valid date.
        const QDateTime date(QDate(2011 + int(random() % 10), 1 + int(random() % 12), 1 + int(random() % 28)),
                             QTime(int(random() % 24), int(random() % 60), int(random() % 60)));
        return size == 7 ? mdlKEPL::DateToFrame(date, true)
                         : mdlKEPL::DateToFrame(date, false).left(2 * size);
    }
    case 4: {
        // A code is picked from the enumeration's keys, read as decimal and written as hex: key 12
        // in one byte gives 0C. With no enumeration, or an empty one, the value is 0.
        const auto enumeration =
            field.Properties->value(QStringLiteral("Enumeration")).value<FieldPropertiesRef>();
        if (enumeration && enumeration->Count() > 0) {
            const QString key = enumeration->Keys().at(int(random() % enumeration->Count()));
            return hexOf(key.toULongLong(), 2 * size);
        }
        return hexOf(0, 2 * size);
    }
    default:
        return randomHex(random, size);
    }
}

int arrayItemSize(const clsField& field)
{
    const FieldRef item = field.Properties->value(QStringLiteral("ArrayFieldItem")).value<FieldRef>();
    return item ? item->Size : 1;
}

// The count list entry the way the module reads it: index n (0 counts as 1), beyond the last the
// last entry, an empty list -1.
int entry(const QString& list, int n)
{
    if (list.isEmpty()) return -1;
    const QStringList entries = list.split(QLatin1Char(';'));
    return entries.at(qMin(qMax(n, 1), int(entries.size())) - 1).toInt();
}

// The field holds the number of inputs less one; without it the module counts as having one input.
int counters(const colFields& memory)
{
    const FieldRef field = memory.Item(QStringLiteral("NbCounters"));
    return field ? field->NormalValue().toInt() + 1 : 1;
}

// Holds references to the caller's nodes, memory and texts, so it must not outlive them. Both
// position and answer only move forward, which makes the order of the elements part of the result.
struct Composer
{
    const platform::XmlNode& root;
    const colFields& memory;
    const QString& request;
    const QString& address;
    QString moduleType;
    int position = 0; // characters of the request read
    QString answer;
    QList<AnswerPiece>* pieces = nullptr;

    // The place is taken before the bytes are added, in characters and not bytes: ABCD put after
    // 9001 is recorded at 4 with length 4.
    void put(const QString& field, const QString& bytes)
    {
        if (pieces) pieces->append({field, int(answer.size()), int(bytes.size())});
        answer += bytes;
    }

    // Without an id attribute, the field is named by the attribute called after the module type,
    // which lets one element stand for different fields on different modules.
    QString fieldId(const platform::XmlNode& element) const
    {
        QString id = element.getAttribute(QStringLiteral("id"));
        if (id.isEmpty() && !moduleType.isEmpty()) id = element.getAttribute(moduleType);
        return id;
    }
    bool applies(const platform::XmlNode& element) const
    {
        return element.hasAttribute(QStringLiteral("id")) ||
               (!moduleType.isEmpty() && element.hasAttribute(moduleType));
    }
    QString readRequest(int bytes)
    {
        const QString out = request.mid(position, 2 * bytes);
        position += 2 * bytes;
        return out;
    }
    // The module's value of one sensor element of a field.
    static QString slot(const QString& value, int index, int size)
    {
        // In AABBCC with size 1, index 1 gives BB, and index 3, beyond the stored values, gives
        // FF.
        return value.mid(2 * index * size, 2 * size).leftJustified(2 * size, QLatin1Char('F'));
    }

    void rByte(const platform::XmlNode& element)
    {
        if (!applies(element)) return;
        const FieldRef field = memory.Item(fieldId(element));
        if (!field) return;
        const int n = counters(memory);
        int count = entry(element.hasAttribute(QStringLiteral("count"))
                              ? element.getAttribute(QStringLiteral("count"))
                              : QStringLiteral("-1"),
                          n);
        if (count == -1) count = n;
        const int offset = element.getAttribute(QStringLiteral("offset")).toInt();
        const QString value = field->Value();
        if (baseType(field->fType) == 5) {
            // For arrays the size counts items, so it is multiplied by the item's bytes: 3 items
            // of 2 bytes make slots of 6.
            const int size = entry(element.getAttribute(QStringLiteral("size")), n) * arrayItemSize(*field);
            if (field->fType == 5) {
                put(field->XmlID, value.left(2 * size));
                return;
            }
            for (int i = offset; i < offset + count; ++i)
                put(field->XmlID, slot(value, i, size));
            return;
        }
        if (field->fType > 200) {
            for (int i = offset; i < offset + count; ++i)
                put(field->XmlID, slot(value, i, field->Size));
            return;
        }
        put(field->XmlID, value);
    }

    void rStruct(const platform::XmlNode& element)
    {
        const auto children = [](const platform::XmlNode& parent) {
            QList<platform::XmlNode> out;
            for (const platform::XmlNode& child : parent.childNodes())
                if (child.nodeName() == QLatin1String("rByte")) out.append(child);
            return out;
        };
        // A shared structure is gone through once, by way of rByte, so its elements follow their
        // own counts; a structure written in place is repeated below instead.
        if (element.hasAttribute(QStringLiteral("defID"))) {
            const platform::XmlNode structure = root.selectSingleNode(
                QStringLiteral("structures/structure[@id=") +
                literal(element.getAttribute(QStringLiteral("defID"))) + QLatin1Char(']'));
            for (const platform::XmlNode& child : children(structure))
                rByte(child);
            return;
        }
        int count = element.getAttribute(QStringLiteral("count")).toInt();
        if (element.hasAttribute(QStringLiteral("countId"))) {
            const QString id = element.getAttribute(QStringLiteral("countId"));
            count = memory.Item(id)->NormalValue().toInt() + (id == QLatin1String("NbCounters") ? 1 : 0);
        }
        const bool invert = element.hasAttribute(QStringLiteral("invert"));
        for (int step = 1; step <= count; ++step) {
            // With a count of 3 and invert, the steps take items 3, 2, 1. Each step writes its
            // children one after another, so the answer goes item by item and not field by field.
            const int i = invert ? count - step + 1 : step;
            for (const platform::XmlNode& child : children(element)) {
                const FieldRef field = memory.Item(fieldId(child));
                if (field) put(field->XmlID, slot(field->Value(), i - 1, field->Size));
            }
        }
    }

    void values()
    {
        const int count = readRequest(1).toInt(nullptr, 16);
        answer += hexOf(count, 2);
        for (int i = 0; i < count; ++i) {
            const QString offset = readRequest(1);
            // The size asked for is read only to move past it; the answer gives the stored value's
            // own size. An unknown offset is still answered, with size 00 and no value, so the
            // entries match the count.
            readRequest(1);
            const FieldRef field = memory.GetItemByOffset(offset);
            const QString value = field ? byteOrder(field->Value(), field->LsbFilter, address) : QString();
            answer += offset + QString::number(value.size() / 2).rightJustified(2, QLatin1Char('0'));
            put(field ? field->XmlID : QString(), value);
        }
    }

    void statuses()
    {
        const int count = readRequest(1).toInt(nullptr, 16);
        answer += hexOf(count, 2);
        for (int i = 0; i < count; ++i) {
            const QString offset = readRequest(1);
            const int size = readRequest(1).toInt(nullptr, 16);
            // The written bytes are passed over without being stored. From 01 10 02 ABCD the
            // answer is 011000.
            readRequest(size);
            answer += offset + QStringLiteral("00");
        }
    }

    // Elements are written in document order, because values and statuses read the request from
    // where the last one stopped. Names not listed here add nothing.
    void walk(const platform::XmlNode& response)
    {
        for (const platform::XmlNode& child : response.childNodes()) {
            const QString name = child.nodeName();
            if (name == QLatin1String("rByte"))
                rByte(child);
            else if (name == QLatin1String("rStruct"))
                rStruct(child);
            else if (name == QLatin1String("values"))
                values();
            else if (name == QLatin1String("statuses"))
                statuses();
            else if (name == QLatin1String("Value"))
                answer +=
                    QString(2 * child.getAttribute(QStringLiteral("ReadSize")).toInt(), QLatin1Char('0'));
            else if (name == QLatin1String("Status"))
                answer += child.getAttribute(QStringLiteral("ok")).toUpper();
        }
    }
};

void fillField(std::mt19937& random, clsField& field)
{
    const int base = baseType(field.fType);
    if (field.fType == 100 || field.fType == 300) {
        field.setValue(randomHex(random, field.Size * (field.fType == 300 ? kSlots : 1)));
        return;
    }
    if (base == 5) {
        const int item = arrayItemSize(field);
        const int slotCount = field.fType == 205 ? kSlots : 1;
        QString value;
        // Type 205 with a field size of 4 and items of 2 bytes draws 4 * 4 / 2 = 8 items, 16 bytes
        // in all. qMax keeps an item size of 0 from dividing by zero.
        for (int i = 0; i < slotCount * field.Size / qMax(item, 1); ++i)
            value += randomHex(random, item);
        field.setValue(value);
        return;
    }
    const int slotCount = field.fType > 200 ? kSlots : 1;
    QString value;
    for (int i = 0; i < slotCount; ++i)
        value += itemValue(random, field, base, field.Size);
    field.setValue(value);
}

} // namespace

// The order matters: random values go in first, then the counts and the repeated fields are
// overwritten, so that counts and contents agree. The same seed with the same fields gives the
// same memory.
void FillModuleMemory(colFields& memory, const platform::XmlNode& root, unsigned seed)
{
    std::mt19937 random(seed);
    for (const FieldRef& field : memory.NewEnum())
        fillField(random, *field);
    // Four inputs, and the per-event fields of the structures repeated per event hold three items.
    if (const FieldRef counters = memory.Item(QStringLiteral("NbCounters")))
        counters->setValue(QStringLiteral("11"));
    for (const platform::XmlNode& structure : root.selectNodes(QStringLiteral("//rStruct[@countId]"))) {
        const QString countId = structure.getAttribute(QStringLiteral("countId"));
        // Its count is fixed above, and the fields of types above 200 already hold four values.
        if (countId == QLatin1String("NbCounters")) continue;
        if (const FieldRef count = memory.Item(countId)) count->setValue(hexOf(kEvents, 2 * count->Size));
        for (const platform::XmlNode& child : structure.childNodes()) {
            const FieldRef field = memory.Item(child.getAttribute(QStringLiteral("id")));
            if (!field) continue;
            QString value;
            for (int i = 0; i < kEvents; ++i)
                value += itemValue(random, *field, baseType(field.get()->fType), field->Size);
            field->setValue(value);
        }
    }
}

QString ExpectedRequest(const platform::XmlNode& root, const QString& commandName, const colFields& fields,
                        const platform::OrderedDictionary* parameters, bool setCommand,
                        const QString& address)
{
    const platform::XmlNode command = commandOf(root, commandName);
    if (command.isNull()) return QString();
    const platform::XmlNode receive = command.selectSingleNode(QStringLiteral("receive"));
    QString frame = receive.getAttribute(QStringLiteral("prefix"));
    const platform::XmlNode args = receive.selectSingleNode(QStringLiteral("args"));
    for (const platform::XmlNode& child : args.childNodes()) {
        const QString id = child.getAttribute(QStringLiteral("ID"));
        if (child.nodeName() == QLatin1String("arg")) {
            const QString value = parameters ? parameters->value(id).toString() : QString();
            // A missing or empty parameter is left out whole, not filled with zeros. A value of 5
            // with size 2 gives 0005.
            if (!value.isEmpty())
                frame += value.rightJustified(2 * child.getAttribute(QStringLiteral("size")).toInt(),
                                              QLatin1Char('0'));
        } else if (child.nodeName() == QLatin1String("param")) {
            const FieldRef field = fields.Item(id);
            const QString mask = args.getAttribute(QStringLiteral("DefautMaskValue"));
            // The mask goes before the value for types from 200 up and after it for the others.
            frame += field->fType >= 200 ? mask + field->Value() : field->Value() + mask;
        }
    }
    const platform::XmlNode params = receive.selectSingleNode(QStringLiteral("params"));
    if (!params.isNull()) {
        const QList<platform::XmlNode> list = params.selectNodes(QStringLiteral("param"));
        frame += hexOf(list.size(), 2);
        for (const platform::XmlNode& param : list) {
            const QString offset = param.getAttribute(QStringLiteral("offset"));
            const FieldRef field = fields.GetItemByOffset(offset);
            // Each entry is offset and size, with the value added only for a setting command:
            // offset 10 with a two-byte field gives 1002, then its four characters.
            frame += offset + hexOf(field->Size, 2);
            if (setCommand) frame += byteOrder(field->Value(), field->LsbFilter, address);
        }
    }
    return frame;
}

QString ComposeAnswer(const platform::XmlNode& root, const QString& request, int keyBytes,
                      const colFields& memory, const QString& address, QList<AnswerPiece>* pieces)
{
    const platform::XmlNode response = responseOf(root, request.left(2 * keyBytes));
    if (response.isNull()) return QString();
    // The values follow the order of Composer's members. Reading starts after the key, so two key
    // bytes put position at 4.
    Composer composer{root, memory, request, address, memory.ModuleType, 2 * keyBytes, QString(), pieces};
    composer.answer = response.getAttribute(QStringLiteral("ack")).toUpper();
    composer.walk(response);
    return composer.answer;
}

QStringList AnsweredFields(const platform::XmlNode& root, const QString& commandName, int keyBytes,
                           const colFields& fields)
{
    QStringList ids;
    const platform::XmlNode command = commandOf(root, commandName);
    const QString prefix = command.selectSingleNode(QStringLiteral("receive/@prefix")).nodeValue();
    const platform::XmlNode response = responseOf(root, prefix.left(2 * keyBytes));
    for (const platform::XmlNode& element : response.selectNodes(QStringLiteral(".//rByte")))
        ids.append(element.getAttribute(QStringLiteral("id")));
    // Elements of a shared structure do not stand below the response, so they are fetched through
    // each defID.
    for (const platform::XmlNode& use : response.selectNodes(QStringLiteral(".//rStruct[@defID]"))) {
        const QString id = use.getAttribute(QStringLiteral("defID"));
        for (const platform::XmlNode& element : root.selectNodes(QStringLiteral("structures/structure[@id=") +
                                                                 literal(id) + QStringLiteral("]/rByte")))
            ids.append(element.getAttribute(QStringLiteral("id")));
    }
    // A response with values or statuses does not name those fields itself; they come from the
    // offsets in the command's own list, and offsets unknown to the fields are skipped.
    if (!response.selectSingleNode(QStringLiteral("values|statuses")).isNull())
        for (const platform::XmlNode& param : command.selectNodes(QStringLiteral("receive/params/param")))
            if (const FieldRef field = fields.GetItemByOffset(param.getAttribute(QStringLiteral("offset"))))
                ids.append(field->XmlID);
    ids.removeDuplicates();
    return ids;
}

} // namespace frametest
