#include "radio/RadioCommandGuard.h"

#include "radio/mdlGlobalVars.h"

namespace radioCommandGuard {

namespace {

// Holds the flag for its own lifetime.
class BusyFlag
{
public:
    BusyFlag() { mdlGlobalVars::blnRadioBusy() = true; }
    ~BusyFlag() { mdlGlobalVars::blnRadioBusy() = false; }
    BusyFlag(const BusyFlag&) = delete;
    BusyFlag& operator=(const BusyFlag&) = delete;
};

} // namespace

bool Run(const std::function<bool()>& command)
{
    // WaitForPollingEnd gives false at once while the flag is set: the command is dropped.
    if (!mdlGlobalVars::WaitForPollingEnd()) return false;
    const BusyFlag busy;
    return command ? command() : true;
}

} // namespace radioCommandGuard
