// The editable boxes of the temperature, sensor, tank, data-logger, plain, NBX2 and KEPL
// pulse-meter editors as a user types into them: each editor opened from its module's Profile
// button, real keys typed into a box, then Enter, Tab or a click on the frame's Set button; what
// the module was sent (the request the results box shows, or what the field's module holds after
// a frame command) or the message the editor showed instead; and the results graph's period
// boxes, read by the period the window then holds.
#include "ProfileEditorProgramFixture.h"

#include "support/FakePromptService.h"
#include "support/RadioFieldSupport.h"
#include "support/TestArtifacts.h"
#include "support/TestEnvironment.h"

#include "core/mdlResources.h"
#include "drivers/RadioField.h"
#include "platform/ui/TabbedDialog.h"
#include "profiles/ProfileEditorWindow.h"
#include "views/frmGraph.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString kRefused = QStringLiteral("Please make sure that each parameter is specified correctly.");

enum class Finish { Enter, Tab, Set };

// One box typed over: its name, the keys, how the user leaves it, and what the Set sends (a
// pattern the request matches) or, when empty, the refusal.
struct Row
{
    const char* box;
    const char* keys;
    Finish finish;
    const char* sent;
    // When nothing is sent, the message shown instead of the refusal; nullptr for the refusal.
    const char* shown = nullptr;
};

struct Frame
{
    const char* name;
    const char* read;                                 // pressed before each row, nullptr for none
    QList<std::pair<const char*, const char*>> typed; // typed before each row, Tab after each
    const char* set;
    QList<Row> rows;
    // For a frame command, the module's value the Set writes: a row's pattern then matches all of
    // what the field's module holds under that name. nullptr: the pattern is sought in the request.
    const char* held = nullptr;
    // The message a Set the module took shows; nullptr for none.
    const char* done = nullptr;
};

// The clock frame, typed as 15 March 2010 14:30 before each row; the module's driver leaves the
// date it took day first in the request.
const Frame kClock = {"clock",
                      nullptr,
                      {{"cbo_Gen_Dat_Tim_Day", "15"},
                       {"cbo_Gen_Dat_Tim_Month", "March"},
                       {"cbo_Gen_Dat_Tim_Year", "2010"},
                       {"cbo_Gen_Dat_Tim_Hour", "14"},
                       {"cbo_Gen_Dat_Tim_Min", "30"}},
                      "cmd_SET_DATE",
                      {{"cbo_Gen_Dat_Tim_Day", "1", Finish::Tab, "Date='01/03/2010 14:30'"},
                       {"cbo_Gen_Dat_Tim_Day", "1", Finish::Enter, "Date='01/03/2010 14:30'"},
                       {"cbo_Gen_Dat_Tim_Day", "5", Finish::Set, "Date='05/03/2010 14:30'"},
                       {"cbo_Gen_Dat_Tim_Hour", "1", Finish::Tab, "Date='15/03/2010 01:30'"},
                       {"cbo_Gen_Dat_Tim_Min", "5", Finish::Tab, "Date='15/03/2010 14:05'"},
                       {"cbo_Gen_Dat_Tim_Min", "5", Finish::Enter, "Date='15/03/2010 14:05'"},
                       {"cbo_Gen_Dat_Tim_Year", "201", Finish::Tab, ""},
                       {"cbo_Gen_Dat_Tim_Year", "2051", Finish::Enter, ""},
                       {"cbo_Gen_Dat_Tim_Day", "", Finish::Tab, ""},
                       {"cbo_Gen_Dat_Tim_Day", "x", Finish::Tab, ""},
                       {"cbo_Gen_Dat_Tim_Day", "32", Finish::Enter, ""},
                       {"cbo_Gen_Dat_Tim_Month", "march", Finish::Tab, ""},
                       {"cbo_Gen_Dat_Tim_Hour", "25", Finish::Tab, ""},
                       {"cbo_Gen_Dat_Tim_Hour", "ab", Finish::Tab, ""},
                       {"cbo_Gen_Dat_Tim_Hour", "", Finish::Set, ""},
                       {"cbo_Gen_Dat_Tim_Min", "75", Finish::Enter, ""},
                       {"cbo_Gen_Dat_Tim_Min", "ab", Finish::Tab, ""},
                       {"cbo_Gen_Dat_Tim_Min", "", Finish::Enter, ""}}};

// The plain pulse-meter editor's clock: the same rows, its lists without leading zeros and its
// driver leaving the date in the locale's short form.
const Frame kPulseMeterClock = [] {
    Frame frame = kClock;
    frame.name = "pulse-meter clock";
    const std::pair<const char*, const char*> forms[] = {
        {"Date='01/03/2010 14:30'", "Date='3/1/2010 14:30'"},
        {"Date='05/03/2010 14:30'", "Date='3/5/2010 14:30'"},
        {"Date='15/03/2010 01:30'", "Date='3/15/2010 1:30'"},
        {"Date='15/03/2010 14:05'", "Date='3/15/2010 14:5'"}};
    for (Row& row : frame.rows)
        for (const auto& [dayFirst, plain] : forms)
            if (qstrcmp(row.sent, dayFirst) == 0) row.sent = plain;
    return frame;
}();

// The plain pulse-meter editor's logging frames, each read from the module before each row; its
// lists hold numbers without leading zeros.
const Frame kPulseMeterLogging = {"pulse-meter logging",
                                  "cmd_Get_Datalog_Period",
                                  {},
                                  "cmd_Set_Datalog_Period",
                                  {{"cbo_DTLG_Param_DBTS_Coef", "10", Finish::Set, "Coef='10'"},
                                   {"cbo_DTLG_Param_DBTS_Coef", "10", Finish::Enter, "Coef='10'"},
                                   {"cbo_DTLG_Param_DBTS_Coef", "63", Finish::Tab, "Coef='63'"},
                                   {"cbo_DTLG_Param_DBTS_Coef", "010", Finish::Enter, ""},
                                   {"cbo_DTLG_Param_DBTS_Coef", "64", Finish::Enter, ""},
                                   {"cbo_DTLG_Param_DBTS_Coef", "", Finish::Tab, ""},
                                   {"cbo_DTLG_Param_DBTS_Coef", "a", Finish::Tab, ""},
                                   {"cbo_DTLG_Param_DBTS_Hour", "6", Finish::Tab, "DatalogStart='6'"},
                                   {"cbo_DTLG_Param_DBTS_Hour", "23", Finish::Enter, "DatalogStart='23'"},
                                   {"cbo_DTLG_Param_DBTS_Hour", "06", Finish::Enter, ""},
                                   {"cbo_DTLG_Param_DBTS_Hour", "24", Finish::Tab, ""},
                                   {"cbo_DTLG_Param_DBTS_Unit", "30 min.", Finish::Enter, "Unit='3'"},
                                   {"cbo_DTLG_Param_DBTS_Unit", "1 min.", Finish::Set, "Unit='0'"},
                                   {"cbo_DTLG_Param_DBTS_Unit", "30", Finish::Tab, ""}}};

const Frame kPulseMeterWeekly = {
    "pulse-meter weekly",
    "cmd_Get_Weekly_Datalog",
    {},
    "cmd_Set_Weekly_Datalog",
    {{"cbo_DTLG_Param_DOAW_Day", "Friday", Finish::Tab, "DayOfWeekOrMonth='5'"},
     {"cbo_DTLG_Param_DOAW_Day", "Sunday", Finish::Enter, "DayOfWeekOrMonth='0'"},
     {"cbo_DTLG_Param_DOAW_Day", "friday", Finish::Tab, ""},
     {"cbo_DTLG_Param_DOAW_Day", "", Finish::Set, ""},
     {"cbo_DTLG_Param_DOAW_Day", "5", Finish::Tab, ""},
     {"cbo_DTLG_Param_DOAW_Hour", "23", Finish::Tab, "PerMonthOrWeek='23'"},
     {"cbo_DTLG_Param_DOAW_Hour", "6", Finish::Enter, "PerMonthOrWeek='6'"},
     {"cbo_DTLG_Param_DOAW_Hour", "24", Finish::Tab, ""},
     {"cbo_DTLG_Param_DOAW_Hour", "x", Finish::Enter, ""}}};

const Frame kPulseMeterMonthly = {"pulse-meter monthly",
                                  "cmd_Get_Monthly_Datalog",
                                  {},
                                  "cmd_Set_Monthly_Datalog",
                                  {{"cbo_DTLG_Param_DOAM_Day", "1", Finish::Tab, "DayOfWeekOrMonth='1'"},
                                   {"cbo_DTLG_Param_DOAM_Day", "28", Finish::Enter, "DayOfWeekOrMonth='28'"},
                                   {"cbo_DTLG_Param_DOAM_Day", "29", Finish::Tab, ""},
                                   {"cbo_DTLG_Param_DOAM_Day", "0", Finish::Enter, ""},
                                   {"cbo_DTLG_Param_DOAM_Day", "01", Finish::Tab, ""},
                                   {"cbo_DTLG_Param_DOAM_Day", "", Finish::Set, ""},
                                   {"cbo_DTLG_Param_DOAM_Hour", "5", Finish::Enter, "PerMonthOrWeek='5'"},
                                   {"cbo_DTLG_Param_DOAM_Hour", "a", Finish::Tab, ""}}};

// The plain pulse-meter editor's coefficient lists, the weights read from the module before each
// row.
const Frame kPulseMeterWeights = {"pulse-meter weights",
                                  "cmd_GetPulseWeight",
                                  {},
                                  "cmd_SetPulseWeight",
                                  {{"cmbCoefPulse(0)", "1", Finish::Tab, "<InputA Value='1' Unit='3' />"},
                                   {"cmbCoefPulse(0)", "10", Finish::Enter, "<InputA Value='10' Unit='3' />"},
                                   {"cmbCoefPulse(1)", "5", Finish::Set, "<InputB Value='5' Unit='3' />"},
                                   {"cmbCoefPulse(1)", "", Finish::Enter, ""}}};

// The plain pulse-meter editor's upper thresholds, read from the module before each row, the two
// beyond times typed (the module holds none and answers 0, which no write takes).
const char* const kPlainUpperA =
    "Upper threshold, Input A, Value must be a whole number between 0 and 65535 (inclusive)";
const Frame kPulseMeterHighLevel = {
    "pulse-meter high level",
    "cmd_GET_HIGH_LEVEL_SENSOR",
    {{"txt_HLS_Time(0)", "3"}, {"txt_HLS_Time(1)", "3"}},
    "cmd_SET_HIGH_LEVEL_SENSOR",
    {{"txt_HLS_Value(0)", "700", Finish::Tab, "HighLeakA='700' HighLeakPeriodA='3'"},
     {"txt_HLS_Value(0)", "65535", Finish::Enter, "HighLeakA='65535'"},
     {"txt_HLS_Value(1)", "0", Finish::Set, "HighLeakB='0'"},
     {"txt_HLS_Value(0)", "-4", Finish::Set, "", kPlainUpperA},
     {"txt_HLS_Value(0)", "65536", Finish::Tab, "", kPlainUpperA},
     {"txt_HLS_Value(0)", "123456", Finish::Enter, "", kPlainUpperA},
     {"txt_HLS_Value(0)", "12.7", Finish::Tab, "", kPlainUpperA},
     {"txt_HLS_Value(0)", "abc", Finish::Set, "", kPlainUpperA},
     {"txt_HLS_Value(0)", "", Finish::Tab, "", kPlainUpperA},
     {"txt_HLS_Time(1)", "0", Finish::Tab, "",
      "Upper threshold, Input B, Beyond time must be a whole number between 1 and 255 (inclusive)"},
     {"txt_HLS_Time(1)", "255", Finish::Enter, "HighLeakPeriodB='255'"},
     {"txt_HLS_TBM", "0", Finish::Tab, "",
      "Upper threshold, Time between measurements must be a whole number between 1 and 255 (inclusive)"},
     {"txt_HLS_TBM", "20", Finish::Set, "TimeBetweenMeasures='20'"}}};

// A first read written back as it came: the beyond time the module answered, one it takes, goes
// back with the value typed.
const Frame kPulseMeterReadBack = {
    "pulse-meter read back",
    "cmd_GET_HIGH_LEVEL_SENSOR",
    {},
    "cmd_SET_HIGH_LEVEL_SENSOR",
    {{"txt_HLS_Value(0)", "700", Finish::Set, "HighLeakA='700' HighLeakPeriodA='24'"}}};

// The periodic logging frame, read from the module (start 00, 15 min., coefficient 4) before
// each row.
const Frame kLogging = {"logging",
                        "cmd_Get_Datalog_Period",
                        {},
                        "cmd_Set_Datalog_Period",
                        {{"cbo_DTLG_Param_DBTS_Coef", "10", Finish::Set, "Coef=[\"']10[\"']"},
                         {"cbo_DTLG_Param_DBTS_Coef", "10", Finish::Enter, "Coef=[\"']10[\"']"},
                         {"cbo_DTLG_Param_DBTS_Coef", "63", Finish::Tab, "Coef=[\"']63[\"']"},
                         {"cbo_DTLG_Param_DBTS_Coef", "010", Finish::Enter, ""},
                         {"cbo_DTLG_Param_DBTS_Coef", "64", Finish::Enter, ""},
                         {"cbo_DTLG_Param_DBTS_Coef", "", Finish::Tab, ""},
                         {"cbo_DTLG_Param_DBTS_Coef", "a", Finish::Tab, ""},
                         {"cbo_DTLG_Param_DBTS_Hour", "06", Finish::Tab, "DatalogStart=[\"']6[\"']"},
                         {"cbo_DTLG_Param_DBTS_Hour", "6", Finish::Enter, ""},
                         {"cbo_DTLG_Param_DBTS_Hour", "24", Finish::Tab, ""},
                         {"cbo_DTLG_Param_DBTS_Unit", "30 min.", Finish::Enter, "Unit=[\"']3[\"']"},
                         {"cbo_DTLG_Param_DBTS_Unit", "30", Finish::Tab, ""}}};

// The alarm route's repeater count, read from the module (no repeater) before each row: a count
// that is no list item is sent as "0".
const Frame kRoute = {"route",
                      "cmd_GET_ALARM_CONFIG",
                      {},
                      "cmd_SET_ALARM_CONFIG",
                      {{"cbo_Alarm_Alarm_Config_Nb_Rep", "0", Finish::Tab, "AlarmsHops=[\"']0[\"']"},
                       {"cbo_Alarm_Alarm_Config_Nb_Rep", "5", Finish::Enter, "AlarmsHops=[\"']0[\"']"},
                       {"cbo_Alarm_Alarm_Config_Nb_Rep", "5", Finish::Tab, "AlarmsHops=[\"']0[\"']"},
                       {"cbo_Alarm_Alarm_Config_Nb_Rep", "x", Finish::Set, "AlarmsHops=[\"']0[\"']"},
                       {"cbo_Alarm_Alarm_Config_Nb_Rep", "", Finish::Enter, "AlarmsHops=[\"']0[\"']"}}};

// The alarm repeats of the temperature and sensor editors, read from the module before each row;
// a count that is no whole number in range, or none, is refused naming the box and its range.
const char* const kRetriesRange =
    "Number of alarm retries must be a whole number between 1 and 255 (inclusive)";
const char* const kDelayRange =
    "Delay between alarm repeat must be a whole number between 1 and 255 (inclusive)";

const Frame kRouteRepeats = {
    "route repeats",
    "cmd_GET_ALARM_CONFIG",
    {},
    "cmd_SET_ALARM_CONFIG",
    {{"txt_Alarm_Alarm_Config_Arm_Repetition", "5", Finish::Tab, "AlarmNbRepeats=[\"']5[\"']"},
     {"txt_Alarm_Alarm_Config_Arm_Repetition", "255", Finish::Enter, "AlarmNbRepeats=[\"']255[\"']"},
     {"txt_Alarm_Alarm_Config_Arm_Repetition", "1", Finish::Set, "AlarmNbRepeats=[\"']1[\"']"},
     {"txt_Alarm_Alarm_Config_Arm_Repetition", "0", Finish::Tab, "", kRetriesRange},
     {"txt_Alarm_Alarm_Config_Arm_Repetition", "256", Finish::Set, "", kRetriesRange},
     {"txt_Alarm_Alarm_Config_Arm_Repetition", "x", Finish::Tab, "", kRetriesRange},
     {"txt_Alarm_Alarm_Config_Arm_Repetition", "", Finish::Enter, "", kRetriesRange},
     {"txt_Alarm_Alarm_Config_Arm_Repetition", "2.6", Finish::Enter, "", kRetriesRange},
     {"txt_Alarm_Alarm_Config_Delay_Between_Repetition", "10", Finish::Tab, "AlarmDelayRepeats=[\"']10[\"']"},
     {"txt_Alarm_Alarm_Config_Delay_Between_Repetition", "255", Finish::Set,
      "AlarmDelayRepeats=[\"']255[\"']"},
     {"txt_Alarm_Alarm_Config_Delay_Between_Repetition", "0", Finish::Enter, "", kDelayRange},
     {"txt_Alarm_Alarm_Config_Delay_Between_Repetition", "a", Finish::Tab, "", kDelayRange},
     {"txt_Alarm_Alarm_Config_Delay_Between_Repetition", "", Finish::Set, "", kDelayRange}}};

// The data-logger editor's own ranges: 0 to 5 retries, a delay of 10 to 255.
const char* const kLoggerRetriesRange =
    "Number of alarm retries must be a whole number between 0 and 5 (inclusive)";
const char* const kLoggerDelayRange =
    "Delay between alarm repeat must be a whole number between 10 and 255 (inclusive)";

const Frame kDataLoggerRouteRepeats = {
    "data-logger route repeats",
    "cmd_GET_ALARM_CONFIG",
    {},
    "cmd_SET_ALARM_CONFIG",
    {{"txt_Alarm_Alarm_Config_Arm_Repetition", "5", Finish::Tab, "AlarmNbRepeats=[\"']5[\"']"},
     {"txt_Alarm_Alarm_Config_Arm_Repetition", "0", Finish::Enter, "AlarmNbRepeats=[\"']0[\"']"},
     {"txt_Alarm_Alarm_Config_Arm_Repetition", "6", Finish::Tab, "", kLoggerRetriesRange},
     {"txt_Alarm_Alarm_Config_Arm_Repetition", "x", Finish::Set, "", kLoggerRetriesRange},
     {"txt_Alarm_Alarm_Config_Delay_Between_Repetition", "10", Finish::Tab, "AlarmDelayRepeats=[\"']10[\"']"},
     {"txt_Alarm_Alarm_Config_Delay_Between_Repetition", "255", Finish::Set,
      "AlarmDelayRepeats=[\"']255[\"']"},
     {"txt_Alarm_Alarm_Config_Delay_Between_Repetition", "9", Finish::Enter, "", kLoggerDelayRange},
     {"txt_Alarm_Alarm_Config_Delay_Between_Repetition", "a", Finish::Tab, "", kLoggerDelayRange}}};

// The data logger's input stability and output pulse durations, read from the module before each
// row; a write the module took says "Success". A box keeps all that is typed: "2566" is refused
// by name, not cut to "256".
const char* const kStabilityB = "Stability duration on input [integer] (unit: 100ms), B must be a whole "
                                "number between 1 and 255 (inclusive)";
const Frame kDataLoggerInputs = {
    "data-logger inputs",
    "cmd_GetInputParameters",
    {},
    "cmd_SetInputParameters",
    {{"tbxStabilityDurationInput(1)", "255", Finish::Tab, "StableLapseInput2=[\"']255[\"']"},
     {"tbxStabilityDurationInput(0)", "1", Finish::Enter, "StableLapseInput1=[\"']1[\"']"},
     {"tbxStabilityDurationInput(3)", "7", Finish::Set, "StableLapseInput4=[\"']7[\"']"},
     {"tbxStabilityDurationInput(3)", "0.5", Finish::Set, "",
      "Stability duration on input [integer] (unit: 100ms), D must be a whole number between 1 and 255 "
      "(inclusive)"},
     {"tbxStabilityDurationInput(1)", "0", Finish::Tab, "", kStabilityB},
     {"tbxStabilityDurationInput(1)", "2566", Finish::Enter, "", kStabilityB},
     {"tbxStabilityDurationInput(2)", "x", Finish::Tab, "",
      "Stability duration on input [integer] (unit: 100ms), C must be a whole number between 1 and 255 "
      "(inclusive)"}},
    nullptr,
    "Success"};

const char* const kPulseF =
    "Impulse duration [integer] (unit: 100ms), F must be a whole number between 1 and 20 (inclusive)";
const Frame kDataLoggerOutputs = {
    "data-logger outputs",
    "cmd_GetOutputParams",
    {},
    "cmd_SetOutputParams",
    {{"tbxImpulseDurationOutput(0)", "20", Finish::Tab, "PulseDurationOutput1=[\"']20[\"']"},
     {"tbxImpulseDurationOutput(3)", "1", Finish::Set, "PulseDurationOutput4=[\"']1[\"']"},
     {"tbxImpulseDurationOutput(0)", "21", Finish::Enter, "",
      "Impulse duration [integer] (unit: 100ms), E must be a whole number between 1 and 20 (inclusive)"},
     {"tbxImpulseDurationOutput(1)", "0", Finish::Tab, "", kPulseF},
     {"tbxImpulseDurationOutput(1)", "", Finish::Set, "", kPulseF}},
    nullptr,
    "Success"};

// The temperature editor's counts take the same.
const Frame kTemperatureRouteRepeats = [] {
    Frame frame = kRouteRepeats;
    frame.name = "temperature route repeats";
    return frame;
}();

const char* const kSensor1Value =
    "Upper threshold, Sensor 1, Value must be a number between -256 and 3839 (inclusive)";
const char* const kSensor1Beyond =
    "Upper threshold, Sensor 1, Beyond time must be a whole number between 1 and 255 (inclusive)";
const char* const kUpperMeasures =
    "Upper threshold, Time between measurements must be a whole number between 1 and 255 (inclusive)";
const char* const kUpperBeyond =
    "Upper threshold, Beyond time must be a whole number between 1 and 255 (inclusive)";

// The temperature editor's upper thresholds, read from the module before each row: the two
// values (-256 to 3839), their times beyond and the time between measures (whole, 1 to 255).
const Frame kTemperatureHighLevel = {
    "temperature high level",
    "cmd_GET_HIGH_LEVEL_SENSOR",
    {},
    "cmd_SET_HIGH_LEVEL_SENSOR",
    {{"txt_HLS_Param1", "100", Finish::Tab, "HighLevelSensor1=[\"']100[\"']"},
     {"txt_HLS_Param1", "3839", Finish::Enter, "HighLevelSensor1=[\"']3839[\"']"},
     {"txt_HLS_Param3", "-256", Finish::Set, "HighLevelSensor2=[\"']-256[\"']"},
     {"txt_HLS_Param3", "-4", Finish::Tab, "HighLevelSensor2=[\"']-4[\"']"},
     {"txt_HLS_Param1", "3840", Finish::Tab, "", kSensor1Value},
     {"txt_HLS_Param3", "-257", Finish::Enter, "",
      "Upper threshold, Sensor 2, Value must be a number between -256 and 3839 (inclusive)"},
     {"txt_HLS_Param1", "x", Finish::Tab, "", kSensor1Value},
     {"txt_HLS_Param1", "", Finish::Set, "", kSensor1Value},
     {"txt_HLS_Param2", "5", Finish::Tab, "BeyondTimeHighLevelSensor1=[\"']5[\"']"},
     {"txt_HLS_Param4", "255", Finish::Enter, "BeyondTimeHighLevelSensor2=[\"']255[\"']"},
     {"txt_HLS_Param2", "0", Finish::Tab, "", kSensor1Beyond},
     {"txt_HLS_Param4", "256", Finish::Tab, "",
      "Upper threshold, Sensor 2, Beyond time must be a whole number between 1 and 255 (inclusive)"},
     // A fraction stays as typed and is refused, never read as "25".
     {"txt_HLS_Param2", "2.5", Finish::Enter, "", kSensor1Beyond},
     {"txt_HLS_Param5", "10", Finish::Set, "TimeBetweenMeasures=[\"']10[\"']"},
     {"txt_HLS_Param5", "a", Finish::Tab, "", kUpperMeasures}}};

// The sensor editors' upper threshold, read from the module before each row: its value in the
// sensor's range, its time beyond and the time between measures (whole, 1 to 255).
const Frame kSensorHighLevel = {
    "sensor high level",
    "cmd_GET_HIGH_LEVEL_SENSOR",
    {},
    "cmd_SET_HIGH_LEVEL_SENSOR",
    {{"txt_HLS_BeyondTime", "5", Finish::Tab, "BeyondTimeHighLevelSensor\\d?=[\"']5[\"']"},
     {"txt_HLS_BeyondTime", "255", Finish::Enter, "BeyondTimeHighLevelSensor\\d?=[\"']255[\"']"},
     {"txt_HLS_BeyondTime", "0", Finish::Tab, "", kUpperBeyond},
     {"txt_HLS_BeyondTime", "256", Finish::Set, "", kUpperBeyond},
     {"txt_HLS_BeyondTime", "", Finish::Tab, "", kUpperBeyond},
     {"txt_HLS_BeyondTime", "2.5", Finish::Tab, "", kUpperBeyond},
     {"txt_HLS_TimeBetweenMeasures", "10", Finish::Set, "TimeBetweenMeasures=[\"']10[\"']"},
     {"txt_HLS_TimeBetweenMeasures", "0", Finish::Enter, "", kUpperMeasures},
     {"txt_HLS_TimeBetweenMeasures", "x", Finish::Tab, "", kUpperMeasures},
     {"txt_HLS", "x", Finish::Tab, ""},
     {"txt_HLS", "", Finish::Enter, ""},
     {"txt_HLS", "-4", Finish::Enter, ""}}};

// The same for one sensor's editor: its value refused naming the value's range.
Frame SensorHighLevel(const char* name, const char* valueRefusal)
{
    Frame frame = kSensorHighLevel;
    frame.name = name;
    for (Row& row : frame.rows)
        if (qstrcmp(row.box, "txt_HLS") == 0) row.shown = valueRefusal;
    return frame;
}

const Frame kPressureHighLevel = SensorHighLevel(
    "0-5 V high level", "Upper threshold, Value must be a number between 0 and 5 (inclusive)");
const Frame kCurrentHighLevel = SensorHighLevel(
    "4-20 mA high level", "Upper threshold, Value must be a number between 4 and 20 (inclusive)");
const Frame kTankHighLevel = SensorHighLevel(
    "tank high level", "Upper threshold, Value must be a number between 0 and 100 (inclusive)");

// The same frame for the lower threshold: every "HLS", "HIGH" and "High" of its names and patterns
// reads "LLS", "LOW" and "Low". The texts live as long as the tests.
const char* kept(const QByteArray& text)
{
    static QList<QByteArray> texts;
    texts.append(text);
    return texts.last().constData();
}

Frame LowerOf(const Frame& upper, const char* name)
{
    const auto lower = [](const char* text) {
        return kept(QByteArray(text).replace("HLS", "LLS").replace("HIGH", "LOW").replace("High", "Low"));
    };
    Frame frame = upper;
    frame.name = name;
    frame.read = lower(upper.read);
    frame.set = lower(upper.set);
    for (Row& row : frame.rows) {
        row.box = lower(row.box);
        row.sent = lower(row.sent);
        if (row.shown) row.shown = kept(QByteArray(row.shown).replace("Upper threshold", "Lower threshold"));
    }
    return frame;
}

const Frame kTemperatureLowLevel = LowerOf(kTemperatureHighLevel, "temperature low level");
const Frame kPressureLowLevel = LowerOf(kPressureHighLevel, "0-5 V low level");
const Frame kCurrentLowLevel = LowerOf(kCurrentHighLevel, "4-20 mA low level");
const Frame kTankLowLevel = LowerOf(kTankHighLevel, "tank low level");

// The NBX2 editor's increment frame, read from the module (start 0:00, coefficient 4) before each
// row; the module holds each value as two hexadecimal digits.
const Frame kNbx2Increment = {"NBX2 increment",
                              "cmd_Get_Datalog_Period",
                              {},
                              "cmd_Set_Datalog_Period",
                              {{"cbo_DTLG_Param_DBTS_Coef", "6", Finish::Enter, "06"},
                               {"cbo_DTLG_Param_DBTS_Coef", "63", Finish::Tab, "3F"},
                               {"cbo_DTLG_Param_DBTS_Coef", "10", Finish::Set, "0A"},
                               {"cbo_DTLG_Param_DBTS_Coef", "010", Finish::Enter, ""},
                               {"cbo_DTLG_Param_DBTS_Coef", "64", Finish::Tab, ""},
                               {"cbo_DTLG_Param_DBTS_Coef", "", Finish::Tab, ""},
                               {"cbo_DTLG_Param_DBTS_Coef", "a", Finish::Enter, ""}},
                              "Coef"};

const Frame kNbx2Start = {"NBX2 start",
                          "cmd_Get_Datalog_Period",
                          {},
                          "cmd_Set_Datalog_Period",
                          {{"cbo_DTLG_Param_DBTS_Hour", "6", Finish::Enter, "06"},
                           {"cbo_DTLG_Param_DBTS_Hour", "23", Finish::Tab, "17"},
                           {"cbo_DTLG_Param_DBTS_Hour", "06", Finish::Tab, ""},
                           {"cbo_DTLG_Param_DBTS_Hour", "24", Finish::Enter, ""},
                           {"cbo_DTLG_Param_DBTS_Hour", "x", Finish::Tab, ""}},
                          "DatalogStart"};

const Frame kNbx2StartMinute = {"NBX2 start minute",
                                "cmd_Get_Datalog_Period",
                                {},
                                "cmd_Set_Datalog_Period",
                                {{"cbo_DTLG_Param_DBTS_Min", "5", Finish::Enter, "05"},
                                 {"cbo_DTLG_Param_DBTS_Min", "5", Finish::Tab, "05"},
                                 {"cbo_DTLG_Param_DBTS_Min", "1", Finish::Set, "01"},
                                 {"cbo_DTLG_Param_DBTS_Min", "05", Finish::Tab, ""},
                                 {"cbo_DTLG_Param_DBTS_Min", "60", Finish::Enter, ""},
                                 {"cbo_DTLG_Param_DBTS_Min", "", Finish::Set, ""}},
                                "DatalogStartMinute"};

// The four inputs' thresholds, typed in range.
const QList<std::pair<const char*, const char*>> kThresholds = [] {
    static const char* const names[4][4] = {
        {"txt_HLS_Value(0)", "txt_HLS_Value(1)", "txt_HLS_Value(2)", "txt_HLS_Value(3)"},
        {"txt_HLS_Time(0)", "txt_HLS_Time(1)", "txt_HLS_Time(2)", "txt_HLS_Time(3)"},
        {"txt_LLS_Value(0)", "txt_LLS_Value(1)", "txt_LLS_Value(2)", "txt_LLS_Value(3)"},
        {"txt_LLS_Time(0)", "txt_LLS_Time(1)", "txt_LLS_Time(2)", "txt_LLS_Time(3)"}};
    static const char* const values[] = {"500", "10", "20", "30"};
    QList<std::pair<const char*, const char*>> typed;
    for (int b = 0; b < 4; ++b)
        for (int i = 0; i < 4; ++i)
            typed.append(std::pair<const char*, const char*>(names[b][i], values[b]));
    return typed;
}();

const char* const kMeasures =
    "Time between measurements must be a whole number between 1 and 255 (inclusive)";

// The NBX2 editor's time between measurements, the thresholds read from the module and typed
// before each row.
const Frame kNbx2Measures = {"NBX2 measures",
                             "cmd_GET_Leaks",
                             kThresholds,
                             "cmd_SET_Leaks",
                             {{"txt_HLS_TBM", "15", Finish::Tab, "0F"},
                              {"txt_HLS_TBM", "255", Finish::Enter, "FF"},
                              {"txt_HLS_TBM", "1", Finish::Set, "01"},
                              {"txt_HLS_TBM", "010", Finish::Tab, "0A"},
                              {"txt_HLS_TBM", "0", Finish::Tab, "", kMeasures},
                              {"txt_HLS_TBM", "256", Finish::Enter, "", kMeasures},
                              {"txt_HLS_TBM", "2.5", Finish::Tab, "", kMeasures},
                              {"txt_HLS_TBM", "", Finish::Set, "", kMeasures},
                              {"txt_HLS_TBM", "x", Finish::Tab, "", kMeasures}},
                             "TimeBetweenMeasures"};

// Input A's upper threshold of both edition editors, over the thresholds typed in range; the
// NBX2 module holds it low byte first, the KEPL module high byte first. A box keeps what is typed:
// a sign, a letter, nothing or a value out of range is refused by name.
const char* const kUpperA =
    "Upper threshold, Input A, Value must be a whole number between 1 and 65535 (inclusive)";
const QList<Row> kUpperThresholdRows = {{"txt_HLS_Value(0)", "700", Finish::Tab, "02BC"},
                                        {"txt_HLS_Value(0)", "65535", Finish::Enter, "FFFF"},
                                        {"txt_HLS_Value(0)", "010", Finish::Set, "000A"},
                                        {"txt_HLS_Value(0)", "65536", Finish::Tab, "", kUpperA},
                                        {"txt_HLS_Value(0)", "0", Finish::Enter, "", kUpperA},
                                        {"txt_HLS_Value(0)", "", Finish::Tab, "", kUpperA},
                                        {"txt_HLS_Value(0)", "x", Finish::Set, "", kUpperA},
                                        {"txt_HLS_Value(0)", "-4", Finish::Set, "", kUpperA},
                                        {"txt_HLS_Value(0)", "1234567890", Finish::Set, "", kUpperA}};

const Frame kKEPLUpperThreshold = {"KEPL upper threshold", "cmd_GET_Leaks",     kThresholds,
                                   "cmd_SET_Leaks",        kUpperThresholdRows, "HighLeakA"};

const Frame kNbx2UpperThreshold = [] {
    Frame frame = kKEPLUpperThreshold;
    frame.name = "NBX2 upper threshold";
    const std::pair<const char*, const char*> lowFirst[] = {{"02BC", "BC02"}, {"000A", "0A00"}};
    for (Row& row : frame.rows)
        for (const auto& [highFirst, low] : lowFirst)
            if (qstrcmp(row.sent, highFirst) == 0) row.sent = low;
    return frame;
}();

// The edition editors' date picker, read from the module, then typed as Thursday 15 March 2012
// 14:30:00 before each row; the module holds day, month, year past 2000, weekday (Monday 1),
// hour, minute and second as hexadecimal digit pairs. An unfinished year falls back to the year
// shown before it was typed over; a key the picker cannot take changes nothing, so day "32" keeps
// only its "3".
const Frame kEditionClock = {"edition clock",
                             "cmd_GET_DATE",
                             {{"DTP_Date", "15032012143000"}},
                             "cmd_SET_DATE",
                             {{"DTP_Date", "1", Finish::Tab, "01030C040E1E00"},
                              {"DTP_Date", "1", Finish::Enter, "01030C040E1E00"},
                              {"DTP_Date", "5", Finish::Set, "05030C010E1E00"},
                              {"DTP_Date", "15032051", Finish::Enter, "0F0333030E1E00"},
                              {"DTP_Date", "1503201", Finish::Tab, "0F030C040E1E00"},
                              {"DTP_Date", "", Finish::Tab, "0F030C040E1E00"},
                              {"DTP_Date", "x", Finish::Tab, "0F030C040E1E00"},
                              {"DTP_Date", "32", Finish::Enter, "03030C060E1E00"}},
                             "Date"};

// The NBX2 editor's once-a-week and once-a-month frames, each read from the module before each row.
const Frame kNbx2WeekDay = {"NBX2 week day",
                            "cmd_Get_Weekly_Datalog",
                            {},
                            "cmd_Set_Weekly_Datalog",
                            {{"cbo_DTLG_Param_DOAW_Day", "6", Finish::Enter, "06"},
                             {"cbo_DTLG_Param_DOAW_Day", "0", Finish::Tab, "00"},
                             {"cbo_DTLG_Param_DOAW_Day", "7", Finish::Enter, ""},
                             {"cbo_DTLG_Param_DOAW_Day", "06", Finish::Tab, ""},
                             {"cbo_DTLG_Param_DOAW_Day", "", Finish::Set, ""},
                             {"cbo_DTLG_Param_DOAW_Day", "x", Finish::Tab, ""}},
                            "DayOfWeekOrMonth"};

const Frame kNbx2WeekHour = {"NBX2 week hour",
                             "cmd_Get_Weekly_Datalog",
                             {},
                             "cmd_Set_Weekly_Datalog",
                             {{"cbo_DTLG_Param_DOAW_Hour", "23", Finish::Tab, "17"},
                              {"cbo_DTLG_Param_DOAW_Hour", "6", Finish::Enter, "06"},
                              {"cbo_DTLG_Param_DOAW_Hour", "24", Finish::Tab, ""},
                              {"cbo_DTLG_Param_DOAW_Hour", "010", Finish::Enter, ""}},
                             "TimeOfDatalogIf1PerMonthOrWeek"};

const Frame kNbx2MonthDay = {"NBX2 month day",
                             "cmd_Get_Monthly_Datalog",
                             {},
                             "cmd_Set_Monthly_Datalog",
                             {{"cbo_DTLG_Param_DOAM_Day", "1", Finish::Tab, "01"},
                              {"cbo_DTLG_Param_DOAM_Day", "28", Finish::Enter, "1C"},
                              {"cbo_DTLG_Param_DOAM_Day", "29", Finish::Tab, ""},
                              {"cbo_DTLG_Param_DOAM_Day", "0", Finish::Enter, ""},
                              {"cbo_DTLG_Param_DOAM_Day", "01", Finish::Tab, ""},
                              {"cbo_DTLG_Param_DOAM_Day", "", Finish::Tab, ""}},
                             "DayOfWeekOrMonth"};

const Frame kNbx2MonthHour = {"NBX2 month hour",
                              "cmd_Get_Monthly_Datalog",
                              {},
                              "cmd_Set_Monthly_Datalog",
                              {{"cbo_DTLG_Param_DOAM_Hour", "5", Finish::Enter, "05"},
                               {"cbo_DTLG_Param_DOAM_Hour", "a", Finish::Tab, ""}},
                              "TimeOfDatalogIf1PerMonthOrWeek"};

// The NBX2 alarm route, read from the module before each row, its three repeaters, its target and
// its call and lag counts typed. A count that is no list item passes the window's checks as no repeater; the
// command then finds no count selected in the list and says so.
const char* const kNoCount = "Parameter Value Missing:\r\nNo. repeaters (AlarmsHops) missing!";

const Frame kNbx2Route = {"NBX2 route",
                          "cmd_GET_ALARM_CONFIG",
                          {{"txt_Alarm_Alarm_Config_REP1", "00613C000303"},
                           {"txt_Alarm_Alarm_Config_REP2", "00613C000304"},
                           {"txt_Alarm_Alarm_Config_REP3", "00613C000305"},
                           {"txt_Alarm_Alarm_Config_TARGET", "00143A000102"},
                           {"tbxNbCall", "3"},
                           {"tbxNbLag", "60"}},
                          "cmd_SET_ALARM_CONFIG",
                          {{"cbo_Alarm_Alarm_Config_Nb_Rep", "1", Finish::Tab, "01"},
                           {"cbo_Alarm_Alarm_Config_Nb_Rep", "3", Finish::Enter, "03"},
                           {"cbo_Alarm_Alarm_Config_Nb_Rep", "5", Finish::Enter, "", kNoCount},
                           {"cbo_Alarm_Alarm_Config_Nb_Rep", "01", Finish::Tab, "", kNoCount},
                           {"cbo_Alarm_Alarm_Config_Nb_Rep", "x", Finish::Set, "", kNoCount},
                           {"cbo_Alarm_Alarm_Config_Nb_Rep", "", Finish::Enter, "", kNoCount},
                           {"tbxNbCall", "x", Finish::Tab, "", "No. call must be a number"},
                           {"tbxNbCall", "", Finish::Set, "", "No. call must be a number"},
                           {"tbxNbLag", "a", Finish::Enter, "", "No. lag must be a number"}},
                          "AlarmsHops"};

// The KEPL editor's sampling period, read from the module before each row.
const Frame kKEPLSampling = {"KEPL sampling",
                             "cmd_Get_SamplingPeriod",
                             {},
                             "cmd_Set_SamplingPeriod",
                             {{"cmb_SamplingPeriodCoef", "6", Finish::Enter, "06"},
                              {"cmb_SamplingPeriodCoef", "63", Finish::Tab, "3F"},
                              {"cmb_SamplingPeriodCoef", "12", Finish::Set, "0C"},
                              {"cmb_SamplingPeriodCoef", "1", Finish::Tab, "01"}},
                             "Coef"};

// The KEPL data-log schedule, read from the module before each row.
const char* const kMultiple = "Period multiple must be a whole number between 1 and 63 (inclusive)";
const char* const kDay = "Day must be a whole number between 0 and 28 (inclusive)";
const Frame kKEPLSchedule = {"KEPL schedule",
                             "cmd_GET_DataLogParamsKEPL",
                             {{"txtDatalogDayWeekMonth", "0"}},
                             "cmd_SET_DataLogParamsKEPL",
                             {{"txt_DatalogPeriodMultiple", "5", Finish::Tab, "05"},
                              {"txt_DatalogPeriodMultiple", "63", Finish::Enter, "3F"},
                              {"txt_DatalogPeriodMultiple", "1", Finish::Set, "01"},
                              {"txt_DatalogPeriodMultiple", "64", Finish::Tab, "", kMultiple},
                              {"txt_DatalogPeriodMultiple", "0", Finish::Tab, "", kMultiple},
                              {"txt_DatalogPeriodMultiple", "", Finish::Enter, "", kMultiple},
                              {"txt_DatalogPeriodMultiple", "a", Finish::Tab, "", kMultiple}},
                             "MeasurePeriod"};

const Frame kKEPLDay = {"KEPL day",
                        "cmd_GET_DataLogParamsKEPL",
                        {{"txt_DatalogPeriodMultiple", "2"}},
                        "cmd_SET_DataLogParamsKEPL",
                        {{"txtDatalogDayWeekMonth", "28", Finish::Tab, "1C"},
                         {"txtDatalogDayWeekMonth", "6", Finish::Enter, "06"},
                         {"txtDatalogDayWeekMonth", "29", Finish::Tab, "", kDay},
                         {"txtDatalogDayWeekMonth", "", Finish::Set, "", kDay},
                         {"txtDatalogDayWeekMonth", "x", Finish::Tab, "", kDay}},
                        "DayOfWeekOrMonth"};

const Frame kKEPLRoute = [] {
    Frame frame = kNbx2Route;
    frame.name = "KEPL route";
    return frame;
}();

// The results graph's period boxes, typed over with the window showing today from 00:00 to
// 23:59: the period's start and end the window then holds, in minutes from today's midnight. A box
// counts as the number its text begins with ("ab" as 0), as the window reads it; an hour past 23
// runs into the next day.
struct GraphRow
{
    const char* box;
    const char* keys;
    Finish finish;
    int from;
    int to;
};

constexpr int kDayEnd = 23 * 60 + 59;

const GraphRow kGraphRows[] = {
    {"cmbStartHour", "1", Finish::Tab, 60, kDayEnd},
    {"cmbStartHour", "1", Finish::Enter, 60, kDayEnd},
    {"cmbStartHour", "12", Finish::Tab, 12 * 60, kDayEnd},
    {"cmbStartHour", "0", Finish::Enter, 0, kDayEnd},
    {"cmbStartMinute", "5", Finish::Tab, 5, kDayEnd},
    {"cmbStartMinute", "5", Finish::Enter, 5, kDayEnd},
    {"cmbEndHour", "2", Finish::Tab, 0, 2 * 60 + 59},
    {"cmbEndHour", "1", Finish::Enter, 0, 60 + 59},
    {"cmbEndMinute", "1", Finish::Tab, 0, 23 * 60 + 1},
    {"cmbStartHour", "ab", Finish::Tab, 0, kDayEnd},
    {"cmbStartHour", "", Finish::Enter, 0, kDayEnd},
    {"cmbStartMinute", "x", Finish::Tab, 0, kDayEnd},
    {"cmbEndHour", "25", Finish::Tab, 0, 25 * 60 + 59},
    {"cmbEndMinute", "75", Finish::Enter, 0, 24 * 60 + 15},
};

struct EditorRow
{
    const char* address;
    int panel;
    QList<const Frame*> frames;
    const char* mode = nullptr; // the operating mode an NBX2 module holds when its editor opens
    // The logging mode a pulse meter holds when its editor opens (1 increments, 2 weekly, 3 monthly).
    const char* datalogMode = nullptr;
};

class TypedKeysProgramTest : public apptest::ProfileEditorProgramTest
{
protected:
    std::shared_ptr<drivers::RadioField> field;

    // The box's tab pages brought forward, as a user clicks them before typing.
    static void BringForward(QWidget* widget)
    {
        for (QWidget* page = widget; page && page->parentWidget(); page = page->parentWidget()) {
            auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
            auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
            if (tabs) tabs->setCurrentWidget(page);
        }
        QApplication::processEvents();
    }

    static QPushButton* Button(QWidget* editor, const char* name)
    {
        auto* button = editor->findChild<QPushButton*>(QString::fromLatin1(name));
        EXPECT_NE(button, nullptr) << name;
        return button;
    }

    static void Click(QPushButton* button)
    {
        BringForward(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }

    // A click into the box (an editable list's text field or a text box), its text selected and
    // deleted, the keys typed, then the key that leaves it.
    static void Type(QWidget* editor, const char* name, const QString& keys, Finish finish)
    {
        // "name(i)" is the box of index i of a control array.
        const QString given = QString::fromLatin1(name);
        const qsizetype open = given.indexOf(QLatin1Char('('));
        QWidget* box = nullptr;
        for (QWidget* candidate : editor->findChildren<QWidget*>(open < 0 ? given : given.left(open)))
            if (open < 0 || candidate->property("Index").toString() == given.mid(open + 1).chopped(1))
                box = candidate;
        ASSERT_NE(box, nullptr) << name;
        // A date picker is reached with Tab, which selects its first section; the keys then fill
        // one section after the other.
        if (auto* picker = qobject_cast<QDateTimeEdit*>(box)) {
            picker->window()->activateWindow();
            picker->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            QTest::keyClicks(picker, keys);
            if (finish == Finish::Enter) QTest::keyClick(picker, Qt::Key_Return);
            if (finish == Finish::Tab) QTest::keyClick(picker, Qt::Key_Tab);
            QApplication::processEvents();
            return;
        }
        auto* list = qobject_cast<QComboBox*>(box);
        QLineEdit* field = list ? list->lineEdit() : qobject_cast<QLineEdit*>(box);
        ASSERT_NE(field, nullptr) << name << " takes no typed text";
        BringForward(box);
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, keys);
        if (finish == Finish::Enter) QTest::keyClick(field, Qt::Key_Return);
        if (finish == Finish::Tab) QTest::keyClick(field, Qt::Key_Tab);
        QApplication::processEvents();
    }

    void RunFrame(profiles::ProfileEditorWindow* editor, const QString& address, const Frame& frame)
    {
        for (const Row& row : frame.rows) {
            const std::string what = std::string(frame.name) + " " + row.box + " \"" + row.keys + "\" " +
                                     (row.finish == Finish::Enter ? "Enter"
                                      : row.finish == Finish::Tab ? "Tab"
                                                                  : "Set");
            if (frame.read) Click(Button(editor, frame.read));
            for (const auto& [box, keys] : frame.typed)
                Type(editor, box, QString::fromLatin1(keys), Finish::Tab);
            Type(editor, row.box, QString::fromLatin1(row.keys), row.finish);
            const int shown = int(testsupport::prompts().messages().size());
            const int before = int(editor->ResultsText().size());
            field->ClearModemCalls();
            Click(Button(editor, frame.set));
            QStringList messages = testsupport::prompts().messages().mid(shown);
            if (frame.held) {
                // A write the module took may ask whether the record takes the module's operating
                // mode; that question is answered and left aside.
                const QString asked = mdlResources::GetResString(30231).left(20);
                messages.removeIf([&](const QString& message) { return message.startsWith(asked); });
                const QString held = field->Held(address, QLatin1String(frame.held));
                const QString refusal = row.shown ? QString::fromLatin1(row.shown) : kRefused;
                EXPECT_EQ(messages, *row.sent ? QStringList() : QStringList({refusal})) << what;
                EXPECT_EQ(field->ModemCalls().isEmpty(), !*row.sent) << what;
                if (*row.sent) {
                    EXPECT_EQ(held, QString::fromLatin1(row.sent)) << what;
                }
                continue;
            }
            const QString added = editor->ResultsText().mid(before);
            if (*row.sent) {
                const QString sent = QString::fromLatin1(row.sent);
                EXPECT_EQ(messages,
                          frame.done ? QStringList({QString::fromLatin1(frame.done)}) : QStringList())
                    << what;
                EXPECT_TRUE(added.contains(QRegularExpression(sent))) << what << ": " << added.toStdString();
            } else {
                const QString refusal = row.shown ? QString::fromLatin1(row.shown) : kRefused;
                EXPECT_EQ(messages, QStringList({refusal})) << what << ": " << added.toStdString();
                EXPECT_TRUE(added.isEmpty()) << what << ": " << added.toStdString();
            }
        }
    }
};

TEST_F(TypedKeysProgramTest, EveryEditableBoxSendsWhatWasTypedOrRefusesIt)
{
    const EditorRow editors[] = {
        {"00192A100002",
         4,
         {&kClock, &kLogging, &kRoute, &kTemperatureRouteRepeats, &kTemperatureHighLevel,
          &kTemperatureLowLevel}},
        {"00222A100003",
         2,
         {&kClock, &kLogging, &kRoute, &kRouteRepeats, &kPressureHighLevel, &kPressureLowLevel}},
        {"00232A100004",
         3,
         {&kClock, &kLogging, &kRoute, &kRouteRepeats, &kCurrentHighLevel, &kCurrentLowLevel}},
        {"003A2A100006", 5, {&kClock, &kLogging, &kRoute, &kRouteRepeats, &kTankHighLevel, &kTankLowLevel}},
        {"001E2A100005",
         1,
         {&kClock, &kRoute, &kDataLoggerRouteRepeats, &kDataLoggerInputs, &kDataLoggerOutputs}},
        {"00162A100001",
         0,
         {&kPulseMeterClock, &kPulseMeterLogging, &kRoute, &kPulseMeterWeights, &kPulseMeterReadBack,
          &kPulseMeterHighLevel},
         nullptr,
         "1"},
        {"00162A100001", 0, {&kPulseMeterWeekly}, nullptr, "2"},
        {"00162A100001", 0, {&kPulseMeterMonthly}, nullptr, "3"},
        // Two inputs, logging by time increments, then once a week, then once a month.
        {"00602A100013",
         0,
         {&kNbx2Increment, &kNbx2Start, &kNbx2StartMinute, &kNbx2Route, &kNbx2Measures, &kNbx2UpperThreshold,
          &kEditionClock},
         "0006"},
        {"00602A100013", 0, {&kNbx2WeekDay, &kNbx2WeekHour}, "000A"},
        {"00602A100013", 0, {&kNbx2MonthDay, &kNbx2MonthHour}, "000E"},
        {"00512A10000F",
         0,
         {&kKEPLSampling, &kKEPLSchedule, &kKEPLDay, &kKEPLRoute, &kKEPLUpperThreshold, &kEditionClock}}};
    ASSERT_NO_FATAL_FAILURE(OpenDemoProgram());
    ASSERT_TRUE(testsupport::installEditionFiles());
    field = drivers::RadioField::Instance();
    ASSERT_NE(field, nullptr);
    // Tall enough for the pulse-meter panel to show a view of every pulse meter at once.
    frm->resize(1600, 4000);
    testsupport::prompts().setDefaultMsgBoxAnswer(1);
    QStringList paired;
    for (const EditorRow& row : editors) {
        const QString address = QString::fromLatin1(row.address);
        if (paired.contains(address)) continue;
        paired.append(address);
        // In litres (encoder unit 2003): a pulse-weight write converts the module's weight into it.
        ASSERT_TRUE(PairMeter(address, QStringLiteral("A"), address + QStringLiteral("-A"), 1, 2003));
        // Logging by time increments, so that the Increment frame opens.
        if (row.frames.contains(&kLogging)) {
            ASSERT_TRUE(
                field->SetHeld(address, QStringLiteral("OperationModes.DatalogMode"), QStringLiteral("1")));
        }
    }
    // Encoder Park reported the pulse profile when it was registered.
    ASSERT_TRUE(Exec(QStringLiteral("UPDATE MODULES_FINAUX SET MFX_PROFILE = '01' WHERE MFX_EQP_ID IN "
                                    "(SELECT EQP_ID FROM EQUIPEMENTS WHERE EQP_ADRESSE_RADIO = ?)"),
                     {Param(adChar, QStringLiteral("00512A10000F"))}));
    for (const EditorRow& row : editors) {
        const QString address = QString::fromLatin1(row.address);
        if (row.mode) {
            ASSERT_TRUE(field->SetHeld(address, QStringLiteral("OperationMode"), QLatin1String(row.mode)));
        }
        if (row.datalogMode) {
            ASSERT_TRUE(
                field->SetHeld(address, QStringLiteral("DatalogMode"), QLatin1String(row.datalogMode)));
        }
        DeviceView* view = PanelView(row.panel, address);
        ASSERT_NE(view, nullptr) << row.address;
        bool opened = false;
        testsupport::prompts().answerModal([&](QWidget* window) {
            auto* editor = qobject_cast<profiles::ProfileEditorWindow*>(window);
            if (!editor) return 0;
            opened = true;
            editor->show();
            editor->activateWindow();
            QApplication::processEvents();
            if (auto* mode = editor->findChild<QPushButton*>(QStringLiteral("cmd_ActivateDatalogParams")))
                Click(mode);
            // The plain pulse-meter editor enables its logging frames by its operating-mode read.
            if (row.datalogMode) Click(Button(editor, "cmd_GET_OPERATING_MODE"));
            for (const Frame* frame : row.frames)
                RunFrame(editor, address, *frame);
            editor->hide();
            return 0;
        });
        view->ProfileButton()->click();
        EXPECT_TRUE(opened) << row.address;
        EXPECT_EQ(testsupport::prompts().pendingAnswers(), 0);
    }
    for (const auto& record : display->records())
        ADD_FAILURE() << record.procedure.toStdString() << ": " << record.description.toStdString();
}

TEST_F(TypedKeysProgramTest, TheResultsGraphsPeriodBoxesTakeWhatWasTyped)
{
    const QString address = QStringLiteral("00162A100001");
    ASSERT_NO_FATAL_FAILURE(OpenDemoProgram());
    ASSERT_TRUE(PairMeter(address, QStringLiteral("A"), address + QStringLiteral("-A")));
    DeviceView* view = PanelView(0, address);
    ASSERT_NE(view, nullptr);
    view->NameBox()->click();
    auto* report = qobject_cast<QPushButton*>(frm->Control(QStringLiteral("btnRZQ_ReportGraph")));
    ASSERT_NE(report, nullptr);
    report->click();
    QApplication::processEvents();
    frmGraph* graph = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* candidate = qobject_cast<frmGraph*>(window); candidate && candidate->isVisible())
            graph = candidate;
    ASSERT_NE(graph, nullptr) << "no results graph";
    graph->activateWindow();
    const QDateTime midnight(testsupport::clock().Now().date(), QTime(0, 0));
    for (const GraphRow& row : kGraphRows) {
        const std::string what =
            std::string(row.box) + " \"" + row.keys + "\" " + (row.finish == Finish::Enter ? "Enter" : "Tab");
        graph->SetTimeLimits(false, midnight, midnight.addSecs(kDayEnd * 60));
        Type(graph, row.box, QString::fromLatin1(row.keys), row.finish);
        EXPECT_EQ(graph->dtpFromPiker->dateTime(), midnight.addSecs(row.from * 60)) << what;
        EXPECT_EQ(graph->dtpToPiker->dateTime(), midnight.addSecs(row.to * 60)) << what;
    }
    testsupport::saveArtifact(graph, QStringLiteral("TypedKeys-frmGraph"));
    graph->close();
    for (const auto& record : display->records())
        ADD_FAILURE() << record.procedure.toStdString() << ": " << record.description.toStdString();
}

} // namespace
