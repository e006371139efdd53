/*
 * Creates pulse weights in place and finds them by input letter, which is turned into a list
 * position.
 */
#include "model/colMdlPulseWeight.h"

PulseWeightRef colMdlPulseWeight::Add(const QString& key, vb::Err* err)
{
    auto weight = std::make_shared<clsPulseWeight>();
    if (!InsertWithKey(weight, key, err)) return nullptr;
    return weight;
}

PulseWeightRef colMdlPulseWeight::Item(const QString& letter, vb::Err* err) const
{
    if (letter.isEmpty()) {
        if (err) err->raise(vb::errInvalidCall);
        return nullptr;
    }
    // "A" is 65, so "b" becomes 66 - 64 = 2, while "1" gives 49 - 64 = -15 and is refused below.
    const int position = letter.at(0).toUpper().unicode() - 64;
    if (position < 1 || position > Count()) return nullptr;
    return ItemAt(position);
}
