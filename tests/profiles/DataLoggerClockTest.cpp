// The data-logger editor's clock: Set now, the Set's checks, a Read's answer in the boxes.
#include "DataLoggerFixture.h"

#include "model/clsMdlOperationMode.h"

namespace profilestest {
namespace {

using DataLoggerClock = DataLoggerTest;

// The refused rows compare this text as the whole list of messages, so a changed word or a second
// prompt fails them.
const QString kDataLoggerClockTestParameters =
    QStringLiteral("Please make sure that each parameter is specified correctly.");

// One moment is followed through three forms: plain numbers in the boxes, two digits in the
// request, and the module's own answer an hour later. 5 March 2012 09:07 is made of single digits
// so that the padding shows.
TEST_F(DataLoggerClock, SetNowPutsPlainNumbersThatTheSetSendsInTwoDigitsAndTheModuleKeeps)
{
    // The French locale gives the names mars and lundi and the day-first 05/03/2012. The table
    // test below pins no locale itself and expects the month first, as in 3/5/2012.
    platform::pinLocale(QStringLiteral("fr_FR"));
    testsupport::clock().setNow(QDateTime(QDate(2012, 3, 5), QTime(9, 7)));
    auto window = OpenLogger();
    Click(window->cmd_SetNowTime);
    EXPECT_EQ(window->cbo_Gen_Dat_Tim_Day->currentText(), QStringLiteral("5"));
    EXPECT_EQ(window->cbo_Gen_Dat_Tim_Month->currentText(), QStringLiteral("mars"));
    EXPECT_EQ(window->cbo_Gen_Dat_Tim_Year->currentText(), QStringLiteral("2012"));
    EXPECT_EQ(window->cbo_Gen_Dat_Tim_Hour->currentText(), QStringLiteral("9"));
    EXPECT_EQ(window->cbo_Gen_Dat_Tim_Min->currentText(), QStringLiteral("7"));
    EXPECT_EQ(window->cbo_Gen_Dat_Tim_DOW->currentText(), QStringLiteral("lundi"));
    // Set now only fills the boxes; the request goes out with the click on Set.
    EXPECT_TRUE(Sent().isEmpty());
    Click(window->cmd_SET_DATE);
    EXPECT_EQ(Sent(),
              QStringList({"SetDate <Date Date='05/03/2012 09:07' DayOfWeek='lundi' DayNumber='1' />"}));
    EXPECT_TRUE(window->ResultsText().startsWith(QStringLiteral("\r\n<Date Date='05/03/2012 09:07'")));
    // The module's clock runs on from what was set.
    testsupport::clock().advance(3600 * 1000);
    // The clock was moved on by 3600 * 1000 ms, one hour, so 09:07 reads back as 10:07.
    Click(window->cmd_GET_DATE);
    EXPECT_EQ(window->cbo_Gen_Dat_Tim_Hour->currentText(), QStringLiteral("10"));
    EXPECT_EQ(window->Gen_Dat_Tim_Last_Read->text(), QStringLiteral("Monday 05 mars 2012 10H07"));
    // The clock is never the profile's.
    EXPECT_FALSE(window->DatrixModule()->Profile()->OperationMode()->isUpdated());
    EXPECT_TRUE(display.records().isEmpty());
}

// Each row fills a new window, so no text is left over from the row before. A refusal shows in
// three places: exactly one message, no request and an empty results box.
TEST_F(DataLoggerClock, TheSetRefusesWhatIsUnspecifiedOrNotADate)
{
    struct Row
    {
        const char* what;
        QString day, month, year, hour, minute, weekday;
        QString sent; // the Date attribute sent; empty: refused
    };
    // The weekdays beside the impossible dates are those of the day they would roll over to: 31
    // April 2012 would be Tuesday 1 May, 29 February 2013 Friday 1 March. That leaves the date
    // itself as the reason to refuse. In the last row the hour and minute are padded, the day and
    // month are not.
    const Row rows[] = {
        {"31 April", "31", "April", "2012", "10", "00", "Tuesday", ""},
        {"29 February 2013", "29", "February", "2013", "10", "00", "Friday", ""},
        {"29 February 2012", "29", "February", "2012", "10", "00", "Wednesday", "2/29/2012 10:00"},
        {"empty hour", "05", "March", "2012", "", "00", "Monday", ""},
        {"hour without a number", "05", "March", "2012", "h9", "00", "Monday", ""},
        {"empty minute", "05", "March", "2012", "10", "", "Monday", ""},
        {"typed weekday not in the list", "05", "March", "2012", "10", "00", "Mon", ""},
        {"weekday in another case", "05", "March", "2012", "10", "00", "monday", ""},
        {"typed numbers", "5", "March", "2012", "9", "7", "Monday", "3/5/2012 09:07"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        testsupport::prompts().clear();
        testsupport::prompts().setDefaultMsgBoxAnswer(platform::vbOK);
        auto window = OpenLogger();
        // setEditText puts the text in without choosing a list entry, so values such as Mon or h9
        // reach the check.
        window->cbo_Gen_Dat_Tim_Day->setEditText(row.day);
        window->cbo_Gen_Dat_Tim_Month->setEditText(row.month);
        window->cbo_Gen_Dat_Tim_Year->setEditText(row.year);
        window->cbo_Gen_Dat_Tim_Hour->setEditText(row.hour);
        window->cbo_Gen_Dat_Tim_Min->setEditText(row.minute);
        window->cbo_Gen_Dat_Tim_DOW->setEditText(row.weekday);
        Click(window->cmd_SET_DATE);
        if (row.sent.isEmpty()) {
            EXPECT_EQ(testsupport::prompts().messages(), QStringList({kDataLoggerClockTestParameters}));
            EXPECT_TRUE(Sent().isEmpty());
            EXPECT_TRUE(window->ResultsText().isEmpty());
        } else {
            EXPECT_TRUE(testsupport::prompts().messages().isEmpty());
            EXPECT_EQ(Attribute(LastRequest(QStringLiteral("SetDate")), QStringLiteral("Date")), row.sent);
        }
    }
}

// Four answers go to one window in turn, and each step starts from what the last one left in the
// boxes, so the blocks cannot be reordered on their own.
TEST_F(DataLoggerClock, AReadSelectsTheBoxesAndShowsTheWeekdayAsReceived)
{
    auto window = OpenLogger();
    const QString answer =
        QStringLiteral("<Date Date='05/03/2012 14:30' DayOfWeek='Monday' DayNumber='1' />");
    AnswerOnce(kValveLogger, answer);
    Click(window->cmd_GET_DATE);
    EXPECT_EQ(window->cbo_Gen_Dat_Tim_Day->currentText(), QStringLiteral("05"));
    EXPECT_EQ(window->cbo_Gen_Dat_Tim_Month->currentIndex(), 2);
    EXPECT_EQ(window->cbo_Gen_Dat_Tim_Year->currentText(), QStringLiteral("2012"));
    EXPECT_EQ(window->cbo_Gen_Dat_Tim_Hour->currentText(), QStringLiteral("14"));
    EXPECT_EQ(window->cbo_Gen_Dat_Tim_Min->currentText(), QStringLiteral("30"));
    EXPECT_EQ(window->cbo_Gen_Dat_Tim_DOW->currentText(), QStringLiteral("Monday"));
    EXPECT_EQ(window->Gen_Dat_Tim_Last_Read->text(), QStringLiteral("Monday 05 March 2012 14H30"));
    EXPECT_EQ(window->ResultsText(), QStringLiteral("\r\n") + answer);

    // A weekday in lower case leaves the weekday box and is shown as received.
    window->cbo_Gen_Dat_Tim_DOW->setCurrentIndex(3);
    AnswerOnce(kValveLogger,
               QStringLiteral("<Date Date='06/03/2012 08:00' DayOfWeek='tuesday' DayNumber='2' />"));
    Click(window->cmd_GET_DATE);
    // Thursday, entry 3, was chosen beforehand because it is neither the last read's Monday nor
    // this answer's Tuesday; a box that moved would show.
    EXPECT_EQ(window->cbo_Gen_Dat_Tim_DOW->currentText(), QStringLiteral("Thursday"));
    EXPECT_EQ(window->Gen_Dat_Tim_Last_Read->text(), QStringLiteral("tuesday 06 March 2012 08H00"));

    // Dated 2051: day and month are selected, then the year fails; nothing is appended.
    const QString before = window->ResultsText();
    AnswerOnce(kValveLogger,
               QStringLiteral("<Date Date='15/04/2051 14:05' DayOfWeek='Saturday' DayNumber='6' />"));
    Click(window->cmd_GET_DATE);
    EXPECT_EQ(ShownErrors(), QStringList({"cmd_GET_DATE_Click: 380"}));
    EXPECT_EQ(window->cbo_Gen_Dat_Tim_Day->currentText(), QStringLiteral("15"));
    EXPECT_EQ(window->cbo_Gen_Dat_Tim_Month->currentText(), QStringLiteral("April"));
    EXPECT_EQ(window->cbo_Gen_Dat_Tim_Year->currentText(), QStringLiteral("2012"));
    // The label and the results box still hold the earlier read: they are filled after the boxes,
    // so a failure at the year stops short of them.
    EXPECT_EQ(window->Gen_Dat_Tim_Last_Read->text(), QStringLiteral("tuesday 06 March 2012 08H00"));
    EXPECT_EQ(window->ResultsText(), before);

    // An answer that is no XML is refused by the read, in one record.
    display.shown.clear();
    // The tag is never closed. The shown errors were cleared first, so the list below holds this
    // one without the earlier 380.
    AnswerOnce(kValveLogger, QStringLiteral("<Date Date='15/04/2012 14:05'"));
    Click(window->cmd_GET_DATE);
    EXPECT_EQ(ShownErrors(), QStringList({"cmd_GET_DATE_Click: 20098"}));
    EXPECT_EQ(window->ResultsText(), before);
}

// Leaving a date box works out the weekday from the entries picked in the lists. A typed 5 matches
// no entry, as the list holds 05, so Friday stays; 05 does match, and 5 February 2012 gives
// Sunday.
TEST_F(DataLoggerClock, LeavingTheDateBoxesPutsTheWeekdayOfTheDateTheyPick)
{
    auto window = OpenLogger();
    // Entry 30 is day 31 and entry 1 is February. February 2012 has 29 days, so the two left over
    // lead to 2 March.
    window->cbo_Gen_Dat_Tim_Day->setCurrentIndex(30);
    window->cbo_Gen_Dat_Tim_Month->setCurrentIndex(1);
    window->cbo_Gen_Dat_Tim_Year->setCurrentText(QStringLiteral("2012"));
    Leave(window->cbo_Gen_Dat_Tim_Year);
    // 31 February 2012 counts on to Friday 2 March.
    EXPECT_EQ(window->cbo_Gen_Dat_Tim_DOW->currentText(), QStringLiteral("Friday"));
    Type(window->cbo_Gen_Dat_Tim_Day, QStringLiteral("5"));
    EXPECT_EQ(window->cbo_Gen_Dat_Tim_DOW->currentText(), QStringLiteral("Friday"));
    Type(window->cbo_Gen_Dat_Tim_Day, QStringLiteral("05"));
    EXPECT_EQ(window->cbo_Gen_Dat_Tim_DOW->currentText(), QStringLiteral("Sunday"));
}

} // namespace
} // namespace profilestest
