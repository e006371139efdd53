#include "ServerFixture.h"

#include "core/mdlLog.h"
#include "pollserver/channel/PollChannel.h"
#include "pollserver/channel/PollMessage.h"
#include "pollserver/client/ServerProcess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMutex>
#include <QSemaphore>
#include <QThread>

#include <gtest/gtest.h>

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
        QLocalServer server;
        const bool ok = ListenInTheServersPlace(server);
        listening.release();
        if (!ok) return;
        QList<QLocalSocket*> sockets;
        QList<MessageReader> readers;
        while (!stop) {
            if (server.waitForNewConnection(20)) {
                QLocalSocket* socket = server.nextPendingConnection();
                ++connections;
                socket->write(Encode(CreatedMessage(qint32(QCoreApplication::applicationPid()))) +
                              Encode(PassStartedMessage()) +
                              Encode(DriverCallMessage(7, 1, QStringLiteral("GetTemperature"),
                                                       {kCalden, QString(), QString(), QString()})));
                socket->flush();
                sockets.append(socket);
                readers.append(MessageReader());
            }
            for (int i = 0; i < sockets.size(); ++i) {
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
    const Case cases[] = {
        {"a listener before the first factory", Before::Nothing, "the server ended before it listened"},
        {"a listener that took the name from the program's server", Before::TheProgramsServer,
         "is not the server this program started"},
        {"a listener of the trusted process id that cannot prove the secret", Before::AStandInOfAnotherSecret,
         "does not prove the secret"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::shared_ptr<pollclient::RemoteObjectFactory> first;
        if (c.before == Before::TheProgramsServer) {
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
        // whatever it asked, nothing was answered and no event came of it
        QCoreApplication::processEvents();
        EXPECT_TRUE(heard.isEmpty());
        for (MessageKind kind : squatter.Received())
            EXPECT_EQ(kind, MessageKind::Hello) << "the squatter was told nothing but a challenge";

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

TEST_F(TrustedServer, AConnectionThatDoesNotProveTheSecretGetsNoFactory)
{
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
        EXPECT_TRUE(raw.state() == QLocalSocket::UnconnectedState || raw.waitForDisconnected(60000))
            << c.what << ": the server drops the connection";
        EXPECT_TRUE(raw.readAll().isEmpty()) << c.what << ": no factory was made";
        ++logged;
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

TEST(SocketFolder, IsTheUsersOwnAndRefusedOtherwise)
{
    // a run-time folder of the test's own, so that no other run's folder changes under it
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const QString base = testsupport::tempDir() + QStringLiteral("/runtime");
    ASSERT_TRUE(QDir().mkpath(base));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(base));
    const auto owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    QString why;
    EXPECT_TRUE(PrepareSocketFolder(why)) << why.toStdString();
    EXPECT_EQ(SocketFolder(), base + QStringLiteral("/PollHost-") + QString::number(OwnUid()));
    EXPECT_TRUE(SocketName().startsWith(SocketFolder() + QLatin1Char('/')));
    EXPECT_EQ(QFileInfo(SocketFolder()).permissions() &
                  ~(owner | QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
              QFile::Permissions());
    struct Case
    {
        const char* what;
        QFile::Permissions permissions;
        bool link;
        bool accepted;
    };
    const Case cases[] = {
        {"others may open it", owner | QFile::ReadOther | QFile::ExeOther, false, false},
        {"the group may write it", owner | QFile::WriteGroup | QFile::ExeGroup, false, false},
        {"a link to a folder of the user's", owner, true, false},
        {"the user's alone", owner, false, true}};
    for (const Case& c : cases) {
        QDir(SocketFolder()).removeRecursively();
        QFile::remove(SocketFolder());
        if (c.link) {
            ASSERT_TRUE(QDir().mkpath(base + QStringLiteral("/elsewhere")));
            ASSERT_TRUE(QFile::link(base + QStringLiteral("/elsewhere"), SocketFolder()));
        } else {
            ASSERT_TRUE(QDir().mkpath(SocketFolder()));
            ASSERT_TRUE(QFile::setPermissions(SocketFolder(), c.permissions));
        }
        why.clear();
        EXPECT_EQ(PrepareSocketFolder(why), c.accepted) << c.what;
        if (!c.accepted) {
            EXPECT_TRUE(why.contains(QStringLiteral("only this user"))) << why.toStdString();
        }
    }
    if (runtime.isNull())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", runtime);
}

} // namespace pstest
