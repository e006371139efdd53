// The about window: what it shows in both languages, and its system information button against
// the machine's registry values, the shell seeing the program it is asked to start.
#include "MainWindowFixture.h"

#include "support/FakeShellOpener.h"
#include "support/TestArtifacts.h"

#include "mainwindow/frmAbout.h"
#include "platform/Registry.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace mainwindowtest {
namespace {

using platform::RegRoot;
namespace Registry = platform::Registry;

// The PATH value under this key names the program itself, and the tests expect it to be started as
// stored.
const QString kInfoKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools\\MSINFO");
// The MSINFO value under this key names only a folder; the window adds the program's file name and
// needs that file to exist.
const QString kLocationKey = QStringLiteral("SOFTWARE\\Microsoft\\Shared Tools Location");
const QString kUnavailable = QStringLiteral("System Information Is Unavailable At This Time");

// The return type has to stay void, because a failing ASSERT_TRUE returns without a value. It
// leaves only this helper: the calling test is marked as failed but runs on.
void setMachineText(const QString& key, const QString& name, const QString& value,
                    RegRoot root = RegRoot::HKEY_LOCAL_MACHINE)
{
    ASSERT_TRUE(Registry::CreateKey(root, key));
    ASSERT_TRUE(Registry::SetString(root, key, name, value));
}

class AboutWindowTest : public MainWindowTest
{
protected:
    // Opens the window from the main window; the driver acts while it is shown.
    void open(const std::function<void(frmAbout&)>& driver)
    {
        QWidget* owner = frm.get();
        // The answer is registered before ShowModal is called, as the window is driven from inside
        // that call. The driver and the owner are captured by value, so the callback does not
        // depend on this function's locals.
        testsupport::prompts().answerModal([driver, owner](QWidget* window) {
            auto* about = qobject_cast<frmAbout*>(window);
            EXPECT_NE(about, nullptr);
            // EXPECT_NE records the failure but does not stop, so this return keeps a null pointer
            // from being used below.
            if (!about) return 0;
            EXPECT_EQ(about->parentWidget(), owner);
            // The window has to be visible before the driver runs, otherwise a later check that
            // isVisible() is false would prove nothing about a key closing it.
            about->show();
            driver(*about);
            return 0;
        });
        frmAbout::ShowModal(frm.get());
    }

    // Clicks "System Info..." in the window and closes it; the message it may show gets OK.
    void clickSystemInfo(bool answersMessage = false)
    {
        open([answersMessage](frmAbout& window) {
            // The reply is queued before the click because mouseClick delivers its events at once,
            // so the message box comes up during that call.
            if (answersMessage) testsupport::prompts().answerMsgBox(platform::vbOK);
            QTest::mouseClick(window.cmdSysInfo, Qt::LeftButton);
            QTest::mouseClick(window.cmdOK, Qt::LeftButton);
        });
    }

    // GoogleTest builds a new fixture for each test, so the recorded requests and the result set
    // here do not carry over to the next one.
    testsupport::FakeShellOpener shell;
};

TEST_F(AboutWindowTest, ShowsTheTitleTheVersionAndTheNoticeInEitherLanguage)
{
    // Both passes expect the same texts, so switching the language must leave this window
    // unchanged.
    for (qint32 language : {1033, 1036}) {
        UseLanguage(language);
        open([language](frmAbout& window) {
            EXPECT_EQ(window.windowTitle(), QStringLiteral("About Orvalis Monitor"));
            EXPECT_EQ(window.lblTitle->text(), QStringLiteral("Orvalis Monitor"));
            EXPECT_EQ(window.lblVersion->text(), QStringLiteral("version 4.5.3"));
            EXPECT_EQ(
                window.lblDescription->text(),
                QStringLiteral("Software tool for managing Lorvane enabled fixed and wireless networks"));
            // Two parts mean that the notice holds exactly one CR LF pair.
            EXPECT_EQ(window.lblDisclaimer->text().split(QStringLiteral("\r\n")).size(), 2);
            EXPECT_EQ(window.picIcon->pixmap().size(), QSize(128, 128));
            EXPECT_EQ(window.cmdSysInfo->text(), QStringLiteral("&System Info..."));
            // Saved in one pass only, as the other would show the same texts, and before Escape
            // hides the window.
            if (language == 1033) testsupport::saveArtifact(&window, QStringLiteral("AboutWindow"));
            QTest::keyClick(&window, Qt::Key_Escape);
            EXPECT_FALSE(window.isVisible());
        });
    }
}

TEST_F(AboutWindowTest, EnterClosesTheWindow)
{
    open([](frmAbout& window) {
        window.cmdOK->setFocus();
        QTest::keyClick(&window, Qt::Key_Return);
        EXPECT_FALSE(window.isVisible());
    });
    // Return must not set off the system information button as well.
    EXPECT_TRUE(shell.requests.isEmpty());
}

// --- System information ---

TEST_F(AboutWindowTest, WithoutTheRegistryValuesTheToolIsUnavailable)
{
    clickSystemInfo(true);
    EXPECT_EQ(testsupport::prompts().messages(), QStringList{kUnavailable});
    EXPECT_TRUE(shell.requests.isEmpty());
}

// The value is the one that starts the program when stored under the machine root; under the user
// root it must count as missing.
TEST_F(AboutWindowTest, AUserValueIsNotTheMachines)
{
    setMachineText(kInfoKey, QStringLiteral("PATH"), QStringLiteral("/opt/info/msinfo32"),
                   RegRoot::HKEY_CURRENT_USER);
    clickSystemInfo(true);
    EXPECT_EQ(testsupport::prompts().messages(), QStringList{kUnavailable});
    EXPECT_TRUE(shell.requests.isEmpty());
}

TEST_F(AboutWindowTest, APathStoredWithOrWithoutItsNulStartsThatProgram)
{
    const QString path = QStringLiteral("/opt/info/msinfo32");
    // The stored text is 18 characters, then 19 with the trailing NUL; both must give the same
    // request. The test creates no file at this path, so unlike the folder lookup this one does
    // not depend on the file being there.
    for (const QString& stored : {path, path + QChar(0)}) {
        shell.requests.clear();
        setMachineText(kInfoKey, QStringLiteral("PATH"), stored);
        clickSystemInfo();
        // Fatal on purpose, since the next lines index the first request.
        ASSERT_EQ(shell.requests.size(), 1);
        EXPECT_EQ(shell.requests[0].file, path);
        EXPECT_EQ(shell.requests[0].verb, QStringLiteral("open"));
        EXPECT_EQ(shell.requests[0].showCommand, 1) << "a normal window with the focus";
    }
    EXPECT_TRUE(testsupport::prompts().messages().isEmpty());
}

TEST_F(AboutWindowTest, AProgramThatDoesNotStartIsUnavailable)
{
    setMachineText(kInfoKey, QStringLiteral("PATH"), QStringLiteral("/opt/info/msinfo32"));
    // The request is still recorded with this result, so the message has to come from the failed
    // start and not from a missing value.
    shell.result = 2;
    clickSystemInfo(true);
    EXPECT_EQ(shell.requests.size(), 1);
    EXPECT_EQ(testsupport::prompts().messages(), QStringList{kUnavailable});
}

TEST_F(AboutWindowTest, TheToolsLocationNeedsTheProgramInItsFolder)
{
    const QString folder = testsupport::tempDir() + QStringLiteral("/shared tools");
    ASSERT_TRUE(QDir().mkpath(folder));
    setMachineText(kLocationKey, QStringLiteral("MSINFO"), folder);

    // The folder exists but is empty, so the window must report the tool as unavailable without
    // asking the shell.
    clickSystemInfo(true);
    EXPECT_EQ(testsupport::prompts().messages(), QStringList{kUnavailable});
    EXPECT_TRUE(shell.requests.isEmpty());

    testsupport::writeFile(folder + QStringLiteral("/MSINFO32.EXE"), "tool");
    clickSystemInfo();
    ASSERT_EQ(shell.requests.size(), 1);
    // The window joins folder and name with a backslash, while the file above was written with a
    // forward slash.
    EXPECT_EQ(shell.requests[0].file, folder + QStringLiteral("\\MSINFO32.EXE"));
    // The messages add up over the test, so a count of one is the first click's message and shows
    // that the second click gave none.
    EXPECT_EQ(testsupport::prompts().messages().size(), 1);
}

// --- Reading a value ---

TEST_F(AboutWindowTest, GetKeyValueReadsTextsAndNumbersAndEmptiesTheTextOnFailure)
{
    const QString key = QStringLiteral("SOFTWARE\\Quellis-Systems\\Probe");
    ASSERT_TRUE(Registry::CreateKey(RegRoot::HKEY_LOCAL_MACHINE, key));
    ASSERT_TRUE(
        Registry::SetString(RegRoot::HKEY_LOCAL_MACHINE, key, QStringLiteral("Text"), QStringLiteral("abc")));
    // Read back below as "&h0001E240": the number in upper-case hexadecimal, padded with zeros to
    // eight digits.
    ASSERT_TRUE(Registry::SetDword(RegRoot::HKEY_LOCAL_MACHINE, key, QStringLiteral("Number"), 0x0001E240));
    platform::RegValue expandable;
    expandable.type = platform::RegType::ExpandString;
    expandable.text = QStringLiteral("%ProgramFiles%");
    ASSERT_TRUE(
        Registry::SetValue(RegRoot::HKEY_LOCAL_MACHINE, key, QStringLiteral("Expandable"), expandable));
    // Storing this text must succeed, so that its row in the failures below tests the reading and
    // not the setup.
    ASSERT_TRUE(
        Registry::SetString(RegRoot::HKEY_LOCAL_MACHINE, key, QStringLiteral("Long"), QString(1025, 'x')));

    QString value = QStringLiteral("before");
    // The value was stored as "Text"; asking for "text" shows that names match regardless of case.
    EXPECT_TRUE(frmAbout::GetKeyValue(frmAbout::HKEY_LOCAL_MACHINE, key, QStringLiteral("text"), value));
    EXPECT_EQ(value, QStringLiteral("abc"));
    EXPECT_TRUE(frmAbout::GetKeyValue(frmAbout::HKEY_LOCAL_MACHINE, key, QStringLiteral("Number"), value));
    EXPECT_EQ(value, QStringLiteral("&h0001E240"));
    EXPECT_TRUE(
        frmAbout::GetKeyValue(frmAbout::HKEY_LOCAL_MACHINE, key, QStringLiteral("Expandable"), value));
    // The call returned true, yet the text is still the one from the "Number" read; only a failed
    // read empties it.
    EXPECT_EQ(value, QStringLiteral("&h0001E240")) << "a type it does not read leaves the text";

    struct Failure
    {
        quint32 root;
        QString key;
        QString name;
    };
    // In order: a missing key, a missing name, a key that exists only under the other root, a root
    // given as a bare number, and a text that is too long.
    const Failure failures[] = {
        {frmAbout::HKEY_LOCAL_MACHINE, key + QStringLiteral("\\Missing"), QStringLiteral("Text")},
        {frmAbout::HKEY_LOCAL_MACHINE, key, QStringLiteral("Missing")},
        {frmAbout::HKEY_CURRENT_USER, key, QStringLiteral("Text")},
        {0x80000003u, key, QStringLiteral("Text")},
        {frmAbout::HKEY_LOCAL_MACHINE, key, QStringLiteral("Long")},
    };
    for (const Failure& failure : failures) {
        // Set again on each pass, otherwise the text emptied by the previous failure would let the
        // check below pass by itself.
        value = QStringLiteral("before");
        EXPECT_FALSE(frmAbout::GetKeyValue(failure.root, failure.key, failure.name, value))
            << failure.name.toStdString();
        EXPECT_EQ(value, QString());
    }
}

} // namespace
} // namespace mainwindowtest
