#pragma once
// The module clock frame every profile editor carries: its six boxes and "Last read", the lists
// they hold, the weekday kept in step with the date, the PC's clock copied into the boxes, the
// request of a Set and a Read answer shown in the boxes. The editor keeps the buttons, the driver
// call and the error trap; these routines only read and write the boxes.
#include "platform/VbError.h"

#include <QString>

class QComboBox;
class QLineEdit;

namespace profiles {

// The frame's boxes: the weekday box (disabled, written by the program), the five editable boxes
// and the read-only "Last read".
struct ClockBoxes
{
    QComboBox* weekday;
    QComboBox* day;
    QComboBox* month;
    QComboBox* year;
    QComboBox* hour;
    QComboBox* minute;
    QLineEdit* lastRead;
};

// How an editor picks the values out of a Read answer.
enum class DateReading {
    // Date by attribute, its day and month by character position; the weekday cut out between
    // "DayOfWeek=" and "DayNumber=".
    ByPosition,
    // As ByPosition, the weekday by attribute: an answer without one leaves the weekday box alone
    // and "Last read" begins with a blank.
    WeekdayByAttribute,
    // Date cut out between "Date=" and "DayOfWeek=", its day and month read as a date of the
    // user's locale; the weekday as ByPosition.
    DateInLocale,
};

// How the Set reads the day and year boxes: each finds the entry of its leading number; a text
// that begins with no number counts as 0 (the template's), or as no entry at all. The hour and
// minute boxes, whose lists hold a 0, always take such a text as no entry.
enum class DateNumbers {
    WithoutNumberIsZero,
    WithoutNumberIsNone,
};

// Fills the six lists: weekdays Monday first, days "01".."31", months, years "2000".."2050",
// hours "00".."23", minutes "00".."59"; every box left empty.
void FillClockLists(const ClockBoxes& boxes);

// Puts the weekday of the date the day, month and year boxes show (each matched exactly against
// its list) into the weekday box; a day the month lacks rolls over into the next month. Nothing
// changes unless all three match. Call it when the day, month or year box loses the focus.
void VerifySetDayWeek(const ClockBoxes& boxes);

// Writes today's weekday, day, month name, year, hour and minute from the PC's clock into the
// boxes as plain texts ("5", not "05"); the Set that follows resolves them.
void SetNowTime(const ClockBoxes& boxes);

// The Set request "<Date Date='D hh:mm' DayOfWeek='W' DayNumber='N' />" (D in the locale's short
// date form, W the weekday box through the ANSI code page, N its radio code). False, with the
// request untouched, when a box resolves to no entry or the day does not exist in the month:
// the editor then shows text 20048.
bool SetDateRequest(const ClockBoxes& boxes, QString& request,
                    DateNumbers numbers = DateNumbers::WithoutNumberIsZero);

// Shows a successful Read answer in the boxes and in "Last read" as the reading says. An answer
// that cannot be shown raises err (20098 for one that is no XML); the boxes set before the
// failing step keep their entries.
void ApplyDateAnswer(const ClockBoxes& boxes, const QString& answer, DateReading reading, vb::Err& err);

} // namespace profiles
