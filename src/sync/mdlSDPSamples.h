#pragma once
// Sample SDP events for trying the event handling without a radio network: one of six fixed
// records, or none, by a random draw. The draws come from a generator with a fixed seed, so the
// sequence starts the same way at every start of the program; tests give their own draws.
#include <functional>
#include <memory>

class clsValueObject;

namespace mdlSDP {

// A number in [0, 1).
using RandomDraw = std::function<double()>;
// The draws from now on; an empty function brings the fixed-seed generator back, from its start.
void SetRandomDraw(RandomDraw draw);

// k = integer part of (draw × 9): 1 to 6 give the sample record of that kind (init, change,
// pairing, unpairing, search, error), 0, 7 and 8 none.
std::shared_ptr<clsValueObject> GenerateRandomEvents();

} // namespace mdlSDP
