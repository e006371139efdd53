#pragma once
// The factory's hidden timer window: never shown, it only holds the timer whose tick runs a pass.
// One per factory, on the factory's thread; disabled until a StartPoll enables it.
#include "platform/VbTimer.h"

namespace PollHost {

class frmTimer
{
public:
    frmTimer();

    platform::VbTimer tmr;
};

} // namespace PollHost
