/*
 * Defines the poll-result interface's virtual destructor out of line, as defaulted.
 */
#include "radio/PollMaster.h"

PollMaster::~PollMaster() = default;
