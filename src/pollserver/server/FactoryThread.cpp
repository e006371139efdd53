/*
 * Builds the socket and its channel inside run(), so both live on the new thread, whose event loop
 * the channel's Ended stops.
 */
#include "pollserver/server/FactoryThread.h"

#include "pollserver/server/FactoryChannel.h"

#include <QLocalSocket>

namespace PollHost {

FactoryThread::FactoryThread(quintptr socketDescriptor, const QByteArray& secret, QObject* parent)
    : QThread(parent), m_socketDescriptor(socketDescriptor), m_secret(secret)
{
}

void FactoryThread::run()
{
    // Declared first so that it outlives the channel.
    QLocalSocket socket;
    if (!socket.setSocketDescriptor(m_socketDescriptor)) return;
    FactoryChannel channel(&socket, m_secret);
    connect(&channel, &FactoryChannel::Ended, &channel, [this] { quit(); });
    channel.Start();
    exec();
}

} // namespace PollHost
