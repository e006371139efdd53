#pragma once
// How the main window's radio commands keep to one radio user at a time: a command clicked while
// the radio is busy is dropped without a word; otherwise a running poll pass is waited for (no
// pause, no time limit, the events that arrive meanwhile handled), and the radio-busy flag is
// held for the command's whole run and cleared on every way out of it.
#include <functional>

namespace radioCommandGuard {

// False, with nothing run, while mdlGlobalVars::blnRadioBusy() is set; otherwise the command's
// result. The flag is clear again after the command, whether it failed, reported a run-time
// error or threw.
bool Run(const std::function<bool()>& command);

} // namespace radioCommandGuard
