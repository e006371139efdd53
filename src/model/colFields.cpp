#include "model/colFields.h"

#include "model/colByteFields.h"

FieldRef colFields::Add(const QString& Offset, const QString& XmlID, quint8 Size, const QString& Description,
                        const QString& Value, qint32 fType,
                        const std::shared_ptr<colByteFields>& ByteDescription, const QString& LsbFilter,
                        vb::Err* err)
{
    auto field = std::make_shared<clsField>();
    field->Offset = Offset;
    field->fType = fType;
    field->XmlID = XmlID;
    field->Size = Size;
    field->Description = Description;
    if (ByteDescription) field->setByteDescription(ByteDescription);
    if (!field->setValue(Value, err)) return nullptr;
    field->LsbFilter = LsbFilter;
    if (!InsertWithKey(field, XmlID, err)) return nullptr;
    return field;
}

FieldRef colFields::Item(const QString& key) const
{
    if (FieldRef field = KeyedCollection::Item(key)) return field;
    for (const FieldRef& field : NewEnum()) {
        if (field->fType != FieldTypeCode::BitGroup) continue;
        if (const auto subFields = field->ByteDescription())
            if (ByteFieldRef sub = subFields->Item(key)) return sub;
    }
    return nullptr;
}

FieldRef colFields::GetItemByOffset(const QString& offset) const
{
    for (const FieldRef& field : NewEnum())
        if (field->Offset.compare(offset, Qt::CaseInsensitive) == 0) return field;
    return nullptr;
}
