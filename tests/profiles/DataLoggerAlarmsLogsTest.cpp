// The data-logger editor's alarm configuration and data logs.
#include "DataLoggerFixture.h"

#include "support/UserInput.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include <functional>

namespace profilestest {
namespace {

using DataLoggerAlarmsLogs = DataLoggerTest;
using DataLoggerAlarmsLogsTestWindow = profiles::frmDQXProfile;

// The text the count rule puts into an empty repeater field, and what a write sends for a hop that
// was not filled in.
const QString kZeros = QStringLiteral("000000000000");
// Twelve hexadecimal digits, a form the write accepts as target; "00563C00030", one digit short,
// and "x" are refused below.
const QString kModem = QStringLiteral("001B2A0C4D5E");

// Gives the states in field order, first to third, so that one comparison covers the whole rule: a
// count of 1 gives {true, false, false}.
QList<bool> Enabled(const DataLoggerAlarmsLogsTestWindow& w)
{
    return {w.txt_Alarm_Alarm_Config_REP1->isEnabled(), w.txt_Alarm_Alarm_Config_REP2->isEnabled(),
            w.txt_Alarm_Alarm_Config_REP3->isEnabled()};
}

// Feeds one window a series of count texts and compares the three fields after each. The rows
// share the window, so each starts from the state the row before it left, and the last state is
// still there when the overflowing count is tried.
TEST_F(DataLoggerAlarmsLogs, TheRepeaterCountEnablesItsFieldsAndFillsTheEmptyOnes)
{
    auto window = OpenLogger();
    window->cbo_Alarm_Alarm_Config_Nb_Rep->setCurrentIndex(0);
    EXPECT_EQ(Enabled(*window), QList<bool>({false, false, false}));
    // An empty field gets its zeros even though the rule leaves it disabled.
    EXPECT_EQ(window->txt_Alarm_Alarm_Config_REP2->text(), kZeros);
    // The count disables the box, which takes no typed text: its text is put there as a read would.
    // A route box the repeater count may leave disabled: set, as no typing reaches it.
    window->txt_Alarm_Alarm_Config_REP3->setText(QStringLiteral("abc"));
    struct Row
    {
        QString typed;
        QList<bool> enabled;
    };
    // The rule goes by the number the text converts to, with halves going to the even neighbour:
    // 1.5 and 2.5 both act as 2, and 0.5 as 0. The numbers 4 and -1 enable two fields just as 2
    // does, while "x", which is no number, disables all three.
    const Row rows[] = {
        {"2", {true, true, false}},   {"4", {true, true, false}},   {"-1", {true, true, false}},
        {"3", {true, true, true}},    {"x", {false, false, false}}, {"1", {true, false, false}},
        {"1.5", {true, true, false}}, {"2.5", {true, true, false}}, {"0.5", {false, false, false}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed.toStdString());
        // Changes the text without picking an entry, so that texts such as "x" or "-1" reach the
        // rule too.
        window->cbo_Alarm_Alarm_Config_Nb_Rep->setEditText(row.typed);
        EXPECT_EQ(Enabled(*window), row.enabled);
    }
    // A field holding text keeps it, enabled or not.
    EXPECT_EQ(window->txt_Alarm_Alarm_Config_REP3->text(), QStringLiteral("abc"));
    // Text that is no number is no error either: "x" was among the rows and left no record.
    EXPECT_TRUE(display.records().isEmpty());
    // A count beyond the 16-bit range ends in the trap and changes nothing.
    window->cbo_Alarm_Alarm_Config_Nb_Rep->setEditText(QStringLiteral("70000"));
    // 6 is Visual Basic's number for an overflow: the largest 16-bit integer is 32767.
    EXPECT_EQ(ShownErrors(), QStringList({"cbo_Alarm_Alarm_Config_Nb_Rep_Change: 6"}));
    // The last row, "0.5", had disabled all three fields, so this is the old state kept.
    EXPECT_EQ(Enabled(*window), QList<bool>({false, false, false}));
}

// Empties a field without touching the count's text, then raises one event at a time. As no text
// change takes place, the zeros coming back show that the event itself ran the rule.
TEST_F(DataLoggerAlarmsLogs, PickingTheCountShownAReleasedKeyAndAScrollOfTheListRunTheRuleAgain)
{
    auto window = OpenLogger();
    QComboBox* count = window->cbo_Alarm_Alarm_Config_Nb_Rep;
    count->setCurrentIndex(2);
    // The lambdas hold references to this test's locals and run in the loop below, while those are
    // still alive.
    const std::function<void()> events[] = {
        [&] { emit count->activated(2); },
        [&] { QTest::keyRelease(count->lineEdit(), Qt::Key_Shift); },
        [&] { QTest::keyRelease(count, Qt::Key_Shift); },
        [&] {
            QScrollBar* bar = count->view()->verticalScrollBar();
            // Gives the bar room to move whatever the length of the list, as the popup is not
            // opened here.
            bar->setRange(0, 10);
            // The bar signals a new value only if it differs from the old one, hence the switch: 0
            // goes to 1, another value to 0.
            bar->setValue(bar->value() == 0 ? 1 : 0);
        },
    };
    int event = 0;
    for (const auto& raise : events) {
        SCOPED_TRACE(event++);
        // The user empties a repeater field; the count's text stays "2".
        window->txt_Alarm_Alarm_Config_REP1->clear();
        raise();
        EXPECT_EQ(window->txt_Alarm_Alarm_Config_REP1->text(), kZeros);
        EXPECT_EQ(Enabled(*window), QList<bool>({true, true, false}));
    }
    EXPECT_TRUE(display.records().isEmpty());
}

// Each row fills a new window, clicks the write, and expects either message boxes with nothing
// sent or one exact request. The module outlives the windows, so the last accepted row decides
// what the read at the end shows.
TEST_F(DataLoggerAlarmsLogs, AWriteChecksEachFieldAndSendsAllSevenAttributes)
{
    struct Row
    {
        const char* what;
        QString count;
        // If empty, the field is left as the count rule filled it, and zeros are expected as the
        // first hop.
        QString repeater1;
        QString target;
        QString repeats;
        QString delay;
        QStringList messages;
        QString sentHops; // empty: nothing sent
    };
    const QString r20044 = QStringLiteral("Invalid repeater#1 address!");
    // Both ends are tried below: 0 and 5 pass, -1 and 6 are refused with this text, as are an
    // empty field and "3 " with its blank.
    const QString repeatsBounds =
        QStringLiteral("Number of alarm retries must be a whole number between 0 and 5 (inclusive)");
    // Both ends are tried here too: 10 and 255 pass, 9 and 256 are refused.
    const QString delayBounds =
        QStringLiteral("Delay between alarm repeat must be a whole number between 10 and 255 (inclusive)");
    // "02" reads as the number two, yet 0 hops are sent, so the typed text is not simply converted
    // for the request. A bad target gets a message of its own before kParameters with a count of
    // 1, but kParameters alone with a count of 0.
    const Row rows[] = {
        {"count 0", "0", "", kModem, "3", "10", {}, "0"},
        {"count no entry", "02", "", kModem, "3", "10", {}, "0"},
        {"short repeater", "1", "00563C00030", kModem, "3", "10", {r20044, kParameters}, ""},
        {"bad target, count 0", "0", "", "00563C00030", "3", "10", {kParameters}, ""},
        {"bad target, count 1",
         "1",
         "00563C000302",
         "x",
         "3",
         "10",
         {"Missing or incorrectly formatted target", kParameters},
         ""},
        {"repeats 6", "0", "", kModem, "6", "10", {repeatsBounds}, ""},
        {"repeats -1", "0", "", kModem, "-1", "10", {repeatsBounds}, ""},
        {"repeats 5", "0", "", kModem, "5", "10", {}, "0"},
        {"repeats 0", "1", "00563C000302", kModem, "0", "10", {}, "1"},
        {"repeats with a blank", "0", "", kModem, "3 ", "10", {repeatsBounds}, ""},
        {"repeats 2.5", "0", "", kModem, "2.5", "10", {repeatsBounds}, ""},
        {"repeats empty", "0", "", kModem, "", "10", {repeatsBounds}, ""},
        {"repeats no number", "0", "", kModem, "many", "10", {repeatsBounds}, ""},
        {"delay 9", "0", "", kModem, "3", "9", {delayBounds}, ""},
        {"delay 256", "0", "", kModem, "3", "256", {delayBounds}, ""},
        {"delay 10", "0", "", kModem, "3", "10", {}, "0"},
        {"delay 255", "0", "", kModem, "3", "255", {}, "0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        testsupport::prompts().clear();
        testsupport::prompts().setDefaultMsgBoxAnswer(platform::vbOK);
        auto window = OpenLogger();
        // The count goes in before the repeater, because it enables that field and a disabled one
        // takes no typed text.
        window->cbo_Alarm_Alarm_Config_Nb_Rep->setEditText(row.count);
        if (!row.repeater1.isEmpty()) testsupport::retype(window->txt_Alarm_Alarm_Config_REP1, row.repeater1);
        testsupport::retype(window->txt_Alarm_Alarm_Config_TARGET, row.target);
        testsupport::retype(window->txt_Alarm_Alarm_Config_Arm_Repetition, row.repeats);
        testsupport::retype(window->txt_Alarm_Alarm_Config_Delay_Between_Repetition, row.delay);
        Click(window->cmd_SET_ALARM_CONFIG);
        EXPECT_EQ(testsupport::prompts().messages(), row.messages);
        // A refused row ends here: the checks come before the exchange, so neither a request nor
        // any result text may exist.
        if (row.sentHops.isEmpty()) {
            EXPECT_TRUE(Sent().isEmpty());
            EXPECT_TRUE(window->ResultsText().isEmpty());
            continue;
        }
        const QString request = LastRequest(QStringLiteral("SetAlarmConfig"));
        // %3 stands twice, as no row fills the second or third hop. The row "repeats 0" gives
        // AlarmsHops="1", FirstHop="00563C000302", zeros for the other two hops,
        // AlarmNbRepeats="0" and AlarmDelayRepeats="10".
        const QString expected =
            QStringLiteral(
                "<AlarmConfiguration AlarmsHops=\"%1\" FirstHop=\"%2\" SecondHop=\"%3\" ThirdHop=\"%3\" "
                "DestinationForHops=\"%4\" AlarmNbRepeats=\"%5\" AlarmDelayRepeats=\"%6\" />")
                .arg(row.sentHops, row.repeater1.isEmpty() ? kZeros : row.repeater1, kZeros, row.target,
                     row.repeats, row.delay);
        // Comparing the whole text also fixes the order of the attributes and the kind of quotes.
        EXPECT_EQ(request, expected);
        // The module answers what it now holds in place of the request.
        EXPECT_TRUE(window->ResultsText().startsWith(QStringLiteral("\r\n<AlarmConfiguration AlarmsHops=")))
            << window->ResultsText().toStdString();
    }
    // What the module took is there for the next window's read.
    auto window = OpenLogger();
    Click(window->cmd_GET_ALARM_CONFIG);
    // These are the values of the last row, "delay 255", which sent 0 hops, a delay of 255 and
    // kModem.
    EXPECT_EQ(window->cbo_Alarm_Alarm_Config_Nb_Rep->currentText(), QStringLiteral("0"));
    EXPECT_EQ(window->txt_Alarm_Alarm_Config_Delay_Between_Repetition->text(), QStringLiteral("255"));
    EXPECT_EQ(window->txt_Alarm_Alarm_Config_TARGET->text(), kModem);
}

// The answer has lower-case digits, no ThirdHop and an attribute the editor has no field for. The
// read must keep the case as it came and pass over the extra attribute without an error record.
TEST_F(DataLoggerAlarmsLogs, AReadShowsTheAddressesAsReceivedAndAppendsWithoutALeadingLine)
{
    auto window = OpenLogger();
    const QString answer = QStringLiteral(
        "<AlarmConfiguration AlarmsHops='2' FirstHop='00563c000302' SecondHop='00153C000301' "
        "DestinationForHops='001b2a0c4d5e' AlarmNbRepeats='4' AlarmDelayRepeats='60' Extra='1' />");
    testsupport::retype(window->txt_Alarm_Alarm_Config_REP3, QStringLiteral("kept?"));
    AnswerOnce(kValveLogger, answer);
    Click(window->cmd_GET_ALARM_CONFIG);
    EXPECT_EQ(window->cbo_Alarm_Alarm_Config_Nb_Rep->currentText(), QStringLiteral("2"));
    EXPECT_EQ(Enabled(*window), QList<bool>({true, true, false}));
    EXPECT_EQ(window->txt_Alarm_Alarm_Config_REP1->text(), QStringLiteral("00563c000302"));
    // With no ThirdHop in the answer, the old text must go. The count has to be put in before this
    // field is emptied, since the rule would otherwise fill it with zeros.
    EXPECT_TRUE(window->txt_Alarm_Alarm_Config_REP3->text().isEmpty());
    EXPECT_EQ(window->txt_Alarm_Alarm_Config_TARGET->text(), QStringLiteral("001b2a0c4d5e"));
    EXPECT_EQ(window->txt_Alarm_Alarm_Config_Arm_Repetition->text(), QStringLiteral("4"));
    EXPECT_EQ(window->ResultsText(), answer + QStringLiteral("\r\n"));
    EXPECT_TRUE(display.records().isEmpty());
    // A failed read appends its error and keeps the fields.
    field->SetSilent(kValveLogger, true);
    Click(window->cmd_GET_ALARM_CONFIG);
    // The first CRLF ends the earlier answer; the two after it come with the error.
    EXPECT_EQ(window->ResultsText(),
              answer + QStringLiteral("\r\n\r\n\r\nDevice is not responding or weak connection"));
    EXPECT_EQ(window->txt_Alarm_Alarm_Config_Arm_Repetition->text(), QStringLiteral("4"));
}

TEST_F(DataLoggerAlarmsLogs, TheLogsAreListedOneRecordALineWithAnEmptyLineBetween)
{
    auto window = OpenLogger();
    Click(window->cmd_Get_Datalog_Count);
    EXPECT_EQ(window->ResultsText(), QStringLiteral("\r\n<DatalogCount Count='6' />"));
    Click(window->cmd_GET_DATALOG);
    const QStringList datalog =
        window->tbx_Get_Datalog->toPlainText().remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
    // Six records make twelve lines: each is followed by an empty one, and the last ends in a line
    // break that yields the twelfth. The assertion stops the test here, because the lines are then
    // taken by index.
    ASSERT_EQ(datalog.size(), 12) << datalog.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(datalog.at(0), QStringLiteral("<Record Date=\"01/07/2009 00:00:00\" Inputs=\"0101\"/>"));
    EXPECT_EQ(datalog.at(1), QString());
    EXPECT_EQ(datalog.at(2), QStringLiteral("<Record Date=\"01/07/2009 04:00:00\" Inputs=\"1011\"/>"));

    // Read twice to show that the second listing replaces the first: appending would give 48
    // records instead of the 24 counted below.
    Click(window->cmd_Get_Extended_Datalog);
    Click(window->cmd_Get_Extended_Datalog);
    EXPECT_EQ(testsupport::prompts().messages(), QStringList({"Success", "Success"}));
    const QString request = QStringLiteral("GetExtendedDatalog <ExtendedDatalog Start='0' NbRecord='24'/>");
    // The first two requests sent were the count and the plain log, so they are skipped.
    EXPECT_EQ(Sent().mid(2), QStringList({request, request}));
    const QString listing = window->tbx_Get_Extended_Datalog->toPlainText();
    EXPECT_EQ(listing.count(QStringLiteral("<Record ")), 24);
    // remove() changes the string it is called on, so a copy is used and the listing stays whole
    // for the comparison after the clear.
    EXPECT_TRUE(QString(listing)
                    .remove(QLatin1Char('\r'))
                    .startsWith(QStringLiteral("<Record Index=\"0\" Date=\"01/07/2009 00:00:00\" "
                                               "Inputs=\"0101\"/>\n\n<Record Index=\"1\" ")));
    EXPECT_TRUE(window->ResultsText().endsWith(QStringLiteral("</ExtendedDatalog>")));

    // Each clear button empties its own list and must leave the other as it was.
    Click(window->cmd_ClearDatalog);
    EXPECT_TRUE(window->tbx_Get_Datalog->toPlainText().isEmpty());
    EXPECT_EQ(window->tbx_Get_Extended_Datalog->toPlainText(), listing);
    Click(window->cmd_ClearExtDatalog);
    EXPECT_TRUE(window->tbx_Get_Extended_Datalog->toPlainText().isEmpty());
    // Clear empties the results box: the next command's text begins with CRLF.
    Click(window->ClearResults());
    Click(window->cmd_Get_Datalog_Count);
    EXPECT_EQ(window->ResultsText(), QStringLiteral("\r\n<DatalogCount Count='6' />"));
    EXPECT_TRUE(display.records().isEmpty());
}

// A refusal by the module itself brings the message box, while a silent module or a closed port
// leaves just the error text in the results box. In all three cases the earlier listing stays.
TEST_F(DataLoggerAlarmsLogs, AFailedExtendedReadSaysTheModuleHasNoValuesUnlessTheExchangeFailed)
{
    struct Row
    {
        const char* what;
        std::function<void()> apply;
        QStringList messages;
        QString appended;
    };
    const Row rows[] = {
        {"refused",
         [this] { scripted->failing.insert(QStringLiteral("GetExtendedDatalog"), "no logged values"); },
         {"The end-point has no logged values!"},
         "\r\nno logged values"},
        {"silent",
         [this] { field->SetSilent(kValveLogger, true); },
         {},
         "\r\nDevice is not responding or weak connection"},
        {"closed port", [this] { field->ClosePort(); }, {}, "\r\nrs232 communication error"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        testsupport::prompts().clear();
        testsupport::prompts().setDefaultMsgBoxAnswer(platform::vbOK);
        auto window = OpenLogger();
        window->tbx_Get_Extended_Datalog->setPlainText(QStringLiteral("kept"));
        // Applied after the window is open, so that the failure meets the click and not the
        // opening.
        row.apply();
        Click(window->cmd_Get_Extended_Datalog);
        EXPECT_EQ(testsupport::prompts().messages(), row.messages);
        EXPECT_EQ(window->ResultsText(), row.appended);
        EXPECT_EQ(window->tbx_Get_Extended_Datalog->toPlainText(), QStringLiteral("kept"));
        // Undoes all three kinds of failure whichever row ran, so that the next row starts with an
        // answering module and an open port.
        scripted->failing.clear();
        field->SetSilent(kValveLogger, false);
        OpenPort();
    }
}

} // namespace
} // namespace profilestest
