#include "ServerFixture.h"

#include "support/ProcessEnd.h"

#include "core/clsErreur.h"
#include "core/colErreurs.h"
#include "core/mdlLog.h"
#include "core/mdlResources.h"
#include "pollchannel/PollChannel.h"
#include "pollchannel/PollMessage.h"
#include "pollserver/client/ClientConnection.h"
#include "pollserver/client/ServerProcess.h"
#include "pollserver/server/clsObjectFactory.h"
#include "radio/mdlGlobalVars.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSemaphore>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <functional>

namespace globals = mdlGlobalVars;
using globals::PollFamily;
using namespace pollchannel;

namespace pstest {
namespace {

const QString kCalden = QStringLiteral("00192A100002");

QByteArray framedKind(qint32 kind)
{
    QByteArray bytes = Encode(PassStartedMessage());
    for (int i = 0; i < 4; ++i)
        bytes[4 + i] = char((quint32(kind) >> (24 - 8 * i)) & 0xFF);
    return bytes;
}

// A stand-in server on its own thread that speaks the channel as told: it makes the factory, and
// when the client asks for a pass it starts one with a driver call; the client's reply is kept and
// answered with what the test gives (a message that cannot be read). The program trusts it as the
// server it started.
class ScriptedServer : public QThread
{
public:
    explicit ScriptedServer(QByteArray afterReply) : m_afterReply(std::move(afterReply))
    {
        pollclient::TrustServer(QCoreApplication::applicationPid(), m_secret);
    }
    ~ScriptedServer() override { wait(); }

    QSemaphore listening;
    Message reply; // the client's DriverReply

protected:
    void run() override
    {
        QLocalServer server;
        const bool ok = ListenInTheServersPlace(server);
        listening.release();
        if (!ok || !server.waitForNewConnection(60000)) return;
        QLocalSocket* socket = server.nextPendingConnection();
        if (!AnswerHello(*socket, m_secret, qint32(QCoreApplication::applicationPid()))) return;
        MessageReader reader;
        while (socket->state() == QLocalSocket::ConnectedState && socket->waitForReadyRead(60000)) {
            reader.Append(socket->readAll());
            Message message;
            QString problem;
            while (reader.Next(message, problem) == MessageReader::Ready) {
                if (message.kind == MessageKind::StartPoll)
                    socket->write(Encode(PassStartedMessage()) +
                                  Encode(DriverCallMessage(
                                      7, message.integer(0), QStringLiteral("GetTemperature"),
                                      {kCalden, QString(), QStringLiteral("<Temperature Accuracy='0' />"),
                                       QString()})));
                if (message.kind == MessageKind::DriverReply) {
                    reply = message;
                    socket->write(m_afterReply);
                }
            }
            socket->flush();
        }
    }

private:
    QByteArray m_afterReply;
    QByteArray m_secret = NewSecret();
};

// The main program's end of a connection to the real server, spoken by hand: it registers
// modules, asks for a pass with its driver's handle, and reads what the server sends.
class RawClient
{
public:
    bool Open()
    {
        socket.connectToServer(SocketName());
        return socket.waitForConnected(60000) && Greet(socket, pollclient::CurrentServer().secret);
    }
    void Send(const QByteArray& bytes)
    {
        socket.write(bytes);
        socket.flush();
    }
    // The next message; false when none comes within the bound.
    bool Next(Message& message)
    {
        QString problem;
        for (;;) {
            const MessageReader::Status status = reader.Next(message, problem);
            if (status != MessageReader::NeedMore) return status == MessageReader::Ready;
            if (socket.state() != QLocalSocket::ConnectedState || !socket.waitForReadyRead(60000))
                return false;
            reader.Append(socket.readAll());
        }
    }
    // Registers that many temperature modules and asks for a pass; the ids of the poll calls that
    // come before the first answer, as many as are asked for.
    bool StartPass(int modules, int calls, QList<qint32>& ids)
    {
        if (registered == 0)
            for (int i = 0; i < modules; ++i)
                Send(Encode(SetModuleMessage(++registered, asyncCalden,
                                             QStringLiteral("00192A10%1").arg(i, 4, 16, QLatin1Char('0')),
                                             QString(), QString())));
        Send(Encode(StartPollMessage(1, 0, ++passes)));
        Message message;
        if (!Next(message) || message.kind != MessageKind::PassStarted) return false;
        while (ids.size() < calls) {
            if (!Next(message) || message.kind != MessageKind::PollCall) return false;
            ids.append(message.integer(0));
        }
        return true;
    }
    QByteArray Answer(qint32 call) const
    {
        return Encode(DriverReplyMessage(
            call, 0, QString(), true,
            {kCalden, QString(), QStringLiteral("<Temperature Temp0='4.5' />"), QString()}));
    }

    QLocalSocket socket;
    MessageReader reader;
    qint32 registered = 0;
    qint32 passes = 0;
};

class LostConnection : public ServerTest
{
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        mdlLog::blnErrorLog = true;
    }
    void TearDown() override
    {
        pollclient::SetPassSilenceBound(0);
        mdlLog::blnErrorLog = false;
        ServerTest::TearDown();
    }

    QStringList CaldenModules() const
    {
        QStringList modules;
        for (const QString& address : field->Addresses())
            if (field->FamilyOf(address) == QLatin1String("Calden")) modules.append(address);
        return modules;
    }

    // The records of the temperature family's poll error list.
    QList<std::shared_ptr<clsErreur>> Records() const
    {
        return globals::colPollErreurs(PollFamily::Calden).NewEnum();
    }

    void ExpectLostRecords(int count)
    {
        const auto records = Records();
        ASSERT_EQ(records.size(), count);
        for (const auto& record : records) {
            // the program's words, not the vanished server's error
            EXPECT_EQ(record->lNumErreur(), 0);
            EXPECT_EQ(record->szDescription(), mdlResources::GetResString(41100));
            EXPECT_EQ(record->szModule(), QStringLiteral("clsObjectFactory"));
            EXPECT_EQ(record->szFonction(), QStringLiteral("StartPoll"));
        }
    }

    // After the loss: every call fails, and a new factory comes from a new server.
    void ExpectTheNextCreationToPoll(qint64 lostServer, clsObjectFactory& lost)
    {
        vb::Err err;
        EXPECT_FALSE(lost.SetModule(asyncCalden, kCalden, QString(), QString(), &err));
        EXPECT_EQ(err.number, 462);
        lost.StartPoll(therm.get(), nullptr);
        ExpectLostRecords(2);
        EXPECT_FALSE(lost.Polling());

        globals::objPollFactory(PollFamily::Calden).reset();
        heard.clear();
        auto next = Create();
        ASSERT_TRUE(next);
        EXPECT_NE(next->ServerProcessId(), lostServer);
        for (const QString& address : CaldenModules())
            Register(*next, 1, asyncCalden, address);
        next->StartPoll(therm.get(), nullptr);
        ASSERT_TRUE(WaitForPasses(*next, 1));
        EXPECT_EQ(AddressesHeard(1), CaldenModules());
    }
};

} // namespace

TEST_F(LostConnection, AServerKilledInThePassLeavesNothingWaiting)
{
    auto factory = Create();
    ASSERT_TRUE(factory);
    globals::objPollFactory(PollFamily::Calden) = factory;
    // raw frames, whose every exchange the field records
    for (const QString& address : CaldenModules())
        Register(*factory, 0, asyncModari, address, QStringLiteral("0A01"));
    ASSERT_GT(CaldenModules().size(), 2);
    const qint64 server = factory->ServerProcessId();
    // killed while the main program handles its first event, the server waiting in the middle of
    // its pass; gone before the program looks again: the poll calls it sent ahead before it went
    // are not made
    bool pollingInHandler = false;
    onEvent = [&](const Heard&) {
        if (heard.size() > 1) return;
        pollingInHandler = factory->Polling();
        ASSERT_EQ(::kill(pid_t(server), SIGKILL), 0);
        ASSERT_TRUE(testsupport::WaitForProcessEnd(server));
    };
    factory->StartPoll(therm.get(), modem.get());
    ASSERT_TRUE(WaitUntil([&] { return !heard.isEmpty(); }));
    onEvent = nullptr;
    EXPECT_TRUE(pollingInHandler);
    EXPECT_EQ(field->ModemCalls().size(), 1);
    EXPECT_TRUE(globals::WaitForPollingEnd());
    EXPECT_FALSE(factory->Polling());
    EXPECT_FALSE(globals::IsPollingRunning());
    EXPECT_EQ(heard.size(), 1);
    EXPECT_EQ(field->ModemCalls().size(), 1);
    ExpectLostRecords(1);
    ExpectTheNextCreationToPoll(server, *factory);
}

// Two families on one server, the server gone between their passes: the pass asked of the second
// finds the loss only as it is sent. Nothing was asked, so nothing was lost: the factory reads lost
// and idle, with no record, and a new factory polls.
TEST_F(LostConnection, APassAskedOfAServerThatHasEndedReadsLostAndIdle)
{
    auto first = Create();
    auto second = Create();
    ASSERT_TRUE(first && second);
    globals::objPollFactory(PollFamily::Calden) = second;
    for (const QString& address : CaldenModules())
        Register(*second, 0, asyncCalden, address);
    const qint64 server = second->ServerProcessId();
    ASSERT_EQ(first->ServerProcessId(), server);
    ASSERT_EQ(::kill(pid_t(server), SIGKILL), 0);
    // the end reaches the main program only through its event loop, which has not run since
    ASSERT_TRUE(testsupport::WaitForProcessEnd(server));
    ASSERT_FALSE(second->IsLost());
    second->StartPoll(therm.get(), nullptr);
    EXPECT_TRUE(second->IsLost());
    EXPECT_FALSE(second->Polling());
    EXPECT_FALSE(globals::IsPollingRunning());
    EXPECT_TRUE(Records().isEmpty());
    // asked again, the factory says it is lost
    second->StartPoll(therm.get(), nullptr);
    ExpectLostRecords(1);

    first.reset();
    second.reset();
    globals::objPollFactory(PollFamily::Calden).reset();
    auto next = Create();
    ASSERT_TRUE(next);
    EXPECT_NE(next->ServerProcessId(), server);
    for (const QString& address : CaldenModules())
        Register(*next, 1, asyncCalden, address);
    next->StartPoll(therm.get(), nullptr);
    ASSERT_TRUE(WaitForPasses(*next, 1));
    EXPECT_EQ(AddressesHeard(1), CaldenModules());
}

// A pass waiting for a server that says nothing reads as not answering once the answer bound has
// passed on the clock; the main program's own handling of an event never counts.
TEST_F(LostConnection, AServerSilentInThePassReadsAsNotAnsweringAfterTheAnswerBound)
{
    auto factory = Create();
    ASSERT_TRUE(factory);
    globals::objPollFactory(PollFamily::Calden) = factory;
    for (const QString& address : CaldenModules())
        Register(*factory, 0, asyncCalden, address);
    const qint64 server = factory->ServerProcessId();
    EXPECT_TRUE(factory->Answering()) << "no pass asked";
    bool answeringInHandler = false;
    int events = 0;
    onEvent = [&](const Heard&) {
        if (events++ > 0) return;
        // the main program handles the server's request: that time is its own
        testsupport::clock().advance(10000);
        answeringInHandler = factory->Answering();
        EXPECT_TRUE(SuspendServer(server)) << "the server did not stop";
    };
    factory->StartPoll(therm.get(), nullptr);
    ASSERT_TRUE(WaitUntil([&] { return events > 0; }));
    onEvent = nullptr;
    EXPECT_TRUE(answeringInHandler);
    EXPECT_TRUE(factory->Answering());
    testsupport::clock().advance(4999);
    EXPECT_TRUE(factory->Answering());
    testsupport::clock().advance(1);
    EXPECT_FALSE(factory->Answering());
    EXPECT_TRUE(factory->Polling());
    ASSERT_EQ(::kill(pid_t(server), SIGKILL), 0);
    EXPECT_TRUE(globals::WaitForPollingEnd());
    EXPECT_TRUE(factory->Answering()) << "lost, it holds nothing";
    globals::objPollFactory(PollFamily::Calden).reset();
    factory.reset();
    ASSERT_TRUE(WaitForServersToEnd());
}

TEST_F(LostConnection, AServerSuspendedInThePassIsNoticedWithinTheBoundAndReplaced)
{
    // short, so that the test does not wait for the program's own bound
    pollclient::SetPassSilenceBound(2000);
    struct Case
    {
        const char* what;
        std::function<bool()> ends;
    };
    const Case cases[] = {
        {"WaitForPollingEnd", [] { return globals::WaitForPollingEnd(); }},
        // the periodic poll's tick and the alarm tick go on only once no pass runs and the radio is free
        {"the guard of the periodic and alarm ticks",
         [] { return WaitUntil([] { return !globals::IsPollingRunning() && !globals::blnRadioBusy(); }); }},
        {"a second family's factory", [this] { return Create() != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        heard.clear();
        globals::colPollErreurs(PollFamily::Calden).RemoveAll();
        auto factory = Create();
        ASSERT_TRUE(factory);
        globals::objPollFactory(PollFamily::Calden) = factory;
        for (const QString& address : CaldenModules())
            Register(*factory, 0, asyncCalden, address);
        // more modules than the pass sends ahead at once
        for (int i = 0; i < 2 * PollHost::clsObjectFactory::kPollsAhead; ++i)
            Register(*factory, 0, asyncCalden, QString());
        const qint64 server = factory->ServerProcessId();
        // stopped at its first event, so that the pass cannot run on to its end before the stop
        // (the server waits for the event's end, which goes only once the stop is complete)
        int stops = 0;
        onEvent = [&](const Heard&) {
            if (stops++ == 0) {
                EXPECT_TRUE(SuspendServer(server)) << "the server did not stop";
            }
        };
        factory->StartPoll(therm.get(), nullptr);
        ASSERT_TRUE(WaitUntil([&] { return !heard.isEmpty(); }));
        onEvent = nullptr;
        ASSERT_TRUE(factory->Polling());

        EXPECT_TRUE(c.ends());
        ASSERT_TRUE(WaitUntil([&] { return factory->IsLost(); })) << "the silent pass is lost";
        EXPECT_FALSE(factory->Polling());
        EXPECT_FALSE(globals::IsPollingRunning());
        // what was on its way before the stop may still have been heard, never the whole pass
        EXPECT_LE(heard.size(), PollHost::clsObjectFactory::kPollsAhead);
        ExpectLostRecords(1);
        EXPECT_TRUE(WaitUntil([&] { return ::kill(pid_t(server), 0) != 0; })) << "the stuck server is ended";
        ExpectTheNextCreationToPoll(server, *factory);
        globals::objPollFactory(PollFamily::Calden).reset();
        factory.reset();
        ASSERT_TRUE(WaitForServersToEnd());
    }
}

// With the program's own bounds: another family's factory made while the server is stopped waits
// the handshake bound, not a pass's, then ends the stopped server and is made by a new one. The
// window's timers go on meanwhile.
TEST_F(LostConnection, AFactoryMadeWhileTheServerIsStoppedWaitsTheHandshakeBoundWithTheWindowAnswering)
{
    auto first = Create();
    ASSERT_TRUE(first);
    const qint64 server = first->ServerProcessId();
    ASSERT_TRUE(SuspendServer(server));
    int ticks = 0;
    QTimer window;
    QObject::connect(&window, &QTimer::timeout, [&] { ++ticks; });
    window.start(50);
    QElapsedTimer took;
    took.start();
    auto second = Create();
    const qint64 elapsed = took.elapsed();
    window.stop();
    ASSERT_TRUE(second);
    EXPECT_NE(second->ServerProcessId(), server);
    EXPECT_GT(ticks, 0) << "the window answered while the creation waited";
    QFile log(mdlLog::LogFilePath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains(QStringLiteral("the server did not answer in %1 ms: it is ended")
                                           .arg(pollchannel::kProofWait)
                                           .toLatin1()));
    EXPECT_TRUE(WaitUntil([&] { return ::kill(pid_t(server), 0) != 0; })) << "the stopped server is ended";
    std::printf("[ figures  ] creation beside a stopped server: %lld ms, %d window ticks\n",
                static_cast<long long>(elapsed), ticks);
    first.reset();
    second.reset();
    ASSERT_TRUE(WaitForServersToEnd());
}

TEST_F(LostConnection, AMessageFromTheServerThatCannotBeReadIsALostConnection)
{
    ScriptedServer server(framedKind(99));
    server.start();
    server.listening.acquire();
    auto factory = Create();
    ASSERT_TRUE(factory);
    EXPECT_EQ(factory->ServerProcessId(), QCoreApplication::applicationPid());
    globals::objPollFactory(PollFamily::Calden) = factory;
    Register(*factory, 0, asyncCalden, kCalden);
    factory->StartPoll(therm.get(), nullptr);
    ASSERT_TRUE(WaitUntil([&] { return factory->Polling() || factory->IsLost(); }));
    EXPECT_TRUE(globals::WaitForPollingEnd());
    EXPECT_TRUE(factory->IsLost());
    EXPECT_FALSE(factory->Polling());
    EXPECT_TRUE(heard.isEmpty());
    // the driver call before it was made and answered
    ASSERT_EQ(server.reply.kind, MessageKind::DriverReply);
    EXPECT_EQ(server.reply.integer(1), 0);
    EXPECT_EQ(server.reply.value(3), QVariant(true));
    EXPECT_TRUE(server.reply.list(4).value(2).toString().startsWith(QStringLiteral("<Temperature Temp0=")));
    ExpectLostRecords(1);
    const QString logged = QString::fromLatin1(testsupport::readFile(mdlLog::LogFilePath()));
    EXPECT_TRUE(logged.contains(
        QStringLiteral("clsObjectFactory: The remote procedure call failed: a message of unknown kind 99")))
        << logged.toStdString();
    server.wait();
    ExpectTheNextCreationToPoll(QCoreApplication::applicationPid(), *factory);
}

TEST_F(LostConnection, AMessageToTheServerThatCannotBeReadIsLoggedAndEndsThatFactoryOnly)
{
    auto keeper = Create();
    ASSERT_TRUE(keeper);
    const QByteArray setModule = Encode(SetModuleMessage(1, 6, kCalden, QString(), QString()));
    QByteArray longer = setModule + QByteArray("x");
    longer[3] = char(longer[3] + 1);
    struct Case
    {
        const char* what;
        QByteArray bytes;
        bool thenClose;
        const char* problem;
    };
    const Case cases[] = {
        {"unknown kind", framedKind(99), false, "a message of unknown kind 99"},
        {"a kind only the server sends", Encode(CreatedMessage(1)), false,
         "Created where the main program cannot send it"},
        {"an answer nobody waits for", Encode(EventDoneMessage()), false,
         "EventDone where the main program cannot send it"},
        {"longer than its fields", longer, false, "SetModule longer than its fields"},
        {"cut short by the end of the connection", setModule.left(setModule.size() - 2), true,
         "a message cut short by the end of the connection"},
    };
    int logged = 0;
    for (const Case& c : cases) {
        QLocalSocket raw;
        raw.connectToServer(SocketName());
        ASSERT_TRUE(raw.waitForConnected(60000)) << c.what;
        ASSERT_TRUE(Greet(raw, pollclient::CurrentServer().secret)) << c.what;
        raw.write(c.bytes);
        raw.flush();
        if (c.thenClose)
            raw.disconnectFromServer();
        else
            EXPECT_TRUE(raw.state() == QLocalSocket::UnconnectedState || raw.waitForDisconnected(60000))
                << c.what << ": the server drops the connection";
        ++logged;
        ASSERT_TRUE(WaitUntil([&] { return ServerLogLines().size() == logged; })) << c.what;
        EXPECT_TRUE(ServerLogLines().last().endsWith(
            QStringLiteral(": FactoryChannel.ReadMessage - -2147023170: The remote procedure call failed: ") +
            QLatin1String(c.problem)))
            << ServerLogLines().last().toStdString();
    }
    // the other factory never noticed
    Register(*keeper, 0, asyncCalden, kCalden);
    keeper->StartPoll(therm.get(), nullptr);
    ASSERT_TRUE(WaitForPasses(*keeper, 1));
    EXPECT_EQ(heard.size(), 1);
    EXPECT_TRUE(heard[0].end);
    EXPECT_EQ(pollclient::RunningServers(), 1);
}

// The server sends a pass's poll calls ahead of their answers, and takes the answers only in the
// order of the calls: any other answer is logged and ends that factory only.
TEST_F(LostConnection, AnAnswerOutOfTheCallsOrderIsLoggedAndEndsThatFactoryOnly)
{
    auto keeper = Create();
    ASSERT_TRUE(keeper);
    struct Case
    {
        const char* what;
        std::function<QByteArray(const RawClient&, const QList<qint32>&)> answers;
        const char* problem;
    };
    const Case cases[] = {
        {"an answer of a call not yet sent",
         [](const RawClient& c, const QList<qint32>& ids) { return c.Answer(ids.last() + 1); },
         "DriverReply of a call not yet sent"},
        {"an answer of a call never numbered",
         [](const RawClient& c, const QList<qint32>&) { return c.Answer(0); },
         "DriverReply of a call not yet sent"},
        {"the second call answered first",
         [](const RawClient& c, const QList<qint32>& ids) { return c.Answer(ids[1]); },
         "DriverReply out of the order of the calls"},
        {"the third call stopped first",
         [](const RawClient&, const QList<qint32>& ids) { return Encode(CallStoppedMessage(ids[2])); },
         "CallStopped out of the order of the calls"},
        {"the first call answered twice",
         [](const RawClient& c, const QList<qint32>& ids) { return c.Answer(ids[0]) + c.Answer(ids[0]); },
         "DriverReply of a call already answered"},
        {"answered, then stopped as well",
         [](const RawClient& c, const QList<qint32>& ids) {
             return c.Answer(ids[0]) + Encode(CallStoppedMessage(ids[0]));
         },
         "CallStopped of a call already answered"},
    };
    int logged = ServerLogLines().size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RawClient raw;
        ASSERT_TRUE(raw.Open());
        QList<qint32> ids;
        ASSERT_TRUE(raw.StartPass(3, 3, ids));
        raw.Send(c.answers(raw, ids));
        Message message;
        while (raw.Next(message))
            EXPECT_NE(message.kind, MessageKind::PassEnded) << "the pass is lost, not ended";
        EXPECT_TRUE(raw.socket.state() == QLocalSocket::UnconnectedState ||
                    raw.socket.waitForDisconnected(60000))
            << "the server drops the connection";
        // the misplaced answer, then the first call it left unanswered, as a call to a vanished server
        logged += 2;
        ASSERT_TRUE(WaitUntil([&] { return ServerLogLines().size() == logged; }));
        const QStringList lines = ServerLogLines();
        EXPECT_TRUE(lines[logged - 2].endsWith(
            QStringLiteral(": FactoryChannel.ReadMessage - -2147023170: The remote procedure call failed: ") +
            QLatin1String(c.problem)))
            << lines[logged - 2].toStdString();
        EXPECT_TRUE(lines[logged - 1].contains(QStringLiteral(": clsPoll.Poll - 462: ")))
            << lines[logged - 1].toStdString();
    }
    Register(*keeper, 0, asyncCalden, kCalden);
    keeper->StartPoll(therm.get(), nullptr);
    ASSERT_TRUE(WaitForPasses(*keeper, 1));
    EXPECT_EQ(heard.size(), 1);
    EXPECT_EQ(pollclient::RunningServers(), 1);
}

// A stop read with a window of calls on their way: the server sends no call after it, takes the
// answers of those on their way (made or not), ends the pass with nothing logged, and the next
// StartPoll polls again from the first module.
TEST_F(LostConnection, AStopWithCallsInFlightEndsThePassOnceTheirAnswersAreIn)
{
    constexpr int window = PollHost::clsObjectFactory::kPollsAhead;
    auto keeper = Create();
    ASSERT_TRUE(keeper);
    const int logged = ServerLogLines().size();
    RawClient raw;
    ASSERT_TRUE(raw.Open());
    QList<qint32> ids;
    ASSERT_TRUE(raw.StartPass(window + 4, window, ids));
    QByteArray answers = raw.Answer(ids[0]) + Encode(StopPollingMessage(true));
    for (int i = 1; i < window; ++i)
        answers += i % 2 == 0 ? raw.Answer(ids[i]) : Encode(CallStoppedMessage(ids[i]));
    raw.Send(answers);
    Message message;
    ASSERT_TRUE(raw.Next(message));
    EXPECT_EQ(message.kind, MessageKind::PassEnded) << "no call after the stop";
    EXPECT_EQ(ServerLogLines().size(), logged);
    ids.clear();
    ASSERT_TRUE(raw.StartPass(window + 4, window, ids));
    raw.Send(raw.Answer(ids[0]) + Encode(ReleaseMessage()));
    for (int i = 1; i < window; ++i)
        raw.Send(Encode(CallStoppedMessage(ids[i])));
    ASSERT_TRUE(raw.Next(message));
    EXPECT_EQ(message.kind, MessageKind::PassEnded) << "the release stops the pass too";
    EXPECT_TRUE(raw.socket.state() == QLocalSocket::UnconnectedState ||
                raw.socket.waitForDisconnected(60000));
    EXPECT_EQ(ServerLogLines().size(), logged);
}

} // namespace pstest
