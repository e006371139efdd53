#pragma once
// The start of the server program. Started by the main program (the embedding argument and the
// socket's name), it serves; "/regserver" writes its class entry; started by hand with anything
// but "nomsg" it says that it is a component of the main program; either way by hand it then
// ends, no object being alive.
#include <QString>
#include <QStringList>

namespace PollHost::mdlMain {

// The server's application title, the caption of its message.
QString AppTitle();
QString StartAloneText(); // "This is a component of OrvalisMonitor, cannot start alone."

// The arguments after the program's name.
bool IsRegServer(const QStringList& arguments);
bool StartedByComponentSystem(const QStringList& arguments);
QString SocketNameOf(const QStringList& arguments);
bool NeedsMessage(const QStringList& arguments);

// Shows the message when it is needed; true when the process is to serve.
bool Main(const QStringList& arguments);

// Writes the class entry naming this executable in the program folder; false with the problem.
bool RegisterServer(QString& problem);

} // namespace PollHost::mdlMain
