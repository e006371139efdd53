#pragma once
// The lists the profile editors fill: typed-in lists that take a text as typed, runs of numbers,
// and the locale's weekday and month names.
#include <QString>
#include <QStringList>

class QComboBox;
class QWidget;

namespace profiles {

// A list the user may type into; a typed text counts as it is typed, letter case included.
QComboBox* EditableCombo(QWidget* container, const QString& name, int left, int top, int width);
// "from" to "to", with two digits or without leading zeros.
QStringList Numbers(int from, int to, bool twoDigits);
// The system locale's names in full, Monday first; January first.
QStringList WeekdayNames();
QStringList MonthNames();
// The entries added after those the list holds, none of them selected.
void Fill(QComboBox* combo, const QStringList& items);

} // namespace profiles
