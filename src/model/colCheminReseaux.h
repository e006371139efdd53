#pragma once
// The paths of one parent, keyed by their id.
#include "model/KeyedCollection.h"
#include "model/clsCheminReseau.h"

class colCheminReseaux : public KeyedCollection<clsCheminReseau>
{
public:
    bool HasChanged = false;

    Ptr InsertWithOutKey(const Ptr& path);
    // A key already present (or any other failure) adds nothing and gives empty, silently.
    Ptr Insert(const Ptr& path);
    Ptr Add(const ObjectRef& endEquipment, const std::shared_ptr<ColCheminRepeteurs>& hops,
            const QString& updateDate, bool updated, float rssi, qint32 id, vb::Err* err = nullptr);
    // The largest path id, from 0.
    qint32 MaxintChrId() const;
    // The smallest path id, from 0: the next pseudo path takes this minus 1.
    qint32 MinIntChrId() const;
    // Each path's hops are emptied (and its end equipment dropped) before it goes.
    void RemoveAll();
    bool Remove(const QString& key);
    bool RemoveAt(int position);
};
