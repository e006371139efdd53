// The number, hexadecimal-input and date-text helpers of mdlFunctions. Users and files write the
// decimal separator as "." or ","; both are brought to one separator before a text is read.
#include "core/mdlFunctions.h"

#include "platform/SystemLocale.h"
#include "platform/Vb.h"

#include <QDateTime>

namespace mdlFunctions {

namespace {

// Both separators are listed, so "1,5" and "1.5" become the same text before it is read.
const QString kDecimalChars = QStringLiteral(".,");
const QString kHexChars = QStringLiteral("ABCDEFabcdef1234567890");

// The text in the form the locale reads: "." stands for the decimal point when blnUseDot.
QString localeReadable(QString text, bool blnUseDot)
{
    // vb::CDbl and vb::IsNumeric get the locale's own separator: where that is a comma, a "1.5"
    // made by the first replacement reaches them as "1,5".
    const QString separator = GetDecimalSeparator();
    if (blnUseDot && separator != QLatin1String(".")) text.replace(QLatin1Char('.'), separator);
    return text;
}

QString separatorFor(bool blnUseDot)
{
    return blnUseDot ? QStringLiteral(".") : GetDecimalSeparator();
}

} // namespace

QString ReplaceAnyOf(QString& strText, const QString& strCharacters, const QString& strReplacement,
                     bool blnFirstOnly)
{
    const QString original = strText;
    for (const QChar c : strCharacters) {
        if (blnFirstOnly) {
            // "First" goes by the order of strCharacters, not by position in the text: ".," with
            // replacement "-" turns "1,2.3" into "1,2-3".
            const qsizetype at = strText.indexOf(c);
            if (at >= 0) strText.replace(at, 1, strReplacement);
            // A character replaced by itself leaves the text equal to the original, so the loop
            // goes on to the next one.
            if (strText != original) break;
        } else {
            strText.replace(c, strReplacement);
        }
    }
    return strText;
}

QString FilterHexChars(const QString& strText, const QString& strReplacement)
{
    QString filtered;
    filtered.reserve(strText.size());
    for (const QChar c : strText) {
        // Each rejected character gets its own replacement: "1G-2" gives "1__2" with "_" and "12"
        // with an empty replacement.
        if (kHexChars.contains(c))
            filtered += c;
        else
            filtered += strReplacement;
    }
    return filtered;
}

QString GetDecimalSeparator()
{
    // 1.5 has one digit before the separator, so the separator is the second character of the
    // formatted text.
    return vb::FormatGeneralNumber(1.5).mid(1, 1);
}

bool ToDouble(QString& strText, bool blnUseDot, double& dblOut, vb::Err* err)
{
    // The caller's text is rewritten here and stays so even when the conversion below fails.
    ReplaceAnyOf(strText, kDecimalChars, separatorFor(blnUseDot), false);
    return vb::CDbl(localeReadable(strText, blnUseDot), dblOut, err);
}

bool IsNumericText(const QString& strText, bool blnUseDot)
{
    QString copy = strText;
    ReplaceAnyOf(copy, kDecimalChars, separatorFor(blnUseDot), false);
    return vb::IsNumeric(localeReadable(copy, blnUseDot));
}

bool ParseSlashDate(const QString& strText, QString& strOut, vb::Err* err)
{
    if (strText.isEmpty()) {
        strOut.clear();
        return true;
    }
    const qsizetype first = strText.indexOf(QLatin1Char('/'));
    // The search starts after the first slash; with fewer than two slashes second stays -1 and the
    // text passes through unread.
    const qsizetype second = first < 0 ? -1 : strText.indexOf(QLatin1Char('/'), first + 1);
    if (second < 0) {
        strOut = strText;
        return true;
    }
    QDateTime read;
    if (!ReadSlashDate(strText, first, second, read, err)) return false;
    strOut = vb::FormatGeneralDate(read);
    return true;
}

bool ReadSlashDate(const QString& strText, qsizetype first, qsizetype second, QDateTime& dtOut, vb::Err* err)
{
    // The platform reads the year (two-digit years included) and the time; the day and the month
    // are taken as written, day first, whatever order the locale reads.
    QDateTime whole;
    // For "5/3/2024 10:30" a month-first locale reads 3 May here. Only the year and time are kept
    // from it; the day 5 and month 3 come from the text, which gives 5 March.
    if (!vb::CDate(strText, whole, err)) return false;
    qint16 day = 0;
    qint16 month = 0;
    if (!vb::CInt(strText.left(first), day, err)) return false;
    if (!vb::CInt(strText.mid(first + 1, second - first - 1), month, err)) return false;
    const QDate date(whole.date().year(), month, day);
    // A day the month does not have, such as 31/2, is refused here. dtOut is written only after
    // this test, so a failure leaves it unchanged.
    if (!date.isValid()) {
        if (err) err->raise(vb::errInvalidCall);
        return false;
    }
    dtOut = QDateTime(date, whole.time());
    return true;
}

bool getFirstNumberOccurenceFromString(const QString& strText, qint16& intNumber, vb::Err* err)
{
    // Only ASCII digits count, because the value below is worked out as the distance from "0".
    const auto isDigit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    qsizetype start = 0;
    while (start < strText.size() && !isDigit(strText.at(start)))
        ++start;
    // No error is raised here, which is how a caller tells a text without digits from an overflow.
    if (start == strText.size()) return false;
    qsizetype end = start;
    while (end < strText.size() && isDigit(strText.at(end)))
        ++end;

    qint32 value = 0;
    for (qsizetype i = start; i < end; ++i) {
        // "AB12C34" gives 12, and a minus sign is skipped like any other character. Testing after
        // each digit keeps the sum at 327679 or less, so a long run of digits cannot overflow the
        // 32-bit value.
        value = value * 10 + (strText.at(i).unicode() - u'0');
        if (value > 32767) {
            if (err) err->raise(vb::errOverflow);
            return false;
        }
    }
    intNumber = qint16(value);
    return true;
}

qint16 AbsInt(qint16 intValue, vb::Err* err)
{
    // +32768 does not fit in 16 bits, so this one value has no absolute value to return.
    if (intValue == -32768) {
        if (err) err->raise(vb::errOverflow);
        return 0;
    }
    return intValue < 0 ? qint16(-intValue) : intValue;
}

} // namespace mdlFunctions
