// frmRZQProfileKEPL: the "Alarms" pages (see frmRZQProfileKEPL.h).
#include "profiles/frmRZQProfileKEPL.h"

#include "core/SharedTexts.h"
#include "core/mdlMain.h"
#include "core/ui/mdlScreenFunctions.h"
#include "mainwindow/frmParametersDesign.h"
#include "platform/PromptService.h"
#include "platform/ui/Twips.h"
#include "profiles/KEPLChecks.h"
#include "profiles/KEPLDesign.h"
#include "profiles/TriStateCheckBox.h"
#include "radio/clsRivlo.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeWidget>

using namespace profiles;
using namespace kepldesign;

namespace {

// The frame's own labels take the names this window gives them.
QWidget* rename(QWidget* window, const char* from, const char* to)
{
    // The search covers all descendants and stops at the first match. A missing name gives null,
    // which is also the result, so a caller that moves the control has to test it. Once renamed,
    // the control is no longer found under its old name.
    QWidget* control = window->findChild<QWidget*>(QString::fromLatin1(from));
    if (control) control->setObjectName(QString::fromLatin1(to));
    return control;
}

// The frame's hint pictures belong to the other editions; this window has its own.
void removeFrameHints(QWidget* window)
{
    // findChildren returns its own list before the first delete, so deleting the widgets does not
    // disturb the loop. A deleted widget also leaves its parent's child list.
    for (const char* name : {"imgValueHint", "imgTimeHint"})
        for (QWidget* hint : window->findChildren<QWidget*>(QString::fromLatin1(name)))
            delete hint;
}

} // namespace

// The thresholds' frames come with the pulse-meter frame; this window adds the pulse-weight boxes
// beside the values, its pictures and its buttons.
void frmRZQProfileKEPL::BuildThresholdExtras()
{
    // Without prefixes before them, the values start at the frame's left, their weights beside them.
    for (QWidget* caption : {rename(this, "fr_LLS_Alarm_SensorA_Value", "Label5"),
                             rename(this, "fr_HLS_Alarm_SensorA_Value", "Label26")})
        if (caption) twips::Move(caption, 120, twips::Top(caption), 900, twips::Height(caption));
    // The time captions just change names and keep their place, so a null result needs no test
    // here.
    rename(this, "fr_LLS_Alarm_SensorA_Time", "Label4");
    rename(this, "fr_HLS_Alarm_SensorA_Time", "Label27");
    removeFrameHints(this);
    // Lower thresholds come first and upper ones second, because the outer index f sets the range
    // of tbxPW numbers below.
    const QList<QLineEdit*>* values[] = {&txt_LLS_Value, &txt_HLS_Value};
    for (int f = 0; f < 2; ++f)
        for (int i = 0; i < 4; ++i) {
            // Each list must already hold its four boxes, inputs A to D, when this runs; at() does
            // not tolerate a shorter list.
            QLineEdit* value = values[f]->at(i);
            twips::Move(value, 120, twips::Top(value), 900, twips::Height(value));
            // The index is 4 * f + i: the upper threshold (f = 1) of input C (i = 2) gets tbxPW 6.
            // The value box ends at 120 + 900 = 1020, so a weight at 1050 leaves a gap of 30 twips
            // on the same row.
            QLineEdit* weight =
                ArrayBox(value->parentWidget(), "tbxPW", 4 * f + i, 1050, twips::Top(value), 390);
            weight->setReadOnly(true);
            // Appending in loop order keeps the position in tbxPW equal to the index given to the
            // control.
            tbxPW.append(weight);
        }
    // The pictures come in pairs, two on the upper frame and two on the lower, and both of a pair
    // take the same spot.
    Image1 = Picture(fr_HLS_Alarm_SensorA, "Image1", 2700, 300);
    Image2 = Picture(fr_HLS_Alarm_SensorA, "Image2", 2700, 300);
    Image7 = Picture(fr_LLS_Alarm_SensorA, "Image7", 2700, 300);
    Image8 = Picture(fr_LLS_Alarm_SensorA, "Image8", 2700, 300);
    QWidget* page = alarmPages.at(0);
    cmd_GET_Leaks = ReadButton(page, "cmd_GET_Leaks", design::Id(20605), kFirstButton + kPageExtra);
    cmd_SET_Leaks = ReadButton(page, "cmd_SET_Leaks", design::Id(20748), kSecondButton + kPageExtra);
    connect(cmd_GET_Leaks, &QPushButton::clicked, this, [this] {
        Handle("cmd_GET_Leaks_Click", [this](vb::Err&) {
            if (!Named()) return;
            // A failed first read is said once: the second is not made.
            if (Run(QStringLiteral("GetTwoInputsLeaks")) && RivloModule()->isKEPLPulse())
                Run(QStringLiteral("GetFourInputsLeaks"));
        });
    });
    connect(cmd_SET_Leaks, &QPushButton::clicked, this, &frmRZQProfileKEPL::cmd_SET_Leaks_Click);
}

// Completes the page around the frame's own controls: it renames the repeater and target labels,
// adds the flags and the two counts, and connects the read and write buttons. The renaming relies
// on the frame having built those labels already.
void frmRZQProfileKEPL::BuildAlarmConfiguration(QWidget* page)
{
    rename(this, "lbl_Alarm_Alarm_Config_Nb_Rep", "Label32");
    rename(this, "lbltxt_Alarm_Alarm_Config_REP1", "Label37");
    rename(this, "lbltxt_Alarm_Alarm_Config_REP2", "Label38");
    rename(this, "lbltxt_Alarm_Alarm_Config_REP3", "Label40");
    rename(this, "lbltxt_Alarm_Alarm_Config_TARGET", "Label31");
    BuildAlarmFlags(page, 120, 330, 3900);
    chkValveDefault = FlagBox(page, "chkValveDefault", design::Id(30049), 120, 1770, 3900);
    design::Label(page, QStringLiteral("lblNbCall"), design::Id(20682), 120, 2250, 1200, design::kLabelHeight,
                  false);
    tbxNbCall = design::TextBox(page, QStringLiteral("tbxNbCall"), 1380, 2220, 600);
    // A starting value, so that the check before a write finds a count here even when no read has
    // filled the box. The same goes for the 60 in the box beside it.
    tbxNbCall->setText(QStringLiteral("3"));
    design::Label(page, QStringLiteral("lblNbLag"), design::Id(20684), 2160, 2250, 1200, design::kLabelHeight,
                  false);
    tbxNbLag = design::TextBox(page, QStringLiteral("tbxNbLag"), 3420, 2220, 600);
    tbxNbLag->setText(QStringLiteral("60"));
    cmd_GET_ALARM_CONFIG =
        ReadButton(page, "cmd_GET_ALARM_CONFIG", design::Id(20605), kFirstButton + kPageExtra);
    cmd_SET_ALARM_CONFIG =
        ReadButton(page, "cmd_SET_ALARM_CONFIG", design::Id(20748), kSecondButton + kPageExtra);
    connect(cmd_GET_ALARM_CONFIG, &QPushButton::clicked, this, [this] {
        Handle("cmd_GET_ALARM_CONFIG_Click", [this](vb::Err&) {
            if (Named()) Run(QStringLiteral("GetAlarmConfiguration"));
        });
    });
    connect(cmd_SET_ALARM_CONFIG, &QPushButton::clicked, this,
            &frmRZQProfileKEPL::cmd_SET_ALARM_CONFIG_Click);
}

// Fills two pages: the leak events with their list, and the battery page with its counter, its
// date and a button that runs a command for the battery parameters together.
void frmRZQProfileKEPL::BuildEventsAndBattery(QWidget* events, QWidget* battery)
{
    QGroupBox* table = design::Frame(events, QStringLiteral("fr_Alarms_AlarmEvents_DSP"), design::Id(20523),
                                     120, 60, 7500 + kPageExtra, 3300);
    // ListView1 must already hold exactly two entries, since the list appended here is taken back
    // as at(2), both just below and in the clear button's handler.
    ListView1.append(ListView(table, "ListView1", 120, 300, 7260 + kPageExtra, 2880));
    ListView1.at(2)->setProperty("Index", 2);
    // The text box takes the same rectangle as the list above, so the two cover each other when
    // both are shown.
    txt_Alarms_Events_DSP_events = design::RichText(table, QStringLiteral("txt_Alarms_Events_DSP_events"),
                                                    120, 300, 7260 + kPageExtra, 2880);
    cmd_GET_LEVEL_OVERFLOW = design::Button(events, QStringLiteral("cmd_GET_LEVEL_OVERFLOW"),
                                            design::Id(20712), 2700 + kPageExtra, kButtonTop, 3600, 375);
    cmd_CLEAR_TXT_Alarms_Events_DSP_events = ReadButton(events, "cmd_CLEAR_TXT_Alarms_Events_DSP_events",
                                                        design::Id(20562), kSecondButton + kPageExtra);
    connect(cmd_GET_LEVEL_OVERFLOW, &QPushButton::clicked, this, [this] {
        Handle("cmd_GET_LEVEL_OVERFLOW_Click", [this](vb::Err&) {
            if (Named()) Run(QStringLiteral("GetLeakEvents"));
        });
    });
    // QTreeWidget::clear removes the rows and keeps the column headers, so the next read fills the
    // same columns.
    connect(cmd_CLEAR_TXT_Alarms_Events_DSP_events, &QPushButton::clicked, this,
            [this] { ListView1.at(2)->clear(); });

    QGroupBox* counter = design::Frame(battery, QStringLiteral("fr_BatteryLifeCounter"), design::Id(20553),
                                       120, 60, 5760, 900);
    txt_GetBatteryLifeCounter =
        design::TextBox(counter, QStringLiteral("txt_GetBatteryLifeCounter"), 120, 390, 1800);
    cmd_GetBatteryLifeCounter = design::Button(counter, QStringLiteral("cmd_GetBatteryLifeCounter"),
                                               design::Id(20607), 2100, 345, 3480, 375);
    QGroupBox* date =
        design::Frame(battery, QStringLiteral("fr_LowBatteryDate"), design::Id(20597), 120, 1080, 5760, 900);
    DTPicker1 = Picker(date, "DTPicker1", 120, 390, 1800, PickerShows::DateAndTime);
    // The label lies over the picker's place, which is why ShowNoDateLabels is given the two
    // together after a read.
    lblNoDate3 =
        design::Label(date, QStringLiteral("lblNoDate3"), design::Id(sharedtexts::kDateNotInitialized), 120,
                      420, 1900, design::kLabelHeight, false);
    cmd_GetBatteryLifeDate = design::Button(date, QStringLiteral("cmd_GetBatteryLifeDate"), design::Id(20608),
                                            2100, 345, 3480, 375);
    cmd_GET_BatteryLifeParams =
        ReadButton(battery, "cmd_GET_BatteryLifeParams", design::Id(20605), kSecondButton + kPageExtra);
    connect(cmd_GetBatteryLifeCounter, &QPushButton::clicked, this, [this] {
        Handle("cmd_GetBatteryLifeCounter_Click", [this](vb::Err&) {
            if (Named()) Run(QStringLiteral("GetBatteryLifeCounter"));
        });
    });
    connect(cmd_GetBatteryLifeDate, &QPushButton::clicked, this, [this] {
        Handle("cmd_GetBatteryLifeDate_Click", [this](vb::Err&) {
            if (Named()) Run(QStringLiteral("GetBatteryLifeDate"));
        });
    });
    // The label is brought up to date outside the test, so it follows the picker even when the
    // module has no name or the command was not run.
    connect(cmd_GET_BatteryLifeParams, &QPushButton::clicked, this, [this] {
        Handle("cmd_GET_BatteryLifeParams_Click", [this](vb::Err&) {
            if (Named()) Run(QStringLiteral("GetBatteryLifeParams"));
            ShowNoDateLabels(DTPicker1, lblNoDate3);
        });
    });
}

void frmRZQProfileKEPL::cmd_SET_Leaks_Click()
{
    Handle("cmd_SET_Leaks_Click", [this](vb::Err&) {
        if (!Named()) return;
        // The four-input frame carries inputs C and D alone. A two-input module has neither: the
        // window hides their boxes and the frame is not sent, so a write needs no read before it
        // and the module keeps what it holds.
        const bool fourInputs = RivloModule()->isKEPLPulse() && !ThresholdValue(true, 2).box->isHidden();
        // Four boxes for each input that will be sent: 8 for two inputs, 16 for four. The hidden
        // boxes of C and D are left out, so a bad text in them cannot block a write that does not
        // carry them.
        QList<NumberBox> numbers;
        for (int i = 0; i < (fourInputs ? 4 : 2); ++i)
            numbers += {ThresholdValue(true, i), ThresholdValue(false, i), ThresholdTime(false, i),
                        ThresholdTime(true, i)};
        // All inputs are checked before the first frame goes out; otherwise a fault in C or D
        // would show up with A and B already written.
        if (!NumberBoxesFit(numbers)) return;
        // The second frame depends on the success of the first. If the second one fails, the
        // values for A and B have already been sent.
        if (Run(QStringLiteral("SetTwoInputsLeaks")) && fourInputs) Run(QStringLiteral("SetFourInputsLeaks"));
    });
}

// Copies the page into an AlarmConfigurationInput, lets KEPLAlarmConfigurationValid judge it,
// shows what it reports and then runs the command. The copy serves the check alone, as the frame
// engine reads the controls themselves for the write.
void frmRZQProfileKEPL::cmd_SET_ALARM_CONFIG_Click()
{
    Handle("cmd_SET_ALARM_CONFIG_Click", [this](vb::Err&) {
        if (!Named()) return;
        AlarmConfigurationInput input;
        for (TriStateCheckBox* flag :
             {chkAlarmWireCutAndReedFault, chkAlarmBatteryLife, chkAlarmLowleak, chkAlarmHighleak})
            input.flags.append(flag->Value());
        input.reverseLeak = chkAlarmReverseLeak->Value();
        // isHidden tells whether the box itself was hidden. isVisible would also be false while
        // another tab is in front, and the flag would then wrongly count as absent.
        input.reverseLeakVisible = !chkAlarmReverseLeak->isHidden();
        input.repeaterCount = cbo_Alarm_Alarm_Config_Nb_Rep->currentText();
        // The entries on offer go along with the current text, so the check receives both the
        // choice and the list it came from.
        for (int i = 0; i < cbo_Alarm_Alarm_Config_Nb_Rep->count(); ++i)
            input.repeaterCounts.append(cbo_Alarm_Alarm_Config_Nb_Rep->itemText(i));
        input.repeaters[0] = txt_Alarm_Alarm_Config_REP1->text();
        input.repeaters[1] = txt_Alarm_Alarm_Config_REP2->text();
        input.repeaters[2] = txt_Alarm_Alarm_Config_REP3->text();
        input.target = txt_Alarm_Alarm_Config_TARGET->text();
        input.calls = tbxNbCall->text();
        input.lags = tbxNbLag->text();
        QList<CheckMessage> messages;
        const bool valid = KEPLAlarmConfigurationValid(input, messages);
        // The messages are shown before the verdict is looked at, so one that comes with a valid
        // input still appears and the write goes on.
        for (const CheckMessage& message : messages)
            platform::prompts().MsgBox(message.text, message.icon, mdlMain::GetAppTitle());
        // A count at fault is named; a flag or an address is not a number box.
        if (!valid) {
            // The general message is left for the case where both counts pass as numbers, which
            // means the fault lies elsewhere on the page.
            if (NumberBoxesFit({{tbxNbCall, NumberBoxName({20682}), AnyNumber()},
                                {tbxNbLag, NumberBoxName({20684}), AnyNumber()}}))
                ShowParameterMessage();
            return;
        }
        // Reached with a valid input alone, as a refused one has returned above.
        Run(QStringLiteral("SetAlarmConfiguration"));
    });
}
