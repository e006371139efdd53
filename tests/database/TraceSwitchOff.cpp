// A run starts with the SQL trace off until the main window copies the setting into the global
// state; every database test starts the same way.
#include "model/mdlFunctions.h"
#include "support/TestEnvironment.h"

namespace {

void traceOff()
{
    mdlFunctions::RunWithLogFile = false;
}

const bool kInstalled = testsupport::atEveryTestStart(&traceOff);

} // namespace
