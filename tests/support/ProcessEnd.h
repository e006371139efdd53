#pragma once
// A killed process's end as the system sees it, without the event loop: the program's own
// sockets learn of it only from there, so a test can make them find it where it chooses.
#include <QtGlobal>

namespace testsupport {

// Gone, or a zombie not reaped yet whose threads have all ended: its sockets are closed (the
// threads of a killed process go on exiting, sockets open, after its main thread).
bool ProcessEnded(qint64 pid);
// Waits at most that long, without running the event loop, for the process to have ended.
bool WaitForProcessEnd(qint64 pid, int milliseconds = 5000);

} // namespace testsupport
