#include "profiles/frmCQZProfile.h"

#include "core/mdlFunctions.h"
#include "drivers/Calden.h"
#include "mainwindow/frmParametersDesign.h"
#include "model/clsMdlOperationMode.h"
#include "model/clsModuleProfile.h"
#include "platform/SystemLocale.h"
#include "platform/ui/TabbedDialog.h"
#include "platform/ui/Twips.h"
#include "profiles/ProfileLists.h"
#include "radio/clsCalden.h"
#include "radio/clsLorvane.h"

#include <QComboBox>
#include <QCompleter>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

namespace profiles {

namespace {

std::shared_ptr<Lorvane::ProfileDriver> thermDriver()
{
    return gLorvane().Therm();
}

const ProfileEditorFamily kCalden = {"frmCQZProfile", "tstrpCQZProLog", "CaldenModule", "Calden",
                                     20805,           &thermDriver};

// A group of option buttons, one under the other from (left, top), each captioned by its text id
// or, when labelled, left without a caption and a label beside it.
QList<QRadioButton*> optionGroup(QWidget* frame, const QString& name, const QList<int>& captions, int left,
                                 int top, bool labelled = false, int step = 300)
{
    QList<QRadioButton*> group;
    for (int i = 0; i < captions.size(); ++i) {
        auto* option = new QRadioButton(labelled ? QString() : design::Id(captions.at(i)), frame);
        option->setObjectName(name);
        option->setProperty("Index", i);
        twips::Move(option, left, top + step * i, labelled ? 255 : 2200, 255);
        if (labelled)
            design::Label(frame, name + QStringLiteral("_Label") + QString::number(i),
                          design::Id(captions.at(i)), left + 300, top + step * i, 1800, design::kLabelHeight,
                          false);
        group.append(option);
    }
    return group;
}

} // namespace

frmCQZProfile::frmCQZProfile(QWidget* parent) : ProfileEditorWindow(kCalden, parent)
{
    const int tabs[] = {20604, 20574, 20537, 20560};
    QList<QWidget*> pages;
    for (int caption : tabs) {
        auto* page = new QWidget(SSTab1);
        SSTab1->addTab(page, design::Id(caption));
        pages.append(page);
    }
    BuildGeneral(pages.at(0));
    BuildDataLogging(pages.at(1));
    BuildAlarms(pages.at(2));
    BuildCalibration(pages.at(3));
    SSTab1->setCurrentIndex(0);
    connect(SSTab1, &platform::TabbedDialog::Click, this,
            [this](int) { Gestion_Affichage_SpecificParameters(); });
    SSTab1->installEventFilter(this);
}

frmCQZProfile::~frmCQZProfile() = default;

std::shared_ptr<clsCalden> frmCQZProfile::CaldenModule()
{
    return std::static_pointer_cast<clsCalden>(Module());
}

void frmCQZProfile::setCaldenModule(const std::shared_ptr<clsCalden>& module)
{
    setModule(module);
}

QObject* frmCQZProfile::CaldenModuleObject()
{
    return Module().get();
}

std::shared_ptr<EndModuleReader> frmCQZProfile::NewModule() const
{
    return std::make_shared<clsCalden>();
}

std::shared_ptr<Lorvane::Calden> frmCQZProfile::Therm() const
{
    return std::static_pointer_cast<Lorvane::Calden>(Driver());
}

void frmCQZProfile::BuildGeneral(QWidget* page)
{
    QList<QWidget*> inner;
    SSTab2 = InnerTabs(page, QStringLiteral("SSTab2"), {20696, 20539, 20580}, inner);

    QWidget* mode = inner.at(0);
    fr_Gen_DatMod =
        design::Frame(mode, QStringLiteral("fr_Gen_DatMod"), design::Id(20575), 120, 120, 2400, 1680);
    Option1 = optionGroup(fr_Gen_DatMod, QStringLiteral("Option1"), {20585, 20631, 20693, 20692}, 120, 300);
    fr_Gen_DSM = design::Frame(mode, QStringLiteral("fr_Gen_DSM"), design::Id(20578), 2640, 120, 2400, 900);
    Option2 = optionGroup(fr_Gen_DSM, QStringLiteral("Option2"), {20706, 20766}, 120, 300);
    fr_Gen_TDM = design::Frame(mode, QStringLiteral("fr_Gen_TDM"), design::Id(20775), 2640, 1140, 2400, 900);
    Option3 = optionGroup(fr_Gen_TDM, QStringLiteral("Option3"), {20769, 20571}, 120, 300);
    fr_Gen_HTD = design::Frame(mode, QStringLiteral("fr_Gen_HTD"), design::Id(20628), 5160, 120, 2400, 900);
    Option5 = optionGroup(fr_Gen_HTD, QStringLiteral("Option5"), {20006, 20585}, 120, 300);
    fr_Gen_LTD = design::Frame(mode, QStringLiteral("fr_Gen_LTD"), design::Id(20657), 5160, 1140, 2400, 900);
    Option4 = optionGroup(fr_Gen_LTD, QStringLiteral("Option4"), {20006, 20585}, 120, 300);
    cmd_GET_OPERATING_MODE = design::Button(mode, QStringLiteral("cmd_GET_OPERATING_MODE"), design::Id(20605),
                                            5160, 3480, 1140, 375);
    cmd_SET_OPERATING_MODE = design::Button(mode, QStringLiteral("cmd_SET_OPERATING_MODE"), design::Id(20748),
                                            6420, 3480, 1140, 375);

    QWidget* status = inner.at(1);
    fr_Gen_OpMod_EnBatLif = design::Frame(status, QStringLiteral("fr_Gen_OpMod_EnBatLif"), design::Id(20595),
                                          120, 120, 2400, 900);
    Option6 = optionGroup(fr_Gen_OpMod_EnBatLif, QStringLiteral("Option6"), {20690, 20588}, 120, 300, true);
    fr_Gen_OpMod_SenDet =
        design::Frame(status, QStringLiteral("fr_Gen_OpMod_SenDet"), design::Id(20746), 120, 1080, 2400, 900);
    Option7 = optionGroup(fr_Gen_OpMod_SenDet, QStringLiteral("Option7"), {20514, 20515}, 120, 300, true);
    fr_Gen_OpMod_Rst_Det = design::Frame(status, QStringLiteral("fr_Gen_OpMod_Rst_Det"), design::Id(20821),
                                         120, 2040, 2400, 900);
    Option12 = optionGroup(fr_Gen_OpMod_Rst_Det, QStringLiteral("Option12"), {20690, 20588}, 120, 300, true);
    Frame1 = design::Frame(status, QStringLiteral("Frame1"), design::Id(20776), 2640, 120, 4920, 2820);
    design::Label(Frame1, QStringLiteral("Label19"), design::Id(20744), 240, 240, 2000, design::kLabelHeight,
                  false);
    design::Label(Frame1, QStringLiteral("Label20"), design::Id(20745), 2640, 240, 2000, design::kLabelHeight,
                  false);
    // In each column the lower-threshold frame stands above the upper-threshold one.
    const struct
    {
        QList<QRadioButton*>* group;
        const char* name;
        int caption;
        int left;
        int top;
    } thresholds[] = {{&Option9, "Option9", 20655, 120, 540},
                      {&Option8, "Option8", 20625, 120, 1620},
                      {&Option11, "Option11", 20655, 2520, 540},
                      {&Option10, "Option10", 20625, 2520, 1620}};
    for (const auto& t : thresholds) {
        QGroupBox* frame = design::Frame(Frame1, QStringLiteral("fra") + QString::fromLatin1(t.name),
                                         design::Id(t.caption), t.left, t.top, 2280, 960);
        *t.group = optionGroup(frame, QString::fromLatin1(t.name), {20690, 20588}, 120, 300, true);
    }
    cmd_GET_APPLICATIVE_STATUS = design::Button(status, QStringLiteral("cmd_GET_APPLICATIVE_STATUS"),
                                                design::Id(20605), 5160, 3480, 1140, 375);
    cmd_SET_APPLICATIVE_STATUS = design::Button(status, QStringLiteral("cmd_SET_APPLICATIVE_STATUS"),
                                                design::Id(20748), 6420, 3480, 1140, 375);

    QWidget* clock = inner.at(2);
    frDateAndTime =
        design::Frame(clock, QStringLiteral("frDateAndTime"), design::Id(20580), 120, 120, 7440, 2520);
    design::Label(frDateAndTime, QStringLiteral("lbl_Gen_Dat_Tim_DOW"), design::Id(20807), 240, 360, 1680,
                  design::kLabelHeight, false);
    cbo_Gen_Dat_Tim_DOW =
        design::Combo(frDateAndTime, QStringLiteral("cbo_Gen_Dat_Tim_DOW"), 2040, 330, 2400);
    cbo_Gen_Dat_Tim_DOW->setEnabled(false);
    design::Label(frDateAndTime, QStringLiteral("lbl_Gen_Dat_Tim_Day"), design::Id(20581), 240, 840, 1680,
                  design::kLabelHeight, false);
    cbo_Gen_Dat_Tim_Day = EditableCombo(frDateAndTime, QStringLiteral("cbo_Gen_Dat_Tim_Day"), 2040, 810, 900);
    design::Label(frDateAndTime, QStringLiteral("lbl_Gen_Dat_Tim_Month"), design::Id(20679), 3240, 840, 900,
                  design::kLabelHeight, false);
    cbo_Gen_Dat_Tim_Month =
        EditableCombo(frDateAndTime, QStringLiteral("cbo_Gen_Dat_Tim_Month"), 4200, 810, 1800);
    design::Label(frDateAndTime, QStringLiteral("lbl_Gen_Dat_Tim_Year"), design::Id(20820), 240, 1320, 1680,
                  design::kLabelHeight, false);
    cbo_Gen_Dat_Tim_Year =
        EditableCombo(frDateAndTime, QStringLiteral("cbo_Gen_Dat_Tim_Year"), 2040, 1290, 900);
    design::Label(frDateAndTime, QStringLiteral("Label28"), design::Id(20632), 3240, 1320, 900,
                  design::kLabelHeight, false);
    cbo_Gen_Dat_Tim_Hour =
        EditableCombo(frDateAndTime, QStringLiteral("cbo_Gen_Dat_Tim_Hour"), 4200, 1290, 780);
    design::Label(frDateAndTime, QStringLiteral("Label30"), design::Id(20676), 5160, 1320, 1000,
                  design::kLabelHeight, false);
    cbo_Gen_Dat_Tim_Min =
        EditableCombo(frDateAndTime, QStringLiteral("cbo_Gen_Dat_Tim_Min"), 6240, 1290, 780);
    design::Label(frDateAndTime, QStringLiteral("Label25"), design::Id(20642), 240, 1860, 1680,
                  design::kLabelHeight, false);
    Gen_Dat_Tim_Last_Read =
        design::TextBox(frDateAndTime, QStringLiteral("Gen_Dat_Tim_Last_Read"), 2040, 1830, 4980);
    Gen_Dat_Tim_Last_Read->setReadOnly(true);
    cmd_GET_DATE =
        design::Button(clock, QStringLiteral("cmd_GET_DATE"), design::Id(20605), 3900, 2880, 1140, 375);
    cmd_SET_DATE =
        design::Button(clock, QStringLiteral("cmd_SET_DATE"), design::Id(20748), 5160, 2880, 1140, 375);
    cmd_SetNowTime =
        design::Button(clock, QStringLiteral("cmd_SetNowTime"), design::Id(20925), 6420, 2880, 1140, 375);

    connect(cmd_GET_OPERATING_MODE, &QPushButton::clicked, this,
            &frmCQZProfile::cmd_GET_OPERATING_MODE_Click);
    connect(cmd_SET_OPERATING_MODE, &QPushButton::clicked, this,
            &frmCQZProfile::cmd_SET_OPERATING_MODE_Click);
    connect(cmd_GET_APPLICATIVE_STATUS, &QPushButton::clicked, this,
            &frmCQZProfile::cmd_GET_APPLICATIVE_STATUS_Click);
    connect(cmd_SET_APPLICATIVE_STATUS, &QPushButton::clicked, this,
            &frmCQZProfile::cmd_SET_APPLICATIVE_STATUS_Click);
    connect(cmd_GET_DATE, &QPushButton::clicked, this, &frmCQZProfile::cmd_GET_DATE_Click);
    connect(cmd_SET_DATE, &QPushButton::clicked, this, &frmCQZProfile::cmd_SET_DATE_Click);
    connect(cmd_SetNowTime, &QPushButton::clicked, this, &frmCQZProfile::cmd_SetNowTime_Click);
    for (QComboBox* box : {cbo_Gen_Dat_Tim_Day, cbo_Gen_Dat_Tim_Month, cbo_Gen_Dat_Tim_Year})
        box->installEventFilter(this);
}

void frmCQZProfile::BuildDataLogging(QWidget* page)
{
    QList<QWidget*> inner;
    SSTab4 = InnerTabs(page, QStringLiteral("SSTab4"), {20715, 20714, 20660}, inner);

    QWidget* logged = inner.at(0);
    cmd_Get_Datalog_Count = design::Button(logged, QStringLiteral("cmd_Get_Datalog_Count"), design::Id(20611),
                                           120, 120, 2400, 375);
    cmd_GET_LOGGED_TEMPERATURE = design::Button(logged, QStringLiteral("cmd_GET_LOGGED_TEMPERATURE"),
                                                design::Id(20614), 2640, 120, 2400, 375);
    cmd_Get_Number_LogLoops = design::Button(logged, QStringLiteral("cmd_Get_Number_LogLoops"),
                                             design::Id(20618), 5160, 120, 2400, 375);
    tbxDatalogResults = design::RichText(logged, QStringLiteral("tbxDatalogResults"), 120, 600, 7440, 2880);
    cmdClearResults =
        design::Button(logged, QStringLiteral("cmdClearResults"), design::Id(20501), 120, 3540, 7440, 375);

    QWidget* extended = inner.at(1);
    cmd_Get_Extended_Datalog = design::Button(extended, QStringLiteral("cmd_Get_Extended_Datalog"),
                                              design::Id(20613), 120, 120, 2400, 375);
    tbx_Get_Extended_Datalog =
        design::RichText(extended, QStringLiteral("tbx_Get_Extended_Datalog"), 120, 600, 7440, 2880);
    cmd_ClearExtDatalog = design::Button(extended, QStringLiteral("cmd_ClearExtDatalog"), design::Id(20501),
                                         120, 3540, 7440, 375);

    QWidget* parameters = inner.at(2);
    fraDataloggingParameters = design::Frame(parameters, QStringLiteral("fraDataloggingParameters"),
                                             design::Id(20576), 120, 120, 7440, 3240);
    fr_DTLG_Param_DBTS = design::Frame(fraDataloggingParameters, QStringLiteral("fr_DTLG_Param_DBTS"),
                                       design::Id(20782), 120, 300, 2340, 2760);
    cbo_DTLG_Param_DBTS_Unit =
        design::Combo(fr_DTLG_Param_DBTS, QStringLiteral("cbo_DTLG_Param_DBTS_Unit"), 240, 420, 1860);
    cbo_DTLG_Param_DBTS_Coef =
        design::Combo(fr_DTLG_Param_DBTS, QStringLiteral("cbo_DTLG_Param_DBTS_Coef"), 240, 960, 1860);
    cbo_DTLG_Param_DBTS_Hour =
        design::Combo(fr_DTLG_Param_DBTS, QStringLiteral("cbo_DTLG_Param_DBTS_Hour"), 240, 1500, 1860);
    fr_DTLG_Param_DOAW = design::Frame(fraDataloggingParameters, QStringLiteral("fr_DTLG_Param_DOAW"),
                                       design::Id(20693), 2550, 300, 2340, 2760);
    cbo_DTLG_Param_DOAW_Day =
        design::Combo(fr_DTLG_Param_DOAW, QStringLiteral("cbo_DTLG_Param_DOAW_Day"), 240, 420, 1860);
    cbo_DTLG_Param_DOAW_Hour =
        design::Combo(fr_DTLG_Param_DOAW, QStringLiteral("cbo_DTLG_Param_DOAW_Hour"), 240, 960, 1860);
    fr_DTLG_Param_DOAM = design::Frame(fraDataloggingParameters, QStringLiteral("fr_DTLG_Param_DOAM"),
                                       design::Id(20692), 4980, 300, 2340, 2760);
    cbo_DTLG_Param_DOAM_Day =
        design::Combo(fr_DTLG_Param_DOAM, QStringLiteral("cbo_DTLG_Param_DOAM_Day"), 240, 420, 1860);
    cbo_DTLG_Param_DOAM_Hour =
        design::Combo(fr_DTLG_Param_DOAM, QStringLiteral("cbo_DTLG_Param_DOAM_Hour"), 240, 960, 1860);
    // The schedule frames stay disabled until an operating mode enables one.
    for (QGroupBox* frame : {fr_DTLG_Param_DBTS, fr_DTLG_Param_DOAW, fr_DTLG_Param_DOAM})
        frame->setEnabled(false);
    cmd_ActivateDatalogParams = design::Button(parameters, QStringLiteral("cmd_ActivateDatalogParams"),
                                               design::Id(20605), 6420, 3480, 1140, 375);

    connect(cmdClearResults, &QPushButton::clicked, this,
            [this] { tbxDatalogResults->setPlainText(QString()); });
    connect(cmd_ClearExtDatalog, &QPushButton::clicked, this,
            [this] { tbx_Get_Extended_Datalog->setPlainText(QString()); });
}

void frmCQZProfile::FillLists()
{
    QComboBox* const boxes[] = {
        cbo_Gen_Dat_Tim_DOW,           cbo_Gen_Dat_Tim_Day,      cbo_Gen_Dat_Tim_Month,
        cbo_Gen_Dat_Tim_Year,          cbo_Gen_Dat_Tim_Hour,     cbo_Gen_Dat_Tim_Min,
        cbo_Alarm_Alarm_Config_Nb_Rep, cbo_DTLG_Param_DBTS_Unit, cbo_DTLG_Param_DBTS_Coef,
        cbo_DTLG_Param_DBTS_Hour,      cbo_DTLG_Param_DOAW_Day,  cbo_DTLG_Param_DOAW_Hour,
        cbo_DTLG_Param_DOAM_Day,       cbo_DTLG_Param_DOAM_Hour};
    m_fillingLists = true;
    for (QComboBox* box : boxes) {
        box->clear();
        if (box->isEditable()) box->clearEditText();
    }
    const QStringList hours = Numbers(0, 23, true);
    Fill(cbo_Gen_Dat_Tim_DOW, WeekdayNames());
    Fill(cbo_Gen_Dat_Tim_Day, Numbers(1, 31, true));
    Fill(cbo_Gen_Dat_Tim_Month, MonthNames());
    Fill(cbo_Gen_Dat_Tim_Year, Numbers(2000, 2050, false));
    Fill(cbo_Gen_Dat_Tim_Hour, hours);
    Fill(cbo_Gen_Dat_Tim_Min, Numbers(0, 59, true));
    Fill(cbo_Alarm_Alarm_Config_Nb_Rep, Numbers(0, 3, false));
    Fill(cbo_DTLG_Param_DBTS_Coef, Numbers(1, 63, false));
    QStringList units;
    for (const char* unit : {"1 ", "5 ", "15 ", "30 "})
        units.append(QString::fromLatin1(unit) + Text(20675));
    Fill(cbo_DTLG_Param_DBTS_Unit, units);
    Fill(cbo_DTLG_Param_DBTS_Hour, hours);
    Fill(cbo_DTLG_Param_DOAW_Day, WeekdayNames());
    Fill(cbo_DTLG_Param_DOAW_Hour, hours);
    Fill(cbo_DTLG_Param_DOAM_Day, Numbers(1, 28, true));
    Fill(cbo_DTLG_Param_DOAM_Hour, hours);
    m_fillingLists = false;
}

void frmCQZProfile::LoadFamily(vb::Err&)
{
    txt_Alarms_Events_DSP_events->setPlainText(QString());
    FillLists();
    setWindowTitle(windowTitle().replace(QLatin1String(Family().familyWord), CaldenModule()->Name()));
    if (CaldenModule()->Profile()->OperationMode()->isUpdated()) OperationModeUpdateInForm();
    txt_GetBatteryLifeDate->setText(Text(30240));
}

bool frmCQZProfile::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn &&
        (watched == SSTab1 || watched == txtSpecificParamS1A || watched == txtSpecificParamS1B ||
         watched == txtSpecificParamS2A || watched == txtSpecificParamS2B))
        Gestion_Affichage_SpecificParameters();
    if (event->type() == QEvent::FocusOut) {
        if (watched == cbo_Gen_Dat_Tim_Day || watched == cbo_Gen_Dat_Tim_Month ||
            watched == cbo_Gen_Dat_Tim_Year)
            VerifySetDayWeek();
        for (QLineEdit* box :
             {txt_HLS_Param.at(0), txt_HLS_Param.at(2), txt_LLS_Param.at(0), txt_LLS_Param.at(2)}) {
            if (watched != box) continue;
            QString text = box->text();
            box->setText(mdlFunctions::ReplaceAnyOf(text, QStringLiteral(",."),
                                                    mdlFunctions::GetDecimalSeparator(), false));
        }
    }
    return ProfileEditorWindow::eventFilter(watched, event);
}

} // namespace profiles
