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

// The server this program started makes the factory; without one, or when it was ending as the
// connection came (it closes it before making the factory), a new one is started and asked. A
// process that listens in its place is refused and never asked again.
std::shared_ptr<clsObjectFactory> PollServerCreator::CreateObjectFactory(vb::Err* err)
{
    const QString executable = RegisteredServer();
    if (executable.isEmpty()) return cannotCreate(err, QStringLiteral("its class is not registered"));
    if (!QFileInfo(executable).isFile()) return cannotCreate(err, executable + QStringLiteral(" is missing"));
    QString why;
    if (!pollchannel::PrepareSocketFolder(why)) return cannotCreate(err, why);
    const QString socketName = pollchannel::SocketName();
    bool refused = false;
    bool stuck = false;
    auto connection = std::make_unique<ClientConnection>();
    const TrustedServer known = CurrentServer();
    if (!known.isSet() || !connection->Open(socketName, known, why, refused, stuck)) {
        if (refused) return cannotCreate(err, why);
        // a server that accepts and then says nothing is dead: it makes room for a new one
        if (stuck) {
            mdlLog::LogError(QStringLiteral("clsObjectFactory: ") + why + QStringLiteral(": it is ended"));
            EndServer(known.pid);
        }
        QString started;
        if (!StartServer(executable, socketName, started)) return cannotCreate(err, started);
        connection = std::make_unique<ClientConnection>();
        if (!connection->Open(socketName, CurrentServer(), why, refused, stuck))
            return cannotCreate(err, why);
    }
    return std::make_shared<RemoteObjectFactory>(connection.release());
}

void Install()
{
    static PollServerCreator creator;
    ObjectFactoryCreatorSeam::install(&creator);
}

} // namespace pollclient
