#pragma once
// One frame field of a pulse-meter module's description: where it sits, its size, its type code,
// its raw value as hexadecimal text and its conversion to and from the value the user sees. A bit
// group (type 100, or 300 in the sensor part) owns a second level of fields, its sub-fields.
//
// The field operations keep no handler of their own: a failed conversion, a sub-field offset that
// is no number or a missing "Enumeration" or "ArrayFieldItem" property comes back in err.
#include "platform/OrderedDictionary.h"
#include "platform/VbError.h"

#include <QMetaType>
#include <QString>
#include <QVariant>

#include <memory>

class colByteFields;

using FieldPropertiesRef = std::shared_ptr<platform::OrderedDictionary>;

// Field type codes; a field of the sensor part of a description adds kSensorPart to its kind.
namespace FieldTypeCode {
constexpr qint32 Other = -1;
constexpr qint32 Boolean = 1;
constexpr qint32 Numeric = 2;
constexpr qint32 Date = 3;
constexpr qint32 Enumeration = 4;
constexpr qint32 Array = 5;
constexpr qint32 BitGroup = 100;
constexpr qint32 SensorPart = 200;
} // namespace FieldTypeCode

class clsField
{
public:
    clsField();
    // A field whose properties are those given (shared), without the empty dictionary made first.
    explicit clsField(FieldPropertiesRef properties);
    virtual ~clsField();
    clsField(const clsField&) = delete;
    clsField& operator=(const clsField&) = delete;

    // Byte offset as the description writes it; for a sub-field the bit offset of its lowest bit.
    QString Offset;
    QString XmlID;   // the key of the field in its collection
    quint8 Size = 0; // bytes; bits for a sub-field
    QString Description;
    qint32 fType = FieldTypeCode::Other;
    // Device type codes (hexadecimal) of the modules that send this 2-byte value low byte first,
    // or "ALL".
    QString LsbFilter;
    // Attributes of the description; the field itself reads "Enumeration" (a dictionary of code
    // texts) and "ArrayFieldItem" (a clsField describing one item). Shared by reference.
    FieldPropertiesRef Properties;

    // The fields still without a value, for the frame builder's messages: "Description (XmlID)",
    // one line a field for the sub-fields of a bit group.
    virtual QString NullMembers() const;
    // The sub-fields of a bit group, shared with whoever set them; nothing for other fields.
    virtual std::shared_ptr<colByteFields> ByteDescription() const { return m_byteDescription; }
    virtual void setByteDescription(const std::shared_ptr<colByteFields>& fields)
    {
        m_byteDescription = fields;
    }

    // The raw value through the field interface. A bit group rebuilds its value from its
    // sub-fields when read and hands a new value out to them when set.
    QString Value(vb::Err* err = nullptr) { return readValue(err); }
    // The raw value as stored, without the bit group's rebuild from its sub-fields.
    const QString& StoredValue() const { return m_value; }
    bool setValue(const QString& value, vb::Err* err = nullptr) { return storeValue(value, err); }

    // This field's members and stored value set to other's, as they stand: no bit group hands its
    // value out again. Properties and sub-fields are left to the caller.
    void CopyMembersOf(const clsField& other);

    // The value the user sees (a FieldValue), and its conversion back into the raw value.
    virtual QVariant NormalValue(vb::Err* err = nullptr);
    virtual bool setNormalValue(const QVariant& value, vb::Err* err = nullptr);

protected:
    virtual QString readValue(vb::Err* err);
    virtual bool storeValue(const QString& value, vb::Err* err);
    // The field's "Enumeration" property; without one, error 424 "Object required" and null.
    FieldPropertiesRef enumerationProperties(vb::Err* err) const;
    // The stored raw value as it stands.
    QString m_value;

private:
    std::shared_ptr<colByteFields> m_byteDescription;
};

using FieldRef = std::shared_ptr<clsField>;
Q_DECLARE_METATYPE(FieldPropertiesRef)
Q_DECLARE_METATYPE(FieldRef)
