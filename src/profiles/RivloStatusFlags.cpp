/*
 * Turns the states of eight status boxes into named request attributes, all or nothing. The struct
 * gives its pointers no initial value, so each must be set before the call.
 */
#include "profiles/RivloStatusFlags.h"

#include "profiles/TriStateCheckBox.h"

namespace profiles {

QList<std::pair<const char*, QString>> RivloStatusAttributes(const RivloStatusFlags& flags)
{
    const QList<std::pair<const char*, QString>> attributes = {
        {"BatteryLife", flags.batteryLife->Flag()},
        {"WireCutA", flags.wireCutA->Flag()},
        {"WireCutB", flags.wireCutB->Flag()},
        {"LowLeak", flags.lowLeak->Flag()},
        {"HighLeak", flags.highLeak->Flag()},
        {"ReedFaultAORWireCutC", flags.reedFaultAORWireCutC->Flag()},
        {"ReedFaultBORWireCutD", flags.reedFaultBORWireCutD->Flag()},
        {"ReverseLeak", flags.reverseLeak->Flag()}};
    // Flag() is empty just for a greyed box, whose value is not known yet.
    for (const auto& attribute : attributes)
        if (attribute.second.isEmpty()) return {};
    return attributes;
}

} // namespace profiles
