/*
 * Converts between simple number texts and values by looking at digits alone. Each function
 * returns false for input outside its narrow form and then leaves its output argument untouched,
 * so a caller can fall back to the general conversion.
 */
#include "platform/PlainNumberText.h"

#include <cmath>

namespace platform {

namespace {

// A Double holds every whole number of 15 digits exactly, and CStr writes such a number in full.
constexpr int kPlainDigits = 15;
constexpr double kPlainWholeLimit = 1e15;

bool isPlainDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

} // namespace

bool ReadPlainWhole(QStringView text, double& value)
{
    const qsizetype n = text.size();
    qsizetype i = n > 0 && text.at(0) == QLatin1Char('-') ? 1 : 0;
    // Refuses an empty text, a lone "-" and more than 15 digits, which also keeps the sum below
    // from overflowing. Leading zeros count as digits: "007" gives 7.
    if (n == i || n - i > kPlainDigits) return false;
    qint64 whole = 0;
    for (; i < n; ++i) {
        if (!isPlainDigit(text.at(i))) return false;
        whole = whole * 10 + (text.at(i).unicode() - u'0');
    }
    // "-0" is minus zero, as the readers give it.
    value = text.at(0) == QLatin1Char('-') ? -double(whole) : double(whole);
    return true;
}

bool WritePlainWhole(double value, QString& text)
{
    // Written as a negated comparison so that NaN fails too; infinities and large values must be
    // out before the cast to qint64.
    if (!(std::abs(value) < kPlainWholeLimit) || value != std::trunc(value)) return false;
    text = QString::number(qint64(value));
    return true;
}

bool ShowPlainDecimal(const QString& text, QChar separator, QString& shown)
{
    const qsizetype n = text.size();
    const bool negative = n > 0 && text.at(0) == QLatin1Char('-');
    qsizetype i = negative ? 1 : 0;
    const qsizetype wholeStart = i;
    while (i < n && isPlainDigit(text.at(i)))
        ++i;
    const qsizetype wholeDigits = i - wholeStart;
    // Refuses ".5" for want of a whole digit and "012" for its leading zero; "0.5" passes.
    if (wholeDigits == 0 || (wholeDigits > 1 && text.at(wholeStart) == QLatin1Char('0'))) return false;
    const bool zeroWhole = text.at(wholeStart) == QLatin1Char('0');
    qsizetype point = -1;
    if (i < n && text.at(i) == QLatin1Char('.')) {
        point = i++;
        while (i < n && isPlainDigit(text.at(i)))
            ++i;
        // Refuses "1." and "1.50". The last fraction digit is therefore not zero, which ends the
        // count of leading zeros below.
        if (i == point + 1 || text.at(i - 1) == QLatin1Char('0')) return false;
    }
    if (i != n) return false;
    const qsizetype fractionDigits = point < 0 ? 0 : n - point - 1;
    if (zeroWhole) {
        if (point < 0) {
            // "-0" is minus zero, which CStr writes "0".
            if (negative) return false;
            shown = text;
            return true;
        }
        qsizetype leadingZeros = 0;
        while (text.at(point + 1 + leadingZeros) == QLatin1Char('0'))
            ++leadingZeros;
        // "0.00012" has three leading zeros and passes, "0.00001" has four and is refused. Those
        // zeros are not significant, so they are left out of the 15 digits.
        if (leadingZeros > 3 || fractionDigits - leadingZeros > kPlainDigits) return false;
    } else if (wholeDigits + fractionDigits > kPlainDigits) {
        return false;
    }
    shown = text;
    // The text itself is shared where the separator is already the point.
    if (point >= 0 && separator != QLatin1Char('.')) shown[point] = separator;
    return true;
}

} // namespace platform
