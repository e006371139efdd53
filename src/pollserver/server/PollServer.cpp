/*
 * Takes the secret from standard input, binds the local socket, then gives each admitted
 * connection a FactoryThread and quits the application when the count of live threads falls to
 * zero. Serve needs the secret before it listens, and listens before it prints the ready line. The
 * count changes only on the server's own thread: incomingConnection raises it, and each thread's
 * finished signal, queued to the server, lowers it.
 */
#include "pollserver/server/PollServer.h"

#include "pollchannel/PollChannel.h"
#include "pollserver/server/FactoryThread.h"

#include "pollserver/server/mdlError.h"

#include <QCoreApplication>
#include <QLocalSocket>

#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <sys/prctl.h>
#include <unistd.h>

namespace PollHost {

namespace {

// The secret's line: 64 hexadecimal digits.
QByteArray readSecret()
{
    char line[128] = {};
    if (!std::fgets(line, sizeof line, stdin)) return {};
    // Trimming drops the newline, so 65 characters read become 64; another length or a character
    // that is not hexadecimal gives an empty result, which Serve treats as no secret.
    const QByteArray secret = QByteArray(line).trimmed();
    if (secret.size() != 64) return {};
    for (char c : secret)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return {};
    return secret;
}

} // namespace

PollServer::PollServer(const QByteArray& secret, QObject* parent) : QLocalServer(parent), m_secret(secret) {}

bool PollServer::Listen(const QString& socketName, QString& why)
{
    if (!pollchannel::IsPrivateSocketFolder(socketName, why)) return false;
    // A connection made within a second proves a live listener. The probe must come before
    // removeServer, which would delete that listener's socket file.
    QLocalSocket probe;
    probe.connectToServer(socketName);
    if (probe.waitForConnected(1000)) {
        probe.abort();
        why = QStringLiteral("another process listens on it");
        return false;
    }
    QLocalServer::removeServer(socketName);
    setSocketOptions(QLocalServer::UserAccessOption);
    if (listen(socketName)) return true;
    why = errorString();
    return false;
}

void PollServer::incomingConnection(quintptr socketDescriptor)
{
    pollchannel::PeerCredentials peer;
    const bool ownUser =
        pollchannel::PeerOf(qintptr(socketDescriptor), peer) && peer.uid == pollchannel::OwnUid();
    // A refused connection never enters the count, and its descriptor is closed here because no
    // socket object takes it over.
    if (!ownUser || m_live >= pollchannel::kMaxConnections) {
        mdlError::ErrorLog(QStringLiteral("PollServer"), QStringLiteral("incomingConnection"), 0,
                           ownUser ? QStringLiteral("a connection beyond the most the server serves")
                                   : QStringLiteral("a connection of another account"),
                           0);
        ::close(int(socketDescriptor));
        return;
    }
    ++m_live;
    auto* thread = new FactoryThread(socketDescriptor, m_secret, this);
    connect(thread, &QThread::finished, this, [this, thread] {
        thread->deleteLater();
        // With two threads live, the first to end leaves 1 and returns; the second reaches 0 and
        // closes the server.
        if (--m_live > 0) return;
        close();
        emit LastFactoryEnded();
    });
    thread->start();
}

int Serve(const QString& socketName)
{
    // The objects of the server end with the program that started it, even one that crashed.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    const QByteArray secret = readSecret();
    if (secret.isEmpty()) {
        std::fprintf(stderr, "PollHost: no secret on the standard input\n");
        return 1;
    }
    PollServer server(secret);
    QString why;
    if (!server.Listen(socketName, why)) {
        std::fprintf(stderr, "PollHost: cannot listen on %s: %s\n", qPrintable(socketName), qPrintable(why));
        return 1;
    }
    QObject::connect(&server, &PollServer::LastFactoryEnded, QCoreApplication::instance(),
                     &QCoreApplication::quit);
    std::printf("%s\n", pollchannel::kReadyLine);
    // A piped stdout is buffered, so without the flush the line could stay unsent while exec()
    // runs.
    std::fflush(stdout);
    return QCoreApplication::exec();
}

} // namespace PollHost
