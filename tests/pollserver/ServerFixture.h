#pragma once
// Tests through the server program itself: its executable, as the build made it, in the test's
// program folder and registered there; the client installed as the factory creator; the demo
// field with no latency behind an open modem and the five family drivers. Waits for the other
// process are bounded (a hung server fails the test instead of blocking it); nothing is timed.
#include "support/InstalledSeam.h"
#include "support/RadioFieldSupport.h"
#include "support/TestEnvironment.h"

#include "drivers/Calden.h"
#include "drivers/Datrix.h"
#include "drivers/Modari.h"
#include "drivers/Presko.h"
#include "drivers/Rivlo.h"
#include "drivers/Vasko.h"
#include "pollserver/client/PollServerClient.h"
#include "pollserver/client/RemoteObjectFactory.h"
#include "radio/clsObjectFactory.h"

#include <gtest/gtest.h>

#include <QList>
#include <QStringList>

#include <functional>

class QLocalServer;
class QLocalSocket;
#include <memory>

namespace pstest {

// Runs the event loop until the condition holds; false after a generous bound.
bool WaitUntil(const std::function<bool()>& condition);

// The build's server program linked into the test's program folder; its class entry written by
// running it with "/regserver".
bool InstallServerProgram();
bool RegisterServerProgram();
QString ServerProgramPath();
// The lines of the server's log "PollHost.log".
QStringList ServerLogLines();
// A connection's first exchange as the main program makes it, with that secret: true once the
// server has confirmed the factory with the right proof.
bool Greet(QLocalSocket& socket, const QByteArray& secret);
// A stand-in server's side of that exchange: waits for the Hello and answers it as a server with
// that secret and process id would; false when no Hello came.
bool AnswerHello(QLocalSocket& socket, const QByteArray& secret, qint32 pid);
// A stand-in listens under the socket's name, taking it from whoever had it.
bool ListenInTheServersPlace(QLocalServer& server);
// Stops the process (SIGSTOP) and returns once every one of its threads has stopped: the signal
// stops the threads one by one, and a thread that runs on meanwhile still talks. False when they
// have not all stopped within the bound.
bool SuspendServer(qint64 pid);
// The repeater path text of a field device's route.
QString PathOf(const drivers::RadioField& field, const QString& address);

// One event as the main program's handler saw it.
struct Heard
{
    int factory;
    bool end;
    QString address;
    QString value;
};

class ServerTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A factory through the installed creator; the test fails when none can be made.
    std::shared_ptr<pollclient::RemoteObjectFactory> Create();
    // Registers a module and hears its events under the factory's number.
    std::shared_ptr<clsPoll> Register(clsObjectFactory& factory, int number, asyncModuleType type,
                                      const QString& address, const QString& frame = QString());
    // The events heard of one factory.
    QList<Heard> HeardOf(int number) const;
    QStringList AddressesHeard(int number) const;
    // Waits until the factory has ended this many passes.
    bool WaitForPasses(const pollclient::RemoteObjectFactory& factory, int passes);
    // Waits until every server started has ended.
    bool WaitForServersToEnd();

    template <typename Driver> std::unique_ptr<Driver> SetUpDriver()
    {
        auto driver = std::make_unique<Driver>();
        bool ok = false;
        const QString configuration =
            testsupport::writeFile(testsupport::tempDir() + QStringLiteral("/config/") +
                                       driver->Driver().toLower() + QStringLiteral(".xml"),
                                   (QStringLiteral("<") + driver->Driver() + QStringLiteral(" />")).toUtf8());
        driver->Setup(modem, configuration, ok);
        EXPECT_TRUE(ok);
        return driver;
    }

    pollclient::PollServerCreator creator;
    testsupport::InstalledSeam<ObjectFactoryCreator> installed{&creator};
    std::shared_ptr<drivers::RadioField> field;
    std::shared_ptr<Lorvane::Modari> modem;
    std::unique_ptr<Lorvane::Rivlo> flow;
    std::unique_ptr<Lorvane::Datrix> log;
    std::unique_ptr<Lorvane::Presko> sense;
    std::unique_ptr<Lorvane::Calden> therm;
    std::unique_ptr<Lorvane::Vasko> tank;
    QList<Heard> heard;
    // called in every handler, after the event is noted
    std::function<void(const Heard&)> onEvent;
};

} // namespace pstest
