/*
 * Holds every key twice: m_keys gives the order and the count, m_values the look-up and the value.
 * Each change must touch both, or Count and Exists would disagree.
 */
#include "platform/OrderedDictionary.h"

namespace platform {

bool OrderedDictionary::Add(const QString& key, const QVariant& value, vb::Err* err)
{
    if (m_values.contains(key)) {
        if (err) err->raise(vb::errDuplicateKey);
        return false;
    }
    m_keys.append(key);
    m_values.insert(key, value);
    return true;
}

QVariant OrderedDictionary::Item(const QString& key)
{
    if (!m_values.contains(key)) SetItem(key, QVariant());
    return m_values.value(key);
}

void OrderedDictionary::SetItem(const QString& key, const QVariant& value)
{
    // Only a new key is appended; replacing a value leaves its key at its old position.
    if (!m_values.contains(key)) m_keys.append(key);
    m_values.insert(key, value);
}

bool OrderedDictionary::Remove(const QString& key, vb::Err* err)
{
    // The hash decides whether the key exists, so the linear search through m_keys runs only for a
    // held key.
    if (!m_values.remove(key)) {
        if (err) err->raise(vb::errElementNotFound);
        return false;
    }
    m_keys.removeOne(key);
    return true;
}

void OrderedDictionary::RemoveAll()
{
    m_keys.clear();
    m_values.clear();
}

QVariantList OrderedDictionary::Items() const
{
    QVariantList out;
    out.reserve(m_keys.size());
    for (const QString& k : m_keys)
        out.append(m_values.value(k));
    return out;
}

} // namespace platform
