#include "pollserver/server/frmTimer.h"

namespace PollHost {

namespace {
constexpr int kInterval = 10; // milliseconds from StartPoll to the pass
}

frmTimer::frmTimer()
{
    tmr.setEnabled(false);
    tmr.setInterval(kInterval);
}

} // namespace PollHost
