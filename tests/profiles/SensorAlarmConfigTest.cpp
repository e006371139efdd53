// The sensor and tank editors' alarm configuration: every value collected before one completeness
// check, the repeater and target messages that do not end the click, the retries and delay sent
// as typed, the request in the table's order, and the read by attribute name.
#include "SensorEditorsFixture.h"

#include "support/UserInput.h"

namespace profilestest {
namespace {

class SensorAlarmConfig : public SensorEditorTest
{
protected:
    // All flags enabled, count 1, REP1 and the target valid, zero addresses in REP2 and REP3.
    void FillValid(profiles::ModuleProfileEditor* window)
    {
        // For these option groups choice 0 is the enabled one and goes out as "True"; choice 1 is
        // the other.
        Choose(window->Option13, 0);
        Choose(window->Option14, 0);
        Choose(window->optEndBatLifAlarmActivated, 0);
        window->chkAlarmSensorFault->setValue(Qt::Checked);
        // The count comes before the address, since entering a count also fills empty repeater
        // boxes and enables or disables them.
        window->cbo_Alarm_Alarm_Config_Nb_Rep->setEditText(QStringLiteral("1"));
        testsupport::retype(window->txt_Alarm_Alarm_Config_REP1, QStringLiteral("0A1B2C3D4E5F"));
        testsupport::retype(window->txt_Alarm_Alarm_Config_TARGET, QStringLiteral("00112233AABB"));
        testsupport::retype(window->txt_Alarm_Alarm_Config_Arm_Repetition, QStringLiteral("3"));
        testsupport::retype(window->txt_Alarm_Alarm_Config_Delay_Between_Repetition, QStringLiteral("10"));
    }
};

const QString kM1 = QStringLiteral("Please make sure that each parameter is specified correctly.");
const QString kM3 = QStringLiteral("Missing or incorrectly formatted target");
// The rows below try both edges from outside, 0 and 256, and also texts that a loose number
// conversion would accept.
const QString kM5 =
    QStringLiteral("Number of alarm retries must be a whole number between 1 and 255 (inclusive)");

TEST_F(SensorAlarmConfig, TheRequestCarriesTheElevenValuesInOrderAndRoundTrips)
{
    for (const EditorRow& row : EditorRows()) {
        SCOPED_TRACE(row.window);
        auto window = OpenKind(row.kind, row.address);
        FillValid(window.get());
        // Typed in lower case on purpose: the request must carry it unchanged, while the later
        // read brings it back in upper case, which shows that the text came from the module.
        testsupport::retype(window->txt_Alarm_Alarm_Config_REP1, QStringLiteral("0a1b2c3d4e5f"));
        Click(window->cmd_SET_ALARM_CONFIG);
        // The whole text is compared, so a change in the order of the attributes fails the test
        // just as a wrong value does.
        const QString request = QStringLiteral(
            "<AlarmConfiguration AlarmLowLevelSensor1=\"True\" AlarmHighLevelSensor1=\"True\" "
            "AlarmBatteryLife=\"True\" AlarmSensorFault=\"True\" AlarmsHops=\"1\" FirstHop=\"0a1b2c3d4e5f\" "
            "SecondHop=\"000000000000\" ThirdHop=\"000000000000\" DestinationForHops=\"00112233AABB\" "
            "AlarmNbRepeats=\"3\" AlarmDelayRepeats=\"10\" />");
        EXPECT_EQ(Sent(), QStringList({QStringLiteral("SetAlarmConfig ") + request}));
        EXPECT_TRUE(testsupport::prompts().messages().isEmpty());
        // Read back: the module keeps upper case and the results box gets the answer last.
        window->txt_Alarm_Alarm_Config_REP1->clear();
        // One flag is switched away from what was sent, so that finding choice 0 again can only be
        // the work of the read.
        Choose(window->Option14, 1);
        Click(window->cmd_GET_ALARM_CONFIG);
        EXPECT_EQ(window->txt_Alarm_Alarm_Config_REP1->text(), QStringLiteral("0A1B2C3D4E5F"));
        EXPECT_EQ(Chosen(window->Option14), 0);
        EXPECT_TRUE(window->ResultsText().endsWith(QStringLiteral(" />\r\n")));
    }
}

TEST_F(SensorAlarmConfig, EachFaultyValueGivesItsMessagesAndNothingIsSent)
{
    struct Row
    {
        const char* name;
        // Runs on a window that FillValid has already completed, so what it changes is the only
        // reason for the row's outcome.
        std::function<void(profiles::ModuleProfileEditor*)> change;
        // The exact messages in order. A bad repeater in use or a bad target gives its own message
        // and then the general one, kM1; bad retries give kM5 alone, as they end the click.
        QStringList messages;
        QString sentHops; // empty: nothing sent
        // Left empty, the retries are not compared, so only rows that care about them need to give
        // a value.
        QString sentRetries = QString();
    };
    const QString m2 = QStringLiteral("Invalid repeater#2 address!");
    const Row rows[] = {
        {"count 0, empty repeaters",
         [](auto* w) {
             w->cbo_Alarm_Alarm_Config_Nb_Rep->setCurrentIndex(-1);
             w->txt_Alarm_Alarm_Config_REP1->clear();
             // Entering the count fills empty repeater boxes, so they are cleared again
             // afterwards. Emptied only before this step, they would be complete again and the
             // request would go out.
             w->cbo_Alarm_Alarm_Config_Nb_Rep->setEditText(QStringLiteral("0"));
             w->txt_Alarm_Alarm_Config_REP1->clear();
             w->txt_Alarm_Alarm_Config_REP2->clear();
             w->txt_Alarm_Alarm_Config_REP3->clear();
         },
         {kM1},
         ""},
        {"count 0, boxes filled by the route rule",
         [](auto* w) {
             w->txt_Alarm_Alarm_Config_REP1->clear();
             // Here the count comes after the clearing, so REP1 is filled again and the request is
             // sent with 0 hops. The row above does it the other way round and is refused.
             w->cbo_Alarm_Alarm_Config_Nb_Rep->setEditText(QStringLiteral("0"));
         },
         {},
         "0"},
        {"count 2, REP2 of 11 characters",
         [](auto* w) {
             w->cbo_Alarm_Alarm_Config_Nb_Rep->setEditText(QStringLiteral("2"));
             // One character short of the 12 an address has. With a count of 2 this repeater is in
             // use, so it is named in a message of its own.
             testsupport::retype(w->txt_Alarm_Alarm_Config_REP2, QStringLiteral("00112233AAB"));
         },
         {QStringLiteral("Invalid repeater#2 address!"), kM1},
         ""},
        {"count 2, REP3 invalid",
         [](auto* w) {
             // REP3 lies beyond the count of 2, so no repeater message names it, but the
             // completeness check still covers its text and stops the request.
             w->cbo_Alarm_Alarm_Config_Nb_Rep->setEditText(QStringLiteral("2"));
             // The count disables the box, which takes no typed text: its text is put there as a read would.
             // A route box the repeater count may leave disabled: set, as no typing reaches it.
             w->txt_Alarm_Alarm_Config_REP3->setText(QStringLiteral("xyz"));
         },
         {kM1},
         ""},
        {"count with a leading blank",
         [](auto* w) {
             // The blank keeps the text from being taken as 2: the request goes out with 0 hops
             // and no message appears.
             w->cbo_Alarm_Alarm_Config_Nb_Rep->setEditText(QStringLiteral(" 2"));
             testsupport::retype(w->txt_Alarm_Alarm_Config_TARGET, QStringLiteral("00112233AABB"));
         },
         {},
         "0"},
        {"target invalid",
         [](auto* w) { testsupport::retype(w->txt_Alarm_Alarm_Config_TARGET, QStringLiteral("1")); },
         {kM3, kM1},
         ""},
        {"retries 007",
         [](auto* w) {
             // Accepted as 7 would be, but sent as the three characters typed, which is what the
             // last value of this row checks.
             testsupport::retype(w->txt_Alarm_Alarm_Config_Arm_Repetition, QStringLiteral("007"));
         },
         {},
         "1",
         "007"},
        {"retries +5",
         [](auto* w) { testsupport::retype(w->txt_Alarm_Alarm_Config_Arm_Repetition, QStringLiteral("+5")); },
         {kM5},
         ""},
        {"retries with a blank",
         [](auto* w) { testsupport::retype(w->txt_Alarm_Alarm_Config_Arm_Repetition, QStringLiteral(" 5")); },
         {kM5},
         ""},
        {"retries 1e2",
         [](auto* w) {
             // As a number this would be 100 and within the range, yet it is refused, as is "+5":
             // the text may hold digits only.
             testsupport::retype(w->txt_Alarm_Alarm_Config_Arm_Repetition, QStringLiteral("1e2"));
         },
         {kM5},
         ""},
        {"retries 0",
         [](auto* w) { testsupport::retype(w->txt_Alarm_Alarm_Config_Arm_Repetition, QStringLiteral("0")); },
         {kM5},
         ""},
        {"retries 256",
         [](auto* w) {
             testsupport::retype(w->txt_Alarm_Alarm_Config_Arm_Repetition, QStringLiteral("256"));
         },
         {kM5},
         ""},
        {"retries abc, delay not looked at",
         [](auto* w) {
             testsupport::retype(w->txt_Alarm_Alarm_Config_Arm_Repetition, QStringLiteral("abc"));
             // The delay is faulty as well, but the expected messages hold nothing about it,
             // because the click ends at the retries.
             testsupport::retype(w->txt_Alarm_Alarm_Config_Delay_Between_Repetition, QStringLiteral("x"));
         },
         {kM5},
         ""},
        {"retries empty", [](auto* w) { w->txt_Alarm_Alarm_Config_Arm_Repetition->clear(); }, {kM5}, ""},
        {"sensor fault greyed, REP1 invalid",
         [](auto* w) {
             // The greyed state does not cut the click short: the repeater's message still
             // follows, and the general message comes once for the whole page.
             w->chkAlarmSensorFault->setValue(Qt::PartiallyChecked);
             testsupport::retype(w->txt_Alarm_Alarm_Config_REP1, QStringLiteral("0A1B2C3D4E5"));
         },
         {QStringLiteral("Invalid repeater#1 address!"), kM1},
         ""},
    };
    for (const EditorRow& editor : EditorRows()) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(editor.window) + ": " + row.name);
            // A new window for every row keeps one row's faulty texts and disabled boxes from
            // reaching the next.
            auto window = OpenKind(editor.kind, editor.address);
            FillValid(window.get());
            // Emptied before the change and not after it, so a message raised while the values are
            // being entered would count against the row too.
            testsupport::prompts().clear();
            row.change(window.get());
            Click(window->cmd_SET_ALARM_CONFIG);
            EXPECT_EQ(testsupport::prompts().messages(), row.messages);
            if (row.sentHops.isEmpty()) {
                EXPECT_TRUE(Sent().isEmpty());
                continue;
            }
            // Stops the test here if nothing was sent, as the lines below take the first request
            // without checking that there is one.
            ASSERT_EQ(Sent().size(), 1);
            EXPECT_EQ(Attribute(scripted->requests.first().request, QStringLiteral("AlarmsHops")),
                      row.sentHops);
            if (!row.sentRetries.isEmpty()) {
                EXPECT_EQ(Attribute(scripted->requests.first().request, QStringLiteral("AlarmNbRepeats")),
                          row.sentRetries);
            }
        }
    }
}

TEST_F(SensorAlarmConfig, AReadTakesExactFlagsAndEmptiesWhatIsMissing)
{
    auto window = OpenKind(Kind::Presko420, kFlowProbe);
    Choose(window->Option13, 1);
    // The answer below has no ThirdHop, so this box must end up empty and not filled with zeros by
    // the count that the read brings in.
    window->txt_Alarm_Alarm_Config_REP3->clear();
    // Gives the box a text that the read has to remove, since the answer has no AlarmNbRepeats.
    testsupport::retype(window->txt_Alarm_Alarm_Config_Arm_Repetition, QStringLiteral("9"));
    AnswerOnce(kFlowProbe,
               QStringLiteral("<AlarmConfiguration AlarmLowLevelSensor1=\"true\" AlarmSensorFault=\"false\" "
                              "AlarmsHops=\"1\" FirstHop=\"0a1b2c3d4e5f\" />"));
    Click(window->cmd_GET_ALARM_CONFIG);
    // The flag came as "true" in lower case, which does not count as "True", so the enabled choice
    // 0 is not selected.
    EXPECT_EQ(Chosen(window->Option13), 1);
    EXPECT_EQ(window->chkAlarmSensorFault->Value(), Qt::Unchecked);
    // The page shows the address in the case the answer used; it does not convert it.
    EXPECT_EQ(window->txt_Alarm_Alarm_Config_REP1->text(), QStringLiteral("0a1b2c3d4e5f"));
    EXPECT_TRUE(window->txt_Alarm_Alarm_Config_REP3->text().isEmpty());
    EXPECT_TRUE(window->txt_Alarm_Alarm_Config_Arm_Repetition->text().isEmpty());
    // The count of 1 from the answer also sets which boxes can be used: the first repeater is
    // enabled and the second is not.
    EXPECT_TRUE(window->txt_Alarm_Alarm_Config_REP1->isEnabled());
    EXPECT_FALSE(window->txt_Alarm_Alarm_Config_REP2->isEnabled());
    // Attributes missing from the answer are not treated as an error.
    EXPECT_TRUE(ShownErrors().isEmpty());
    // Both tab controls are moved to the alarm settings first, so that the saved artifact shows
    // that page.
    window->SSTab1->setCurrentIndex(2);
    window->SSTab3->setCurrentIndex(1);
    EXPECT_TRUE(
        testsupport::saveArtifact(window.get(), QStringLiteral("frmPZQ420Profile-alarm-configuration")));
}

} // namespace
} // namespace profilestest
