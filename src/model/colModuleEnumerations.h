#pragma once
#include "model/KeyedCollection.h"
#include "platform/OrderedDictionary.h"

// The enumeration dictionaries (code text to description) of one frame description, keyed by
// enumeration id when there is one; a missing key or position is an error for the caller.
class colModuleEnumerations : public KeyedCollection<platform::OrderedDictionary>
{
public:
    colModuleEnumerations() : KeyedCollection({KeyRule::ExactKey, true, true}) {}

    // The dictionary, under the key when one is given; nothing (457) when the key is held.
    Ptr Add(const Ptr& enumeration, const QString& key, vb::Err* err = nullptr)
    {
        return InsertWithKey(enumeration, key, err) ? enumeration : nullptr;
    }
};
