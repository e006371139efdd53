#pragma once
#include "model/KeyedCollection.h"
#include "model/clsNodarraDB.h"

class colNodarrasBD : public KeyedCollection<clsNodarraDB>
{
public:
    bool blnHasChanged = false;
    bool Insert(const Ptr& hub, vb::Err* err = nullptr)
    {
        return InsertWithId(hub, hub->lngEquipementId(), err);
    }
    // A new hub under the key text exactly as given (Item by id does not find it), or without key.
    Ptr Add(const QString& key, vb::Err* err = nullptr)
    {
        auto hub = clsNodarraDB::Create();
        return InsertWithKey(hub, key, err) ? hub : nullptr;
    }
};
