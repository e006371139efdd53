/*
 * Keeps a parent's paths by id, finds the ends of their id range, and empties paths as they leave.
 * Removal works on the path objects themselves, so code still holding a removed path, or its hop
 * collection, finds the hops gone.
 */
#include "model/colCheminReseaux.h"

colCheminReseaux::Ptr colCheminReseaux::InsertWithOutKey(const Ptr& path)
{
    // An empty key files the path without one, so it can be reached by position or by walking the
    // collection, not by its id.
    InsertWithKey(path, QString());
    return path;
}

colCheminReseaux::Ptr colCheminReseaux::Insert(const Ptr& path)
{
    // The null test must come first, because the id is read from the path.
    return path && InsertWithId(path, path->intChrId) ? path : nullptr;
}

colCheminReseaux::Ptr colCheminReseaux::Add(const ObjectRef& endEquipment,
                                            const std::shared_ptr<ColCheminRepeteurs>& hops,
                                            const QString& updateDate, bool updated, float rssi, qint32 id,
                                            vb::Err* err)
{
    auto path = std::make_shared<clsCheminReseau>();
    // A missing end equipment or hop collection leaves what the path's constructor set. A given
    // hop collection is shared, not copied, so emptying it through the path empties it for the
    // caller too.
    if (endEquipment) path->setEquipementFinal(endEquipment);
    if (hops) path->CheminRepeteurs = hops;
    path->strDateRSSIMajMf = updateDate;
    path->blnRSSIMajMf = updated;
    path->sinRSSIMf = rssi;
    path->intChrId = id;
    return InsertWithId(path, id, err) ? path : nullptr;
}

qint32 colCheminReseaux::MaxintChrId() const
{
    // Starting from 0 means an empty collection, or one with only negative ids, gives 0.
    qint32 max = 0;
    for (const Ptr& path : NewEnum())
        max = qMax(max, path->intChrId);
    return max;
}

qint32 colCheminReseaux::MinIntChrId() const
{
    // Ids -2, 5 and 9 give -2, so the next pseudo path becomes -3; with only positive ids the
    // result is 0 and the next is -1.
    qint32 min = 0;
    for (const Ptr& path : NewEnum())
        min = qMin(min, path->intChrId);
    return min;
}

void colCheminReseaux::RemoveAll()
{
    // One walk: each path is emptied as it goes, while it is still in the processor's caches.
    KeyedCollection::RemoveAll([](const Ptr& path) {
        if (path->CheminRepeteurs) path->CheminRepeteurs->RemoveAll();
        path->setEquipementFinal(nullptr);
    });
}

bool colCheminReseaux::Remove(const QString& key)
{
    // The local pointer keeps the path alive while its hops are emptied; an unknown key changes
    // nothing.
    Ptr path = Item(key);
    if (!path) return false;
    if (path->CheminRepeteurs) path->CheminRepeteurs->RemoveAll();
    return KeyedCollection::Remove(key);
}

bool colCheminReseaux::RemoveAt(int position)
{
    Ptr path = ItemAt(position);
    if (!path) return false;
    if (path->CheminRepeteurs) path->CheminRepeteurs->RemoveAll();
    return KeyedCollection::RemoveAt(position);
}
