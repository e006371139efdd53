#include "ServerFixture.h"

#include "support/FakeShellOpener.h"

#include "core/clsErreur.h"
#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "platform/Registry.h"
#include "pollchannel/PollChannel.h"
#include "pollserver/client/ServerProcess.h"
#include "radio/mdlGlobalVarsComponent.h"

#include <QFile>

#include <gtest/gtest.h>

namespace pstest {
namespace {

constexpr qint32 kWindow = 0x1234;

class PollingComponent : public ServerTest
{
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        // as a fresh installation: the program in its folder, not registered
        ASSERT_TRUE(
            platform::Registry::DeleteKey(platform::RegRoot::HKEY_LOCAL_MACHINE, pollchannel::ClassKey()));
    }

    void ExpectOneRecord(qint32 number, const QString& description, const char* procedure)
    {
        ASSERT_EQ(errors.Count(), 1);
        const auto record = errors.Item(1);
        EXPECT_EQ(record->lNumErreur(), number);
        EXPECT_EQ(record->szDescription(), description);
        EXPECT_EQ(record->szModule(), QStringLiteral("mdlGlobalVars"));
        EXPECT_EQ(record->szFonction(), QLatin1String(procedure));
    }

    colErreurs errors;
    testsupport::FakeShellOpener shell;
};

} // namespace

TEST_F(PollingComponent, ARegisteredServerIsCreatedOnceAndLeftAtOnce)
{
    ASSERT_TRUE(RegisterServerProgram());
    EXPECT_TRUE(mdlGlobalVars::CheckPollingComponent(kWindow, errors));
    EXPECT_EQ(errors.Count(), 0);
    EXPECT_TRUE(shell.requests.isEmpty());
    EXPECT_EQ(testsupport::clock().sleptMilliseconds(), 0);
    EXPECT_TRUE(WaitForServersToEnd()) << "nothing of the check is kept";
}

TEST_F(PollingComponent, AnUnregisteredServerIsRegisteredOnceThenCreated)
{
    shell.runsPrograms = true;
    EXPECT_TRUE(mdlGlobalVars::CheckPollingComponent(kWindow, errors));
    EXPECT_EQ(errors.Count(), 0);
    ASSERT_EQ(shell.requests.size(), 1);
    const ShellRequest& request = shell.requests[0];
    EXPECT_EQ(request.verb, QStringLiteral("open"));
    EXPECT_EQ(request.file, ServerProgramPath());
    EXPECT_EQ(request.parameters, QStringLiteral("/regserver"));
    EXPECT_EQ(request.folder, testsupport::programFolder());
    EXPECT_EQ(request.showCommand, 10);
    EXPECT_EQ(request.owner, kWindow);
    EXPECT_EQ(testsupport::clock().sleptMilliseconds(), 5000)
        << "the registration's time, on the clock service";
    EXPECT_EQ(pollclient::RegisteredServer(), ServerProgramPath());
    EXPECT_TRUE(WaitForServersToEnd());
}

TEST_F(PollingComponent, AMissingServerProgramIsOneRecord20938)
{
    ASSERT_TRUE(QFile::remove(ServerProgramPath()));
    EXPECT_FALSE(mdlGlobalVars::CheckPollingComponent(kWindow, errors));
    ExpectOneRecord(1, mdlResources::GetResString(20938), "RegisterPollingComponent");
    EXPECT_EQ(errors.Item(1)->szDescription(), QStringLiteral("PollSrv.exe file is missing!"));
    EXPECT_TRUE(shell.requests.isEmpty());
}

TEST_F(PollingComponent, ARefusedRegistrationIsOneRecord20939)
{
    shell.result = 2;
    EXPECT_FALSE(mdlGlobalVars::CheckPollingComponent(kWindow, errors));
    ExpectOneRecord(1, QStringLiteral("Error while trying to register PollSrv.exe"),
                    "RegisterPollingComponent");
    EXPECT_EQ(shell.requests.size(), 1);
    EXPECT_EQ(testsupport::clock().sleptMilliseconds(), 0);
}

TEST_F(PollingComponent, WithoutAShellTheRegistrationIsRefused)
{
    testsupport::InstalledSeam<ShellOpener> none(nullptr);
    EXPECT_FALSE(mdlGlobalVars::CheckPollingComponent(kWindow, errors));
    ExpectOneRecord(1, QStringLiteral("Error while trying to register PollSrv.exe"),
                    "RegisterPollingComponent");
}

TEST_F(PollingComponent, ARegistrationThatDidNotTakeIsTriedOnlyOnce)
{
    // the shell reports success but nothing registered the server
    EXPECT_FALSE(mdlGlobalVars::CheckPollingComponent(kWindow, errors));
    EXPECT_EQ(shell.requests.size(), 1);
    ExpectOneRecord(429, mdlResources::GetResString(2181), "CheckPollingComponent");
}

} // namespace pstest
