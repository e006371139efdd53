#include "pollserver/client/PollServerClient.h"

#include "core/mdlLog.h"
#include "core/mdlResources.h"
#include "platform/Registry.h"
#include "pollchannel/PollChannel.h"
#include "pollserver/client/ClientConnection.h"
#include "pollserver/client/RemoteObjectFactory.h"
#include "pollserver/client/ServerProcess.h"

#include <QFileInfo>

namespace pollclient {

namespace {

constexpr qint32 kTextNotRegistered = 2181; // "... it is not registered. Run ... /regserver ..."
constexpr qint32 kTextMissing = 2182;       // "... %Path% is missing. Install the program again ..."
constexpr qint32 kTextSocketFolder = 2183;  // "... %Reason%. Make sure the temporary folder ..."
constexpr qint32 kTextNotStarted = 2184;    // "The polling server did not start: %Reason%. ..."
constexpr qint32 kTextRefused = 2185;   // "The polling server was refused: %Reason%. End that process ..."
constexpr qint32 kTextNoFactory = 2186; // "The polling server did not make the poll: %Reason%. ..."
constexpr qint32 kTextOtherRun = 2187;  // "Another run of the program (process %Run%) polls ..."

// Every refusal is error 429, as callers know it, with a text that says what happened and what to
// do; the log keeps the details.
std::shared_ptr<clsObjectFactory> cannotCreate(vb::Err* err, qint32 text, const QString& why,
                                               const QString& path = QString(),
                                               const ListenerProcesses& other = {})
{
    mdlLog::LogError(QStringLiteral("clsObjectFactory: the polling server cannot be created: ") + why);
    if (err)
        err->raise(vb::errCannotCreateObject,
                   mdlResources::GetResString(text,
                                              {QStringLiteral("%Reason%"), QStringLiteral("%Path%"),
                                               QStringLiteral("%Run%"), QStringLiteral("%Server%")},
                                              {why, path, other.run, other.server}));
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
    m_otherRun = false;
    const QString executable = RegisteredServer();
    if (executable.isEmpty())
        return cannotCreate(err, kTextNotRegistered, QStringLiteral("its class is not registered"));
    if (!QFileInfo(executable).isFile())
        return cannotCreate(err, kTextMissing, executable + QStringLiteral(" is missing"), executable);
    QString why;
    if (!pollchannel::PrepareSocketFolder(why)) return cannotCreate(err, kTextSocketFolder, why);
    const QString socketName = pollchannel::SocketName();
    bool refused = false;
    bool stuck = false;
    auto connection = std::make_unique<ClientConnection>();
    const TrustedServer known = CurrentServer();
    if (!known.isSet() || !connection->Open(socketName, known, why, refused, stuck)) {
        if (refused) return cannotCreate(err, kTextRefused, why);
        // a server that accepts and then says nothing is dead: it makes room for a new one
        if (stuck) {
            mdlLog::LogError(QStringLiteral("clsObjectFactory: ") + why + QStringLiteral(": it is ended"));
            EndServer(known.pid);
        }
        ListenerProcesses listener;
        switch (EndStaleServer(executable, socketName, why, listener)) {
        case Listener::OtherRun:
            m_otherRun = true;
            return cannotCreate(err, kTextOtherRun, why, QString(), listener);
        case Listener::Stranger:
            return cannotCreate(err, kTextRefused, why);
        case Listener::None:
            break;
        }
        QString started;
        if (!StartServer(executable, socketName, started)) return cannotCreate(err, kTextNotStarted, started);
        connection = std::make_unique<ClientConnection>();
        if (!connection->Open(socketName, CurrentServer(), why, refused, stuck))
            return cannotCreate(err, refused ? kTextRefused : kTextNoFactory, why);
    }
    return std::make_shared<RemoteObjectFactory>(connection.release());
}

ObjectFactoryCreator* Install()
{
    static PollServerCreator creator;
    ObjectFactoryCreatorSeam::install(&creator);
    return &creator;
}

} // namespace pollclient
