#pragma once
// The entry lists of the profile editors' combo boxes and how a box's text is matched against
// them: numbers with or without a leading zero, the weekday and month names of the user's locale,
// an entry found by its exact text or by its numeric value, and the weekday codes of the radio
// side (1 Monday to 6 Saturday, 0 Sunday).
#include <QString>
#include <QStringList>

#include "platform/VbError.h"

class QComboBox;
class QWidget;

namespace profiles {

// A list the user may type into, laid out on the design's grid (see platform::MakeEditableList).
QComboBox* EditableCombo(QWidget* container, const QString& name, int left, int top, int width);

// "from" to "to", two digits ("05") when asked.
QStringList NumberItems(int from, int to, bool twoDigits);
// The full weekday names of the user's locale, Monday first.
QStringList WeekdayNames();
// The full month names of the user's locale, January first.
QStringList MonthNames();
// The program's pulse-weight values as text, in their order: the entries of a coefficient list.
QStringList PulseWeightTexts();
// Replaces the box's entries; nothing is selected and an editable box's text is empty.
void FillList(QComboBox* box, const QStringList& items);

// The first entry whose text equals the text exactly (case included); -1 for none.
int ExactEntry(const QComboBox* box, const QString& text);
// The first entry whose numeric value equals that of the text, each read as far as it reads as a
// number (a text not starting with one counts as 0); -1 for none.
int NumericEntry(const QComboBox* box, const QString& text);
// Selects the entry at that position; error 380 for a position the list does not have.
void SelectEntry(QComboBox* box, int position, vb::Err& err);

// As NumericEntry, but a text not starting with a number matches nothing.
int LeadingNumberEntry(const QComboBox* box, const QString& text);

// Selects the first entry whose text is a number of the user's locale equal to the number; nothing
// changes when none is.
void SelectNumberEntry(QComboBox* box, double number);
// Selects the first entry whose item data is the code; nothing changes when none is.
void SelectDataEntry(QComboBox* box, int code);

// The locale's full name of a radio weekday code (0 Sunday, 1 Monday ... 6 Saturday).
QString WeekdayOfCode(int code);
// The radio code of a locale weekday name, both passed through the ANSI code page: "1" for
// Monday ... "6" for Saturday, "0" for Sunday; empty when the name is none of them.
QString CodeOfWeekday(const QString& name);

} // namespace profiles
