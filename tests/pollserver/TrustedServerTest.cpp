/*
 * Checks that the main program and its server deal with no one else on their socket, by putting a
 * stranger at one end or the other. Squatter listens under the socket's name from its own thread
 * and asks for work without a proof; further tests leave a stopped server behind, send wrong
 * proofs to the real one, and put unsuitable folders where the socket should go. Refusals are read
 * from the two logs, the main program's and the server's. The server tests then run one pass with
 * a real factory, which shows that service goes on afterwards.
 */
#include "ServerFixture.h"

#include "core/mdlLog.h"
#include "core/mdlResources.h"
#include "pollchannel/PollChannel.h"
#include "pollchannel/PollMessage.h"
#include "pollserver/client/ServerProcess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMutex>
#include <QProcess>
#include <QSemaphore>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>

using namespace pollchannel;

namespace pstest {
namespace {

const QString kCalden = QStringLiteral("00192A100002");

// Another process of the user listening under the socket's name: whoever connects is told at once
// that a factory exists and asked for a driver call; what comes back is kept.
class Squatter : public QThread
{
public:
    // The thread must have ended before the members go, as a QThread destroyed while running
    // aborts the program. With an accept wait of 20 ms a round, stop is noticed soon.
    ~Squatter() override
    {
        stop = true;
        wait();
    }

    QSemaphore listening;
    std::atomic<bool> stop{false};
    std::atomic<int> connections{0};

    QList<MessageKind> Received()
    {
        QMutexLocker lock(&m_mutex);
        return m_received;
    }

protected:
    void run() override
    {
        // Server and sockets are made in this thread, which runs no event loop; their blocking
        // wait calls do the work instead.
        QLocalServer server;
        const bool ok = ListenInTheServersPlace(server);
        // Released even when listening failed, so that a test in acquire does not hang.
        listening.release();
        if (!ok) return;
        QList<QLocalSocket*> sockets;
        QList<MessageReader> readers;
        while (!stop) {
            if (server.waitForNewConnection(20)) {
                QLocalSocket* socket = server.nextPendingConnection();
                ++connections;
                // The process id is true, as this thread belongs to the test process, but no proof
                // comes with it. A client that acted on the messages behind it would answer the
                // driver call, and the answer would show in m_received.
                socket->write(Encode(CreatedMessage(qint32(QCoreApplication::applicationPid()))) +
                              Encode(PassStartedMessage()) +
                              Encode(DriverCallMessage(7, 1, QStringLiteral("GetTemperature"),
                                                       {kCalden, QString(), QString(), QString()})));
                socket->flush();
                sockets.append(socket);
                readers.append(MessageReader());
            }
            for (int i = 0; i < sockets.size(); ++i) {
                // A wait of 0 only collects what has arrived, so one quiet connection does not
                // hold up the others. Readers and sockets share their index.
                sockets[i]->waitForReadyRead(0);
                readers[i].Append(sockets[i]->readAll());
                Message message;
                QString problem;
                while (readers[i].Next(message, problem) == MessageReader::Ready) {
                    QMutexLocker lock(&m_mutex);
                    m_received.append(message.kind);
                }
            }
        }
        qDeleteAll(sockets);
    }

private:
    QMutex m_mutex;
    QList<MessageKind> m_received;
};

class TrustedServer : public ServerTest
{
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        // Set after ServerTest::SetUp, which resets global state; the tests read the reasons of a
        // refusal from this log.
        mdlLog::blnErrorLog = true;
    }
    void TearDown() override
    {
        mdlLog::blnErrorLog = false;
        ServerTest::TearDown();
    }
};

} // namespace

TEST_F(TrustedServer, AListenerInThePlaceOfTheProgramsServerIsRefusedAndNeverServed)
{
    enum class Before { Nothing, TheProgramsServer, AStandInOfAnotherSecret };
    struct Case
    {
        const char* what;
        Before before;
        const char* logged;
    };
    // The cases fail on different grounds: with no server noted the listener is refused as a
    // stranger, with the real server noted its process id differs, and with the test's own id
    // noted the id matches and the missing proof decides.
    const Case cases[] = {
        {"a listener before the first factory", Before::Nothing, "is not the polling server"},
        {"a listener that took the name from the program's server", Before::TheProgramsServer,
         "is not the server this program started"},
        {"a listener of the trusted process id that cannot prove the secret", Before::AStandInOfAnotherSecret,
         "does not prove the secret"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::shared_ptr<pollclient::RemoteObjectFactory> first;
        if (c.before == Before::TheProgramsServer) {
            // Held outside this block, so that the real server is still running when the squatter
            // takes its name.
            first = Create();
            ASSERT_TRUE(first);
        }
        if (c.before == Before::AStandInOfAnotherSecret)
            pollclient::TrustServer(QCoreApplication::applicationPid(), NewSecret());
        Squatter squatter;
        squatter.start();
        squatter.listening.acquire();
        QFile::remove(mdlLog::LogFilePath());

        vb::Err err;
        const auto factory = CreateObjectFactory(&err);
        EXPECT_FALSE(factory);
        EXPECT_EQ(err.number, vb::errCannotCreateObject);
        const QStringList logged = QString::fromLatin1(testsupport::readFile(mdlLog::LogFilePath()))
                                       .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_EQ(logged.size(), 1) << logged.join('\n').toStdString();
        EXPECT_TRUE(logged[0].contains(QLatin1String(c.logged))) << logged[0].toStdString();
        // the refusal says what happened and what to do
        QString why = logged[0].section(QStringLiteral("cannot be created: "), 1).trimmed();
        // The log line may close with a quotation mark that the user's message does not have. What
        // remains must fill %Reason% in text 2185, so log and message give the same reason.
        if (why.endsWith(QLatin1Char('"'))) why.chop(1);
        EXPECT_EQ(err.description, mdlResources::GetResString(2185, {QStringLiteral("%Reason%")}, {why}));
        // whatever it asked, nothing was answered and no event came of it
        QCoreApplication::processEvents();
        EXPECT_TRUE(heard.isEmpty());
        for (MessageKind kind : squatter.Received())
            EXPECT_EQ(kind, MessageKind::Hello) << "the squatter was told nothing but a challenge";

        // The listener goes first, then the factory, since the next round must start with the name
        // free and no server running.
        squatter.stop = true;
        squatter.wait();
        first.reset();
        ASSERT_TRUE(WaitForServersToEnd());
        pollclient::TrustServer(0, QByteArray());
    }
    // with the name free again the program's own server serves
    auto factory = Create();
    ASSERT_TRUE(factory);
    Register(*factory, 0, asyncCalden, kCalden);
    factory->StartPoll(therm.get(), nullptr);
    ASSERT_TRUE(WaitForPasses(*factory, 1));
    ASSERT_EQ(heard.size(), 1);
    EXPECT_TRUE(heard[0].end);
}

// Gone, or a zombie nobody has reaped yet.
bool Gone(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return true;
    const QByteArray text = stat.readAll();
    // The entry stays in /proc until the parent has collected the exit status, so its presence
    // alone proves nothing. From "42 (srv) Z 1" the character two places past the last parenthesis
    // is Z.
    return text.mid(text.lastIndexOf(')') + 2, 1) == "Z";
}

// An earlier run of the program started its server, stopped it and ended: the server holds the
// socket's name, its end signal held back while it is stopped. The next creation ends it, and a
// new server makes the factory.
TEST_F(TrustedServer, AServerLeftStoppedByAnEarlierRunIsEndedAndANewOneServes)
{
    QString why;
    ASSERT_TRUE(PrepareSocketFolder(why)) << why.toStdString();
    const QString folder = testsupport::tempDir();
    testsupport::writeFile(folder + QStringLiteral("/secret"), NewSecret() + '\n');
    // With sh -c the first argument after the script is $0: here the program, then the socket
    // name, the secret's file for its input and the file for its output. The script waits up to
    // 600 times 0.05 s, 30 s, for "ready", stops the server and prints the process id once field 3
    // of the stat line is T.
    const QString earlierRun =
        QStringLiteral("\"$0\" -Embedding \"$1\" < \"$2\" > \"$3\" 2>/dev/null &\n"
                       "pid=$!\n"
                       "i=0\n"
                       "while ! grep -q ready \"$3\" 2>/dev/null; do\n"
                       "  i=$((i+1)); if [ \"$i\" -gt 600 ]; then kill $pid; exit 1; fi; sleep 0.05\n"
                       "done\n"
                       "kill -STOP $pid\n"
                       "while [ \"$(cut -d' ' -f3 /proc/$pid/stat)\" != T ]; do sleep 0.01; done\n"
                       "echo $pid\n");
    QProcess run;
    run.start(QStringLiteral("/bin/sh"),
              {QStringLiteral("-c"), earlierRun, ServerProgramPath(), SocketName(),
               folder + QStringLiteral("/secret"), folder + QStringLiteral("/said")});
    ASSERT_TRUE(run.waitForFinished(60000));
    // A script that gave up printed no number, which converts to 0 and fails the next check.
    const qint64 stale = run.readAllStandardOutput().trimmed().toLongLong();
    ASSERT_GT(stale, 0) << "the earlier run's server did not listen";
    QFile::remove(mdlLog::LogFilePath());

    auto factory = Create();
    ASSERT_TRUE(factory);
    EXPECT_NE(factory->ServerProcessId(), stale);
    EXPECT_TRUE(WaitUntil([&] { return Gone(stale); })) << "the stale server is ended";
    EXPECT_TRUE(testsupport::readFile(mdlLog::LogFilePath())
                    .contains(QStringLiteral("the polling server %1 left by an earlier run is ended")
                                  .arg(stale)
                                  .toLatin1()));
    Register(*factory, 0, asyncCalden, kCalden);
    factory->StartPoll(therm.get(), nullptr);
    ASSERT_TRUE(WaitForPasses(*factory, 1));
    EXPECT_EQ(heard.size(), 1);
    factory.reset();
    ASSERT_TRUE(WaitForServersToEnd());
}

TEST_F(TrustedServer, AConnectionThatDoesNotProveTheSecretGetsNoFactory)
{
    // Keeps the real server running while the raw connections come and go, and serves the last
    // pass.
    auto keeper = Create();
    ASSERT_TRUE(keeper);
    const QByteArray secret = pollclient::CurrentServer().secret;
    ASSERT_FALSE(secret.isEmpty());
    const QString challenge = QString::fromLatin1(NewChallenge());
    struct Case
    {
        const char* what;
        QByteArray bytes;
    };
    // Each case breaks one condition of a good Hello: the secret, the side, the challenge, or the
    // message kind itself. The second could be had by sending a server's own answer back, which is
    // why the sides differ.
    const Case cases[] = {
        {"a proof of another secret",
         Encode(HelloMessage(challenge, Proof(NewSecret(), challenge, kClientSide)))},
        {"the server's own proof", Encode(HelloMessage(challenge, Proof(secret, challenge, kServerSide)))},
        {"the proof of another challenge",
         Encode(HelloMessage(challenge, Proof(secret, QString::fromLatin1(NewChallenge()), kClientSide)))},
        {"no Hello first", Encode(SetModuleMessage(1, asyncCalden, kCalden, QString(), QString()))},
    };
    int logged = ServerLogLines().size();
    for (const Case& c : cases) {
        QLocalSocket raw;
        raw.connectToServer(SocketName());
        ASSERT_TRUE(raw.waitForConnected(60000)) << c.what;
        raw.write(c.bytes);
        raw.flush();
        // The drop may have been seen already, and waitForDisconnected gives false on an
        // unconnected socket, so the state is asked first.
        EXPECT_TRUE(raw.state() == QLocalSocket::UnconnectedState || raw.waitForDisconnected(60000))
            << c.what << ": the server drops the connection";
        EXPECT_TRUE(raw.readAll().isEmpty()) << c.what << ": no factory was made";
        ++logged;
        // The line is written by another process and may come after the drop, so it is waited for.
        ASSERT_TRUE(WaitUntil([&] { return ServerLogLines().size() == logged; })) << c.what;
        EXPECT_TRUE(
            ServerLogLines().last().endsWith(QStringLiteral("a connection that does not prove the secret")))
            << ServerLogLines().last().toStdString();
    }
    // the proof itself is accepted
    QLocalSocket proved;
    proved.connectToServer(SocketName());
    ASSERT_TRUE(proved.waitForConnected(60000));
    EXPECT_TRUE(Greet(proved, secret));
    proved.disconnectFromServer();
    Register(*keeper, 0, asyncCalden, kCalden);
    keeper->StartPoll(therm.get(), nullptr);
    ASSERT_TRUE(WaitForPasses(*keeper, 1));
    EXPECT_EQ(heard.size(), 1);
}

// The usual folder when it is the user's alone; any other folder in its place (another account's,
// one others may open, a link) is left as it is and a private folder of the user's serves instead.
TEST(SocketFolder, IsTheUsersOwnOrAPrivateOneBesideIt)
{
    // a run-time folder of the test's own, so that no other run's folder changes under it
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const QString base = testsupport::tempDir() + QStringLiteral("/runtime");
    ASSERT_TRUE(QDir().mkpath(base));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(base));
    const QString usual = base + QStringLiteral("/PollHost-") + QString::number(OwnUid());
    const auto owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    // lstat looks at the link itself, so a link to a good folder fails S_ISDIR. The mask 077 takes
    // the group and other bits: 0700 gives 0, 0755 gives 055.
    const auto ownerOnly = [&](const QString& folder) {
        struct stat info = {};
        return ::lstat(QFile::encodeName(folder).constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
               qint64(info.st_uid) == OwnUid() && (info.st_mode & 077) == 0;
    };
    QString why;
    EXPECT_TRUE(PrepareSocketFolder(why)) << why.toStdString();
    EXPECT_EQ(SocketFolder(), usual);
    EXPECT_EQ(DefaultSocketFolder(), usual);
    EXPECT_TRUE(SocketName().startsWith(SocketFolder() + QLatin1Char('/')));
    EXPECT_TRUE(ownerOnly(SocketFolder()));
    struct Case
    {
        const char* what;
        QFile::Permissions permissions;
        bool link;
        qint64 uid; // -1: the user's own
        bool usualServes;
    };
    const Case cases[] = {
        {"another account's", owner, false, 65534, false},
        {"others may open it", owner | QFile::ReadOther | QFile::ExeOther, false, -1, false},
        {"the group may write it", owner | QFile::WriteGroup | QFile::ExeGroup, false, -1, false},
        {"a link to a folder of the user's", owner, true, -1, false},
        {"the user's alone", owner, false, -1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.uid >= 0 && OwnUid() != 0) continue; // only the administrator can give a folder away
        // The first call clears a folder, the second takes away the link that an earlier case
        // left.
        QDir(usual).removeRecursively();
        QFile::remove(usual);
        if (c.link) {
            ASSERT_TRUE(QDir().mkpath(base + QStringLiteral("/elsewhere")));
            ASSERT_TRUE(QFile::link(base + QStringLiteral("/elsewhere"), usual));
        } else {
            ASSERT_TRUE(QDir().mkpath(usual));
            ASSERT_TRUE(QFile::setPermissions(usual, c.permissions));
            if (c.uid >= 0) {
                ASSERT_EQ(::chown(QFile::encodeName(usual).constData(), uid_t(c.uid), gid_t(c.uid)), 0);
            }
        }
        const QFileInfo before(usual);
        why.clear();
        ASSERT_TRUE(PrepareSocketFolder(why)) << why.toStdString();
        EXPECT_EQ(SocketFolder() == usual, c.usualServes) << SocketFolder().toStdString();
        EXPECT_TRUE(ownerOnly(SocketFolder()));
        EXPECT_TRUE(SocketName().startsWith(SocketFolder() + QLatin1Char('/')));
        const QFileInfo after(usual);
        EXPECT_EQ(after.ownerId(), before.ownerId()) << "the folder in the way is left as it is";
        EXPECT_EQ(after.permissions(), before.permissions());
        EXPECT_TRUE(IsPrivateSocketFolder(SocketName(), why)) << why.toStdString();
    }
    // the server is never told to listen where others may reach it
    ASSERT_TRUE(QFile::setPermissions(usual, owner | QFile::ReadOther | QFile::ExeOther));
    // The last case left the folder the user's own, so the bits for others are the single reason
    // to refuse it.
    EXPECT_FALSE(IsPrivateSocketFolder(usual + QStringLiteral("/PollHost-x"), why));
    EXPECT_TRUE(why.contains(QStringLiteral("only this user"))) << why.toStdString();
    QDir(usual).removeRecursively();
    // An unset variable was read as a null array and has to be unset again, not set to an empty
    // text.
    if (runtime.isNull())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", runtime);
}

} // namespace pstest
