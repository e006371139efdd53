#pragma once
// The ordered keyed list under every collection: 1-based positions in insertion order, optional
// unique text keys compared without letter case.
#include "platform/VbError.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

#include <memory>
#include <optional>
#include <utility>

namespace platform {

// The key without letter case. Keys are nearly always ASCII (digits and "#"), whose folding is
// their lower case: such a key without capitals is returned as it is.
inline QString foldKey(const QString& key)
{
    bool capitals = false;
    for (const QChar c : key) {
        const char16_t u = c.unicode();
        if (u >= 0x80) return key.toCaseFolded();
        capitals = capitals || (u >= 'A' && u <= 'Z');
    }
    if (!capitals) return key;
    QString folded = key;
    for (QChar& c : folded)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) c = QChar(c.unicode() + ('a' - 'A'));
    return folded;
}

template <typename T> class KeyedList
{
public:
    // Up to this many keyed entries, look-ups scan the list; beyond it they go through a hash.
    static constexpr int linearKeys = 8;

    int Count() const { return int(m_items.size()); }
    bool isEmpty() const { return m_items.isEmpty(); }

    // Appends (or inserts before a 1-based position when before > 0). A key already held is
    // error 457, a position out of range error 9; the list is then unchanged.
    bool Add(const T& item, const QString& key = QString(), int before = 0, vb::Err* err = nullptr)
    {
        return insert(item, key, key.isEmpty() ? QString() : foldKey(key), before, err);
    }
    // Appends under a key given already folded (no capitals, ASCII), as Add would hold it.
    bool AddFolded(const T& item, const QString& folded, vb::Err* err = nullptr)
    {
        return insert(item, folded, folded, 0, err);
    }

    bool Contains(const QString& key) const { return find(key) >= 0; }
    // 0 when the key is not held.
    int IndexOf(const QString& key) const { return find(key) + 1; }

    // Item by 1-based position or by key; nothing when absent.
    std::optional<T> Item(int position) const
    {
        if (position < 1 || position > Count()) return std::nullopt;
        return m_items.at(position - 1).value;
    }
    std::optional<T> Item(const QString& key) const
    {
        int i = find(key);
        if (i < 0) return std::nullopt;
        return m_items.at(i).value;
    }
    // The item of a key given already folded (no capitals, ASCII), without a text made for it.
    std::optional<T> ItemFolded(QStringView folded) const
    {
        int i = findFolded(folded);
        if (i < 0) return std::nullopt;
        return m_items.at(i).value;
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
        int i = find(key);
        if (i < 0) {
            if (err) err->raise(vb::errInvalidCall);
            return false;
        }
        out = m_items.at(i).value;
        return true;
    }
    const T& at(int position) const { return m_items.at(position - 1).value; }
    QString KeyAt(int position) const { return m_items.at(position - 1).key; }

    bool Remove(int position)
    {
        if (position < 1 || position > Count()) return false;
        const int i = position - 1;
        if (!m_items.at(i).folded.isEmpty()) {
            --m_keyed;
            m_positions.remove(QStringView(m_items.at(i).folded));
        }
        m_items.removeAt(i);
        reindexFrom(i);
        return true;
    }
    bool Remove(const QString& key)
    {
        int i = find(key);
        return i >= 0 && Remove(i + 1);
    }
    // The list reads as empty before anything is let go of. The hash holds views only: it goes
    // without touching the keys. The entries then go in one walk in list order, each after letGo
    // has seen its value, the records a few entries ahead fetched meanwhile; the list keeps its
    // storage for what comes next.
    template <typename LetGo> void RemoveAll(LetGo&& letGo)
    {
        m_positions.clear();
        m_keyed = 0;
        QList<Entry> items;
        items.swap(m_items);
        // Entries another copy of the list shares stay with it.
        Entry* const owned = items.isDetached() ? items.data() : nullptr;
        const Entry* const entries = items.constData();
        const qsizetype count = items.size();
        constexpr qsizetype ahead = 4;
        for (qsizetype i = 0; i < count; ++i) {
            if (i + ahead < count) fetchHeld(entries[i + ahead].value);
            letGo(entries[i].value);
            if (owned) release(owned[i]);
        }
        items.clear();
        if (m_items.isEmpty()) m_items.swap(items);
    }
    void RemoveAll()
    {
        RemoveAll([](const T&) {});
    }

    // Every value replaced by what make gives for it; the keys, their order and their look-up stay.
    template <typename Make> void ReplaceValues(Make make)
    {
        for (Entry& e : m_items)
            e.value = make(std::as_const(e.value));
    }

    // Enumeration in list order.
    QList<T> values() const
    {
        QList<T> out;
        out.reserve(m_items.size());
        for (const Entry& e : m_items)
            out.append(e.value);
        return out;
    }

private:
    bool insert(const T& item, const QString& key, QString folded, int before, vb::Err* err)
    {
        if (!folded.isEmpty() && findFolded(folded) >= 0) {
            if (err) err->raise(vb::errDuplicateKey);
            return false;
        }
        if (before != 0 && (before < 1 || before > Count())) {
            if (err) err->raise(vb::errSubscript);
            return false;
        }
        const int at = before == 0 ? Count() : before - 1;
        const bool keyed = !folded.isEmpty();
        m_items.insert(at, Entry{key, std::move(folded), item});
        if (keyed) {
            ++m_keyed;
            reindexFrom(at);
        } else if (at < Count() - 1) {
            reindexFrom(at + 1);
        }
        return true;
    }
    struct Entry
    {
        QString key;
        QString folded; // empty for an entry without key
        T value;
    };
    static void release(Entry& entry)
    {
        entry.value = T();
        entry.folded = QString();
        entry.key = QString();
    }
    // Asks the processor for a held record's lines before they are read: the shared count just
    // before a record made by make_shared, then the record. A fetch never faults, so an empty
    // pointer is not tested for (GCC 12 drops the fetches when it is, or when the key is fetched
    // as well).
    template <typename U> static void fetchHeld(const std::shared_ptr<U>& held)
    {
        const auto record = reinterpret_cast<quintptr>(held.get());
        __builtin_prefetch(reinterpret_cast<const void*>(record - 2 * sizeof(void*)));
        for (quintptr offset = 64; offset < sizeof(U); offset += 64)
            __builtin_prefetch(reinterpret_cast<const void*>(record + offset));
    }
    template <typename U> static void fetchHeld(const U&) {}
    bool hashed() const { return m_keyed > linearKeys; }
    // 0-based index of the entry with this key, -1 when none.
    int find(const QString& key) const
    {
        if (key.isEmpty()) return -1;
        return findFolded(foldKey(key));
    }
    int findFolded(QStringView folded) const
    {
        if (folded.isEmpty()) return -1;
        if (hashed()) return m_positions.value(folded, -1);
        for (int i = 0; i < m_items.size(); ++i)
            if (m_items.at(i).folded == folded) return i;
        return -1;
    }
    // Brings the hash up to date after the entries from start on have moved; builds it when the
    // list has just grown past the linear limit and drops it when it has shrunk back to it.
    void reindexFrom(int start)
    {
        if (!hashed()) {
            m_positions.clear();
            return;
        }
        if (m_positions.isEmpty()) {
            m_positions.reserve(m_keyed);
            start = 0;
        }
        for (int i = start; i < m_items.size(); ++i)
            if (!m_items.at(i).folded.isEmpty()) m_positions.insert(QStringView(m_items.at(i).folded), i);
    }
    QList<Entry> m_items;
    // Folded key to 0-based index, only while hashed(). Each key views the folded text of its entry,
    // whose characters stay where they are when the list moves its entries: a key leaves the hash
    // before its entry leaves the list.
    QHash<QStringView, int> m_positions;
    int m_keyed = 0;
};

} // namespace platform
