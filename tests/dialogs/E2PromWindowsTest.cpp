// The E2PROM read and write windows opened from the concentrator panel for Gateway North, typed
// into as the user does: the dump lines a read appends, the checks of its fields, the cleaning of
// the typed bytes and what reaches the gateway's memory.
#include "PanelFixture.h"

#include "dialogs/frmReadE2Prom.h"
#include "dialogs/frmWriteE2Prom.h"
#include "platform/ui/ImageCombo.h"
#include "platform/ui/ImageList.h"
#include "radio/mdlGlobalVars.h"
#include "support/TestArtifacts.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

namespace dialogstest {
namespace {

// Ids of message texts. The first is a field label that the field checks put in front of the
// reason, so one box text joins two of them.
constexpr qint32 kTextCountLabel = 5018;
constexpr qint32 kTextWholeValue = 5019;
constexpr qint32 kTextValueNeeded = 20074;
constexpr qint32 kTextStartDigits = 20922;
constexpr qint32 kTextCommandDone = 20886;

QStringList Lines(const QTextEdit* box)
{
    // Every line break starts a new entry, so a text ending in a line break gives an empty last
    // entry. The expected lists count these on purpose.
    return box->toPlainText().split(QLatin1Char('\n'));
}

// Gateway North is selected for every test, as the windows work on the panel's selection. A test
// drives its window inside WithWindow and then checks the boxes, the error window and the
// gateway's memory.
class E2PromWindows : public PanelTest
{
protected:
    void SetUp() override
    {
        PanelTest::SetUp();
        SelectOnly({kGatewayNorth});
    }

    // Opens the window of the button and drives it; the radio-busy flag must be held meanwhile.
    template <typename Window> void WithWindow(const char* key, const std::function<void(Window&)>& drive)
    {
        // Set only once the driver has run. Without it, a window that never opened, or one of
        // another type, could let the test pass with none of its checks made.
        bool driven = false;
        // The driver has to be registered before the click, because the click does not return
        // until the modal window has closed.
        WhenModal([&](QWidget* window) {
            auto* w = qobject_cast<Window*>(window);
            ASSERT_NE(w, nullptr);
            w->show();
            EXPECT_TRUE(mdlGlobalVars::blnRadioBusy());
            drive(*w);
            driven = true;
            // Cancel closes the window, which lets the click below return. A driver must therefore
            // leave the window open.
            w->cmdCancel->click();
        });
        ASSERT_TRUE(ClickButton(key));
        EXPECT_TRUE(driven);
        EXPECT_FALSE(mdlGlobalVars::blnRadioBusy()) << "cleared once the window has closed";
    }

    static void Type(QWidget* box, const QString& text)
    {
        // Key events are sent in place of setting the text, so the filtering of keystrokes takes
        // part as it does for a user.
        box->setFocus();
        QTest::keyClicks(box, text);
    }
    static void ChooseE2Prom(E2PromWindow& w, const char* number)
    {
        // The entry is found by its shown number, since the index in the list is not the number of
        // the E2PROM.
        w.imgcboNumE2PROM->setCurrentIndex(w.imgcboNumE2PROM->findText(QLatin1String(number)));
    }
    static void Fill(frmReadE2Prom& w, const QString& start, const QString& count)
    {
        // Typing adds to what a box holds, so both are emptied first. Otherwise a second read in
        // the same window would get the old digits and the new ones together.
        w.txtAdresseDepart->clear();
        w.txtNbOctet->clear();
        Type(w.txtAdresseDepart, start);
        Type(w.txtNbOctet, count);
    }
    // Counts read exchanges on the link, which tells a read that was refused from one that gave no
    // output.
    int Reads() const { return int(link->exchanges.count(QStringLiteral("ReadEEPROM"))); }
};

TEST_F(E2PromWindows, TheReadWindowOpensEmptyOnE2Prom1AndFiltersTheStartAddress)
{
    WithWindow<frmReadE2Prom>("cmdReadE2prom", [&](frmReadE2Prom& w) {
        EXPECT_EQ(w.windowTitle(), Text(607));
        EXPECT_EQ(w.imgcboNumE2PROM->currentText(), QStringLiteral("1"));
        EXPECT_EQ(w.imgcboNumE2PROM->count(), 2);
        EXPECT_TRUE(w.txtAdresseDepart->text().isEmpty());
        EXPECT_TRUE(w.rtfControl->toPlainText().isEmpty());
        EXPECT_TRUE(w.cmdExecuter->isDefault());
        // z, G and x are dropped as no hexadecimal digits. Of the remaining 1, 2, a, 3, b the
        // fifth finds no room. The small a stays small.
        Type(w.txtAdresseDepart, QStringLiteral("zG1x2a3b"));
        EXPECT_EQ(w.txtAdresseDepart->text(), QStringLiteral("12a3")) << "hexadecimal digits, four at most";
    });
}

TEST_F(E2PromWindows, EachReadAppendsItsBytesAsDumpLinesOfSixteenDigits)
{
    // Bytes 0013 and 0014 are the end address in the header of the module table. They are read
    // from the field itself, so the test does not depend on the size of that table.
    const QString endAddress = field->Held(kGatewayNorth, QStringLiteral("3:0013")) +
                               field->Held(kGatewayNorth, QStringLiteral("3:0014"));
    WithWindow<frmReadE2Prom>("cmdReadE2prom", [&](frmReadE2Prom& w) {
        ChooseE2Prom(w, "3");
        Fill(w, QStringLiteral("0013"), QStringLiteral("2"));
        w.cmdExecuter->click();
        // The text is the four digits followed by two line breaks, which split into the digits and
        // two empty entries.
        EXPECT_EQ(Lines(w.rtfControl), (QStringList{endAddress, "", ""}))
            << "four digits, then an empty line";

        w.cmdEffacer->click();
        EXPECT_TRUE(w.rtfControl->toPlainText().isEmpty());
        // A single 0 is accepted as a start address and shown as 0000 after the read, unlike other
        // short addresses, which are refused.
        Fill(w, QStringLiteral("0"), QStringLiteral("16"));
        w.cmdExecuter->click();
        EXPECT_EQ(w.txtAdresseDepart->text(), QStringLiteral("0000"));
        // Sixteen bytes make 32 digits, or two full lines. Each full line brings its own line
        // break, and two more close the read, so there are three empty entries here and two after
        // a shorter last line.
        EXPECT_EQ(Lines(w.rtfControl), (QStringList{"5500000000000000", "0000000000000000", "", "", ""}));

        w.cmdEffacer->click();
        // Ten bytes make 20 digits: one line of 16 and a rest of 4. The closing line breaks give
        // two empty entries, four in all.
        Fill(w, QStringLiteral("0001"), QStringLiteral("10"));
        w.cmdExecuter->click();
        const QStringList lines = Lines(w.rtfControl);
        ASSERT_EQ(lines.size(), 4) << w.rtfControl->toPlainText().toStdString();
        EXPECT_EQ(lines.at(0).size(), 16);
        EXPECT_EQ(lines.at(1).size(), 4);
        EXPECT_EQ(lines.at(2), QString());

        // A second read is appended behind the first.
        Fill(w, QStringLiteral("0013"), QStringLiteral("2"));
        w.cmdExecuter->click();
        // The first read takes entries 0 to 2, and its last, empty entry is where the second read
        // begins, hence mid(3).
        EXPECT_EQ(Lines(w.rtfControl).mid(3), (QStringList{endAddress, "", ""}));
        testsupport::saveArtifact(&w, QStringLiteral("dialogs-e2prom-read-window"));
    });
    EXPECT_TRUE(Boxes().isEmpty());
}

TEST_F(E2PromWindows, FieldsThatCannotBeReadAreRefusedOneWarningBoxEachAndNothingIsRead)
{
    struct Case
    {
        const char* what;
        const char* start;
        const char* count;
        QString box;
    };
    // The byte count is decimal, and 40000 is above 32767, the largest signed 16-bit number. The
    // last two cases show the text of the conversion error itself, where the others have messages
    // of their own.
    const Case cases[] = {
        {"a byte count of letters", "0000", "ab", Text(kTextCountLabel) + Text(kTextWholeValue)},
        {"no byte count", "0000", "", Text(kTextCountLabel) + Text(kTextValueNeeded)},
        {"a start address of two digits", "12", "2", Text(kTextStartDigits)},
        {"no start address", "", "2", QStringLiteral("Type mismatch")},
        {"a byte count beyond 16 bits", "0000", "40000", QStringLiteral("Overflow")},
    };
    WithWindow<frmReadE2Prom>("cmdReadE2prom", [&](frmReadE2Prom& w) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            // Cleared for each case, so the single box checked below belongs to this one.
            ClearPrompts();
            Fill(w, QLatin1String(c.start), QLatin1String(c.count));
            w.cmdExecuter->click();
            ASSERT_EQ(testsupport::prompts().shown().size(), 1);
            const testsupport::ShownPrompt box = testsupport::prompts().shown().first();
            EXPECT_EQ(box.text, c.box);
            EXPECT_EQ(box.title, Text(9000));
            EXPECT_EQ(box.style, platform::vbExclamation);
            // The count runs over all cases so far: none of them may have reached the gateway.
            EXPECT_EQ(Reads(), 0);
            EXPECT_TRUE(w.rtfControl->toPlainText().isEmpty());
        }
    });
}

TEST_F(E2PromWindows, TypedBytesAreCleanedWrittenAndReadBack)
{
    WithWindow<frmWriteE2Prom>("cmdWriteE2Prom", [&](frmWriteE2Prom& w) {
        EXPECT_EQ(w.windowTitle(), Text(707));
        Type(w.txtAdresseDepart, QStringLiteral("0100"));
        // The space and the line break are removed, which leaves ABC. That is an odd number of
        // digits, so a 0 goes in front and 0ABC makes the bytes 0A and BC.
        Type(w.rtfControl, QStringLiteral("A B"));
        QTest::keyClick(w.rtfControl, Qt::Key_Return);
        Type(w.rtfControl, QStringLiteral("C"));
        testsupport::saveArtifact(&w, QStringLiteral("dialogs-e2prom-write-window"));
        w.cmdExecuter->click();
        // The box itself shows the cleaned text after the command, so the user sees what was sent.
        EXPECT_EQ(w.rtfControl->toPlainText(), QStringLiteral("0ABC"));
    });
    EXPECT_EQ(field->Held(kGatewayNorth, QStringLiteral("1:0100")), QStringLiteral("0A"));
    EXPECT_EQ(field->Held(kGatewayNorth, QStringLiteral("1:0101")), QStringLiteral("BC"));
    EXPECT_EQ(Boxes(), QStringList{Text(kTextCommandDone)});
    EXPECT_TRUE(errorWindow.shown.isEmpty());

    // A new read window starts on E2PROM 1, the one written to, so no other choice is needed.
    WithWindow<frmReadE2Prom>("cmdReadE2prom", [&](frmReadE2Prom& w) {
        Fill(w, QStringLiteral("0100"), QStringLiteral("2"));
        w.cmdExecuter->click();
        EXPECT_EQ(Lines(w.rtfControl).first(), QStringLiteral("0ABC"));
    });
}

TEST_F(E2PromWindows, AWriteTheGatewayCannotTakeIsShownInTheErrorWindowAndNothingIsWritten)
{
    const QString before = field->Held(kGatewayNorth, QStringLiteral("1:0100"));
    WithWindow<frmWriteE2Prom>("cmdWriteE2Prom", [&](frmWriteE2Prom& w) {
        Type(w.txtAdresseDepart, QStringLiteral("0100"));
        // G is no hexadecimal digit. The cleaning does not remove it; the refusal comes later,
        // from the check of the parameters, and lands in the error window.
        Type(w.rtfControl, QStringLiteral("AG"));
        w.cmdExecuter->click();
        EXPECT_EQ(w.rtfControl->toPlainText(), QStringLiteral("AG")) << "passed on as typed";
        ASSERT_EQ(errorWindow.records().size(), 1);
        EXPECT_EQ(errorWindow.records().first().description,
                  QStringLiteral("Param 5: invalid hexadecimal value"));

        // Emptied so that the second attempt can again expect exactly one record.
        errorWindow.shown.clear();
        w.txtAdresseDepart->clear();
        Type(w.txtAdresseDepart, QStringLiteral("12"));
        w.rtfControl->clear();
        Type(w.rtfControl, QStringLiteral("0 1"));
        w.cmdExecuter->click();
        // The text is cleaned although the start address is then refused, so the cleaning runs
        // before that check.
        EXPECT_EQ(w.rtfControl->toPlainText(), QStringLiteral("01"));
        ASSERT_EQ(errorWindow.records().size(), 1);
        EXPECT_EQ(errorWindow.records().first().description, Text(kTextStartDigits));
    });
    EXPECT_EQ(field->Held(kGatewayNorth, QStringLiteral("1:0100")), before);
    // Both attempts failed before an exchange, so the gateway cannot hold half of a write.
    EXPECT_FALSE(link->exchanges.contains(QStringLiteral("WriteEEPROM")));
    EXPECT_TRUE(Boxes().isEmpty());
}

TEST_F(E2PromWindows, AnEmptyTextSendsNothingAndStillSaysTheCommandRan)
{
    WithWindow<frmWriteE2Prom>("cmdWriteE2Prom", [&](frmWriteE2Prom& w) {
        // Only the address is typed. Empty data counts as a success with nothing to send, not as
        // an error.
        Type(w.txtAdresseDepart, QStringLiteral("0100"));
        w.cmdExecuter->click();
    });
    EXPECT_TRUE(link->exchanges.isEmpty());
    EXPECT_EQ(Boxes(), QStringList{Text(kTextCommandDone)});
}

TEST_F(E2PromWindows, SaveKeepsTheTypedTextUntilExecuteCleansIt)
{
    const QString folder = testsupport::tempDir();
    WithWindow<frmWriteE2Prom>("cmdWriteE2Prom", [&](frmWriteE2Prom& w) {
        Type(w.txtAdresseDepart, QStringLiteral("0100"));
        Type(w.rtfControl, QStringLiteral("A B"));
        QTest::keyClick(w.rtfControl, Qt::Key_Return);
        Type(w.rtfControl, QStringLiteral("C"));
        // The answer must be queued before Save is clicked. This name has no extension and the
        // file gets .txt added; the second name below already has it and is kept.
        testsupport::prompts().answerSaveFile(folder + QStringLiteral("/typed"));
        w.cmdSauver->click();
        w.cmdExecuter->click();
        testsupport::prompts().answerSaveFile(folder + QStringLiteral("/cleaned.txt"));
        w.cmdSauver->click();
    });
    // Line breaks go to the file as carriage return and line feed, while the box itself holds
    // single line feeds.
    EXPECT_EQ(testsupport::readFile(folder + QStringLiteral("/typed.txt")), QByteArray("A B\r\nC"));
    EXPECT_EQ(testsupport::readFile(folder + QStringLiteral("/cleaned.txt")), QByteArray("0ABC"));
}

// Save in the read window keeps the dump as it shows, each line ended as the box ends it.
TEST_F(E2PromWindows, SaveInTheReadWindowKeepsTheDumpAsShown)
{
    const QString folder = testsupport::tempDir();
    QString shown;
    WithWindow<frmReadE2Prom>("cmdReadE2prom", [&](frmReadE2Prom& w) {
        ChooseE2Prom(w, "3");
        Fill(w, QStringLiteral("0"), QStringLiteral("16"));
        w.cmdExecuter->click();
        // Kept before saving, since the window is gone when the file is compared.
        shown = w.rtfControl->toPlainText();
        testsupport::prompts().answerSaveFile(folder + QStringLiteral("/dump"));
        w.cmdSauver->click();
    });
    // Rules out that an empty dump is compared with an empty file.
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(QString::fromLatin1(testsupport::readFile(folder + QStringLiteral("/dump.txt"))),
              QString(shown).replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
    EXPECT_TRUE(Boxes().isEmpty());
}

} // namespace
} // namespace dialogstest
