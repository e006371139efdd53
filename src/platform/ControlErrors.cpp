/*
 * Joins raising a numbered error and returning failure into one call.
 */
#include "platform/ControlErrors.h"

namespace vb {

bool raiseControlError(Err* err, int number)
{
    if (err) err->raise(number);
    return false;
}

} // namespace vb
