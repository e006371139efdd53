#pragma once
// What both programs agree on besides the messages: the server's executable and its command line,
// the class entry "/regserver" writes, the socket of an installation, how each side makes sure of
// the other, and the errors a broken channel gives.
#include <QByteArray>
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
// installations (and parallel test runs) never meet, in a folder only the user can open: the
// usual one, or the private folder PrepareSocketFolder made when the usual one was not usable.
QString DefaultSocketFolder();
QString SocketFolder();
QString SocketName();
// Makes the usual socket folder (mode 0700) or makes sure the one there is the user's own, a real
// folder no other account can open; when it is not, a private folder of an unforeseeable name
// beside it serves instead. False with the reason when neither can be had.
bool PrepareSocketFolder(QString& why);
// The folder of the socket the server is told to listen on is the user's alone.
bool IsPrivateSocketFolder(const QString& socketName, QString& why);

// Who is at the other end of a connected local socket, as the system tells it.
struct PeerCredentials
{
    qint64 pid = 0;
    qint64 uid = -1;
};
bool PeerOf(qintptr descriptor, PeerCredentials& peer);
// The account the program runs under.
qint64 OwnUid();

// The main program hands the server it starts a random secret, one line of hexadecimal digits on
// its standard input, and each side proves on every connection that it knows it, never sending it:
// the main program's Hello carries a fresh challenge and its answer, the server's Created its own.
QByteArray NewSecret();
QByteArray NewChallenge();
constexpr char kClientSide = 'c';
constexpr char kServerSide = 's';
QString Proof(const QByteArray& secret, const QString& challenge, char side);
bool SameProof(const QString& a, const QString& b);
// The most connections a server serves at once: far more than the families there are.
constexpr int kMaxConnections = 32;
// How long either side waits for the other's proof on a new connection.
constexpr int kProofWait = 10000;
// How long one side of a pass may stay silent while the other waits for it. The longest radio
// exchange of a pass (a gateway's answer, 40 s) plus a margin: a side that says nothing for longer
// is not slow but dead, and the pass is lost.
constexpr int kLongestRadioExchange = 40000;
constexpr int kSilenceMargin = 20000;
constexpr int kPassSilenceBound = kLongestRadioExchange + kSilenceMargin;

// The other side is gone: its calls fail with this, as calls to a vanished server do.
constexpr int kErrLostConnection = 462;
QString LostConnectionText();
// A message that cannot be read; the connection is then dropped as lost.
constexpr int kErrUnreadableMessage = -2147023170;
QString UnreadableMessageText(const QString& problem);

} // namespace pollchannel
