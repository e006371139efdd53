#pragma once
// The run-time errors that the controls raise, with the controls' own descriptions.
#include "platform/VbError.h"

namespace vb {

constexpr int errInvalidPropertyValue = 380;
constexpr int errIndexOutOfBounds = 35600;
constexpr int errControlElementNotFound = 35601;
constexpr int errKeyNotUnique = 35602;

// Raises one of the numbers above into err (nothing when err is null); always false, so that a
// control can "return raiseControlError(err, n);".
bool raiseControlError(Err* err, int number);

} // namespace vb
