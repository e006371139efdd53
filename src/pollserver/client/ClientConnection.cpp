#include "pollserver/client/ClientConnection.h"

#include "core/clsErreur.h"
#include "core/colErreurs.h"
#include "core/mdlLog.h"
#include "core/mdlResources.h"
#include "platform/Clock.h"
#include "platform/PromptService.h"
#include "pollchannel/PollChannel.h"
#include "pollchannel/PollOutcome.h"
#include "pollchannel/SocketWrite.h"
#include "radio/mdlGlobalVars.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QLocalSocket>

#include <atomic>

namespace pollclient {

using namespace pollchannel;

namespace {

// How long creation waits for the server to accept the connection.
constexpr int kCreationWait = 30000;

const QString kModule = QStringLiteral("clsObjectFactory");
// The server answers the main program within milliseconds (the radio exchanges are the main
// program's own): silent for this long in a pass, it is not answering.
constexpr qint64 kAnswerBound = 5000;
constexpr qint32 kTextPassLost = 41100;
constexpr qint32 kTextAnswerRefused = 41131; // "... for %Address% was refused ...: %Reason%."
constexpr qint32 kTextOutsideThePass = 41132;
constexpr qint32 kTextNotAsked = 41133;
constexpr qint32 kTextAnsweredAlready = 41134;
constexpr qint32 kTextAnotherPass = 41135;    // "it answers pass %Pass%, and this pass is %Current%"
constexpr qint32 kTextAnswersRefused = 41136; // "%First% In all, %Count% answers of this pass ..."

int& silenceBound()
{
    static int bound = kPassSilenceBound;
    return bound;
}

// Passes are numbered once for the program's run, across every connection: a replaced server's
// pass replayed into a new connection never bears the new pass's number.
qint32 nextPassNumber()
{
    static std::atomic<qint32> passes{0};
    return ++passes;
}

vb::Err lostConnection()
{
    return vb::makeErr(kErrLostConnection, LostConnectionText());
}

} // namespace

int PassSilenceBound()
{
    return silenceBound();
}

void SetPassSilenceBound(int milliseconds)
{
    silenceBound() = milliseconds > 0 ? milliseconds : kPassSilenceBound;
}

// A server that has not proved itself within the handshake bound is stuck, as the server holds
// its own side to; a server silent for longer than a pass may be is dead anyway.
int CreationBound()
{
    return qMin(kProofWait, PassSilenceBound());
}

ClientConnection::ClientConnection(QObject* parent) : QObject(parent)
{
    m_watch.setSingleShot(true);
    connect(&m_watch, &QTimer::timeout, this, &ClientConnection::checkSilence);
}

ClientConnection::~ClientConnection() = default;

bool ClientConnection::Open(const QString& socketName, const TrustedServer& server, QString& why,
                            bool& refused, bool& stuck)
{
    refused = false;
    stuck = false;
    m_socket = new QLocalSocket(this);
    m_socket->connectToServer(socketName);
    if (!m_socket->waitForConnected(kCreationWait)) {
        why = m_socket->errorString();
        return false;
    }
    const auto refuse = [&](const QString& reason) {
        m_socket->abort();
        why = reason;
        refused = true;
        return false;
    };
    PeerCredentials peer;
    if (!PeerOf(m_socket->socketDescriptor(), peer) || peer.uid != OwnUid() || !server.isSet() ||
        peer.pid != server.pid)
        return refuse(QStringLiteral("the process listening on %1 is not the server this program started")
                          .arg(socketName));
    const QString challenge = QString::fromLatin1(NewChallenge());
    if (!send(HelloMessage(challenge, Proof(server.secret, challenge, kClientSide)))) {
        why = m_socket->errorString();
        return false;
    }
    const int bound = CreationBound();
    const QDeadlineTimer deadline(bound);
    for (;;) {
        m_reader.Append(m_socket->readAll());
        Message message;
        QString problem;
        const MessageReader::Status status = m_reader.Next(message, problem);
        if (status == MessageReader::Ready && message.kind == MessageKind::Created) {
            if (message.integer(0) != server.pid ||
                !SameProof(message.text(1), Proof(server.secret, challenge, kServerSide)))
                return refuse(QStringLiteral("the server on %1 does not prove the secret").arg(socketName));
            m_serverProcessId = message.integer(0);
            break;
        }
        if (status != MessageReader::NeedMore) {
            why = status == MessageReader::Garbled ? problem
                                                   : QStringLiteral("a message before the factory was made");
            mdlLog::LogError(kModule + QStringLiteral(": ") + UnreadableMessageText(why));
            return false;
        }
        if (!waitForBytes(int(qMax<qint64>(1, deadline.remainingTime())))) {
            stuck = m_socket->state() == QLocalSocket::ConnectedState;
            why = stuck ? QStringLiteral("the server did not answer in %1 ms").arg(bound)
                        : QStringLiteral("the server closed the connection before it made the factory");
            m_socket->abort();
            return false;
        }
    }
    connect(m_socket, &QLocalSocket::readyRead, this, &ClientConnection::pump);
    connect(m_socket, &QLocalSocket::disconnected, this, [this] {
        const platform::HandlerScope handler;
        pump();
        lose(m_reader.HasPartial() ? QStringLiteral("a message cut short by the end of the connection")
                                   : QString());
    });
    // what came with the factory's confirmation is served from the event loop
    QMetaObject::invokeMethod(this, &ClientConnection::pump, Qt::QueuedConnection);
    return true;
}

// The window goes on painting while creation waits; what the user does waits for its end.
bool ClientConnection::waitForBytes(int milliseconds)
{
    if (m_socket->bytesAvailable() > 0) return true;
    if (m_socket->state() != QLocalSocket::ConnectedState) return false;
    QEventLoop loop;
    QTimer bound;
    bound.setSingleShot(true);
    connect(&bound, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(m_socket, &QLocalSocket::readyRead, &loop, &QEventLoop::quit);
    connect(m_socket, &QLocalSocket::disconnected, &loop, &QEventLoop::quit);
    bound.start(milliseconds);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return m_socket->bytesAvailable() > 0;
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
    if (m_lost) {
        record(QStringLiteral("StartPoll"));
        return;
    }
    // a pass asked for and not yet ended keeps its number: the server arms one pass for both
    const bool idle = !m_passAsked && !m_polling;
    const qint32 pass = idle ? nextPassNumber() : m_pass;
    const bool sent =
        send(StartPollMessage(handleOf(objLorvane, nullptr), handleOf(nullptr, objModari), pass));
    // A server that ended with another factory's pass shows it only now, as this pass is asked:
    // nothing was asked, and the caller finds the factory lost.
    if (m_lost) return;
    if (!sent) {
        record(QStringLiteral("StartPoll"));
        return;
    }
    // the silence of a pass counts from its asking
    m_passAsked = true;
    if (!idle) return;
    // An idle server clears its flag at this StartPoll. One asked already may be passing, and then
    // keeps its flag: the flag stands here too, so that no call sent ahead is made after a stop.
    m_stopAsked = false;
    m_pass = pass;
    // the modules registered now are the ones this pass asks, once each
    m_asked = QSet<qint32>(m_polls.keyBegin(), m_polls.keyEnd());
    m_answered.clear();
    m_refusedRecord.reset();
    m_refusedFirst.clear();
    m_refusedCount = 0;
    heard();
}

bool ClientConnection::Polling()
{
    checkSilence();
    return !m_lost && (m_polling || m_passAsked);
}

bool ClientConnection::Answering() const
{
    if (m_lost || m_busy > 0 || !(m_polling || m_passAsked)) return true;
    return platform::clock().TickCount() - m_heardAt < kAnswerBound;
}

// The server takes the flag before the answer of the call now made, if any: the calls it sent
// ahead are not made while it stands.
void ClientConnection::SetStopPolling(bool stop)
{
    if (m_lost || m_released) return;
    m_stopAsked = stop;
    send(StopPollingMessage(stop));
}

// The socket's own wait of no time reads what has come and sees the end of the connection, whose
// handlers then run as the event loop would run them.
void ClientConnection::Settle()
{
    if (m_lost || m_released || !m_socket || m_socket->state() != QLocalSocket::ConnectedState) return;
    m_socket->waitForReadyRead(0);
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
    const QByteArray bytes = m_eventAnswer + Encode(ReleaseMessage());
    WriteNow(*m_socket, bytes);
    heard();
}

bool ClientConnection::send(const Message& message)
{
    return sendBytes(Encode(message));
}

bool ClientConnection::sendBytes(const QByteArray& bytes)
{
    return m_socket && WriteNow(*m_socket, bytes);
}

// Messages arriving while one is handled (its handler may pump the event loop) wait their turn.
void ClientConnection::pump()
{
    // what the events' handlers show waits until this handler has returned
    const platform::HandlerScope handler;
    if (m_lost) return;
    const QByteArray bytes = m_socket->readAll();
    if (!bytes.isEmpty()) heard();
    m_reader.Append(bytes);
    if (m_pumping) return;
    m_pumping = true;
    QString problem;
    if (!m_reader.Drain([this] { return !m_lost; }, [this](Message& message) { dispatch(message); }, problem))
        lose(problem);
    m_pumping = false;
}

void ClientConnection::dispatch(const Message& message)
{
    switch (message.kind) {
    case MessageKind::PassStarted:
        m_polling = true;
        emit PassStarted();
        break;
    case MessageKind::PassEnded:
        m_polling = false;
        m_passAsked = false;
        ++m_passesEnded;
        emit PassEnded();
        break;
    case MessageKind::DriverCall:
        driverCall(message);
        break;
    case MessageKind::RaiseEvent:
        raiseEvent(message);
        break;
    case MessageKind::PollCall:
        pollCall(message);
        break;
    default:
        lose(QStringLiteral("%1 where the server cannot send it")
                 .arg(QLatin1String(FindKind(qint32(message.kind))->name)));
        break;
    }
}

// False, the connection lost, for an object the program never handed over.
bool ClientConnection::call(const Message& message, QVariantList& arguments, QVariant& result, vb::Err& err)
{
    if (!m_targets.contains(message.integer(1))) {
        lose(QStringLiteral("%1 to an object never handed over")
                 .arg(QLatin1String(FindKind(qint32(message.kind))->name)));
        return false;
    }
    arguments = message.list(3);
    ++m_busy;
    if (!CallByName(m_targets.value(message.integer(1)), message.text(2), arguments, result, err))
        result = QVariant();
    --m_busy;
    return true;
}

void ClientConnection::driverCall(const Message& message)
{
    QVariantList arguments;
    QVariant result;
    vb::Err err;
    if (!call(message, arguments, result, err)) return;
    send(DriverReplyMessage(message.integer(0), err.number, err.description, result, arguments));
    heard();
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
    raise(message.integer(0), *poll, dispatchId, message.text(2), message.text(3), message.integer(4),
          Encode(EventDoneMessage()));
}

// The call is made, and the event its outcome gives raised as a RaiseEvent would raise it; the
// call's reply answers both. A call whose outcome does not read raises nothing: the server logs it.
// Nor does a call whose server ended meanwhile, which would never have sent the event; one whose
// server had ended before it is not made. The server sends a pass's calls ahead of their answers:
// one that comes after the program asked the pass to stop, or released the factory, would not have
// been sent, and is answered as not made.
void ClientConnection::pollCall(const Message& message)
{
    const std::shared_ptr<clsPoll> poll = m_polls.value(message.integer(4));
    if (!poll && !m_released) {
        lose(QStringLiteral("PollCall of an unknown module"));
        return;
    }
    if (m_released || m_stopAsked) {
        if (!m_lost) send(CallStoppedMessage(message.integer(0)));
        heard();
        return;
    }
    // A call sent ahead by a server that has ended since would never be answered: it is not made,
    // and the connection's end tells the pass lost.
    if (PeerHasClosed(*m_socket)) return;
    QVariantList arguments;
    QVariant result;
    vb::Err err;
    if (!call(message, arguments, result, err)) return;
    const QByteArray reply =
        Encode(DriverReplyMessage(message.integer(0), err.number, err.description, result, arguments));
    PollOutcome outcome;
    vb::Err unread;
    if (err || !ReadPollOutcome(message.flag(7), result, arguments, outcome, unread) ||
        PeerHasClosed(*m_socket)) {
        sendBytes(reply);
        heard();
        return;
    }
    raise(message.integer(4), *poll, outcome.dispatchId(), message.text(5), outcome.value(),
          message.integer(6), reply);
}

// The answer goes once the handler has returned, or with the release its handler made.
void ClientConnection::raise(qint32 pollId, clsPoll& poll, qint32 dispatchId, const QString& address,
                             const QString& value, qint32 pass, const QByteArray& answer)
{
    const QString reason = refusal(pollId, poll, address, pass);
    if (!reason.isEmpty()) {
        refuse(address, reason);
        if (!m_lost && !m_released) sendBytes(answer);
        heard();
        return;
    }
    m_answered.insert(pollId);
    m_eventAnswer = answer;
    ++m_busy;
    if (dispatchId == kPollingEnd)
        emit poll.PollingEnd(address, value);
    else
        emit poll.PollingError(address, value);
    --m_busy;
    m_eventAnswer.clear();
    // the handler may have released the factory
    if (!m_lost && !m_released) sendBytes(answer);
    heard();
}

// An answer is taken once for each module the pass asked, and only while that pass runs: another
// build's server, or a faulty one, may send more, or replay an answer of an earlier pass.
QString ClientConnection::refusal(qint32 pollId, const clsPoll& poll, const QString& address,
                                  qint32 pass) const
{
    if (!m_polling) return mdlResources::GetResString(kTextOutsideThePass);
    if (pass != m_pass)
        return mdlResources::GetResString(
            kTextAnotherPass, {QStringLiteral("%Pass%"), QStringLiteral("%Current%")}, {pass, m_pass});
    if (!m_asked.contains(pollId) || address.compare(poll.AddressRadio(), Qt::CaseInsensitive) != 0)
        return mdlResources::GetResString(kTextNotAsked);
    if (m_answered.contains(pollId)) return mdlResources::GetResString(kTextAnsweredAlready);
    return QString();
}

// Nothing of the answer reaches its reader. The run's errors say it once a pass: the first refused
// answer, and how many the pass refused in all, however many addresses a faulty server makes up.
void ClientConnection::refuse(const QString& address, const QString& reason)
{
    ++m_refusedCount;
    if (m_refusedCount == 1) {
        m_refusedFirst = mdlResources::GetResString(
            kTextAnswerRefused, {QStringLiteral("%Address%"), QStringLiteral("%Reason%")}, {address, reason});
        m_refusedRecord = record(QStringLiteral("RaiseEvent"), m_refusedFirst);
        return;
    }
    if (m_refusedRecord)
        m_refusedRecord->setSzDescription(mdlResources::GetResString(
            kTextAnswersRefused, {QStringLiteral("%First%"), QStringLiteral("%Count%")},
            {m_refusedFirst, m_refusedCount}));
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

// Only the clock restarts here: the watch, once running, looks again when it runs out, so that a
// message costs no timer of its own.
void ClientConnection::heard()
{
    m_quiet.start();
    m_heardAt = platform::clock().TickCount();
    if (!m_lost && !m_watch.isActive() && (m_polling || m_passAsked || m_released))
        m_watch.start(PassSilenceBound());
}

// Looked at whenever Polling is asked and when the watch runs out; never while the main program
// itself handles the server's request.
void ClientConnection::checkSilence()
{
    const platform::HandlerScope handler;
    if (m_lost || m_busy > 0 || !(m_polling || m_passAsked || m_released) || !m_quiet.isValid()) return;
    const qint64 quiet = m_quiet.elapsed();
    if (quiet < PassSilenceBound()) {
        if (!m_watch.isActive()) m_watch.start(int(PassSilenceBound() - quiet));
        return;
    }
    mdlLog::LogError(kModule + QStringLiteral(": the polling server gave no message for %1 ms and is ended")
                                   .arg(PassSilenceBound()));
    EndServer(m_serverProcessId);
    m_socket->disconnect(this);
    m_socket->abort();
    lose(QString());
}

bool ClientConnection::AnsweredInPass(const clsPoll& poll) const
{
    for (auto it = m_polls.cbegin(); it != m_polls.cend(); ++it)
        if (it.value().get() == &poll) return m_answered.contains(it.key());
    return false;
}

void ClientConnection::lose(const QString& problem)
{
    if (m_lost) return;
    m_lost = true;
    m_polling = false;
    m_watch.stop();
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
        emit PassLost();
    }
}

// The record goes to the poll error list of the family whose slot holds the factory, in the
// program's words (the pass is lost, whatever the server's end was called); a factory of no family
// has only the log.
void ClientConnection::record(const QString& procedure) const
{
    const vb::Err err = lostConnection();
    record(procedure, mdlResources::GetResString(kTextPassLost),
           QString::number(err.number) + QStringLiteral(": ") + err.description);
}

std::shared_ptr<clsErreur> ClientConnection::record(const QString& procedure, const QString& text,
                                                    const QString& logged) const
{
    using mdlGlobalVars::PollFamily;
    for (int family = 0; family < mdlGlobalVars::kPollFamilyCount; ++family) {
        const PollFamily slot = PollFamily(family);
        if (m_owner && mdlGlobalVars::objPollFactory(slot).get() == m_owner)
            return mdlGlobalVars::colPollErreurs(slot).AddBusiness(text, kModule, procedure);
    }
    mdlLog::LogError(kModule + QLatin1Char('.') + procedure + QStringLiteral(" - ") +
                     (logged.isEmpty() ? text : logged));
    return nullptr;
}

} // namespace pollclient
