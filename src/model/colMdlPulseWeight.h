#pragma once
#include "model/KeyedCollection.h"
#include "model/clsPulseWeight.h"

// The per-input pulse weights of a module, in input order. A text index is an input letter ("A"
// or "a" the first); a missing position or key is an error of the list for the caller.
class colMdlPulseWeight : public KeyedCollection<clsPulseWeight>
{
public:
    colMdlPulseWeight() : KeyedCollection({KeyRule::ExactKey, true, true}) {}

    // A new pulse weight, appended under the key when it is not empty; nothing (457) when the
    // key is held.
    PulseWeightRef Add(const QString& key = QString(), vb::Err* err = nullptr);
    // By input letter: its first character, upper-cased, counts from "A" as position 1; a letter
    // beyond the list gives nothing. An empty text is error 5.
    PulseWeightRef Item(const QString& letter, vb::Err* err = nullptr) const;
};
