/*
 * Gives the window malformed, incomplete and out-of-range answers, then exchanges that fail
 * outright, and checks what is recorded, shown and left alone. A bad answer is queued with
 * AnswerOnce just before the click and must surface as an error record in display. A failed
 * exchange must surface only in the results box, with no record at all. Each case opens its own
 * window, but display, the scripted driver and the simulated port are shared, so they are cleared
 * or restored between cases.
 */
#include "ProfilesFixture.h"

#include "core/mdlResources.h"
#include "model/clsMdlOperationMode.h"
#include "platform/VbError.h"

#include <functional>

namespace profilestest {
namespace {

using TemperatureBadAnswers = EditorTest;
using Window = profiles::frmCQZProfile;

// Each bad answer shows the records named (by procedure and number), changes its controls only up
// to the failing step, appends only what comes before that step, and leaves the window usable.
TEST_F(TemperatureBadAnswers, EachShowsItsRecordAndStopsWhereItFails)
{
    // One bad answer with everything expected from it. The button is a pointer to a member,
    // because the window it belongs to is only created inside the loop; check receives that window
    // after the failing click.
    struct Row
    {
        const char* what;
        QString address;
        QPushButton* Window::*button;
        QString answer;
        QStringList errors; // "procedure" or "procedure: number"
        QString appended;
        std::function<void(Window&)> check;
    };
    // The numbers follow a pattern: 20098 for an answer that is no XML, 20942 for XML whose
    // content is refused. The exceptions are 380 for the clock's year and the two numbers
    // particular to the alarm answers.
    const Row rows[] = {
        {"operating mode not XML",
         kColdRoom,
         &Window::cmd_GET_OPERATING_MODE,
         "<OperationModes",
         {"cmd_GET_OPERATING_MODE_Click: 20098"},
         // a refused answer is not shown, in the results box either
         "",
         [this](Window& w) {
             // Refused by the read itself: no box is drawn, the section never answered.
             EXPECT_EQ(Chosen(w.Option1), -1);
             // Looked up in the model as well as on screen, since a section marked as updated
             // would count as read although nothing usable arrived.
             EXPECT_FALSE(w.CaldenModule()->Profile()->OperationMode()->isUpdated());
         }},
        {"status marker missing",
         kColdRoom,
         &Window::cmd_GET_APPLICATIVE_STATUS,
         "<Status BatteryLife='True' DetectedSensors='False' HighLevelSensor1='False' LowLevelSensor1='True' "
         "HighLevelSensor2='False' LowLevelSensor2='False' />",
         {"cmd_GET_APPLICATIVE_STATUS_Click: 20942"},
         "",
         [this](Window& w) {
             // Refused whole: no flag is shown.
             EXPECT_EQ(Chosen(w.Option6), -1);
             EXPECT_EQ(Chosen(w.Option10), -1);
             EXPECT_EQ(Chosen(w.Option12), -1);
         }},
        {"calibration tag missing",
         kColdRoom,
         &Window::cmdGetSpecificParameter,
         "<SpecificParameter ParameterASensor1='12' ParameterBSensor1='-3' ParameterBSensor2='0' />",
         // checked whole before any value is cut out
         {"cmdGetSpecificParameter_Click: 20942"},
         "",
         [](Window& w) {
             // The four boxes change together or not at all.
             EXPECT_TRUE(w.txtSpecificParamS1A->text().isEmpty());
             // The answer lacks only ParameterASensor2. The values 12 and -3 that stand before the
             // gap are valid, and still do not reach their boxes.
             EXPECT_TRUE(w.txtSpecificParamS1B->text().isEmpty());
         }},
        {"calibration under another root",
         kColdRoom,
         &Window::cmdGetSpecificParameter,
         "<Inventory ParameterASensor1='12' ParameterBSensor1='-3' ParameterASensor2='4' "
         "ParameterBSensor2='0' />",
         {"cmdGetSpecificParameter_Click: 20942"},
         "",
         [](Window& w) { EXPECT_TRUE(w.txtSpecificParamS1A->text().isEmpty()); }},
        {"calibration with every value empty",
         kColdRoom,
         &Window::cmdGetSpecificParameter,
         "<SpecificParameter ParameterASensor1='' ParameterBSensor1='' ParameterASensor2='' "
         "ParameterBSensor2='' />",
         {"cmdGetSpecificParameter_Click: 20942"},
         "",
         [](Window& w) { EXPECT_TRUE(w.txtSpecificParamS2B->text().isEmpty()); }},
        {"clock dated 2051",
         kColdRoom,
         &Window::cmd_GET_DATE,
         "<Date Date='15/03/2051 14:05' DayOfWeek='Monday' DayNumber='1' />",
         {"cmd_GET_DATE_Click: 380"},
         "",
         [](Window& w) {
             // This answer is refused part of the way through: March is already shown when the
             // error comes, while the hour and the time of the last read are not reached. The
             // other refused answers in this table leave their controls as they were.
             EXPECT_EQ(w.cbo_Gen_Dat_Tim_Month->currentText(), QStringLiteral("March"));
             EXPECT_TRUE(w.cbo_Gen_Dat_Tim_Hour->currentText().isEmpty());
             EXPECT_TRUE(w.Gen_Dat_Tim_Last_Read->text().isEmpty());
         }},
        {"clock not a date",
         kColdRoom,
         &Window::cmd_GET_DATE,
         "<Date Date='soon' />",
         {"cmd_GET_DATE_Click: 20942"},
         "",
         [](Window& w) { EXPECT_TRUE(w.cbo_Gen_Dat_Tim_Day->currentText().isEmpty()); }},
        {"alarm route of four",
         kColdRoom,
         &Window::cmd_GET_ALARM_CONFIG,
         "<AlarmConfiguration AlarmLowLevel='True' AlarmsHops='4' FirstHop='00563C000302' />",
         {"cmd_GET_ALARM_CONFIG_Click: 20942"},
         "",
         [this](Window& w) {
             // Refused whole: not even the flag before the count is shown.
             EXPECT_EQ(Chosen(w.Option13), -1);
             // The answer does hold a well-formed first address, but the count of 4 exceeds the
             // three boxes and rejects it along with the rest.
             EXPECT_TRUE(w.txt_Alarm_Alarm_Config_REP1->text().isEmpty());
         }},
        {"alarm route not a number",
         kColdRoom,
         &Window::cmd_GET_ALARM_CONFIG,
         "<AlarmConfiguration AlarmsHops='x' />",
         {"cmd_GET_ALARM_CONFIG_Click: 20942"},
         "",
         [](Window&) {}},
        {"alarm answer not XML",
         kColdRoom,
         &Window::cmd_GET_ALARM_CONFIG,
         "AlarmConfiguration",
         // The malformed alarm answers' own numbers, hexadecimal 800403E8 and 800403EA.
         {QStringLiteral("cmd_GET_ALARM_CONFIG_Click: ") + QString::number(qint32(0x800403E8))},
         "",
         [](Window&) {}},
        {"alarm answer without attributes",
         kColdRoom,
         &Window::cmd_GET_ALARM_CONFIG,
         "<AlarmConfiguration />",
         {QStringLiteral("cmd_GET_ALARM_CONFIG_Click: ") + QString::number(qint32(0x800403EA))},
         "",
         [](Window&) {}},
        {"thresholds not XML",
         kColdRoom,
         &Window::cmd_GET_LOW_LEVEL_SENSOR,
         "LowLevelSensor",
         {"cmd_GET_LOW_LEVEL_SENSOR_Click: 20098"},
         "",
         [](Window& w) {
             EXPECT_TRUE(w.txt_LLS_Param.at(0)->text().isEmpty());
             // The fallback "none" separates a missing key from a key with an empty text: A must
             // still exist in the list and hold nothing.
             EXPECT_EQ(
                 w.CaldenModule()->LowThreshold()->Item(QStringLiteral("A")).value_or(QStringLiteral("none")),
                 QString());
         }},
        {"battery counter without its attribute",
         kColdRoom,
         &Window::cmd_GetBatteryLifeCounter,
         "<BatteryLifeCounter />",
         {"cmd_GetBatteryLifeCounter_Click: 20942"},
         "",
         [](Window& w) { EXPECT_TRUE(w.txt_GetBatteryLifeCounter->text().isEmpty()); }},
        {"battery counter under another root",
         kColdRoom,
         &Window::cmd_GetBatteryLifeCounter,
         "<Inventory BatteryLifeCounter='24750' />",
         {"cmd_GetBatteryLifeCounter_Click: 20942"},
         "",
         [](Window& w) { EXPECT_TRUE(w.txt_GetBatteryLifeCounter->text().isEmpty()); }},
        {"clock answer not XML",
         kColdRoom,
         &Window::cmd_GET_DATE,
         "<Date Date='15/03/2010 14:05'",
         {"cmd_GET_DATE_Click: 20098"},
         "",
         [](Window& w) { EXPECT_TRUE(w.cbo_Gen_Dat_Tim_Day->currentText().isEmpty()); }},
        {"event table not XML",
         kColdRoom,
         &Window::cmd_GET_LEVEL_OVERFLOW,
         "<LevelOverflow>",
         {"cmd_GET_LEVEL_OVERFLOW_Click: 20098"},
         "",
         [](Window& w) { EXPECT_TRUE(w.txt_Alarms_Events_DSP_events->toPlainText().isEmpty()); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Emptied before the window opens, so an error raised while opening would be counted
        // against this row too.
        display.shown.clear();
        auto window = Open(row.address);
        // Queued after opening and directly before the click that is to receive it. It serves one
        // exchange only; the later click on the same module gets the module's normal answer.
        AnswerOnce(row.address, row.answer);
        Click((*window).*row.button);
        QStringList errors;
        // The expected entry at the position about to be filled decides the form of the record:
        // with a colon the number is added, without one only the procedure is kept. value() gives
        // an empty string past the end, so a surplus record is still appended and makes the lists
        // differ.
        for (const auto& record : display.records())
            errors.append(row.errors.value(errors.size()).contains(QLatin1Char(':'))
                              ? record.procedure + QStringLiteral(": ") + QString::number(record.number)
                              : record.procedure);
        EXPECT_EQ(errors, row.errors);
        EXPECT_EQ(window->ResultsText(), row.appended);
        row.check(*window);
        // Still usable.
        display.shown.clear();
        // Reads the operating mode with a proper answer in the same window. No record and a
        // complete text prove that the failure left nothing behind that blocks the next exchange.
        Click(window->cmd_GET_OPERATING_MODE);
        EXPECT_TRUE(display.records().isEmpty());
        EXPECT_TRUE(window->ResultsText().endsWith(QStringLiteral("CumulLevelDetect='False' />\r\n")));
    }
}

// The malformed alarm answers keep their own numbers; only the one that is no XML is said to be so.
TEST_F(TemperatureBadAnswers, AMalformedAlarmAnswerKeepsItsNumberAndIsNoXmlOnlyWhenItIsNone)
{
    // A record's number and its description are expected separately, since they do not come from
    // the same value. The cast makes the number negative: 0x800403E8 becomes -2147220504 and
    // 0x800403EA becomes -2147220502, while the text is looked up under 20098 or 20942.
    const struct
    {
        const char* answer;
        qint32 number;
        qint32 text;
    } rows[] = {{"AlarmConfiguration", qint32(0x800403E8), 20098},
                {"<AlarmConfiguration />", qint32(0x800403EA), 20942}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.answer);
        display.shown.clear();
        auto window = Open(kColdRoom);
        AnswerOnce(kColdRoom, QLatin1String(row.answer));
        Click(window->cmd_GET_ALARM_CONFIG);
        // Has to be an ASSERT: the next lines index the first record, which must exist.
        ASSERT_EQ(display.records().size(), 1);
        EXPECT_EQ(display.records()[0].number, row.number);
        EXPECT_EQ(display.records()[0].description, mdlResources::GetResString(row.text));
    }
}

// A failed exchange changes only the results box: the request as the driver left it and the
// driver's error text.
TEST_F(TemperatureBadAnswers, AFailedExchangeChangesOnlyTheResultsBox)
{
    // Eight reads, each clicked once per failure. The loop that builds the expected text counts to
    // eight as well, so a button added here needs that number changed.
    QPushButton* Window::*const buttons[] = {
        &Window::cmd_GET_OPERATING_MODE,  &Window::cmd_GET_DATE,           &Window::cmd_GET_HIGH_LEVEL_SENSOR,
        &Window::cmd_GET_ALARM_CONFIG,    &Window::cmd_GET_LEVEL_OVERFLOW, &Window::cmd_GetBatteryLifeCounter,
        &Window::cmdGetSpecificParameter, &Window::cmd_GetResistorSensor};
    struct Failure
    {
        const char* what;
        std::function<void()> apply;
        QString error;
    };
    // The three failures strike at different places: the module, the port and the driver's
    // operations. The last one names an operation for each button above; an operation left out
    // would succeed and spoil the expected text.
    const Failure failures[] = {
        {"silent module", [this] { field->SetSilent(kColdRoom, true); },
         "Device is not responding or weak connection"},
        {"closed port", [this] { field->ClosePort(); }, "rs232 communication error"},
        {"an empty error text",
         [this] {
             for (const char* operation :
                  {"GetOperatingMode", "GetDate", "GetHighLevelSensor", "GetAlarmConfig", "GetLevelOverflow",
                   "GetBatteryLifeCounter", "GetSpecificParameter", "GetResistorSensor"})
                 scripted->failing.insert(QString::fromLatin1(operation), QString());
         },
         ""},
    };
    for (const Failure& failure : failures) {
        SCOPED_TRACE(failure.what);
        // Opened while the exchange still works, so the failure applies to the clicks alone.
        auto window = Open(kColdRoom);
        window->txt_Alarms_Events_DSP_events->setPlainText(QStringLiteral("kept"));
        failure.apply();
        for (auto button : buttons)
            Click((*window).*button);
        // Every click adds a line break, the request, another line break and the error text. The
        // request is empty here, which leaves two breaks in a row, and the eight pieces follow one
        // another in the same box.
        QString expected;
        for (int i = 0; i < 8; ++i)
            expected += QStringLiteral("\r\n\r\n") + failure.error;
        EXPECT_EQ(window->ResultsText(), expected);
        // A failed exchange is not treated as a program error: it leaves neither a record nor a
        // prompt.
        EXPECT_TRUE(display.records().isEmpty());
        EXPECT_TRUE(testsupport::prompts().messages().isEmpty());
        EXPECT_EQ(window->txt_Alarms_Events_DSP_events->toPlainText(), QStringLiteral("kept"));
        EXPECT_TRUE(window->txt_GetBatteryLifeCounter->text().isEmpty());
        EXPECT_EQ(Chosen(window->Option1), -1);
        EXPECT_TRUE(window->cbo_Gen_Dat_Tim_Day->currentText().isEmpty());
        // All three failures are undone whichever was applied, because the next case has to open
        // its window with a working module, driver and port.
        field->SetSilent(kColdRoom, false);
        scripted->failing.clear();
        OpenPort();
    }
}

} // namespace
} // namespace profilestest
