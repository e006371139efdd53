/*
 * Serves one client over its local socket, from the proof of the secret to the end of its factory.
 * Bytes come in through pump, which hands whole messages to take; take keeps the answers that a
 * call waits for and gives the rest to dispatch, which greets the client or drives the factory.
 * Calls and events going out wait in waitUntil, where pump still serves a stop or a release. Calls
 * share one rising number, and those sent ahead are held back until the next send or wait. Loss
 * and release both go through endFactory to finish, which emits Ended when no pass is running.
 */
#include "pollserver/server/FactoryChannel.h"

#include "pollchannel/PollChannel.h"
#include "pollchannel/SocketWrite.h"
#include "pollserver/server/RemoteObject.h"
#include "pollserver/server/clsObjectFactory.h"
#include "pollserver/server/mdlError.h"

#include <QCoreApplication>
#include <QLocalSocket>
#include <QTimer>

namespace PollHost {

using namespace pollchannel;

FactoryChannel::FactoryChannel(QLocalSocket* socket, const QByteArray& secret, QObject* parent)
    : QObject(parent), m_socket(socket), m_secret(secret)
{
    connect(m_socket, &QLocalSocket::readyRead, this, &FactoryChannel::pump);
    connect(m_socket, &QLocalSocket::disconnected, this, [this] {
        // The last bytes are read first, because pump does nothing once the loss is recorded.
        pump();
        lose(m_reader.HasPartial() ? QStringLiteral("a message cut short by the end of the connection")
                                   : QString());
    });
}

FactoryChannel::~FactoryChannel()
{
    // The factory goes while the other members still exist: its observer captures this, and its
    // polls were given this channel for their events.
    m_factory.reset();
}

void FactoryChannel::Start()
{
    QTimer::singleShot(kProofWait, this, [this] {
        // A factory exists only after an accepted Hello, so its absence means that the proof is
        // still outstanding.
        if (!m_factory && !m_ending) lose(QStringLiteral("no proof of the secret in time"));
    });
    // Bytes already waiting on the socket may bring no further readyRead, so they are read now.
    pump();
}

// The first message must be the client's Hello with the right answer to its challenge.
void FactoryChannel::greet(const Message& hello)
{
    // The kind is tested first, so the texts are read from a Hello only: text 0 is the challenge,
    // text 1 the client's answer to it.
    if (hello.kind != MessageKind::Hello ||
        !SameProof(hello.text(1), Proof(m_secret, hello.text(0), kClientSide))) {
        lose(QStringLiteral("a connection that does not prove the secret"));
        return;
    }
    m_factory = std::make_unique<clsObjectFactory>();
    m_factory->setPollingObserver([this](bool polling) {
        send(polling ? PassStartedMessage() : PassEndedMessage());
        // An ending that came during the pass is completed here. It is queued because finish
        // destroys the factory, which is still running this observer.
        if (!polling && m_ending)
            QMetaObject::invokeMethod(this, &FactoryChannel::finish, Qt::QueuedConnection);
    });
    // The server proves the secret in turn, on the same challenge but with its own side's mark.
    send(CreatedMessage(qint32(QCoreApplication::applicationPid()),
                        Proof(m_secret, hello.text(0), kServerSide)));
}

// Sends one call and blocks until its reply; with an event the request also carries the poll's
// cookie, address and pass number.
bool FactoryChannel::Invoke(qint32 handle, const QString& operation, QVariantList& arguments,
                            QVariant& result, vb::Err& err, const PollEvent* event)
{
    const qint32 call = ++m_nextCall;
    const Message request = event ? PollCallMessage(call, handle, operation, arguments, event->cookie,
                                                    event->address, m_pass, event->rawFrame)
                                  : DriverCallMessage(call, handle, operation, arguments);
    Message reply;
    if (!send(request) || !await(MessageKind::DriverReply, reply, err)) {
        // A failed await has set the error already; a failed send has not.
        if (!err) err.raise(kErrLostConnection, LostConnectionText());
        return false;
    }
    // take matches an awaited reply by its kind alone, so the number is checked here.
    if (reply.integer(0) != call) {
        lose(QStringLiteral("DriverReply of another call"));
        err.raise(kErrLostConnection, LostConnectionText());
        return false;
    }
    return takeReply(reply, arguments, result, err);
}

// The reply's error, or its result and the arguments as the call left them, as many as it was given.
bool FactoryChannel::takeReply(const Message& reply, QVariantList& arguments, QVariant& result, vb::Err& err)
{
    // Checked before the error code, so a reply that reports an error must carry the full list
    // too: a call with two arguments needs two back.
    if (reply.list(4).size() != arguments.size()) {
        lose(QStringLiteral("DriverReply of another call"));
        err.raise(kErrLostConnection, LostConnectionText());
        return false;
    }
    // On an error, result and arguments keep what they held before.
    if (reply.integer(1) != 0) {
        err.raise(reply.integer(1), reply.text(2));
        return false;
    }
    result = reply.value(3);
    arguments = reply.list(4);
    return true;
}

qint32 FactoryChannel::SendAhead(qint32 handle, const QString& operation, const QVariantList& arguments,
                                 const PollEvent& event)
{
    // The call is only encoded into m_corked, so several can leave in one write. After a loss it
    // still gets a number and an entry in m_ahead, which lets TakeAhead find it in its turn and
    // report the loss.
    const qint32 call = ++m_nextCall;
    m_ahead.emplace_back(call, arguments.size());
    if (!m_lost)
        m_corked += Encode(PollCallMessage(call, handle, operation, arguments, event.cookie, event.address,
                                           m_pass, event.rawFrame));
    return call;
}

bool FactoryChannel::TakeAhead(qint32 call, QVariantList& arguments, QVariant& result, bool& made,
                               vb::Err& err)
{
    made = true;
    // Tickets are taken strictly in the order they were given, since the front of m_answers
    // belongs to the front of m_ahead.
    if (m_ahead.empty() || m_ahead.front().first != call) {
        err.raise(kErrLostConnection, LostConnectionText());
        return false;
    }
    const qsizetype count = m_ahead.front().second;
    waitUntil([this] { return !m_answers.empty(); });
    // Removed only after the wait, because take compares the sizes of both queues to find the call
    // an answer belongs to. It is removed without an answer too, so that the next ticket is at the
    // front.
    m_ahead.pop_front();
    // No answer after the wait means the connection is lost. Only the first such call raises the
    // error: with 5, 6 and 7 sent and only 5 answered, 5 gives its reply, 6 the error, and 7 comes
    // back as not made.
    if (m_answers.empty()) {
        // the server would have sent no call after the one the loss left unanswered
        if (m_lossTold) {
            made = false;
            return true;
        }
        m_lossTold = true;
        err.raise(kErrLostConnection, LostConnectionText());
        return false;
    }
    const Message answer = std::move(m_answers.front());
    m_answers.pop_front();
    if (answer.kind == MessageKind::CallStopped) {
        made = false;
        return true;
    }
    // takeReply compares only the size and then replaces the list, so blanks in the number sent
    // are enough.
    arguments = QVariantList(count);
    return takeReply(answer, arguments, result, err);
}

bool FactoryChannel::PollingEnd(qint32 cookie, const QString& strAddressRadio, const QString& strPollingValue,
                                vb::Err& err)
{
    return raise(cookie, kPollingEnd, strAddressRadio, strPollingValue, err);
}

bool FactoryChannel::PollingError(qint32 cookie, const QString& strAddressRadio, const QString& strErrorValue,
                                  vb::Err& err)
{
    return raise(cookie, kPollingError, strAddressRadio, strErrorValue, err);
}

// The event is raised once the client says its handler has returned.
bool FactoryChannel::raise(qint32 cookie, qint32 dispatchId, const QString& address, const QString& value,
                           vb::Err& err)
{
    Message done;
    if (send(RaiseEventMessage(cookie, dispatchId, address, value, m_pass)) &&
        await(MessageKind::EventDone, done, err))
        return true;
    if (!err) err.raise(kErrLostConnection, LostConnectionText());
    return false;
}

bool FactoryChannel::send(const Message& message)
{
    if (m_lost) return false;
    // Calls held back go in front of the message, which keeps the calls on the wire in the order
    // of their numbers.
    QByteArray bytes = std::move(m_corked);
    m_corked.clear();
    return WriteNow(*m_socket, bytes + Encode(message));
}

// The calls sent ahead go before any wait; a connection that refuses them is lost.
bool FactoryChannel::flush()
{
    // With nothing to write, the result only says whether the connection still stands.
    if (m_corked.isEmpty() || m_lost) return !m_lost;
    const QByteArray bytes = std::move(m_corked);
    m_corked.clear();
    if (WriteNow(*m_socket, bytes)) return true;
    lose(QString());
    return false;
}

bool FactoryChannel::await(MessageKind kind, Message& reply, vb::Err& err)
{
    // Tells take which kind to keep in m_reply; it is cleared after the wait, so a later message
    // of that kind is not kept.
    m_awaiting = kind;
    m_reply.reset();
    waitUntil([this] { return m_reply.has_value(); });
    m_awaiting.reset();
    if (!m_reply) {
        err.raise(kErrLostConnection, LostConnectionText());
        return false;
    }
    reply = std::move(*m_reply);
    m_reply.reset();
    return true;
}

// Serves whatever else comes in meanwhile, in order; only the connection's end stops the wait.
bool FactoryChannel::waitUntil(const std::function<bool()>& arrived)
{
    // The client cannot answer calls that are still held back.
    flush();
    // The answer may have been received already, and waitForReadyRead reports new data only.
    pump();
    while (!arrived() && !m_lost) {
        // The bound applies to each silence, not to the whole wait: whatever arrives starts it
        // again.
        const bool more = m_socket->waitForReadyRead(kPassSilenceBound);
        pump();
        // The wait can fail although pump has just delivered the answer, so arrived is asked again
        // before the connection is given up.
        if (!more && !arrived()) {
            if (m_socket->state() == QLocalSocket::ConnectedState)
                lose(QStringLiteral("no answer from the main program in %1 ms").arg(kPassSilenceBound));
            else
                lose(m_reader.HasPartial() ? QStringLiteral("a message cut short") : QString());
        }
    }
    return arrived();
}

// An answer of a call sent ahead must be the next one's; any other answer is awaited or misplaced.
void FactoryChannel::take(Message& message)
{
    const bool answer = message.kind == MessageKind::DriverReply || message.kind == MessageKind::CallStopped;
    // m_answers.size() is the index in m_ahead of the oldest call without an answer. These come
    // before an awaited reply, as their calls were sent earlier.
    if (answer && m_answers.size() < m_ahead.size()) {
        if (message.integer(0) == m_ahead[m_answers.size()].first)
            m_answers.push_back(std::move(message));
        else
            lose(misplaced(message));
    } else if (m_awaiting && message.kind == *m_awaiting && !m_reply) {
        // A second message of this kind before the reply is collected is not kept, and ends the
        // connection in one of the branches below.
        m_reply = std::move(message);
    } else if (answer) {
        lose(misplaced(message));
    } else {
        dispatch(message);
    }
}

// The calls go out numbered in order: an answer's number says whether its call is yet to be sent,
// was answered already, or is answered before a call sent earlier.
QString FactoryChannel::misplaced(const Message& answer) const
{
    const QLatin1String kind(FindKind(qint32(answer.kind))->name);
    const qint32 call = answer.integer(0);
    // The lowest number that may still be answered. With calls up to 6 sent, 4 to 6 of them ahead
    // and 4 answered, next is 5: an answer 7 is not yet sent, 4 is already answered, and 6 is out
    // of order.
    const qint32 next = m_answers.size() < m_ahead.size() ? m_ahead[m_answers.size()].first : m_nextCall + 1;
    if (call <= 0 || call > m_nextCall) return QStringLiteral("%1 of a call not yet sent").arg(kind);
    if (call < next) return QStringLiteral("%1 of a call already answered").arg(kind);
    return QStringLiteral("%1 out of the order of the calls").arg(kind);
}

void FactoryChannel::pump()
{
    if (m_lost || m_finished) return;
    m_reader.Append(m_socket->readAll());
    // A pump called while a message is being handled only adds its bytes, so no message is handled
    // inside the handling of another.
    if (m_pumping) return;
    m_pumping = true;
    QString problem;
    // Draining stops as soon as a message has lost the connection; problem is set for bytes that
    // do not read as a message.
    if (!m_reader.Drain([this] { return !m_lost; }, [this](Message& message) { take(message); }, problem))
        lose(problem);
    m_pumping = false;
}

void FactoryChannel::dispatch(const Message& message)
{
    if (!m_factory) {
        // Once the channel is ending, a late greeting no longer makes a factory.
        if (!m_ending) greet(message);
        return;
    }
    switch (message.kind) {
    case MessageKind::SetModule: {
        const std::shared_ptr<clsPoll> poll =
            m_factory->SetModule(message.integer(1), message.text(2), message.text(3), message.text(4));
        // A poll that already reports its events keeps its receiver and cookie.
        if (poll && !poll->IsAdvised()) poll->Advise(this, message.integer(0));
        break;
    }
    case MessageKind::StartPoll:
        // the factory ignores a StartPoll during a pass: the pass keeps the number it started with
        if (!m_factory->Polling()) m_pass = message.integer(2);
        m_factory->StartPoll(object(message.integer(0)), object(message.integer(1)));
        break;
    case MessageKind::StopPolling:
        m_factory->setStopPolling(message.flag(0));
        break;
    case MessageKind::Release:
        endFactory();
        break;
    default:
        lose(QStringLiteral("%1 where the main program cannot send it")
                 .arg(QLatin1String(FindKind(qint32(message.kind))->name)));
        break;
    }
}

std::shared_ptr<DriverObject> FactoryChannel::object(qint32 handle)
{
    if (handle == 0) return nullptr;
    // The entry is made on first use and filled through the reference, so a handle means the same
    // RemoteObject until finish clears the map.
    std::shared_ptr<DriverObject>& known = m_objects[handle];
    if (!known) known = std::make_shared<RemoteObject>(*this, handle);
    return known;
}

// The problem, when there is one, is a message that could not be read: it is logged, and the
// connection is dropped as if it had closed.
void FactoryChannel::lose(const QString& problem)
{
    if (m_lost) return;
    // Set before the abort, which can signal the disconnection and so come back here.
    m_lost = true;
    if (!problem.isEmpty()) {
        mdlError::ErrorLog(QStringLiteral("FactoryChannel"), QStringLiteral("ReadMessage"),
                           kErrUnreadableMessage, UnreadableMessageText(problem), 0);
        m_socket->abort();
    }
    endFactory();
}

// A factory never ends during a pass: the pass stops before its next module and ends it then.
void FactoryChannel::endFactory()
{
    // Set before the stop, so that the observer finds it when the pass ends and queues finish.
    m_ending = true;
    if (!m_factory) {
        QMetaObject::invokeMethod(this, &FactoryChannel::finish, Qt::QueuedConnection);
        return;
    }
    m_factory->setStopPolling(true);
    if (!m_factory->Polling()) QMetaObject::invokeMethod(this, &FactoryChannel::finish, Qt::QueuedConnection);
}

void FactoryChannel::finish()
{
    // finish can be queued twice, by a release and then a loss; the second does nothing. During a
    // pass it leaves the work to the observer's call.
    if (m_finished || (m_factory && m_factory->Polling())) return;
    m_finished = true;
    m_factory.reset();
    m_objects.clear();
    if (m_socket->state() != QLocalSocket::UnconnectedState) {
        // Messages still buffered are pushed out before the connection closes.
        m_socket->flush();
        m_socket->disconnectFromServer();
    }
    emit Ended();
}

} // namespace PollHost
