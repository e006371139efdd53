/*
 * Tests the editor's clock page and its three data-logging schedules: what a date write sends, how
 * the weekday and period texts follow the boxes, and how schedules travel to the module and back.
 * PulseMeterClock extends the shared fixture with a way to open the window in a given logging
 * mode, since that mode decides which schedule can be edited. PickListed chooses list entries by
 * their text, so the pinned locale must match the names the test asks for. Later tests supply odd
 * answers and failures to show what the boxes and the profile keep.
 */
#include "PulseMeterFixture.h"

#include "model/clsMdlDatalogSettings.h"
#include "model/clsMdlDate.h"
#include "platform/Vb.h"

#include <QGroupBox>

namespace profilestest {
namespace {

// Adds opening in a chosen logging mode to the shared fixture. In the tests below mode 1 is the
// period schedule, 2 the weekly one and 3 the monthly one.
class PulseMeterClock : public PulseMeterTest
{
protected:
    // Meter Church opened with that data-logging mode, which enables one schedule's group.
    std::unique_ptr<profiles::frmRZQProfile> OpenInMode(int mode)
    {
        // Must be held before OpenEditor: the window reads the operating mode as it opens and
        // enables its groups from that answer.
        EXPECT_TRUE(field->SetHeld(kChurch, QStringLiteral("DatalogMode"), QString::number(mode)));
        return OpenEditor(kChurch);
    }
};

// Selects the entry whose text matches exactly. The function returns void because ASSERT_GE needs
// that, and the assertion leaves only this helper: the calling test goes on with the former
// selection after the failure is reported.
void PickListed(QComboBox* list, const QString& text)
{
    const int index = list->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    list->setCurrentIndex(index);
}

// Takes Qt's day number, 1 for Monday to 7 for Sunday, and gives the full name in the pinned
// locale.
QString Weekday(int day)
{
    return platform::systemLocale().dayName(day, QLocale::LongFormat);
}

// The weekday is sent twice, by name and by a number that puts Sunday at 0. Tuesday 15 December
// 2026 is Qt's day 2 and goes out as 2; Sunday the 20th is Qt's day 7 and goes out as 0.
TEST_F(PulseMeterClock, ADateWriteSendsTheShortDateAndTheWeekdaysNumber)
{
    struct Case
    {
        int day;
        int weekday; // Qt's, Monday 1
        const char* number;
    } cases[] = {{15, 2, "2"}, {20, 7, "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        // Pinned before the window opens, as the month and weekday entries are picked by their
        // French names. French also writes the day first, which the expected request relies on.
        platform::pinLocale(QStringLiteral("fr_FR"));
        auto window = OpenEditor(kChurch);
        PickListed(window->cbo_Gen_Dat_Tim_Day, QString::number(c.day));
        PickListed(window->cbo_Gen_Dat_Tim_Month,
                   platform::systemLocale().monthName(12, QLocale::LongFormat));
        PickListed(window->cbo_Gen_Dat_Tim_Year, QStringLiteral("2026"));
        PickListed(window->cbo_Gen_Dat_Tim_Hour, QStringLiteral("7"));
        PickListed(window->cbo_Gen_Dat_Tim_Min, QStringLiteral("5"));
        PickListed(window->cbo_Gen_Dat_Tim_DOW, Weekday(c.weekday));
        scripted->requests.clear();
        Click(window->cmd_SET_DATE);
        // Hour and minute go out as picked, 7:5 without leading zeros. The two-argument arg fills
        // the weekday's name and number in one step, after the day has taken %1.
        EXPECT_EQ(Sent(), QStringList({QStringLiteral("SetDate <Date Date='%1/12/2026 7:5' DayOfWeek='%2' "
                                                      "DayNumber='%3' />")
                                           .arg(c.day)
                                           .arg(Weekday(c.weekday), QLatin1String(c.number))}));
        // The profile holds the new date straight after the write, before the clock is read again.
        const auto date = window->RivloModule()->Profile()->DateModule();
        EXPECT_EQ(date->sDay(), QString::number(c.day));
        EXPECT_EQ(date->sMonth(), QStringLiteral("12"));
        // The label pads the time that was sent as 7:5 to 07:05.
        EXPECT_EQ(window->Gen_Dat_Tim_Last_Read->text(),
                  platform::systemLocale().toString(QDate(2026, 12, c.day), QLocale::LongFormat) +
                      QStringLiteral(", 07:05"));
        // The module's clock now reads that date, day first.
        Click(window->cmd_GET_DATE);
        EXPECT_EQ(window->cbo_Gen_Dat_Tim_Day->currentText(), QString::number(c.day));
        EXPECT_EQ(window->cbo_Gen_Dat_Tim_Min->currentText(), QStringLiteral("5"));
        EXPECT_TRUE(display.records().isEmpty());
    }
}

// Two different faults give the same text 20048: 31 April does not exist, and 30 April lacks its
// weekday. A refused write must neither send a request nor add to the results, which is checked
// once for both clicks.
TEST_F(PulseMeterClock, ADateThatDoesNotExistOrNoWeekdayIsRefused)
{
    auto window = OpenEditor(kChurch);
    PickListed(window->cbo_Gen_Dat_Tim_Day, QStringLiteral("31"));
    PickListed(window->cbo_Gen_Dat_Tim_Month, QStringLiteral("April"));
    PickListed(window->cbo_Gen_Dat_Tim_Year, QStringLiteral("2026"));
    PickListed(window->cbo_Gen_Dat_Tim_Hour, QStringLiteral("10"));
    PickListed(window->cbo_Gen_Dat_Tim_Min, QStringLiteral("0"));
    // A weekday is chosen here so that the first refusal can only be due to the day.
    PickListed(window->cbo_Gen_Dat_Tim_DOW, QStringLiteral("Friday"));
    const QString before = window->ResultsText();
    scripted->requests.clear();
    Click(window->cmd_SET_DATE);
    EXPECT_EQ(Messages(), QStringList({Text(20048)}));
    PickListed(window->cbo_Gen_Dat_Tim_Day, QStringLiteral("30"));
    // The date is valid now, so the empty weekday is the one thing left to refuse.
    window->cbo_Gen_Dat_Tim_DOW->setEditText(QString());
    Click(window->cmd_SET_DATE);
    EXPECT_EQ(Messages(), QStringList({Text(20048)}));
    EXPECT_TRUE(Operations().isEmpty());
    EXPECT_EQ(window->ResultsText(), before);
}

// The first half copies the test clock into the boxes, writes it in the English month-first order,
// so 5 July becomes 7/5/2009, and reads it back. The second half types a date by hand and watches
// the weekday box follow it.
TEST_F(PulseMeterClock, UpdateThenSetWritesThePCsClockAndLeavingTheDayNamesItsWeekday)
{
    auto window = OpenEditor(kChurch);
    // The test clock stands on Sunday 5 July 2009, 08:03.
    Click(window->cmd_SetNowTime);
    EXPECT_EQ(window->cbo_Gen_Dat_Tim_DOW->currentText(), QStringLiteral("Sunday"));
    EXPECT_EQ(window->cbo_Gen_Dat_Tim_Month->currentText(), QStringLiteral("July"));
    EXPECT_EQ(window->cbo_Gen_Dat_Tim_Min->currentText(), QStringLiteral("3"));
    scripted->requests.clear();
    Click(window->cmd_SET_DATE);
    EXPECT_EQ(Sent(), QStringList({"SetDate <Date Date='7/5/2009 8:3' DayOfWeek='Sunday' DayNumber='0' />"}));
    Click(window->cmd_GET_DATE);
    EXPECT_EQ(window->cbo_Gen_Dat_Tim_Hour->currentText(), QStringLiteral("8"));
    EXPECT_EQ(window->cbo_Gen_Dat_Tim_Year->currentText(), QStringLiteral("2009"));

    // 31 April runs on into the next month and gives 1 May 2009, a Friday. Naming the weekday thus
    // accepts a day that a date write refuses.
    Type(window->cbo_Gen_Dat_Tim_Day, QStringLiteral("31"));
    Type(window->cbo_Gen_Dat_Tim_Month, QStringLiteral("April"));
    EXPECT_EQ(window->cbo_Gen_Dat_Tim_DOW->currentText(), QStringLiteral("Friday")) << "1 May 2009";
    // Without a day there is no date to name, so the new year leaves the weekday as it was.
    Type(window->cbo_Gen_Dat_Tim_Day, QString());
    Type(window->cbo_Gen_Dat_Tim_Year, QStringLiteral("2010"));
    EXPECT_EQ(window->cbo_Gen_Dat_Tim_DOW->currentText(), QStringLiteral("Friday"));
}

// The text is minutes per unit times the coefficient, written with hours from 60 minutes up: 5 x
// 11 stays 55 min., 15 x 4 = 60 gives 1H00 min., and 30 x 63 = 1890 gives 31H30 min. A coefficient
// of 63 still counts, while 64 leaves the text empty.
TEST_F(PulseMeterClock, ThePeriodTextIsTheUnitTimesTheCoefficient)
{
    auto window = OpenEditor(kChurch);
    struct Case
    {
        const char* unit;
        const char* coefficient;
        const char* period;
    } cases[] = {{"15 min.", "4", "1H00 min."},   {"5 min.", "11", "55 min."},
                 {"30 min.", "63", "31H30 min."}, {"1 min.", "45", "45 min."},
                 {"5 min.", "13", "1H05 min."},   {"15 min.", "64", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coefficient);
        PickListed(window->cbo_DTLG_Param_DBTS_Unit, QString::fromLatin1(c.unit));
        // Typed rather than picked, so a coefficient can be tried whether or not the list offers
        // it.
        window->cbo_DTLG_Param_DBTS_Coef->setEditText(QString::fromLatin1(c.coefficient));
        EXPECT_EQ(window->txt_DTLG_Param_DBTS_Period->text(), QString::fromLatin1(c.period));
    }
}

// Writes each schedule from a window opened in its mode, then reads each back in a new window. The
// weekly and monthly elements share their attribute names, so the values held in the field are
// told apart by the element's name in front.
TEST_F(PulseMeterClock, TheThreeSchedulesAreWrittenAndReadBack)
{
    auto period = OpenInMode(1);
    EXPECT_TRUE(period->fr_DTLG_Param_DBTS->isEnabled());
    EXPECT_FALSE(period->fr_DTLG_Param_DOAW->isEnabled());
    PickListed(period->cbo_DTLG_Param_DBTS_Hour, QStringLiteral("6"));
    // The unit travels as a code, not in minutes: 30 min. is sent as 3, and 1 min. as 0 in the
    // failure test below.
    PickListed(period->cbo_DTLG_Param_DBTS_Unit, QStringLiteral("30 min."));
    PickListed(period->cbo_DTLG_Param_DBTS_Coef, QStringLiteral("3"));
    scripted->requests.clear();
    Click(period->cmd_Set_Datalog_Period);
    auto weekly = OpenInMode(2);
    // The weekly schedule also counts Sunday as 0, as the date write does.
    PickListed(weekly->cbo_DTLG_Param_DOAW_Day, QStringLiteral("Sunday"));
    PickListed(weekly->cbo_DTLG_Param_DOAW_Hour, QStringLiteral("22"));
    scripted->requests.clear();
    Click(weekly->cmd_Set_Weekly_Datalog);
    auto monthly = OpenInMode(3);
    PickListed(monthly->cbo_DTLG_Param_DOAM_Day, QStringLiteral("1"));
    PickListed(monthly->cbo_DTLG_Param_DOAM_Hour, QStringLiteral("23"));
    Click(monthly->cmd_Set_Monthly_Datalog);
    // The monthly write is the newest request, so last() finds it whatever was sent since the
    // requests were last cleared.
    EXPECT_EQ(Sent().last(), QStringLiteral("SetMonthlyDatalog <MonthlyDatalog "
                                            "TimeOfDatalogIf1PerMonthOrWeek='23' DayOfWeekOrMonth='1' />"));
    // Checked only after all three writes, which also shows that each window keeps a results box
    // of its own.
    EXPECT_TRUE(weekly->ResultsText().endsWith(
        QStringLiteral("\r\n<WeeklyDatalog TimeOfDatalogIf1PerMonthOrWeek='22' DayOfWeekOrMonth='0' />")));
    EXPECT_TRUE(period->ResultsText().endsWith(
        QStringLiteral("\r\n<DatalogPeriod DatalogStart='6' Unit='3' Coef='3' />")));
    EXPECT_EQ(field->Held(kChurch, QStringLiteral("DatalogPeriod.Unit")), QStringLiteral("3"));
    EXPECT_EQ(field->Held(kChurch, QStringLiteral("WeeklyDatalog.DayOfWeekOrMonth")), QStringLiteral("0"));
    EXPECT_EQ(period->RivloModule()->Profile()->DatalogSettings()->Coef(), 3);

    auto again = OpenInMode(1);
    // Opening a window reads the operating mode, not the schedule, so the hour stays empty until
    // its Get button is clicked.
    EXPECT_TRUE(again->cbo_DTLG_Param_DBTS_Hour->currentText().isEmpty()) << "not shown from the profile";
    Click(again->cmd_Get_Datalog_Period);
    EXPECT_EQ(again->cbo_DTLG_Param_DBTS_Hour->currentText(), QStringLiteral("6"));
    EXPECT_EQ(again->cbo_DTLG_Param_DBTS_Unit->currentText(), QStringLiteral("30 min."));
    // Reading the schedule also works out the period text: 3 x 30 minutes is 90, shown as 1H30
    // min.
    EXPECT_EQ(again->txt_DTLG_Param_DBTS_Period->text(), QStringLiteral("1H30 min."));
    auto week = OpenInMode(2);
    Click(week->cmd_Get_Weekly_Datalog);
    EXPECT_EQ(week->cbo_DTLG_Param_DOAW_Day->currentText(), QStringLiteral("Sunday"));
    EXPECT_EQ(week->cbo_DTLG_Param_DOAW_Hour->currentText(), QStringLiteral("22"));
    auto month = OpenInMode(3);
    Click(month->cmd_Get_Monthly_Datalog);
    EXPECT_EQ(month->cbo_DTLG_Param_DOAM_Day->currentText(), QStringLiteral("1"));
    EXPECT_EQ(month->cbo_DTLG_Param_DOAM_Hour->currentText(), QStringLiteral("23"));
    EXPECT_TRUE(display.records().isEmpty());
}

// The cases run in order on one window and lean on each other. A refused answer leaves the text of
// the last accepted one: after hour 9, an answer with hour 25 and day 3 still shows 9 and Sunday.
// Changing the order of the cases changes the expected texts.
TEST_F(PulseMeterClock, AWeeklyAnswerNamesTheDayByItsNumber)
{
    auto window = OpenInMode(2);
    struct Case
    {
        const char* hour;
        const char* day;
        // What the two boxes show after the answer, which is their former text where the answer is
        // refused.
        const char* shownHour;
        const char* shownDay;
    } cases[] = {{"5", "0", "5", "Sunday"},
                 {"9", "9", "9", "Sunday"},
                 // an hour the list lacks is refused whole: the boxes stay
                 {"25", "3", "9", "Sunday"},
                 {"x", "3", "9", "Sunday"},
                 // no day (-1) leaves the day list as it was, a day below it is refused
                 {"7", "-1", "7", "Sunday"},
                 {"4", "-2", "7", "Sunday"},
                 {"8", "6", "8", "Saturday"},
                 {"3", "-1", "3", "Saturday"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.day);
        // Good for one answer only, so each pass sets its own before the click.
        AnswerOnce(kChurch, QStringLiteral("<WeeklyDatalog TimeOfDatalogIf1PerMonthOrWeek='%1' "
                                           "DayOfWeekOrMonth='%2' />")
                                .arg(QLatin1String(c.hour), QLatin1String(c.day)));
        Click(window->cmd_Get_Weekly_Datalog);
        EXPECT_EQ(window->cbo_DTLG_Param_DOAW_Hour->currentText(), QString::fromLatin1(c.shownHour));
        EXPECT_EQ(window->cbo_DTLG_Param_DOAW_Day->currentText(), QString::fromLatin1(c.shownDay));
    }
    // A monthly day 0 is the first; an hour the list lacks ends in the handler's error.
    window = OpenInMode(3);
    AnswerOnce(kChurch,
               QStringLiteral("<MonthlyDatalog TimeOfDatalogIf1PerMonthOrWeek='4' DayOfWeekOrMonth='0' />"));
    Click(window->cmd_Get_Monthly_Datalog);
    EXPECT_EQ(window->cbo_DTLG_Param_DOAM_Day->currentText(), QStringLiteral("1"));
    AnswerOnce(kChurch,
               QStringLiteral("<MonthlyDatalog TimeOfDatalogIf1PerMonthOrWeek='24' DayOfWeekOrMonth='2' />"));
    Click(window->cmd_Get_Monthly_Datalog);
    // Hour 24 is one past the 23 that the round trip above displays. Looking at the newest error
    // keeps this check apart from anything shown earlier.
    EXPECT_EQ(ShownErrors().last(), QStringLiteral("cmd_Get_Monthly_Datalog_Click: 20942"));
}

// A failed read adds the error line alone; a failed write adds the element it tried to send and
// then the error. The whole text is compared, so an extra blank line would fail too.
TEST_F(PulseMeterClock, FailedScheduleExchangesAddTheirOwnForms)
{
    auto window = OpenInMode(1);
    // The opening leaves its own answer in the results, which has to go before the full text can
    // be compared.
    Click(window->ClearResults());
    // Set after the opening and tied to the two period operations.
    scripted->failing.insert(QStringLiteral("GetDatalogPeriod"), QStringLiteral("radio communication error"));
    scripted->failing.insert(QStringLiteral("SetDatalogPeriod"), QStringLiteral("radio communication error"));
    Click(window->cmd_Get_Datalog_Period);
    EXPECT_EQ(window->ResultsText(), QStringLiteral("\r\nDevice is not responding or weak connection"));
    PickListed(window->cbo_DTLG_Param_DBTS_Hour, QStringLiteral("6"));
    PickListed(window->cbo_DTLG_Param_DBTS_Unit, QStringLiteral("1 min."));
    PickListed(window->cbo_DTLG_Param_DBTS_Coef, QStringLiteral("2"));
    Click(window->cmd_Set_Datalog_Period);
    // The first error is still at the front, because the box is added to and not replaced.
    EXPECT_EQ(window->ResultsText(),
              QStringLiteral("\r\nDevice is not responding or weak connection\r\n<DatalogPeriod "
                             "DatalogStart='6' Unit='0' Coef='2' />\r\nDevice is not "
                             "responding or weak connection"));
    // Neither failure may mark the settings as updated, or the profile would pass off values the
    // module never confirmed as read.
    EXPECT_FALSE(window->RivloModule()->Profile()->DatalogSettings()->isUpdated());
}

} // namespace
} // namespace profilestest
