// The General tab of the temperature editor: operating mode, application status, date and time.
#include "profiles/frmCQZProfile.h"

#include "core/mdlFunctions.h"
#include "core/mdlFunctionsStrings.h"
#include "drivers/Calden.h"
#include "model/clsMdlOperationMode.h"
#include "model/clsModuleProfile.h"
#include "platform/Clock.h"
#include "platform/SystemLocale.h"
#include "profiles/ProfileText.h"
#include "radio/clsCalden.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

namespace profiles {

namespace {

// Used both to write requests and to compare answers. The comparison is case-sensitive, so "true"
// would match neither constant.
const QString kFalse = QStringLiteral("False");
const QString kTrue = QStringLiteral("True");

// Index 0 gives the first text, index 1 the second; no selection the empty text.
QString pairValue(int index, const QString& first, const QString& second)
{
    // The order of the two texts decides which button means true, and callers swap it for some
    // groups. The empty text for no selection is what the callers test to refuse a request.
    return index == 0 ? first : index == 1 ? second : QString();
}

} // namespace

// --- Operating mode ---

void frmCQZProfile::cmd_GET_OPERATING_MODE_Click()
{
    Trap(QStringLiteral("cmd_GET_OPERATING_MODE_Click"), [this](vb::Err& err) {
        QString xml, error;
        const bool ok = Call(Therm(), &Lorvane::Calden::GetOperatingMode, xml, error, err);
        if (err) return;
        if (!ok) return AppendResult(ResultForm::F1, xml, error);
        AppendResult(ResultForm::S2, xml);
        // The profile takes the answer first because OperationModeUpdateInForm() fills the form
        // from the profile and not from this text.
        CaldenModule()->Profile()->UpdateDates(xml, CaldenModule()->ModuleFinal());
        OperationModeUpdateInForm();
    });
}

void frmCQZProfile::cmd_SET_OPERATING_MODE_Click()
{
    Trap(QStringLiteral("cmd_SET_OPERATING_MODE_Click"), [this](vb::Err& err) {
        const int mode = SelectedIndex(Option1);
        // The values stand in the order of the names array below. For Option2 and Option3 the
        // first button means False, for Option4 and Option5 it means True: index 0 in Option5
        // writes HighLevelDetect as "True".
        const QString values[] = {pairValue(SelectedIndex(Option2), kFalse, kTrue),
                                  mode < 0 ? QString() : QString::number(mode),
                                  pairValue(SelectedIndex(Option5), kTrue, kFalse),
                                  pairValue(SelectedIndex(Option4), kTrue, kFalse),
                                  pairValue(SelectedIndex(Option3), kFalse, kTrue)};
        // One group without a selection is enough to stop here, before a request is built or the
        // driver called.
        for (const QString& value : values)
            if (value.isEmpty()) return ShowParameterMessage();
        const char* const names[] = {"DatalogLoop", "DatalogMode", "HighLevelDetect", "LowLevelDetect",
                                     "CumulLevelDetect"};
        QString xml = QStringLiteral("<OperationModes Reserve=\"False\"");
        // Pairs names[i] with values[i]. The values can only be True, False or a whole number, so
        // they need no escaping inside the quotes.
        for (int i = 0; i < 5; ++i)
            xml += QLatin1Char(' ') + QLatin1String(names[i]) + QStringLiteral("=\"") + values[i] +
                   QLatin1Char('"');
        xml += QStringLiteral(" />");
        QString error;
        const bool ok = Call(Therm(), &Lorvane::Calden::SetOperatingMode, xml, error, err);
        if (err) return;
        if (!ok) return AppendResult(ResultForm::F1, xml, error);
        AppendResult(ResultForm::S1, xml);
        // Stored only after the driver accepted the request, so a failed write leaves both the
        // profile and the form as they were. The form is then redrawn from the stored mode.
        CaldenModule()->Profile()->UpdateDates(xml, CaldenModule()->ModuleFinal());
        OperationModeUpdateInForm();
    });
}

// Copies the stored mode to the form without touching the driver. It serves both the read and the
// write, and its mapping must stay the inverse of the one in cmd_SET_OPERATING_MODE_Click.
void frmCQZProfile::OperationModeUpdateInForm()
{
    Trap(QStringLiteral("OperationModeUpdateInForm"), [this](vb::Err&) {
        const std::shared_ptr<clsMdlOperationMode> mode = CaldenModule()->Profile()->OperationMode();
        Select(Option2, mode->DatalogLoop() ? 1 : 0);
        const qint32 datalogMode = mode->DatalogMode();
        // A mode outside 0 to 3 has no button, so the selection and the three frames stay as they
        // are. Otherwise at most one frame is enabled: mode 2 enables only fr_DTLG_Param_DOAW, and
        // mode 0 none.
        if (datalogMode >= 0 && datalogMode <= 3) {
            Select(Option1, datalogMode);
            fr_DTLG_Param_DBTS->setEnabled(datalogMode == 1);
            fr_DTLG_Param_DOAW->setEnabled(datalogMode == 2);
            fr_DTLG_Param_DOAM->setEnabled(datalogMode == 3);
        }
        // True selects index 0 in these two groups but index 1 in Option2 and Option3, the same
        // polarity that the write uses.
        Select(Option5, mode->HighLevelDetect() ? 0 : 1);
        Select(Option4, mode->LowLevelDetect() ? 0 : 1);
        Select(Option3, mode->CumulLevelDetect() ? 1 : 0);
    });
}

// --- Application status ---

void frmCQZProfile::cmd_GET_APPLICATIVE_STATUS_Click()
{
    Trap(QStringLiteral("cmd_GET_APPLICATIVE_STATUS_Click"), [this](vb::Err& err) {
        QString xml, error;
        const bool ok = Call(Therm(), &Lorvane::Calden::GetApplicationStatus, xml, error, err);
        if (err) return;
        if (!ok) return AppendResult(ResultForm::F1, QStringLiteral("\r\n") + xml, error);
        AppendResult(ResultForm::S3, xml);
        // The profile is updated before the text is cut up, so it has the answer even if a marker
        // below is not found.
        CaldenModule()->Profile()->UpdateDates(xml, CaldenModule()->ModuleFinal());
        // The answer is read by position: each value between the quotes that follow its marker,
        // up to the quote and the blank before the next marker.
        const QString markers[] = {QStringLiteral("Status BatteryLife="), QStringLiteral("DetectedSensors="),
                                   QStringLiteral("HighLevelSensor1="),   QStringLiteral("LowLevelSensor1="),
                                   QStringLiteral("HighLevelSensor2="),   QStringLiteral("LowLevelSensor2="),
                                   QStringLiteral("ResetDetected="),      QStringLiteral("/>")};
        // Group k shows the value that follows markers[k], so both lists must stay in the order of
        // the attributes in the answer.
        const QList<QRadioButton*>* groups[] = {&Option6,  &Option7,  &Option8, &Option9,
                                                &Option10, &Option11, &Option12};
        for (int k = 0; k < 7; ++k) {
            // The next marker ends the value, which is why there are eight markers for seven
            // groups. For k = 0 the value lies between "Status BatteryLife=" and
            // "DetectedSensors=", and for k = 6 the closing "/>" ends it.
            const QString value = CutBetweenMarkers(xml, markers[k], markers[k + 1], err);
            // Stops at the first value that cannot be cut out. Groups handled before it keep their
            // new selection and later ones their old.
            if (err) return;
            // A value that is neither text leaves its group unchanged.
            if (value == kFalse)
                Select(*groups[k], 0);
            else if (value == kTrue)
                Select(*groups[k], 1);
        }
    });
}

void frmCQZProfile::cmd_SET_APPLICATIVE_STATUS_Click()
{
    Trap(QStringLiteral("cmd_SET_APPLICATIVE_STATUS_Click"), [this](vb::Err& err) {
        // The same seven groups in the same order as in the read, with index 0 meaning False
        // throughout. names below must follow this order, since each name is paired with its group
        // by index.
        const QList<QRadioButton*>* groups[] = {&Option6,  &Option7,  &Option8, &Option9,
                                                &Option10, &Option11, &Option12};
        const char* const names[] = {"BatteryLife",     "DetectedSensors",  "HighLevelSensor1",
                                     "LowLevelSensor1", "HighLevelSensor2", "LowLevelSensor2",
                                     "ResetDetected"};
        QString xml = QStringLiteral("<Status");
        for (int k = 0; k < 7; ++k) {
            const QString value = pairValue(SelectedIndex(*groups[k]), kFalse, kTrue);
            // May leave with the request half built. Nothing has been sent at that point, so the
            // partial text is simply dropped.
            if (value.isEmpty()) return ShowParameterMessage();
            xml +=
                QLatin1Char(' ') + QLatin1String(names[k]) + QStringLiteral("=\"") + value + QLatin1Char('"');
        }
        xml += QStringLiteral(" />");
        QString error;
        const bool ok = Call(Therm(), &Lorvane::Calden::SetApplicationStatus, xml, error, err);
        if (err) return;
        if (!ok) return AppendResult(ResultForm::F1, xml, error);
        AppendResult(ResultForm::S1, xml);
        // Only the profile is updated: the form already shows the selections that were sent.
        CaldenModule()->Profile()->UpdateDates(xml, CaldenModule()->ModuleFinal());
    });
}

// --- Date and time ---

void frmCQZProfile::cmd_GET_DATE_Click()
{
    Trap(QStringLiteral("cmd_GET_DATE_Click"), [this](vb::Err& err) {
        QString xml, error;
        const bool ok = Call(Therm(), &Lorvane::Calden::GetDate, xml, error, err);
        if (err) return;
        if (!ok) return AppendResult(ResultForm::F1, xml, error);
        const QString date = mdlFunctions::GetAttributeValueFromXML(xml, QStringLiteral("Date"));
        // dd/mm/yyyy hh:mm
        const QDateTime read = QDateTime::fromString(date.left(16), QStringLiteral("dd/MM/yyyy hh:mm"));
        // The text is cut at fixed positions further down, the minutes ending at character 16, so
        // a shorter or unreadable date is refused before a box is changed.
        if (!read.isValid() || date.size() < 16) {
            err.raise(vb::errTypeMismatch);
            return;
        }
        // List entries count from zero while days and months count from one: "05" selects entry 4.
        // The year list is counted from 2000, so 2015 selects entry 15, and hours and minutes
        // serve as the index directly.
        SelectEntry(cbo_Gen_Dat_Tim_Day, date.mid(0, 2).toInt() - 1, err);
        // Each step runs only if the one before succeeded. After a failure the boxes already set
        // keep their new entries, and no result is appended.
        if (!err) SelectEntry(cbo_Gen_Dat_Tim_Month, date.mid(3, 2).toInt() - 1, err);
        if (!err) SelectEntry(cbo_Gen_Dat_Tim_Year, read.date().year() - 2000, err);
        if (!err) SelectEntry(cbo_Gen_Dat_Tim_Hour, read.time().hour(), err);
        if (!err) SelectEntry(cbo_Gen_Dat_Tim_Min, read.time().minute(), err);
        if (err) return;
        const int dayOfWeek = xml.indexOf(QLatin1String("DayOfWeek="));
        const int dayNumber = xml.indexOf(QLatin1String("DayNumber="));
        // "DayOfWeek=" is 10 characters long and the opening quote makes 11. Found at 40, the
        // weekday starts at 51.
        const int start = dayOfWeek + 11;
        // Both attributes must be present and in this order; otherwise the length computed below
        // would be negative.
        if (dayOfWeek < 0 || dayNumber < 0 || dayNumber - 2 < start) {
            err.raise(vb::errInvalidCall);
            return;
        }
        // The 2 drops the closing quote and the blank before DayNumber. With start 51 and
        // DayNumber at 59, the length is 59 - 2 - 51 = 6, enough for "Monday".
        const QString weekday = xml.mid(start, dayNumber - 2 - start);
        // A negative index leaves the weekday box alone. Otherwise 0 becomes the last entry, 6,
        // and 1 becomes entry 0.
        const int index = mdlFunctions::GetWeekDayIndex(weekday);
        // The list runs Monday to Sunday; the answer counts from Sunday.
        if (index >= 0) cbo_Gen_Dat_Tim_DOW->setCurrentIndex(index == 0 ? 6 : index - 1);
        // The month name is taken from the list's own entry, so the line shows the same wording as
        // the box. The weekday is the text of the answer, even when it matched no entry.
        Gen_Dat_Tim_Last_Read->setText(weekday + QLatin1Char(' ') + date.mid(0, 2) + QLatin1Char(' ') +
                                       cbo_Gen_Dat_Tim_Month->itemText(date.mid(3, 2).toInt() - 1) +
                                       QLatin1Char(' ') + date.mid(6, 4) + QLatin1Char(' ') +
                                       date.mid(11, 2) + QLatin1Char('H') + date.mid(14, 4));
        AppendResult(ResultForm::S1, xml);
    });
}

void frmCQZProfile::cmd_SET_DATE_Click()
{
    Trap(QStringLiteral("cmd_SET_DATE_Click"), [this](vb::Err& err) {
        // The boxes are resolved from their text and not from the selected index, so typed text
        // counts too. A negative result means that the text fits no entry.
        const int day = NumericEntry(cbo_Gen_Dat_Tim_Day, cbo_Gen_Dat_Tim_Day->currentText());
        const int month = ExactEntry(cbo_Gen_Dat_Tim_Month, cbo_Gen_Dat_Tim_Month->currentText());
        const int year = NumericEntry(cbo_Gen_Dat_Tim_Year, cbo_Gen_Dat_Tim_Year->currentText());
        const int hour = NumericEntry(cbo_Gen_Dat_Tim_Hour, cbo_Gen_Dat_Tim_Hour->currentText());
        const int minute = NumericEntry(cbo_Gen_Dat_Tim_Min, cbo_Gen_Dat_Tim_Min->currentText());
        QString weekday, dayNumber;
        if (ExactEntry(cbo_Gen_Dat_Tim_DOW, cbo_Gen_Dat_Tim_DOW->currentText()) >= 0) {
            // Both sides of the comparison go through ToAnsiText, so a name changed by that
            // conversion still equals its counterpart.
            weekday = mdlFunctionsStrings::ToAnsiText(cbo_Gen_Dat_Tim_DOW->currentText());
            // Qt numbers the days from Monday = 1 to Sunday = 7, and d % 7 turns that into a count
            // from Sunday = 0: Saturday stays 6 and Sunday becomes 0. The loop ends at the first
            // match.
            for (int d = 1; d <= 7 && dayNumber.isEmpty(); ++d)
                if (weekday ==
                    mdlFunctionsStrings::ToAnsiText(platform::systemLocale().dayName(d, QLocale::LongFormat)))
                    dayNumber = QString::number(d % 7);
        }
        // An empty dayNumber covers both a weekday missing from the list and one that matches no
        // system day name.
        if (day < 0 || month < 0 || year < 0 || hour < 0 || minute < 0 || dayNumber.isEmpty())
            return ShowParameterMessage();
        const int dayValue = cbo_Gen_Dat_Tim_Day->itemText(day).toInt();
        // Counts on from the first of the month, so a day the month lacks gives a valid date in
        // the next month instead of an invalid one.
        const QDate date =
            QDate(cbo_Gen_Dat_Tim_Year->itemText(year).toInt(), month + 1, 1).addDays(dayValue - 1);
        // Detects that roll-over: day 31 in April becomes 1 May, and 1 differs from 31, so the
        // entry is refused.
        if (date.day() != dayValue) return ShowParameterMessage();
        QString xml = QStringLiteral("<Date Date='") + date.toString(platform::shortDatePattern()) +
                      QLatin1Char(' ') + cbo_Gen_Dat_Tim_Hour->itemText(hour) + QLatin1Char(':') +
                      cbo_Gen_Dat_Tim_Min->itemText(minute) + QStringLiteral("' DayOfWeek='") + weekday +
                      QStringLiteral("' DayNumber='") + dayNumber + QStringLiteral("' />");
        QString error;
        const bool ok = Call(Therm(), &Lorvane::Calden::SetDate, xml, error, err);
        if (err) return;
        AppendResult(ok ? ResultForm::S1 : ResultForm::F1, xml, error);
    });
}

// Only fills the boxes from the clock; the module gets the time when cmd_SET_DATE_Click runs. That
// handler works from the text, so setting the text is enough.
void frmCQZProfile::cmd_SetNowTime_Click()
{
    // The weekday must come from the system locale in its long form, because cmd_SET_DATE_Click
    // looks it up among those same names.
    const QLocale locale = platform::systemLocale();
    cbo_Gen_Dat_Tim_DOW->setCurrentText(
        locale.dayName(platform::clock().Now().date().dayOfWeek(), QLocale::LongFormat));
    cbo_Gen_Dat_Tim_Day->setEditText(QString::number(platform::clock().Now().date().day()));
    cbo_Gen_Dat_Tim_Month->setEditText(
        locale.monthName(platform::clock().Now().date().month(), QLocale::LongFormat));
    cbo_Gen_Dat_Tim_Year->setEditText(QString::number(platform::clock().Now().date().year()));
    cbo_Gen_Dat_Tim_Hour->setEditText(QString::number(platform::clock().Now().time().hour()));
    cbo_Gen_Dat_Tim_Min->setEditText(QString::number(platform::clock().Now().time().minute()));
}

// Sets the weekday box to match the chosen day, month and year.
void frmCQZProfile::VerifySetDayWeek()
{
    Trap(QStringLiteral("VerifySetDayWeek"), [this](vb::Err&) {
        // This is the entry's index, one less than the day shown, so it is added to the first of
        // the month as it is: entry 4 gives the 5th.
        const int day = ExactEntry(cbo_Gen_Dat_Tim_Day, cbo_Gen_Dat_Tim_Day->currentText());
        const int month = ExactEntry(cbo_Gen_Dat_Tim_Month, cbo_Gen_Dat_Tim_Month->currentText());
        const int year = ExactEntry(cbo_Gen_Dat_Tim_Year, cbo_Gen_Dat_Tim_Year->currentText());
        // Happens while a box is empty or its text is incomplete; the weekday then keeps its last
        // value.
        if (day < 0 || month < 0 || year < 0) return;
        // A day the month lacks rolls over into the next month.
        const QDate date = QDate(cbo_Gen_Dat_Tim_Year->itemText(year).toInt(), month + 1, 1).addDays(day);
        cbo_Gen_Dat_Tim_DOW->setCurrentText(
            platform::systemLocale().dayName(date.dayOfWeek(), QLocale::LongFormat));
    });
}

} // namespace profiles
