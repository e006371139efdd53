/*
 * Splits a long wait into timer ticks, the caller keeping the milliseconds left between calls.
 */
#include "radio/mdlTime.h"

#include "core/ErrorDisplay.h"
#include "platform/VbTimer.h"

namespace mdlTime {

namespace {
constexpr qint32 kLongestTick = 60000;
}

bool NextTimeStep(platform::VbTimer& timer, qint32& remaining, qint32& period)
{
    qint32 interval = 0;
    qint32 left = 0;
    bool running = true;
    if (remaining > kLongestTick) {
        interval = kLongestTick;
        left = remaining - kLongestTick;
    } else if (remaining > 0) {
        interval = remaining;
    } else {
        running = false;
        // A period of 150000 sets 60000 here and leaves 90000; the next ticks set 60000 and 30000,
        // and the one after completes it.
        interval = period <= kLongestTick ? period : kLongestTick;
        left = period <= kLongestTick ? 0 : period - kLongestTick;
    }
    vb::Err err;
    if (!timer.setInterval(interval, &err)) {
        core::ShowRuntimeError(err, QStringLiteral("mdlTime"), QStringLiteral("NextTimeStep"));
        return false;
    }
    // Stored only once the timer took the interval.
    remaining = left;
    return running;
}

} // namespace mdlTime
