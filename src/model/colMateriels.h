#pragma once
#include "model/KeyedCollection.h"
#include "model/clsMateriel.h"

// Meters keyed by their input letter; Remove of a missing input is error 5 for the caller.
class colMateriels : public KeyedCollection<clsMateriel>
{
public:
    colMateriels() : KeyedCollection({KeyRule::CollectionKey, false, true}) {}
    bool AddElement(const Ptr& meter, vb::Err* err = nullptr)
    {
        return InsertWithId(meter, meter->Index, err);
    }
    void RemoveAll() = delete;
};
