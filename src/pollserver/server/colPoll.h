#pragma once
// A factory's module registry: its clsPoll objects in the order they were registered, keyed by
// radio address (without letter case); an entry made with an empty key has none.
#include "platform/KeyedList.h"

#include <QList>
#include <QString>

#include <memory>

namespace PollHost {

class clsPoll;

class colPoll
{
public:
    // A new clsPoll, added under the key unless the key is empty.
    std::shared_ptr<clsPoll> Add(const QString& key);
    // The entry of a key or a 1-based position; nothing when there is none.
    std::shared_ptr<clsPoll> Item(const QString& key) const;
    std::shared_ptr<clsPoll> Item(qint32 position) const;
    qint32 Count() const { return m_items.Count(); }
    // A missing entry is ignored.
    void Remove(const QString& key) { m_items.Remove(key); }
    void Remove(qint32 position) { m_items.Remove(position); }
    QList<std::shared_ptr<clsPoll>> NewEnum() const { return m_items.values(); }

private:
    platform::KeyedList<std::shared_ptr<clsPoll>> m_items;
};

} // namespace PollHost
