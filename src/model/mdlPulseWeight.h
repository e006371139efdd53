#pragma once
// The selectable pulse-weight values (mdlFunctions::PulseWeightValues, table POIDS_IMPULSION) and
// the pulse-meter command handshake. The code tables and the NBX2 arithmetic of the same module
// are core's (core/mdlPulseWeight.h).
#include "platform/VbError.h"

#include <QString>

class PulseWeightProfileForm;

namespace mdlPulseWeight {

// The pulse-meter command whose answer is awaited: "GetIndex" (set by the pulse-meter view),
// "GetPulseWeight" or "SetPulseWeight" (set by the profile editors). The pulse-weight section and
// the NBX2 mapping empty it once they have handled an answer; the KEPL mapping leaves it.
extern QString strPulseMeterCommand;
// The pulse-meter profile editor the device view shows, nothing otherwise. Not owned.
extern PulseWeightProfileForm* objActiveProfileForm;

// True when the value list holds the value exactly (only items of type 1 with blnOnlyType1).
// Without a value list: error 91 for the caller, and False.
bool PulseWeightExists(double dblValue, bool blnOnlyType1, vb::Err* err = nullptr);
// Appends the value (the next id, type 0) to the list, then inserts it into POIDS_IMPULSION. The
// insert's failure stays in its own error list (logged, not shown) and gives False; the value
// stays in the list. Other failures are shown at once and give False.
bool PulseWeightAdd(double dblValue);

} // namespace mdlPulseWeight
