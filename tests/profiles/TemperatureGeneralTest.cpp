/*
 * Drives the General tab's three exchanges with a module: operating mode, status and clock. A Set
 * gathers the chosen buttons or boxes into one request, and refuses with a message when a choice
 * is missing or cannot be resolved; a Get fills them from the answer. The operating mode goes
 * furthest, since its answer also updates the reader's profile, the stored record and the schedule
 * frames. Tests share the fixture's fake modules and recorders, so those that check several sends
 * clear the recorded requests in between.
 */
#include "ProfilesFixture.h"

#include "model/clsMdlOperationMode.h"
#include "platform/SystemLocale.h"

#include <QGroupBox>

namespace profilestest {
namespace {

using TemperatureGeneral = EditorTest;

// A new window has no group or box chosen, so each of the three Sets stops at its own check,
// before any request.
TEST_F(TemperatureGeneral, SetsRightAfterOpeningAskForEveryParameter)
{
    auto window = Open(kColdRoom);
    Click(window->cmd_SET_OPERATING_MODE);
    Click(window->cmd_SET_APPLICATIVE_STATUS);
    Click(window->cmd_SET_DATE);
    EXPECT_EQ(testsupport::prompts().messages(), QStringList({kParameters, kParameters, kParameters}));
    EXPECT_EQ(testsupport::prompts().shown().first().title, QStringLiteral("Error"));
    EXPECT_EQ(testsupport::prompts().shown().first().style, platform::vbExclamation);
    EXPECT_TRUE(Sent().isEmpty());
    EXPECT_TRUE(window->ResultsText().isEmpty());
}

// The five groups as chosen, what the Set sends, and where the answer goes: the module, the
// profile, the stored record.
TEST_F(TemperatureGeneral, TheOperatingModeGoesToTheModuleTheProfileAndTheRecord)
{
    struct Row
    {
        int loop, mode, high, low, cumulation; // Option2, Option1, Option5, Option4, Option3
        QString sent;
    };
    // The groups do not all run the same way. In Option2 and Option3 button 1 means True, but in
    // Option5 and Option4 button 0 does: the second row's high 1 goes as False and its low 0 as
    // True.
    const Row rows[] = {
        {0, 0, 1, 1, 0,
         "<OperationModes Reserve=\"False\" DatalogLoop=\"False\" DatalogMode=\"0\" "
         "HighLevelDetect=\"False\" "
         "LowLevelDetect=\"False\" CumulLevelDetect=\"False\" />"},
        {1, 2, 1, 0, 1,
         "<OperationModes Reserve=\"False\" DatalogLoop=\"True\" DatalogMode=\"2\" HighLevelDetect=\"False\" "
         "LowLevelDetect=\"True\" CumulLevelDetect=\"True\" />"},
    };
    auto reader = Reader(kColdRoom);
    auto window = Open(reader);
    QStringList stored;
    for (const Row& row : rows) {
        scripted->requests.clear();
        Choose(window->Option2, row.loop);
        Choose(window->Option1, row.mode);
        Choose(window->Option5, row.high);
        Choose(window->Option4, row.low);
        Choose(window->Option3, row.cumulation);
        Click(window->cmd_SET_OPERATING_MODE);
        EXPECT_EQ(Sent(), QStringList({QStringLiteral("SetOperatingMode ") + row.sent}));
        EXPECT_EQ(field->Held(kColdRoom, QStringLiteral("OperationModes.DatalogMode")),
                  QString::number(row.mode));
        EXPECT_TRUE(reader->Profile()->OperationMode()->isUpdated());
        EXPECT_EQ(reader->Profile()->OperationMode()->DatalogMode(), row.mode);
        EXPECT_EQ(reader->Profile()->OperationMode()->CumulLevelDetect(), row.cumulation == 1);
        // The record is read from the database by equipment id and compared with the reader's own
        // copy, so neither may lag behind the other.
        stored.append(Scalar(QStringLiteral("SELECT MFX_OP_MODE FROM MODULES_FINAUX WHERE MFX_EQP_ID = ?"),
                             {Param(adInteger, reader->ModuleFinal()->lngEquipementId)})
                          .toString());
        EXPECT_EQ(stored.last(), reader->ModuleFinal()->strOperationMode);
    }
    // The two rows must store different texts; otherwise a record that was never rewritten could
    // pass.
    EXPECT_NE(stored.first(), stored.last());
    // Mode 2 leaves only the weekly frame enabled.
    EXPECT_FALSE(window->fr_DTLG_Param_DBTS->isEnabled());
    EXPECT_TRUE(window->fr_DTLG_Param_DOAW->isEnabled());
    EXPECT_FALSE(window->fr_DTLG_Param_DOAM->isEnabled());

    // A new window on the same module shows the profile's mode; a Read shows the module's.
    auto again = Open(reader);
    // These two come from the profile before any exchange of this window. Button 0 in Option4 is
    // the True that was sent for the low level.
    EXPECT_EQ(Chosen(again->Option1), 2);
    EXPECT_EQ(Chosen(again->Option4), 0);
    Click(again->cmd_GET_OPERATING_MODE);
    EXPECT_EQ(Chosen(again->Option2), 1);
    EXPECT_EQ(Chosen(again->Option3), 1);
}

// A read adds a line break, the answer and another line break, while a Set leaves the last one
// out. Two line breaks therefore stand between the answers here.
TEST_F(TemperatureGeneral, AReadEndsWithALineBreakAndASetDoesNot)
{
    auto window = Open(kColdRoom);
    Click(window->cmd_GET_OPERATING_MODE);
    // The groups show the read, so the Set sends it back.
    Click(window->cmd_SET_OPERATING_MODE);
    const QString answer =
        QStringLiteral("<OperationModes Reserve='False' DatalogLoop='False' DatalogMode='0' "
                       "HighLevelDetect='False' LowLevelDetect='False' CumulLevelDetect='False' />");
    EXPECT_EQ(window->ResultsText(),
              QStringLiteral("\r\n") + answer + QStringLiteral("\r\n") + QStringLiteral("\r\n") + answer);
}

TEST_F(TemperatureGeneral, TheDataLoggingModeSetsItsScheduleFrameOnlyWithinZeroToThree)
{
    auto window = Open(kColdRoom);
    AnswerOnce(kColdRoom,
               QStringLiteral("<OperationModes Reserve='False' DatalogLoop='False' DatalogMode='2' "
                              "HighLevelDetect='True' LowLevelDetect='False' CumulLevelDetect='False' />"));
    Click(window->cmd_GET_OPERATING_MODE);
    EXPECT_EQ(Chosen(window->Option1), 2);
    EXPECT_EQ(Chosen(window->Option5), 0);
    EXPECT_TRUE(window->fr_DTLG_Param_DOAW->isEnabled());
    EXPECT_FALSE(window->fr_DTLG_Param_DBTS->isEnabled());
    // Mode 7 has no button, so Option1 and the weekly frame stay as mode 2 left them. The rest of
    // the answer still counts: Option5 moves from 0 to 1 as the high level turns False.
    AnswerOnce(kColdRoom,
               QStringLiteral("<OperationModes Reserve='False' DatalogLoop='False' DatalogMode='7' "
                              "HighLevelDetect='False' LowLevelDetect='False' CumulLevelDetect='False' />"));
    Click(window->cmd_GET_OPERATING_MODE);
    EXPECT_EQ(Chosen(window->Option1), 2);
    EXPECT_EQ(Chosen(window->Option5), 1);
    EXPECT_TRUE(window->fr_DTLG_Param_DOAW->isEnabled());
}

TEST_F(TemperatureGeneral, TheStatusIsReadByPosition)
{
    const QString request =
        QStringLiteral("<Status BatteryLife=\"True\" DetectedSensors=\"False\" HighLevelSensor1=\"False\" "
                       "LowLevelSensor1=\"True\" "
                       "HighLevelSensor2=\"False\" LowLevelSensor2=\"False\" ResetDetected=\"True\" />");
    struct Row
    {
        QString answer;
        QList<int> groups; // Option6 to Option12 after the read, from none selected
    };
    QString singleQuotes = request;
    singleQuotes.replace(QLatin1Char('"'), QLatin1Char('\''));
    QString twoBlanks = request;
    twoBlanks.replace(QStringLiteral("\" "), QStringLiteral("\"  "));
    QString noBlank = request;
    noBlank.replace(QStringLiteral("\"True\" />"), QStringLiteral("\"True\"/>"));
    // Values are found by their place, not by attribute name, so lower-case names and either kind
    // of quote work. Doubled blanks lose all seven groups, even the first, and a missing blank
    // before the end loses just the last. Values must match in case: "true" selects nothing, while
    // the "False" values beside it still select 0.
    const Row rows[] = {
        {request, {1, 0, 0, 1, 0, 0, 1}},
        {singleQuotes, {1, 0, 0, 1, 0, 0, 1}},
        {twoBlanks, {-1, -1, -1, -1, -1, -1, -1}},
        {noBlank, {1, 0, 0, 1, 0, 0, -1}},
        {request.toLower()
             .replace(QStringLiteral("\"true\""), QStringLiteral("\"True\""))
             .replace(QStringLiteral("\"false\""), QStringLiteral("\"False\"")),
         {1, 0, 0, 1, 0, 0, 1}},
        {QString(request).replace(QStringLiteral("\"True\""), QStringLiteral("\"true\"")),
         {-1, 0, 0, -1, 0, 0, -1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.answer.toStdString());
        // A new window starts with no button chosen, so -1 means that the read left that group
        // alone.
        auto window = Open(kColdRoom);
        AnswerOnce(kColdRoom, row.answer);
        Click(window->cmd_GET_APPLICATIVE_STATUS);
        const QList<QRadioButton*>* groups[] = {&window->Option6, &window->Option7,  &window->Option8,
                                                &window->Option9, &window->Option10, &window->Option11,
                                                &window->Option12};
        QList<int> chosen;
        for (const auto* group : groups)
            chosen.append(Chosen(*group));
        EXPECT_EQ(chosen, row.groups);
        // Unlike the operating mode's read, this one puts two line breaks before the answer and
        // none after it. An answer that cannot be placed is still shown, and no error is raised.
        EXPECT_EQ(window->ResultsText(), QStringLiteral("\r\n\r\n") + row.answer);
        EXPECT_TRUE(display.records().isEmpty()) << display.records().value(0).description.toStdString();
    }
}

TEST_F(TemperatureGeneral, TheStatusRoundTripsWithTheModule)
{
    auto reader = Reader(kCellar);
    auto window = Open(reader);
    const QList<QRadioButton*>* groups[] = {&window->Option6, &window->Option7,  &window->Option8,
                                            &window->Option9, &window->Option10, &window->Option11,
                                            &window->Option12};
    // In all seven status groups button 1 means True, so 1, 1, 0, 0, 1, 0, 1 gives the values in
    // the request below, in the same order.
    const int chosen[] = {1, 1, 0, 0, 1, 0, 1};
    for (int k = 0; k < 7; ++k)
        Choose(*groups[k], chosen[k]);
    Click(window->cmd_SET_APPLICATIVE_STATUS);
    EXPECT_EQ(Sent(),
              QStringList({"SetApplicationStatus <Status BatteryLife=\"True\" DetectedSensors=\"True\" "
                           "HighLevelSensor1=\"False\" LowLevelSensor1=\"False\" HighLevelSensor2=\"True\" "
                           "LowLevelSensor2=\"False\" ResetDetected=\"True\" />"}));
    EXPECT_EQ(field->Held(kCellar, QStringLiteral("Status.HighLevelSensor2")), QStringLiteral("True"));
    EXPECT_FALSE(reader->ModuleFinal()->strAlarmStatus.isEmpty());
    auto again = Open(reader);
    Click(again->cmd_GET_APPLICATIVE_STATUS);
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(Chosen(*groups[k]), chosen[k]) << k;
}

TEST_F(TemperatureGeneral, UpdateThenSetCopiesThePCsClockWithItsWeekday)
{
    for (const char* locale : {"en_US", "fr_FR"}) {
        SCOPED_TRACE(locale);
        // Pinned before the window opens, so that the window and the expected texts below use the
        // same locale.
        platform::pinLocale(QString::fromLatin1(locale));
        auto window = Open(kColdRoom);
        scripted->requests.clear();
        // The test clock stands on Sunday 5 July 2009, 08:03.
        Click(window->cmd_SetNowTime);
        // The PC's time goes into the boxes without leading zeros, yet the Set accepts it and
        // sends the hour as 08. Only the read further down brings the padded entries back.
        EXPECT_EQ(window->cbo_Gen_Dat_Tim_Day->currentText(), QStringLiteral("5"));
        EXPECT_EQ(window->cbo_Gen_Dat_Tim_Hour->currentText(), QStringLiteral("8"));
        Click(window->cmd_SET_DATE);
        // The request follows the locale in its date order and weekday name, while the module
        // answers with day first and in English. QLocale counts Sunday as 7, but DayNumber is 0.
        const QString sunday = platform::systemLocale().dayName(7, QLocale::LongFormat);
        EXPECT_EQ(Sent(),
                  QStringList({QStringLiteral("SetDate <Date Date='%1 08:03' DayOfWeek='%2' DayNumber='0' />")
                                   .arg(QDate(2009, 7, 5).toString(platform::shortDatePattern()), sunday)}));
        EXPECT_EQ(window->ResultsText(),
                  QStringLiteral("\r\n<Date Date='05/07/2009 08:03' DayOfWeek='Sunday' DayNumber='0' />"));
        Click(window->cmd_GET_DATE);
        EXPECT_EQ(window->cbo_Gen_Dat_Tim_Day->currentText(), QStringLiteral("05"));
        // The list begins with Monday, so Sunday is position 6 here although its DayNumber is 0.
        EXPECT_EQ(window->cbo_Gen_Dat_Tim_DOW->currentIndex(), 6);
        EXPECT_EQ(window->Gen_Dat_Tim_Last_Read->text(),
                  QStringLiteral("Sunday 05 %1 2009 08H03").arg(platform::systemLocale().monthName(7)));
    }
}

TEST_F(TemperatureGeneral, TheClockBoxesResolveByValueAndRefuseDaysTheMonthLacks)
{
    auto window = Open(kColdRoom);
    // The month is given from 1 and its list counts from 0. The year comes last, so the date is
    // complete only when the lambda ends.
    auto choose = [&](const QString& day, int month, const QString& year) {
        Type(window->cbo_Gen_Dat_Tim_Day, day);
        window->cbo_Gen_Dat_Tim_Month->setCurrentIndex(month - 1);
        Leave(window->cbo_Gen_Dat_Tim_Month);
        Type(window->cbo_Gen_Dat_Tim_Year, year);
    };
    // Picked entries give the weekday; an hour and a minute typed as "0" go as "00".
    choose(QStringLiteral("15"), 3, QStringLiteral("2010"));
    Type(window->cbo_Gen_Dat_Tim_Hour, QStringLiteral("0"));
    Type(window->cbo_Gen_Dat_Tim_Min, QStringLiteral("0"));
    EXPECT_EQ(window->cbo_Gen_Dat_Tim_DOW->currentText(), QStringLiteral("Monday"));
    Click(window->cmd_SET_DATE);
    EXPECT_EQ(Sent(),
              QStringList({"SetDate <Date Date='3/15/2010 00:00' DayOfWeek='Monday' DayNumber='1' />"}));
    // A typed "5" does not move the weekday, but goes as "05" with the weekday shown.
    scripted->requests.clear();
    // 5 March 2010 is really a Friday. The request nevertheless carries Monday and its number 1,
    // because both follow the weekday box and not the date.
    Type(window->cbo_Gen_Dat_Tim_Day, QStringLiteral("5"));
    EXPECT_EQ(window->cbo_Gen_Dat_Tim_DOW->currentText(), QStringLiteral("Monday"));
    Click(window->cmd_SET_DATE);
    EXPECT_EQ(Sent(),
              QStringList({"SetDate <Date Date='3/5/2010 00:00' DayOfWeek='Monday' DayNumber='1' />"}));
    // 31 April shows the weekday of 1 May and is refused; so is a month in another case.
    scripted->requests.clear();
    choose(QStringLiteral("31"), 4, QStringLiteral("2010"));
    EXPECT_EQ(window->cbo_Gen_Dat_Tim_DOW->currentText(), QStringLiteral("Saturday"));
    Click(window->cmd_SET_DATE);
    // A valid date is put back before the next wrong entry, so that each of the three refusals has
    // a single cause: the day, the month's case, and then a year the list lacks.
    choose(QStringLiteral("15"), 3, QStringLiteral("2010"));
    Type(window->cbo_Gen_Dat_Tim_Month, QStringLiteral("march"));
    Click(window->cmd_SET_DATE);
    Type(window->cbo_Gen_Dat_Tim_Month, QStringLiteral("March"));
    Type(window->cbo_Gen_Dat_Tim_Year, QStringLiteral("2051"));
    Click(window->cmd_SET_DATE);
    EXPECT_EQ(testsupport::prompts().messages(), QStringList({kParameters, kParameters, kParameters}));
    EXPECT_TRUE(Sent().isEmpty()) << Sent().join(QLatin1Char('|')).toStdString();
}

TEST_F(TemperatureGeneral, AReadOfTheClockFillsTheBoxesAndNeitherDirectionTouchesTheProfile)
{
    auto reader = Reader(kOven);
    auto window = Open(reader);
    // 15 March 2010 is a Monday, but the weekday is taken from the answer and not worked out.
    // "Funday" is no entry, so its box stays empty while the other boxes fill, and the last-read
    // line repeats the word as received.
    AnswerOnce(kOven, QStringLiteral("<Date Date='15/03/2010 14:05' DayOfWeek='Funday' DayNumber='1' />"));
    Click(window->cmd_GET_DATE);
    EXPECT_EQ(window->cbo_Gen_Dat_Tim_Month->currentText(), QStringLiteral("March"));
    EXPECT_EQ(window->cbo_Gen_Dat_Tim_Min->currentText(), QStringLiteral("05"));
    EXPECT_TRUE(window->cbo_Gen_Dat_Tim_DOW->currentText().isEmpty());
    EXPECT_EQ(window->Gen_Dat_Tim_Last_Read->text(), QStringLiteral("Funday 15 March 2010 14H05"));
    // A clock read leaves the profile's operating mode unmarked, whereas setting the operating
    // mode marks it as updated.
    EXPECT_FALSE(reader->Profile()->OperationMode()->isUpdated());
}

} // namespace
} // namespace profilestest
