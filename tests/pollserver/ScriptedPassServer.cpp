/*
 * Plays one client session: run() listens, takes a single connection, answers the hello, then
 * reads messages until Release or a failed read. Registrations fill m_modules, whose positions are
 * what a script's module index refers to, and a StartPoll message hands the same socket and reader
 * to pass(). Numbers of sent poll calls queue in m_ahead until readAnswers() has matched them.
 */
#include "ScriptedPassServer.h"

#include "ServerFixture.h"

#include "pollchannel/PollChannel.h"
#include "pollserver/client/ServerProcess.h"

#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>

namespace pstest {

using namespace pollchannel;

namespace {

constexpr int kScriptedWait = 30000;

// The next whole message from the program; false when none comes within the bound.
bool NextMessage(QLocalSocket& socket, MessageReader& reader, Message& message)
{
    QString problem;
    // Messages already buffered are handed out before the socket is read again, so two that arrive
    // in one read come back from two calls. The bound applies to each wait for data, not to the
    // whole message.
    for (;;) {
        const MessageReader::Status status = reader.Next(message, problem);
        if (status == MessageReader::Ready) return true;
        if (status != MessageReader::NeedMore) return false;
        if (socket.state() != QLocalSocket::ConnectedState || !socket.waitForReadyRead(kScriptedWait))
            return false;
        reader.Append(socket.readAll());
    }
}

} // namespace

ScriptedPassServer::ScriptedPassServer(QList<ScriptedEvent> events)
    : m_events(std::move(events)), m_secret(NewSecret())
{
    // The thread runs inside the program's own process, so that process id is the one to trust;
    // run() answers the hello with the same id and secret.
    pollclient::TrustServer(QCoreApplication::applicationPid(), m_secret);
}

ScriptedPassServer::~ScriptedPassServer()
{
    // run() uses the members, so the thread has to finish before they are destroyed.
    wait();
}

void ScriptedPassServer::run()
{
    QLocalServer server;
    const bool ok = ListenInTheServersPlace(server);
    // Released even when listening failed, so a test waiting on it wakes up.
    listening.release();
    if (!ok || !server.waitForNewConnection(kScriptedWait)) return;
    QLocalSocket* socket = server.nextPendingConnection();
    if (!AnswerHello(*socket, m_secret, qint32(QCoreApplication::applicationPid()))) return;
    MessageReader reader;
    Message message;
    while (NextMessage(*socket, reader, message)) {
        if (message.kind == MessageKind::SetModule) m_modules.append({message.integer(0), message.text(2)});
        if (message.kind == MessageKind::StartPoll) {
            m_pass = message.integer(2);
            m_driver = message.integer(0);
            pass(*socket, reader);
        }
        if (message.kind == MessageKind::Release) break;
    }
    socket->disconnectFromServer();
}

void ScriptedPassServer::pass(QLocalSocket& socket, MessageReader& reader)
{
    socket.write(Encode(PassStartedMessage()));
    for (const ScriptedEvent& event : m_events) {
        if (event.afterThePass) continue;
        if (event.polled && event.ahead) {
            if (event.module < 0 || event.module >= m_modules.size()) return;
            sendPollCall(socket, event);
            continue;
        }
        // Outstanding answers are drained first, or sendEvent() would take one for the EventDone
        // it waits for. With two calls ahead and then a raised event, both answers are read before
        // the event goes out.
        if (!readAnswers(socket, reader) || !sendEvent(socket, reader, event)) return;
    }
    if (!readAnswers(socket, reader)) return;
    socket.write(Encode(PassEndedMessage()));
    socket.flush();
    for (const ScriptedEvent& event : m_events)
        if (event.afterThePass && !sendEvent(socket, reader, event)) return;
    // Reached only when each scripted step succeeded; an early return leaves the semaphore
    // unreleased.
    passesEnded.release();
}

qint32 ScriptedPassServer::passOf(const ScriptedEvent& event) const
{
    // An explicit number wins over earlierPass: in pass 5 the flag alone gives 4, but a passNumber
    // of 9 gives 9.
    if (event.passNumber != 0) return event.passNumber;
    return event.earlierPass ? m_pass - 1 : m_pass;
}

void ScriptedPassServer::sendPollCall(QLocalSocket& socket, const ScriptedEvent& event)
{
    const auto& module = m_modules.at(event.module);
    const qint32 pollId = event.unknownId ? module.first + 1000 : module.first;
    const QString address = event.address.isEmpty() ? module.second : event.address;
    const QVariantList arguments{address, QString(), QStringLiteral("<Temperature Accuracy='0' />"),
                                 QString()};
    socket.write(Encode(PollCallMessage(++m_calls, m_driver, QStringLiteral("GetTemperature"), arguments,
                                        pollId, address, passOf(event), false)));
    socket.flush();
    // A call not marked ahead is queued too, because readAnswers() matches replies against this
    // list.
    m_ahead.append(m_calls);
}

bool ScriptedPassServer::readAnswers(QLocalSocket& socket, MessageReader& reader)
{
    while (!m_ahead.isEmpty()) {
        Message answer;
        if (!NextMessage(socket, reader, answer)) return false;
        if (answer.kind == MessageKind::StopPolling) continue;
        // Replies must follow the order of sending: after calls 1 and 2, a reply to 2 coming first
        // returns false.
        if ((answer.kind != MessageKind::DriverReply && answer.kind != MessageKind::CallStopped) ||
            answer.integer(0) != m_ahead.takeFirst())
            return false;
        answers.append(answer.kind);
    }
    return true;
}

bool ScriptedPassServer::sendEvent(QLocalSocket& socket, MessageReader& reader, const ScriptedEvent& event)
{
    if (event.module < 0 || event.module >= m_modules.size()) return false;
    if (event.polled) {
        sendPollCall(socket, event);
        return readAnswers(socket, reader);
    }
    const auto& module = m_modules.at(event.module);
    const qint32 pollId = event.unknownId ? module.first + 1000 : module.first;
    const QString address = event.address.isEmpty() ? module.second : event.address;
    socket.write(Encode(RaiseEventMessage(pollId, event.end ? kPollingEnd : kPollingError, address,
                                          event.value, passOf(event))));
    socket.flush();
    Message done;
    // Unlike in readAnswers(), a StopPolling read here is not passed over and makes the event
    // fail.
    return NextMessage(socket, reader, done) && done.kind == MessageKind::EventDone;
}

} // namespace pstest
