// The NBX2 editor's command buttons: one named command each, the checks of the writes first, and
// the few refreshes the binding does not cover.
#include "profiles/frmRZQProfileNBX2.h"

#include "model/mdlPulseWeight.h"
#include "platform/Clock.h"
#include "profiles/TriStateCheckBox.h"
#include "radio/clsRivlo.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace profiles {

// Wires the buttons once the widgets exist, as connect needs live pointers. Most clicks end in
// Trap, which gets the handler's name, and then in Run, which gets the command's name; writes with
// boxes to check pass through ChecksPass in between. Refreshes placed after RunButton run whether
// or not the command succeeded, because RunButton returns no result. The list-clearing buttons and
// cmd_SetNowTime skip Trap and run no command. The combo connections at the end react to
// selections made by code as well as by the user.
void frmRZQProfileNBX2::ConnectButtons()
{
    // The buttons that run one command and nothing after it.
    const struct
    {
        QPushButton* button;
        // Passed to Trap as the name of the handler, so it follows the button's name plus "_Click"
        // even though no such method is connected for these rows.
        const char* handler;
        const char* command;
    } reads[] = {
        {cmd_GET_APPLICATIVE_STATUS, "cmd_GET_APPLICATIVE_STATUS_Click", "GetStatus"},
        {cmd_SET_APPLICATIVE_STATUS, "cmd_SET_APPLICATIVE_STATUS_Click", "SetStatus"},
        {cmd_GET_DATE, "cmd_GET_DATE_Click", "GetDate"},
        {cmd_SET_DATE, "cmd_SET_DATE_Click", "SetDate"},
        {cmd_Get_Datalog_Period, "cmd_Get_Datalog_Period_Click", "GetDatalogPeriod"},
        {cmd_GET_ALARM_CONFIG, "cmd_GET_ALARM_CONFIG_Click", "GetAlarmConfiguration"},
        {cmd_GET_LEAK_EVENTS, "cmd_GET_LEAK_EVENTS_Click", "GetLeakEvents"},
        {cmd_GetTimeAffectationParameters, "cmd_GetTimeAffectationParameters_Click", "GetTimeAffectation"},
    };
    for (const auto& row : reads) {
        // Copied into QStrings that the lambda captures by value: the table and the loop's row are
        // gone by the time a click comes.
        const QString handler = QString::fromLatin1(row.handler);
        const QString command = QString::fromLatin1(row.command);
        connect(row.button, &QPushButton::clicked, this,
                [this, handler, command] { RunButton(handler, command); });
    }
    connect(cmd_GET_OPERATING_MODE, &QPushButton::clicked, this,
            &frmRZQProfileNBX2::cmd_GET_OPERATING_MODE_Click);
    connect(cmd_SET_OPERATING_MODE, &QPushButton::clicked, this,
            &frmRZQProfileNBX2::cmd_SET_OPERATING_MODE_Click);
    connect(cmd_SetNowTime, &QPushButton::clicked, this, &frmRZQProfileNBX2::cmd_SetNowTime_Click);
    connect(cmd_GET_PULSE_WEIGHT, &QPushButton::clicked, this,
            &frmRZQProfileNBX2::cmd_GET_PULSE_WEIGHT_Click);
    connect(cmd_SET_PULSE_WEIGHT, &QPushButton::clicked, this,
            &frmRZQProfileNBX2::cmd_SET_PULSE_WEIGHT_Click);
    connect(cmd_GET_Datalog, &QPushButton::clicked, this, [this] {
        RunButton(QStringLiteral("cmd_GET_Datalog_Click"), QStringLiteral("GetDataLog"));
        // Outside RunButton's Trap and independent of its result, so the label is refreshed after
        // a failed read too.
        ShowNoDateLabels(DTPicker3, lblNoDate);
    });
    connect(cmd_Get_Extended_Index, &QPushButton::clicked, this, [this] {
        RunButton(QStringLiteral("cmd_Get_Extended_Index_Click"), QStringLiteral("GetExtendedIndex"));
        ShowNoDateLabels(DTPicker2, lblNoDate2);
    });
    connect(cmd_Set_Datalog_Period, &QPushButton::clicked, this, [this] {
        // SetDatalogPeriod runs if the four combo boxes pass their ListItem check; one failing box
        // stops the whole write.
        WriteButton(QStringLiteral("cmd_Set_Datalog_Period_Click"), QStringLiteral("SetDatalogPeriod"),
                    {{CheckKind::ListItem, cbo_DTLG_Param_DBTS_Hour},
                     {CheckKind::ListItem, cbo_DTLG_Param_DBTS_Min},
                     {CheckKind::ListItem, cbo_DTLG_Param_DBTS_Unit},
                     {CheckKind::ListItem, cbo_DTLG_Param_DBTS_Coef}});
    });
    connect(cmd_Get_Weekly_Datalog, &QPushButton::clicked, this,
            &frmRZQProfileNBX2::cmd_Get_Weekly_Datalog_Click);
    connect(cmd_Set_Weekly_Datalog, &QPushButton::clicked, this, [this] {
        WriteButton(QStringLiteral("cmd_Set_Weekly_Datalog_Click"), QStringLiteral("SetWeeklyDatalog"),
                    {{CheckKind::ListItem, cbo_DTLG_Param_DOAW_Hour},
                     {CheckKind::ListItem, cbo_DTLG_Param_DOAW_Day}});
    });
    connect(cmd_Get_Monthly_Datalog, &QPushButton::clicked, this,
            &frmRZQProfileNBX2::cmd_Get_Monthly_Datalog_Click);
    connect(cmd_Set_Monthly_Datalog, &QPushButton::clicked, this, [this] {
        WriteButton(QStringLiteral("cmd_Set_Monthly_Datalog_Click"), QStringLiteral("SetMonthlyDatalog"),
                    {{CheckKind::ListItem, cbo_DTLG_Param_DOAM_Hour},
                     {CheckKind::ListItem, cbo_DTLG_Param_DOAM_Day}});
    });
    connect(cmd_SET_ALARM_CONFIG, &QPushButton::clicked, this,
            &frmRZQProfileNBX2::cmd_SET_ALARM_CONFIG_Click);
    connect(cmd_GET_Leaks, &QPushButton::clicked, this, [this] {
        Trap(QStringLiteral("cmd_GET_Leaks_Click"), [this](vb::Err&) {
            // A failed first read is said once: the second is not made.
            if (Run(QStringLiteral("GetFourInputsLowLeak"))) Run(QStringLiteral("GetFourInputsHighLeak"));
        });
    });
    connect(cmd_SET_Leaks, &QPushButton::clicked, this, &frmRZQProfileNBX2::cmd_SET_Leaks_Click);
    connect(cmd_GET_BatteryLifeParams, &QPushButton::clicked, this, [this] {
        RunButton(QStringLiteral("cmd_GET_BatteryLifeParams_Click"), QStringLiteral("GetBatteryLifeParams"));
        // Runs after a failed read as well, so it must cope with a module whose battery parameters
        // were not read.
        ShowBatteryCounter();
    });
    connect(cmd_SetTimeAffectationParameters, &QPushButton::clicked, this, [this] {
        WriteButton(QStringLiteral("cmd_SetTimeAffectationParameters_Click"),
                    QStringLiteral("SetTimeAffectation"),
                    {{CheckKind::NotEmpty, cbxTimeSlotActivation},
                     {CheckKind::NotEmpty, cbxTimeSlotDuration},
                     {CheckKind::NotEmpty, cbxTimeSlotGranularity}});
    });
    connect(cmd_GET_BACKFLOW, &QPushButton::clicked, this, &frmRZQProfileNBX2::cmd_GET_BACKFLOW_Click);

    const struct
    {
        QPushButton* button;
        QTreeWidget* list;
    } clears[] = {{cmdClearResults, lstvwDataLogResults},
                  {cmd_ClearExtDatalog, lstvwExtendedIndexResults},
                  {cmd_CLEAR_TXT_Alarms_Events_DSP_events, lstvwLeakEvents},
                  {cmd_CLEAR_TXT_Backflow, lstvwBackflow}};
    // The list itself is the receiver, so Qt drops the connection if the list is destroyed.
    // QTreeWidget::clear removes the rows and keeps the column headers.
    for (const auto& row : clears)
        connect(row.button, &QPushButton::clicked, row.list, &QTreeWidget::clear);

    // A selection, the binding's too, enables the operating-mode write.
    connect(cmbNbCounters, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) {
        // Index -1 means the selection was removed, for instance by clearing the list; that
        // neither enables the button nor disables it again.
        if (index >= 0) cmd_SET_OPERATING_MODE->setEnabled(true);
    });
    // The coefficient and the unit together make the period, so a change of either one redraws it.
    for (QComboBox* combo : {cbo_DTLG_Param_DBTS_Coef, cbo_DTLG_Param_DBTS_Unit})
        connect(combo, qOverload<int>(&QComboBox::currentIndexChanged), this,
                [this] { ShowDatalogPeriod(); });
    // The input number is captured by value, so the two combos of input 2 both call
    // CodePulseWeight(2). That method returns early while either of the two has no selection,
    // which covers the moment when just one is set.
    for (int i = 0; i < 4; ++i)
        for (QComboBox* combo : {cmbCoefPulse.at(i), cbxUnitPulse.at(i)})
            connect(combo, qOverload<int>(&QComboBox::currentIndexChanged), this,
                    [this, i] { CodePulseWeight(i); });
}

// For commands that need no check and no follow-up. Run's result is dropped here, so a caller that
// must act on success has to call Trap and Run itself, as the weekly and monthly reads do.
void frmRZQProfileNBX2::RunButton(const QString& handler, const QString& command)
{
    Trap(handler, [this, command](vb::Err&) { Run(command); });
}

// The checks run inside the same Trap as the command, so an error in either is handled under the
// button's handler name. When ChecksPass returns false the command is not run. Callers without
// number boxes leave the last argument out; cmd_SET_Leaks_Click passes an empty check list and
// numbers alone.
void frmRZQProfileNBX2::WriteButton(const QString& handler, const QString& command,
                                    const QList<WriteCheck>& checks, const QList<NumberBox>& numbers)
{
    Trap(handler, [this, command, checks, numbers](vb::Err&) {
        if (ChecksPass(checks, numbers)) Run(command);
    });
}

void frmRZQProfileNBX2::ReadOperatingMode()
{
    // Nothing is drawn until both answers are taken: a refused profile leaves the mode's boxes too.
    const std::function<void()> putBack = KeepBoundBoxes();
    // A failed mode read ends here without putBack; the boxes need restoring just when the mode
    // was read and the profile was then refused. KeepBoundBoxes has to come before this call,
    // since the answer may already change the bound boxes.
    if (!Run(QStringLiteral("GetOperationMode"))) return;
    if (!RunReportingFailure(QStringLiteral("GetProfile"))) return putBack();
    // The profile is drawn when the counter count is usable, while the backflow settings depend on
    // the profile code alone and are refreshed either way.
    if (RivloModule()->NbCountersOK()) ShowProfile();
    ShowBackflowSettings(RivloModule()->GetProfile());
}

void frmRZQProfileNBX2::cmd_GET_OPERATING_MODE_Click()
{
    Trap(QStringLiteral("cmd_GET_OPERATING_MODE_Click"), [this](vb::Err&) { ReadOperatingMode(); });
}

void frmRZQProfileNBX2::cmd_SET_OPERATING_MODE_Click()
{
    Trap(QStringLiteral("cmd_SET_OPERATING_MODE_Click"), [this](vb::Err&) {
        // The result is ignored on purpose of the next step: ShowProfile redraws from the module
        // after a refused write too.
        Run(QStringLiteral("SetOperationMode"));
        ShowProfile();
    });
}

void frmRZQProfileNBX2::cmd_SetNowTime_Click()
{
    // isHidden is true just for a widget hidden explicitly, so a picker on a page that is not in
    // front still gets the time. The time goes into the box; no command is run here.
    if (!DTP_Date->isHidden()) DTP_Date->setDateTime(platform::clock().Now());
}

void frmRZQProfileNBX2::cmd_GET_PULSE_WEIGHT_Click()
{
    Trap(QStringLiteral("cmd_GET_PULSE_WEIGHT_Click"), [this](vb::Err&) {
        // Set before Run, so the shared command name already matches while the command is running.
        mdlPulseWeight::strPulseMeterCommand = QStringLiteral("GetPulseWeight");
        Run(QStringLiteral("GetFourInputsPulseWeight"));
        // The lists are refilled before ShowPulseWeightSettings, which can select an entry just if
        // the list holds it. Both steps run even when the read failed.
        FillPulseWeightValues();
        ShowPulseWeightSettings();
    });
}

void frmRZQProfileNBX2::cmd_SET_PULSE_WEIGHT_Click()
{
    Trap(QStringLiteral("cmd_SET_PULSE_WEIGHT_Click"), [this](vb::Err&) {
        mdlPulseWeight::strPulseMeterCommand = QStringLiteral("SetPulseWeight");
        Run(QStringLiteral("SetFourInputsPulseWeight"));
        // The write needs no refill of the lists; the selections are set again from the module's
        // record, whatever the outcome of the write.
        ShowPulseWeightSettings();
    });
}

void frmRZQProfileNBX2::cmd_Get_Weekly_Datalog_Click()
{
    Trap(QStringLiteral("cmd_Get_Weekly_Datalog_Click"), [this](vb::Err&) {
        // Run comes first in the condition, so the text tested is the one left by the answer. A
        // successful read that leaves the day blank selects the first entry; a failed read or an
        // empty list leaves the box alone.
        if (Run(QStringLiteral("GetWeeklyDatalog")) && cbo_DTLG_Param_DOAW_Day->currentText().isEmpty() &&
            cbo_DTLG_Param_DOAW_Day->count() > 0)
            cbo_DTLG_Param_DOAW_Day->setCurrentIndex(0);
    });
}

void frmRZQProfileNBX2::cmd_Get_Monthly_Datalog_Click()
{
    Trap(QStringLiteral("cmd_Get_Monthly_Datalog_Click"), [this](vb::Err&) {
        // Same fallback as the weekly read, for the day of the month: entry 0 is chosen when the
        // read succeeded, the box is blank and the list has entries.
        if (Run(QStringLiteral("GetMonthlyDatalog")) && cbo_DTLG_Param_DOAM_Day->currentText().isEmpty() &&
            cbo_DTLG_Param_DOAM_Day->count() > 0)
            cbo_DTLG_Param_DOAM_Day->setCurrentIndex(0);
    });
}

void frmRZQProfileNBX2::cmd_SET_ALARM_CONFIG_Click()
{
    // The 1, 2 and 3 after the repeater boxes tell the check which repeater it is looking at. The
    // two number boxes are named by text id and accept AnyNumber(), so no narrower range is
    // applied to them here.
    WriteButton(
        QStringLiteral("cmd_SET_ALARM_CONFIG_Click"), QStringLiteral("SetAlarmConfiguration"),
        {{CheckKind::Decided, chkAlarmWireCutAndReedFault},
         {CheckKind::Decided, chkAlarmBatteryLife},
         {CheckKind::Decided, chkAlarmLowleak},
         {CheckKind::Decided, chkAlarmHighleak},
         {CheckKind::Decided, chkAlarmReverseLeak},
         {CheckKind::RepeaterAddress, txt_Alarm_Alarm_Config_REP1, 1},
         {CheckKind::RepeaterAddress, txt_Alarm_Alarm_Config_REP2, 2},
         {CheckKind::RepeaterAddress, txt_Alarm_Alarm_Config_REP3, 3},
         {CheckKind::TargetAddress, txt_Alarm_Alarm_Config_TARGET}},
        {{tbxNbCall, NumberBoxName({20682}), AnyNumber()}, {tbxNbLag, NumberBoxName({20684}), AnyNumber()}});
}

void frmRZQProfileNBX2::cmd_SET_Leaks_Click()
{
    // All four inputs, shown or not, each input's four boxes in turn, after the shared interval.
    QList<NumberBox> numbers = {ThresholdBetweenMeasures(true)};
    // Adds four boxes per input to the shared interval, 1 + 4 * 4 = 17 in total. The flag true
    // picks the high threshold, so the order is high value, low value, low time, high time.
    for (int i = 0; i < 4; ++i)
        numbers += {ThresholdValue(true, i), ThresholdValue(false, i), ThresholdTime(false, i),
                    ThresholdTime(true, i)};
    WriteButton(QStringLiteral("cmd_SET_Leaks_Click"), QStringLiteral("SetFourInputsLeaks"), {}, numbers);
}

void frmRZQProfileNBX2::cmd_GET_BACKFLOW_Click()
{
    Trap(QStringLiteral("cmd_GET_BACKFLOW_Click"), [this](vb::Err&) {
        // Upper-cased so that a profile held as "0b" matches "0B" below. Profile 08 reads by
        // monthly flag, 09, 0B and 0D read by events, and another profile runs no command.
        const QString profile = RivloModule()->GetProfile().toUpper();
        if (profile == QLatin1String("08"))
            Run(QStringLiteral("GetReverseLeakByMonthlyFlag"));
        else if (profile == QLatin1String("09") || profile == QLatin1String("0B") ||
                 profile == QLatin1String("0D"))
            Run(QStringLiteral("GetReverseLeakByEvents"));
    });
}

} // namespace profiles
