#pragma once
#include "model/KeyedCollection.h"
#include "model/clsByteField.h"

// The sub-fields of one bit group, keyed by XmlID; a missing key or position gives nothing.
class colByteFields : public KeyedCollection<clsByteField>
{
public:
    colByteFields() : KeyedCollection({KeyRule::ExactKey, false, false}) {}

    // The new sub-field, its value stored unchanged; nothing (error 457) when the key is held.
    ByteFieldRef Add(const QString& Offset, const QString& XmlID, quint8 Size, const QString& Description,
                     const QString& Value, qint32 fType, vb::Err* err = nullptr);
    // A collection with this one's keys and order, each sub-field the one copyField makes of
    // this one's.
    template <typename Copy> std::shared_ptr<colByteFields> CopyWith(Copy copyField) const
    {
        auto copy = std::make_shared<colByteFields>();
        copy->CopyItemsOf(*this, [&](const ByteFieldRef& field) { return copyField(*field); });
        return copy;
    }
};
