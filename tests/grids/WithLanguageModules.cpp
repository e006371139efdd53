// Every grid test runs with both language modules registered, as an installation has them.
#include "core/mdlResources.h"
#include "support/TestEnvironment.h"

namespace {

void registerModules()
{
    mdlResources::ResetState();
    testsupport::registerLanguageModules();
}

const bool kInstalled = testsupport::atEveryTestStart(&registerModules);

} // namespace
