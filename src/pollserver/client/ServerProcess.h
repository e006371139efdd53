#pragma once
// The server process as the main program starts it: the executable with the embedding argument and
// the socket's name, in its own folder. The process belongs to the main program's application
// object, so it ends with the program at the latest.
#include <QString>

namespace pollclient {

// Starts a server and waits, at most a while, until it listens; false with the reason.
bool StartServer(const QString& executable, const QString& socketName, QString& why);
// The process id of the server started last; 0 before any.
qint64 LastServerProcessId();
// The servers started that have not ended yet, as far as the event loop has been told.
int RunningServers();

} // namespace pollclient
