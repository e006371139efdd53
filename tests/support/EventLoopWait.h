#pragma once
// Runs the event loop until a condition holds, as a program test waits for the program.
#include <functional>

namespace testsupport {

// False when the condition still does not hold after that long.
bool WaitUntil(const std::function<bool()>& condition, int milliseconds = 60000);

} // namespace testsupport
