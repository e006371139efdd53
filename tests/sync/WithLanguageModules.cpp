// Every synchronization test runs with both language modules registered, as an installation has them.
#include "support/TestEnvironment.h"

namespace {

const bool kInstalled = testsupport::registerLanguageModulesAtEveryTestStart();

} // namespace
