/*
 * Tests the alarm, status, battery and log pages of the pulse-meter editor by clicking their
 * buttons and comparing the request sent, the values the module holds, the module's profile and
 * the text on screen. Tests prepare the module through SetHeld, AnswerOnce, SetSilent or a
 * scripted failure, and clear scripted->requests before the click under test, since earlier
 * exchanges are recorded there too. The closing test turns profile, window and stored meters into
 * strings with Sections, Shown and StoredMeter, then requires that a silent module changes none of
 * them.
 */
#include "PulseMeterFixture.h"

#include "core/mdlResources.h"
#include "model/clsMdlAlarmSettings.h"
#include "model/clsMdlApplicationStatus.h"
#include "model/clsMdlDatalogSettings.h"
#include "model/clsMdlDate.h"
#include "model/clsMdlOperationMode.h"
#include "model/clsMdlPulseWeight.h"
#include "model/clsMdlThreshold.h"
#include "radio/mdlVyxCom.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace profilestest {
namespace {

using PulseMeterAlarms = PulseMeterTest;

const QString kNotStarted = QStringLiteral("invalid parameter value : Date");

// Follows one configuration all the way round: the read fills the boxes and enables the Set
// button, the write sends the whole page as one element, and the field, the profile and a second
// window must then agree with it. Set is off until the first read, so a write starts from values
// the module gave.
TEST_F(PulseMeterAlarms, TheAlarmConfigurationIsReadChangedWrittenAndFoundInTheField)
{
    auto window = OpenEditor(kChurch);
    EXPECT_FALSE(window->cmd_SET_ALARM_CONFIG->isEnabled());
    Click(window->cmd_GET_ALARM_CONFIG);
    EXPECT_TRUE(window->cmd_SET_ALARM_CONFIG->isEnabled());
    EXPECT_EQ(window->chkAlarmLowleak->checkState(), Qt::Unchecked);
    EXPECT_EQ(window->cbo_Alarm_Alarm_Config_Nb_Rep->currentText(), QStringLiteral("0"));
    EXPECT_EQ(window->tbxNbCall->text(), QStringLiteral("3"));
    EXPECT_TRUE(window->ResultsText().endsWith(QStringLiteral("/>\r\n")));

    Tick(window->chkAlarmLowleak, true);
    Tick(window->chkAlarmReverseLeak, true);
    window->cbo_Alarm_Alarm_Config_Nb_Rep->setCurrentIndex(2);
    Type(window->txt_Alarm_Alarm_Config_REP1, QStringLiteral("00153C000301"));
    Type(window->txt_Alarm_Alarm_Config_REP2, QStringLiteral("00563C000302"));
    Type(window->txt_Alarm_Alarm_Config_TARGET, QStringLiteral("001B2A0C4D5E"));
    Type(window->tbxNbLag, QStringLiteral("20"));
    // Drops the read's request, so that Sent() below lists the write alone.
    scripted->requests.clear();
    Click(window->cmd_SET_ALARM_CONFIG);
    // Boxes nobody touched are sent as well: NbCall goes out with the 3 that was read, and the
    // third hop, outside a count of 2, goes out as twelve zeros. A box left out of the element
    // would fail this exact comparison.
    EXPECT_EQ(Sent(), QStringList({"SetAlarmConfig <AlarmConfiguration AlarmWireCutAndReedFault='False' "
                                   "AlarmBatteryLife='False' AlarmLowleak='True' AlarmHighleak='False' "
                                   "AlarmReverseLeak='True' AlarmsHops='2' FirstHop='00153C000301' "
                                   "SecondHop='00563C000302' ThirdHop='000000000000' "
                                   "DestinationForHops='001B2A0C4D5E' NbCall='3' NbLag='20' />"}));
    // A held value inside an element is named by element and attribute, joined by a dot.
    EXPECT_EQ(field->Held(kChurch, QStringLiteral("AlarmConfiguration.SecondHop")),
              QStringLiteral("00563C000302"));
    // The profile must follow the write at once, with no read in between.
    const auto alarms = window->RivloModule()->Profile()->AlarmSettings();
    EXPECT_TRUE(alarms->AlarmLowLevelSensor1());
    EXPECT_EQ(alarms->AlarmsHops(), 2);

    // A new window shows what was written, the route's boxes as the count enables them.
    auto again = OpenEditor(Meter(kChurch));
    // Opening a window reads no more than the operating mode, so the alarm page has to be read by
    // its own button before its boxes can be compared.
    Click(again->cmd_GET_ALARM_CONFIG);
    EXPECT_EQ(again->chkAlarmReverseLeak->checkState(), Qt::Checked);
    EXPECT_EQ(again->txt_Alarm_Alarm_Config_REP2->text(), QStringLiteral("00563C000302"));
    EXPECT_TRUE(again->txt_Alarm_Alarm_Config_REP2->isEnabled());
    EXPECT_FALSE(again->txt_Alarm_Alarm_Config_REP3->isEnabled());
    EXPECT_EQ(again->tbxNbLag->text(), QStringLiteral("20"));
    EXPECT_TRUE(display.records().isEmpty());
}

// Fixes which texts a refused write shows, and in what order. A bad repeater within the count is
// named first, a bad target gives text 20051, and each refusal ends with the general text 20048.
// None of the three clicks may send a request, which is checked once at the end.
TEST_F(PulseMeterAlarms, ARepeaterTheCountNeedsMustBeAnAddress)
{
    auto window = OpenEditor(kChurch);
    Click(window->cmd_GET_ALARM_CONFIG);
    window->cbo_Alarm_Alarm_Config_Nb_Rep->setCurrentIndex(2);
    // Eleven characters, one short of the twelve an address has.
    Type(window->txt_Alarm_Alarm_Config_REP1, QStringLiteral("00153C00030"));
    scripted->requests.clear();
    // Messages() empties its list as it returns it, so this bare call throws away what came
    // earlier and the next call reports the click alone.
    Messages();
    Click(window->cmd_SET_ALARM_CONFIG);
    EXPECT_EQ(Messages(), QStringList({QStringLiteral("Invalid repeater#1 address!"), Text(20048)}));
    // Every box must hold an address, whatever the count.
    window->cbo_Alarm_Alarm_Config_Nb_Rep->setCurrentIndex(0);
    Type(window->txt_Alarm_Alarm_Config_REP1, QString());
    // Box 1 is now empty and box 3 ends in G, which is no hexadecimal digit. With the count at 0
    // no repeater is in use, so the general text comes without one that names a repeater.
    Type(window->txt_Alarm_Alarm_Config_REP3, QStringLiteral("00153C00030G"));
    Click(window->cmd_SET_ALARM_CONFIG);
    EXPECT_EQ(Messages(), QStringList({Text(20048)}));
    // A target that is none, with repeaters on the route.
    Type(window->txt_Alarm_Alarm_Config_REP3, QStringLiteral("000000000000"));
    window->cbo_Alarm_Alarm_Config_Nb_Rep->setCurrentIndex(1);
    // Box 1 gets a full address again, which leaves the target as the one wrong value.
    Type(window->txt_Alarm_Alarm_Config_REP1, QStringLiteral("00153C000301"));
    Type(window->txt_Alarm_Alarm_Config_TARGET, QStringLiteral("nowhere"));
    Click(window->cmd_SET_ALARM_CONFIG);
    EXPECT_EQ(Messages(), QStringList({Text(20051), Text(20048)}));
    EXPECT_TRUE(Operations().isEmpty());
}

// The repeater list cannot show a count of 5, so the handler ends with error 20942 before it
// reaches the target box. The test thereby fixes the order of display: the count comes before the
// target.
TEST_F(PulseMeterAlarms, ARepeaterCountTheProfileCannotShowStopsTheDisplayThere)
{
    auto window = OpenEditor(kChurch);
    // A marker that the answer's target would overwrite if the display went on.
    Type(window->txt_Alarm_Alarm_Config_TARGET, QStringLiteral("before"));
    // AnswerOnce replaces the next answer only, so it must come after OpenEditor; set earlier, it
    // would be used up by the operating-mode read made at opening.
    AnswerOnce(kChurch,
               QStringLiteral("<AlarmConfiguration AlarmsHops='5' DestinationForHops='001B2A0C4D5E' />"));
    Click(window->cmd_GET_ALARM_CONFIG);
    EXPECT_EQ(ShownErrors(), QStringList({"cmd_GET_ALARM_CONFIG_Click: 20942"}));
    EXPECT_EQ(window->txt_Alarm_Alarm_Config_TARGET->text(), QStringLiteral("before"));
}

// The box shows the counter as a share of 49500, with two decimals and the locale's decimal sign:
// 24750 / 49500 gives 50.00% in en_US and 50,00% in fr_FR.
TEST_F(PulseMeterAlarms, TheBatteryCounterIsShownAsAPercentage)
{
    struct Case
    {
        const char* locale;
        const char* counter;
        const char* shown;
    } cases[] = {{"en_US", "24750", "50.00%"},
                 {"en_US", "49500", "100.00%"},
                 {"fr_FR", "24750", "50,00%"},
                 // a counter that is no number is refused: the box stays empty
                 {"en_US", "none", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counter);
        // Pinned again on each pass, so that no case inherits the decimal sign of the one before.
        platform::pinLocale(QString::fromLatin1(c.locale));
        ASSERT_TRUE(
            field->SetHeld(kChurch, QStringLiteral("BatteryLifeCounter"), QString::fromLatin1(c.counter)));
        auto window = OpenEditor(kChurch);
        Click(window->cmd_GetBatteryLifeCounter);
        EXPECT_EQ(window->txt_GetBatteryLifeCounter->text(), QString::fromLatin1(c.shown));
    }
}

// The event table is shown in its own box without the element's name, the battery date as the
// plain text the module holds. Neither read may bring up a message.
TEST_F(PulseMeterAlarms, TheEventTableAndTheBatteryDateAreShown)
{
    ASSERT_TRUE(field->SetHeld(kChurch, QStringLiteral("LevelOverflow"),
                               QStringLiteral("2009-07-02T03:15:00,A,High,812")));
    ASSERT_TRUE(field->SetHeld(kChurch, QStringLiteral("DeadBatteryDate"), QStringLiteral("01/03/2012")));
    auto window = OpenEditor(kChurch);
    Click(window->cmd_GET_LEVEL_OVERFLOW);
    EXPECT_TRUE(window->txt_Alarms_Events_DSP_events->toPlainText().contains(QStringLiteral("812")));
    EXPECT_FALSE(
        window->txt_Alarms_Events_DSP_events->toPlainText().contains(QStringLiteral("LevelOverflow")));
    // The battery box still has its opening text 30240 here: reading the events must not touch it.
    EXPECT_EQ(window->txt_GetBatteryLifeDate->text(), Text(30240));
    Click(window->cmd_GetBatteryLifeDate);
    EXPECT_EQ(window->txt_GetBatteryLifeDate->text(), QStringLiteral("01/03/2012"));
    EXPECT_TRUE(window->ResultsText().endsWith(QStringLiteral("/>\r\n")));
    EXPECT_TRUE(Messages().isEmpty());
}

// With DatalogStarted set to False the module refuses these four reads, and the window words the
// refusal by the button used. The log and the extended index say that logging has not started, the
// event table and the battery date that the date is not initialized. The sentence goes to the end
// of the results box.
TEST_F(PulseMeterAlarms, AModuleWhoseLoggingHasNotStartedSaysSoInEachRead)
{
    ASSERT_TRUE(field->SetHeld(kChurch, QStringLiteral("DatalogStarted"), QStringLiteral("False")));
    auto window = OpenEditor(kChurch);
    // A marker: a refused read must leave the log shown before it in place.
    window->tbxDatalogResults->setPlainText(QStringLiteral("kept"));
    Click(window->cmd_GET_Datalog);
    EXPECT_TRUE(window->ResultsText().endsWith(QStringLiteral("\r\nDatalogging not started")));
    EXPECT_EQ(window->tbxDatalogResults->toPlainText(), QStringLiteral("kept"));
    Click(window->cmd_Get_Extended_Index);
    EXPECT_TRUE(window->ResultsText().endsWith(QStringLiteral("\r\nDatalogging not started")));
    Click(window->cmd_GET_LEVEL_OVERFLOW);
    EXPECT_TRUE(window->ResultsText().endsWith(QStringLiteral("\r\nDate not initialized")));
    // Drops earlier messages, so that the check below speaks for the battery date alone.
    Messages();
    Click(window->cmd_GetBatteryLifeDate);
    EXPECT_TRUE(window->ResultsText().endsWith(QStringLiteral("\r\nDate not initialized")));
    EXPECT_EQ(window->txt_GetBatteryLifeDate->text(), Text(30240));
    EXPECT_TRUE(Messages().isEmpty());

    // 1036 is the Windows language number for French. It is set before the window opens, and the
    // same refusal must then come out in French.
    mdlResources::lngLanguageID = 1036;
    auto french = OpenEditor(kChurch);
    Click(french->cmd_GET_Datalog);
    EXPECT_TRUE(french->ResultsText().endsWith(QStringLiteral("\r\nDatalogging non démarré")));
}

// Three failures of one read, told apart by their text. The two communication errors only add a
// line to the results, the radio one reworded for the user and the rs232 one as it stands. A
// parameter error that does not name the date also brings up text 490. The date box shows text
// 30240 in all three.
TEST_F(PulseMeterAlarms, ABatteryDateRefusedForAnotherReasonSaysTheChargeIsGood)
{
    struct Case
    {
        const char* error;
        // Whether text 490 must appear as a message besides the line in the results.
        bool good;
        const char* shown;
    } cases[] = {{"radio communication error", false, "Device is not responding or weak connection"},
                 {"rs232 communication error", false, "rs232 communication error"},
                 {"invalid parameter value : ", true, "invalid parameter value : "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        auto window = OpenEditor(kChurch);
        // The failure is tied to the operation's name, so it strikes the battery date read and no
        // other exchange.
        scripted->failing.insert(QStringLiteral("GetBatteryLifeDate"), QString::fromLatin1(c.error));
        Messages();
        Click(window->cmd_GetBatteryLifeDate);
        EXPECT_EQ(window->txt_GetBatteryLifeDate->text(), Text(30240));
        EXPECT_EQ(Messages(), c.good ? QStringList({Text(490)}) : QStringList());
        EXPECT_TRUE(window->ResultsText().endsWith(QLatin1String(c.shown)));
    }
}

// Reads the log twice with different contents. Its own box is replaced by each answer while the
// results box gathers them, so after the second read 120900 must be gone from the first and still
// stand in the second beside 8900.
TEST_F(PulseMeterAlarms, TheLogsAreShownLaidOutAndOnlyTheLastInTheirBox)
{
    ASSERT_TRUE(field->SetHeld(kChurch, QStringLiteral("DataLog"),
                               QStringLiteral("2009-07-04T00:00:00,A,120100;2009-07-05T00:00:00,A,120900")));
    auto window = OpenEditor(kChurch);
    Click(window->cmd_GET_Datalog);
    const QString first = window->tbxDatalogResults->toPlainText();
    EXPECT_TRUE(first.contains(QStringLiteral("120900"))) << first.toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("\t"))) << "children indented";
    ASSERT_TRUE(
        field->SetHeld(kChurch, QStringLiteral("DataLog"), QStringLiteral("2009-07-05T00:00:00,B,8900")));
    Click(window->cmd_GET_Datalog);
    EXPECT_FALSE(window->tbxDatalogResults->toPlainText().contains(QStringLiteral("120900")));
    EXPECT_TRUE(window->ResultsText().contains(QStringLiteral("120900")));
    EXPECT_TRUE(window->ResultsText().contains(QStringLiteral("8900")));
}

// Puts one window through three failures in turn: an answer that cannot be parsed, a silent module
// and a closed port. The alarm page is read successfully first, so there is a value on screen that
// a failed read could spoil.
TEST_F(PulseMeterAlarms, BadAnswersAndFailuresLeaveProfileAndWindowAsTheyWere)
{
    auto window = OpenEditor(kChurch);
    Click(window->cmd_GET_ALARM_CONFIG);
    const QString nbCall = window->tbxNbCall->text();
    // An answer that is no XML is refused once by the read, nothing is kept and no box is drawn.
    const Qt::CheckState battery = window->chkBatteryLife->checkState();
    // The text breaks off inside the element's first attribute, so no parser can accept it.
    AnswerOnce(kChurch, QStringLiteral("<AlarmConfiguration AlarmsHops="));
    Click(window->cmd_GET_APPLICATIVE_STATUS);
    EXPECT_EQ(ShownErrors(), QStringList({"cmd_GET_APPLICATIVE_STATUS_Click: 20098"}));
    // The status has not been read before in this test, so a true flag here could only come from
    // the refused answer.
    EXPECT_FALSE(window->RivloModule()->Profile()->ApplicationStatus()->isUpdated());
    EXPECT_EQ(window->chkBatteryLife->checkState(), battery);
    // Out of reach: each form gives the driver's text, nothing else changes.
    field->SetSilent(kChurch, true);
    const QString before = window->ResultsText();
    Click(window->cmd_GET_OPERATING_MODE);
    // Comparing only what this click added, and comparing it exactly, shows that a failed read
    // leaves a blank line and the error, with no part of an answer.
    EXPECT_EQ(window->ResultsText().mid(before.size()),
              QStringLiteral("\r\n\r\nDevice is not responding or weak connection"));
    Click(window->cmd_GET_ALARM_CONFIG);
    EXPECT_EQ(window->tbxNbCall->text(), nbCall);
    EXPECT_TRUE(
        window->ResultsText().endsWith(QStringLiteral("Device is not responding or weak connection")));
    // A closed port.
    mdlVyxCom::CloseCom();
    // The module is still silent at this point, yet the text is the port's: with the port closed
    // the exchange fails before the module matters.
    Click(window->cmd_GetBatteryLifeCounter);
    EXPECT_TRUE(window->ResultsText().endsWith(QStringLiteral("\r\nrs232 communication error")))
        << window->ResultsText().right(200).toStdString();
}

// What the window shows but its results box and the battery date, which a failed date read sets.
QStringList Shown(const profiles::frmRZQProfile& window)
{
    // Each control becomes one name=value entry, so a failed comparison names the box that
    // changed. findChildren walks the whole tree, which also takes in the line edits inside
    // editable lists. Multi-line boxes are not covered.
    QStringList shown;
    for (const QLineEdit* box : window.findChildren<QLineEdit*>())
        if (box != window.txt_GetBatteryLifeDate)
            shown.append(box->objectName() + QLatin1Char('=') + box->text());
    for (const QComboBox* list : window.findChildren<QComboBox*>())
        shown.append(list->objectName() + QLatin1Char('=') + list->currentText());
    // The state is written as Qt's number, 0 clear, 1 greyed and 2 ticked, so a flag that turns
    // from greyed to clear counts as a change.
    for (const QCheckBox* box : window.findChildren<QCheckBox*>())
        shown.append(box->objectName() + QLatin1Char('=') + QString::number(box->checkState()));
    return shown;
}

// The profile as the XML of seven sections in a fixed order, so that two snapshots compare with
// one ==. A section that is not listed here could change without the test noticing.
QStringList Sections(const clsModuleProfile& profile)
{
    return {profile.OperationMode()->XML(), profile.ApplicationStatus()->XML(),
            profile.DateModule()->XML(),    profile.DatalogSettings()->XML(),
            profile.PulseWeight()->XML(),   profile.AlarmSettings()->XML(),
            profile.ThresholdData()->XML()};
}

// Clicks 21 Get and Set buttons in turn on a silent module. Each must send one request, end its
// results with the not-responding text, show no message and leave everything equal to the
// snapshots. The order of the setup matters: read all pages while the module answers, silence it,
// then take the snapshots.
TEST_F(PulseMeterAlarms, AModuleOutOfRangeLeavesProfileMetersAndWindowAsTheyWereInEveryOperation)
{
    // Mode 1 enables the period schedule, whose two buttons are in the list below. It must be held
    // before the window opens, because the mode is read at opening.
    ASSERT_TRUE(field->SetHeld(kChurch, QStringLiteral("DatalogMode"), QStringLiteral("1")));
    auto window = OpenEditor(kChurch);
    // Everything read first, so that each Set has a whole page to send.
    for (QPushButton* read :
         {window->cmd_GET_APPLICATIVE_STATUS, window->cmd_GET_DATE, window->cmd_GetPulseWeight,
          window->cmd_Get_Datalog_Period, window->cmd_GET_ALARM_CONFIG, window->cmd_GET_LOW_LEVEL_SENSOR,
          window->cmd_GET_HIGH_LEVEL_SENSOR})
        Click(read);
    // A module never written reads beyond times of 0, which no write takes.
    for (QLineEdit* time : window->txt_LLS_Time + window->txt_HLS_Time)
        Type(time, QStringLiteral("3"));
    // An error during the setup would make the comparisons below meaningless, so the test stops
    // here.
    ASSERT_TRUE(display.records().isEmpty());
    Messages();
    field->SetSilent(kChurch, true);
    // Taken after the times of 3 were typed, so typed but unsent text is part of what must
    // survive.
    const QStringList sections = Sections(*window->RivloModule()->Profile());
    const QStringList shown = Shown(*window);
    // The stored meters of inputs A and B, joined into one string.
    const QString meters = StoredMeter(kChurch, "A") + QLatin1Char('|') + StoredMeter(kChurch, "B");
    QPushButton* const buttons[] = {window->cmd_GET_OPERATING_MODE,
                                    window->cmd_SET_OPERATING_MODE,
                                    window->cmd_GET_APPLICATIVE_STATUS,
                                    window->cmd_SET_APPLICATIVE_STATUS,
                                    window->cmd_GET_DATE,
                                    window->cmd_SET_DATE,
                                    window->cmd_GetPulseWeight,
                                    window->cmd_SetPulseWeight,
                                    window->cmd_GET_Datalog,
                                    window->cmd_Get_Extended_Index,
                                    window->cmd_Get_Datalog_Period,
                                    window->cmd_Set_Datalog_Period,
                                    window->cmd_GET_ALARM_CONFIG,
                                    window->cmd_SET_ALARM_CONFIG,
                                    window->cmd_GET_LEVEL_OVERFLOW,
                                    window->cmd_GetBatteryLifeCounter,
                                    window->cmd_GetBatteryLifeDate,
                                    window->cmd_GET_LOW_LEVEL_SENSOR,
                                    window->cmd_SET_LOW_LEVEL_SENSOR,
                                    window->cmd_GET_HIGH_LEVEL_SENSOR,
                                    window->cmd_SET_HIGH_LEVEL_SENSOR};
    for (QPushButton* button : buttons) {
        SCOPED_TRACE(button->objectName().toStdString());
        // A disabled button ignores clicks, so the test stops rather than report a missing
        // request.
        ASSERT_TRUE(button->isEnabled());
        // The results box keeps growing from button to button, so only the text added by this one
        // is examined.
        const QString before = window->ResultsText();
        scripted->requests.clear();
        Click(button);
        // Exactly one request: a button that tried again after the failure would show 2.
        EXPECT_EQ(scripted->requests.size(), 1);
        const QString added = window->ResultsText().mid(before.size());
        EXPECT_TRUE(added.endsWith(QStringLiteral("\r\nDevice is not responding or weak connection")))
            << added.toStdString();
        // Compared after each button with the first snapshots, so the trace names the button that
        // changed something.
        EXPECT_EQ(Sections(*window->RivloModule()->Profile()), sections);
        EXPECT_EQ(Shown(*window), shown);
        EXPECT_EQ(StoredMeter(kChurch, "A") + QLatin1Char('|') + StoredMeter(kChurch, "B"), meters);
        EXPECT_TRUE(Messages().isEmpty());
    }
    EXPECT_TRUE(display.records().isEmpty());
}

} // namespace
} // namespace profilestest
