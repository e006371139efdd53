#pragma once
// The run-time errors that the controls raise, with the controls' own descriptions.
#include "platform/VbError.h"

namespace vb {

// Raises one of the control errors of VbError.h (380, 35600 to 35602) into err (nothing when err is null);
// always false, so that a control can "return raiseControlError(err, n);".
bool raiseControlError(Err* err, int number);

} // namespace vb
