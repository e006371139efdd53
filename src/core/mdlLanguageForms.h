#pragma once
// Dates and Booleans as a user reads them: in the forms of the program's language, one form for each
// kind of date (date and time, date alone, time alone) in every window. English windows
// and a system that speaks French keep the system's own forms; French windows on a system of another
// language take the forms of France, so that they show no US date. What is stored keeps the system's
// forms. The import and export dates and the link levels' dates take the general form as well, not
// the minutes form of mdlDate::FormatDateByLanguage: a date and time reads the same everywhere, with
// its seconds, and reads back to the same value. The data-log list keeps its own sortable form.
#include <QLocale>
#include <QString>

class QDateTime;

namespace mdlLanguageForms {

// The locale whose forms the user reads.
QLocale Locale();
// The general date form (date and time; the date alone at midnight; the time alone on the zero day).
QString DateText(const QDateTime& when);
// A date text of the system's forms shown in the language's; a text that is no date stays as it is.
QString DateText(const QString& systemText);
// A date typed in the language's forms back in the system's, for the store; a text that is no date
// in those forms stays as typed.
QString SystemDateText(const QString& shownText);
// The short date and the long time alone.
QString ShortDateText(const QDate& day);
QString LongTimeText(const QTime& time);
// The long time without its seconds, where a time is shown to the minute.
QString MinutesTimeText(const QTime& time);
// The short date's pattern, for a date picker's display.
QString ShortDatePattern();
// "True" or "False" in the language.
QString BooleanText(bool value);
// A Boolean as a box shows it: the language's two texts, or any text the system reads as one; false
// when it is neither.
bool ReadBoolean(const QString& text, bool& value);

} // namespace mdlLanguageForms
