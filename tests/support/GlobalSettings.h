#pragma once
// The settings of the program-wide state (model/mdlFunctions) that a test may change: each is put
// back to the value the program starts with before every test of an executable that uses the
// simulated field, so a test that changes one and stops early leaves nothing to the next.
namespace testsupport {

void restoreStartSettings();

} // namespace testsupport
