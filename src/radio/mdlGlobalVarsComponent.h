#pragma once
// The start-up check of the polling server, the other part of mdlGlobalVars (mdlGlobalVars.h):
// a factory must be creatable, the server being registered once with "/regserver" when it is not.
#include <QtGlobal>

class colErreurs;

namespace mdlGlobalVars {

// Creates a factory, registers one unkeyed module on it and releases both. When creation fails
// with 429 the server is registered and creation tried once more. False with a record otherwise.
bool CheckPollingComponent(qint32 windowHandle, colErreurs& errors);
// Has the shell run the server program of the program folder with "/regserver", then gives it
// 5000 ms to register. Records 20938 (program missing) or 20939 (not executable, not a program,
// or the shell refused), number 1, each naming the file and what is wrong with it.
bool RegisterPollingComponent(qint32 windowHandle, colErreurs& errors);

} // namespace mdlGlobalVars
