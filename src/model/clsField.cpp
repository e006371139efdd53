/*
 * Keeps a field's raw value as hexadecimal text and converts it to and from the value the user
 * sees. A bit group is split into binary text for its sub-fields when it is set and put together
 * from them again when it is read. setNormalValue ends in the virtual storeValue, so a derived
 * class can change how a converted value is kept. NormalValue works from the stored text, so a bit
 * group has to be read through Value first to reflect changed sub-fields.
 */
#include "model/clsField.h"

#include "core/mdlConversionFunctions.h"
#include "core/mdlFunctions.h"
#include "core/mdlFunctionsStrings.h"
#include "model/FieldValue.h"
#include "model/colByteFields.h"
#include "model/mdlKEPL.h"
#include "platform/Vb.h"

namespace {

constexpr int kObjectRequired = 424;
constexpr int kBitsPerByte = 8;

QString padded(const QString& text, int length)
{
    return mdlFunctionsStrings::PadLeft(text, qint16(length), QStringLiteral("0"));
}

// Offset is text from the description, so the conversion can fail; reading and setting a bit group
// both stop when it does.
bool subFieldOffset(const clsField& sub, qint32& offset, vb::Err* err)
{
    return vb::CLng(sub.Offset, offset, err);
}

// Binary digits to upper-case hexadecimal, leading zeros dropped, "0" for zero.
QString bitsToHex(const QString& bits)
{
    QString hex;
    // Digits left over in an incomplete leftmost group of four. For "1011010110" lead is 2, so the
    // groups are 10, 1101 and 0110, which gives "2D6".
    const int lead = int(bits.size() % 4);
    int nibble = 0;
    for (int i = 0; i < bits.size(); ++i) {
        nibble = nibble * 2 + (bits.at(i) == QLatin1Char('1') ? 1 : 0);
        if ((i + 1 - lead) % 4 == 0) {
            hex += QString::number(nibble, 16).toUpper();
            nibble = 0;
        }
    }
    // The last digit is kept even when it is 0; the caller pads the text back to the group's
    // width.
    while (hex.size() > 1 && hex.startsWith(QLatin1Char('0')))
        hex.remove(0, 1);
    return hex.isEmpty() ? QStringLiteral("0") : hex;
}

// The code 200 alone is no sensor type; 202, for example, is a Numeric field of the sensor part.
bool isSensorPart(qint32 type)
{
    return type > FieldTypeCode::SensorPart;
}

} // namespace

clsField::clsField() : Properties(std::make_shared<platform::OrderedDictionary>()) {}

clsField::clsField(FieldPropertiesRef properties) : Properties(std::move(properties)) {}

clsField::~clsField() = default;

void clsField::CopyMembersOf(const clsField& other)
{
    Offset = other.Offset;
    XmlID = other.XmlID;
    Size = other.Size;
    Description = other.Description;
    fType = other.fType;
    LsbFilter = other.LsbFilter;
    m_value = other.m_value;
}

QString clsField::NullMembers() const
{
    // A bit group is never named itself; only its sub-fields without a value are, and the text is
    // empty when there are none.
    if (fType == FieldTypeCode::BitGroup || fType == FieldTypeCode::BitGroup + FieldTypeCode::SensorPart) {
        QStringList lines;
        if (m_byteDescription) {
            for (const ByteFieldRef& sub : m_byteDescription->NewEnum()) {
                const QString line = sub->NullMembers();
                if (!line.isEmpty()) lines.append(line);
            }
        }
        return lines.join(QStringLiteral("\r\n"));
    }
    if (!m_value.isEmpty()) return QString();
    return Description + QStringLiteral(" (") + XmlID + QStringLiteral(")");
}

bool clsField::storeValue(const QString& value, vb::Err* err)
{
    if (fType != FieldTypeCode::BitGroup) {
        m_value = value;
        return true;
    }
    // Empty text does not clear a bit group: its stored value and its sub-fields stay as they are.
    if (value.isEmpty()) return true;
    m_value = padded(value, 2 * Size);
    // A text longer than 2 * Size can have an odd number of digits; bits is then empty, and the
    // range test below skips the sub-fields.
    const QString bits = m_value.size() % 2 == 0 ? mdlConversionFunctions::HexToBits(m_value) : QString();
    if (!m_byteDescription) return true;
    for (const ByteFieldRef& sub : m_byteDescription->NewEnum()) {
        qint32 offset = 0;
        if (!subFieldOffset(*sub, offset, err)) return false;
        // 1-based from the left; the offset counts from the lowest bit.
        const qint64 start = qint64(bits.size()) - offset - sub->Size + 1;
        // For "A5" the bits are 10100101; a sub-field at offset 4 with Size 3 starts at 8 - 4 - 3
        // + 1 = 2 and receives "010". One that reaches outside the bits is skipped.
        if (start < 1 || start + sub->Size - 1 > bits.size()) continue;
        // The base reference matters: clsField::setValue runs the sub-field's storeValue override,
        // while clsByteField's own setValue would store the text unchanged.
        clsField& face = *sub;
        face.setValue(bits.mid(start - 1, sub->Size));
    }
    return true;
}

QString clsField::readValue(vb::Err* err)
{
    if (fType != FieldTypeCode::BitGroup) return m_value;
    // Starting from zeros means that bits no sub-field covers, or whose sub-field is empty, read
    // as 0. A group of Size 1 without sub-fields reads as "00".
    QString bits(kBitsPerByte * Size, QLatin1Char('0'));
    if (m_byteDescription) {
        for (const ByteFieldRef& sub : m_byteDescription->NewEnum()) {
            QString subValue = sub->Value(err);
            if (subValue.isEmpty()) continue;
            qint32 offset = 0;
            if (!subFieldOffset(*sub, offset, err)) return m_value;
            // A sub-field outside the group's bits is left out; one whose value has another length
            // than its Size counts by its lowest Size bits, so that the group keeps its width.
            if (offset < 0 || qint64(offset) + sub->Size > bits.size()) continue;
            // With Size 3, "0101" counts as "101" and "1" as "001".
            subValue = subValue.size() > sub->Size ? subValue.right(sub->Size) : padded(subValue, sub->Size);
            // Replaces exactly Size bits and keeps the length: with 8 bits, offset 4 and Size 3,
            // that is 1 + 3 + 4. Where sub-fields overlap, the later one wins.
            bits = bits.left(bits.size() - offset - sub->Size) + subValue + bits.right(offset);
        }
    }
    // Reading also updates the stored text, so StoredValue and NormalValue see the rebuilt value
    // afterwards.
    m_value = padded(bitsToHex(bits), 2 * Size);
    return m_value;
}

QVariant clsField::NormalValue(vb::Err* err)
{
    // Takes size and type from the description of one array item. The sensor offset is removed, so
    // 202 becomes 2, because the conversion is given the plain kind.
    auto arrayItem = [&](quint8& itemSize, qint32& itemType) {
        const FieldRef item =
            Properties ? Properties->value(QStringLiteral("ArrayFieldItem")).value<FieldRef>() : nullptr;
        if (!item) {
            if (err) err->raise(kObjectRequired, QStringLiteral("Object required"));
            return false;
        }
        itemSize = item->Size;
        itemType = isSensorPart(item->fType) ? item->fType - FieldTypeCode::SensorPart : item->fType;
        return true;
    };
    quint8 itemSize = 0;
    qint32 itemType = FieldTypeCode::Other;
    switch (fType) {
    case FieldTypeCode::Array:
        // An empty array gives an invalid QVariant, whereas an empty plain field gives Null at the
        // end of this method.
        if (m_value.isEmpty()) return {};
        if (!arrayItem(itemSize, itemType)) return {};
        return mdlKEPL::GetNormalValueFromFrame(m_value, FieldTypeCode::Array, itemSize, 16, itemType);
    case FieldTypeCode::Array + FieldTypeCode::SensorPart: {
        if (m_value.isEmpty()) return {};
        if (!arrayItem(itemSize, itemType)) return {};
        auto perSensor = std::make_shared<FieldValueList>();
        // Each sensor owns 2 * Size hexadecimal digits: with Size 2, "00010002" is split into
        // "0001" and "0002", and each piece is converted as an array of its own.
        for (const QString& piece : mdlFunctions::SplitStringBySize(m_value, qint16(2 * Size)))
            perSensor->Add(
                mdlKEPL::GetNormalValueFromFrame(piece, FieldTypeCode::Array, itemSize, 16, itemType));
        return fieldvalue::FromList(perSensor);
    }
    case FieldTypeCode::Enumeration:
    case FieldTypeCode::Enumeration + FieldTypeCode::SensorPart:
        // The code is returned in decimal, "0A" as 10, and setNormalValue turns such a decimal key
        // back into hexadecimal.
        return mdlConversionFunctions::ConvertBase(m_value, 16, 10);
    default:
        break;
    }
    // Other sensor fields hold one value per sensor, so the text is converted as an array whose
    // items have this field's Size and plain kind.
    if (isSensorPart(fType))
        return mdlKEPL::GetNormalValueFromFrame(m_value, FieldTypeCode::Array, Size, 16,
                                                fType - FieldTypeCode::SensorPart);
    // Only a text of the full width is converted; an empty one gives Null and any other length an
    // invalid QVariant.
    if (m_value.size() == 2 * Size) return mdlKEPL::GetNormalValueFromFrame(m_value, fType, Size, 16, -1);
    if (m_value.isEmpty()) return vb::Null();
    return {};
}

FieldPropertiesRef clsField::enumerationProperties(vb::Err* err) const
{
    const auto enumeration =
        Properties ? Properties->value(QStringLiteral("Enumeration")).value<FieldPropertiesRef>() : nullptr;
    if (!enumeration && err) err->raise(kObjectRequired, QStringLiteral("Object required"));
    return enumeration;
}

bool clsField::setNormalValue(const QVariant& value, vb::Err* err)
{
    // Arrays are not written from a user value: the call succeeds and leaves the raw value as it
    // was.
    if (fType == FieldTypeCode::Array || fType == FieldTypeCode::Array + FieldTypeCode::SensorPart)
        return true;
    if (fType == FieldTypeCode::Enumeration ||
        fType == FieldTypeCode::Enumeration + FieldTypeCode::SensorPart) {
        const FieldPropertiesRef enumeration = enumerationProperties(err);
        if (!enumeration) return false;
        QString given;
        if (!vb::CStrChecked(value, given, err)) return false;
        // The value must equal a key's text exactly. Key "10" with Size 1 becomes hexadecimal "A"
        // and is stored as "0A"; a value that matches no key goes on to the conversions below.
        for (const QString& key : enumeration->Keys()) {
            if (key != given) continue;
            qint32 code = 0;
            if (!vb::CLng(key, code, err)) return false;
            return storeValue(padded(vb::Hex(code), 2 * Size), err);
        }
    }
    if (!isSensorPart(fType)) {
        // A local error shows a failed conversion even when the caller passes no err, so nothing
        // is stored in that case.
        vb::Err local;
        const QString raw = mdlKEPL::GetFrameFromNormalValue(value, fType, Size, 16, &local);
        if (local) {
            if (err) *err = local;
            return false;
        }
        return storeValue(raw, err);
    }
    const FieldValueListRef perSensor = fieldvalue::ToList(value);
    // A value that is no list leaves the sensor field unchanged and still counts as success.
    if (!perSensor) return true;
    QString raw;
    // Items are fetched by their 1-based position and joined in that order, one piece per sensor.
    // The raw value is stored only after the loop, so a failing item leaves the old value whole.
    for (int i = 1; i <= perSensor->Count(); ++i) {
        QVariant item;
        if (!perSensor->ItemChecked(QString::number(i), item, err)) return false;
        vb::Err local;
        raw += mdlKEPL::GetFrameFromNormalValue(item, fType - FieldTypeCode::SensorPart, Size, 16, &local);
        if (local) {
            if (err) *err = local;
            return false;
        }
    }
    return storeValue(raw, err);
}
