#include "pollserver/server/PollServer.h"

#include "pollserver/channel/PollChannel.h"
#include "pollserver/server/FactoryThread.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <sys/prctl.h>

namespace PollHost {

PollServer::PollServer(QObject* parent) : QLocalServer(parent) {}

bool PollServer::Listen(const QString& socketName)
{
    QLocalServer::removeServer(socketName);
    return listen(socketName);
}

void PollServer::incomingConnection(quintptr socketDescriptor)
{
    ++m_live;
    auto* thread = new FactoryThread(socketDescriptor, this);
    connect(thread, &QThread::finished, this, [this, thread] {
        thread->deleteLater();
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
    PollServer server;
    if (!server.Listen(socketName)) {
        std::fprintf(stderr, "PollHost: cannot listen on %s: %s\n", qPrintable(socketName),
                     qPrintable(server.errorString()));
        return 1;
    }
    QObject::connect(&server, &PollServer::LastFactoryEnded, QCoreApplication::instance(),
                     &QCoreApplication::quit);
    std::printf("%s\n", pollchannel::kReadyLine);
    std::fflush(stdout);
    return QCoreApplication::exec();
}

} // namespace PollHost
