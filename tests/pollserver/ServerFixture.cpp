/*
 * Lets a test drive the real server executable over the demo field and play either end of the
 * channel by hand. SetUp links and registers the program first, then opens the modem and hands it
 * to the drivers. Create and Register build factories and modules whose events land in the shared
 * list heard, which the query helpers filter. Waits on events go through WaitUntil, because the
 * event loop has to run for them to arrive; Greet and AnswerHello block on a raw socket instead.
 * Factories must be released by the time TearDown waits for the servers to end.
 */
#include "ServerFixture.h"

#include "pollchannel/PollChannel.h"
#include "pollchannel/PollMessage.h"
#include "pollserver/client/ServerProcess.h"
#include "pollserver/server/mdlError.h"
#include "radio/mdlGlobalVars.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QThread>
#include <QTimer>

#include <csignal>

namespace pstest {

namespace {
// Far beyond what any step here takes, even on a loaded machine.
constexpr int kBound = 60000;
} // namespace

// One batch of events at a time, so that the condition is looked at between two messages of the
// other side; the timer only wakes the loop up to look at the bound.
bool WaitUntil(const std::function<bool()>& condition)
{
    const QDeadlineTimer deadline(kBound);
    QTimer wakeUp;
    // Without this tick a silent other side would leave processEvents blocked, and the deadline
    // would not be read again. A condition that holds on entry returns true before any event is
    // processed.
    wakeUp.start(100);
    while (!condition()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

QString ServerProgramPath()
{
    return testsupport::programFolder() + QLatin1Char('/') + QLatin1String(pollchannel::kServerExecutable);
}

bool InstallServerProgram()
{
    return QFile::link(testsupport::buildProgramDir() + QLatin1Char('/') +
                           QLatin1String(pollchannel::kServerExecutable),
                       ServerProgramPath());
}

bool RegisterServerProgram()
{
    QProcess program;
    program.start(ServerProgramPath(), {QLatin1String(pollchannel::kRegServer)});
    return program.waitForFinished(kBound) && program.exitStatus() == QProcess::NormalExit &&
           program.exitCode() == 0;
}

QStringList ServerLogLines()
{
    QFile file(PollHost::mdlError::LogPath());
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

QString PathOf(const drivers::RadioField& field, const QString& address)
{
    const QStringList relays = field.RouteOf(address);
    // The count goes in front of the joined relays: two relays A and B give "02AB". A device
    // without relays gives an empty text and not "00", and the count keeps to two digits for up to
    // nine relays.
    return relays.isEmpty() ? QString() : QStringLiteral("0%1").arg(relays.size()) + relays.join(QString());
}

namespace {

// The state letter of each thread of the process ("T" stopped), from its stat line after the
// command's closing parenthesis.
QByteArray threadStates(qint64 pid)
{
    QByteArray states;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString& thread : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(tasks + QLatin1Char('/') + thread + QStringLiteral("/stat"));
        if (!stat.open(QIODevice::ReadOnly)) continue;
        const QByteArray line = stat.readAll();
        const qsizetype end = line.lastIndexOf(')');
        // The command itself may hold parentheses, so the last one counts. In "42 (srv) T 1" it
        // stands at index 7 and the state at 9. A thread that ended after the listing has no file
        // to open and is skipped above.
        if (end >= 0 && end + 2 < line.size()) states += line.at(end + 2);
    }
    return states;
}

} // namespace

bool SuspendServer(qint64 pid)
{
    // kill takes zero and negative numbers as process groups, so such an id must be refused before
    // the signal goes out.
    if (pid <= 0 || ::kill(pid_t(pid), SIGSTOP) != 0) return false;
    const QDeadlineTimer deadline(kBound);
    for (;;) {
        const QByteArray states = threadStates(pid);
        // An empty list means that no thread could be read, not that all have stopped. Linux shows
        // 't' for a thread stopped under a tracer, so both letters count.
        if (!states.isEmpty() && states.count('T') + states.count('t') == states.size()) return true;
        if (deadline.hasExpired()) return false;
        QThread::msleep(1);
    }
}

void ServerTest::SetUp()
{
    mdlGlobalVars::ResetState();
    ASSERT_TRUE(testsupport::registerLanguageModules());
    ASSERT_TRUE(InstallServerProgram());
    ASSERT_TRUE(RegisterServerProgram());
    field = testsupport::installDemoField();
    field->ClearModemCalls();
    modem = std::make_shared<Lorvane::Modari>();
    bool open = false;
    modem->SetPortNumber(1);
    ASSERT_TRUE(modem->OpenPort(19200, 8, 0, 1, 0, open));
    flow = SetUpDriver<Lorvane::Rivlo>();
    log = SetUpDriver<Lorvane::Datrix>();
    sense = SetUpDriver<Lorvane::Presko>();
    therm = SetUpDriver<Lorvane::Calden>();
    tank = SetUpDriver<Lorvane::Vasko>();
}

namespace {

// The first whole message of the other side; false when none comes (or one cannot be read).
bool FirstMessage(QLocalSocket& socket, pollchannel::Message& message)
{
    // The reader goes away with this call, and with it any bytes that came after the first
    // message, so the other side should wait for its answer before it sends more.
    pollchannel::MessageReader reader;
    QString problem;
    for (;;) {
        const auto status = reader.Next(message, problem);
        if (status != pollchannel::MessageReader::NeedMore)
            return status == pollchannel::MessageReader::Ready;
        if (!socket.waitForReadyRead(60000)) return false;
        reader.Append(socket.readAll());
    }
}

} // namespace

bool Greet(QLocalSocket& socket, const QByteArray& secret)
{
    using namespace pollchannel;
    // Both proofs cover the same challenge but name different sides, so a peer that merely sends
    // the client's proof back does not pass.
    const QString challenge = QString::fromLatin1(NewChallenge());
    socket.write(Encode(HelloMessage(challenge, Proof(secret, challenge, kClientSide))));
    socket.flush();
    Message message;
    return FirstMessage(socket, message) && message.kind == MessageKind::Created &&
           SameProof(message.text(1), Proof(secret, challenge, kServerSide));
}

bool AnswerHello(QLocalSocket& socket, const QByteArray& secret, qint32 pid)
{
    using namespace pollchannel;
    Message message;
    if (!FirstMessage(socket, message) || message.kind != MessageKind::Hello) return false;
    socket.write(Encode(CreatedMessage(pid, Proof(secret, message.text(0), kServerSide))));
    socket.flush();
    return true;
}

bool ListenInTheServersPlace(QLocalServer& server)
{
    QString why;
    // A socket file left under the name would make listen fail. Whoever listened there keeps
    // running, but new connections come here.
    QLocalServer::removeServer(pollchannel::SocketName());
    return pollchannel::PrepareSocketFolder(why) && server.listen(pollchannel::SocketName());
}

void ServerTest::TearDown()
{
    pollclient::TrustServer(0, QByteArray());
    mdlGlobalVars::ResetState();
    EXPECT_TRUE(WaitForServersToEnd()) << "a server outlived its connections";
    modem->ClosePort();
}

std::shared_ptr<pollclient::RemoteObjectFactory> ServerTest::Create()
{
    vb::Err err;
    auto factory = std::dynamic_pointer_cast<pollclient::RemoteObjectFactory>(CreateObjectFactory(&err));
    EXPECT_TRUE(factory) << err.number << " " << err.description.toStdString();
    return factory;
}

std::shared_ptr<clsPoll> ServerTest::Register(clsObjectFactory& factory, int number, asyncModuleType type,
                                              const QString& address, const QString& frame)
{
    vb::Err err;
    auto poll = factory.SetModule(type, address, PathOf(*field, address), frame, &err);
    EXPECT_TRUE(poll) << err.description.toStdString();
    // a module registered again is heard once
    if (!poll || poll->property("heard").toBool()) return poll;
    // The mark stays on the poll object, so when SetModule returns the same one again no second
    // pair of connections is made and its events keep the first number.
    poll->setProperty("heard", true);
    QObject::connect(poll.get(), &clsPoll::PollingEnd, poll.get(),
                     [this, number](const QString& a, const QString& v) {
                         heard.append({number, true, a, v});
                         if (onEvent) onEvent(heard.last());
                     });
    QObject::connect(poll.get(), &clsPoll::PollingError, poll.get(),
                     [this, number](const QString& a, const QString& v) {
                         heard.append({number, false, a, v});
                         if (onEvent) onEvent(heard.last());
                     });
    return poll;
}

QList<Heard> ServerTest::HeardOf(int number) const
{
    QList<Heard> list;
    for (const Heard& event : heard)
        if (event.factory == number) list.append(event);
    return list;
}

QStringList ServerTest::AddressesHeard(int number) const
{
    QStringList list;
    for (const Heard& event : HeardOf(number))
        list.append(event.address);
    return list;
}

bool ServerTest::WaitForPasses(const pollclient::RemoteObjectFactory& factory, int passes)
{
    // The wait ends at or beyond the count, the comparison after it demands the exact one: for
    // passes 1, two ended passes give false. A lost factory ends the wait early instead of using
    // up the bound.
    return WaitUntil([&] { return factory.PassesEnded() >= passes || factory.IsLost(); }) &&
           factory.PassesEnded() == passes;
}

bool ServerTest::WaitForServersToEnd()
{
    return WaitUntil([] { return pollclient::RunningServers() == 0; });
}

} // namespace pstest
