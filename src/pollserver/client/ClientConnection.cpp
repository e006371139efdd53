#include "pollserver/client/ClientConnection.h"

#include "core/colErreurs.h"
#include "core/mdlLog.h"
#include "pollserver/channel/PollChannel.h"
#include "radio/mdlGlobalVars.h"

#include <QDeadlineTimer>
#include <QLocalSocket>

namespace pollclient {

using namespace pollchannel;

namespace {

// How long creation waits for a server that accepted the connection to make the factory.
constexpr int kCreationWait = 30000;

const QString kModule = QStringLiteral("clsObjectFactory");

vb::Err lostConnection()
{
    return vb::makeErr(kErrLostConnection, LostConnectionText());
}

} // namespace

ClientConnection::ClientConnection(QObject* parent) : QObject(parent) {}

ClientConnection::~ClientConnection() = default;

bool ClientConnection::Open(const QString& socketName, QString& why)
{
    m_socket = new QLocalSocket(this);
    m_socket->connectToServer(socketName);
    if (!m_socket->waitForConnected(kCreationWait)) {
        why = m_socket->errorString();
        return false;
    }
    const QDeadlineTimer deadline(kCreationWait);
    for (;;) {
        m_reader.Append(m_socket->readAll());
        Message message;
        QString problem;
        const MessageReader::Status status = m_reader.Next(message, problem);
        if (status == MessageReader::Ready && message.kind == MessageKind::Created) {
            m_serverProcessId = message.integer(0);
            break;
        }
        if (status != MessageReader::NeedMore) {
            why = status == MessageReader::Garbled ? problem
                                                   : QStringLiteral("a message before the factory was made");
            mdlLog::LogError(kModule + QStringLiteral(": ") + UnreadableMessageText(why));
            return false;
        }
        if (!m_socket->waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())))) {
            why = QStringLiteral("the server closed the connection before it made the factory");
            return false;
        }
    }
    connect(m_socket, &QLocalSocket::readyRead, this, &ClientConnection::pump);
    connect(m_socket, &QLocalSocket::disconnected, this, [this] {
        pump();
        lose(m_reader.HasPartial() ? QStringLiteral("a message cut short by the end of the connection")
                                   : QString());
    });
    // what came with the factory's confirmation is served from the event loop
    QMetaObject::invokeMethod(this, &ClientConnection::pump, Qt::QueuedConnection);
    return true;
}

// The server keeps the first registration of an address; so does its mirror here, which gives the
// same clsPoll back without asking.
std::shared_ptr<clsPoll> ClientConnection::SetModule(asyncModuleType moduleType,
                                                     const QString& strAddressRadio,
                                                     const QString& strCheminRepeteurs,
                                                     const QString& strCommandFrame, vb::Err* err)
{
    if (m_lost || m_released) {
        if (err) *err = lostConnection();
        return nullptr;
    }
    if (const auto known = m_registry.Item(strAddressRadio)) return *known;
    auto poll = std::make_shared<clsPoll>(moduleType, strAddressRadio, strCheminRepeteurs, strCommandFrame);
    const qint32 id = ++m_nextPoll;
    if (!send(SetModuleMessage(id, moduleType, strAddressRadio, strCheminRepeteurs, strCommandFrame))) {
        if (err) *err = lostConnection();
        return nullptr;
    }
    m_polls.insert(id, poll);
    m_registry.Add(poll, strAddressRadio);
    return poll;
}

void ClientConnection::StartPoll(Lorvane::FamilyDriver* objLorvane, Lorvane::Modari* objModari)
{
    if (m_released) return;
    if (m_lost || !send(StartPollMessage(handleOf(objLorvane, nullptr), handleOf(nullptr, objModari)))) {
        record(QStringLiteral("StartPoll"));
        return;
    }
    m_passAsked = true;
}

void ClientConnection::SetStopPolling(bool stop)
{
    if (!m_lost && !m_released) send(StopPollingMessage(stop));
}

// The server ends the factory after its pass, which stops before its next module: what it asks
// meanwhile is still answered (its events reach no handler any more), and the connection goes
// once the server has closed it.
void ClientConnection::Release()
{
    if (m_released) return;
    m_released = true;
    m_owner = nullptr;
    m_polls.clear();
    m_registry.RemoveAll();
    if (m_lost || !m_socket) {
        deleteLater();
        return;
    }
    // released by an event's handler: the event is done, and the release comes with it
    const QByteArray bytes =
        (m_inEvent ? Encode(EventDoneMessage()) : QByteArray()) + Encode(ReleaseMessage());
    m_socket->write(bytes);
    m_socket->flush();
}

bool ClientConnection::send(const Message& message)
{
    const QByteArray bytes = Encode(message);
    if (!m_socket || bytes.isEmpty() || m_socket->write(bytes) != bytes.size()) return false;
    m_socket->flush();
    return true;
}

// Messages arriving while one is handled (its handler may pump the event loop) wait their turn.
void ClientConnection::pump()
{
    if (m_lost) return;
    m_reader.Append(m_socket->readAll());
    if (m_pumping) return;
    m_pumping = true;
    while (!m_lost) {
        Message message;
        QString problem;
        const MessageReader::Status status = m_reader.Next(message, problem);
        if (status == MessageReader::NeedMore) break;
        if (status == MessageReader::Garbled) {
            lose(problem);
            break;
        }
        dispatch(message);
    }
    m_pumping = false;
}

void ClientConnection::dispatch(const Message& message)
{
    switch (message.kind) {
    case MessageKind::PassStarted:
        m_polling = true;
        break;
    case MessageKind::PassEnded:
        m_polling = false;
        m_passAsked = false;
        ++m_passesEnded;
        break;
    case MessageKind::DriverCall:
        driverCall(message);
        break;
    case MessageKind::RaiseEvent:
        raiseEvent(message);
        break;
    default:
        lose(QStringLiteral("%1 where the server cannot send it")
                 .arg(QLatin1String(FindKind(qint32(message.kind))->name)));
        break;
    }
}

void ClientConnection::driverCall(const Message& message)
{
    if (!m_targets.contains(message.integer(1))) {
        lose(QStringLiteral("DriverCall to an object never handed over"));
        return;
    }
    QVariantList arguments = message.list(3);
    QVariant result;
    vb::Err err;
    if (!CallByName(m_targets.value(message.integer(1)), message.text(2), arguments, result, err))
        result = QVariant();
    send(DriverReplyMessage(message.integer(0), err.number, err.description, result, arguments));
}

void ClientConnection::raiseEvent(const Message& message)
{
    if (m_released) {
        send(EventDoneMessage());
        return;
    }
    const std::shared_ptr<clsPoll> poll = m_polls.value(message.integer(0));
    const qint32 dispatchId = message.integer(1);
    if (!poll || (dispatchId != kPollingEnd && dispatchId != kPollingError)) {
        lose(QStringLiteral("RaiseEvent of an unknown module or event"));
        return;
    }
    m_inEvent = true;
    if (dispatchId == kPollingEnd)
        emit poll->PollingEnd(message.text(2), message.text(3));
    else
        emit poll->PollingError(message.text(2), message.text(3));
    m_inEvent = false;
    // the handler may have released the factory
    if (!m_lost && !m_released) send(EventDoneMessage());
}

qint32 ClientConnection::handleOf(Lorvane::FamilyDriver* driver, Lorvane::Modari* modem)
{
    const void* object = driver ? static_cast<const void*>(driver) : static_cast<const void*>(modem);
    if (!object) return 0;
    qint32& handle = m_handles[object];
    if (handle == 0) {
        handle = qint32(m_handles.size());
        m_targets.insert(handle, DriverTarget{driver, modem});
    }
    return handle;
}

void ClientConnection::lose(const QString& problem)
{
    if (m_lost) return;
    m_lost = true;
    m_polling = false;
    if (!problem.isEmpty()) {
        mdlLog::LogError(kModule + QStringLiteral(": ") + UnreadableMessageText(problem));
        m_socket->disconnect(this);
        m_socket->abort();
    }
    if (m_released) {
        deleteLater();
        return;
    }
    if (m_passAsked) {
        m_passAsked = false;
        record(QStringLiteral("StartPoll"));
    }
}

// The record goes to the poll error list of the family whose slot holds the factory; a factory of
// no family has only the log.
void ClientConnection::record(const QString& procedure) const
{
    using mdlGlobalVars::PollFamily;
    for (int family = 0; family < mdlGlobalVars::kPollFamilyCount; ++family) {
        const PollFamily slot = PollFamily(family);
        if (m_owner && mdlGlobalVars::objPollFactory(slot).get() == m_owner) {
            mdlGlobalVars::colPollErreurs(slot).AddRuntime(lostConnection(), kModule, procedure);
            return;
        }
    }
    const vb::Err err = lostConnection();
    mdlLog::LogError(kModule + QLatin1Char('.') + procedure + QStringLiteral(" - ") +
                     QString::number(err.number) + QStringLiteral(": ") + err.description);
}

} // namespace pollclient
