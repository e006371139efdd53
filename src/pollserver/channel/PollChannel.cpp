#include "pollserver/channel/PollChannel.h"

#include "platform/Registry.h"

namespace pollchannel {

QString ClassKey()
{
    return QStringLiteral("SOFTWARE\\Classes\\") + QLatin1String(kProgID);
}

QString SocketName()
{
    return QStringLiteral("PollHost-") + platform::Registry::folderTag();
}

QString LostConnectionText()
{
    return QStringLiteral("The remote server machine does not exist or is unavailable");
}

QString UnreadableMessageText(const QString& problem)
{
    return QStringLiteral("The remote procedure call failed: ") + problem;
}

} // namespace pollchannel
