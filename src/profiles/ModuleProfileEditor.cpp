/*
 * Builds the editor's window from one family row and fills it when a module is loaded. The
 * constructor lays out the three main pages in order, each build method creating its widgets,
 * storing them in the members the other handlers use, and wiring the signals once the widgets
 * exist. The row's sensor count picks between two layouts, so some members stay null or empty in
 * each. LoadFamily later clears and refills the lists, with a flag raised that keeps the change
 * handlers quiet, and then shows what the module's profile already holds. An event filter tidies
 * the decimal sign in the threshold value boxes.
 */
#include "profiles/ModuleProfileEditor.h"

#include "core/SharedTexts.h"
#include "core/mdlFunctions.h"
#include "mainwindow/frmParametersDesign.h"
#include "model/clsMdlOperationMode.h"
#include "model/clsModuleProfile.h"
#include "platform/ui/TabbedDialog.h"
#include "platform/ui/Twips.h"
#include "profiles/ModuleClock.h"
#include "profiles/ProfileLists.h"
#include "profiles/TriStateCheckBox.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

namespace profiles {

namespace {

// A group of option buttons, one under the other from (left, top), each captioned by its text id
// or, when labelled, left without a caption and a label beside it.
QList<QRadioButton*> optionGroup(QWidget* frame, const QString& name, const QList<int>& captions, int left,
                                 int top, bool labelled = false, int step = 300)
{
    // The buttons share one parent frame, and Qt makes sibling radio buttons exclusive, so each
    // group needs a frame of its own.
    QList<QRadioButton*> group;
    for (int i = 0; i < captions.size(); ++i) {
        auto* option = new QRadioButton(labelled ? QString() : design::Id(captions.at(i)), frame);
        // The whole group carries one object name; the Index property is what tells its buttons
        // apart.
        option->setObjectName(name);
        option->setProperty("Index", i);
        // With top 300 and the default step, the third button (i = 2) stands at 300 + 300 * 2 =
        // 900 twips. A labelled button is only as wide as its mark, since its text sits in the
        // label 300 twips to the right.
        twips::Move(option, left, top + step * i, labelled ? 255 : 2200, 255);
        if (labelled)
            design::Label(frame, name + QStringLiteral("_Label") + QString::number(i),
                          design::Id(captions.at(i)), left + 300, top + step * i, 1800, design::kLabelHeight,
                          false);
        // List position and Index agree, and the handlers that select or read an option by number
        // rely on it, so the order of the captions is part of the contract.
        group.append(option);
    }
    return group;
}

} // namespace

// The row is kept by reference and read long after construction, for example when a threshold is
// written, so it must outlive the editor. The base class is built first and therefore takes its
// part from the parameter, not from m_editor.
ModuleProfileEditor::ModuleProfileEditor(const ModuleEditorFamily& family, QWidget* parent)
    : GeneralTabEditor(family.window, {false, family.dateReading, DateNumbers::WithoutNumberIsZero}, parent),
      m_editor(family)
{
    // A family without a page name passes nullptr and the page keeps the name it already has.
    if (family.profilePage) ProfilePage()->setObjectName(QString::fromLatin1(family.profilePage));
    // The pages come back in the order of these captions; the build calls below pick them by
    // position, so a reordered list would put controls on the wrong tab.
    const QList<QWidget*> pages = MainPages({20604, 20574, 20537});
    // The General page's frame belongs to the base class, which hands back two containers through
    // these callbacks for the family's own controls.
    BuildGeneral(
        pages.at(0), [this](QWidget* mode) { BuildOperatingModeControls(mode); },
        [this](QWidget* status) { BuildApplicationStatusControls(status); });
    BuildDataLogging(pages.at(1));
    BuildAlarms(pages.at(2));
    SSTab1->setCurrentIndex(0);
    // The size is set from the row first and then frozen; setFixedSize(size()) before it would
    // lock in whatever size the window had.
    twips::SetClientSize(this, family.clientWidth, family.clientHeight);
    setFixedSize(size());
}

ModuleProfileEditor::~ModuleProfileEditor() = default;

// Two columns: the logging frames on the left, wide enough for their French captions, the
// threshold frames on the right.
void ModuleProfileEditor::BuildOperatingModeControls(QWidget* mode)
{
    // The frames of a column are stacked with a gap of 120 twips: this one ends at 120 + 1680 =
    // 1800 and the next starts at 1920. Changing a height means moving the frames below it.
    fr_Gen_DatMod =
        design::Frame(mode, QStringLiteral("fr_Gen_DatMod"), design::Id(20575), 120, 120, 3720, 1680);
    Option1 = optionGroup(fr_Gen_DatMod, QStringLiteral("Option1"), {20585, 20631, 20693, 20692}, 120, 300);
    fr_Gen_DSM = design::Frame(mode, QStringLiteral("fr_Gen_DSM"), design::Id(20578), 120, 1920, 3720, 900);
    Option2 = optionGroup(fr_Gen_DSM, QStringLiteral("Option2"), {20706, 20766}, 120, 300);
    fr_Gen_TDM = design::Frame(mode, QStringLiteral("fr_Gen_TDM"), design::Id(20775), 3960, 120, 3600, 900);
    Option3 = optionGroup(fr_Gen_TDM, QStringLiteral("Option3"), {20769, 20571}, 120, 300);
    fr_Gen_HTD = design::Frame(mode, QStringLiteral("fr_Gen_HTD"), design::Id(20628), 3960, 1140, 3600, 900);
    Option5 = optionGroup(fr_Gen_HTD, QStringLiteral("Option5"), {20006, 20585}, 120, 300);
    fr_Gen_LTD = design::Frame(mode, QStringLiteral("fr_Gen_LTD"), design::Id(20657), 3960, 2160, 3600, 900);
    Option4 = optionGroup(fr_Gen_LTD, QStringLiteral("Option4"), {20006, 20585}, 120, 300);
}

void ModuleProfileEditor::BuildApplicationStatusControls(QWidget* status)
{
    fr_Gen_OpMod_EnBatLif = design::Frame(status, QStringLiteral("fr_Gen_OpMod_EnBatLif"), design::Id(20595),
                                          120, 120, 2400, 900);
    // Labelled groups keep their text in separate labels, so a click on the text does not toggle
    // the button.
    Option6 = optionGroup(fr_Gen_OpMod_EnBatLif, QStringLiteral("Option6"), {20690, 20588}, 120, 300, true);
    fr_Gen_OpMod_Rst_Det = design::Frame(status, QStringLiteral("fr_Gen_OpMod_Rst_Det"), design::Id(20821),
                                         120, 2040, 2400, 900);
    Option12 = optionGroup(fr_Gen_OpMod_Rst_Det, QStringLiteral("Option12"), {20690, 20588}, 120, 300, true);
    BuildStatusFlags(status);
}

// The sensors' flags: the temperature module's detection frame and two columns of threshold
// frames, or the one-sensor modules' sensor-fault box and one column without sensor labels.
void ModuleProfileEditor::BuildStatusFlags(QWidget* status)
{
    // The sensor count is the one switch between the layouts; what the other layout uses is left
    // null or empty, and code that touches those members has to test the count first.
    const bool two = m_editor.sensors == 2;
    if (two) {
        fr_Gen_OpMod_SenDet = design::Frame(status, QStringLiteral("fr_Gen_OpMod_SenDet"), design::Id(20746),
                                            120, 1080, 2400, 900);
        Option7 = optionGroup(fr_Gen_OpMod_SenDet, QStringLiteral("Option7"), {20514, 20515}, 120, 300, true);
    } else {
        chkSensorFault = new TriStateCheckBox(design::Id(20747), status);
        chkSensorFault->setObjectName(QStringLiteral("chkSensorFault"));
        twips::Move(chkSensorFault, 240, 1380, 2280, 255);
        // The box starts in the third state, so until a status is shown or the user clicks it
        // claims neither fault nor no fault.
        chkSensorFault->setValue(Qt::PartiallyChecked);
    }
    // One column of frames needs 2520 twips (120 + 2280 + 120), two need 4920, the second column
    // starting at 2520.
    Frame1 = design::Frame(status, QStringLiteral("Frame1"), design::Id(20776), 2640, 120, two ? 4920 : 2520,
                           2820);
    if (two) {
        design::Label(Frame1, QStringLiteral("Label19"), design::Id(20744), 240, 240, 2000,
                      design::kLabelHeight, false);
        design::Label(Frame1, QStringLiteral("Label20"), design::Id(20745), 2640, 240, 2000,
                      design::kLabelHeight, false);
    }
    // In each column the lower-threshold frame stands above the upper-threshold one.
    const struct
    {
        // A pointer to the member list, so that the loop below can fill the right member from the
        // table.
        QList<QRadioButton*>* group;
        const char* name;
        int caption;
        int left;
        int top;
    } thresholds[] = {{&Option9, "Option9", 20655, 120, 540},
                      {&Option8, "Option8", 20625, 120, 1620},
                      {&Option11, "Option11", 20655, 2520, 540},
                      {&Option10, "Option10", 20625, 2520, 1620}};
    // A one-sensor editor takes just the first two rows, Option9 and Option8, and leaves Option11
    // and Option10 empty. The left column must therefore stay first in the table.
    for (int i = 0; i < (two ? 4 : 2); ++i) {
        const auto& t = thresholds[i];
        QGroupBox* frame = design::Frame(Frame1, QStringLiteral("fra") + QString::fromLatin1(t.name),
                                         design::Id(t.caption), t.left, t.top, 2280, 960);
        *t.group = optionGroup(frame, QString::fromLatin1(t.name), {20690, 20588}, 120, 300, true);
    }
}

void ModuleProfileEditor::BuildDataLogging(QWidget* page)
{
    // InnerTabs fills this list with the tab pages, in the order of the captions given to it.
    QList<QWidget*> inner;
    SSTab4 = InnerTabs(page, QStringLiteral("SSTab4"), {20715, 20714, 20660}, inner);

    const LogPageControls logged =
        BuildLogPage(inner.at(0), {"cmd_Get_Datalog_Count", "cmd_GET_LOGGED_TEMPERATURE", 20614,
                                   "tbxDatalogResults", "cmdClearResults"});
    cmd_Get_Datalog_Count = logged.count;
    cmd_GET_LOGGED_TEMPERATURE = logged.read;
    tbxDatalogResults = logged.listing;
    cmdClearResults = logged.clear;
    const LogPageControls extended = BuildLogPage(inner.at(1), kExtendedLogPage);
    // The extended page's read button, listing and clear button are kept; no count button is taken
    // from it.
    cmd_Get_Extended_Datalog = extended.read;
    tbx_Get_Extended_Datalog = extended.listing;
    cmd_ClearExtDatalog = extended.clear;

    QWidget* parameters = inner.at(2);
    fraDataloggingParameters = design::Frame(parameters, QStringLiteral("fraDataloggingParameters"),
                                             design::Id(20576), 120, 120, 7440, 3240);
    // Left edges of the periodic, weekly and monthly frames. Each is 2340 wide with a gap of 90:
    // 120 + 2340 + 90 = 2550, and 2550 + 2340 + 90 = 4980.
    const int frameLeft[] = {120, 2550, 4980};
    fr_DTLG_Param_DBTS = design::Frame(fraDataloggingParameters, QStringLiteral("fr_DTLG_Param_DBTS"),
                                       design::Id(20782), frameLeft[0], 300, 2340, 2760);
    fr_DTLG_Param_DBTS_Period = design::Frame(fr_DTLG_Param_DBTS, QStringLiteral("fr_DTLG_Param_DBTS_Period"),
                                              design::Id(20700), 120, 240, 2100, 1260);
    design::Label(fr_DTLG_Param_DBTS_Period, QStringLiteral("Label62"), design::Id(20564), 120, 270, 780,
                  design::kLabelHeight, false);
    cbo_DTLG_Param_DBTS_Coef =
        EditableCombo(fr_DTLG_Param_DBTS_Period, QStringLiteral("cbo_DTLG_Param_DBTS_Coef"), 120, 510, 780);
    design::Label(fr_DTLG_Param_DBTS_Period, QStringLiteral("Label69"), design::Id(20819), 960, 540, 180,
                  design::kLabelHeight, false);
    design::Label(fr_DTLG_Param_DBTS_Period, QStringLiteral("Label61"), design::Id(20787), 1140, 270, 840,
                  design::kLabelHeight, false);
    cbo_DTLG_Param_DBTS_Unit =
        EditableCombo(fr_DTLG_Param_DBTS_Period, QStringLiteral("cbo_DTLG_Param_DBTS_Unit"), 1140, 510, 900);
    txt_DTLG_Param_DBTS_Period = design::TextBox(
        fr_DTLG_Param_DBTS_Period, QStringLiteral("txt_DTLG_Param_DBTS_Period"), 120, 900, 1920);
    // The period is a result worked out from the coefficient and the unit, so the user can't type
    // into it.
    txt_DTLG_Param_DBTS_Period->setReadOnly(true);
    fr_DTLG_Param_DBTS_Hour = design::Frame(fr_DTLG_Param_DBTS, QStringLiteral("fr_DTLG_Param_DBTS_Hour"),
                                            design::Id(20762), 120, 1560, 2100, 600);
    design::Label(fr_DTLG_Param_DBTS_Hour, QStringLiteral("Label68"), design::Id(20540), 120, 270, 300,
                  design::kLabelHeight, false);
    cbo_DTLG_Param_DBTS_Hour =
        EditableCombo(fr_DTLG_Param_DBTS_Hour, QStringLiteral("cbo_DTLG_Param_DBTS_Hour"), 480, 240, 780);
    design::Label(fr_DTLG_Param_DBTS_Hour, QStringLiteral("Label67"), design::Id(20622), 1320, 270, 300,
                  design::kLabelHeight, false);
    cmd_Get_Datalog_Period = design::Button(fr_DTLG_Param_DBTS, QStringLiteral("cmd_Get_Datalog_Period"),
                                            design::Id(20605), 120, 2250, 960, 375);
    cmd_Set_Datalog_Period = design::Button(fr_DTLG_Param_DBTS, QStringLiteral("cmd_Set_Datalog_Period"),
                                            design::Id(20748), 1260, 2250, 960, 375);

    // The weekly and the monthly frame: a day list above an hour list, Read and Set below.
    struct Schedule
    {
        // Pointers to the members: the widgets don't exist yet, and the loop stores each new one
        // through its pointer.
        QGroupBox** frame;
        QGroupBox** dayFrame;
        QGroupBox** hourFrame;
        QComboBox** day;
        QComboBox** hour;
        QPushButton** read;
        QPushButton** set;
        const char* name; // DOAW or DOAM
        int caption;
        int dayCaption;
    };
    // Weekly first, monthly second. The button names below and the left edges above are matched to
    // these rows by index alone.
    const Schedule schedules[] = {{&fr_DTLG_Param_DOAW, &fr_DTLG_Param_DOAW_Day, &fr_DTLG_Param_DOAW_Hour,
                                   &cbo_DTLG_Param_DOAW_Day, &cbo_DTLG_Param_DOAW_Hour,
                                   &cmd_Get_Weekly_Datalog, &cmd_Set_Weekly_Datalog, "DOAW", 20693,
                                   m_editor.weekdayFrameCaption},
                                  {&fr_DTLG_Param_DOAM, &fr_DTLG_Param_DOAM_Day, &fr_DTLG_Param_DOAM_Hour,
                                   &cbo_DTLG_Param_DOAM_Day, &cbo_DTLG_Param_DOAM_Hour,
                                   &cmd_Get_Monthly_Datalog, &cmd_Set_Monthly_Datalog, "DOAM", 20692, 20583}};
    const char* const buttons[][2] = {{"cmd_Get_Weekly_Datalog", "cmd_Set_Weekly_Datalog"},
                                      {"cmd_Get_Monthly_Datalog", "cmd_Set_Monthly_Datalog"}};
    // Slot 0 of frameLeft is taken by the periodic frame, so the weekly frame (i = 0) uses slot 1
    // and the monthly one slot 2.
    for (int i = 0; i < 2; ++i) {
        const Schedule& k = schedules[i];
        const QString name = QStringLiteral("fr_DTLG_Param_") + QString::fromLatin1(k.name);
        *k.frame = design::Frame(fraDataloggingParameters, name, design::Id(k.caption), frameLeft[i + 1], 300,
                                 2340, 2760);
        *k.dayFrame = design::Frame(*k.frame, name + QStringLiteral("_Day"), design::Id(k.dayCaption), 120,
                                    240, 2100, 720);
        *k.day = design::Combo(*k.dayFrame,
                               QStringLiteral("cbo_DTLG_Param_") + QString::fromLatin1(k.name) +
                                   QStringLiteral("_Day"),
                               120, 300, 1860);
        *k.hourFrame =
            design::Frame(*k.frame, name + QStringLiteral("_Hour"), design::Id(20762), 120, 1560, 2100, 600);
        design::Label(*k.hourFrame, name + QStringLiteral("_At"), design::Id(20540), 120, 270, 300,
                      design::kLabelHeight, false);
        *k.hour = design::Combo(*k.hourFrame,
                                QStringLiteral("cbo_DTLG_Param_") + QString::fromLatin1(k.name) +
                                    QStringLiteral("_Hour"),
                                480, 240, 780);
        design::Label(*k.hourFrame, name + QStringLiteral("_H"), design::Id(20622), 1320, 270, 300,
                      design::kLabelHeight, false);
        *k.read = design::Button(*k.frame, QString::fromLatin1(buttons[i][0]), design::Id(20605), 120, 2250,
                                 960, 375);
        *k.set = design::Button(*k.frame, QString::fromLatin1(buttons[i][1]), design::Id(20748), 1260, 2250,
                                960, 375);
    }
    // The schedule frames stay disabled until an operating mode enables one.
    for (QGroupBox* frame : {fr_DTLG_Param_DBTS, fr_DTLG_Param_DOAW, fr_DTLG_Param_DOAM})
        frame->setEnabled(false);
    // This button hangs on the page, outside the three disabled frames. Qt disables children with
    // their parent, so inside one of them it could not be clicked.
    cmd_ActivateDatalogParams = design::Button(parameters, QStringLiteral("cmd_ActivateDatalogParams"),
                                               design::Id(20605), 6420, 3480, 1140, 375);

    // The table copies the button pointers, so it has to stand after the last control is created;
    // earlier it would hold unset pointers.
    const std::pair<QPushButton*, void (ModuleProfileEditor::*)()> clicks[] = {
        {cmd_GET_LOGGED_TEMPERATURE, &ModuleProfileEditor::cmd_GET_LOGGED_TEMPERATURE_Click},
        {cmd_Get_Datalog_Count, &ModuleProfileEditor::cmd_Get_Datalog_Count_Click},
        {cmd_Get_Extended_Datalog, &ModuleProfileEditor::cmd_Get_Extended_Datalog_Click},
        {cmd_ActivateDatalogParams, &ModuleProfileEditor::cmd_ActivateDatalogParams_Click},
        {cmd_Get_Datalog_Period, &ModuleProfileEditor::cmd_Get_Datalog_Period_Click},
        {cmd_Set_Datalog_Period, &ModuleProfileEditor::cmd_Set_Datalog_Period_Click},
        {cmd_Get_Weekly_Datalog, &ModuleProfileEditor::cmd_Get_Weekly_Datalog_Click},
        {cmd_Set_Weekly_Datalog, &ModuleProfileEditor::cmd_Set_Weekly_Datalog_Click},
        {cmd_Get_Monthly_Datalog, &ModuleProfileEditor::cmd_Get_Monthly_Datalog_Click},
        {cmd_Set_Monthly_Datalog, &ModuleProfileEditor::cmd_Set_Monthly_Datalog_Click}};
    for (const auto& [button, handler] : clicks)
        connect(button, &QPushButton::clicked, this, handler);
    // A selection, the user's or the program's, recomputes the period; typing does not.
    connect(cbo_DTLG_Param_DBTS_Coef, &QComboBox::currentIndexChanged, this,
            &ModuleProfileEditor::cbo_DTLG_Param_DBTS_Coef_Click);
    // The signal also fires when the list is cleared or refilled, hence the flag that FillLists
    // raises.
    connect(cbo_DTLG_Param_DBTS_Unit, &QComboBox::currentIndexChanged, this,
            &ModuleProfileEditor::cbo_DTLG_Param_DBTS_Unit_Click);
    connect(cmdClearResults, &QPushButton::clicked, this,
            [this] { tbxDatalogResults->setPlainText(QString()); });
    connect(cmd_ClearExtDatalog, &QPushButton::clicked, this,
            [this] { tbx_Get_Extended_Datalog->setPlainText(QString()); });
}

// Empties every list first and then refills them, so a second load does not double the items. The
// clock lists are cleared here but filled by the base class.
void ModuleProfileEditor::FillLists()
{
    QComboBox* const boxes[] = {
        cbo_Gen_Dat_Tim_DOW,           cbo_Gen_Dat_Tim_Day,      cbo_Gen_Dat_Tim_Month,
        cbo_Gen_Dat_Tim_Year,          cbo_Gen_Dat_Tim_Hour,     cbo_Gen_Dat_Tim_Min,
        cbo_Alarm_Alarm_Config_Nb_Rep, cbo_DTLG_Param_DBTS_Unit, cbo_DTLG_Param_DBTS_Coef,
        cbo_DTLG_Param_DBTS_Hour,      cbo_DTLG_Param_DOAW_Day,  cbo_DTLG_Param_DOAW_Hour,
        cbo_DTLG_Param_DOAM_Day,       cbo_DTLG_Param_DOAM_Hour};
    // While this is set, the repeater count's change handler returns at once; otherwise clearing
    // and refilling would run the route rule on half-filled controls.
    m_fillingLists = true;
    for (QComboBox* box : boxes) {
        box->clear();
        // The text of an editable box is not one of its items, so it is emptied on its own.
        if (box->isEditable()) box->clearEditText();
    }
    FillClockLists(Clock());
    const QStringList hours = NumberItems(0, 23, true);
    // Counts from 0 in steps of one, so an item's position equals its value; SelectRepeaterCount
    // depends on this.
    FillList(cbo_Alarm_Alarm_Config_Nb_Rep, NumberItems(0, 3, false));
    FillList(cbo_DTLG_Param_DBTS_Coef, NumberItems(1, 63, false));
    QStringList units;
    // The blank inside each literal separates the number from the unit's text, as in "15 "
    // followed by text 20675.
    for (const char* unit : {"1 ", "5 ", "15 ", "30 "})
        units.append(QString::fromLatin1(unit) + Text(20675));
    FillList(cbo_DTLG_Param_DBTS_Unit, units);
    FillList(cbo_DTLG_Param_DBTS_Hour, hours);
    FillList(cbo_DTLG_Param_DOAW_Day, WeekdayNames());
    FillList(cbo_DTLG_Param_DOAW_Hour, hours);
    // Stops at 28, the last day number that occurs in every month.
    FillList(cbo_DTLG_Param_DOAM_Day, NumberItems(1, 28, true));
    FillList(cbo_DTLG_Param_DOAM_Hour, hours);
    // Any return added above must also lower the flag, or the repeater count would stop driving
    // the route boxes.
    m_fillingLists = false;
}

// The lists are filled before the operating mode is shown, so the mode's update finds them
// complete. Nothing here reports through the error parameter.
void ModuleProfileEditor::LoadFamily(vb::Err&)
{
    txt_Alarms_Events_DSP_events->setPlainText(QString());
    FillLists();
    setWindowTitle(CaptionWithName(Module()->Name()));
    // A profile whose operating mode was not yet updated leaves the controls as they are, instead
    // of showing values nobody read.
    if (Module()->Profile()->OperationMode()->isUpdated()) OperationModeUpdateInForm();
    txt_GetBatteryLifeDate->setText(Text(sharedtexts::kDateNotInitialized));
}

// Runs for the boxes on which BuildAlarms installed the filter. When one loses the focus, either
// sign is turned into the current separator: "2,5" becomes "2.5" where the separator is a point.
bool ModuleProfileEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        for (QLineEdit* box : ValueBoxes()) {
            if (watched != box) continue;
            QString text = box->text();
            box->setText(mdlFunctions::ReplaceAnyOf(text, QStringLiteral(",."),
                                                    mdlFunctions::GetDecimalSeparator(), false));
        }
    }
    // The event goes on to the base class in each case, so the box still handles its own loss of
    // focus.
    return GeneralTabEditor::eventFilter(watched, event);
}

// With two sensors the values sit at positions 0 and 2; positions 1, 3 and 4 hold whole-number
// times and are left out. Valid once BuildThresholds has run, since before that the lists are
// empty.
QList<QLineEdit*> ModuleProfileEditor::ValueBoxes() const
{
    if (m_editor.sensors == 2)
        return {txt_HLS_Param.at(0), txt_HLS_Param.at(2), txt_LLS_Param.at(0), txt_LLS_Param.at(2)};
    return {txt_HLS, txt_LLS};
}

} // namespace profiles
