#pragma once
// Dictionary of the scripting run time: keys with letter case, kept in insertion order.
#include "platform/VbError.h"

#include <QHash>
#include <QStringList>
#include <QVariant>

namespace platform {

class OrderedDictionary
{
public:
    int Count() const { return int(m_keys.size()); }
    bool Exists(const QString& key) const { return m_values.contains(key); }
    // A key already held is error 457.
    bool Add(const QString& key, const QVariant& value, vb::Err* err = nullptr);
    // Reading a missing key gives Empty and, as the run time does, adds the key.
    QVariant Item(const QString& key);
    QVariant value(const QString& key) const { return m_values.value(key); }
    void SetItem(const QString& key, const QVariant& value);
    // A missing key is error 32811.
    bool Remove(const QString& key, vb::Err* err = nullptr);
    void RemoveAll();
    const QStringList& Keys() const { return m_keys; }
    QVariantList Items() const;

private:
    QStringList m_keys;
    QHash<QString, QVariant> m_values;
};

} // namespace platform
