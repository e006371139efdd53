/*
 * Gives the interface's virtual destructor its one out-of-line definition.
 */
#include "core/CoreGlobals.h"

CoreGlobals::~CoreGlobals() = default;
