#pragma once
#include "platform/VbError.h"

#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

namespace mdlCollectionsFunctions {

constexpr int kKeyLength = 15;

// The text of value followed by "#" up to 15 characters; longer than 15 is error 5.
bool MakeCollectionKey(const QVariant& value, QString& key, vb::Err* err = nullptr);
bool MakeCollectionKey(const QString& text, QString& key, vb::Err* err = nullptr);
QString MakeCollectionKey(qint64 id); // never fails: an id over 15 characters gives its text alone
// The same key written into out (room for kIdKeyRoom characters), its length returned.
constexpr int kIdKeyRoom = 21;
int WriteCollectionKey(qint64 id, QChar* out);

namespace detail {

// What Item gave is an object: a reference that is set. A plain list's Item gives an optional,
// empty for a missing key; an element that is a value (a text, a number) is no object.
template <typename T> bool IsObject(const T&)
{
    return false;
}
template <typename T> bool IsObject(const std::shared_ptr<T>& item)
{
    return item != nullptr;
}
template <typename T> bool IsObject(const std::optional<T>& item)
{
    return item.has_value() && IsObject(*item);
}

} // namespace detail

// True when the collection holds an object under key (as its own Item finds it); never fails.
template <typename Collection> bool ExistsInCollection(const Collection* collection, const QString& key)
{
    return collection != nullptr && detail::IsObject(collection->Item(key));
}

} // namespace mdlCollectionsFunctions
