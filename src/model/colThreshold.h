#pragma once
#include "model/KeyedCollection.h"
#include "model/clsThreshold.h"

// The thresholds of a module's inputs, in input order, keyed by the key given exactly; a missing
// key or position is an error for the caller.
class colThreshold : public KeyedCollection<clsThreshold>
{
public:
    colThreshold() : KeyedCollection({KeyRule::ExactKey, true, true}) {}

    // The values come low first, the reverse of the record's order; an empty key adds without key.
    Ptr Add(double BeyondTimeLowLevel, double LowLevel, double BeyondTimeHighLevel, double HighLevel,
            const QString& key = QString(), vb::Err* err = nullptr)
    {
        auto threshold = std::make_shared<clsThreshold>();
        threshold->BeyondTimeLowLevel = BeyondTimeLowLevel;
        threshold->LowLevel = LowLevel;
        threshold->BeyondTimeHighLevel = BeyondTimeHighLevel;
        threshold->HighLevel = HighLevel;
        return InsertWithKey(threshold, key, err) ? threshold : nullptr;
    }
};
