// The text and hexadecimal helpers of mdlFunctions.
#include "core/mdlFunctions.h"

#include "core/ErrorDisplay.h"
#include "core/mdlResources.h"
#include "platform/AnsiText.h"
#include "platform/SystemLocale.h"
#include "platform/Vb.h"

#include <cmath>

namespace mdlFunctions {

namespace {

const QString kMdlFunctionsTextModule = QStringLiteral("mdlFunctions");

bool isHexDigit(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('F')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
}

bool isHexText(QStringView text)
{
    for (const QChar c : text)
        if (!isHexDigit(c)) return false;
    return true;
}

int hexDigitValue(QChar c)
{
    // Callers test isHexDigit first, because the last line takes whatever is left for a lower-case
    // letter.
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    return u - u'a' + 10;
}

// A pair of digits read as far as its leading hexadecimal digits go: "4G" is 4, "G4" is 0.
int readHexPair(const QString& pair)
{
    // The pair must hold two characters; the loop in ConvertHexaToText sees to that.
    if (!isHexDigit(pair.at(0))) return 0;
    if (!isHexDigit(pair.at(1))) return hexDigitValue(pair.at(0));
    return hexDigitValue(pair.at(0)) * 16 + hexDigitValue(pair.at(1));
}

} // namespace

QString ConvertHexaToText(const QString& strHexa, bool blnBlankWhenPadding)
{
    const int codePage = platform::ansiCodePage();
    QString text;
    bool onlyPadding = true;
    // A single digit left at the end is ignored: "41424" gives "AB".
    for (qsizetype i = 0; i + 1 < strHexa.size(); i += 2) {
        const QString pair = strHexa.mid(i, 2).toUpper();
        // The end mark is tested before the padding, so a text that starts with "0D" still counts
        // as padding only, and nothing after the mark is looked at.
        if (pair == QLatin1String("0D")) break;
        // One other pair is enough to keep the whole text, including the characters that its "00"
        // and "FF" pairs give.
        if (pair != QLatin1String("FF") && pair != QLatin1String("00")) onlyPadding = false;
        // Each code is its own character of the code page, as a device stores it byte by byte.
        const QString character = platform::fromCodePage(QByteArray(1, char(readHexPair(pair))), codePage);
        // An empty conversion is taken as a failure; the characters gathered so far are returned
        // without the padding test.
        if (character.isEmpty()) {
            core::ShowRuntimeError(vb::makeErr(vb::errInvalidCall), kMdlFunctionsTextModule,
                                   QStringLiteral("ConvertHexaToText"));
            return text;
        }
        text += character;
    }
    if (blnBlankWhenPadding && onlyPadding) return QString();
    return text;
}

QString ConvertTextToHexa(const QString& strText, bool blnAppendCR)
{
    const QByteArray codes = platform::toCodePage(strText, platform::ansiCodePage());
    // Only a text that had characters can fail here; an empty one goes on and gives an empty
    // result or just the end mark.
    if (codes.isEmpty() && !strText.isEmpty()) {
        core::ShowRuntimeError(vb::makeErr(vb::errInvalidCall), kMdlFunctionsTextModule,
                               QStringLiteral("ConvertTextToHexa"));
        return QString();
    }
    QString hexa = QString::fromLatin1(codes.toHex().toUpper());
    // "A" gives "410d". ConvertHexaToText upper-cases each pair before comparing, so it still
    // stops at this lower-case mark.
    if (blnAppendCR) hexa += QStringLiteral("0d");
    return hexa;
}

QString FormatIPAddress(const QString& strAddress)
{
    const QString trimmed = strAddress.trimmed();
    const QStringList parts = trimmed.split(QLatin1Char('.'));
    // split keeps empty parts, so "1..2.3" also has four; the empty one is refused in the loop,
    // which ends at the first bad part.
    bool accepted = parts.size() == 4;
    for (qsizetype i = 0; accepted && i < parts.size(); ++i) {
        const QString& part = parts.at(i);
        // Digits only: a sign, a blank or a letter inside a part makes no address.
        bool digits = !part.isEmpty() && part.size() <= 3;
        for (const QChar c : part)
            digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        const int value = digits ? part.toInt() : -1;
        accepted = digits && value <= 255 && (i > 0 || value != 0);
    }
    if (accepted) return parts.join(QLatin1Char('.'));

    const QString text = mdlResources::GetResString(20852, {QStringLiteral("%ipText%")}, {strAddress});
    core::ShowRuntimeError(vb::makeErr(666, text), kMdlFunctionsTextModule,
                           QStringLiteral("FormatIPAddress"));
    return QStringLiteral("127.000.000.001");
}

qint16 GetWeekDayIndex(const QString& strDayName)
{
    static const char* const kDays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                        "Thursday", "Friday", "Saturday"};
    for (qint16 i = 0; i < 7; ++i)
        if (strDayName == QLatin1String(kDays[i])) return i;
    return -1;
}

QString SliceString(const QString& strText, QString& strRest, quint8& bytCount, quint8 bytSize,
                    bool blnFromRight, vb::Err* err)
{
    // The product is worked out as an int, so that it can be compared with 255 before it is
    // narrowed to a byte.
    const int product = int(bytCount) * int(bytSize);
    if (product > 255) {
        if (err) err->raise(vb::errOverflow);
        return QString();
    }
    // The count is already changed when a text proves too short, although strRest is not.
    bytCount = quint8(product);
    if (strText.size() < product) return QString();
    // Taking 2 characters from the right of "abcdef" gives "EF" and leaves "abcd". strRest is
    // written before the piece is cut, so it must not be the same variable as strText.
    if (blnFromRight) {
        strRest = strText.left(strText.size() - product);
        return strText.right(product).toUpper();
    }
    strRest = strText.mid(product);
    return strText.left(product).toUpper();
}

bool SplitPulseWeight(double dblWeight, quint8& bytValue, quint8& bytExponent)
{
    // A negative weight has no module form: the value byte cannot hold it.
    if (!std::isfinite(dblWeight) || dblWeight < 0) return false;
    // Counting up from 0 finds the smallest exponent. For 0.05 the values run 50000, 5000, 500, 50
    // and then 5 at exponent 4, so the result is 5 and 4. A weight of 0 gives 0 and 0; 2.5 gives
    // none, as 25 is too large and 2.5 is not whole.
    for (int e = 0; e <= 15; ++e) {
        const double v = dblWeight * std::pow(10.0, 6 - e);
        // Whole as the text form shows it, so that 0.001 x 10^4 counts as 10.
        if (v < 16 && vb::StrDouble(v) == vb::StrDouble(std::floor(v))) {
            bytValue = quint8(std::lround(v));
            bytExponent = quint8(e);
            return true;
        }
    }
    return false;
}

QStringList SplitStringBySize(const QString& strText, qint16 intSize)
{
    QStringList pieces;
    if (strText.isEmpty() || intSize < 1) return pieces;
    // The division rounds up: 10 characters in pieces of 4 make 3 pieces, the last of 2.
    pieces.reserve((strText.size() + intSize - 1) / intSize);
    for (qsizetype i = 0; i < strText.size(); i += intSize)
        pieces.append(strText.mid(i, intSize));
    return pieces;
}

bool IsHexString(const QString& strText)
{
    return isHexText(strText);
}

bool IsHexRadioAddress(const QString& strAddress)
{
    // Seven characters are the least that leave something for the second part. Characters after
    // the 18th are not examined.
    if (strAddress.size() < 7) return false;
    return isHexText(QStringView(strAddress).left(6)) && isHexText(QStringView(strAddress).mid(6, 12));
}

} // namespace mdlFunctions
