#pragma once
// Polling periods longer than a timer may count, served as ticks of at most one minute.
#include <QtGlobal>

namespace platform {
class VbTimer;
}

namespace mdlTime {

// Called at each tick of a periodic-poll timer with the milliseconds still to wait and the whole
// period: sets the interval of the next tick (never above 60000) and returns True while the
// period runs, False at the tick that completes it (the caller polls then), the next period
// starting at once. A refused interval is shown at once and gives False.
bool NextTimeStep(platform::VbTimer& timer, qint32& remaining, qint32& period);

} // namespace mdlTime
