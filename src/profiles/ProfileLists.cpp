/*
 * Builds the entry lists of the editors' combo boxes, fills the boxes and finds entries by text,
 * number or item data. Every search starts at the first entry, so among duplicates the lowest
 * position wins. The finders answer -1 for no match, which SelectEntry turns into an error, while
 * the functions that search and select in one go leave the box as it was.
 */
#include "profiles/ProfileLists.h"

#include "core/mdlFunctionsStrings.h"
#include "mainwindow/frmParametersDesign.h"
#include "model/clsPulseWeightValue.h"
#include "model/colPulseWeightValues.h"
#include "model/mdlFunctions.h"
#include "platform/SystemLocale.h"
#include "platform/Vb.h"
#include "platform/ui/EditableList.h"
#include "profiles/ProfileText.h"

#include <QComboBox>

namespace profiles {

QComboBox* EditableCombo(QWidget* container, const QString& name, int left, int top, int width)
{
    return platform::MakeEditableList(design::Combo(container, name, left, top, width));
}

void SelectEntry(QComboBox* box, int position, vb::Err& err)
{
    // Tested here because setCurrentIndex would take -1 without complaint and clear the selection.
    if (position < 0 || position >= box->count()) {
        err.raise(vb::errInvalidPropertyValue);
        return;
    }
    box->setCurrentIndex(position);
}

QStringList NumberItems(int from, int to, bool twoDigits)
{
    QStringList items;
    // With twoDigits 5 gives "05" and 12 stays "12"; a from above to gives an empty list.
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

QStringList PulseWeightTexts()
{
    QStringList items;
    if (const auto values = mdlFunctions::PulseWeightValues())
        for (const auto& value : values->NewEnum())
            items.append(vb::CStr(value->Value));
    return items;
}

void FillList(QComboBox* box, const QStringList& items)
{
    box->clear();
    box->addItems(items);
    // Qt selects the first entry when an empty box is filled, so the selection is taken back.
    box->setCurrentIndex(-1);
    if (box->isEditable()) box->clearEditText();
}

int ExactEntry(const QComboBox* box, const QString& text)
{
    for (int i = 0; i < box->count(); ++i)
        if (box->itemText(i) == text) return i;
    return -1;
}

int NumericEntry(const QComboBox* box, const QString& text)
{
    // A text such as "abc" reads as 0 and so matches an entry "0"; LeadingNumberEntry tests first
    // to prevent that.
    const double value = LeadingNumber(text);
    for (int i = 0; i < box->count(); ++i)
        if (LeadingNumber(box->itemText(i)) == value) return i;
    return -1;
}

int LeadingNumberEntry(const QComboBox* box, const QString& text)
{
    return HasLeadingNumber(text) ? NumericEntry(box, text) : -1;
}

void SelectNumberEntry(QComboBox* box, double number)
{
    for (int i = 0; i < box->count(); ++i) {
        const QString text = box->itemText(i);
        double value = 0;
        // Blank and non-numeric entries are passed over, not counted as 0, so a search for 0
        // cannot land on them.
        if (!text.trimmed().isEmpty() && vb::IsNumeric(QVariant(text)) &&
            vb::CDbl(QVariant(text), value, nullptr) && value == number)
            return box->setCurrentIndex(i);
    }
}

void SelectDataEntry(QComboBox* box, int code)
{
    const int position = box->findData(code);
    if (position >= 0) box->setCurrentIndex(position);
}

QString WeekdayOfCode(int code)
{
    // Qt counts Monday 1 to Sunday 7.
    return platform::systemLocale().dayName(code == 0 ? 7 : code, QLocale::LongFormat);
}

QString CodeOfWeekday(const QString& name)
{
    const QString ansi = mdlFunctionsStrings::ToAnsiText(name);
    // The remainder turns Qt's Sunday, 7, into 0 and leaves 1 to 6 unchanged.
    for (int day = 1; day <= 7; ++day)
        if (ansi ==
            mdlFunctionsStrings::ToAnsiText(platform::systemLocale().dayName(day, QLocale::LongFormat)))
            return QString::number(day % 7);
    return QString();
}

} // namespace profiles
