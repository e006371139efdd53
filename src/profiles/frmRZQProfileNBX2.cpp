/*
 * Builds the pulse meter editor for the NBX2 edition and keeps its controls in step with the
 * module. The constructor creates the pages, connects the buttons and registers the result lists
 * and date pickers with the edition frame. LoadFamily then fills the choices, and AfterBinding
 * shows the stored record before reading the profile from the module. Values reach the controls
 * through the frame engine, which is given the "pulse" attribute used in Fragments, so object
 * names and Index properties set while building must agree with that table. What the engine cannot
 * present by itself is worked out after its update.
 */
#include "profiles/frmRZQProfileNBX2.h"

#include "core/SharedTexts.h"
#include "core/mdlDate.h"
#include "core/ui/mdlFunctionsScreen.h"
#include "mainwindow/frmParametersDesign.h"
#include "model/colFields.h"
#include "platform/Vb.h"
#include "platform/ui/TabbedDialog.h"
#include "platform/ui/Twips.h"
#include "profiles/ProfileLists.h"
#include "profiles/RivloEditorParts.h"
#include "profiles/TriStateCheckBox.h"
#include "radio/clsRivlo.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTextEdit>
#include <QTreeWidget>

namespace profiles {

namespace {

// The added page width by which the read and write buttons move right, so they stay at the edge of
// the wider pages.
constexpr int kExtra = PulseMeterProfileFrame::kPageExtra;
constexpr int kReadLeft = 5160 + kExtra;
constexpr int kSetLeft = 6420 + kExtra;
constexpr int kButtonTop = 3540;
// Position of the backflow page among the main tabs, used both to build the page and to enable or
// disable its tab.
constexpr int kBackflowPage = 3;

// The width of the flag boxes, in twips.
constexpr int kFlagWidth = 4200;

// The defaults place a button in the common row at the bottom of a page, so most callers give just
// the left edge. Buttons inside a frame pass their own top.
QPushButton* button(QWidget* page, const char* name, int caption, int left, int top = kButtonTop,
                    int width = 1140)
{
    return design::Button(page, QString::fromLatin1(name), design::Id(caption), left, top, width, 375);
}

// Makes a flat result list without the tree's expand marks.
QTreeWidget* listView(QWidget* container, const char* name, int left, int top, int width, int height)
{
    auto* list = new QTreeWidget(container);
    list->setObjectName(QString::fromLatin1(name));
    list->setRootIsDecorated(false);
    // Starts with no columns, as a new QTreeWidget would otherwise show one with a default header
    // before there is a result.
    list->setColumnCount(0);
    twips::Move(list, left, top, width, height);
    return list;
}

QDateTimeEdit* datePicker(QWidget* container, const char* name, int left, int top, int width)
{
    auto* picker = new QDateTimeEdit(container);
    picker->setObjectName(QString::fromLatin1(name));
    picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    // At the zero date, the date not given, the box is empty.
    picker->setMinimumDateTime(mdlDate::ZeroDate());
    // Qt shows this text instead of the value while the picker stands at its minimum, so it
    // depends on the minimum set above. It is a blank and not an empty text, because an empty one
    // turns this display off.
    picker->setSpecialValueText(QStringLiteral(" "));
    twips::Move(picker, left, top, width, 315);
    return picker;
}

// A small question mark whose tooltip carries the explanation. An index of -1 marks a picture that
// is not part of a control array, and then no Index property is set.
QLabel* hint(QWidget* container, const char* name, int index, int tip, int left, int top)
{
    QLabel* picture =
        design::Label(container, QString::fromLatin1(name), QString(), left, top, 240, 240, false);
    // The label is 240 twips square, which is 16 pixels at 15 twips to the pixel, so the picture
    // is scaled to fill it.
    picture->setPixmap(QApplication::style()->standardPixmap(QStyle::SP_MessageBoxQuestion).scaled(16, 16));
    picture->setToolTip(design::Id(tip));
    if (index >= 0) picture->setProperty("Index", index);
    return picture;
}

// Boxes of one control array share an object name, and the Index property is what tells them
// apart, for instance when Fragments names a control and an index.
QLineEdit* arrayBox(QWidget* container, const char* name, int index, int left, int top, int width)
{
    QLineEdit* box = design::TextBox(container, QString::fromLatin1(name), left, top, width);
    box->setProperty("Index", index);
    return box;
}

} // namespace

// The order matters: the builders fill the member pointers that the calls after them hand on, so
// the lists and pickers have to be built before they are registered with the edition frame.
frmRZQProfileNBX2::frmRZQProfileNBX2(QWidget* parent) : EditionProfileFrame(kNBX2Edition, parent)
{
    BuildOperatingMode(generalPages.at(0));
    BuildApplicationStatus(generalPages.at(1));
    BuildDateAndTime(generalPages.at(2));
    BuildPulseWeight(generalPages.at(3));
    BuildDataLogging();
    BuildAlarms();
    BuildBackflow(SSTab1->widget(kBackflowPage));
    ConnectButtons();
    SetEditionList(EditionListKind::DataLog, lstvwDataLogResults);
    SetEditionList(EditionListKind::IndexHistory, lstvwExtendedIndexResults);
    SetEditionList(EditionListKind::LeakEvents, lstvwLeakEvents);
    SetEditionList(EditionListKind::Backflow, lstvwBackflow);
    SetEditionDate(EditionDatePicker::DTPicker2, DTPicker2);
    SetEditionDate(EditionDatePicker::DTPicker3, DTPicker3);
}

frmRZQProfileNBX2::~frmRZQProfileNBX2() = default;

void frmRZQProfileNBX2::BuildOperatingMode(QWidget* page)
{
    lblNbCounters = design::Label(page, QStringLiteral("lblNbCounters"), design::Id(20683), 120, 180, 2400,
                                  design::kLabelHeight, false);
    cmbNbCounters = design::Combo(page, QStringLiteral("cmbNbCounters"), 2640, 150, 1200);
    // Shows the number of inputs; the field holds it less one, which is each item's data.
    for (int inputs = 1; inputs <= 4; ++inputs)
        cmbNbCounters->addItem(QString::number(inputs), inputs - 1);
    // Adding the items made Qt select the first one. Taking the selection away again keeps the box
    // from claiming one input before the module's number is known.
    cmbNbCounters->setCurrentIndex(-1);
    // The number is for display, in line with its ShowsOnly entry in Fragments.
    cmbNbCounters->setEnabled(false);
    fr_Gen_DatMod =
        design::Frame(page, QStringLiteral("fr_Gen_DatMod"), design::Id(20575), 120, 600, 3960, 1680);
    Option1 = DataLogModeOptions(fr_Gen_DatMod, 300, 3720);
    chkReedDetect = FlagBox(page, "chkReedDetect", design::Id(20722), 4320, 180, kFlagWidth);
    chkWireCutDetect = FlagBox(page, "chkWireCutDetect", design::Id(20811), 4320, 540, kFlagWidth);
    chkLowLeakDetect = FlagBox(page, "chkLowLeakDetect", design::Id(20653), 4320, 900, kFlagWidth);
    chkHighLeakDetect = FlagBox(page, "chkHighLeakDetect", design::Id(20623), 4320, 1260, kFlagWidth);
    chkBubbleUpManagement = FlagBox(page, "chkBubbleUpManagement", QStringLiteral("Bubble-up management"),
                                    4320, 1620, kFlagWidth);
    Label11 = design::Label(page, QStringLiteral("Label11"), design::Id(20897), 120, 2520, 3960,
                            design::kLabelHeight, false);
    cbxBackflowDetectionMethod =
        design::Combo(page, QStringLiteral("cbxBackflowDetectionMethod"), 120, 2820, 5400);
    // The user does not choose the method; ShowBackflowSettings selects it from the module's
    // profile.
    cbxBackflowDetectionMethod->setEnabled(false);
    cmd_GET_OPERATING_MODE = button(page, "cmd_GET_OPERATING_MODE", 20605, kReadLeft);
    cmd_SET_OPERATING_MODE = button(page, "cmd_SET_OPERATING_MODE", 20748, kSetLeft);
    // The write starts out disabled, so the page's values cannot be sent before something has
    // enabled it.
    cmd_SET_OPERATING_MODE->setEnabled(false);
}

void frmRZQProfileNBX2::BuildApplicationStatus(QWidget* page)
{
    chkWireCutA = FlagBox(page, "chkWireCutA", design::Id(20809), 240, 240, kFlagWidth);
    chkWireCutB = FlagBox(page, "chkWireCutB", design::Id(20810), 240, 600, kFlagWidth);
    chkReedFaultAORWireCutC =
        FlagBox(page, "chkReedFaultAORWireCutC", design::Id(20724), 240, 960, kFlagWidth);
    chkReedFaultBORWireCutD =
        FlagBox(page, "chkReedFaultBORWireCutD", design::Id(20725), 240, 1320, kFlagWidth);
    chkLowLeak = FlagBox(page, "chkLowLeak", design::Id(20654), 4680, 240, kFlagWidth);
    chkHighLeak = FlagBox(page, "chkHighLeak", design::Id(20624), 4680, 600, kFlagWidth);
    // Enabled or disabled later by ShowBackflowSettings, depending on whether the profile has
    // backflow detection.
    chkReverseLeak = FlagBox(page, "chkReverseLeak", design::Id(20736), 4680, 960, kFlagWidth);
    chkBatteryLife = FlagBox(page, "chkBatteryLife", design::Id(20551), 4680, 1320, kFlagWidth);
    cmd_GET_APPLICATIVE_STATUS = button(page, "cmd_GET_APPLICATIVE_STATUS", 20605, kReadLeft);
    cmd_SET_APPLICATIVE_STATUS = button(page, "cmd_SET_APPLICATIVE_STATUS", 20748, kSetLeft);
}

void frmRZQProfileNBX2::BuildDateAndTime(QWidget* page)
{
    frDateAndTime =
        design::Frame(page, QStringLiteral("frDateAndTime"), design::Id(20580), 120, 120, 6000, 1200);
    lblDate = design::Label(frDateAndTime, QStringLiteral("lblDate"), design::Id(20580), 120, 390, 1800,
                            design::kLabelHeight, false);
    DTP_Date = datePicker(frDateAndTime, "DTP_Date", 2040, 360, 3000);
    cmd_GET_DATE = button(page, "cmd_GET_DATE", 20605, kReadLeft);
    cmd_SET_DATE = button(page, "cmd_SET_DATE", 20748, kSetLeft);
    cmd_SetNowTime = button(page, "cmd_SetNowTime", 20925, 6360, 480, 1500);
}

// Each of the four rows has two lists for the user and two disabled boxes. The boxes, not the
// lists, are tied to the module's value and unit fields in Fragments, and ShowProfile calls
// ShowPulseWeightSettings once they are filled.
void frmRZQProfileNBX2::BuildPulseWeight(QWidget* page)
{
    Label8 = design::Label(page, QStringLiteral("Label8"), design::Id(20630), 1560, 240, 1500,
                           design::kLabelHeight, false);
    Label6 = design::Label(page, QStringLiteral("Label6"), design::Id(20787), 3240, 240, 1800,
                           design::kLabelHeight, false);
    // The position in this array is the unit code, and the power of ten is the code less 6: code 0
    // is 10^-6 of a cubic metre, a millilitre, code 3 is a litre and code 6 a full cubic metre.
    // Changing the order would change the meaning of the codes.
    const char* const units[] = {"ml  (10^-6)", "cl  (10^-5)", "dl  (10^-4)", "L   (10^-3)",
                                 "daL (10^-2)", "hL  (10^-1)", "m³  (10^0)"};
    for (int i = 0; i < 4; ++i) {
        const int top = 600 + 450 * i;
        // The four captions have consecutive text numbers, so row i takes 20555 + i, from 20555 to
        // 20558.
        QLabel* label = design::Label(page, QStringLiteral("lblInputs"), design::Id(20555 + i), 120, top + 30,
                                      1320, design::kLabelHeight, false);
        label->setProperty("Index", i);
        lblInputs.append(label);
        QComboBox* coefficient = design::Combo(page, QStringLiteral("cmbCoefPulse"), 1560, top, 1500);
        coefficient->setProperty("Index", i);
        cmbCoefPulse.append(coefficient);
        QComboBox* unit = design::Combo(page, QStringLiteral("cbxUnitPulse"), 3240, top, 1800);
        unit->setProperty("Index", i);
        for (int code = 0; code < 7; ++code)
            unit->addItem(QString::fromUtf8(units[code]), code);
        // Undoes Qt's selection of the first item, so a row does not show millilitres before its
        // unit is known.
        unit->setCurrentIndex(-1);
        cbxUnitPulse.append(unit);
        QLineEdit* value = arrayBox(page, "txtCoefPulse", i, 5280, top, 900);
        // Disabled because the box just receives the bound field's value; its entry in Fragments
        // forces it visible.
        value->setEnabled(false);
        txtCoefPulse.append(value);
        QLineEdit* code = arrayBox(page, "txtUnitPulse", i, 6300, top, 900);
        code->setEnabled(false);
        txtUnitPulse.append(code);
    }
    cmd_GET_PULSE_WEIGHT = button(page, "cmd_GET_PULSE_WEIGHT", 20605, kReadLeft);
    cmd_SET_PULSE_WEIGHT = button(page, "cmd_SET_PULSE_WEIGHT", 20748, kSetLeft);
}

void frmRZQProfileNBX2::BuildDataLogging()
{
    QWidget* logged = dataLoggingPages.at(0);
    lstvwDataLogResults = listView(logged, "lstvwDataLogResults", 120, 120, 9000, 2880);
    // Shares its place with DTPicker3 made next. ShowNoDateLabels shows one and hides the other,
    // and the extended index page pairs lblNoDate2 with DTPicker2 in the same way.
    lblNoDate =
        design::Label(logged, QStringLiteral("lblNoDate"), design::Id(sharedtexts::kDateNotInitialized), 120,
                      3150, 3000, design::kLabelHeight, false);
    DTPicker3 = datePicker(logged, "DTPicker3", 120, 3120, 3000);
    cmd_GET_Datalog = button(logged, "cmd_GET_Datalog", 20610, 3360, kButtonTop, 3000);
    cmdClearResults = button(logged, "cmdClearResults", 20501, kSetLeft);

    QWidget* extended = dataLoggingPages.at(1);
    lstvwExtendedIndexResults = listView(extended, "lstvwExtendedIndexResults", 120, 120, 9000, 2880);
    lblNoDate2 =
        design::Label(extended, QStringLiteral("lblNoDate2"), design::Id(sharedtexts::kDateNotInitialized),
                      120, 3150, 3000, design::kLabelHeight, false);
    DTPicker2 = datePicker(extended, "DTPicker2", 120, 3120, 3000);
    cmd_Get_Extended_Index = button(extended, "cmd_Get_Extended_Index", 20613, 3360, kButtonTop, 3000);
    cmd_ClearExtDatalog = button(extended, "cmd_ClearExtDatalog", 20501, kSetLeft);

    BuildDatalogParameters(dataLoggingPages.at(2));
}

// Builds one frame for each way of logging: at a fixed period, once a week and once a month.
// Fragments shows a frame by the DatalogMode field, 01, 10 or 11 in that order, and gives the
// frames the field values to edit.
void frmRZQProfileNBX2::BuildDatalogParameters(QWidget* page)
{
    fraDataloggingParameters = design::Frame(page, QStringLiteral("fraDataloggingParameters"),
                                             design::Id(20576), 60, 60, 9120, 3360);
    fr_DTLG_Param_DBTS = design::Frame(fraDataloggingParameters, QStringLiteral("fr_DTLG_Param_DBTS"),
                                       design::Id(20782), 120, 270, 3840, 2580);
    QGroupBox* start = design::Frame(fr_DTLG_Param_DBTS, QStringLiteral("fraDBTSStart"), design::Id(20762),
                                     120, 240, 3600, 660);
    cbo_DTLG_Param_DBTS_Hour =
        EditableCombo(start, QStringLiteral("cbo_DTLG_Param_DBTS_Hour"), 120, 270, 1200);
    cbo_DTLG_Param_DBTS_Min =
        EditableCombo(start, QStringLiteral("cbo_DTLG_Param_DBTS_Min"), 1440, 270, 1200);
    QGroupBox* period = design::Frame(fr_DTLG_Param_DBTS, QStringLiteral("fraDBTSPeriod"), design::Id(20700),
                                      120, 960, 3600, 1140);
    design::Label(period, QStringLiteral("lblDBTSCoef"), design::Id(20564), 120, 270, 1200,
                  design::kLabelHeight, false);
    design::Label(period, QStringLiteral("lblDBTSUnit"), design::Id(20787), 1440, 270, 1200,
                  design::kLabelHeight, false);
    cbo_DTLG_Param_DBTS_Coef =
        EditableCombo(period, QStringLiteral("cbo_DTLG_Param_DBTS_Coef"), 120, 570, 1200);
    cbo_DTLG_Param_DBTS_Unit =
        design::Combo(period, QStringLiteral("cbo_DTLG_Param_DBTS_Unit"), 1440, 570, 1200);
    txt_DTLG_Param_DBTS_Period =
        design::TextBox(period, QStringLiteral("txt_DTLG_Param_DBTS_Period"), 2760, 570, 720);
    // Worked out by ShowDatalogPeriod from the coefficient and the unit, so typing in it would
    // have no meaning.
    txt_DTLG_Param_DBTS_Period->setReadOnly(true);
    cmd_Get_Datalog_Period = button(fr_DTLG_Param_DBTS, "cmd_Get_Datalog_Period", 20605, 1320, 2160);
    cmd_Set_Datalog_Period = button(fr_DTLG_Param_DBTS, "cmd_Set_Datalog_Period", 20748, 2580, 2160);

    // Describes a frame with a day, an hour and a read and write button. The weekly and the
    // monthly frame differ only in names, captions and place, so one loop builds both and stores
    // the controls through these pointers to the members.
    struct Schedule
    {
        QGroupBox** frame;
        const char* name;
        int caption;
        int left;
        QComboBox** day;
        const char* dayName;
        int dayCaption;
        QComboBox** hour;
        const char* hourName;
        QPushButton** read;
        const char* readName;
        QPushButton** write;
        const char* writeName;
    };
    const Schedule schedules[] = {
        {&fr_DTLG_Param_DOAW, "fr_DTLG_Param_DOAW", 20693, 4080, &cbo_DTLG_Param_DOAW_Day,
         "cbo_DTLG_Param_DOAW_Day", 20584, &cbo_DTLG_Param_DOAW_Hour, "cbo_DTLG_Param_DOAW_Hour",
         &cmd_Get_Weekly_Datalog, "cmd_Get_Weekly_Datalog", &cmd_Set_Weekly_Datalog,
         "cmd_Set_Weekly_Datalog"},
        {&fr_DTLG_Param_DOAM, "fr_DTLG_Param_DOAM", 20692, 6600, &cbo_DTLG_Param_DOAM_Day,
         "cbo_DTLG_Param_DOAM_Day", 20583, &cbo_DTLG_Param_DOAM_Hour, "cbo_DTLG_Param_DOAM_Hour",
         &cmd_Get_Monthly_Datalog, "cmd_Get_Monthly_Datalog", &cmd_Set_Monthly_Datalog,
         "cmd_Set_Monthly_Datalog"}};
    for (const Schedule& s : schedules) {
        *s.frame = design::Frame(fraDataloggingParameters, QString::fromLatin1(s.name), design::Id(s.caption),
                                 s.left, 270, 2400, 2580);
        // Named after its list with "_Label" added, which gives the label an object name of its
        // own.
        design::Label(*s.frame, QString::fromLatin1(s.dayName) + QStringLiteral("_Label"),
                      design::Id(s.dayCaption), 120, 300, 1800, design::kLabelHeight, false);
        *s.day = EditableCombo(*s.frame, QString::fromLatin1(s.dayName), 120, 600, 1200);
        *s.hour = EditableCombo(*s.frame, QString::fromLatin1(s.hourName), 120, 1200, 1200);
        *s.read = button(*s.frame, s.readName, 20605, 60, 2160);
        *s.write = button(*s.frame, s.writeName, 20748, 1230, 2160);
    }
    hint(fr_DTLG_Param_DOAW, "imgDayOfWeekHint", -1, 20895, 1440, 630);
    design::Label(page, QStringLiteral("Label12"), design::Id(20896), 120, 3600, 2400, design::kLabelHeight,
                  false);
    Text6 = design::TextBox(page, QStringLiteral("Text6"), 2640, 3570, 1200);
}

// Fills the five alarm pages in order: leak thresholds, alarm configuration, leak events, battery
// life and time slots. The first gets just its two buttons here.
void frmRZQProfileNBX2::BuildAlarms()
{
    QWidget* thresholds = alarmPages.at(0);
    cmd_GET_Leaks = button(thresholds, "cmd_GET_Leaks", 20605, kReadLeft);
    cmd_SET_Leaks = button(thresholds, "cmd_SET_Leaks", 20748, kSetLeft);

    QWidget* configuration = alarmPages.at(1);
    BuildAlarmFlags(configuration, 180, 360, 5100);
    design::Label(configuration, QStringLiteral("lbltbxNbCall"), design::Id(20682), 120, 2130, 2400,
                  design::kLabelHeight, false);
    tbxNbCall = design::TextBox(configuration, QStringLiteral("tbxNbCall"), 2640, 2100, 900);
    // This value and the 60 below are starting values. Neither box has an entry in Fragments, so
    // the engine's update does not replace them.
    tbxNbCall->setText(QStringLiteral("3"));
    design::Label(configuration, QStringLiteral("lbltbxNbLag"), design::Id(20684), 120, 2580, 2400,
                  design::kLabelHeight, false);
    tbxNbLag = design::TextBox(configuration, QStringLiteral("tbxNbLag"), 2640, 2550, 900);
    tbxNbLag->setText(QStringLiteral("60"));
    cmd_GET_ALARM_CONFIG = button(configuration, "cmd_GET_ALARM_CONFIG", 20605, kReadLeft);
    cmd_SET_ALARM_CONFIG = button(configuration, "cmd_SET_ALARM_CONFIG", 20748, kSetLeft);

    QWidget* events = alarmPages.at(2);
    QGroupBox* table = design::Frame(events, QStringLiteral("fr_Alarms_AlarmEvents_DSP"), design::Id(20523),
                                     60, 60, 9120, 3300);
    lstvwLeakEvents = listView(table, "lstvwLeakEvents", 120, 270, 8880, 2910);
    // Lies over lstvwLeakEvents in the same rectangle, so only one of the two views can be in use
    // at a time.
    txt_Alarms_Events_DSP_events =
        design::RichText(table, QStringLiteral("txt_Alarms_Events_DSP_events"), 120, 270, 8880, 2910);
    cmd_GET_LEAK_EVENTS = button(events, "cmd_GET_LEAK_EVENTS", 20712, 3360, kButtonTop, 3000);
    cmd_CLEAR_TXT_Alarms_Events_DSP_events =
        button(events, "cmd_CLEAR_TXT_Alarms_Events_DSP_events", 20562, kSetLeft);

    QWidget* battery = alarmPages.at(3);
    QGroupBox* counter = design::Frame(battery, QStringLiteral("fraBatteryLifeCounter"), design::Id(20553),
                                       120, 120, 4200, 780);
    txt_GetBatteryLifeCounter =
        design::TextBox(counter, QStringLiteral("txt_GetBatteryLifeCounter"), 120, 330, 3900);
    // Shows the remaining battery life as a percentage, written by ShowBatteryCounter, and is
    // never sent back as typed text.
    txt_GetBatteryLifeCounter->setReadOnly(true);
    QGroupBox* date =
        design::Frame(battery, QStringLiteral("fraBatteryLifeDate"), design::Id(20597), 4500, 120, 4200, 780);
    txt_GetBatteryLifeDate = design::TextBox(date, QStringLiteral("txt_GetBatteryLifeDate"), 120, 330, 3900);
    txt_GetBatteryLifeDate->setReadOnly(true);
    cmd_GET_BatteryLifeParams = button(battery, "cmd_GET_BatteryLifeParams", 20605, kSetLeft);

    QWidget* timeSlots = alarmPages.at(4);
    // Each row ties a member pointer to its object name and caption. The loop places row i 480
    // lower than the one before, with the labels at 270, 750 and 1230.
    const struct
    {
        QComboBox** combo;
        const char* name;
        int caption;
    } combos[] = {{&cbxTimeSlotActivation, "cbxTimeSlotActivation", 30177},
                  {&cbxTimeSlotDuration, "cbxTimeSlotDuration", 30176},
                  {&cbxTimeSlotGranularity, "cbxTimeSlotGranularity", 30175}};
    for (int i = 0; i < 3; ++i) {
        design::Label(timeSlots, QStringLiteral("lbl") + QString::fromLatin1(combos[i].name),
                      design::Id(combos[i].caption), 120, 270 + 480 * i, 3600, design::kLabelHeight, false);
        *combos[i].combo =
            design::Combo(timeSlots, QString::fromLatin1(combos[i].name), 3840, 240 + 480 * i, 3000);
    }
    cmd_GetTimeAffectationParameters =
        button(timeSlots, "cmd_GetTimeAffectationParameters", 20605, kReadLeft);
    cmd_SetTimeAffectationParameters = button(timeSlots, "cmd_SetTimeAffectationParameters", 20748, kSetLeft);
}

// The table ends at 60 + 3900 = 3960, below the usual button row at 3540, so both buttons are
// given a top of 4080 instead of the default.
void frmRZQProfileNBX2::BuildBackflow(QWidget* page)
{
    QGroupBox* table =
        design::Frame(page, QStringLiteral("fraBackflow"), design::Id(20898), 60, 60, 9240, 3900);
    lstvwBackflow = listView(table, "lstvwBackflow", 120, 270, 9000, 3510);
    cmd_GET_BACKFLOW = button(page, "cmd_GET_BACKFLOW", 20899, 3480, 4080, 3000);
    cmd_CLEAR_TXT_Backflow = button(page, "cmd_CLEAR_TXT_Backflow", 20562, kSetLeft + 120, 4080);
}

// --- Opening ---

void frmRZQProfileNBX2::LoadFamily(vb::Err&)
{
    FillLists();
    // The caption in the language, the module's name in place of the family's, as every editor's.
    setWindowTitle(CaptionWithName(RivloModule()->Name()));
}

// Sets the ranges the user can pick from: coefficients 1 to 63, hours 0 to 23, minutes 0 to 59,
// weekdays 0 to 6 and days of the month 1 to 28. Stopping at 28 keeps to days that exist in every
// month, February included.
void frmRZQProfileNBX2::FillLists()
{
    FillRepeaterCounts();
    FillList(cbo_DTLG_Param_DBTS_Coef, NumberItems(1, 63, false));
    for (QComboBox* hours : {cbo_DTLG_Param_DBTS_Hour, cbo_DTLG_Param_DOAW_Hour, cbo_DTLG_Param_DOAM_Hour})
        FillList(hours, NumberItems(0, 23, false));
    FillList(cbo_DTLG_Param_DBTS_Min, NumberItems(0, 59, false));
    FillList(cbo_DTLG_Param_DOAW_Day, NumberItems(0, 6, false));
    FillList(cbo_DTLG_Param_DOAM_Day, NumberItems(1, 28, false));
    FillPulseWeightValues();
}

void frmRZQProfileNBX2::AfterBinding()
{
    // Shows what is already known before the module is asked, so the window is filled even if the
    // read after it fails. The display runs in a Trap of its own, apart from that read.
    Trap(QStringLiteral("ShowProfile"), [this](vb::Err&) { ShowProfile(); });
    // The answer carries the operation mode: a count the stored record did not know shows now.
    if (RunReportingFailure(QStringLiteral("GetProfile"))) ShowInputs();
    // Runs whether or not the read succeeded, and after it, so that a profile just received
    // decides about the backflow page.
    ShowBackflowSettings(RivloModule()->GetProfile());
}

// Redraws the whole window from the module's record. The steps are ordered: dates are reset, the
// number of inputs is obtained, the engine fills the bound controls, and the battery and pulse
// weight displays come last because they build on what it wrote.
void frmRZQProfileNBX2::ShowProfile()
{
    // Reading the operating mode can lead back into this method. The flag tells the inner call not
    // to start another read, and the earlier value is kept so that the inner call does not clear
    // the flag for the outer one.
    const bool again = m_showingProfile;
    m_showingProfile = true;
    // Resets both dates before the update, so a date from an earlier display does not linger when
    // the record holds none.
    for (QDateTimeEdit* picker : {DTPicker2, DTPicker3})
        picker->setDateTime(mdlDate::ZeroDate());
    ShowNoDateLabels(DTPicker3, lblNoDate);
    ShowNoDateLabels(DTPicker2, lblNoDate2);
    txt_GetBatteryLifeDate->setText(Text(sharedtexts::kDateNotInitialized));
    const std::shared_ptr<clsRivlo> module = RivloModule();
    // The read shows the profile itself once the number is there; this display then goes on.
    if (!module->NbCountersOK() && !again) ReadOperatingMode();
    // Needs the number of inputs, so it comes after the read that may have just supplied it.
    ShowInputs();
    // Without a description file the module has no fields to show.
    vb::Err err;
    // The engine is null in two cases, when there are no fields or when none is installed. The
    // update is then skipped, but the displays after it still run.
    FrameEngine* engine = module->Fields() ? frameEngine::Installed(err) : nullptr;
    if (engine) engine->UpdateFormFromFieldsCollection(this, module->Fields(), QStringLiteral("pulse"));
    // The box is also bound to the raw counter field, so this must follow the update; the other
    // way round the engine would put the raw counter over the percentage.
    ShowBatteryCounter();
    ShowPulseWeightSettings();
    m_showingProfile = again;
}

// Hides or shows the leak threshold and pulse weight controls of the last two inputs, at positions
// 2 and 3. They go together: with 2 inputs both are hidden, with 3 both are already shown.
void frmRZQProfileNBX2::ShowInputs()
{
    const bool inputsCD = RivloModule()->NbCounters() >= 3;
    for (int i : {2, 3})
        for (QWidget* control :
             {static_cast<QWidget*>(txt_HLS_Value.at(i)), static_cast<QWidget*>(txt_HLS_Time.at(i)),
              static_cast<QWidget*>(txt_LLS_Value.at(i)), static_cast<QWidget*>(txt_LLS_Time.at(i)),
              static_cast<QWidget*>(lblInputs.at(i)), static_cast<QWidget*>(cbxUnitPulse.at(i)),
              static_cast<QWidget*>(cmbCoefPulse.at(i))})
            control->setVisible(inputsCD);
    // The second label of each pair heads the controls of the last two inputs and follows them.
    Label60.at(1)->setVisible(inputsCD);
    Label59.at(1)->setVisible(inputsCD);
}

// Shows the battery counter as a percentage. Without fields, or without this field among them, an
// empty text goes into the conversion, so the box is always rewritten and keeps no old value.
void frmRZQProfileNBX2::ShowBatteryCounter()
{
    const std::shared_ptr<colFields> fields = RivloModule()->Fields();
    const FieldRef field = fields ? fields->Item(QStringLiteral("BatteryLifeCounter")) : nullptr;
    // Takes up an error of NormalValue without passing it on, so an unreadable counter does not
    // stop the rest of the display.
    vb::Err lenient;
    const QString normal = field ? vb::CStr(field->NormalValue(&lenient)) : QString();
    txt_GetBatteryLifeCounter->setText(mdlFunctions::CounterToPercent(normal));
}

// Works out the logging period from the two lists and shows it in hours and minutes. With either
// text empty the result is cleared, so no period from an earlier choice remains.
void frmRZQProfileNBX2::ShowDatalogPeriod()
{
    const QString coefficient = cbo_DTLG_Param_DBTS_Coef->currentText();
    const QString unit = cbo_DTLG_Param_DBTS_Unit->currentText();
    if (coefficient.isEmpty() || unit.isEmpty()) {
        txt_DTLG_Param_DBTS_Period->clear();
        return;
    }
    // The unit's text has to begin with its length in minutes, followed by a blank: coefficient 6
    // with a unit starting "15 " makes 90 minutes. Text that is not a number counts as 0, since
    // toInt() returns 0 on failure.
    const int minutes = coefficient.toInt() * unit.section(QLatin1Char(' '), 0, 0).toInt();
    // 90 minutes become 1H30 and 5 minutes 0H05, followed by the closing text. The minutes are
    // padded to two digits, as 0H5 could be misread.
    txt_DTLG_Param_DBTS_Period->setText(QString::number(minutes / 60) + QLatin1Char('H') +
                                        QStringLiteral("%1").arg(minutes % 60, 2, 10, QLatin1Char('0')) +
                                        Text(20675));
}

// The zero date stands for no date. Exactly one of the two controls is shown, which lets them
// share one place on the page.
void frmRZQProfileNBX2::ShowNoDateLabels(QDateTimeEdit* picker, QLabel* label)
{
    const bool noDate = picker->dateTime() == mdlDate::ZeroDate();
    picker->setVisible(!noDate);
    label->setVisible(noDate);
}

// Sets the reverse leak flag, the backflow tab and the detection method together from the module's
// profile code. A code that is in none of the rows changes nothing.
void frmRZQProfileNBX2::ShowBackflowSettings(const QString& profile)
{
    struct Row
    {
        QStringList bytes;
        bool available;
        int method;
    };
    // Each row lists profile codes, whether backflow is available and the position of the method
    // in the combo box. Profile "0b" is raised to "0B", matches the third row and so opens the tab
    // and selects position 4.
    const Row rows[] = {{{"00", "10", "20"}, false, 2}, {{"08"}, true, 3}, {{"09", "0B", "0D"}, true, 4}};
    for (const Row& row : rows) {
        if (!row.bytes.contains(profile.toUpper())) continue;
        chkReverseLeak->setEnabled(row.available);
        // Filled by SetTabEnabled and not looked at afterwards, so a failure there does not keep
        // the method from being selected.
        vb::Err err;
        SSTab1->SetTabEnabled(kBackflowPage, row.available, &err);
        // The method is a position in a list filled elsewhere. Position 4 needs at least five
        // items; with fewer, the selection stays as it is.
        if (row.method < cbxBackflowDetectionMethod->count())
            cbxBackflowDetectionMethod->setCurrentIndex(row.method);
        return;
    }
}

} // namespace profiles

namespace profiles {

// Every bound control of the window and its fragment; the profile attribute is "pulse".
QList<ControlFragment> frmRZQProfileNBX2::Fragments() const
{
    // Each entry gives a control's object name, its Index or -1 for a single control, and the
    // fragment naming its field. A control renamed in a builder must be renamed here too. The
    // weekly and monthly lists share the DayOfWeekOrMonth and hour fields, which works because
    // their frames have different DatalogMode conditions, so the mode decides which one is shown.
    // Both log lists likewise share XDatalogTable. The table is static and so is built once, at
    // the first call.
    static const QList<ControlFragment> kFragments = {
        {"cmbNbCounters", -1, R"(<id pulse="NbCounters" />)", FragmentUse::ShowsOnly},
        {"lblNbCounters", -1, R"(<id pulse="NbCounters" />)"},
        {"fr_Gen_DatMod", -1, R"(<id pulse="DatalogMode" />)"},
        {"chkReedDetect", -1, R"(<id pulse="ReedFaultDetect" />)"},
        {"chkWireCutDetect", -1, R"(<id pulse="WireCutDetect" />)"},
        {"chkLowLeakDetect", -1, R"(<id pulse="LowLeakDetect" />)"},
        {"chkHighLeakDetect", -1, R"(<id pulse="HighLeakDetect" />)"},
        {"chkBubbleUpManagement", -1, R"(<id pulse="BubbleActivated" />)"},
        {"cbxBackflowDetectionMethod", -1, R"(<id pulse="BackflowDetectionMethod" />)"},
        {"chkWireCutA", -1, R"(<id pulse="WireCutA" />)"},
        {"chkWireCutB", -1, R"(<id pulse="WireCutB" />)"},
        {"chkReedFaultAORWireCutC", -1, R"(<id pulse="ReedFaultAORWireCutC" />)"},
        {"chkReedFaultBORWireCutD", -1, R"(<id pulse="ReedFaultBORWireCutD" />)"},
        {"chkLowLeak", -1, R"(<id pulse="LowLeak" />)"},
        {"chkHighLeak", -1, R"(<id pulse="HighLeak" />)"},
        {"chkReverseLeak", -1, R"(<id pulse="ReverseLeak" />)"},
        {"chkBatteryLife", -1, R"(<id pulse="BatteryLife" />)"},
        {"DTP_Date", -1, R"(<id pulse="Date" />)"},
        {"lblDate", -1, R"(<id pulse="Date" />)"},
        {"txtCoefPulse", 0, R"(<id pulse="ValueA" forceVisibility="True" />)"},
        {"txtCoefPulse", 1, R"(<id pulse="ValueB" forceVisibility="True" />)"},
        {"txtCoefPulse", 2, R"(<id pulse="ValueC" forceVisibility="True" />)"},
        {"txtCoefPulse", 3, R"(<id pulse="ValueD" forceVisibility="True" />)"},
        {"txtUnitPulse", 0, R"(<id pulse="UnitA" forceVisibility="True" />)"},
        {"txtUnitPulse", 1, R"(<id pulse="UnitB" forceVisibility="True" />)"},
        {"txtUnitPulse", 2, R"(<id pulse="UnitC" forceVisibility="True" />)"},
        {"txtUnitPulse", 3, R"(<id pulse="UnitD" forceVisibility="True" />)"},
        {"lstvwDataLogResults", -1, R"(<id pulse="XDatalogTable" />)"},
        {"lstvwExtendedIndexResults", -1, R"(<id pulse="XDatalogTable" />)"},
        {"DTPicker3", -1, R"(<id pulse="LastLoggedIndexDate" />)"},
        {"DTPicker2", -1, R"(<id pulse="LastLoggedExtendedIndexDate" />)"},
        {"Text6", -1, R"(<id pulse="DatalogNbRecords" />)"},
        {"fr_DTLG_Param_DBTS", -1,
         R"(<id condition="DatalogMode" conditionValue="01" forceVisibility="True" />)"},
        {"fr_DTLG_Param_DOAW", -1,
         R"(<id condition="DatalogMode" conditionValue="10" forceVisibility="True" />)"},
        {"fr_DTLG_Param_DOAM", -1,
         R"(<id condition="DatalogMode" conditionValue="11" forceVisibility="True" />)"},
        {"cbo_DTLG_Param_DBTS_Hour", -1, R"(<id pulse="DatalogStart" />)"},
        {"cbo_DTLG_Param_DBTS_Min", -1, R"(<id pulse="DatalogStartMinute" />)"},
        {"cbo_DTLG_Param_DBTS_Coef", -1, R"(<id pulse="Coef" />)"},
        {"cbo_DTLG_Param_DBTS_Unit", -1, R"(<id pulse="Unit" />)"},
        {"cbo_DTLG_Param_DOAW_Day", -1, R"(<id pulse="DayOfWeekOrMonth" />)"},
        {"cbo_DTLG_Param_DOAM_Day", -1, R"(<id pulse="DayOfWeekOrMonth" />)"},
        {"cbo_DTLG_Param_DOAW_Hour", -1, R"(<id pulse="TimeOfDatalogIf1PerMonthOrWeek" />)"},
        {"cbo_DTLG_Param_DOAM_Hour", -1, R"(<id pulse="TimeOfDatalogIf1PerMonthOrWeek" />)"},
        {"txt_HLS_TBM", -1, R"(<id pulse="TimeBetweenMeasures" />)"},
        {"txt_HLS_Value", 0, R"(<id pulse="HighLeakA" />)"},
        {"txt_HLS_Value", 1, R"(<id pulse="HighLeakB" />)"},
        {"txt_HLS_Value", 2, R"(<id pulse="HighLeakC" />)"},
        {"txt_HLS_Value", 3, R"(<id pulse="HighLeakD" />)"},
        {"txt_HLS_Time", 0, R"(<id pulse="HighLeakPeriodA" />)"},
        {"txt_HLS_Time", 1, R"(<id pulse="HighLeakPeriodB" />)"},
        {"txt_HLS_Time", 2, R"(<id pulse="HighLeakPeriodC" />)"},
        {"txt_HLS_Time", 3, R"(<id pulse="HighLeakPeriodD" />)"},
        {"txt_LLS_Value", 0, R"(<id pulse="LowLeakA" />)"},
        {"txt_LLS_Value", 1, R"(<id pulse="LowLeakB" />)"},
        {"txt_LLS_Value", 2, R"(<id pulse="LowLeakC" />)"},
        {"txt_LLS_Value", 3, R"(<id pulse="LowLeakD" />)"},
        {"txt_LLS_Time", 0, R"(<id pulse="LowLeakPeriodA" />)"},
        {"txt_LLS_Time", 1, R"(<id pulse="LowLeakPeriodB" />)"},
        {"txt_LLS_Time", 2, R"(<id pulse="LowLeakPeriodC" />)"},
        {"txt_LLS_Time", 3, R"(<id pulse="LowLeakPeriodD" />)"},
        {"Label60", 0, R"(<id pulse="" />)"},
        {"Label59", 0, R"(<id pulse="" />)"},
        {"Label60", 1, R"(<id pulse="" />)"},
        {"Label59", 1, R"(<id pulse="" />)"},
        {"fr_LLS_Alarm_SensorA_Value", -1, R"(<id pulse="" />)"},
        {"fr_LLS_Alarm_SensorA_Time", -1, R"(<id pulse="" />)"},
        {"fr_HLS_Alarm_SensorA_Value", -1, R"(<id pulse="" />)"},
        {"fr_HLS_Alarm_SensorA_Time", -1, R"(<id pulse="" />)"},
        {"imgTimeHint", 0, R"(<id pulse="" />)"},
        {"imgTimeHint", 1, R"(<id pulse="" />)"},
        {"imgValueHint", 0, R"(<id />)"},
        {"imgValueHint", 1, R"(<id />)"},
        {"txt_Alarms_Events_DSP_events", -1, R"(<id old="AlarmEvents" />)"},
        {"chkAlarmWireCutAndReedFault", -1, R"(<id pulse="AlarmWireCutAndReedFault" />)"},
        {"chkAlarmBatteryLife", -1, R"(<id pulse="AlarmBatteryLife" />)"},
        {"chkAlarmLowleak", -1, R"(<id pulse="AlarmLowleak" />)"},
        {"chkAlarmHighleak", -1, R"(<id pulse="AlarmHighleak" />)"},
        {"chkAlarmReverseLeak", -1, R"(<id pulse="AlarmReverseLeak" />)"},
        {"txt_Alarm_Alarm_Config_TARGET", -1, R"(<id pulse="DestinationForHops" />)"},
        {"lbltxt_Alarm_Alarm_Config_TARGET", -1, R"(<id pulse="DestinationForHops" />)"},
        {"txt_Alarm_Alarm_Config_REP1", -1, R"(<id pulse="FirstHop" />)"},
        {"lbltxt_Alarm_Alarm_Config_REP1", -1, R"(<id pulse="FirstHop" />)"},
        {"txt_Alarm_Alarm_Config_REP2", -1, R"(<id pulse="SecondHop" />)"},
        {"lbltxt_Alarm_Alarm_Config_REP2", -1, R"(<id pulse="SecondHop" />)"},
        {"txt_Alarm_Alarm_Config_REP3", -1, R"(<id pulse="ThirdHop" />)"},
        {"lbltxt_Alarm_Alarm_Config_REP3", -1, R"(<id pulse="ThirdHop" />)"},
        {"cbo_Alarm_Alarm_Config_Nb_Rep", -1, R"(<id pulse="AlarmsHops" />)"},
        {"lbl_Alarm_Alarm_Config_Nb_Rep", -1, R"(<id pulse="AlarmsHops" />)"},
        {"txt_GetBatteryLifeCounter", -1, R"(<id pulse="BatteryLifeCounter" />)"},
        {"txt_GetBatteryLifeDate", -1, R"(<id pulse="DeadBatteryDate" />)"},
        {"cbxTimeSlotActivation", -1, R"(<id pulse="TimeSlotActivation" />)"},
        {"cbxTimeSlotDuration", -1, R"(<id pulse="TimeSlotDuration" />)"},
        {"cbxTimeSlotGranularity", -1, R"(<id pulse="TimeSlotGranularity" />)"},
    };
    // Returned by value at little cost: QList shares its data implicitly, so the entries are not
    // copied unless a caller changes its list.
    return kFragments;
}

} // namespace profiles
