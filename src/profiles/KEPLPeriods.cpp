/*
 * Converts list positions and coefficient texts to numbers and a period to display text, with -1
 * standing for no value throughout.
 */
#include "profiles/KEPLPeriods.h"

#include "core/mdlResources.h"
#include "platform/Vb.h"

#include <iterator>

namespace profiles {

namespace {

constexpr qint32 kUnitMinutes[] = {1, 5, 15, 30};
constexpr qint32 kMinutesText = 20675;
constexpr int kCoefficientDigits = 2;

} // namespace

qint32 KEPLPeriodUnitMinutes(int position)
{
    if (position < 0 || position >= int(std::size(kUnitMinutes))) return -1;
    return kUnitMinutes[position];
}

QString KEPLCutCoefficient(const QString& text)
{
    return text.left(kCoefficientDigits);
}

qint32 KEPLCoefficient(const QString& text)
{
    // Blank text is refused first; a number that fails to convert below also gives -1.
    if (text.trimmed().isEmpty() || !vb::IsNumeric(text)) return -1;
    qint32 coefficient = 0;
    vb::Err err;
    return vb::CLng(text, coefficient, &err) ? coefficient : -1;
}

QString KEPLPeriodText(qint32 unitMinutes, qint32 coefficient)
{
    if (unitMinutes == -1 || coefficient == -1) return QString();
    // Widened before multiplying so that large coefficients cannot overflow: 30 times 5 is 150,
    // shown as 2 h 30.
    const qint64 minutes = qint64(unitMinutes) * coefficient;
    const QString word = QLatin1Char(' ') + mdlResources::GetResString(kMinutesText);
    if (minutes <= 59) return QString::number(minutes) + word;
    return QString::number(minutes / 60) + QStringLiteral(" h ") +
           QStringLiteral("%1").arg(minutes % 60, 2, 10, QLatin1Char('0')) + word;
}

} // namespace profiles
