#pragma once
// The ordered keyed list under every collection: 1-based positions in insertion order, optional
// unique text keys compared without letter case.
#include "platform/VbError.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace platform {

inline QString foldKey(const QString& key) { return key.toCaseFolded(); }

template <typename T>
class KeyedList
{
public:
    int Count() const { return int(m_items.size()); }
    bool isEmpty() const { return m_items.isEmpty(); }

    // Appends (or inserts before a 1-based position when before > 0). A key already held is
    // error 457, a position out of range error 9; the list is then unchanged.
    bool Add(const T& item, const QString& key = QString(), int before = 0, vb::Err* err = nullptr)
    {
        if (!key.isEmpty() && m_positions.contains(foldKey(key))) {
            if (err) err->raise(vb::errDuplicateKey);
            return false;
        }
        if (before != 0 && (before < 1 || before > Count())) {
            if (err) err->raise(vb::errSubscript);
            return false;
        }
        Entry e{key, item};
        if (before == 0) {
            m_items.append(e);
            if (!key.isEmpty()) m_positions.insert(foldKey(key), Count() - 1);
        } else {
            m_items.insert(before - 1, e);
            reindexFrom(before - 1);
        }
        return true;
    }

    bool Contains(const QString& key) const { return !key.isEmpty() && m_positions.contains(foldKey(key)); }
    // 0 when the key is not held.
    int IndexOf(const QString& key) const
    {
        auto it = m_positions.constFind(foldKey(key));
        return it == m_positions.constEnd() ? 0 : it.value() + 1;
    }

    // Item by 1-based position or by key; nothing when absent.
    std::optional<T> Item(int position) const
    {
        if (position < 1 || position > Count()) return std::nullopt;
        return m_items.at(position - 1).value;
    }
    std::optional<T> Item(const QString& key) const
    {
        int i = IndexOf(key);
        if (i == 0) return std::nullopt;
        return m_items.at(i - 1).value;
    }
    // The checked forms: a missing key is error 5, a position out of range error 9.
    bool ItemChecked(int position, T& out, vb::Err* err) const
    {
        if (position < 1 || position > Count()) {
            if (err) err->raise(vb::errSubscript);
            return false;
        }
        out = m_items.at(position - 1).value;
        return true;
    }
    bool ItemChecked(const QString& key, T& out, vb::Err* err) const
    {
        int i = IndexOf(key);
        if (i == 0) {
            if (err) err->raise(vb::errInvalidCall);
            return false;
        }
        out = m_items.at(i - 1).value;
        return true;
    }
    const T& at(int position) const { return m_items.at(position - 1).value; }
    QString KeyAt(int position) const { return m_items.at(position - 1).key; }

    bool Remove(int position)
    {
        if (position < 1 || position > Count()) return false;
        m_items.removeAt(position - 1);
        reindexFrom(0);
        return true;
    }
    bool Remove(const QString& key)
    {
        int i = IndexOf(key);
        return i != 0 && Remove(i);
    }
    void RemoveAll()
    {
        m_items.clear();
        m_positions.clear();
    }

    // Enumeration in list order.
    QList<T> values() const
    {
        QList<T> out;
        out.reserve(m_items.size());
        for (const Entry& e : m_items) out.append(e.value);
        return out;
    }

private:
    struct Entry
    {
        QString key;
        T value;
    };
    void reindexFrom(int start)
    {
        if (start == 0) m_positions.clear();
        for (int i = start; i < m_items.size(); ++i)
            if (!m_items.at(i).key.isEmpty()) m_positions.insert(foldKey(m_items.at(i).key), i);
    }
    QList<Entry> m_items;
    QHash<QString, int> m_positions;
};

} // namespace platform
