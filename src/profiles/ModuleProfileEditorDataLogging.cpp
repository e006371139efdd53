// The Data logging tab of the profile editors: the operating-mode read of its Parameters page,
// the periodic, weekly and monthly logging settings and the log reads.
#include "profiles/ModuleProfileEditor.h"

#include "core/mdlFunctions.h"
#include "core/mdlResources.h"
#include "drivers/ProfileDriver.h"
#include "model/DriverAnswer.h"
#include "model/clsModuleProfile.h"
#include "profiles/DatalogReads.h"
#include "profiles/ProfileLists.h"
#include "profiles/ProfileText.h"
#include "profiles/ReadShapes.h"
#include "radio/EndModuleReader.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTextEdit>

namespace profiles {

namespace {

// The position in this array is the unit code. unitCode finds it, PeriodDisplay multiplies by the
// minutes stored there, and the period request sends it as Unit, so reordering the entries changes
// what is sent to the driver.
const int kUnitMinutes[] = {1, 5, 15, 30};

// The unit item's code 0..3 for the text, -1 for none; the word is looked up each time.
int unitCode(const QString& text)
{
    // The bound repeats the length of kUnitMinutes, so the two must change together. An item
    // matches only as the number, one space and the resource word, compared exactly.
    for (int code = 0; code < 4; ++code)
        if (text ==
            QString::number(kUnitMinutes[code]) + QLatin1Char(' ') + mdlResources::GetResString(20675))
            return code;
    return -1;
}

// The largest count a log answer can carry.
constexpr qint64 kLargestCount = 2147483647;

// A count answer: its root and its whole count attribute, checked.
bool readCount(const QString& xml, const QString& root, DriverAnswer& answer, vb::Err& err)
{
    // The attribute carries the same name as the root, so one string serves for both. Whole runs
    // only once Read has accepted the answer. The number itself is dropped here, and a caller that
    // needs it takes the attribute text from answer.
    qint64 count = 0;
    return answer.Read(xml, {root}, err) && answer.Whole(root, 0, kLargestCount, count, err);
}

// Builds the request for both schedules, which differ only in their root. The hour and day go in
// as they are, without escaping, so callers must pass plain codes.
QString scheduleRequest(const char* root, const QString& hour, const QString& day)
{
    return QLatin1Char('<') + QLatin1String(root) + QStringLiteral(" TimeOfDatalogIf1PerMonthOrWeek=\"") +
           hour + QStringLiteral("\" DayOfWeekOrMonth=\"") + day + QStringLiteral("\" />");
}

} // namespace

// Turns a unit and a coefficient into the text of the period box. With 15 minutes and coefficient
// 5 the total is 75, shown as 1H15 and the word; with 5 minutes and coefficient 3 it is 15 and the
// word.
QString ModuleProfileEditor::PeriodDisplay(const QString& unitText, const QString& coefficientText) const
{
    // ExactEntry gives a position in the list, not the coefficient, which is why the number is
    // read back from the item's text below.
    const int coefficient = ExactEntry(cbo_DTLG_Param_DBTS_Coef, coefficientText);
    const int unit = unitCode(unitText);
    // A text that matches no entry gives an empty string, which blanks the period box rather than
    // leaving an old period in it.
    if (coefficient < 0 || unit < 0) return QString();
    const int total = kUnitMinutes[unit] * cbo_DTLG_Param_DBTS_Coef->itemText(coefficient).toInt();
    const QString word = QLatin1Char(' ') + Text(20675);
    // Up to 59 the minutes stand alone; 60 is the first total in hour form, as 1H00.
    if (total <= 59) return QString::number(total) + word;
    const int minutes = total % 60;
    // Minutes below 10 get a leading zero, so 65 reads 1H05 and not 1H5.
    return QString::number(total / 60) + QLatin1Char('H') + (minutes < 10 ? QStringLiteral("0") : QString()) +
           QString::number(minutes) + word;
}

void ModuleProfileEditor::cmd_ActivateDatalogParams_Click()
{
    Trap(QStringLiteral("cmd_ActivateDatalogParams_Click"), [this](vb::Err& err) {
        QString xml, error;
        // Two kinds of failure come back: err set, which ends the handler without a result line,
        // and a false return, which is shown with the driver's error text. The other handlers
        // follow the same order.
        const bool ok = Call(Driver(), &Lorvane::ProfileDriver::GetOperatingMode, xml, error, err);
        if (err) return;
        if (!ok) return AppendResult(ResultForm::F2, xml, error);
        // A refused answer is neither shown nor stored.
        if (!TakeAnswer(xml, {QStringLiteral("OperationModes")}, true, err)) return;
        AppendResult(ResultForm::S1, xml);
        // The form is refreshed only after TakeAnswer has accepted the answer, so a refused one
        // leaves the displayed mode alone.
        OperationModeUpdateInForm();
    });
}

void ModuleProfileEditor::cbo_DTLG_Param_DBTS_Coef_Click()
{
    // While the lists are being filled the selections are not yet the user's, so no period is
    // worked out from them.
    if (m_fillingLists) return;
    Trap(QStringLiteral("cbo_DTLG_Param_DBTS_Coef_Click"), [this](vb::Err&) {
        txt_DTLG_Param_DBTS_Period->setText(
            PeriodDisplay(cbo_DTLG_Param_DBTS_Unit->currentText(), cbo_DTLG_Param_DBTS_Coef->currentText()));
    });
}

void ModuleProfileEditor::cbo_DTLG_Param_DBTS_Unit_Click()
{
    // The period depends on both boxes, so a unit change runs the same computation, including its
    // check of m_fillingLists.
    cbo_DTLG_Param_DBTS_Coef_Click();
}

void ModuleProfileEditor::cmd_Get_Datalog_Period_Click()
{
    Trap(QStringLiteral("cmd_Get_Datalog_Period_Click"), [this](vb::Err& err) {
        QString xml, error;
        const bool ok = Call(Driver(), &Lorvane::ProfileDriver::GetDatalogPeriod, xml, error, err);
        if (err) return;
        if (!ok) return AppendResult(ResultForm::F2, xml, error);
        // The three boxes change together, once the whole answer is read.
        DriverAnswer answer;
        qint64 start = 0, unit = 0, coefficient = 0;
        // The chain stops at the first attribute that fails, before a box has been touched. The
        // three results are used directly as list positions below.
        if (!answer.Read(xml, {QStringLiteral("DatalogPeriod")}, err) ||
            !PositionOf(answer, QStringLiteral("DatalogStart"), cbo_DTLG_Param_DBTS_Hour, 0, start, err) ||
            !PositionOf(answer, QStringLiteral("Unit"), cbo_DTLG_Param_DBTS_Unit, 0, unit, err) ||
            !PositionOf(answer, QStringLiteral("Coef"), cbo_DTLG_Param_DBTS_Coef, 1, coefficient, err))
            return;
        cbo_DTLG_Param_DBTS_Hour->setCurrentIndex(int(start));
        cbo_DTLG_Param_DBTS_Unit->setCurrentIndex(int(unit));
        cbo_DTLG_Param_DBTS_Coef->setCurrentIndex(int(coefficient));
        AppendResult(ResultForm::S1, xml);
    });
}

void ModuleProfileEditor::cmd_Set_Datalog_Period_Click()
{
    Trap(QStringLiteral("cmd_Set_Datalog_Period_Click"), [this](vb::Err& err) {
        // ExactEntry yields the position of the hour entry, and that position is what the request
        // sends as DatalogStart.
        const int hour = ExactEntry(cbo_DTLG_Param_DBTS_Hour, cbo_DTLG_Param_DBTS_Hour->currentText());
        const int unit = unitCode(cbo_DTLG_Param_DBTS_Unit->currentText());
        const int coefficient = ExactEntry(cbo_DTLG_Param_DBTS_Coef, cbo_DTLG_Param_DBTS_Coef->currentText());
        // One unmatched box is enough to stop here, so no request is built from a partly valid
        // choice.
        if (hour < 0 || unit < 0 || coefficient < 0) return ShowParameterMessage();
        // The three values take different forms: the hour as a position, the unit as its code, the
        // coefficient as the item's own text. Hour position 8, 15 minutes and coefficient 4 send
        // 8, 2 and 4.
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

// Both reads: the call, the answer checked whole (its hour and day positions of the boxes),
// then the answer in the results box and, where the family files schedules, in the profile.
// False when the read ends there; nothing is shown nor filed of a refused answer.
bool ModuleProfileEditor::ReadSchedule(bool weekly, qint64& hour, qint64& day, vb::Err& err)
{
    // The hour and day are meaningful to the caller only when this returns true; on false they may
    // be partly filled.
    QString xml, error;
    const bool ok =
        Call(Driver(),
             weekly ? &Lorvane::ProfileDriver::GetWeeklyDatalog : &Lorvane::ProfileDriver::GetMonthlyDatalog,
             xml, error, err);
    if (err) return false;
    if (!ok) {
        AppendResult(ResultForm::F2, xml, error);
        return false;
    }
    DriverAnswer answer;
    // The hour is checked against the same box the caller then sets, so the weekly and monthly
    // choices must stay paired with their handlers.
    QComboBox* const hours = weekly ? cbo_DTLG_Param_DOAW_Hour : cbo_DTLG_Param_DOAM_Hour;
    if (!answer.Read(xml, {weekly ? QStringLiteral("WeeklyDatalog") : QStringLiteral("MonthlyDatalog")},
                     err) ||
        !PositionOf(answer, QStringLiteral("TimeOfDatalogIf1PerMonthOrWeek"), hours, 0, hour, err))
        return false;
    // A weekly day past Saturday reads as Sunday, a monthly day 0 as the first.
    const bool dayRead = weekly ? answer.Whole(QStringLiteral("DayOfWeekOrMonth"), 0, 255, day, err)
                                : answer.Whole(QStringLiteral("DayOfWeekOrMonth"), 0,
                                               cbo_DTLG_Param_DOAM_Day->count(), day, err);
    // The day is handed back as it was read, and each caller does its own mapping to an entry. The
    // monthly limit is the item count itself because days start at 1: with 31 entries, day 31
    // becomes position 30.
    if (!dayRead) return false;
    AppendResult(ResultForm::S1, xml);
    // Filing comes last, so the profile receives only an answer that passed both the hour and the
    // day checks.
    if (Editor().schedulesToProfile) Module()->Profile()->UpdateDates(xml, nullptr);
    return true;
}

void ModuleProfileEditor::cmd_Get_Weekly_Datalog_Click()
{
    Trap(QStringLiteral("cmd_Get_Weekly_Datalog_Click"), [this](vb::Err& err) {
        qint64 hour = 0, day = 0;
        if (!ReadSchedule(true, hour, day, err)) return;
        cbo_DTLG_Param_DOAW_Hour->setCurrentIndex(int(hour));
        // Codes above 6 are folded to 0 before the lookup, so 9 selects the same entry as 0. The
        // entry is found by its text, which keeps the code independent of the list's order.
        cbo_DTLG_Param_DOAW_Day->setCurrentIndex(
            ExactEntry(cbo_DTLG_Param_DOAW_Day, WeekdayOfCode(day > 6 ? 0 : qint16(day))));
    });
}

void ModuleProfileEditor::cmd_Get_Monthly_Datalog_Click()
{
    Trap(QStringLiteral("cmd_Get_Monthly_Datalog_Click"), [this](vb::Err& err) {
        qint64 hour = 0, day = 0;
        if (!ReadSchedule(false, hour, day, err)) return;
        cbo_DTLG_Param_DOAM_Hour->setCurrentIndex(int(hour));
        // Days 0 and 1 both select position 0, and day 15 selects position 14.
        cbo_DTLG_Param_DOAM_Day->setCurrentIndex(int(qMax<qint64>(day, 1) - 1));
    });
}

void ModuleProfileEditor::cmd_Set_Weekly_Datalog_Click()
{
    Trap(QStringLiteral("cmd_Set_Weekly_Datalog_Click"), [this](vb::Err& err) {
        const int hour = ExactEntry(cbo_DTLG_Param_DOAW_Hour, cbo_DTLG_Param_DOAW_Hour->currentText());
        QString day;
        // The day stays empty unless the text is an entry of the list, so the single isEmpty test
        // below covers an unmatched text as well as a missing code.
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
        // The position is raised by one to give the day of the month, the reverse of the monthly
        // read: position 14 is sent as 15.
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
            // The refusal is already in the results box at this point; this call additionally
            // passes on the driver's error text.
            return ReportNoLoggedValues(error);
        }
        // The shape is checked before either box is written, so a malformed log leaves the
        // previous one in place.
        if (!CheckAnswer(xml, RecordLogShape(QStringLiteral("LoggedValues")), err)) return;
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
        if (!ok) return AppendResult(ResultForm::F2, xml, error);
        DriverAnswer answer;
        // The count has no box of its own; the checked answer goes to the results box as it is.
        if (readCount(xml, QStringLiteral("DatalogCount"), answer, err)) AppendResult(ResultForm::S1, xml);
    });
}

void ModuleProfileEditor::cmd_Get_Extended_Datalog_Click()
{
    Trap(QStringLiteral("cmd_Get_Extended_Datalog_Click"), [this](vb::Err& err) {
        QString xml, error;
        bool ok = Call(Driver(), &Lorvane::ProfileDriver::GetDatalogCount, xml, error, err);
        if (err) return;
        if (!ok) return AppendResult(ResultForm::F1, xml, error);
        // No extended request is made from a count that was not read.
        DriverAnswer count;
        if (!readCount(xml, QStringLiteral("DatalogCount"), count, err)) return;
        // The count answer is shown before the second call, so it stays visible even if the
        // extended read then fails.
        AppendResult(ResultForm::S1, xml);
        // The same string now carries the request in and the log out. The count goes in as the
        // text readCount has checked; a count of 0 passes that check and is still requested.
        xml = ExtendedDatalogRequest(count.Attribute(QStringLiteral("DatalogCount")));
        // Cleared so that text left by the count call cannot be shown as the error of the extended
        // read.
        error.clear();
        ok = Call(Driver(), &Lorvane::ProfileDriver::GetExtendedDatalog, xml, error, err);
        if (err) return;
        if (!ok) {
            AppendResult(ResultForm::F1, xml, error);
            return ReportNoLoggedValues(error);
        }
        if (!CheckAnswer(xml, RecordLogShape(QStringLiteral("ExtendedDatalog")), err)) return;
        // The family's settings choose between the full view and the record view; the results box
        // gets the raw answer either way.
        tbx_Get_Extended_Datalog->setPlainText(Editor().extendedFullView ? FullView(xml) : RecordView(xml));
        AppendResult(ResultForm::S1, xml);
    });
}

} // namespace profiles
