#pragma once
#include "model/KeyedCollection.h"
#include "model/clsPulseWeightValue.h"

// The selectable pulse-weight values, keyed by their CollectionKey exactly; a missing key or
// position gives nothing.
class colPulseWeightValues : public KeyedCollection<clsPulseWeightValue>
{
public:
    colPulseWeightValues() : KeyedCollection({KeyRule::ExactKey, false, false}) {}

    // Stores the value under its key; a value whose id is already held leaves the list as it was.
    void Add(const Ptr& value)
    {
        if (value) InsertWithKey(value, value->CollectionKey());
    }
    void Clear() { KeyedCollection::RemoveAll(); }

    bool Remove(const QString&, vb::Err* = nullptr) = delete;
    bool RemoveAt(int, vb::Err* = nullptr) = delete;
    void RemoveAll() = delete;
};
