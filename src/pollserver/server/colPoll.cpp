/*
 * Wraps the keyed list so that a missing entry comes back as a null pointer.
 */
#include "pollserver/server/colPoll.h"

#include "pollserver/server/clsPoll.h"

namespace PollHost {

std::shared_ptr<clsPoll> colPoll::Add(const QString& key)
{
    auto poll = std::make_shared<clsPoll>();
    // When the list refuses the entry, the new poll is dropped.
    if (!m_items.Add(poll, key)) return nullptr;
    return poll;
}

std::shared_ptr<clsPoll> colPoll::Item(const QString& key) const
{
    return m_items.Item(key).value_or(nullptr);
}

std::shared_ptr<clsPoll> colPoll::Item(qint32 position) const
{
    return m_items.Item(int(position)).value_or(nullptr);
}

} // namespace PollHost
