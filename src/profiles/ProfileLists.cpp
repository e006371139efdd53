#include "profiles/ProfileLists.h"

#include "mainwindow/frmParametersDesign.h"
#include "platform/SystemLocale.h"

#include <QComboBox>
#include <QCompleter>

namespace profiles {

QComboBox* EditableCombo(QWidget* container, const QString& name, int left, int top, int width)
{
    QComboBox* combo = design::Combo(container, name, left, top, width);
    combo->setEditable(true);
    // A typed text counts as it is typed: Qt would take an item differing only in case for it.
    combo->completer()->setCaseSensitivity(Qt::CaseSensitive);
    return combo;
}

QStringList Numbers(int from, int to, bool twoDigits)
{
    QStringList items;
    for (int i = from; i <= to; ++i)
        items.append(twoDigits ? QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')) : QString::number(i));
    return items;
}

QStringList WeekdayNames()
{
    QStringList names;
    for (int day = 1; day <= 7; ++day)
        names.append(platform::systemLocale().dayName(day, QLocale::LongFormat));
    return names;
}

QStringList MonthNames()
{
    QStringList names;
    for (int month = 1; month <= 12; ++month)
        names.append(platform::systemLocale().monthName(month, QLocale::LongFormat));
    return names;
}

void Fill(QComboBox* combo, const QStringList& items)
{
    combo->addItems(items);
    combo->setCurrentIndex(-1);
    if (combo->isEditable()) combo->clearEditText();
}

} // namespace profiles
