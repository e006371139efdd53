#pragma once
#include "model/KeyedCollection.h"
#include "model/clsField.h"

#include <functional>

// The fields of one frame description, keyed by XmlID.
class colFields : public KeyedCollection<clsField>
{
public:
    colFields() : KeyedCollection({KeyRule::ExactKey, false, false}) {}

    // The module type the collection was built for ("pulse", "encoder"); the answer decoding
    // picks description elements by it.
    QString ModuleType;

    // Sets Offset, fType, XmlID, Size, Description, ByteDescription (when given), Value and
    // LsbFilter in that order, so that a bit group's value reaches the sub-fields just given.
    // Nothing, with the collection unchanged, when the key is held (457) or the value fails.
    FieldRef Add(const QString& Offset, const QString& XmlID, quint8 Size, const QString& Description,
                 const QString& Value, qint32 fType, const std::shared_ptr<colByteFields>& ByteDescription,
                 const QString& LsbFilter, vb::Err* err = nullptr);

    // The field Add would make, without adding it to a collection.
    static FieldRef NewField(const QString& Offset, const QString& XmlID, quint8 Size,
                             const QString& Description, const QString& Value, qint32 fType,
                             const std::shared_ptr<colByteFields>& ByteDescription, const QString& LsbFilter,
                             vb::Err* err = nullptr);
    // A collection with this one's module type, keys and order, each field the one copyField
    // makes of this one's; nothing when it makes nothing for one of them.
    std::shared_ptr<colFields> CopyWith(const std::function<FieldRef(const clsField&)>& copyField) const;

    // A field by key; without one, the first sub-field of that key among the bit groups of
    // type 100 (those of the sensor part are not searched). Nothing when there is none.
    FieldRef Item(const QString& key) const;
    // The first field whose Offset is that text, letter case ignored; nothing when there is none.
    FieldRef GetItemByOffset(const QString& offset) const;
};
