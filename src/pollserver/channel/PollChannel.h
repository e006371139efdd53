#pragma once
// What both programs agree on besides the messages: the server's executable and its command line,
// the class entry "/regserver" writes, the socket of an installation and the errors a broken
// channel gives.
#include <QString>

namespace pollchannel {

// The executable in the program folder.
constexpr const char* kServerExecutable = "PollHost2.1";
// The main program starts the server with this argument and the socket's name behind it.
constexpr const char* kEmbedding = "-Embedding";
constexpr const char* kRegServer = "/regserver";
constexpr const char* kNoMessage = "nomsg";
// What the server writes on its standard output once it listens.
constexpr const char* kReadyLine = "ready";

// The class entry: HKEY_LOCAL_MACHINE "SOFTWARE\Classes\PollHost.clsObjectFactory" with the class
// identifier and the executable that serves it.
constexpr const char* kProgID = "PollHost.clsObjectFactory";
constexpr const char* kClassId = "{BB6A58F5-56A4-409A-B5FB-E32E6DAEA037}";
constexpr const char* kClassIdValue = "CLSID";
constexpr const char* kServerValue = "LocalServer32";
QString ClassKey();

// The local socket of this installation, named after the registry folder so that two
// installations (and parallel test runs) never meet.
QString SocketName();

// The other side is gone: its calls fail with this, as calls to a vanished server do.
constexpr int kErrLostConnection = 462;
QString LostConnectionText();
// A message that cannot be read; the connection is then dropped as lost.
constexpr int kErrUnreadableMessage = -2147023170;
QString UnreadableMessageText(const QString& problem);

} // namespace pollchannel
