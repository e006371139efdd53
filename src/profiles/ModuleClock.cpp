#include "profiles/ModuleClock.h"

#include "core/mdlFunctions.h"
#include "core/mdlFunctionsStrings.h"
#include "platform/Clock.h"
#include "platform/SystemLocale.h"
#include "platform/Vb.h"
#include "profiles/ProfileLists.h"

#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>

namespace profiles {

namespace {

// The text from one past the first marker (its opening quote) up to the closing quote and the
// blank before the second; false when either is missing or they overlap.
bool cutValue(const QString& answer, const QString& marker, const QString& next, QString& value)
{
    const int at = answer.indexOf(marker);
    const int end = answer.indexOf(next) - 2;
    const int start = at + marker.size() + 1;
    if (at < 0 || end < start) return false;
    value = answer.mid(start, end - start);
    return true;
}

// Day and month positions of the date text: by characters, or read as a date of the locale.
bool dayAndMonth(const QString& date, DateReading reading, int& day, int& month)
{
    if (reading != DateReading::DateInLocale) {
        day = date.mid(0, 2).toInt() - 1;
        month = date.mid(3, 2).toInt() - 1;
        return true;
    }
    // The run-time conversion: the locale's order, else day and month the other way round.
    QDateTime read;
    if (!vb::CDate(QVariant(date), read, nullptr) || !read.isValid()) return false;
    day = read.date().day() - 1;
    month = read.date().month() - 1;
    return true;
}

} // namespace

void FillClockLists(const ClockBoxes& boxes)
{
    FillList(boxes.weekday, WeekdayNames());
    FillList(boxes.day, NumberItems(1, 31, true));
    FillList(boxes.month, MonthNames());
    FillList(boxes.year, NumberItems(2000, 2050, false));
    FillList(boxes.hour, NumberItems(0, 23, true));
    FillList(boxes.minute, NumberItems(0, 59, true));
}

void VerifySetDayWeek(const ClockBoxes& boxes)
{
    const int day = ExactEntry(boxes.day, boxes.day->currentText());
    const int month = ExactEntry(boxes.month, boxes.month->currentText());
    const int year = ExactEntry(boxes.year, boxes.year->currentText());
    if (day < 0 || month < 0 || year < 0) return;
    // A day the month lacks rolls over into the next month.
    const QDate date = QDate(boxes.year->itemText(year).toInt(), month + 1, 1).addDays(day);
    boxes.weekday->setCurrentText(platform::systemLocale().dayName(date.dayOfWeek(), QLocale::LongFormat));
}

void SetNowTime(const ClockBoxes& boxes)
{
    const QLocale locale = platform::systemLocale();
    boxes.weekday->setCurrentText(
        locale.dayName(platform::clock().Now().date().dayOfWeek(), QLocale::LongFormat));
    boxes.day->setEditText(QString::number(platform::clock().Now().date().day()));
    boxes.month->setEditText(locale.monthName(platform::clock().Now().date().month(), QLocale::LongFormat));
    boxes.year->setEditText(QString::number(platform::clock().Now().date().year()));
    boxes.hour->setEditText(QString::number(platform::clock().Now().time().hour()));
    boxes.minute->setEditText(QString::number(platform::clock().Now().time().minute()));
}

bool SetDateRequest(const ClockBoxes& boxes, QString& request, DateNumbers numbers)
{
    const auto entry = numbers == DateNumbers::WithoutNumberIsZero ? &NumericEntry : &LeadingNumberEntry;
    const int day = entry(boxes.day, boxes.day->currentText());
    const int month = ExactEntry(boxes.month, boxes.month->currentText());
    const int year = entry(boxes.year, boxes.year->currentText());
    // A clock set to a time the user never typed is worse than a refusal: an hour or minute that
    // does not begin with a number is no entry, whatever the convention.
    const int hour = LeadingNumberEntry(boxes.hour, boxes.hour->currentText());
    const int minute = LeadingNumberEntry(boxes.minute, boxes.minute->currentText());
    QString weekday, dayNumber;
    if (ExactEntry(boxes.weekday, boxes.weekday->currentText()) >= 0) {
        weekday = mdlFunctionsStrings::ToAnsiText(boxes.weekday->currentText());
        dayNumber = CodeOfWeekday(boxes.weekday->currentText());
    }
    if (day < 0 || month < 0 || year < 0 || hour < 0 || minute < 0 || dayNumber.isEmpty()) return false;
    const int dayValue = boxes.day->itemText(day).toInt();
    const QDate date = QDate(boxes.year->itemText(year).toInt(), month + 1, 1).addDays(dayValue - 1);
    if (date.day() != dayValue) return false;
    request = QStringLiteral("<Date Date='") + date.toString(platform::shortDatePattern()) +
              QLatin1Char(' ') + boxes.hour->itemText(hour) + QLatin1Char(':') +
              boxes.minute->itemText(minute) + QStringLiteral("' DayOfWeek='") + weekday +
              QStringLiteral("' DayNumber='") + dayNumber + QStringLiteral("' />");
    return true;
}

void ApplyDateAnswer(const ClockBoxes& boxes, const QString& answer, DateReading reading, vb::Err& err)
{
    QString date;
    if (reading == DateReading::DateInLocale) {
        if (!cutValue(answer, QStringLiteral("Date="), QStringLiteral("DayOfWeek="), date))
            return err.raise(vb::errInvalidCall);
    } else {
        // An answer that is no XML is shown by the reader itself and reads as no date.
        date = mdlFunctions::GetAttributeValueFromXML(answer, QStringLiteral("Date"));
    }
    // dd/mm/yyyy hh:mm
    const QDateTime read = QDateTime::fromString(date.left(16), QStringLiteral("dd/MM/yyyy hh:mm"));
    int day = -1, month = -1;
    if (!read.isValid() || date.size() < 16 || !dayAndMonth(date, reading, day, month))
        return err.raise(vb::errTypeMismatch);
    SelectEntry(boxes.day, day, err);
    if (!err) SelectEntry(boxes.month, month, err);
    if (!err) SelectEntry(boxes.year, read.date().year() - 2000, err);
    if (!err) SelectEntry(boxes.hour, read.time().hour(), err);
    if (!err) SelectEntry(boxes.minute, read.time().minute(), err);
    if (err) return;
    QString weekday;
    if (reading == DateReading::WeekdayByAttribute)
        weekday = mdlFunctions::GetAttributeValueFromXML(answer, QStringLiteral("DayOfWeek"));
    else if (!cutValue(answer, QStringLiteral("DayOfWeek="), QStringLiteral("DayNumber="), weekday))
        return err.raise(vb::errInvalidCall);
    const int index = mdlFunctions::GetWeekDayIndex(weekday);
    // The list runs Monday to Sunday; the answer counts from Sunday.
    if (index >= 0) boxes.weekday->setCurrentIndex(index == 0 ? 6 : index - 1);
    // "Last read" names the month by the characters of the answer, whatever the locale.
    boxes.lastRead->setText(weekday + QLatin1Char(' ') + date.mid(0, 2) + QLatin1Char(' ') +
                            boxes.month->itemText(date.mid(3, 2).toInt() - 1) + QLatin1Char(' ') +
                            date.mid(6, 4) + QLatin1Char(' ') + date.mid(11, 2) + QLatin1Char('H') +
                            date.mid(14, 4));
}

} // namespace profiles
