// The Data logging tab of the temperature editor, driven as a user does: the period chosen, shown
// and written, the weekly and monthly schedules, and the log reads with their views and messages.
#include "ProfilesFixture.h"

#include "model/clsMdlOperationMode.h"
#include "platform/ui/TabbedDialog.h"

#include <QGroupBox>

namespace profilestest {
namespace {

// A newly opened window has all three schedule frames disabled, and their buttons then take no
// click. Tests that use those buttons call ReadMode first.
class TemperatureDataLogging : public EditorTest
{
protected:
    // The module's logging mode read on the Parameters page, which enables that mode's frame; the
    // exchange and its text are then forgotten.
    void ReadMode(profiles::ModuleProfileEditor* window, const QString& address, int mode)
    {
        // The value must be held before the click, because the click is what reads it. An ASSERT
        // in a helper only leaves the helper, so after a failure here the calling test still runs
        // on.
        ASSERT_TRUE(
            field->SetHeld(address, QStringLiteral("OperationModes.DatalogMode"), QString::number(mode)));
        Click(window->cmd_ActivateDatalogParams);
        // Clearing comes after the read, so that the caller's Sent() and ResultsText() hold only
        // what its own clicks produce.
        window->ClearResults()->click();
        scripted->requests.clear();
    }
};

const QString kNoValues = QStringLiteral("The end-point has no logged values!");

// A choice in a list, as the user picks an entry.
void Pick(QComboBox* box, const QString& text)
{
    // findText returns -1 for an unknown text and setCurrentIndex(-1) deselects, so a misspelt
    // entry shows up as an empty choice and not as an error here.
    box->setCurrentIndex(box->findText(text));
}

// The period is in minutes, unit times coefficient, with the hours split off from 60 on. 15 times
// 4 is 60, shown as 1H00; 30 times 63 is 1890, which is 31 hours and 30 minutes. Below an hour
// there is no H part.
TEST_F(TemperatureDataLogging, ThePeriodShowsAsTheUnitTimesTheCoefficient)
{
    auto window = Open(kColdRoom);
    const struct
    {
        const char* unit;
        const char* coefficient;
        const char* shown;
    } rows[] = {{"15 min.", "4", "1H00 min."}, {"1 min.", "59", "59 min."},     {"1 min.", "60", "1H00 min."},
                {"5 min.", "13", "1H05 min."}, {"30 min.", "63", "31H30 min."}, {"30 min.", "1", "30 min."}};
    // No mode is read here: setting an index from code works in a disabled frame too, and the
    // display follows it.
    for (const auto& row : rows) {
        Pick(window->cbo_DTLG_Param_DBTS_Unit, QString::fromLatin1(row.unit));
        Pick(window->cbo_DTLG_Param_DBTS_Coef, QString::fromLatin1(row.coefficient));
        EXPECT_EQ(window->txt_DTLG_Param_DBTS_Period->text(), QString::fromLatin1(row.shown))
            << row.coefficient;
    }
    // Typing is no choice; a unit chosen while the coefficient holds no item empties the display.
    window->cbo_DTLG_Param_DBTS_Coef->setEditText(QStringLiteral("010"));
    EXPECT_EQ(window->txt_DTLG_Param_DBTS_Period->text(), QStringLiteral("30 min."));
    // The new unit forces a fresh calculation, but "010" is not an entry although it reads as 10,
    // so there is nothing to multiply by.
    Pick(window->cbo_DTLG_Param_DBTS_Unit, QStringLiteral("5 min."));
    EXPECT_TRUE(window->txt_DTLG_Param_DBTS_Period->text().isEmpty());
    EXPECT_TRUE(Sent().isEmpty());
}

// Each list becomes a code in its own way: the hour "06" goes as the number 6, the unit as its
// position from 0, so that 15 min., the third entry, is 2, and the coefficient as its value 4, not
// its position 3. The read must undo all three.
TEST_F(TemperatureDataLogging, ThePeriodIsWrittenAsCodesAndReadBack)
{
    auto window = Open(kColdRoom);
    ReadMode(window.get(), kColdRoom, 1);
    Pick(window->cbo_DTLG_Param_DBTS_Hour, QStringLiteral("06"));
    Pick(window->cbo_DTLG_Param_DBTS_Unit, QStringLiteral("15 min."));
    Pick(window->cbo_DTLG_Param_DBTS_Coef, QStringLiteral("4"));
    Click(window->cmd_Set_Datalog_Period);
    const QString request = QStringLiteral("<DatalogPeriod DatalogStart=\"6\" Unit=\"2\" Coef=\"4\" />");
    EXPECT_EQ(Sent(), QStringList({QStringLiteral("SetDatalogPeriod ") + request}));
    // The results box shows the text as the driver left it: the module's answer.
    EXPECT_EQ(window->ResultsText(),
              QStringLiteral("\r\n<DatalogPeriod DatalogStart='6' Unit='2' Coef='4' />"));
    // Another choice, then the module's own values read back.
    Pick(window->cbo_DTLG_Param_DBTS_Coef, QStringLiteral("9"));
    // The 9 was chosen but never written, so seeing 4 again proves that the read replaced the
    // choice and recalculated the period.
    Click(window->cmd_Get_Datalog_Period);
    EXPECT_EQ(window->cbo_DTLG_Param_DBTS_Hour->currentText(), QStringLiteral("06"));
    EXPECT_EQ(window->cbo_DTLG_Param_DBTS_Coef->currentText(), QStringLiteral("4"));
    EXPECT_EQ(window->txt_DTLG_Param_DBTS_Period->text(), QStringLiteral("1H00 min."));

    // A typed coefficient counts when it is an item's exact text.
    scripted->requests.clear();
    window->cbo_DTLG_Param_DBTS_Coef->setEditText(QStringLiteral("10"));
    Click(window->cmd_Set_Datalog_Period);
    ASSERT_EQ(Sent().size(), 1);
    EXPECT_EQ(Attribute(scripted->requests.first().request, QStringLiteral("Coef")), QStringLiteral("10"));
    EXPECT_EQ(field->Held(kColdRoom, QStringLiteral("DatalogPeriod.Coef")), QStringLiteral("10"));
    // "010" has a valid value but the wrong text, "64" is one past the last entry, and the third
    // is empty. The requests are cleared each round, so the check covers that round's click alone.
    for (const char* typed : {"010", "64", ""}) {
        scripted->requests.clear();
        window->cbo_DTLG_Param_DBTS_Coef->setEditText(QString::fromLatin1(typed));
        Click(window->cmd_Set_Datalog_Period);
        EXPECT_TRUE(Sent().isEmpty()) << typed;
    }
    // The coefficient is made valid again so that the hour alone causes the refusal: "6" is not
    // the entry "06".
    window->cbo_DTLG_Param_DBTS_Coef->setEditText(QStringLiteral("4"));
    window->cbo_DTLG_Param_DBTS_Hour->setEditText(QStringLiteral("6"));
    Click(window->cmd_Set_Datalog_Period);
    // Three messages come from the coefficients and one from the hour; the accepted writes above
    // raised none.
    EXPECT_EQ(testsupport::prompts().messages(),
              QStringList({kParameters, kParameters, kParameters, kParameters}));
    EXPECT_EQ(testsupport::prompts().shown().last().title, QStringLiteral("Error"));
    EXPECT_TRUE(Sent().isEmpty());
}

// The values sit at the ends of their lists. The coefficient is again a value, so 63 selects
// position 62, and 1 minute times 63 gives 1H03.
TEST_F(TemperatureDataLogging, AReadAnswerSelectsByPosition)
{
    auto window = Open(kColdRoom);
    ReadMode(window.get(), kColdRoom, 1);
    // The attributes come in another order than the editor writes them, so the read may not depend
    // on that order.
    AnswerOnce(kColdRoom, QStringLiteral("<DatalogPeriod Coef=\"63\" Unit=\"0\" DatalogStart=\"23\" />"));
    Click(window->cmd_Get_Datalog_Period);
    EXPECT_EQ(window->cbo_DTLG_Param_DBTS_Hour->currentText(), QStringLiteral("23"));
    EXPECT_EQ(window->cbo_DTLG_Param_DBTS_Unit->currentText(), QStringLiteral("1 min."));
    EXPECT_EQ(window->cbo_DTLG_Param_DBTS_Coef->currentText(), QStringLiteral("63"));
    EXPECT_EQ(window->txt_DTLG_Param_DBTS_Period->text(), QStringLiteral("1H03 min."));
    EXPECT_TRUE(ShownErrors().isEmpty());
}

// Weekdays count from Sunday as 0, which makes Wednesday 3, while a day of the month keeps its own
// number. Hours lose their leading zero on the way out and regain it on the way in.
TEST_F(TemperatureDataLogging, TheSchedulesTravelAsCodes)
{
    auto reader = Reader(kColdRoom);
    auto window = Open(reader);
    ReadMode(window.get(), kColdRoom, 2);
    Pick(window->cbo_DTLG_Param_DOAW_Day, QStringLiteral("Wednesday"));
    Pick(window->cbo_DTLG_Param_DOAW_Hour, QStringLiteral("07"));
    Click(window->cmd_Set_Weekly_Datalog);
    // The monthly frame is disabled while the mode is 2.
    Click(window->cmd_Set_Monthly_Datalog);
    EXPECT_EQ(Sent(), QStringList({QStringLiteral(
                          "SetWeeklyDatalog <WeeklyDatalog "
                          "TimeOfDatalogIf1PerMonthOrWeek=\"7\" DayOfWeekOrMonth=\"3\" />")}));
    // Read back after another choice.
    Pick(window->cbo_DTLG_Param_DOAW_Day, QStringLiteral("Sunday"));
    Click(window->cmd_Get_Weekly_Datalog);
    EXPECT_EQ(window->cbo_DTLG_Param_DOAW_Day->currentText(), QStringLiteral("Wednesday"));
    EXPECT_EQ(window->cbo_DTLG_Param_DOAW_Hour->currentText(), QStringLiteral("07"));

    // Mode 3 enables the monthly frame, and ReadMode drops the weekly exchanges, so Sent() below
    // holds the monthly write alone.
    ReadMode(window.get(), kColdRoom, 3);
    Pick(window->cbo_DTLG_Param_DOAM_Day, QStringLiteral("01"));
    Pick(window->cbo_DTLG_Param_DOAM_Hour, QStringLiteral("00"));
    Click(window->cmd_Set_Monthly_Datalog);
    EXPECT_EQ(Sent(), QStringList({QStringLiteral(
                          "SetMonthlyDatalog <MonthlyDatalog "
                          "TimeOfDatalogIf1PerMonthOrWeek=\"0\" DayOfWeekOrMonth=\"1\" />")}));
    // A write with nothing chosen sends nothing.
    window->cbo_DTLG_Param_DOAM_Day->setCurrentIndex(-1);
    scripted->requests.clear();
    Click(window->cmd_Set_Monthly_Datalog);
    EXPECT_EQ(testsupport::prompts().messages(), QStringList({kParameters}));
    EXPECT_TRUE(Sent().isEmpty());
}

// An answer whose hour or day the lists cannot show is refused whole: one error, both lists and the
// results box as they were.
TEST_F(TemperatureDataLogging, ScheduleAnswersSelectTheirEntriesOrAreRefusedWhole)
{
    // One read and what it must leave behind. A refused row expects the texts from before the
    // read: Tuesday for the weekly day, empty for the lists nobody touched.
    struct Row
    {
        bool weekly;
        QString answer;
        QString day;  // the day list's text after the read
        QString hour; // the hour list's text after the read
        bool error;
    };
    // Weekly days 0 and 7 both select Sunday. Hour 24 is refused although its day is valid, and
    // the day must then stay on Tuesday; an empty or absent attribute is refused the same way.
    // Monthly day 0 selects the first entry, 28 the last, and 29 is refused.
    const Row rows[] = {
        {true, "<WeeklyDatalog TimeOfDatalogIf1PerMonthOrWeek=\"6\" DayOfWeekOrMonth=\"0\" />", "Sunday",
         "06", false},
        {true, "<WeeklyDatalog TimeOfDatalogIf1PerMonthOrWeek=\"5\" DayOfWeekOrMonth=\"7\" />", "Sunday",
         "05", false},
        {true, "<WeeklyDatalog TimeOfDatalogIf1PerMonthOrWeek=\"24\" DayOfWeekOrMonth=\"7\" />", "Tuesday",
         "", true},
        {true, "<WeeklyDatalog TimeOfDatalogIf1PerMonthOrWeek=\"\" DayOfWeekOrMonth=\"-1\" />", "Tuesday", "",
         true},
        {true, "<WeeklyDatalog TimeOfDatalogIf1PerMonthOrWeek=\"3\" />", "Tuesday", "", true},
        {false, "<MonthlyDatalog TimeOfDatalogIf1PerMonthOrWeek=\"7\" DayOfWeekOrMonth=\"0\" />", "01", "07",
         false},
        {false, "<MonthlyDatalog TimeOfDatalogIf1PerMonthOrWeek=\"7\" DayOfWeekOrMonth=\"28\" />", "28", "07",
         false},
        {false, "<MonthlyDatalog TimeOfDatalogIf1PerMonthOrWeek=\"-1\" DayOfWeekOrMonth=\"2\" />", "", "",
         true},
        {false, "<MonthlyDatalog TimeOfDatalogIf1PerMonthOrWeek=\"5\" DayOfWeekOrMonth=\"29\" />", "", "",
         true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.answer.toStdString());
        auto reader = Reader(kColdRoom);
        auto window = Open(reader);
        ReadMode(window.get(), kColdRoom, row.weekly ? 2 : 3);
        // No weekly answer above names Tuesday, so a day applied from a refused answer would be
        // noticed.
        Pick(window->cbo_DTLG_Param_DOAW_Day, QStringLiteral("Tuesday"));
        display.shown.clear();
        AnswerOnce(kColdRoom, row.answer);
        Click(row.weekly ? window->cmd_Get_Weekly_Datalog : window->cmd_Get_Monthly_Datalog);
        QComboBox* day = row.weekly ? window->cbo_DTLG_Param_DOAW_Day : window->cbo_DTLG_Param_DOAM_Day;
        QComboBox* hour = row.weekly ? window->cbo_DTLG_Param_DOAW_Hour : window->cbo_DTLG_Param_DOAM_Hour;
        EXPECT_EQ(day->currentText(), row.day);
        EXPECT_EQ(hour->currentText(), row.hour);
        EXPECT_EQ(ShownErrors().size(), row.error ? 1 : 0)
            << ShownErrors().join(QLatin1Char(',')).toStdString();
        // A read answer is in the results box; a refused one is in the error window only.
        EXPECT_EQ(window->ResultsText(), row.error ? QString() : QStringLiteral("\r\n") + row.answer);
    }
}

// The extended read takes two exchanges, the count first, because its answer becomes NbRecord in
// the second. A count of 0 is no shortcut: the second request still goes out and asks for 0
// records.
TEST_F(TemperatureDataLogging, TheExtendedReadAsksExactlyTheModulesRecordCount)
{
    for (int count : {0, 120}) {
        QStringList entries;
        // Entries are "date,value", 900 seconds apart, joined with semicolons below. Entry 4, for
        // example, is 2009-07-01T01:00:00,4.5.
        for (int i = 0; i < count; ++i)
            entries.append(QDateTime(QDate(2009, 7, 1), QTime(0, 0)).addSecs(900 * i).toString(Qt::ISODate) +
                           QStringLiteral(",4.5"));
        ASSERT_TRUE(field->SetHeld(kColdRoom, QStringLiteral("Datalog"), entries.join(QLatin1Char(';'))));
        auto window = Open(kColdRoom);
        Click(window->cmd_Get_Extended_Datalog);
        ASSERT_EQ(Sent().size(), 2);
        EXPECT_EQ(Sent().at(0), QStringLiteral("GetDatalogCount "));
        EXPECT_EQ(
            Sent().at(1),
            QStringLiteral("GetExtendedDatalog <ExtendedDatalog NbRecord='%1' Start='0' />").arg(count));
        const QString shown = window->tbx_Get_Extended_Datalog->toPlainText();
        EXPECT_EQ(shown.count(QStringLiteral("<Record")), count);
        // With no record to list, the box shows the enclosing element itself.
        if (count == 0) {
            EXPECT_TRUE(shown.startsWith(QStringLiteral("<ExtendedDatalog")));
        }
    }
    EXPECT_TRUE(testsupport::prompts().messages().isEmpty());
}

// The log holds ISO dates; both views show them as day, month and year with hours and minutes,
// without the seconds.
TEST_F(TemperatureDataLogging, RecordsShowOneLineEachAndTheLoggedValuesInFull)
{
    auto window = Open(kColdRoom);
    ASSERT_TRUE(field->SetHeld(kColdRoom, QStringLiteral("Datalog"),
                               QStringLiteral("2009-07-01T06:00:00,4.5;2009-07-01T07:00:00,4.8")));
    Click(window->cmd_Get_Extended_Datalog);
    EXPECT_EQ(window->tbx_Get_Extended_Datalog->toPlainText(),
              QStringLiteral("<Record Date=\"01/07/2009 06:00\" Value=\"4.5\"/>\n\n"
                             "<Record Date=\"01/07/2009 07:00\" Value=\"4.8\"/>\n"));
    Click(window->cmd_GET_LOGGED_TEMPERATURE);
    const QString full = window->tbxDatalogResults->toPlainText();
    EXPECT_TRUE(full.startsWith(QStringLiteral("<LoggedValues\n\tCount=\"2\">\n"))) << full.toStdString();
    EXPECT_TRUE(full.contains(QStringLiteral("\t<Record\n\t\tDate=\"01/07/2009 06:00\"\n")))
        << full.toStdString();
    Click(window->cmd_Get_Datalog_Count);
    Click(window->cmd_Get_Number_LogLoops);
    EXPECT_TRUE(window->ResultsText().endsWith(QStringLiteral(
        "\r\n<DatalogCount DatalogCount='2' />\r\n<NumberOfLogLoops NumberOfLogLoops='0' />")));
    EXPECT_TRUE(testsupport::prompts().messages().isEmpty());
}

// The message stays away only when the error equals one of the two texts exactly: a full stop
// added at the end brings it back, and an empty error raises it too.
TEST_F(TemperatureDataLogging, OnlyTheTwoCommunicationErrorsSpareTheNoValuesMessage)
{
    const std::pair<const char*, bool> rows[] = {{"radio communication error", false},
                                                 {"rs232 communication error", false},
                                                 {"radio communication error.", true},
                                                 {"", true}};
    auto window = Open(kColdRoom);
    // A marker, because a box that starts empty could not show that a failed read leaves it alone.
    window->tbxDatalogResults->setPlainText(QStringLiteral("kept"));
    for (const auto& [error, message] : rows) {
        testsupport::prompts().clear();
        scripted->failing.insert(QStringLiteral("GetLoggedValues"), QString::fromLatin1(error));
        Click(window->cmd_GET_LOGGED_TEMPERATURE);
        EXPECT_EQ(testsupport::prompts().messages(), message ? QStringList({kNoValues}) : QStringList())
            << error;
        // the driver's own failure in the language's words
        const QString shown = QLatin1String(error) == QLatin1String("radio communication error")
                                  ? Text(20022)
                                  : QString::fromLatin1(error);
        EXPECT_TRUE(window->ResultsText().endsWith(QStringLiteral("\r\n") + shown));
    }
    EXPECT_EQ(window->tbxDatalogResults->toPlainText(), QStringLiteral("kept"));
    EXPECT_EQ(testsupport::prompts().shown().last().style, platform::vbInformation);
    // A refused count ends the extended read without a message or a second exchange.
    scripted->requests.clear();
    testsupport::prompts().clear();
    // The count's answer is what the second request would carry as NbRecord, so its failure has to
    // stop the read here.
    scripted->failing.insert(QStringLiteral("GetDatalogCount"), QStringLiteral("no answer"));
    Click(window->cmd_Get_Extended_Datalog);
    EXPECT_EQ(Sent(), QStringList({QStringLiteral("GetDatalogCount ")}));
    EXPECT_TRUE(testsupport::prompts().messages().isEmpty());
}

TEST_F(TemperatureDataLogging, TheParametersReadRefreshesTheModeAndItsFrame)
{
    auto reader = Reader(kColdRoom);
    ASSERT_TRUE(field->SetHeld(kColdRoom, QStringLiteral("OperationModes.DatalogMode"), QStringLiteral("1")));
    auto window = Open(reader);
    // Mode 1 held in the module changes nothing in the window by itself. This one read has to
    // bring it to the frame, the reader's profile and the Option1 group.
    Click(window->cmd_ActivateDatalogParams);
    EXPECT_TRUE(window->fr_DTLG_Param_DBTS->isEnabled());
    EXPECT_FALSE(window->fr_DTLG_Param_DOAW->isEnabled());
    EXPECT_EQ(reader->Profile()->OperationMode()->DatalogMode(), 1);
    EXPECT_EQ(Chosen(window->Option1), 1);
    window->SSTab1->setCurrentIndex(1);
    window->SSTab4->setCurrentIndex(2);
    EXPECT_TRUE(
        testsupport::saveArtifact(window.get(), QStringLiteral("temperature-editor-datalog-parameters")));
    // The text of the failed read must follow the first answer on a new line, in the language's
    // words and not the driver's.
    scripted->failing.insert(QStringLiteral("GetOperatingMode"), QStringLiteral("radio communication error"));
    Click(window->cmd_ActivateDatalogParams);
    EXPECT_TRUE(window->ResultsText().endsWith(
        QStringLiteral("' />\r\nDevice is not responding or weak connection")));
}

} // namespace
} // namespace profilestest
