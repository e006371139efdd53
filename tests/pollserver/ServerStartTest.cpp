/*
 * Checks what the server program makes of its command line: serve, show a message, end silently or
 * register itself. The first test calls mdlMain::Main in process and reads the message from the
 * recording prompts, the second shows the real Qt box, and the third runs the installed executable
 * as a process of its own. Main returning true means that the program goes on to serve.
 */
#include "ServerFixture.h"

#include "platform/Registry.h"
#include "platform/ui/QtPromptService.h"
#include "pollchannel/PollChannel.h"
#include "pollserver/server/mdlMain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QTimer>

#include <gtest/gtest.h>

namespace mdlMain = PollHost::mdlMain;

namespace {

const QString kMessage = QStringLiteral("This is a component of OrvalisMonitor, cannot start alone.");

struct StartCase
{
    QStringList arguments;
    bool message;
    bool serves;
};

} // namespace

TEST(ServerStart, OnlyTheMainProgramOrNomsgStartsItSilently)
{
    // nomsg counts only in lower case and alone, and -Embedding only with a name behind it; the
    // other command lines here, the empty one included, get the message and do not serve.
    const StartCase cases[] = {
        {{}, true, false},
        {{QStringLiteral("nomsg")}, false, false},
        {{QStringLiteral("NOMSG")}, true, false},
        {{QStringLiteral("nomsg"), QStringLiteral("x")}, true, false},
        {{QStringLiteral("-Embedding"), QStringLiteral("PollHost-abc")}, false, true},
        {{QStringLiteral("-Embedding")}, true, false},
        {{QStringLiteral("/other")}, true, false},
    };
    for (const StartCase& c : cases) {
        testsupport::prompts().clear();
        if (c.message) testsupport::prompts().answerMsgBox(platform::vbOK);
        EXPECT_EQ(mdlMain::Main(c.arguments), c.serves) << c.arguments.join(' ').toStdString();
        ASSERT_EQ(testsupport::prompts().shown().size(), c.message ? 1 : 0)
            << c.arguments.join(' ').toStdString();
        if (!c.message) continue;
        EXPECT_EQ(testsupport::prompts().shown()[0].text, kMessage);
        EXPECT_EQ(testsupport::prompts().shown()[0].title, QStringLiteral("PollHost"));
        EXPECT_EQ(testsupport::prompts().shown()[0].style, platform::vbInformation);
    }
    // Unlike nomsg, the register switch ignores letter case, but it too must stand alone.
    EXPECT_TRUE(mdlMain::IsRegServer({QStringLiteral("/regserver")}));
    EXPECT_TRUE(mdlMain::IsRegServer({QStringLiteral("/RegServer")}));
    EXPECT_FALSE(mdlMain::IsRegServer({QStringLiteral("/regserver"), QStringLiteral("x")}));
}

TEST(ServerStart, TheMessageIsAnInformationBoxTheUserCloses)
{
    platform::QtPromptService qtPrompts;
    platform::setPromptService(&qtPrompts);
    QString text, title;
    bool information = false;
    // Set before Main is called, because Main does not return while the box is open: the timer
    // fires from the box's own event loop, and the click at its end lets Main go on.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        text = box->text();
        title = box->windowTitle();
        information = box->icon() == QMessageBox::Information;
        box->grab().save(QCoreApplication::applicationDirPath() +
                         QStringLiteral("/pollserver-start-message.png"));
        box->buttons().first()->click();
    });
    EXPECT_FALSE(mdlMain::Main({}));
    // qtPrompts is a local, so the recording service must be back in place before it goes.
    platform::setPromptService(&testsupport::prompts());
    EXPECT_EQ(text, kMessage);
    EXPECT_EQ(title, QStringLiteral("PollHost"));
    EXPECT_TRUE(information);
}

TEST(ServerStart, TheProgramStartedWithNomsgEndsSilentlyAndRegistersWithRegserver)
{
    ASSERT_TRUE(pstest::InstallServerProgram());
    QProcess program;
    program.start(pstest::ServerProgramPath(), {QStringLiteral("nomsg")});
    ASSERT_TRUE(program.waitForFinished(60000)) << "no object alive: it ends";
    EXPECT_EQ(program.exitCode(), 0);
    EXPECT_TRUE(program.readAllStandardOutput().isEmpty());
    EXPECT_TRUE(program.readAllStandardError().isEmpty());
    // No key yet, so the entries read below can only come from the /regserver run.
    EXPECT_FALSE(
        platform::Registry::KeyExists(platform::RegRoot::HKEY_LOCAL_MACHINE, pollchannel::ClassKey()));

    ASSERT_TRUE(pstest::RegisterServerProgram());
    const auto server = platform::Registry::QueryValue(
        platform::RegRoot::HKEY_LOCAL_MACHINE, pollchannel::ClassKey(), QStringLiteral("LocalServer32"));
    ASSERT_TRUE(server);
    // The entry holds the path of the link in the test's folder, not that of the build's program
    // behind it.
    EXPECT_EQ(server->text, pstest::ServerProgramPath());
    const auto classId = platform::Registry::QueryValue(platform::RegRoot::HKEY_LOCAL_MACHINE,
                                                        pollchannel::ClassKey(), QStringLiteral("CLSID"));
    ASSERT_TRUE(classId);
    EXPECT_EQ(classId->text, QStringLiteral("{BB6A58F5-56A4-409A-B5FB-E32E6DAEA037}"));
}
