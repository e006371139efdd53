// The value window opened by a parameter read: Save As writes the text as an ANSI file under the
// chosen name (".txt" added unless it ends so in small letters), replaces a file without asking,
// writes nothing when cancelled, and a failed write is shown while the window stays open.
#include "PanelFixture.h"

#include "dialogs/frmDisplayValues.h"
#include "support/TestArtifacts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

namespace dialogstest {
namespace {

// Adds to the panel fixture a folder for the saved files and a way to act on the value window
// while it is open modally. Most checks on the disk come after the window has closed, through
// Files().
class ValueWindow : public PanelTest
{
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        folder = testsupport::tempDir() + QStringLiteral("/saved");
        // mkpath also succeeds when the folder is already there. A failed assertion here keeps the
        // test body from running.
        ASSERT_TRUE(QDir().mkpath(folder));
    }

    // Reads Gateway North's parameters and drives the window that shows them.
    void WithParametersWindow(const std::function<void(frmDisplayValues&)>& drive)
    {
        SelectOnly({kGatewayNorth});
        // The handler is registered before the click, because the click opens the modal window and
        // comes back after it has closed; the handler runs in between. An ASSERT inside it leaves
        // the lambda and not the test.
        WhenModal([&](QWidget* window) {
            auto* values = qobject_cast<frmDisplayValues*>(window);
            ASSERT_NE(values, nullptr);
            values->show();
            drive(*values);
            // Ends the modal run so that ClickButton can return. In the Esc test the window is
            // already hidden at this point.
            values->close();
        });
        ASSERT_TRUE(ClickButton("cmdReadParameters"));
    }

    // Save As answered with this name (empty: cancelled).
    static void Save(frmDisplayValues& window, const QString& name)
    {
        // The answer has to be waiting before the click, since the file prompt is asked for while
        // click() runs.
        testsupport::prompts().answerSaveFile(name);
        window.cmdSave->click();
    }

    // Plain files without subfolders, sorted by name, so that a test can compare the list with a
    // fixed one.
    QStringList Files() const { return QDir(folder).entryList(QDir::Files, QDir::Name); }

    QString folder;
};

TEST_F(ValueWindow, SaveAppendsTxtUnlessTheNameEndsWithItInSmallLetters)
{
    QString shown;
    WithParametersWindow([&](frmDisplayValues& window) {
        // Copied while the window is open, for the comparison after it has closed.
        shown = window.rtfDisplay->toPlainText();
        Save(window, folder + QStringLiteral("/x"));
        Save(window, folder + QStringLiteral("/y.txt"));
        Save(window, folder + QStringLiteral("/z.TXT"));
    });
    EXPECT_EQ(Files(), (QStringList{"x.txt", "y.txt", "z.TXT.txt"}));
    const QByteArray written = testsupport::readFile(folder + QStringLiteral("/x.txt"));
    // The text box separates lines with a bare line feed, so the expected bytes are built by
    // turning each one into CR LF: "a\nb" is expected as "a\r\nb". The replacement changes shown
    // itself, which is not used again.
    EXPECT_EQ(written, shown.replace(QLatin1Char('\n'), QStringLiteral("\r\n")).toLatin1())
        << "the text as shown, lines ended by CR LF";
    // A fixed beginning is checked too, because the comparison above would also hold for an empty
    // text and an empty file.
    EXPECT_TRUE(written.startsWith("Firmware version: 0203\r\n"));
    EXPECT_EQ(testsupport::prompts().lastFileFilter(), QStringLiteral("Texte (*.txt)|*.txt"));
    EXPECT_TRUE(errorWindow.shown.isEmpty());
}

TEST_F(ValueWindow, SaveReplacesAnExistingFileWithoutAskingAndCancelWritesNothing)
{
    // The older content begins differently from the text of the window, so the startsWith check
    // below can hold only if it was replaced.
    testsupport::writeFile(folder + QStringLiteral("/x.txt"), "an older text that is longer than nothing");
    WithParametersWindow([&](frmDisplayValues& window) {
        Save(window, folder + QStringLiteral("/x"));
        const QByteArray first = testsupport::readFile(folder + QStringLiteral("/x.txt"));
        EXPECT_TRUE(first.startsWith("Firmware version"));
        // Removed so that the cancelled save has an empty folder to leave empty; a file written by
        // it under the earlier name would show up in Files().
        QFile::remove(folder + QStringLiteral("/x.txt"));
        // Cancelled after an earlier save in the same window.
        Save(window, QString());
        EXPECT_TRUE(window.isVisible());
    });
    EXPECT_TRUE(Files().isEmpty());
    for (const testsupport::ShownPrompt& prompt : testsupport::prompts().shown())
        EXPECT_NE(prompt.kind, QStringLiteral("MsgBox")) << "nothing asked: " << prompt.text.toStdString();
}

TEST_F(ValueWindow, ASaveIntoAFolderThatDoesNotExistShowsOneRecordAndTheWindowStaysOpen)
{
    WithParametersWindow([&](frmDisplayValues& window) {
        const QString before = window.rtfDisplay->toPlainText();
        Save(window, folder + QStringLiteral("/missing/x"));
        // One list of errors was shown, and it holds one record. Both are assertions because
        // first() on an empty list is not allowed.
        ASSERT_EQ(errorWindow.shown.size(), 1);
        ASSERT_EQ(errorWindow.shown.first().size(), 1);
        EXPECT_EQ(errorWindow.shown.first().first().procedure, QStringLiteral("cmdSave_Click"));
        EXPECT_EQ(errorWindow.shown.first().first().module, QStringLiteral("frmDisplayValues"));
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(window.rtfDisplay->toPlainText(), before);
    });
    // The save must not create the folder in order to make the write succeed.
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/missing")));
}

TEST_F(ValueWindow, EscClosesTheWindowThroughQuit)
{
    bool closed = false;
    WithParametersWindow([&](frmDisplayValues& window) {
        // The finished signal tells that the dialog was ended, which mere hiding would not emit.
        QObject::connect(&window, &QDialog::finished, &window, [&] { closed = true; });
        QTest::keyClick(&window, Qt::Key_Escape);
        EXPECT_TRUE(closed);
        EXPECT_FALSE(window.isVisible());
    });
    EXPECT_TRUE(errorWindow.shown.isEmpty());
}

TEST_F(ValueWindow, TheTextIsWrittenInTheLocalesAnsiCodePage)
{
    frmDisplayValues& window = panel().DisplayValues();
    // The text is set directly, as this test needs accented letters, and its line break is already
    // CR LF: the file must hold it once, not doubled.
    window.setText(QStringLiteral("Température : 25 °C\r\nÉtat : prêt"));
    WhenModal([&](QWidget*) { Save(window, folder + QStringLiteral("/ansi")); });
    colErreurs errors;
    ASSERT_TRUE(window.OpenWindow(true, errors)) << errors.GetString().toStdString();
    // Each accented character and the degree sign take one byte, where UTF-8 would take two. The
    // literal is split after \xB0 because the C that follows is a hexadecimal digit and would be
    // read as part of the escape.
    EXPECT_EQ(testsupport::readFile(folder + QStringLiteral("/ansi.txt")),
              QByteArray("Temp\xE9rature : 25 \xB0"
                         "C\r\n\xC9tat : pr\xEAt"));
}

} // namespace
} // namespace dialogstest
