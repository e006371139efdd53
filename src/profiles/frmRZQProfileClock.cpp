// The plain pulse-meter editor's clock and logging schedules: the "Date and time" page of the
// General tab and the "Parameters" page of the Data logging tab.
#include "profiles/frmRZQProfile.h"

#include "core/mdlFunctions.h"
#include "core/mdlFunctionsStrings.h"
#include "drivers/Rivlo.h"
#include "mainwindow/frmParametersDesign.h"
#include "model/clsMdlDatalogSettings.h"
#include "model/clsMdlDate.h"
#include "model/clsModuleProfile.h"
#include "platform/Clock.h"
#include "platform/SystemLocale.h"
#include "platform/Vb.h"
#include "profiles/ProfileLists.h"
#include "profiles/ProfileText.h"
#include "radio/clsRivlo.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace profiles {

namespace {

const QList<int> kMinutesPerUnit = {1, 5, 15, 30};

// The weekday number of the wire (Monday 1 to Saturday 6, Sunday 0) of a name of the list,
// compared after the ANSI conversion; -1 for another name.
int weekdayNumber(const QString& name)
{
    const QString ansi = mdlFunctionsStrings::ToAnsiText(name);
    for (int day = 1; day <= 7; ++day)
        if (ansi ==
            mdlFunctionsStrings::ToAnsiText(platform::systemLocale().dayName(day, QLocale::LongFormat)))
            return day % 7;
    return -1;
}

QString weekdayName(int number)
{
    return platform::systemLocale().dayName(number == 0 ? 7 : number, QLocale::LongFormat);
}

// The date built from its parts, a day beyond the month's end rolling over into the next.
QDate dateOf(int year, int month, int day)
{
    return QDate(year, 1, 1).addMonths(month - 1).addDays(day - 1);
}

// "long date, HH:mm" as the system writes them.
QString lastReadText(const QDate& date, int hour, int minute)
{
    return platform::systemLocale().toString(date, QLocale::LongFormat) + QStringLiteral(", ") +
           QTime(hour, minute).toString(QStringLiteral("HH:mm"));
}

qint16 number(const QString& text, vb::Err& err)
{
    qint16 value = 0;
    vb::CInt(QVariant(text), value, &err);
    return value;
}

} // namespace

void frmRZQProfile::BuildDateAndTime(QWidget* page)
{
    frDateAndTime = design::Frame(page, QStringLiteral("frDateAndTime"), design::Id(20580), 120, 120,
                                  7440 + kPageExtra, 2520);
    const struct
    {
        QComboBox** box;
        const char* name;
        const char* label;
        int caption;
        int left;
        int top;
        int width;
    } lists[] = {
        {&cbo_Gen_Dat_Tim_DOW, "cbo_Gen_Dat_Tim_DOW", "lbl_Gen_Dat_Tim_DOW", 20807, 240, 330, 2400},
        {&cbo_Gen_Dat_Tim_Day, "cbo_Gen_Dat_Tim_Day", "lbl_Gen_Dat_Tim_Day", 20581, 240, 810, 900},
        {&cbo_Gen_Dat_Tim_Month, "cbo_Gen_Dat_Tim_Month", "lbl_Gen_Dat_Tim_Month", 20679, 3240, 810, 1800},
        {&cbo_Gen_Dat_Tim_Year, "cbo_Gen_Dat_Tim_Year", "lbl_Gen_Dat_Tim_Year", 20820, 240, 1290, 900},
        {&cbo_Gen_Dat_Tim_Hour, "cbo_Gen_Dat_Tim_Hour", "Label28", 20632, 3240, 1290, 780},
        {&cbo_Gen_Dat_Tim_Min, "cbo_Gen_Dat_Tim_Min", "Label30", 20676, 5160, 1290, 780}};
    for (const auto& list : lists) {
        design::Label(frDateAndTime, QString::fromLatin1(list.label), design::Id(list.caption), list.left,
                      list.top + 30, list.left == 240 ? 1680 : 900, design::kLabelHeight, false);
        *list.box = EditableCombo(frDateAndTime, QString::fromLatin1(list.name),
                                  list.left + (list.left == 240 ? 1800 : 960), list.top, list.width);
    }
    design::Label(frDateAndTime, QStringLiteral("Label25"), design::Id(20642), 240, 1860, 1680,
                  design::kLabelHeight, false);
    Gen_Dat_Tim_Last_Read =
        design::TextBox(frDateAndTime, QStringLiteral("Gen_Dat_Tim_Last_Read"), 2040, 1830, 4980);
    Gen_Dat_Tim_Last_Read->setReadOnly(true);
    cmd_GET_DATE = design::Button(page, QStringLiteral("cmd_GET_DATE"), design::Id(20605), 3640 + kPageExtra,
                                  2880, 1140, 375);
    cmd_SET_DATE = design::Button(page, QStringLiteral("cmd_SET_DATE"), design::Id(20748), 4900 + kPageExtra,
                                  2880, 1140, 375);
    cmd_SetNowTime = design::Button(page, QStringLiteral("cmd_SetNowTime"), design::Id(20925),
                                    6160 + kPageExtra, 2880, 1400, 375);
    connect(cmd_GET_DATE, &QPushButton::clicked, this, &frmRZQProfile::cmd_GET_DATE_Click);
    connect(cmd_SET_DATE, &QPushButton::clicked, this, &frmRZQProfile::cmd_SET_DATE_Click);
    connect(cmd_SetNowTime, &QPushButton::clicked, this, &frmRZQProfile::cmd_SetNowTime_Click);
    for (QComboBox* box : {cbo_Gen_Dat_Tim_Day, cbo_Gen_Dat_Tim_Month, cbo_Gen_Dat_Tim_Year})
        box->installEventFilter(this);
}

void frmRZQProfile::BuildDatalogParameters(QWidget* page)
{
    fraDataloggingParameters = design::Frame(page, QStringLiteral("fraDataloggingParameters"),
                                             design::Id(20576), 120, 120, 7440 + kPageExtra, 3300);
    fr_DTLG_Param_DBTS = design::Frame(fraDataloggingParameters, QStringLiteral("fr_DTLG_Param_DBTS"),
                                       design::Id(20782), 120, 300, 2340, 2880);
    QGroupBox* period = design::Frame(fr_DTLG_Param_DBTS, QStringLiteral("fr_DTLG_Param_DBTS_Period"),
                                      design::Id(20700), 60, 240, 2220, 1260);
    design::Label(period, QStringLiteral("Label61"), design::Id(20787), 120, 270, 900, design::kLabelHeight,
                  false);
    cbo_DTLG_Param_DBTS_Unit =
        EditableCombo(period, QStringLiteral("cbo_DTLG_Param_DBTS_Unit"), 1020, 240, 1080);
    design::Label(period, QStringLiteral("Label62"), design::Id(20564), 120, 630, 900, design::kLabelHeight,
                  false);
    cbo_DTLG_Param_DBTS_Coef =
        EditableCombo(period, QStringLiteral("cbo_DTLG_Param_DBTS_Coef"), 1020, 600, 780);
    design::Label(period, QStringLiteral("Label69"), design::Id(20819), 120, 960, 240, design::kLabelHeight,
                  false);
    txt_DTLG_Param_DBTS_Period =
        design::TextBox(period, QStringLiteral("txt_DTLG_Param_DBTS_Period"), 420, 930, 1680);
    txt_DTLG_Param_DBTS_Period->setReadOnly(true);
    QGroupBox* start = design::Frame(fr_DTLG_Param_DBTS, QStringLiteral("fr_DTLG_Param_DBTS_Hour"),
                                     design::Id(20762), 60, 1560, 2220, 660);
    design::Label(start, QStringLiteral("Label68"), design::Id(20540), 120, 300, 300, design::kLabelHeight,
                  false);
    cbo_DTLG_Param_DBTS_Hour =
        EditableCombo(start, QStringLiteral("cbo_DTLG_Param_DBTS_Hour"), 480, 270, 780);
    design::Label(start, QStringLiteral("Label67"), design::Id(20622), 1320, 300, 300, design::kLabelHeight,
                  false);
    cmd_Get_Datalog_Period = design::Button(fr_DTLG_Param_DBTS, QStringLiteral("cmd_Get_Datalog_Period"),
                                            design::Id(20605), 60, 2340, 1080, 375);
    cmd_Set_Datalog_Period = design::Button(fr_DTLG_Param_DBTS, QStringLiteral("cmd_Set_Datalog_Period"),
                                            design::Id(20748), 1200, 2340, 1080, 375);

    // The weekly and the monthly group: a day list, a start hour, Read and Set.
    const struct
    {
        QGroupBox** frame;
        const char* name;
        int caption;
        int dayCaption;
        QComboBox** day;
        QComboBox** hour;
        QPushButton** get;
        QPushButton** set;
        const char* prefix;
        const char* getName;
        const char* setName;
        const char* labels[2];
        int left;
    } groups[] = {{&fr_DTLG_Param_DOAW,
                   "fr_DTLG_Param_DOAW",
                   20693,
                   20584,
                   &cbo_DTLG_Param_DOAW_Day,
                   &cbo_DTLG_Param_DOAW_Hour,
                   &cmd_Get_Weekly_Datalog,
                   &cmd_Set_Weekly_Datalog,
                   "cbo_DTLG_Param_DOAW",
                   "cmd_Get_Weekly_Datalog",
                   "cmd_Set_Weekly_Datalog",
                   {"Label70", "Label71"},
                   2550},
                  {&fr_DTLG_Param_DOAM,
                   "fr_DTLG_Param_DOAM",
                   20692,
                   20583,
                   &cbo_DTLG_Param_DOAM_Day,
                   &cbo_DTLG_Param_DOAM_Hour,
                   &cmd_Get_Monthly_Datalog,
                   &cmd_Set_Monthly_Datalog,
                   "cbo_DTLG_Param_DOAM",
                   "cmd_Get_Monthly_Datalog",
                   "cmd_Set_Monthly_Datalog",
                   {"Label72", "Label73"},
                   4980}};
    for (const auto& g : groups) {
        const QString name = QString::fromLatin1(g.name);
        *g.frame =
            design::Frame(fraDataloggingParameters, name, design::Id(g.caption), g.left, 300, 2340, 2880);
        QGroupBox* day = design::Frame(*g.frame, name + QStringLiteral("_Day"), design::Id(g.dayCaption), 60,
                                       240, 2220, 660);
        *g.day = EditableCombo(day, QString::fromLatin1(g.prefix) + QStringLiteral("_Day"), 120, 270, 1980);
        QGroupBox* hour =
            design::Frame(*g.frame, name + QStringLiteral("_Hour"), design::Id(20762), 60, 1560, 2220, 660);
        design::Label(hour, QString::fromLatin1(g.labels[0]), design::Id(20540), 120, 300, 300,
                      design::kLabelHeight, false);
        *g.hour = EditableCombo(hour, QString::fromLatin1(g.prefix) + QStringLiteral("_Hour"), 480, 270, 780);
        design::Label(hour, QString::fromLatin1(g.labels[1]), design::Id(20622), 1320, 300, 300,
                      design::kLabelHeight, false);
        *g.get =
            design::Button(*g.frame, QString::fromLatin1(g.getName), design::Id(20605), 60, 2340, 1080, 375);
        *g.set = design::Button(*g.frame, QString::fromLatin1(g.setName), design::Id(20748), 1200, 2340, 1080,
                                375);
    }
    // The groups stay disabled until an operating mode enables one.
    for (QGroupBox* frame : {fr_DTLG_Param_DBTS, fr_DTLG_Param_DOAW, fr_DTLG_Param_DOAM})
        frame->setEnabled(false);

    // A selection made by a click or by the program, or a typed text, recomputes the period.
    for (QComboBox* box : {cbo_DTLG_Param_DBTS_Unit, cbo_DTLG_Param_DBTS_Coef})
        connect(box, &QComboBox::currentTextChanged, this, &frmRZQProfile::cbo_DTLG_Param_DBTS_Coef_Click);
    connect(cmd_Get_Datalog_Period, &QPushButton::clicked, this,
            &frmRZQProfile::cmd_Get_Datalog_Period_Click);
    connect(cmd_Set_Datalog_Period, &QPushButton::clicked, this,
            &frmRZQProfile::cmd_Set_Datalog_Period_Click);
    connect(cmd_Get_Weekly_Datalog, &QPushButton::clicked, this,
            &frmRZQProfile::cmd_Get_Weekly_Datalog_Click);
    connect(cmd_Set_Weekly_Datalog, &QPushButton::clicked, this,
            &frmRZQProfile::cmd_Set_Weekly_Datalog_Click);
    connect(cmd_Get_Monthly_Datalog, &QPushButton::clicked, this,
            &frmRZQProfile::cmd_Get_Monthly_Datalog_Click);
    connect(cmd_Set_Monthly_Datalog, &QPushButton::clicked, this,
            &frmRZQProfile::cmd_Set_Monthly_Datalog_Click);
}

void frmRZQProfile::FillLists()
{
    QComboBox* const lists[] = {cbo_Gen_Dat_Tim_DOW,      cbo_Gen_Dat_Tim_Day,      cbo_Gen_Dat_Tim_Month,
                                cbo_Gen_Dat_Tim_Year,     cbo_Gen_Dat_Tim_Hour,     cbo_Gen_Dat_Tim_Min,
                                cbo_DTLG_Param_DBTS_Coef, cbo_DTLG_Param_DBTS_Unit, cbo_DTLG_Param_DBTS_Hour,
                                cbo_DTLG_Param_DOAW_Day,  cbo_DTLG_Param_DOAW_Hour, cbo_DTLG_Param_DOAM_Day,
                                cbo_DTLG_Param_DOAM_Hour};
    for (QComboBox* list : lists) {
        list->clear();
        list->clearEditText();
    }
    const QStringList hours = NumberItems(0, 23, false);
    FillList(cbo_Gen_Dat_Tim_DOW, WeekdayNames());
    FillList(cbo_Gen_Dat_Tim_Day, NumberItems(1, 31, false));
    FillList(cbo_Gen_Dat_Tim_Month, MonthNames());
    FillList(cbo_Gen_Dat_Tim_Year, NumberItems(2000, 2050, false));
    FillList(cbo_Gen_Dat_Tim_Hour, hours);
    FillList(cbo_Gen_Dat_Tim_Min, NumberItems(0, 59, false));
    FillRepeaterCounts();
    FillList(cbo_DTLG_Param_DBTS_Coef, NumberItems(1, 63, false));
    QStringList units;
    for (int minutes : kMinutesPerUnit)
        units.append(QString::number(minutes) + QLatin1Char(' ') + Text(20675));
    FillList(cbo_DTLG_Param_DBTS_Unit, units);
    FillList(cbo_DTLG_Param_DBTS_Hour, hours);
    FillList(cbo_DTLG_Param_DOAW_Day, WeekdayNames());
    FillList(cbo_DTLG_Param_DOAW_Hour, hours);
    FillList(cbo_DTLG_Param_DOAM_Day, NumberItems(1, 28, false));
    FillList(cbo_DTLG_Param_DOAM_Hour, hours);
}

bool frmRZQProfile::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut &&
        (watched == cbo_Gen_Dat_Tim_Day || watched == cbo_Gen_Dat_Tim_Month ||
         watched == cbo_Gen_Dat_Tim_Year))
        VerifySetDayWeek();
    if (event->type() == QEvent::FocusOut)
        for (int i = 0; i < cmbCoefPulse.size(); ++i)
            if (watched == cmbCoefPulse.at(i) || watched == cbxUnitPulse.at(i)) cbxUnitPulse_Validate(i);
    return PulseMeterProfileFrame::eventFilter(watched, event);
}

// --- Date and time ---

void frmRZQProfile::DateUpdateInForm(vb::Err& err)
{
    const std::shared_ptr<clsMdlDate> date = RivloModule()->Profile()->DateModule();
    const qint16 day = number(date->sDay(), err);
    const qint16 month = err ? 0 : number(date->sMonth(), err);
    const qint16 year = err ? 0 : number(date->sYear(), err);
    const qint16 hour = err ? 0 : number(date->sHour(), err);
    const qint16 minute = err ? 0 : number(date->sMinute(), err);
    if (!err) SelectEntry(cbo_Gen_Dat_Tim_Day, day - 1, err);
    if (!err) SelectEntry(cbo_Gen_Dat_Tim_Month, month - 1, err);
    if (!err) SelectEntry(cbo_Gen_Dat_Tim_Year, year - 2000, err);
    if (!err) SelectEntry(cbo_Gen_Dat_Tim_Hour, hour, err);
    if (!err) SelectEntry(cbo_Gen_Dat_Tim_Min, minute, err);
    if (err) return;
    cbo_Gen_Dat_Tim_DOW->setEditText(date->DayOfWeek());
    Gen_Dat_Tim_Last_Read->setText(lastReadText(QDate(year, month, day), hour, minute));
}

void frmRZQProfile::cmd_GET_DATE_Click()
{
    Trap(QStringLiteral("cmd_GET_DATE_Click"), [this](vb::Err& err) {
        QString xml;
        if (!Read(&Lorvane::Rivlo::GetDate, ResultForm::S1, ResultForm::F1, xml, err)) return;
        const std::shared_ptr<clsMdlDate> date = RivloModule()->Profile()->DateModule();
        // The module writes its date day first, whatever the PC's settings.
        date->setDelocalized(true);
        Store(xml, false);
        date->setDelocalized(false);
        DateUpdateInForm(err);
    });
}

void frmRZQProfile::cmd_SET_DATE_Click()
{
    Trap(QStringLiteral("cmd_SET_DATE_Click"), [this](vb::Err& err) {
        const int day = NumericEntry(cbo_Gen_Dat_Tim_Day, cbo_Gen_Dat_Tim_Day->currentText());
        const int month = ExactEntry(cbo_Gen_Dat_Tim_Month, cbo_Gen_Dat_Tim_Month->currentText());
        const int year = NumericEntry(cbo_Gen_Dat_Tim_Year, cbo_Gen_Dat_Tim_Year->currentText());
        const int hour = NumericEntry(cbo_Gen_Dat_Tim_Hour, cbo_Gen_Dat_Tim_Hour->currentText());
        const int minute = NumericEntry(cbo_Gen_Dat_Tim_Min, cbo_Gen_Dat_Tim_Min->currentText());
        const bool weekday = ExactEntry(cbo_Gen_Dat_Tim_DOW, cbo_Gen_Dat_Tim_DOW->currentText()) >= 0;
        const int dayNumber = weekday ? weekdayNumber(cbo_Gen_Dat_Tim_DOW->currentText()) : -1;
        if (day < 0 || month < 0 || year < 0 || hour < 0 || minute < 0 || dayNumber < 0)
            return ShowParameterMessage();
        const int dayValue = cbo_Gen_Dat_Tim_Day->itemText(day).toInt();
        const QDate date = dateOf(cbo_Gen_Dat_Tim_Year->itemText(year).toInt(), month + 1, dayValue);
        if (date.day() != dayValue) return ShowParameterMessage();
        const QString xml = QStringLiteral("<Date Date='") + vb::FormatShortDate(date) + QLatin1Char(' ') +
                            cbo_Gen_Dat_Tim_Hour->itemText(hour) + QLatin1Char(':') +
                            cbo_Gen_Dat_Tim_Min->itemText(minute) + QStringLiteral("' DayOfWeek='") +
                            mdlFunctionsStrings::ToAnsiText(cbo_Gen_Dat_Tim_DOW->currentText()) +
                            QStringLiteral("' DayNumber='") + QString::number(dayNumber) +
                            QStringLiteral("' />");
        const std::shared_ptr<clsMdlDate> section = RivloModule()->Profile()->DateModule();
        section->setDelocalized(false);
        if (!Send(&Lorvane::Rivlo::SetDate, xml, false, err)) return;
        section->setDelocalized(false);
        const qint16 d = number(section->sDay(), err);
        const qint16 m = err ? 0 : number(section->sMonth(), err);
        const qint16 y = err ? 0 : number(section->sYear(), err);
        const qint16 h = err ? 0 : number(section->sHour(), err);
        const qint16 n = err ? 0 : number(section->sMinute(), err);
        if (err) return;
        Gen_Dat_Tim_Last_Read->setText(lastReadText(QDate(y, m, d), h, n));
    });
}

void frmRZQProfile::cmd_SetNowTime_Click()
{
    const QDateTime now = platform::clock().Now();
    cbo_Gen_Dat_Tim_DOW->setEditText(weekdayName(now.date().dayOfWeek() % 7));
    cbo_Gen_Dat_Tim_Day->setEditText(QString::number(now.date().day()));
    cbo_Gen_Dat_Tim_Month->setEditText(
        platform::systemLocale().monthName(now.date().month(), QLocale::LongFormat));
    cbo_Gen_Dat_Tim_Year->setEditText(QString::number(now.date().year()));
    cbo_Gen_Dat_Tim_Hour->setEditText(QString::number(now.time().hour()));
    cbo_Gen_Dat_Tim_Min->setEditText(QString::number(now.time().minute()));
}

void frmRZQProfile::VerifySetDayWeek()
{
    Trap(QStringLiteral("VerifySetDayWeek"), [this](vb::Err&) {
        const int day = ExactEntry(cbo_Gen_Dat_Tim_Day, cbo_Gen_Dat_Tim_Day->currentText());
        const int month = ExactEntry(cbo_Gen_Dat_Tim_Month, cbo_Gen_Dat_Tim_Month->currentText());
        const int year = ExactEntry(cbo_Gen_Dat_Tim_Year, cbo_Gen_Dat_Tim_Year->currentText());
        if (day < 0 || month < 0 || year < 0) return;
        const QDate date = dateOf(cbo_Gen_Dat_Tim_Year->itemText(year).toInt(), month + 1,
                                  cbo_Gen_Dat_Tim_Day->itemText(day).toInt());
        cbo_Gen_Dat_Tim_DOW->setEditText(weekdayName(date.dayOfWeek() % 7));
    });
}

// --- Logging schedules ---

void frmRZQProfile::cbo_DTLG_Param_DBTS_Coef_Click()
{
    Trap(QStringLiteral("cbo_DTLG_Param_DBTS_Coef_Click"), [this](vb::Err&) {
        const int coefficient = ExactEntry(cbo_DTLG_Param_DBTS_Coef, cbo_DTLG_Param_DBTS_Coef->currentText());
        const int unit = ExactEntry(cbo_DTLG_Param_DBTS_Unit, cbo_DTLG_Param_DBTS_Unit->currentText());
        if (coefficient < 0 || unit < 0) return txt_DTLG_Param_DBTS_Period->setText(QString());
        const int minutes =
            kMinutesPerUnit.at(unit) * cbo_DTLG_Param_DBTS_Coef->itemText(coefficient).toInt();
        const QString unitText = QLatin1Char(' ') + Text(20675);
        if (minutes <= 59) return txt_DTLG_Param_DBTS_Period->setText(QString::number(minutes) + unitText);
        txt_DTLG_Param_DBTS_Period->setText(QString::number(minutes / 60) + QLatin1Char('H') +
                                            QStringLiteral("%1").arg(minutes % 60, 2, 10, QLatin1Char('0')) +
                                            unitText);
    });
}

void frmRZQProfile::cmd_Get_Datalog_Period_Click()
{
    Trap(QStringLiteral("cmd_Get_Datalog_Period_Click"), [this](vb::Err& err) {
        QString xml;
        if (!Read(&Lorvane::Rivlo::GetDatalogPeriod, ResultForm::S1, ResultForm::F2, xml, err)) return;
        Store(xml, false);
        const std::shared_ptr<clsMdlDatalogSettings> settings = RivloModule()->Profile()->DatalogSettings();
        SelectEntry(cbo_DTLG_Param_DBTS_Hour, settings->DatalogStart(), err);
        if (!err) SelectEntry(cbo_DTLG_Param_DBTS_Unit, settings->Unit(), err);
        if (!err) SelectEntry(cbo_DTLG_Param_DBTS_Coef, settings->Coef() - 1, err);
    });
}

void frmRZQProfile::cmd_Set_Datalog_Period_Click()
{
    Trap(QStringLiteral("cmd_Set_Datalog_Period_Click"), [this](vb::Err& err) {
        const int hour = ExactEntry(cbo_DTLG_Param_DBTS_Hour, cbo_DTLG_Param_DBTS_Hour->currentText());
        const int unit = ExactEntry(cbo_DTLG_Param_DBTS_Unit, cbo_DTLG_Param_DBTS_Unit->currentText());
        const int coefficient = ExactEntry(cbo_DTLG_Param_DBTS_Coef, cbo_DTLG_Param_DBTS_Coef->currentText());
        if (hour < 0 || unit < 0 || coefficient < 0) return ShowParameterMessage();
        const QString xml = QStringLiteral("<DatalogPeriod DatalogStart='%1' Unit='%2' Coef='%3' />")
                                .arg(hour)
                                .arg(unit)
                                .arg(cbo_DTLG_Param_DBTS_Coef->itemText(coefficient));
        Send(&Lorvane::Rivlo::SetDatalogPeriod, xml, false, err);
    });
}

void frmRZQProfile::cmd_Get_Weekly_Datalog_Click()
{
    Trap(QStringLiteral("cmd_Get_Weekly_Datalog_Click"), [this](vb::Err& err) {
        QString xml;
        if (!Read(&Lorvane::Rivlo::GetWeeklyDatalog, ResultForm::S1, ResultForm::F2, xml, err)) return;
        Store(xml, false);
        const QString hourText =
            mdlFunctions::GetAttributeValueFromXML(xml, QStringLiteral("TimeOfDatalogIf1PerMonthOrWeek"));
        double value = 0;
        const int hour = ReadNumber(hourText, value) && value >= 0 && value <= 23 ? int(value) : 0;
        SelectEntry(cbo_DTLG_Param_DOAW_Hour, hour, err);
        if (err) return;
        const qint16 day =
            number(mdlFunctions::GetAttributeValueFromXML(xml, QStringLiteral("DayOfWeekOrMonth")), err);
        if (err || day <= -1) return;
        cbo_DTLG_Param_DOAW_Day->setEditText(weekdayName(day >= 7 ? 0 : day));
    });
}

void frmRZQProfile::cmd_Set_Weekly_Datalog_Click()
{
    Trap(QStringLiteral("cmd_Set_Weekly_Datalog_Click"), [this](vb::Err& err) {
        const int hour = ExactEntry(cbo_DTLG_Param_DOAW_Hour, cbo_DTLG_Param_DOAW_Hour->currentText());
        const bool listed = ExactEntry(cbo_DTLG_Param_DOAW_Day, cbo_DTLG_Param_DOAW_Day->currentText()) >= 0;
        const int day = listed ? weekdayNumber(cbo_DTLG_Param_DOAW_Day->currentText()) : -1;
        if (hour < 0 || day < 0) return ShowParameterMessage();
        const QString xml =
            QStringLiteral("<WeeklyDatalog TimeOfDatalogIf1PerMonthOrWeek='%1' DayOfWeekOrMonth='%2' />")
                .arg(hour)
                .arg(day);
        Send(&Lorvane::Rivlo::SetWeeklyDatalog, xml, false, err);
    });
}

void frmRZQProfile::cmd_Get_Monthly_Datalog_Click()
{
    Trap(QStringLiteral("cmd_Get_Monthly_Datalog_Click"), [this](vb::Err& err) {
        QString xml;
        if (!Read(&Lorvane::Rivlo::GetMonthlyDatalog, ResultForm::S1, ResultForm::F2, xml, err)) return;
        Store(xml, false);
        const qint16 hour = number(
            mdlFunctions::GetAttributeValueFromXML(xml, QStringLiteral("TimeOfDatalogIf1PerMonthOrWeek")),
            err);
        if (!err) SelectEntry(cbo_DTLG_Param_DOAM_Hour, hour, err);
        if (err) return;
        qint16 day =
            number(mdlFunctions::GetAttributeValueFromXML(xml, QStringLiteral("DayOfWeekOrMonth")), err);
        if (err) return;
        if (day == 0) day = 1;
        SelectEntry(cbo_DTLG_Param_DOAM_Day, day - 1, err);
    });
}

void frmRZQProfile::cmd_Set_Monthly_Datalog_Click()
{
    Trap(QStringLiteral("cmd_Set_Monthly_Datalog_Click"), [this](vb::Err& err) {
        const int hour = ExactEntry(cbo_DTLG_Param_DOAM_Hour, cbo_DTLG_Param_DOAM_Hour->currentText());
        const int day = ExactEntry(cbo_DTLG_Param_DOAM_Day, cbo_DTLG_Param_DOAM_Day->currentText());
        if (hour < 0 || day < 0) return ShowParameterMessage();
        const QString xml =
            QStringLiteral("<MonthlyDatalog TimeOfDatalogIf1PerMonthOrWeek='%1' DayOfWeekOrMonth='%2' />")
                .arg(hour)
                .arg(day + 1);
        Send(&Lorvane::Rivlo::SetMonthlyDatalog, xml, false, err);
    });
}

} // namespace profiles
