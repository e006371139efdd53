#include "pollserver/client/PollServerClient.h"

#include "core/mdlLog.h"
#include "platform/Registry.h"
#include "pollserver/channel/PollChannel.h"
#include "pollserver/client/ClientConnection.h"
#include "pollserver/client/RemoteObjectFactory.h"
#include "pollserver/client/ServerProcess.h"

#include <QFileInfo>

namespace pollclient {

namespace {

std::shared_ptr<clsObjectFactory> cannotCreate(vb::Err* err, const QString& why)
{
    mdlLog::LogError(QStringLiteral("clsObjectFactory: the polling server cannot be created: ") + why);
    if (err) err->raise(vb::errCannotCreateObject);
    return nullptr;
}

} // namespace

QString RegisteredServer()
{
    const auto value =
        platform::Registry::QueryValue(platform::RegRoot::HKEY_LOCAL_MACHINE, pollchannel::ClassKey(),
                                       QLatin1String(pollchannel::kServerValue));
    return value && value->type == platform::RegType::String ? value->text : QString();
}

// A server that listens makes the factory; otherwise one is started and asked again (a server that
// was ending as the connection came closes it before making the factory).
std::shared_ptr<clsObjectFactory> PollServerCreator::CreateObjectFactory(vb::Err* err)
{
    const QString executable = RegisteredServer();
    if (executable.isEmpty()) return cannotCreate(err, QStringLiteral("its class is not registered"));
    if (!QFileInfo(executable).isFile()) return cannotCreate(err, executable + QStringLiteral(" is missing"));
    const QString socketName = pollchannel::SocketName();
    QString why;
    auto connection = std::make_unique<ClientConnection>();
    if (!connection->Open(socketName, why)) {
        QString started;
        StartServer(executable, socketName, started);
        connection = std::make_unique<ClientConnection>();
        if (!connection->Open(socketName, why)) return cannotCreate(err, started.isEmpty() ? why : started);
    }
    return std::make_shared<RemoteObjectFactory>(connection.release());
}

void Install()
{
    static PollServerCreator creator;
    ObjectFactoryCreatorSeam::install(&creator);
}

} // namespace pollclient
