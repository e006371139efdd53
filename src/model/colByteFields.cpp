/*
 * Builds a sub-field from its parts and files it under its XmlID.
 */
#include "model/colByteFields.h"

ByteFieldRef colByteFields::Add(const QString& Offset, const QString& XmlID, quint8 Size,
                                const QString& Description, const QString& Value, qint32 fType, vb::Err* err)
{
    auto field = std::make_shared<clsByteField>();
    field->Offset = Offset;
    field->XmlID = XmlID;
    field->Size = Size;
    field->Description = Description;
    field->setValue(Value);
    field->fType = fType;
    // Insertion comes last, so a refused key discards the finished sub-field and leaves the
    // collection unchanged.
    if (!InsertWithKey(field, XmlID, err)) return nullptr;
    return field;
}
