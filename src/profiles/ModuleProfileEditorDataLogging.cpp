// The Data logging tab of the profile editors: the operating-mode read of its Parameters page,
// the periodic, weekly and monthly logging settings and the log reads.
#include "profiles/ModuleProfileEditor.h"

#include "core/mdlFunctions.h"
#include "core/mdlResources.h"
#include "drivers/ProfileDriver.h"
#include "model/clsModuleProfile.h"
#include "profiles/DatalogReads.h"
#include "profiles/ProfileLists.h"
#include "profiles/ProfileText.h"
#include "radio/EndModuleReader.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTextEdit>

namespace profiles {

namespace {

const int kUnitMinutes[] = {1, 5, 15, 30};

// The unit item's code 0..3 for the text, -1 for none; the word is looked up each time.
int unitCode(const QString& text)
{
    for (int code = 0; code < 4; ++code)
        if (text ==
            QString::number(kUnitMinutes[code]) + QLatin1Char(' ') + mdlResources::GetResString(20675))
            return code;
    return -1;
}

// An answer's attribute as a whole number, rounded half to even; error 13 when it is not a number.
qint16 wholeAttribute(const QString& xml, const QString& name, vb::Err& err)
{
    double value = 0;
    if (!ReadNumber(mdlFunctions::GetAttributeValueFromXML(xml, name), value)) {
        err.raise(vb::errTypeMismatch);
        return 0;
    }
    return RoundToInteger(value, err);
}

void selectPosition(QComboBox* box, int position, vb::Err& err)
{
    if (position < -1 || position >= box->count()) return err.raise(vb::errInvalidPropertyValue);
    box->setCurrentIndex(position);
}

QString scheduleRequest(const char* root, const QString& hour, const QString& day)
{
    return QLatin1Char('<') + QLatin1String(root) + QStringLiteral(" TimeOfDatalogIf1PerMonthOrWeek=\"") +
           hour + QStringLiteral("\" DayOfWeekOrMonth=\"") + day + QStringLiteral("\" />");
}

} // namespace

QString ModuleProfileEditor::PeriodDisplay(const QString& unitText, const QString& coefficientText) const
{
    const int coefficient = ExactEntry(cbo_DTLG_Param_DBTS_Coef, coefficientText);
    const int unit = unitCode(unitText);
    if (coefficient < 0 || unit < 0) return QString();
    const int total = kUnitMinutes[unit] * cbo_DTLG_Param_DBTS_Coef->itemText(coefficient).toInt();
    const QString word = QLatin1Char(' ') + Text(20675);
    if (total <= 59) return QString::number(total) + word;
    const int minutes = total % 60;
    return QString::number(total / 60) + QLatin1Char('H') + (minutes < 10 ? QStringLiteral("0") : QString()) +
           QString::number(minutes) + word;
}

void ModuleProfileEditor::cmd_ActivateDatalogParams_Click()
{
    Trap(QStringLiteral("cmd_ActivateDatalogParams_Click"), [this](vb::Err& err) {
        QString xml, error;
        const bool ok = Call(Driver(), &Lorvane::ProfileDriver::GetOperatingMode, xml, error, err);
        if (err) return;
        if (!ok) return AppendResult(ResultForm::F2, xml, error);
        AppendResult(ResultForm::S1, xml);
        Module()->Profile()->UpdateDates(xml, Module()->ModuleFinal());
        OperationModeUpdateInForm();
    });
}

void ModuleProfileEditor::cbo_DTLG_Param_DBTS_Coef_Click()
{
    if (m_fillingLists) return;
    Trap(QStringLiteral("cbo_DTLG_Param_DBTS_Coef_Click"), [this](vb::Err&) {
        txt_DTLG_Param_DBTS_Period->setText(
            PeriodDisplay(cbo_DTLG_Param_DBTS_Unit->currentText(), cbo_DTLG_Param_DBTS_Coef->currentText()));
    });
}

void ModuleProfileEditor::cbo_DTLG_Param_DBTS_Unit_Click()
{
    cbo_DTLG_Param_DBTS_Coef_Click();
}

void ModuleProfileEditor::cmd_Get_Datalog_Period_Click()
{
    Trap(QStringLiteral("cmd_Get_Datalog_Period_Click"), [this](vb::Err& err) {
        QString xml, error;
        const bool ok = Call(Driver(), &Lorvane::ProfileDriver::GetDatalogPeriod, xml, error, err);
        if (err) return;
        if (!ok) return AppendResult(ResultForm::F2, xml, error);
        const qint16 start = wholeAttribute(xml, QStringLiteral("DatalogStart"), err);
        if (!err) selectPosition(cbo_DTLG_Param_DBTS_Hour, start, err);
        if (err) return;
        const qint16 unit = wholeAttribute(xml, QStringLiteral("Unit"), err);
        if (!err) selectPosition(cbo_DTLG_Param_DBTS_Unit, unit, err);
        if (err) return;
        double coefficient = 0;
        if (!ReadNumber(mdlFunctions::GetAttributeValueFromXML(xml, QStringLiteral("Coef")), coefficient))
            return err.raise(vb::errTypeMismatch);
        const qint16 position = RoundToInteger(coefficient - 1, err);
        if (!err) selectPosition(cbo_DTLG_Param_DBTS_Coef, position, err);
        if (err) return;
        AppendResult(ResultForm::S1, xml);
    });
}

void ModuleProfileEditor::cmd_Set_Datalog_Period_Click()
{
    Trap(QStringLiteral("cmd_Set_Datalog_Period_Click"), [this](vb::Err& err) {
        const int hour = ExactEntry(cbo_DTLG_Param_DBTS_Hour, cbo_DTLG_Param_DBTS_Hour->currentText());
        const int unit = unitCode(cbo_DTLG_Param_DBTS_Unit->currentText());
        const int coefficient = ExactEntry(cbo_DTLG_Param_DBTS_Coef, cbo_DTLG_Param_DBTS_Coef->currentText());
        if (hour < 0 || unit < 0 || coefficient < 0) return ShowParameterMessage();
        QString xml = QStringLiteral("<DatalogPeriod DatalogStart=\"") + QString::number(hour) +
                      QStringLiteral("\" Unit=\"") + QString::number(unit) + QStringLiteral("\" Coef=\"") +
                      cbo_DTLG_Param_DBTS_Coef->itemText(coefficient) + QStringLiteral("\" />");
        QString error;
        const bool ok = Call(Driver(), &Lorvane::ProfileDriver::SetDatalogPeriod, xml, error, err);
        if (err) return;
        AppendResult(ok ? ResultForm::S1 : ResultForm::F1, xml, error);
    });
}

// --- Weekly and monthly ---

// The first steps of both reads: the call, the answer in the results box and, where the family
// files schedules, in the profile. False when the read ends there.
bool ModuleProfileEditor::ReadSchedule(bool weekly, QString& xml, vb::Err& err)
{
    QString error;
    const bool ok =
        Call(Driver(),
             weekly ? &Lorvane::ProfileDriver::GetWeeklyDatalog : &Lorvane::ProfileDriver::GetMonthlyDatalog,
             xml, error, err);
    if (err) return false;
    if (!ok) {
        AppendResult(ResultForm::F2, xml, error);
        return false;
    }
    AppendResult(ResultForm::S1, xml);
    if (Editor().schedulesToProfile) Module()->Profile()->UpdateDates(xml, nullptr);
    return true;
}

void ModuleProfileEditor::cmd_Get_Weekly_Datalog_Click()
{
    Trap(QStringLiteral("cmd_Get_Weekly_Datalog_Click"), [this](vb::Err& err) {
        QString xml;
        if (!ReadSchedule(true, xml, err)) return;
        double hour = 0;
        vb::Err rounding;
        if (!ReadNumber(
                mdlFunctions::GetAttributeValueFromXML(xml, QStringLiteral("TimeOfDatalogIf1PerMonthOrWeek")),
                hour))
            hour = 0;
        qint16 position = RoundToInteger(hour, rounding);
        if (rounding || position < 0 || position > 23) position = 0;
        cbo_DTLG_Param_DOAW_Hour->setCurrentIndex(position);
        const qint16 day = wholeAttribute(xml, QStringLiteral("DayOfWeekOrMonth"), err);
        if (err || day < 0) return;
        cbo_DTLG_Param_DOAW_Day->setCurrentIndex(
            ExactEntry(cbo_DTLG_Param_DOAW_Day, WeekdayOfCode(day > 6 ? 0 : day)));
    });
}

void ModuleProfileEditor::cmd_Get_Monthly_Datalog_Click()
{
    Trap(QStringLiteral("cmd_Get_Monthly_Datalog_Click"), [this](vb::Err& err) {
        QString xml;
        if (!ReadSchedule(false, xml, err)) return;
        const qint16 hour = wholeAttribute(xml, QStringLiteral("TimeOfDatalogIf1PerMonthOrWeek"), err);
        if (!err) selectPosition(cbo_DTLG_Param_DOAM_Hour, hour, err);
        if (err) return;
        double day = 0;
        if (!ReadNumber(mdlFunctions::GetAttributeValueFromXML(xml, QStringLiteral("DayOfWeekOrMonth")), day))
            return err.raise(vb::errTypeMismatch);
        if (day == 0) day = 1;
        const qint16 position = RoundToInteger(day - 1, err);
        if (err) return;
        if (position < 0) return err.raise(vb::errInvalidPropertyValue);
        selectPosition(cbo_DTLG_Param_DOAM_Day, position, err);
    });
}

void ModuleProfileEditor::cmd_Set_Weekly_Datalog_Click()
{
    Trap(QStringLiteral("cmd_Set_Weekly_Datalog_Click"), [this](vb::Err& err) {
        const int hour = ExactEntry(cbo_DTLG_Param_DOAW_Hour, cbo_DTLG_Param_DOAW_Hour->currentText());
        QString day;
        if (ExactEntry(cbo_DTLG_Param_DOAW_Day, cbo_DTLG_Param_DOAW_Day->currentText()) >= 0)
            day = CodeOfWeekday(cbo_DTLG_Param_DOAW_Day->currentText());
        if (hour < 0 || day.isEmpty()) return ShowParameterMessage();
        QString xml = scheduleRequest("WeeklyDatalog", QString::number(hour), day), error;
        const bool ok = Call(Driver(), &Lorvane::ProfileDriver::SetWeeklyDatalog, xml, error, err);
        if (err) return;
        AppendResult(ok ? ResultForm::S1 : ResultForm::F1, xml, error);
    });
}

void ModuleProfileEditor::cmd_Set_Monthly_Datalog_Click()
{
    Trap(QStringLiteral("cmd_Set_Monthly_Datalog_Click"), [this](vb::Err& err) {
        const int hour = ExactEntry(cbo_DTLG_Param_DOAM_Hour, cbo_DTLG_Param_DOAM_Hour->currentText());
        const int day = ExactEntry(cbo_DTLG_Param_DOAM_Day, cbo_DTLG_Param_DOAM_Day->currentText());
        if (hour < 0 || day < 0) return ShowParameterMessage();
        QString xml = scheduleRequest("MonthlyDatalog", QString::number(hour), QString::number(day + 1)),
                error;
        const bool ok = Call(Driver(), &Lorvane::ProfileDriver::SetMonthlyDatalog, xml, error, err);
        if (err) return;
        AppendResult(ok ? ResultForm::S1 : ResultForm::F1, xml, error);
    });
}

// --- Log reads ---

void ModuleProfileEditor::cmd_GET_LOGGED_TEMPERATURE_Click()
{
    Trap(QStringLiteral("cmd_GET_LOGGED_TEMPERATURE_Click"), [this](vb::Err& err) {
        QString xml, error;
        const bool ok = Call(Driver(), &Lorvane::ProfileDriver::GetLoggedValues, xml, error, err);
        if (err) return;
        if (!ok) {
            AppendResult(ResultForm::F2, xml, error);
            return ReportNoLoggedValues(error);
        }
        tbxDatalogResults->setPlainText(FullView(xml));
        AppendResult(ResultForm::S1, xml);
    });
}

void ModuleProfileEditor::cmd_Get_Datalog_Count_Click()
{
    Trap(QStringLiteral("cmd_Get_Datalog_Count_Click"), [this](vb::Err& err) {
        QString xml, error;
        const bool ok = Call(Driver(), &Lorvane::ProfileDriver::GetDatalogCount, xml, error, err);
        if (err) return;
        AppendResult(ok ? ResultForm::S1 : ResultForm::F2, xml, error);
    });
}

void ModuleProfileEditor::cmd_Get_Extended_Datalog_Click()
{
    Trap(QStringLiteral("cmd_Get_Extended_Datalog_Click"), [this](vb::Err& err) {
        QString xml, error;
        bool ok = Call(Driver(), &Lorvane::ProfileDriver::GetDatalogCount, xml, error, err);
        if (err) return;
        if (!ok) return AppendResult(ResultForm::F1, xml, error);
        AppendResult(ResultForm::S1, xml);
        xml = ExtendedDatalogRequest(
            mdlFunctions::GetAttributeValueFromXML(xml, QStringLiteral("DatalogCount")));
        error.clear();
        ok = Call(Driver(), &Lorvane::ProfileDriver::GetExtendedDatalog, xml, error, err);
        if (err) return;
        if (!ok) {
            AppendResult(ResultForm::F1, xml, error);
            return ReportNoLoggedValues(error);
        }
        tbx_Get_Extended_Datalog->setPlainText(Editor().extendedFullView ? FullView(xml) : RecordView(xml));
        AppendResult(ResultForm::S1, xml);
    });
}

} // namespace profiles
