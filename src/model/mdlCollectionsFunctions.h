#pragma once
#include "platform/VbError.h"

#include <QString>
#include <QVariant>

namespace mdlCollectionsFunctions {

constexpr int kKeyLength = 15;

// The text of value followed by "#" up to 15 characters; longer than 15 is error 5.
bool MakeCollectionKey(const QVariant& value, QString& key, vb::Err* err = nullptr);
bool MakeCollectionKey(const QString& text, QString& key, vb::Err* err = nullptr);
QString MakeCollectionKey(qint64 id);  // never fails: an id over 15 characters gives its text alone

// True when the collection holds an element under key (as its own Item finds it); never fails.
template <typename Collection>
bool ExistsInCollection(const Collection* collection, const QString& key)
{
    return collection != nullptr && collection->Item(key) != nullptr;
}

} // namespace mdlCollectionsFunctions
