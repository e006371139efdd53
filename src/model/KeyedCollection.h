#pragma once
// The one mechanism under every `col` class: an ordered keyed list of shared records whose text
// look-ups go through the collection key (or the exact key), quiet or strict as each class says.
#include "model/mdlCollectionsFunctions.h"
#include "platform/KeyedList.h"

#include <QList>

#include <memory>

enum class KeyRule { CollectionKey, ExactKey };

struct CollectionRules
{
    KeyRule keys = KeyRule::CollectionKey;
    bool strictItem = false;   // a missing key or position is error 5 for the caller
    bool strictRemove = false; // the same for Remove
};

template <typename T> class KeyedCollection
{
public:
    using Ptr = std::shared_ptr<T>;

    explicit KeyedCollection(CollectionRules rules = {}) : m_rules(rules) {}

    int Count() const { return m_list.Count(); }
    QList<Ptr> NewEnum() const { return m_list.values(); }
    // Each element in list order, in place: no copy of the list and no reference taken. The visit
    // leaves the collection as it is.
    template <typename Visit> void ForEach(Visit&& visit) const
    {
        for (int position = 1; position <= m_list.Count(); ++position)
            visit(m_list.at(position));
    }

    // Stores under the collection key of id (duplicate 457, id text over 15 characters 5).
    bool InsertWithId(const Ptr& item, const QVariant& id, vb::Err* err = nullptr)
    {
        QString key;
        if (!mdlCollectionsFunctions::MakeCollectionKey(id, key, err)) return false;
        return m_list.Add(item, key, 0, err);
    }
    // The same for a whole-number id: its key is digits and "#", held as it is written.
    bool InsertWithId(const Ptr& item, qint64 id, vb::Err* err = nullptr)
    {
        QChar k[mdlCollectionsFunctions::kIdKeyRoom];
        const int length = mdlCollectionsFunctions::WriteCollectionKey(id, k);
        if (length > mdlCollectionsFunctions::kKeyLength) {
            if (err) err->raise(vb::errInvalidCall);
            return false;
        }
        return m_list.AddFolded(item, QString(k, length), err);
    }
    // Stores under the key text exactly as given, or without key when it is empty.
    bool InsertWithKey(const Ptr& item, const QString& key, vb::Err* err = nullptr)
    {
        return m_list.Add(item, key, 0, err);
    }

    // Look-up by text: the collection key (or exact key) of the text. Quiet collections give
    // nothing for a missing key; strict ones fill err with error 5.
    Ptr Item(const QString& key, vb::Err* err = nullptr) const
    {
        QString k;
        if (!keyFor(key, k)) return missing(m_rules.strictItem, vb::errInvalidCall, err);
        return byKey(k, err);
    }
    Ptr Item(qint64 id, vb::Err* err = nullptr) const = delete; // positions and ids are told apart by name
    // Item(QString::number(id)) without the text in between.
    Ptr ItemById(qint64 id, vb::Err* err = nullptr) const
    {
        if (m_rules.keys == KeyRule::ExactKey) return Item(QString::number(id), err);
        // An id of more than 15 characters has no collection key; its padded text comes out longer.
        // The key is digits and "#": already folded, looked up where it is written.
        QChar k[mdlCollectionsFunctions::kIdKeyRoom];
        const int length = mdlCollectionsFunctions::WriteCollectionKey(id, k);
        if (length > mdlCollectionsFunctions::kKeyLength)
            return missing(m_rules.strictItem, vb::errInvalidCall, err);
        auto found = m_list.ItemFolded(QStringView(k, length));
        return found ? *found : missing(m_rules.strictItem, vb::errInvalidCall, err);
    }
    // Look-up by 1-based position; a position out of range is error 5 in strict collections.
    Ptr ItemAt(int position, vb::Err* err = nullptr) const
    {
        auto found = m_list.Item(position);
        return found ? *found : missing(m_rules.strictItem, vb::errInvalidCall, err);
    }

    bool Remove(const QString& key, vb::Err* err = nullptr)
    {
        QString k;
        if (!keyFor(key, k) || !m_list.Contains(k)) return missingRemove(err);
        return m_list.Remove(k);
    }
    bool RemoveAt(int position, vb::Err* err = nullptr)
    {
        if (position < 1 || position > Count()) return missingRemove(err);
        return m_list.Remove(position);
    }
    // Every element at once: removing them one by one from the front costs a renumbering each.
    void RemoveAll() { m_list.RemoveAll(); }

protected:
    // The same, letGo seeing each element just before the collection lets go of it.
    template <typename LetGo> void RemoveAll(LetGo&& letGo) { m_list.RemoveAll(letGo); }
    const platform::KeyedList<Ptr>& list() const { return m_list; }
    // The keys and order of source, each item the one copyItem makes of source's: a copy of a
    // whole collection without its keys being folded and looked up again one by one.
    template <typename Copy> void CopyItemsOf(const KeyedCollection& source, Copy copyItem)
    {
        m_list = source.m_list;
        m_list.ReplaceValues(copyItem);
    }

private:
    Ptr byKey(const QString& key, vb::Err* err) const
    {
        auto found = m_list.Item(key);
        return found ? *found : missing(m_rules.strictItem, vb::errInvalidCall, err);
    }
    bool keyFor(const QString& text, QString& key) const
    {
        if (m_rules.keys == KeyRule::ExactKey) {
            key = text;
            return true;
        }
        return mdlCollectionsFunctions::MakeCollectionKey(text, key);
    }
    static Ptr missing(bool strict, int number, vb::Err* err)
    {
        if (strict && err) err->raise(number);
        return nullptr;
    }
    bool missingRemove(vb::Err* err)
    {
        if (m_rules.strictRemove && err) err->raise(vb::errInvalidCall);
        return false;
    }

    CollectionRules m_rules;
    platform::KeyedList<Ptr> m_list;
};
