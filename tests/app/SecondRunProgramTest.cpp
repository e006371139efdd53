// A second start of the program on the same installation while a first run polls through the
// polling server: the first run is a child of this executable that has made a factory of its own
// server and holds it. The second run starts as usual; polling asked for there is refused with a
// window that names the other run and its server, which goes on serving that run; once that run
// has stopped, the second run polls.
#include "AppFixture.h"
#include "ProgramRun.h"

#include "support/EventLoopWait.h"
#include "support/TestEnvironment.h"

#include "core/mdlResources.h"
#include "grids/frmParametersDataManagement.h"
#include "mainwindow/DataManagementFamilies.h"
#include "mainwindow/frmParameters.h"
#include "platform/ui/TabStrip.h"
#include "pollserver/client/PollServerClient.h"
#include "pollserver/client/RemoteObjectFactory.h"
#include "pollserver/client/ServerProcess.h"
#include "radio/mdlGlobalVars.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <iostream>

namespace {

constexpr const char* kSecondRunFirstRegistry = "ORVALIS_FIRST_RUN_REGISTRY";
constexpr const char* kSecondRunFirstProgram = "ORVALIS_FIRST_RUN_PROGRAM";
constexpr qint32 kSecondRunOtherRunText = 2187;
const QByteArray kSecondRunReady = "first run polls through ";

bool SecondRunAlive(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return false;
    const QByteArray text = stat.readAll();
    return text.mid(text.lastIndexOf(')') + 2, 1) != "Z";
}

// The first run, in a child process on the second run's folders: its factory made (its own server
// started), the server's process id said, the factory held until its standard input closes.
TEST(SecondRunBeside, FirstRunHoldingItsServer)
{
    const QByteArray registry = qgetenv(kSecondRunFirstRegistry);
    if (registry.isEmpty()) GTEST_SKIP() << "run by SecondRunProgram";
    qputenv("ORVALIS_REGISTRY_DIR", registry);
    qputenv("ORVALIS_PROGRAM_FOLDER", qgetenv(kSecondRunFirstProgram));
    pollclient::PollServerCreator creator;
    vb::Err err;
    auto factory =
        std::dynamic_pointer_cast<pollclient::RemoteObjectFactory>(creator.CreateObjectFactory(&err));
    ASSERT_TRUE(factory) << err.description.toStdString();
    ASSERT_TRUE(factory->SetModule(asyncCalden, kColdRoom, QString(), QString(), &err));
    std::cout << kSecondRunReady.constData() << factory->ServerProcessId() << std::endl;
    while (std::getchar() != EOF) {
    }
    factory.reset();
    std::_Exit(0);
}

class SecondRunProgram : public apptest::AppFixture
{
protected:
    void TearDown() override
    {
        if (first.state() != QProcess::NotRunning) {
            first.kill();
            first.waitForFinished(apptest::kProgramBound);
        }
        mdlGlobalVars::objPollFactory(mdlGlobalVars::PollFamily::Calden).reset();
        EXPECT_TRUE(testsupport::WaitUntil([] { return pollclient::RunningServers() == 0; }));
        AppFixture::TearDown();
    }

    // The first run started on this test's folders; its server's process id, 0 when it failed.
    qint64 StartFirstRun()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QLatin1String(kSecondRunFirstRegistry),
                           qEnvironmentVariable("ORVALIS_REGISTRY_DIR"));
        environment.insert(QLatin1String(kSecondRunFirstProgram),
                           qEnvironmentVariable("ORVALIS_PROGRAM_FOLDER"));
        environment.remove(QStringLiteral("GTEST_SHARD_INDEX"));
        environment.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
        first.setProcessEnvironment(environment);
        first.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=SecondRunBeside.FirstRunHoldingItsServer")});
        const QDeadlineTimer deadline(apptest::kProgramBound);
        QByteArray said;
        while (!deadline.hasExpired() && first.state() != QProcess::NotRunning) {
            first.waitForReadyRead(100);
            said += first.readAllStandardOutput();
            const qsizetype at = said.indexOf(kSecondRunReady);
            if (at >= 0 && said.indexOf('\n', at) > at) {
                const QByteArray line = said.mid(at + kSecondRunReady.size());
                return line.left(line.indexOf('\n')).trimmed().toLongLong();
            }
        }
        ADD_FAILURE() << "the first run said: " << said.toStdString();
        return 0;
    }

    void StartTemperaturePanel()
    {
        const dmfamilies::Family& f = dmfamilies::Panel(dmfamilies::PanelOfKey(QStringLiteral("Calden")));
        const QString frame = (frm->*f.frame)->objectName();
        platform::TabStrip* families = frm->tabModuleFinal;
        for (int i = 1; i <= families->TabCount(); ++i)
            if (families->TabKey(i) == frame)
                QTest::mouseClick(families, Qt::LeftButton, {}, families->tabRect(i - 1).center());
        QApplication::processEvents();
        clickButton(frm, f.selectAll);
        clickButton(frm, f.startPoll);
    }

    QProcess first;
    frmParameters* frm = nullptr;
};

} // namespace

TEST_F(SecondRunProgram, StartsBesideARunThatPollsAndSaysAtPollingWhyItCannotPollThen)
{
    const qint64 server = StartFirstRun();
    ASSERT_GT(server, 0);

    frm = startOnDemoNetwork();
    ASSERT_NE(frm, nullptr) << "the second run starts";
    EXPECT_TRUE(display->shown.isEmpty()) << display->descriptions().value(0).join("; ").toStdString();
    ASSERT_NE(showDataManagement(frm), nullptr);

    StartTemperaturePanel();
    const QString refused = mdlResources::GetResString(kSecondRunOtherRunText,
                                                       {QStringLiteral("%Run%"), QStringLiteral("%Server%")},
                                                       {first.processId(), server});
    ASSERT_EQ(display->shown.size(), 1);
    ASSERT_EQ(display->shown[0].size(), 1);
    EXPECT_EQ(display->shown[0][0].description, refused);
    EXPECT_FALSE(mdlGlobalVars::objPollFactory(mdlGlobalVars::PollFamily::Calden)) << "nothing polls";
    const dmfamilies::Family& f = dmfamilies::Panel(dmfamilies::PanelOfKey(QStringLiteral("Calden")));
    EXPECT_TRUE(frm->Control(QLatin1String(f.startPoll))->isEnabled()) << "the panel is idle again";
    EXPECT_TRUE(SecondRunAlive(server)) << "the other run's server is left alone";
    EXPECT_EQ(first.state(), QProcess::Running);

    // The first run ends, and its server with it: this run polls through a server of its own.
    first.closeWriteChannel();
    ASSERT_TRUE(first.waitForFinished(apptest::kProgramBound));
    ASSERT_TRUE(testsupport::WaitUntil([server] { return !SecondRunAlive(server); }));
    display->shown.clear();
    StartTemperaturePanel();
    EXPECT_TRUE(display->shown.isEmpty()) << display->descriptions().value(0).join("; ").toStdString();
    const auto factory = std::dynamic_pointer_cast<pollclient::RemoteObjectFactory>(
        mdlGlobalVars::objPollFactory(mdlGlobalVars::PollFamily::Calden));
    ASSERT_TRUE(factory);
    EXPECT_NE(factory->ServerProcessId(), server);
    clickButton(frm, f.stopPoll);
}
