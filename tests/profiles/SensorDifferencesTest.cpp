// What the three single-sensor editors do differently from the temperature editor, and from each
// other: the status by attribute name, the thresholds' bounds and read warnings, the route rule,
// the battery counter, where the schedule reads go, the extended view and the 4-20 mA clock.
#include "SensorEditorsFixture.h"

#include "model/clsMdlDatalogSettings.h"
#include "platform/KeyedList.h"
#include "platform/SystemLocale.h"

#include <QGroupBox>

namespace profilestest {
namespace {

using SensorDifferences = SensorEditorTest;

// The tests open an editor on its demo module, let it meet either the values the module holds or
// one scripted answer, click a Get or Set button, and compare the boxes, the prompts and the
// requests. Where the families part, the expected result stands in a table row or turns on
// Kind::Vasko inside the loop. Each pass opens a new window, so no box carries text over from the
// pass before. The text here is the prompt a status Set gives while nothing has been chosen.
const QString kSensorDifferencesTestParameters =
    QStringLiteral("Please make sure that each parameter is specified correctly.");

// The first answer lists its attributes in another order than the Set request does and leaves out
// HighLevelSensor, so a read by position would fill the wrong choices. The second puts blanks
// around the equals sign and names the battery alone.
TEST_F(SensorDifferences, TheStatusIsReadByAttributeName)
{
    for (const EditorRow& row : EditorRows()) {
        SCOPED_TRACE(row.window);
        // The prompts are compared as a whole list, so the one from the previous editor has to go
        // first.
        testsupport::prompts().clear();
        auto window = OpenKind(row.kind, row.address);
        Click(window->cmd_SET_APPLICATIVE_STATUS);
        EXPECT_EQ(testsupport::prompts().messages(), QStringList({kSensorDifferencesTestParameters}));
        // Chosen beforehand because the answer has no HighLevelSensor: the choice must still be
        // there after the read.
        Choose(window->Option8, 1);
        AnswerOnce(row.address,
                   QStringLiteral("<Status ResetDetected=\"True\" BatteryLife=\"False\" SensorFault=\"true\" "
                                  "LowLevelSensor=\"true\" />"));
        Click(window->cmd_GET_APPLICATIVE_STATUS);
        EXPECT_EQ(Chosen(window->Option12), 1);
        EXPECT_EQ(Chosen(window->Option6), 0);
        EXPECT_EQ(window->chkSensorFault->Value(), Qt::Checked);
        EXPECT_EQ(Chosen(window->Option8), 1);
        // The option pair does not take lower-case "true" and is left with nothing chosen, -1,
        // although the check box accepted the same spelling for SensorFault.
        EXPECT_EQ(Chosen(window->Option9), -1);
        AnswerOnce(row.address, QStringLiteral("<Status BatteryLife = \"True\" />"));
        Click(window->cmd_GET_APPLICATIVE_STATUS);
        // A missing SensorFault puts the check box back to its third state, from Checked. The
        // option pairs differ: without their attribute they keep what was chosen.
        EXPECT_EQ(window->chkSensorFault->Value(), Qt::PartiallyChecked);
        EXPECT_EQ(Chosen(window->Option6), 1);
        window->SSTab2->setCurrentIndex(1);
        EXPECT_TRUE(testsupport::saveArtifact(window.get(),
                                              QString::fromLatin1(row.window) + QStringLiteral("-status")));
    }
}

// The rows stand on and just outside each bound: 0 to 5 for Presko05, 4 to 20 for Presko420, 0 to
// 100 for Vasko. So 20 is sent and 20.1 is refused. The beyond time follows one rule across the
// families, and both an empty text and 0 break it.
TEST_F(SensorDifferences, EachFamilySetsThresholdsWithinItsOwnBounds)
{
    struct Row
    {
        Kind kind;
        QString address;
        const char* value;
        const char* beyond;
        // Null also decides the course of the loop: such a row must send one request and show no
        // prompt, while any other must send nothing and show exactly this text.
        const char* refusal; // none: sent
    };
    const char* const pressure = "Lower threshold, Value must be a number between 0 and 5 (inclusive)";
    const char* const current = "Lower threshold, Value must be a number between 4 and 20 (inclusive)";
    const char* const level = "Lower threshold, Value must be a number between 0 and 100 (inclusive)";
    const char* const beyond =
        "Lower threshold, Beyond time must be a whole number between 1 and 255 (inclusive)";
    const Row rows[] = {
        {Kind::Presko05, kPressurePump, "0", "3", nullptr},
        {Kind::Presko05, kPressurePump, "5", "3", nullptr},
        {Kind::Presko05, kPressurePump, "5.1", "3", pressure},
        {Kind::Presko420, kFlowProbe, "3.9", "3", current},
        {Kind::Presko420, kFlowProbe, "4", "3", nullptr},
        {Kind::Presko420, kFlowProbe, "20", "3", nullptr},
        {Kind::Presko420, kFlowProbe, "20.1", "3", current},
        {Kind::Vasko, kTankHill, "100", "3", nullptr},
        {Kind::Vasko, kTankHill, "100.5", "3", level},
        {Kind::Vasko, kTankHill, "50", "", beyond},
        {Kind::Presko05, kPressurePump, "2", "0", beyond},
        {Kind::Presko05, kPressurePump, "-4", "3", pressure},
        {Kind::Presko05, kPressurePump, "2.5", "3", nullptr},
    };
    for (const Row& row : rows) {
        const bool sent = row.refusal == nullptr;
        std::shared_ptr<EndModuleReader> reader;
        auto window = OpenKind(row.kind, row.address, &reader);
        testsupport::prompts().clear();
        Type(window->txt_LLS, QString::fromLatin1(row.value));
        Type(window->txt_LLS_BeyondTime, QString::fromLatin1(row.beyond));
        Type(window->txt_LLS_TimeBetweenMeasures, QStringLiteral("15"));
        Click(window->cmd_SET_LOW_LEVEL_SENSOR);
        EXPECT_EQ(Sent().size(), sent ? 1 : 0) << row.value;
        EXPECT_EQ(testsupport::prompts().messages(),
                  sent ? QStringList() : QStringList({QString::fromLatin1(row.refusal)}))
            << row.value;
        // A refused row has sent nothing, so there is no first request to look at.
        if (!sent) continue;
        // The value goes out as typed, so 2.5 becomes LowLevelSensor="2.5". The beyond time can be
        // written out as 3 because each row that is sent uses 3.
        EXPECT_EQ(scripted->requests.first().request,
                  QStringLiteral("<LowLevelSensor LowLevelSensor=\"%1\" BeyondTimeLowLevelSensor=\"3\" "
                                 "TimeBetweenMeasures=\"15\" />")
                      .arg(QString::fromLatin1(row.value)));
    }
}

// A reading past a bound is shown as the bound but kept as read: 7.5 on the pressure pump shows 5
// after a warning, while the profile holds 7.5. The tank gives no such warning on its high
// threshold, so 250 is shown and kept although a Set of its low threshold stops at 100.
TEST_F(SensorDifferences, ReadValuesBeyondTheSensorsBoundsWarnAndShowTheBound)
{
    struct Row
    {
        Kind kind;
        QString address;
        bool high;
        QString answer;
        QString message; // empty: none
        QString shown;
        QString kept;
    };
    const Row rows[] = {
        {Kind::Presko05, kPressurePump, true,
         "<HighLevelSensor HighLevelSensor=\"7.5\" BeyondTimeHighLevelSensor=\"3\" "
         "TimeBetweenMeasures=\"15\" />",
         "Read value is greater than 5", "5", "7.5"},
        // Level probe holds a low threshold of 2.
        {Kind::Presko420, kLevelProbe, false, "", "Read value is lower than 4", "4", "2"},
        {Kind::Presko420, kFlowProbe, false, "", "", "4.5", "4.5"},
        {Kind::Vasko, kTankHill, true,
         "<HighLevelSensor HighLevelSensor=\"250\" BeyondTimeHighLevelSensor=\"3\" "
         "TimeBetweenMeasures=\"15\" />",
         "", "250", "250"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.answer.toStdString());
        std::shared_ptr<EndModuleReader> reader;
        auto window = OpenKind(row.kind, row.address, &reader);
        testsupport::prompts().clear();
        // An empty answer leaves the exchange to the simulated module, which replies with the
        // threshold it holds.
        if (!row.answer.isEmpty()) AnswerOnce(row.address, row.answer);
        Click(row.high ? window->cmd_GET_HIGH_LEVEL_SENSOR : window->cmd_GET_LOW_LEVEL_SENSOR);
        EXPECT_EQ(testsupport::prompts().messages(),
                  row.message.isEmpty() ? QStringList() : QStringList({row.message}));
        if (!row.message.isEmpty()) {
            // Looked at only when a message is expected, since otherwise the list of prompts is
            // empty and has no first entry.
            EXPECT_EQ(testsupport::prompts().shown().first().style, platform::vbExclamation);
        }
        EXPECT_EQ((row.high ? window->txt_HLS : window->txt_LLS)->text(), row.shown);
        // The cast relies on the table: a tank row is high, a high sensor row is Presko05 and a
        // low one is Presko420. A row with another pairing needs a branch of its own here, or the
        // reader is cast to the wrong class.
        const auto collection = row.kind == Kind::Vasko
                                    ? std::static_pointer_cast<clsVasko>(reader)->HighThreshold()
                                : row.high ? std::static_pointer_cast<clsPresko05>(reader)->HighThreshold()
                                           : std::static_pointer_cast<clsPresko420>(reader)->LowThreshold();
        EXPECT_EQ(collection->Item(QStringLiteral("A")).value_or(QStringLiteral("<none>")), row.kept);
        // A warning still counts as a successful read.
        EXPECT_TRUE(window->ResultsText().startsWith(QStringLiteral("\r\n<")))
            << window->ResultsText().toStdString();
    }
}

// The three counts are typed into one window in an order that matters. The 5 comes first, while
// the tank's boxes are still blank; after 2.6 they hold zero addresses and could no longer show
// that 5 leaves them alone.
TEST_F(SensorDifferences, TheTankLeavesTheRepeatersAloneForCountsBeyondThree)
{
    const QString zero = QStringLiteral("000000000000");
    for (const EditorRow& row : EditorRows()) {
        SCOPED_TRACE(row.window);
        auto window = OpenKind(row.kind, row.address);
        QLineEdit* const repeaters[] = {window->txt_Alarm_Alarm_Config_REP1,
                                        window->txt_Alarm_Alarm_Config_REP2,
                                        window->txt_Alarm_Alarm_Config_REP3};
        window->cbo_Alarm_Alarm_Config_Nb_Rep->setEditText(QStringLiteral("5"));
        for (QLineEdit* box : repeaters) {
            // For a count of 5 the sensors close the three boxes and fill them with zeros, while
            // the tank leaves them open and blank.
            EXPECT_EQ(box->isEnabled(), row.kind == Kind::Vasko);
            EXPECT_EQ(box->text(), row.kind == Kind::Vasko ? QString() : zero);
        }
        // A fraction is accepted. With 2.6 the three boxes are open in each family, which fits a
        // count rounded to 3 and not one cut to 2.
        window->cbo_Alarm_Alarm_Config_Nb_Rep->setEditText(QStringLiteral("2.6"));
        for (QLineEdit* box : repeaters) {
            EXPECT_TRUE(box->isEnabled());
            EXPECT_EQ(box->text(), zero);
        }
        // Text that is no number closes the boxes, on the tank as well.
        window->cbo_Alarm_Alarm_Config_Nb_Rep->setEditText(QStringLiteral("x"));
        for (QLineEdit* box : repeaters)
            EXPECT_FALSE(box->isEnabled());
    }
}

// A counter of 24750 shows as 50.00%, so 49500 makes the full 100%. The sensors cut the number out
// of the text and count on a blank before "/>": without it the last digit is lost, and 2475 of
// 49500 shows as 5.00%. The tank looks the attribute up by name, whatever its case, so the missing
// blank does not matter there.
TEST_F(SensorDifferences, TheBatteryCounterIsCutOnTheSensorsAndLookedUpOnTheTank)
{
    struct Row
    {
        Kind kind;
        QString address;
        QString answer; // empty: the module's own (24750, a blank before "/>")
        QString shown;
        bool counterLine;
    };
    const Row rows[] = {
        {Kind::Presko05, kPressurePump, "", "50.00%", true},
        {Kind::Vasko, kTankHill, "", "50.00%", false},
        {Kind::Presko05, kPressurePump, "<BatteryLifeCounter BatteryLifeCounter=\"24750\"/>", "5.00%", true},
        {Kind::Vasko, kTankHill, "<BatteryLifeCounter BatteryLifeCounter=\"24750\"/>", "50.00%", false},
        {Kind::Vasko, kTankHill, "<batterylifecounter batterylifecounter=\"24750\"/>", "50.00%", false},
        // without its counter, or under another root, the answer is refused: the box keeps its text
        {Kind::Vasko, kTankHill, "<BatteryLifeCounter Other=\"1\"/>", "before", false},
        {Kind::Vasko, kTankHill, "<Battery BatteryLifeCounter=\"24750\"/>", "before", false},
        {Kind::Presko05, kPressurePump, "<Battery BatteryLifeCounter=\"24750\" />", "before", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.answer.toStdString());
        auto window = OpenKind(row.kind, row.address);
        // A box that only shows (read-only or a label): a marker set, as no typing reaches it.
        window->txt_GetBatteryLifeCounter->setText(QStringLiteral("before"));
        if (!row.answer.isEmpty()) AnswerOnce(row.address, row.answer);
        Click(window->cmd_GetBatteryLifeCounter);
        EXPECT_EQ(window->txt_GetBatteryLifeCounter->text(), row.shown);
        // The extra line appears in the results of a sensor whose read succeeded. The tank never
        // writes it, and a refused answer leaves it out on the sensors too.
        EXPECT_EQ(window->ResultsText().contains(QStringLiteral("BatteryLifeCounter : ")), row.counterLine);
    }
}

// The pump and the tank each show the date their own module holds. When the request fails, the box
// says so whatever the error, but the prompt depends on it: a communication error stays silent,
// while another error is answered with the message about the battery charge.
TEST_F(SensorDifferences, TheBatteryDateAttributeIsTheFamilysAndItsFailureRule)
{
    auto pump = OpenKind(Kind::Presko05, kPressurePump);
    Click(pump->cmd_GetBatteryLifeDate);
    EXPECT_EQ(pump->txt_GetBatteryLifeDate->text(), QStringLiteral("12/05/2011"));
    auto tank = OpenKind(Kind::Vasko, kTankHill);
    Click(tank->cmd_GetBatteryLifeDate);
    EXPECT_EQ(tank->txt_GetBatteryLifeDate->text(), QStringLiteral("03/02/2012"));
    const std::pair<const char*, bool> errors[] = {{"rs232 communication error", false},
                                                   {"not recorded", true}};
    for (const auto& [error, message] : errors) {
        testsupport::prompts().clear();
        auto window = OpenKind(Kind::Presko420, kFlowProbe);
        // The failure is registered under the request's name, after the window is open and before
        // the click that sends it.
        scripted->failing.insert(QStringLiteral("GetBatteryLifeDate"), QString::fromLatin1(error));
        Click(window->cmd_GetBatteryLifeDate);
        EXPECT_EQ(window->txt_GetBatteryLifeDate->text(), QStringLiteral("Date not initialized"));
        EXPECT_EQ(testsupport::prompts().messages(),
                  message ? QStringList({QStringLiteral("The battery charge is good.")}) : QStringList());
    }
}

// The three editors show the day they read, 4 as Thursday, but only the two sensor editors also
// write it to the profile. On the tank the profile still has 0 after the read, so code that relies
// on the stored day cannot count on a Get there.
TEST_F(SensorDifferences, OnlyTheSensorsFileTheScheduleReadsInTheProfile)
{
    for (const EditorRow& row : EditorRows()) {
        SCOPED_TRACE(row.window);
        std::shared_ptr<EndModuleReader> reader;
        auto window = OpenKind(row.kind, row.address, &reader);
        // Mode 2 has to be read first, because that is what enables the weekly frame and its
        // button.
        ReadMode(window.get(), row.address, 2);
        ASSERT_TRUE(field->SetHeld(row.address, QStringLiteral("WeeklyDatalog.DayOfWeekOrMonth"),
                                   QStringLiteral("4")));
        Click(window->cmd_Get_Weekly_Datalog);
        EXPECT_EQ(window->cbo_DTLG_Param_DOAW_Day->currentText(), QStringLiteral("Thursday"));
        EXPECT_EQ(reader->Profile()->DatalogSettings()->DayOfWeekOrMonth(), row.kind == Kind::Vasko ? 0 : 4);
        EXPECT_EQ(window->fr_DTLG_Param_DOAW_Day->title(), row.kind == Kind::Vasko
                                                               ? QStringLiteral("Day of the week:")
                                                               : QStringLiteral("Day of week"));
    }
}

// The same two held records go through each editor. The tank keeps the ExtendedDatalog element and
// breaks its attributes onto lines indented by tabs; the sensors drop that element and list the
// bare records with a blank line between them.
TEST_F(SensorDifferences, TheTankShowsTheExtendedAnswerAsOneBlock)
{
    for (const EditorRow& row : EditorRows()) {
        SCOPED_TRACE(row.window);
        auto window = OpenKind(row.kind, row.address);
        // Records are held as ISO time and value, split by semicolons. The answer turns the first
        // time into day, month, year: 2009-07-01T06:00:00 becomes 01/07/2009 06:00.
        ASSERT_TRUE(field->SetHeld(row.address, QStringLiteral("Datalog"),
                                   QStringLiteral("2009-07-01T06:00:00,1;2009-07-01T07:00:00,2")));
        Click(window->cmd_Get_Extended_Datalog);
        const QString shown = window->tbx_Get_Extended_Datalog->toPlainText();
        if (row.kind == Kind::Vasko)
            EXPECT_TRUE(shown.startsWith(
                QStringLiteral("<ExtendedDatalog\n\tNbRecord=\"2\"\n\tStart=\"0\">\n\t<Record\n")))
                << shown.toStdString();
        else
            EXPECT_TRUE(shown.startsWith(
                QStringLiteral("<Record Date=\"01/07/2009 06:00\" Value=\"1\"/>\n\n<Record")))
                << shown.toStdString();
    }
}

// The date 05/03/2010 can be read two ways, which is what tells the editors apart. Under en_US the
// 4-20 mA editor takes the month first and shows 03 May, under fr_FR the day first and shows 05
// mars. The other two take the day first even under en_US and show 05 March.
TEST_F(SensorDifferences, The420ClockReadsItsDateInTheUsersLocale)
{
    const QString answer =
        QStringLiteral("<Date Date='05/03/2010 14:07' DayOfWeek='Friday' DayNumber='5' />");
    struct Row
    {
        Kind kind;
        QString address;
        const char* locale;
        QString day, month;
    };
    const Row rows[] = {{Kind::Presko420, kFlowProbe, "en_US", "03", "May"},
                        {Kind::Presko420, kFlowProbe, "fr_FR", "05", "mars"},
                        {Kind::Presko05, kPressurePump, "en_US", "05", "March"},
                        {Kind::Vasko, kTankHill, "en_US", "05", "March"}};
    for (const Row& row : rows) {
        // Pinned before the window opens, so that opening, reading and the month names all work
        // under the row's locale.
        platform::pinLocale(QString::fromLatin1(row.locale));
        auto window = OpenKind(row.kind, row.address);
        AnswerOnce(row.address, answer);
        Click(window->cmd_GET_DATE);
        EXPECT_EQ(window->cbo_Gen_Dat_Tim_Day->currentText(), row.day) << row.locale;
        EXPECT_EQ(window->cbo_Gen_Dat_Tim_Month->currentText(), row.month) << row.locale;
    }
    // Set again explicitly, because the steps below expect an English month name whatever the last
    // row pinned.
    platform::pinLocale(QStringLiteral("en_US"));
    // Without DayOfWeek= the 4-20 mA read cannot cut its date: the error path before any box.
    auto window = OpenKind(Kind::Presko420, kFlowProbe);
    AnswerOnce(kFlowProbe, QStringLiteral("<Date Date='05/03/2010 14:07' DayNumber='5' />"));
    Click(window->cmd_GET_DATE);
    // One record is expected, with its procedure and error number. The empty box and empty results
    // below show that the handler stopped before it displayed anything.
    EXPECT_EQ(ShownErrors(), QStringList({QStringLiteral("cmd_GET_DATE_Click: 5")}));
    EXPECT_TRUE(window->cbo_Gen_Dat_Tim_Day->currentText().isEmpty());
    EXPECT_TRUE(window->ResultsText().isEmpty());
    // The 0-5 V read takes a missing weekday as empty.
    auto pump = OpenKind(Kind::Presko05, kPressurePump);
    AnswerOnce(kPressurePump, QStringLiteral("<Date Date = '05/03/2010 14:07' DayNumber = '5' />"));
    Click(pump->cmd_GET_DATE);
    // The text starts with a blank, since the weekday that would stand before it is empty. The
    // blanks around the equals signs in this answer do not disturb the read.
    EXPECT_EQ(pump->Gen_Dat_Tim_Last_Read->text(), QStringLiteral(" 05 March 2010 14H07"));
}

} // namespace
} // namespace profilestest
