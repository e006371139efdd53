// Answers the sensor and tank editors cannot take, one table: each ends as its handler says,
// changes nothing else, stores nothing, and leaves the window usable.
#include "SensorEditorsFixture.h"

#include "platform/KeyedList.h"

namespace profilestest {
namespace {

using SensorBadAnswers = SensorEditorTest;

// The loop gives each row a window of its own: it reads logging mode 1, plants marker values, arms
// one bad answer and clicks the row's button. It then compares the procedures of the error
// records, the results box, the row's own check and the mode the module holds, and last makes an
// ordinary read of the operating mode. The checks rest on the markers, so changing what is planted
// changes what "left alone" means in the rows.
TEST_F(SensorBadAnswers, EachBadAnswerEndsAsItsHandlerSays)
{
    struct Row
    {
        const char* name;
        Kind kind;
        QString address;
        QString answer;
        // The button belongs to a window that exists only once the loop has opened it, so the row
        // carries a function that picks it.
        std::function<QPushButton*(profiles::ModuleProfileEditor*)> button;
        QStringList procedures; // of the error records shown, in order
        bool appended;          // the answer reached the results box
        // The reader arrives as the base type. A check that needs a family's own members casts it
        // down, which holds only while the cast agrees with the row's kind.
        std::function<void(profiles::ModuleProfileEditor*, EndModuleReader*)> check;
    };
    const Row rows[] = {
        {"status not XML",
         Kind::Presko05,
         kPressurePump,
         "<Status BatteryLife=\"True\"",
         [](auto* w) { return w->cmd_GET_APPLICATIVE_STATUS; },
         {"cmd_GET_APPLICATIVE_STATUS_Click"},
         false,
         [](auto* w, auto*) {
             // Both values are the loop's markers. BatteryLife="True" would have chosen index 1,
             // so 0 shows the broken text was not read in part.
             EXPECT_EQ(Chosen(w->Option6), 0);
             EXPECT_EQ(w->chkSensorFault->Value(), Qt::Checked);
         }},
        {"threshold without its value",
         Kind::Presko420,
         kFlowProbe,
         "<LowLevelSensor BeyondTimeLowLevelSensor=\"3\" TimeBetweenMeasures=\"15\" />",
         [](auto* w) { return w->cmd_GET_LOW_LEVEL_SENSOR; },
         {"cmd_GET_LOW_LEVEL_SENSOR_Click"},
         false,
         [](auto* w, auto* reader) {
             EXPECT_TRUE(w->txt_LLS->text().isEmpty());
             // The cast matches this row's kind. The entry for A has to equal an empty text, so no
             // threshold was made up for the missing one.
             EXPECT_EQ(static_cast<clsPresko420*>(reader)->LowThreshold()->Item(QStringLiteral("A")),
                       QString());
         }},
        {"alarm configuration without AlarmsHops",
         Kind::Vasko,
         kTankHill,
         "<AlarmConfiguration AlarmLowLevelSensor1=\"False\" FirstHop=\"0A1B2C3D4E5F\" />",
         [](auto* w) { return w->cmd_GET_ALARM_CONFIG; },
         {"cmd_GET_ALARM_CONFIG_Click"},
         false,
         [](auto* w, auto*) {
             // Refused whole: not even the flag before the missing count is shown.
             EXPECT_EQ(Chosen(w->Option13), -1);
             // The answer carries a FirstHop address, yet the text typed by the loop is still
             // there.
             EXPECT_EQ(w->txt_Alarm_Alarm_Config_REP1->text(), QStringLiteral("keep"));
         }},
        {"4-20 mA clock without DayOfWeek",
         Kind::Presko420,
         kFlowProbe,
         "<Date Date='05/03/2010 14:07' DayNumber='5' />",
         [](auto* w) { return w->cmd_GET_DATE; },
         {"cmd_GET_DATE_Click"},
         false,
         [](auto* w, auto*) { EXPECT_TRUE(w->cbo_Gen_Dat_Tim_Day->currentText().isEmpty()); }},
        {"period with unit 4",
         Kind::Presko05,
         kPressurePump,
         "<DatalogPeriod DatalogStart=\"6\" Unit=\"4\" Coef=\"2\" />",
         [](auto* w) { return w->cmd_Get_Datalog_Period; },
         {"cmd_Get_Datalog_Period_Click"},
         false,
         [](auto* w, auto*) {
             // Hour 6 and coefficient 2 are usable on their own. That their boxes are empty too
             // shows the unit is judged before any box is filled.
             EXPECT_TRUE(w->cbo_DTLG_Param_DBTS_Hour->currentText().isEmpty());
             EXPECT_TRUE(w->cbo_DTLG_Param_DBTS_Unit->currentText().isEmpty());
             EXPECT_TRUE(w->cbo_DTLG_Param_DBTS_Coef->currentText().isEmpty());
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::shared_ptr<EndModuleReader> reader;
        auto window = OpenKind(row.kind, row.address, &reader);
        ReadMode(window.get(), row.address, 1);
        window->chkSensorFault->setValue(Qt::Checked);
        Choose(window->Option6, 0);
        Type(window->txt_Alarm_Alarm_Config_REP1, QStringLiteral("keep"));
        // Taken after ReadMode, which itself sets the held mode to 1; taken earlier, it could
        // differ without any fault of the bad answer.
        const QString heldMode = field->Held(row.address, QStringLiteral("OperationModes.DatalogMode"));
        display.shown.clear();
        // Armed last, because ReadMode makes an exchange of its own that would use up the single
        // answer.
        AnswerOnce(row.address, row.answer);
        Click(row.button(window.get()));
        QStringList procedures;
        for (const auto& record : display.records())
            procedures.append(record.procedure);
        EXPECT_EQ(procedures, row.procedures);
        EXPECT_EQ(window->ResultsText().contains(row.answer), row.appended)
            << window->ResultsText().toStdString();
        row.check(window.get(), reader.get());
        EXPECT_EQ(field->Held(row.address, QStringLiteral("OperationModes.DatalogMode")), heldMode);
        // The window goes on working.
        display.shown.clear();
        // The bad answer served one exchange, so this read gets the module's own.
        Click(window->cmd_GET_OPERATING_MODE);
        EXPECT_TRUE(display.records().isEmpty());
        EXPECT_TRUE(window->ResultsText().endsWith(QStringLiteral("CumulLevelDetect='False' />\r\n")))
            << window->ResultsText().toStdString();
    }
}

} // namespace
} // namespace profilestest
