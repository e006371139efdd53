/*
 * Builds the fields of a frame description, copies whole collections and finds fields by key or
 * offset. Add makes its field through NewField and then files it, so both follow the same setting
 * order. A lookup by key tries the fields first and the bit groups' sub-fields after.
 */
#include "model/colFields.h"

#include "model/colByteFields.h"

FieldRef colFields::Add(const QString& Offset, const QString& XmlID, quint8 Size, const QString& Description,
                        const QString& Value, qint32 fType,
                        const std::shared_ptr<colByteFields>& ByteDescription, const QString& LsbFilter,
                        vb::Err* err)
{
    const FieldRef field =
        NewField(Offset, XmlID, Size, Description, Value, fType, ByteDescription, LsbFilter, err);
    // A value the field refuses stops here before the key is tried, so err then tells of the value
    // even if the key is also held.
    if (!field || !InsertWithKey(field, XmlID, err)) return nullptr;
    return field;
}

FieldRef colFields::NewField(const QString& Offset, const QString& XmlID, quint8 Size,
                             const QString& Description, const QString& Value, qint32 fType,
                             const std::shared_ptr<colByteFields>& ByteDescription, const QString& LsbFilter,
                             vb::Err* err)
{
    auto field = std::make_shared<clsField>();
    field->Offset = Offset;
    field->fType = fType;
    field->XmlID = XmlID;
    field->Size = Size;
    field->Description = Description;
    // The sub-fields must be attached before the value is set, or a bit group's value would have
    // nothing to spread over.
    if (ByteDescription) field->setByteDescription(ByteDescription);
    if (!field->setValue(Value, err)) return nullptr;
    field->LsbFilter = LsbFilter;
    return field;
}

std::shared_ptr<colFields>
colFields::CopyWith(const std::function<FieldRef(const clsField&)>& copyField) const
{
    auto copy = std::make_shared<colFields>();
    copy->ModuleType = ModuleType;
    // Once copyField gives nothing, complete stays false: the remaining fields are no longer
    // passed to copyField, and the partial copy is discarded at the end.
    bool complete = true;
    copy->CopyItemsOf(*this, [&](const FieldRef& field) -> FieldRef {
        FieldRef own = complete ? copyField(*field) : nullptr;
        complete = own != nullptr;
        return own;
    });
    return complete ? copy : nullptr;
}

FieldRef colFields::Item(const QString& key) const
{
    // A field's own key wins over a sub-field with the same key. Among bit groups, the earliest in
    // collection order wins.
    if (FieldRef field = KeyedCollection::Item(key)) return field;
    for (const FieldRef& field : NewEnum()) {
        // Only bit groups are asked for sub-fields; one without a description is passed over.
        if (field->fType != FieldTypeCode::BitGroup) continue;
        if (const auto subFields = field->ByteDescription())
            if (ByteFieldRef sub = subFields->Item(key)) return sub;
    }
    return nullptr;
}

FieldRef colFields::GetItemByOffset(const QString& offset) const
{
    // Offsets are not keys and may repeat, so this walks the fields in order and stops at the
    // first match.
    for (const FieldRef& field : NewEnum())
        if (field->Offset.compare(offset, Qt::CaseInsensitive) == 0) return field;
    return nullptr;
}
