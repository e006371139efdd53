/*
 * Works the profile window's threshold, alarm configuration, event and battery controls by typing
 * and clicking, then compares the exact requests, prompts, results text and stored values. Most
 * expectations come in pairs: what the window shows, and what the scripted driver or the simulated
 * module received. Tests on the plain fixture open their own windows, while AlarmSet prepares one
 * with valid choices so that a test only changes the field it examines. Prompts and requests pile
 * up during a test, so the order of clicks, checks and clears matters.
 */
#include "ProfilesFixture.h"

#include "support/UserInput.h"

#include "platform/KeyedList.h"

#include <QTextEdit>

namespace profilestest {
namespace {

using TemperatureAlarms = EditorTest;

// Pairs boxes and values by index: threshold and beyond time of sensor 1, the same two for sensor
// 2, then the time between measurements. Both lists must hold at least five entries, as at()
// accepts no index past the end.
void FillThresholds(const QList<QLineEdit*>& boxes, const QStringList& values)
{
    for (int i = 0; i < 5; ++i)
        testsupport::retype(boxes.at(i), values.at(i));
}

// Each refused row spoils one box and leaves the other four valid, so the prompt proves which box
// was checked. The numbers sit one step outside the limits: -257 and 3840 for a threshold, 0 and
// 256 for a beyond time. An empty text and letters are refused too.
TEST_F(TemperatureAlarms, ThresholdSetsCheckTheirRangesBeforeSending)
{
    auto window = Open(kColdRoom);
    const QList<QStringList> refused = {
        {"-257", "1", "0", "1", "1"}, {"3840", "1", "0", "1", "1"}, {"0", "0", "0", "1", "1"},
        {"0", "1", "0", "256", "1"},  {"0", "1", "0", "1", ""},     {"abc", "1", "0", "1", "1"},
    };
    for (const QStringList& values : refused) {
        // All five boxes are typed again for each row, so a bad value from the row before cannot
        // cause the next refusal.
        FillThresholds(window->txt_LLS_Param, values);
        Click(window->cmd_SET_LOW_LEVEL_SENSOR);
    }
    // Each refusal names the box and what it takes; a value may be negative.
    const QString value1 =
        "Lower threshold, Sensor 1, Value must be a number between -256 and 3839 (inclusive)";
    // The six clicks must give exactly six prompts in row order. A Set that went on to a second
    // message after the first, or let one row pass, would shift the list.
    EXPECT_EQ(
        testsupport::prompts().messages(),
        QStringList({value1, value1,
                     "Lower threshold, Sensor 1, Beyond time must be a whole number between 1 and 255 "
                     "(inclusive)",
                     "Lower threshold, Sensor 2, Beyond time must be a whole number between 1 and 255 "
                     "(inclusive)",
                     "Lower threshold, Time between measurements must be a whole number between 1 and 255 "
                     "(inclusive)",
                     value1}));
    // This has to stand before the valid Set below, which does send a request.
    EXPECT_TRUE(Sent().isEmpty());
    // The limits themselves are accepted: -256 and 3839 as thresholds, 1 and 255 as beyond times.
    FillThresholds(window->txt_LLS_Param, {"-256", "1", "3839", "255", "1"});
    Click(window->cmd_SET_LOW_LEVEL_SENSOR);
    EXPECT_EQ(Sent(), QStringList({"SetLowLevelSensor <LowLevelSensor LowLevelSensor1=\"-256\" "
                                   "BeyondTimeLowLevelSensor1=\"1\" LowLevelSensor2=\"3839\" "
                                   "BeyondTimeLowLevelSensor2=\"255\" TimeBetweenMeasures=\"1\" />"}));
    // Looks into the simulated module as well, so the write is proved to have arrived and not only
    // to have been worded correctly.
    EXPECT_EQ(field->Held(kColdRoom, QStringLiteral("LowLevelSensor.LowLevelSensor2")),
              QStringLiteral("3839"));
}

// The two kinds of box treat a decimal point differently: a time box leaves 2.5 as typed for the
// Set to refuse, while a threshold box rewrites 20.5 with the locale's separator.
TEST_F(TemperatureAlarms, TimeBoxesKeepWhatIsTypedAndValuesTakeTheSystemsSeparatorOnLeaving)
{
    auto window = Open(kColdRoom);
    // A fraction typed into a time box is not made another number: a Set refuses it by name.
    window->txt_HLS_Param.at(1)->insert(QStringLiteral("2.5"));
    EXPECT_EQ(window->txt_HLS_Param.at(1)->text(), QStringLiteral("2.5"));
    // Pinned after the window has opened, so the separator has to be the one in force when the box
    // is edited. French uses a comma, hence 20,5.
    platform::pinLocale(QStringLiteral("fr_FR"));
    Type(window->txt_HLS_Param.at(0), QStringLiteral("20.5"));
    EXPECT_EQ(window->txt_HLS_Param.at(0)->text(), QStringLiteral("20,5"));
}

// The test keeps hold of the reader it hands to the window, so it can look into the reader's
// threshold list after each click. Key A follows the first box and key B the third; the time boxes
// do not touch either.
TEST_F(TemperatureAlarms, ReadsAndSetsKeepKeysAAndBOfTheReadersThresholds)
{
    auto reader = Reader(kColdRoom);
    reader->HighThreshold()->Remove(QStringLiteral("C"));
    // A marker under a key that neither the read nor the Set may write. If either rebuilt the list
    // instead of updating A and B, the marker or the final count of four would change.
    reader->HighThreshold()->Add(QStringLiteral("kept"), QStringLiteral("C"));
    auto window = Open(reader);
    Click(window->cmd_GET_HIGH_LEVEL_SENSOR);
    QStringList shown;
    for (QLineEdit* box : window->txt_HLS_Param)
        shown.append(box->text());
    EXPECT_EQ(shown, QStringList({"800", "3", "800", "3", "15"}));
    // Checked before the boxes are filled again: the read alone must already have stored 800 under
    // A.
    EXPECT_EQ(reader->HighThreshold()->Item(QStringLiteral("A")).value_or(QString()), QStringLiteral("800"));
    // 120.50 keeps its last zero through the request and the list, which shows that the text is
    // carried as typed and not turned into a number and back.
    FillThresholds(window->txt_HLS_Param, {"120.50", "2", "-7", "4", "30"});
    Click(window->cmd_SET_HIGH_LEVEL_SENSOR);
    EXPECT_EQ(reader->HighThreshold()->Item(QStringLiteral("A")).value_or(QString()),
              QStringLiteral("120.50"));
    EXPECT_EQ(reader->HighThreshold()->Item(QStringLiteral("B")).value_or(QString()), QStringLiteral("-7"));
    EXPECT_EQ(reader->HighThreshold()->Item(QStringLiteral("C")).value_or(QString()), QStringLiteral("kept"));
    EXPECT_EQ(reader->HighThreshold()->Count(), 4);
    // Only the end is compared, because the box still holds the text of the earlier read.
    EXPECT_TRUE(window->ResultsText().endsWith(
        QStringLiteral("\r\n<HighLevelSensor HighLevelSensor1='120.50' BeyondTimeHighLevelSensor1='2' "
                       "HighLevelSensor2='-7' BeyondTimeHighLevelSensor2='4' TimeBetweenMeasures='30' />")));
    // A refused write keeps the collection.
    scripted->failing.insert(QStringLiteral("SetHighLevelSensor"),
                             QStringLiteral("radio communication error"));
    // The new values differ from the stored ones, so a list updated before the driver's answer is
    // known would show 1 under A instead of 120.50.
    FillThresholds(window->txt_HLS_Param, {"1", "2", "3", "4", "5"});
    Click(window->cmd_SET_HIGH_LEVEL_SENSOR);
    EXPECT_EQ(reader->HighThreshold()->Item(QStringLiteral("A")).value_or(QString()),
              QStringLiteral("120.50"));
    // The scripted failure says "radio communication error", yet the box ends with another
    // sentence: this driver text is translated before it is shown.
    EXPECT_TRUE(
        window->ResultsText().endsWith(QStringLiteral("\r\nDevice is not responding or weak connection")));
}

// Counts 1 to 3 enable that many boxes from the first on; a count outside that range, or one that
// is no number, enables none. Every row opens a fresh window, so no row inherits enabled boxes or
// filled texts from the one before.
TEST_F(TemperatureAlarms, TheRepeaterCountEnablesItsBoxesAndFillsTheEmptyOnes)
{
    struct Row
    {
        QString count;
        QList<bool> enabled;
    };
    const Row rows[] = {{"2", {true, true, false}},    {"7", {false, false, false}},
                        {"-1", {false, false, false}}, {"abc", {false, false, false}},
                        {"3", {true, true, true}},     {"1", {true, false, false}}};
    for (const Row& row : rows) {
        auto window = Open(kColdRoom);
        // Typed before the count is set, because rows such as 1 or 7 disable this box and a
        // disabled box takes no typing. It is also the one box that is not empty when the count
        // changes.
        testsupport::retype(window->txt_Alarm_Alarm_Config_REP2, QStringLiteral("00563C000302"));
        window->cbo_Alarm_Alarm_Config_Nb_Rep->setEditText(row.count);
        QLineEdit* const boxes[] = {window->txt_Alarm_Alarm_Config_REP1, window->txt_Alarm_Alarm_Config_REP2,
                                    window->txt_Alarm_Alarm_Config_REP3};
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(boxes[k]->isEnabled(), row.enabled.at(k)) << row.count.toStdString() << k;
        // The filling does not depend on the enabling. Even for "abc", with all three boxes
        // disabled, the two empty ones get twelve zeros and the typed address stays.
        EXPECT_EQ(boxes[0]->text(), QStringLiteral("000000000000"));
        EXPECT_EQ(boxes[1]->text(), QStringLiteral("00563C000302"));
        EXPECT_EQ(boxes[2]->text(), QStringLiteral("000000000000"));
    }
}

// Prepares a window in which the option pairs are chosen and both repetition fields are valid, so
// a refusal comes from what the test itself changes. The repeater count is left to each test, as
// it decides whether the route is checked.
class AlarmSet : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        window = Open(kColdRoom);
        // Choice 0 of a pair is the one sent as "True", as the request in the first test below
        // shows.
        for (auto* group : {&window->Option13, &window->Option14, &window->optProbeFailure,
                            &window->optEndBatLifAlarmActivated})
            Choose(*group, 0);
        testsupport::retype(window->txt_Alarm_Alarm_Config_Arm_Repetition, QStringLiteral("3"));
        testsupport::retype(window->txt_Alarm_Alarm_Config_Delay_Between_Repetition, QStringLiteral("10"));
    }
    // Reads one attribute of the only request sent. The count check reports a failure without
    // stopping, so the empty list is handled separately: last() must not be called on it. A caller
    // that compares with QString() would then match, but the failed count still fails the test.
    QString SentAttribute(const QString& name)
    {
        EXPECT_EQ(scripted->requests.size(), 1);
        return scripted->requests.isEmpty() ? QString() : Attribute(scripted->requests.last().request, name);
    }
    std::unique_ptr<profiles::frmCQZProfile> window;
};

// With no repeaters the route is neither checked nor sent. The malformed "12345" and "nothing"
// raise no prompt, and FirstHop and DestinationForHops come back empty. SecondHop still carries
// the twelve zeros of a box the test never touched.
TEST_F(AlarmSet, CountZeroSendsNoRouteAndAsksNothing)
{
    window->cbo_Alarm_Alarm_Config_Nb_Rep->setEditText(QStringLiteral("0"));
    // The count disables the boxes, which take no typed text: their texts are put there as a read would.
    // A route box the repeater count may leave disabled: set, as no typing reaches it.
    window->txt_Alarm_Alarm_Config_REP1->setText(QStringLiteral("12345"));
    // A route box the repeater count may leave disabled: set, as no typing reaches it.
    window->txt_Alarm_Alarm_Config_TARGET->setText(QStringLiteral("nothing"));
    Click(window->cmd_SET_ALARM_CONFIG);
    EXPECT_TRUE(testsupport::prompts().messages().isEmpty());
    EXPECT_EQ(SentAttribute(QStringLiteral("AlarmsHops")), QStringLiteral("0"));
    EXPECT_EQ(SentAttribute(QStringLiteral("FirstHop")), QString());
    EXPECT_EQ(SentAttribute(QStringLiteral("SecondHop")), QStringLiteral("000000000000"));
    EXPECT_EQ(SentAttribute(QStringLiteral("DestinationForHops")), QString());
    const QString request = scripted->requests.last().request;
    EXPECT_TRUE(request.startsWith(
        QStringLiteral("<AlarmConfiguration AlarmLowLevel=\"True\" AlarmHighLevel=\"True\" "
                       "AlarmBatteryLife=\"True\" ProbeFailureDetection=\"True\" AlarmsHops=\"0\"")));
    EXPECT_TRUE(request.endsWith(QStringLiteral(" AlarmNbRepeats=\"3\" AlarmDelayRepeats=\"10\"/>\r\n")));
    // The box holds a line break and the request, nothing else, so a successful Set adds no text
    // of its own after it.
    EXPECT_EQ(window->ResultsText(), QStringLiteral("\r\n") + request);
}

// With a count of 2 the third box lies outside the route, so its "bad" must not matter. The second
// address has eleven characters instead of twelve and is the only one refused.
TEST_F(AlarmSet, ARouteTheCountNeedsIsCheckedAndTheAnswerReadBack)
{
    window->cbo_Alarm_Alarm_Config_Nb_Rep->setEditText(QStringLiteral("2"));
    testsupport::retype(window->txt_Alarm_Alarm_Config_REP1, QStringLiteral("00563c000302"));
    testsupport::retype(window->txt_Alarm_Alarm_Config_REP2, QStringLiteral("00613C00030"));
    // The count disables the box, which takes no typed text: its text is put there as a read would.
    // A route box the repeater count may leave disabled: set, as no typing reaches it.
    window->txt_Alarm_Alarm_Config_REP3->setText(QStringLiteral("bad"));
    testsupport::retype(window->txt_Alarm_Alarm_Config_TARGET, QStringLiteral("001B2A0C4D5E"));
    Click(window->cmd_SET_ALARM_CONFIG);
    // One refusal gives two prompts, the exact address error first and the general parameter
    // message after it.
    EXPECT_EQ(testsupport::prompts().messages(), QStringList({"Invalid repeater#2 address!", kParameters}));
    EXPECT_EQ(testsupport::prompts().shown().first().style, platform::vbCritical);
    EXPECT_TRUE(scripted->requests.isEmpty());

    // The two earlier prompts must go, or the check for an empty list after the corrected Set
    // would fail on them.
    testsupport::prompts().clear();
    testsupport::prompts().setDefaultMsgBoxAnswer(platform::vbOK);
    testsupport::retype(window->txt_Alarm_Alarm_Config_REP2, QStringLiteral("00613C000303"));
    testsupport::retype(window->txt_Alarm_Alarm_Config_Arm_Repetition, QStringLiteral("12"));
    Click(window->cmd_SET_ALARM_CONFIG);
    EXPECT_TRUE(testsupport::prompts().messages().isEmpty());
    // The lower-case c goes out as typed; the read further down shows the same address with a
    // capital C.
    EXPECT_EQ(SentAttribute(QStringLiteral("FirstHop")), QStringLiteral("00563c000302"));
    EXPECT_EQ(SentAttribute(QStringLiteral("ThirdHop")), QString());
    EXPECT_EQ(SentAttribute(QStringLiteral("AlarmNbRepeats")), QStringLiteral("12"));
    EXPECT_EQ(field->Held(kColdRoom, QStringLiteral("AlarmConfiguration.AlarmsHops")), QStringLiteral("2"));

    // A second window starts without the typed values, so what it shows after the read can only
    // come from the module's answer.
    auto again = Open(kColdRoom);
    Click(again->cmd_GET_ALARM_CONFIG);
    EXPECT_EQ(Chosen(again->Option13), 0);
    EXPECT_EQ(again->cbo_Alarm_Alarm_Config_Nb_Rep->currentText(), QStringLiteral("2"));
    EXPECT_EQ(again->txt_Alarm_Alarm_Config_REP1->text(), QStringLiteral("00563C000302"));
    EXPECT_FALSE(again->txt_Alarm_Alarm_Config_REP3->isEnabled());
    EXPECT_EQ(again->txt_Alarm_Alarm_Config_Arm_Repetition->text(), QStringLiteral("12"));
    EXPECT_TRUE(again->ResultsText().endsWith(QStringLiteral("/>\r\n")));
    // A read's text does not begin with a line break, whereas the Set's text does.
    EXPECT_FALSE(again->ResultsText().startsWith(QStringLiteral("\r\n")));
}

// Both limits are missed by one (0 and 256), 2.6 is not rounded to 3, and " 12 " is not trimmed to
// 12: all five texts get the same message.
TEST_F(AlarmSet, TheRepetitionBoxesAskForAWholeNumberInRange)
{
    // A count of zero takes the route out of the check, so the repetition message is the only one
    // that can appear.
    window->cbo_Alarm_Alarm_Config_Nb_Rep->setEditText(QStringLiteral("0"));
    struct Row
    {
        QString repetition;
        QString message;
    };
    const Row rows[] = {
        {"0", "Number of alarm retries must be a whole number between 1 and 255 (inclusive)"},
        {"256", "Number of alarm retries must be a whole number between 1 and 255 (inclusive)"},
        {"abc", "Number of alarm retries must be a whole number between 1 and 255 (inclusive)"},
        {"2.6", "Number of alarm retries must be a whole number between 1 and 255 (inclusive)"},
        {" 12 ", "Number of alarm retries must be a whole number between 1 and 255 (inclusive)"},
    };
    for (const Row& row : rows) {
        testsupport::prompts().clear();
        testsupport::prompts().setDefaultMsgBoxAnswer(platform::vbOK);
        testsupport::retype(window->txt_Alarm_Alarm_Config_Arm_Repetition, row.repetition);
        Click(window->cmd_SET_ALARM_CONFIG);
        EXPECT_EQ(testsupport::prompts().messages(), QStringList({row.message}));
    }
    // An option pair without a choice stops the Set first.
    testsupport::prompts().clear();
    testsupport::prompts().setDefaultMsgBoxAnswer(platform::vbOK);
    // A new window has no option chosen. Its repetition boxes are not filled either, yet only the
    // general message appears, which shows that the options are checked first.
    auto fresh = Open(kColdRoom);
    Click(fresh->cmd_SET_ALARM_CONFIG);
    EXPECT_EQ(testsupport::prompts().messages(), QStringList({kParameters}));
    EXPECT_TRUE(scripted->requests.isEmpty());
}

// Choice 1 and the delay 9 are set beforehand as markers that the answer does not mention. 'TRUE'
// in capitals still selects choice 0. The count of 3 enables the route boxes and, with no
// addresses in the answer, each gets twelve zeros.
TEST_F(TemperatureAlarms, AnAnswerWithOnlySomeAttributesChangesOnlyTheirControls)
{
    auto window = Open(kColdRoom);
    Choose(window->Option14, 1);
    testsupport::retype(window->txt_Alarm_Alarm_Config_Delay_Between_Repetition, QStringLiteral("9"));
    AnswerOnce(kColdRoom, QStringLiteral("<AlarmConfiguration AlarmLowLevel='TRUE' AlarmsHops='3' />"));
    Click(window->cmd_GET_ALARM_CONFIG);
    EXPECT_EQ(Chosen(window->Option13), 0);
    EXPECT_EQ(Chosen(window->Option14), 1);
    EXPECT_EQ(window->cbo_Alarm_Alarm_Config_Nb_Rep->currentText(), QStringLiteral("3"));
    for (QLineEdit* box : {window->txt_Alarm_Alarm_Config_REP1, window->txt_Alarm_Alarm_Config_REP2,
                           window->txt_Alarm_Alarm_Config_REP3}) {
        EXPECT_TRUE(box->isEnabled());
        EXPECT_EQ(box->text(), QStringLiteral("000000000000"));
    }
    EXPECT_EQ(window->txt_Alarm_Alarm_Config_Delay_Between_Repetition->text(), QStringLiteral("9"));
}

// Follows the event and battery reads through their three outcomes: a value to show, a module that
// has nothing recorded, and a module that does not answer.
TEST_F(TemperatureAlarms, TheEventTableAndTheBatteryReads)
{
    auto window = Open(kColdRoom);
    Click(window->cmd_GET_LEVEL_OVERFLOW);
    const QString events = window->txt_Alarms_Events_DSP_events->toPlainText();
    EXPECT_TRUE(events.contains(QStringLiteral("Date=\"02/07/2009 03:15\""))) << events.toStdString();
    EXPECT_TRUE(events.contains(QStringLiteral("Threshold=\"Low\" Value=\"-1.5\"")));
    // The events are shown without the element that encloses them in the answer.
    EXPECT_FALSE(events.contains(QStringLiteral("LevelOverflow")));

    Click(window->cmd_GetBatteryLifeCounter);
    // The counter 24750 is shown as a percentage with two decimals, while the results box keeps
    // the raw number.
    EXPECT_EQ(window->txt_GetBatteryLifeCounter->text(), QStringLiteral("50.00%"));
    EXPECT_TRUE(window->ResultsText().endsWith(QStringLiteral(
        "\r\n<BatteryLifeCounter BatteryLifeCounter='24750' />\r\nBatteryLifeCounter : 24750")));

    // A module that answers a date shows it; one that recorded none says the battery is good.
    auto oven = Open(kOven);
    Click(oven->cmd_GetBatteryLifeDate);
    EXPECT_EQ(oven->txt_GetBatteryLifeDate->text(), QStringLiteral("14/06/2009"));
    EXPECT_TRUE(oven->ResultsText().endsWith(QStringLiteral("' />\r\n")));
    EXPECT_TRUE(testsupport::prompts().messages().isEmpty());
    auto cellar = Open(kCellar);
    // A box that only shows (read-only or a label): a marker set, as no typing reaches it.
    cellar->txt_GetBatteryLifeDate->setText(QStringLiteral("before"));
    Click(cellar->cmd_GetBatteryLifeDate);
    EXPECT_EQ(cellar->txt_GetBatteryLifeDate->text(), QStringLiteral("Date not initialized"));
    EXPECT_EQ(testsupport::prompts().messages(), QStringList({"The battery charge is good."}));
    EXPECT_EQ(cellar->ResultsText(), QStringLiteral("\r\n\r\nno end of battery life recorded"));

    testsupport::prompts().clear();
    testsupport::prompts().setDefaultMsgBoxAnswer(platform::vbOK);
    // Silence comes after a successful read in the same window. The date box then shows the same
    // text as for a module without a date, so the missing prompt and the error in the results box
    // tell the two apart: a failed read must not report a good battery.
    field->SetSilent(kOven, true);
    // A box that only shows (read-only or a label): a marker set, as no typing reaches it.
    oven->txt_GetBatteryLifeDate->setText(QStringLiteral("before"));
    Click(oven->cmd_GetBatteryLifeDate);
    EXPECT_EQ(oven->txt_GetBatteryLifeDate->text(), QStringLiteral("Date not initialized"));
    EXPECT_TRUE(testsupport::prompts().messages().isEmpty());
    EXPECT_TRUE(
        oven->ResultsText().endsWith(QStringLiteral("\r\n\r\nDevice is not responding or weak connection")));
}

} // namespace
} // namespace profilestest
