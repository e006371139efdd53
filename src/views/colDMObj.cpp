/*
 * Creates a panel's monitoring objects and stores each under a key made from a running index that
 * Clear restarts at 0.
 */
#include "views/colDMObj.h"

#include <limits>

DMObjectRef colDMObj::AddNew(const std::shared_ptr<EndModuleReader>& reader, vb::Err* err)
{
    if (m_nextIndex == std::numeric_limits<qint32>::max()) {
        if (err) err->raise(vb::errOverflow);
        return nullptr;
    }
    auto object = std::make_shared<clsDMObj>();
    object->Init(reader, m_nextIndex);
    // Counted up before the insert, so a failed insert still uses up its index.
    ++m_nextIndex;
    if (!m_items.InsertWithKey(object, object->ColKey(), err)) return nullptr;
    return object;
}

void colDMObj::Clear()
{
    m_items = KeyedCollection<clsDMObj>(CollectionRules{KeyRule::ExactKey, true, true});
    m_nextIndex = 0;
}

QList<DMObjectRef> colDMObj::NewEnum() const
{
    QList<DMObjectRef> objects;
    for (const std::shared_ptr<clsDMObj>& object : m_items.NewEnum())
        objects.append(object);
    return objects;
}
