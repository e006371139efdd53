#include "pollserver/server/FactoryThread.h"

#include "pollserver/server/FactoryChannel.h"

#include <QLocalSocket>

namespace PollHost {

FactoryThread::FactoryThread(quintptr socketDescriptor, QObject* parent)
    : QThread(parent), m_socketDescriptor(socketDescriptor)
{
}

void FactoryThread::run()
{
    QLocalSocket socket;
    if (!socket.setSocketDescriptor(m_socketDescriptor)) return;
    FactoryChannel channel(&socket);
    connect(&channel, &FactoryChannel::Ended, &channel, [this] { quit(); });
    channel.Start();
    exec();
}

} // namespace PollHost
