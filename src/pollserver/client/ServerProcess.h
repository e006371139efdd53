#pragma once
// The server process as the main program starts it: the executable with the embedding argument and
// the socket's name, in its own folder, with a fresh secret on its standard input. The process
// belongs to the main program's application object, so it ends with the program at the latest.
// Only the server started last, while it runs, is trusted: its process id and its secret.
#include <QByteArray>
#include <QString>

namespace pollclient {

// Starts a server and waits, at most a while, until it listens; false with the reason.
bool StartServer(const QString& executable, const QString& socketName, QString& why);
// The servers started that have not ended yet, as far as the event loop has been told.
int RunningServers();

// The server this program started and that has not ended: its process id and secret.
struct TrustedServer
{
    qint64 pid = 0;
    QByteArray secret;
    bool isSet() const { return pid != 0; }
};
TrustedServer CurrentServer();
// A server started by other means (a stand-in) is trusted from now on as if started here.
void TrustServer(qint64 pid, const QByteArray& secret);
// Who listens under the socket's name before a server is started.
enum class Listener {
    None,     // nobody, or a server of this user's earlier run, which has been ended
    OtherRun, // the server of another run of the program, left alone
    Stranger, // a process that is no polling server, left alone
};
// The processes of a listener left alone: its own, and for another run's server that run's.
struct ListenerProcesses
{
    qint64 server = 0;
    qint64 run = 0;
};
// A polling server this program did not start that still listens under the socket's name was
// left by an earlier run of this user (stopped, or its end signal held back) when the program
// that started it is gone: it is ended, so that it blocks no factory. why and found name the
// listener that is left alone.
Listener EndStaleServer(const QString& executable, const QString& socketName, QString& why,
                        ListenerProcesses& found);
// Ends the trusted server with that process id at once (it stopped answering) and waits, a
// moment, until it is gone; the next creation starts another. Any other process is left alone.
void EndServer(qint64 pid);

} // namespace pollclient
