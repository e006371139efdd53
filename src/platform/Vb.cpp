/*
 * Converts QVariant values between text, numbers, booleans and dates by Visual Basic's rules, and
 * formats dates with Windows-style patterns. The checked conversions return false on failure and
 * raise an error number in the Err they are given, if there is one. Numeric targets go through
 * CDbl: whole numbers are then rounded half to even and checked against their range. Date text is
 * first tried against the locale's own compiled patterns and then by a more tolerant reader, and
 * both must agree on what a text means. The compiled patterns and the last date read are kept per
 * thread and rebuilt when the system locale changes.
 */
#include "platform/Vb.h"

#include "platform/SystemLocale.h"

#include <QLocale>
#include <QVarLengthArray>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace vb {

namespace {

constexpr qint64 kSecondsPerDay = 86400;
constexpr qint64 kZeroJulianDay = 2415019; // 30 December 1899
// Functions rather than globals: callers may convert during their own static initialisation.
QDate zeroDate()
{
    return QDate::fromJulianDay(kZeroJulianDay);
}
// The date type holds the years 100 to 9999.
QDate firstDate()
{
    // Built on the first call and kept, so makeDate and FromOleDate can compare against it without
    // computing the calendar day again.
    static const QDate first(100, 1, 1);
    return first;
}
QDate lastDate()
{
    static const QDate last(9999, 12, 31);
    return last;
}

// The value of a QVariant whose type is known to be T.
template <typename T> const T& held(const QVariant& v)
{
    // The cast checks nothing: a caller must have tested the type id for exactly T, or the bytes
    // are read as the wrong type. The reference points into v, or into data v shares, so it must
    // not outlive v.
    return *static_cast<const T*>(v.constData());
}

bool fail(Err* err, int number)
{
    // A null err means the caller wants only the true or false. Returning false from here lets a
    // conversion end with "return fail(...)" in one statement.
    if (err) err->raise(number);
    return false;
}

bool isDateType(const QVariant& v)
{
    const int id = v.metaType().id();
    return id == QMetaType::QDateTime || id == QMetaType::QDate || id == QMetaType::QTime;
}

// Tells which integers must be read through toULongLong. Read as signed, a 64-bit value above
// 9223372036854775807 would come out negative.
bool isUnsignedType(int id)
{
    return id == QMetaType::UInt || id == QMetaType::ULongLong || id == QMetaType::UShort ||
           id == QMetaType::ULong || id == QMetaType::UChar;
}

// Bool is left out on purpose of the callers' logic: True counts as -1 in arithmetic and as a word
// in text, so it has branches of its own.
bool isIntegerType(int id)
{
    switch (id) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

// Brings the three date types to one QDateTime. A bare date gets midnight and a bare time gets the
// zero day, so that ToOleDate gives a pure fraction for a time: 06:00 becomes 0.25.
QDateTime dateVariant(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::QDate:
        return QDateTime(v.toDate(), QTime(0, 0));
    case QMetaType::QTime:
        return QDateTime(zeroDate(), v.toTime());
    default:
        return v.toDateTime();
    }
}

// Date and seconds of the day, rounded to the nearest second (which may carry into the next day);
// an invalid time is midnight.
void splitToSecond(const QDate& day, const QTime& time, QDate& date, qint64& seconds)
{
    date = day;
    // Adding 500 ms before the division rounds to nearest. 23:59:59.600 is 86399600 ms, which
    // gives 86400 seconds; the test below turns that into second 0 of the next day.
    seconds = time.isValid() ? (time.msecsSinceStartOfDay() + 500) / 1000 : 0;
    if (seconds >= kSecondsPerDay) {
        date = date.addDays(1);
        seconds -= kSecondsPerDay;
    }
}

// ---- Numbers to text ----

// The significant-digit form of the run time: plain notation while the decimal exponent lies
// in [-4, digits), the exponent form ("1.5E-07", "1E+16") outside.
QString significantText(double d, int digits)
{
    if (std::isnan(d)) return QStringLiteral("-1.#IND");
    if (std::isinf(d)) return d > 0 ? QStringLiteral("1.#INF") : QStringLiteral("-1.#INF");
    if (d == 0) return QStringLiteral("0"); // never "-0"

    // QString::number ignores the locale: "-d.ddddde+XX", already rounded to `digits` digits. The
    // shortest text that reads back as a normal d is that rounding whenever it has no more digits
    // (it lies within half an ulp of d, far less than half a unit of the last of `digits` digits),
    // and it comes without the big-number arithmetic the fixed-digits form often falls back on.
    QString e;
    // Subnormal values skip the shortest form because it can hold fewer digits than the rounding
    // asked for: the smallest one is "5e-324" at its shortest but 4.94065645841247E-324 at 15
    // digits.
    if (std::abs(d) >= std::numeric_limits<double>::min())
        e = QString::number(d, 'e', QLocale::FloatingPointShortest);
    // The position of 'e' less the sign and the point is the number of digits: in "-1.25e+01" it
    // is 5 - 1 - 1 = 3. With more than `digits` of them the shortest form is no longer the
    // rounding, and the fixed form is made instead.
    if (e.isEmpty() || e.indexOf(QLatin1Char('e')) - (e.startsWith(QLatin1Char('-')) ? 1 : 0) -
                               (e.contains(QLatin1Char('.')) ? 1 : 0) >
                           digits)
        e = QString::number(d, 'e', digits - 1);
    // The digits without the point and without trailing zeros, then the exponent.
    const bool negative = e.startsWith(QLatin1Char('-'));
    const int ePos = int(e.indexOf(QLatin1Char('e')));
    QVarLengthArray<QChar, 32> mantissa;
    for (int k = negative ? 1 : 0; k < ePos; ++k)
        if (e.at(k) != QLatin1Char('.')) mantissa.append(e.at(k));
    const int exponent = QStringView(e).mid(ePos + 1).toInt();
    // Zeros at the end come from the fixed form. 0.1 + 0.2 needs 17 digits to read back, is
    // rounded to "3.00000000000000e-01" at 15, and leaves the single digit 3, shown as 0.3. One
    // digit must stay, as the code below reads digitsText[0].
    while (mantissa.size() > 1 && mantissa.back() == QLatin1Char('0'))
        mantissa.pop_back();
    const int n = int(mantissa.size());
    const QChar* digitsText = mantissa.constData();

    const QChar point = platform::decimalSeparator();
    QString out;
    out.reserve(n + std::abs(exponent) + 8);
    if (negative) out += QLatin1Char('-');
    // With 15 digits, 1E+15 is the first power of ten in exponent form, since plain notation would
    // need a sixteenth digit. At the small end 0.0001 stays plain and 0.00001 becomes "1E-05".
    if (exponent >= digits || exponent < -4) {
        out += digitsText[0];
        if (n > 1) {
            out += point;
            out.append(digitsText + 1, n - 1);
        }
        out += QLatin1Char('E');
        out += exponent < 0 ? QLatin1Char('-') : QLatin1Char('+');
        // The exponent has at least two digits; a longer one such as 100 is left whole, because
        // rightJustified does not cut here.
        out += QString::number(std::abs(exponent)).rightJustified(2, QLatin1Char('0'));
    } else if (exponent >= 0) {
        // Digits before the point. 1500 has the digits "15" and exponent 3, so whole is 4 and two
        // zeros are added; 12.5 has "125" and exponent 1, so the point goes after two digits.
        const int whole = exponent + 1;
        if (n <= whole) {
            out.append(digitsText, n);
            out.append(QString(whole - n, QLatin1Char('0')));
        } else {
            out.append(digitsText, whole);
            out += point;
            out.append(digitsText + whole, n - whole);
        }
    } else {
        out += QLatin1Char('0');
        out += point;
        // The digits start at decimal place -exponent, so one zero fewer goes before them: 0.0015
        // has "15" and exponent -3, giving two zeros after the point.
        out.append(QString(-exponent - 1, QLatin1Char('0')));
        out.append(digitsText, n);
    }
    return out;
}

// ---- Text to numbers ----

enum class Parse { Ok, NotNumber, Overflow };

bool isBlank(QChar c)
{
    return c.isSpace();
}

// Accepts ASCII only, unlike QChar's own digit tests, which also take digits of other scripts. -1
// stands for no digit, and isRadixDigit relies on it being negative.
int digitOf(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    return -1;
}

bool isRadixDigit(QChar c, int shift)
{
    const int digit = digitOf(c);
    // 1 << shift is the base: shift 3 admits 0 to 7 and shift 4 admits 0 to 15.
    return digit >= 0 && digit < (1 << shift);
}

// Digits of an "&H" (shift 4) or "&O" (shift 3) number; at most 32 bits.
Parse radixValue(QStringView digits, int shift, quint64& value)
{
    if (digits.isEmpty()) return Parse::NotNumber;
    value = 0;
    for (QChar c : digits) {
        if (!isRadixDigit(c, shift)) return Parse::NotNumber;
        value = (value << shift) | quint64(digitOf(c));
        // Tested after each digit, so value is at most 32 bits wide before the next shift and
        // cannot lose bits. Leading zeros do no harm, as the size of the value counts and not the
        // length of the text. On failure value holds a partial result that callers must ignore.
        if (value > 0xFFFFFFFFull) return Parse::Overflow;
    }
    return Parse::Ok;
}

// The run time reads a hexadecimal or octal number as the smallest signed integer that holds
// its bits: a value that fits 16 bits is an Integer, one that fits 32 bits a Long.
double signedRadixValue(quint64 value)
{
    // &H7FFF is 32767 but &H8000 is 32768 - 65536 = -32768 and &HFFFF is -1. From &H10000 on the
    // 32-bit reading applies: &H10000 is 65536 and &HFFFFFFFF is -1 again.
    if (value <= 0xFFFF) return value > 0x7FFF ? double(qint64(value) - 0x10000) : double(value);
    return double(qint32(quint32(value)));
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isGroupChar(QChar c, const QString& group)
{
    // Without a group separator no character counts as one; the test also guards the at(0) calls
    // below.
    if (group.isEmpty()) return false;
    if (c == group.at(0)) return true;
    // Where the locale groups with a space (U+00A0, U+202F), a typed ordinary space is meant the same.
    const auto spaceLike = [](QChar x) {
        return x == QLatin1Char(' ') || x == QChar(0x00A0) || x == QChar(0x202F);
    };
    return spaceLike(group.at(0)) && spaceLike(c);
}

// Builds the C-locale form of a decimal number and reads it.
Parse readDecimal(const QString& cForm, double& out)
{
    // A plain ASCII form is read at once, correctly rounded as the locale's reader rounds; a form
    // out of range, or one not read whole, goes to the locale's reader.
    char ascii[64];
    // The text must already be a well-formed number with '.' as its point and no leading '+',
    // which from_chars refuses. Both callers build it that way. The bound on n keeps the copy
    // within ascii; a longer text takes the slower route.
    const qsizetype n = cForm.size();
    bool plain = n <= qsizetype(sizeof ascii);
    for (qsizetype i = 0; plain && i < n; ++i) {
        plain = cForm.at(i).unicode() < 0x80;
        ascii[i] = char(cForm.at(i).unicode());
    }
    if (plain) {
        double d = 0;
        const auto [end, error] = std::from_chars(ascii, ascii + n, d);
        // Requires the whole text to be consumed, so a partly read number is not taken for the
        // result.
        if (error == std::errc() && end == ascii + n) {
            out = d;
            return Parse::Ok;
        }
    }
    bool ok = false;
    const double d = QLocale::c().toDouble(cForm, &ok);
    if (ok) {
        out = d;
        return Parse::Ok;
    }
    // Because the form is known to be well made, a refusal here can only be one of range. "1e400"
    // comes back infinite and is an overflow, while "1e-400" falls through to zero.
    if (std::isinf(d)) return Parse::Overflow;
    out = 0; // below the smallest Double: zero, as the run time gives
    return Parse::Ok;
}

// Reads a complete text as a number in the locale's notation by rewriting it into a C-locale form
// for readDecimal. With a comma as group separator and a point as decimal separator, "1,234.5" is
// handed on as "1234.5". Unlike Val, it refuses the text if anything is left over.
Parse parseNumberText(const QString& text, double& out)
{
    const QString s = text.trimmed();
    if (s.isEmpty()) return Parse::NotNumber;

    // A radix number takes no sign, point or exponent. "&H" alone fails in radixValue for lack of
    // digits, and "-&HFF" does not get here, failing later for lack of a mantissa digit.
    if (s.at(0) == QLatin1Char('&')) {
        if (s.size() < 2) return Parse::NotNumber;
        const QChar kind = s.at(1).toUpper();
        quint64 value = 0;
        Parse p = Parse::NotNumber;
        if (kind == QLatin1Char('H'))
            p = radixValue(QStringView(s).mid(2), 4, value);
        else if (kind == QLatin1Char('O'))
            p = radixValue(QStringView(s).mid(2), 3, value);
        else
            p = radixValue(QStringView(s).mid(1), 3, value); // "&17" is octal too
        if (p == Parse::Ok) out = signedRadixValue(value);
        return p;
    }

    const QChar point = platform::decimalSeparator();
    const QString group = platform::systemLocale().groupSeparator();
    QString cForm;
    int i = 0;
    const int n = s.size();
    if (s.at(i) == QLatin1Char('+') || s.at(i) == QLatin1Char('-')) {
        // Only the minus is carried over; a plus is dropped since from_chars would not accept it.
        if (s.at(i) == QLatin1Char('-')) cForm += QLatin1Char('-');
        ++i;
    }
    int mantissaDigits = 0;
    // Integral part: group separators only between two digits.
    while (i < n) {
        const QChar c = s.at(i);
        if (isAsciiDigit(c)) {
            cForm += c;
            ++mantissaDigits;
            // The decimal separator wins if both separators are the same character. Group sizes
            // are not checked, so "1,2,3" reads as 123, but "1,,2" stops at the first comma and is
            // refused at the end.
            ++i;
        } else if (c != point && isGroupChar(c, group) && mantissaDigits > 0 && i + 1 < n &&
                   isAsciiDigit(s.at(i + 1))) {
            ++i;
        } else {
            break;
        }
    }
    if (i < n && s.at(i) == point) {
        cForm += QLatin1Char('.');
        ++i;
        while (i < n && isAsciiDigit(s.at(i))) {
            cForm += s.at(i);
            ++mantissaDigits;
            ++i;
        }
    }
    // Digits on either side of the point are enough: ".5" and "5." pass, while a lone sign or
    // point does not.
    if (mantissaDigits == 0) return Parse::NotNumber;
    // Both exponent letters become 'e': "1.5D3" is read as "1.5e3", which is 1500. Here an
    // exponent letter without digits spoils the text, whereas Val leaves it out and keeps the
    // number before it.
    if (i < n && (s.at(i).toUpper() == QLatin1Char('E') || s.at(i).toUpper() == QLatin1Char('D'))) {
        cForm += QLatin1Char('e');
        ++i;
        if (i < n && (s.at(i) == QLatin1Char('+') || s.at(i) == QLatin1Char('-'))) cForm += s.at(i++);
        int exponentDigits = 0;
        while (i < n && isAsciiDigit(s.at(i))) {
            cForm += s.at(i++);
            ++exponentDigits;
        }
        if (exponentDigits == 0) return Parse::NotNumber;
    }
    // Anything unread makes the whole text no number: "12abc" fails here though Val gives 12.
    if (i != n) return Parse::NotNumber;
    return readDecimal(cForm, out);
}

// CDbl of a text: Overflow is error 6, anything but a number 13.
bool numberOfText(const QString& text, double& out, Err* err)
{
    // Parsing goes into a local so that out keeps its old value on both kinds of failure.
    double d = 0;
    switch (parseNumberText(text, d)) {
    case Parse::Ok:
        out = d;
        return true;
    case Parse::Overflow:
        return fail(err, errOverflow);
    case Parse::NotNumber:
        break;
    }
    return fail(err, errTypeMismatch);
}

// Rounds to the nearest whole number and a tie to the even neighbour. 2.5 has floor 2, which is
// even, and gives 2; 3.5 gives 4; -2.5 has floor -3, which is odd, and gives -2.
double roundHalfEven(double d)
{
    const double floor = std::floor(d);
    const double diff = d - floor;
    if (diff > 0.5) return floor + 1;
    if (diff < 0.5) return floor;
    // Infinity and NaN also end here, since their difference is NaN and fails both comparisons.
    // They come out as infinity or NaN, and toWhole's range test then rejects them.
    return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

// A value converted to a whole number of a range, as CLng, CInt and CByte do.
bool toWhole(const QVariant& v, double low, double high, double& out, Err* err)
{
    double r = 0;
    // The listed types are whole already and skip both CDbl and the rounding. Everything else
    // takes its error from CDbl, so Null and unreadable text keep their own error numbers.
    switch (v.typeId()) {
    case QMetaType::Int:
        r = held<int>(v);
        break;
    case QMetaType::LongLong: // whole already, also beyond 2^53 where every Double is
        r = double(held<qlonglong>(v));
        break;
    case QMetaType::Bool:
        r = held<bool>(v) ? -1 : 0;
        break;
    default: {
        double d = 0;
        if (!CDbl(v, d, err)) return false;
        r = roundHalfEven(d);
        break;
    }
    }
    // The range is tested after rounding. For a 16-bit target 32767.4 becomes 32767 and passes,
    // while 32767.5 becomes 32768 and overflows. Callers depend on this test for their narrowing
    // casts. Written as a negated "in range" because NaN would pass a test for "out of range".
    if (!(r >= low && r <= high)) return fail(err, errOverflow); // NaN fails too
    out = r;
    return true;
}

// 1 for "True", -1 for "False" (any case, blanks around), 0 for any other text.
int boolWord(const QString& text)
{
    const QStringView s = QStringView(text).trimmed();
    if (s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return 1;
    if (s.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return -1;
    return 0;
}

// ---- Dates ----

enum class DateOrder { MDY, DMY, YMD };

// Derives the order from where d, M and y first appear in the short-date pattern: "M/d/yyyy" has M
// before d and gives MDY, "dd/MM/yyyy" gives DMY, and a leading y gives YMD. A pattern lacking the
// letters falls back to MDY.
DateOrder localeDateOrder()
{
    const QString p = platform::shortDatePattern();
    const int d = p.indexOf(QLatin1Char('d'));
    const int m = p.indexOf(QLatin1Char('M'));
    const int y = p.indexOf(QLatin1Char('y'));
    if (y >= 0 && (d < 0 || y < d) && (m < 0 || y < m)) return DateOrder::YMD;
    if (d >= 0 && m >= 0 && d < m) return DateOrder::DMY;
    return DateOrder::MDY;
}

// The count of digits is kept beside the value because it carries meaning: 24 written with two
// digits is a year of a century, and a first number of more than two digits marks a year-first
// date.
struct Field
{
    int value = 0;
    int digits = 0;
};

// Reads digits from i and moves i past them. Callers pass a maxDigits of 2 or 4, which keeps value
// far from overflow. After a false i may stand in the middle of a number, so the caller must give
// up or work on a copy.
bool readField(QStringView s, int& i, int maxDigits, Field& f)
{
    f = Field();
    while (i < s.size() && isAsciiDigit(s.at(i))) {
        if (++f.digits > maxDigits) return false;
        f.value = f.value * 10 + (s.at(i).unicode() - u'0');
        ++i;
    }
    return f.digits > 0;
}

int fullYear(const Field& y)
{
    // The century turns at 30: "29" is 2029 and "30" is 1930. Longer years are taken literally, so
    // "0029" is the year 29, which makeDate then refuses as earlier than the year 100.
    if (y.digits <= 2) return y.value < 30 ? 2000 + y.value : 1900 + y.value;
    return y.value;
}

// The one gate for dates read from text: a null QDate tells the caller that the three numbers do
// not fit in this order, be it for 30 February, a month of 13, a three-digit day or a year out of
// range.
QDate makeDate(const Field& y, const Field& m, const Field& d)
{
    if (m.digits > 2 || d.digits > 2) return QDate();
    const int year = fullYear(y);
    const QDate date(year, m.value, d.value);
    return date.isValid() && date >= firstDate() && date <= lastDate() ? date : QDate();
}

// None lets parseDateParts try the text as a time instead. Invalid ends the attempt: the text has
// the form of a date, but its numbers fit no order that is tried.
enum class Match { None, Invalid, Ok };

// A date of three numbers at the start of s; "None" when s does not begin with that form.
Match readDatePart(const QString& s, int& i, QDate& date)
{
    // Works on a copy of the index, so i stays untouched when the answer is None.
    int j = 0;
    Field a, b, c;
    if (!readField(s, j, 4, a) || j >= s.size()) return Match::None;
    const QChar sep = s.at(j);
    if (sep != QLatin1Char('/') && sep != QLatin1Char('-') && sep != QLatin1Char('.')) return Match::None;
    ++j;
    if (!readField(s, j, 4, b) || j >= s.size() || s.at(j) != sep) return Match::None;
    ++j;
    if (!readField(s, j, 4, c)) return Match::None;
    // Patterns such as "yyyy.MM.dd." end with the separator.
    if (sep == QLatin1Char('.') && j < s.size() && s.at(j) == sep) ++j;
    // The date must be followed by the end, a blank or 'T'; otherwise "1/2/2024x" would pass as a
    // date with a remainder.
    if (j < s.size() && !isBlank(s.at(j)) && s.at(j) != QLatin1Char('T')) return Match::None;

    // A first number of three or four digits is the year whatever the locale, so "2024-03-05" is 5
    // March everywhere, and no swapped order is tried.
    if (a.digits > 2) {
        date = c.digits <= 2 ? makeDate(a, b, c) : QDate();
    } else {
        // The locale's order goes first, then day and month change places if that gave no date.
        // Under MDY "5/3/2024" is 3 May, but "13/5/2024" has no month 13 and becomes 13 May. The
        // year keeps its place in both attempts.
        switch (localeDateOrder()) {
        case DateOrder::MDY:
            date = makeDate(c, a, b);
            if (!date.isValid()) date = makeDate(c, b, a);
            break;
        case DateOrder::DMY:
            date = makeDate(c, b, a);
            if (!date.isValid()) date = makeDate(c, a, b);
            break;
        case DateOrder::YMD:
            date = makeDate(a, b, c);
            if (!date.isValid()) date = makeDate(a, c, b);
            break;
        }
    }
    i = j;
    return date.isValid() ? Match::Ok : Match::Invalid;
}

// 0 for none, 1 for AM, 2 for PM.
int designatorOf(QStringView word)
{
    if (word.isEmpty()) return 0;
    const QLocale locale = platform::systemLocale();
    const auto is = [&](QStringView a, const char* b) {
        return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
    };
    if (is(word, "AM") || is(word, "A") || word.compare(locale.amText(), Qt::CaseInsensitive) == 0) return 1;
    if (is(word, "PM") || is(word, "P") || word.compare(locale.pmText(), Qt::CaseInsensitive) == 0) return 2;
    // A word that is neither marker gives -1, kept apart from 0 for no word at all, so that
    // readTimePart can refuse "10:00 xyz" yet accept "10:00".
    return -1;
}

// A whole text that is a time: h:mm[:ss], or an hour alone with AM/PM, the marker before or after.
bool readTimePart(QStringView text, QTime& time)
{
    QStringView s = text.trimmed();
    // The marker is the non-numeric word at one end of the text.
    int start = 0;
    // Narrows to the span from the first digit to the last. A text without digits leaves an empty
    // span, which readField refuses later even if the word was a valid marker.
    while (start < s.size() && !isAsciiDigit(s.at(start)))
        ++start;
    int end = s.size();
    while (end > start && !isAsciiDigit(s.at(end - 1)))
        --end;
    const QStringView before = s.left(start).trimmed();
    const QStringView after = s.mid(end).trimmed();
    // Words at both ends are refused, even when one of them is a valid marker.
    if (!before.isEmpty() && !after.isEmpty()) return false;
    const int designator = designatorOf(before.isEmpty() ? after : before);
    if (designator < 0) return false;
    s = s.mid(start, end - start);

    int i = 0;
    Field h, m, sec;
    if (!readField(s, i, 2, h)) return false;
    bool hasMinutes = false;
    if (i < s.size() && s.at(i) == QLatin1Char(':')) {
        ++i;
        if (!readField(s, i, 2, m)) return false;
        hasMinutes = true;
        if (i < s.size() && s.at(i) == QLatin1Char(':')) {
            ++i;
            if (!readField(s, i, 2, sec)) return false;
        }
    }
    if (i != s.size()) return false;
    // A bare "5" is no time, but "5 PM" is 17:00.
    if (!hasMinutes && designator == 0) return false;
    int hour = h.value;
    if (designator != 0) {
        if (hour > 12) return false;
        // 12 wraps to 0 before the afternoon is added: 12 AM is 0, 12 PM is 12 and 3 PM is 15.
        // With a marker, hours above 12 were refused just before.
        hour = hour % 12 + (designator == 2 ? 12 : 0);
    }
    if (hour > 23 || m.value > 59 || sec.value > 59) return false;
    time = QTime(hour, m.value, sec.value);
    return true;
}

// Declared ahead because parseDateParts tries it first, while its body needs the compiled patterns
// defined further down.
bool readGeneralForm(const QString& text, QDate& date, QTime& time);

// The common reader behind IsDate, CDate and CDateText. It accepts a date, a time, or a date
// followed by a time. When it returns false, date may already have been changed, so callers must
// not use the outputs then.
bool parseDateParts(const QString& text, QDate& date, QTime& time)
{
    if (readGeneralForm(text, date, time)) return true;
    const QString s = text.trimmed();
    if (s.isEmpty()) return false;
    int i = 0;
    switch (readDatePart(s, i, date)) {
    case Match::Invalid:
        return false;
    case Match::None:
        // A text that is only a time belongs to the zero day, which makes its serial number a pure
        // fraction of a day.
        date = zeroDate();
        return readTimePart(s, time);
    case Match::Ok:
        break;
    }
    time = QTime(0, 0);
    if (i < s.size()) {
        // After 'T' a digit must follow at once, as in "2024-03-05T10:00". After a blank, further
        // blanks or a leading marker are fine, because readTimePart trims and looks at both ends.
        if (s.at(i) == QLatin1Char('T') && (i + 1 >= s.size() || !isAsciiDigit(s.at(i + 1)))) return false;
        if (!readTimePart(QStringView(s).mid(i + 1), time)) return false;
    }
    return true;
}

bool parseDateText(const QString& text, QDateTime& out)
{
    // Reads into locals so that out changes only on success, which parseDateParts alone does not
    // promise.
    QDate date;
    QTime time;
    if (!parseDateParts(text, date, time)) return false;
    out = QDateTime(date, time);
    return true;
}

// ---- Date patterns ----

// A Windows-style pattern read once into its pieces, with the locale's names and markers it shows.
struct CompiledPattern
{
    // The numeric values serve as indexes into the array of 12 fields that readPattern fills, so a
    // further kind means enlarging that array in both functions that name its size.
    enum class Kind : quint8 {
        Text,
        Day,
        Month,
        Year,
        YearOfCentury,
        Hour, // 12-hour: h in a pattern that shows a marker
        Hour24,
        Minute,
        Second,
        DayName,
        MonthName,
        Marker
    };
    // Indexes the first dimension of markers. Upper and Lower change the letter case; First and
    // Whole keep the locale's own.
    enum MarkerForm { Upper, Lower, First, Whole };
    struct Token
    {
        Kind kind;
        quint8 form; // digits of a number, ShortFormat/LongFormat of a name, MarkerForm of a marker
        // An offset rather than a pointer, because literals may reallocate as text is added and
        // the finished pattern is assigned to another object.
        int start;   // Text: its place in literals
        int length;
    };

    QLocale locale;
    std::vector<Token> tokens;
    QString literals;
    // Set by the first marker. It decides at the end of compilePattern whether h counts to 12 or
    // to 24.
    bool twelveHour = false;
    bool showsDate = false; // a day, month or year field or name
    // Indexed by QLocale::FormatType, of which only the long and the short form are used, then by
    // the day less one. Filled just for the forms the pattern shows.
    QString dayNames[2][7];
    QString monthNames[2][12];
    QString markers[4][2]; // [form][pm]
};

void addText(CompiledPattern& c, QStringView text)
{
    if (text.isEmpty()) return;
    auto& tokens = c.tokens;
    // Joins neighbouring text into one token. This works because the last Text token's characters
    // are at the end of literals, and it lets the read-back tests expect a single token between
    // two fields.
    if (!tokens.empty() && tokens.back().kind == CompiledPattern::Kind::Text) {
        tokens.back().length += int(text.size());
    } else {
        tokens.push_back({CompiledPattern::Kind::Text, 0, int(c.literals.size()), int(text.size())});
    }
    // Must come after the token is made, whose start is the length of literals before this text.
    c.literals += text;
}

// Appends a numeric field, with digits as the least width it is written in. The date kinds also
// set showsDate, without which appendPattern does not work out year, month and day.
void addField(CompiledPattern& c, CompiledPattern::Kind kind, int digits)
{
    c.tokens.push_back({kind, quint8(digits), 0, 0});
    c.showsDate = c.showsDate || kind == CompiledPattern::Kind::Day || kind == CompiledPattern::Kind::Month ||
                  kind == CompiledPattern::Kind::Year || kind == CompiledPattern::Kind::YearOfCentury;
}

void addMarker(CompiledPattern& c, CompiledPattern::MarkerForm form)
{
    c.tokens.push_back({CompiledPattern::Kind::Marker, quint8(form), 0, 0});
    c.twelveHour = true;
}

void addDayName(CompiledPattern& c, QLocale::FormatType format)
{
    c.tokens.push_back({CompiledPattern::Kind::DayName, quint8(format), 0, 0});
    c.showsDate = true;
    for (int day = 1; day <= 7; ++day) {
        QString& name = c.dayNames[format][day - 1];
        // A name fetched earlier for the same form is kept, so a pattern showing the day twice
        // asks the locale once.
        if (name.isNull()) name = c.locale.dayName(day, format);
    }
}

void addMonthName(CompiledPattern& c, QLocale::FormatType format)
{
    c.tokens.push_back({CompiledPattern::Kind::MonthName, quint8(format), 0, 0});
    c.showsDate = true;
    for (int month = 1; month <= 12; ++month) {
        QString& name = c.monthNames[format][month - 1];
        if (name.isNull()) name = c.locale.monthName(month, format);
    }
}

// d dd ddd dddd, M MM MMM MMMM, y yy yyyy, h hh (12-hour when the pattern shows a marker) H HH, m mm,
// s ss, the markers AP/A (upper case), ap/a (lower case), tt/t (as the locale writes them), and text
// between single quotes.
CompiledPattern compilePattern(const QString& pattern, const QLocale& locale)
{
    using Kind = CompiledPattern::Kind;
    CompiledPattern c;
    c.locale = locale;
    QString am = locale.amText(), pm = locale.pmText();
    // A locale without marker texts still needs something to show for a marker, so the English
    // ones stand in.
    if (am.isEmpty()) am = QStringLiteral("AM");
    if (pm.isEmpty()) pm = QStringLiteral("PM");
    const QString* texts[2] = {&am, &pm};
    for (int p = 0; p < 2; ++p) {
        c.markers[CompiledPattern::Upper][p] = texts[p]->toUpper();
        c.markers[CompiledPattern::Lower][p] = texts[p]->toLower();
        c.markers[CompiledPattern::First][p] = texts[p]->left(1);
        c.markers[CompiledPattern::Whole][p] = *texts[p];
    }

    int i = 0;
    const int n = int(pattern.size());
    while (i < n) {
        const QChar ch = pattern.at(i);
        if (ch == QLatin1Char('\'')) {
            // A quote that is not closed gives -1 here, and the rest of the pattern is then taken
            // as text.
            const int close = int(pattern.indexOf(QLatin1Char('\''), i + 1));
            if (close == i + 1)
                addText(c, u"'"); // '' is a quote
            else
                addText(c, QStringView(pattern).mid(i + 1, (close < 0 ? n : close) - i - 1));
            i = close < 0 ? n : close + 1;
            continue;
        }
        int count = 1;
        // Counts the run of equal letters, whose length picks the form: "d" and "dd" are numbers,
        // "ddd" a short name and four or more a long one.
        while (i + count < n && pattern.at(i + count) == ch)
            ++count;
        // Handled before the switch because "AP" is two different letters and would not be counted
        // as one run. The letter case of the marker follows its first letter only.
        if (ch == QLatin1Char('A') || ch == QLatin1Char('a')) {
            // "AP"/"ap" and "A"/"a" are one marker.
            const bool pair = i + 1 < n && pattern.at(i + 1).toUpper() == QLatin1Char('P');
            addMarker(c, ch == QLatin1Char('A') ? CompiledPattern::Upper : CompiledPattern::Lower);
            i += pair ? 2 : 1;
            continue;
        }
        const int digits = count == 1 ? 1 : 2;
        switch (ch.unicode()) {
        case 'd':
            if (count <= 2)
                addField(c, Kind::Day, digits);
            else
                addDayName(c, count == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            break;
        case 'M':
            if (count <= 2)
                addField(c, Kind::Month, digits);
            else
                addMonthName(c, count == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            break;
        case 'y':
            if (count <= 2)
                addField(c, Kind::YearOfCentury, digits);
            else
                addField(c, Kind::Year, 4);
            break;
        case 'h':
            addField(c, Kind::Hour, digits);
            break;
        case 'H':
            addField(c, Kind::Hour24, digits);
            break;
        case 'm':
            addField(c, Kind::Minute, digits);
            break;
        case 's':
            addField(c, Kind::Second, digits);
            break;
        case 't':
            addMarker(c, count == 1 ? CompiledPattern::First : CompiledPattern::Whole);
            break;
        default:
            // Other characters, such as '/' and ':', stand for themselves; they are not replaced
            // by separators of the locale.
            addText(c, QStringView(pattern).mid(i, count));
            break;
        }
        i += count;
    }
    // Can only be settled after the last token, since the marker usually follows the hour: in
    // "h:mm:ss AP" the h is read first. H is 24-hour from the start and stays so beside a marker.
    if (!c.twelveHour)
        for (CompiledPattern::Token& t : c.tokens)
            if (t.kind == Kind::Hour) t.kind = Kind::Hour24;
    return c;
}

// The locale's short-date and long-time patterns, compiled; each thread keeps those of the locale it
// formatted with last.
struct LocalePatterns
{
    QLocale locale;
    // Needed because a default-built QLocale can equal the system locale; without the flag the
    // empty patterns would then pass for compiled ones.
    bool known = false;
    CompiledPattern shortDate;
    CompiledPattern longTime;
    // Whether a text in the general date's own form reads back by the two patterns alone, to what
    // the reading of any date text gives for it.
    bool readsBack = false;
    // The text read back last and the length and day of its date: the readings of one day follow
    // one another.
    mutable QString lastText;
    // 0 means that no date is remembered. Only this many leading characters of lastText belong to
    // lastDay.
    mutable int lastDateLength = 0;
    mutable QDate lastDay;
};

bool isField(const CompiledPattern::Token& t, CompiledPattern::Kind kind)
{
    return t.kind == kind;
}

bool isLiteral(const CompiledPattern& c, const CompiledPattern::Token& t, QStringView text)
{
    return t.kind == CompiledPattern::Kind::Text && QStringView(c.literals).mid(t.start, t.length) == text;
}

// Three numbers in the locale's own order, one of "/", "-" or "." between them.
bool readsBackDate(const CompiledPattern& c)
{
    using Kind = CompiledPattern::Kind;
    const auto& t = c.tokens;
    // Expects number, separator, number, separator, number. A pattern with a trailing separator, a
    // name or blanks has another shape and is left to the general reader.
    if (t.size() != 5 || t[1].kind != Kind::Text || t[1].length != 1 ||
        !isLiteral(c, t[3], QStringView(c.literals).mid(t[1].start, 1)))
        return false;
    const QChar sep = c.literals.at(t[1].start);
    if (sep != QLatin1Char('/') && sep != QLatin1Char('-') && sep != QLatin1Char('.')) return false;
    // The order of the fields must be the one readDatePart would assume. "yyyy-dd-MM" counts as
    // YMD by its leading y but has the day second, so it is refused. A two-digit year is refused
    // as well.
    switch (localeDateOrder()) {
    case DateOrder::MDY:
        return isField(t[0], Kind::Month) && isField(t[2], Kind::Day) && isField(t[4], Kind::Year);
    case DateOrder::DMY:
        return isField(t[0], Kind::Day) && isField(t[2], Kind::Month) && isField(t[4], Kind::Year);
    case DateOrder::YMD:
        return isField(t[0], Kind::Year) && isField(t[2], Kind::Month) && isField(t[4], Kind::Day);
    }
    return false;
}

// A marker as the reading of a time takes it: no digit, no blank at its ends, AM then PM.
bool readsBackMarker(const CompiledPattern& c, int form)
{
    for (int pm = 0; pm < 2; ++pm) {
        const QString& m = c.markers[form][pm];
        // designatorOf must give 1 for the AM text and 2 for the PM text. Markers with the same
        // text, as can happen when only the first letter is shown, therefore fail, and the quick
        // reading is switched off.
        if (m.isEmpty() || m.trimmed() != m || designatorOf(m) != pm + 1) return false;
        for (const QChar ch : m)
            if (isAsciiDigit(ch)) return false;
    }
    return true;
}

// Hours, minutes and seconds between colons, then at most a blank and a marker.
bool readsBackTime(const CompiledPattern& c)
{
    using Kind = CompiledPattern::Kind;
    const auto& t = c.tokens;
    if (t.size() != 5 && t.size() != 7) return false;
    // The hour must be of the kind that goes with the marker: "H:mm:ss tt" pairs a 24-hour field
    // with a marker and is refused.
    if (!isField(t[0], c.twelveHour ? Kind::Hour : Kind::Hour24) || !isLiteral(c, t[1], u":") ||
        !isField(t[2], Kind::Minute) || !isLiteral(c, t[3], u":") || !isField(t[4], Kind::Second))
        return false;
    if (t.size() == 5) return !c.twelveHour;
    return isLiteral(c, t[5], u" ") && t[6].kind == Kind::Marker && readsBackMarker(c, t[6].form);
}

const LocalePatterns& localePatterns()
{
    // One copy per thread, so the mutable cache inside needs no lock. The reference returned is
    // rewritten in place by a later call on the same thread once the locale has changed.
    thread_local LocalePatterns kept;
    const QLocale locale = platform::systemLocale();
    if (!kept.known || kept.locale != locale) {
        kept.shortDate = compilePattern(platform::shortDatePattern(), locale);
        kept.longTime = compilePattern(platform::longTimePattern(), locale);
        kept.readsBack = readsBackDate(kept.shortDate) && readsBackTime(kept.longTime);
        // The remembered day must go with the old locale: "3/5/2024" is 5 March in one order and 3
        // May in another.
        kept.lastDateLength = 0;
        kept.locale = locale;
        kept.known = true;
    }
    return kept;
}

// A number of a pattern at s[i]: one or two digits for its form 1, exactly two or four else.
bool readNumber(const char16_t* s, int n, int& i, int form, Field& f)
{
    const int most = form == 1 ? 2 : form;
    int value = 0, digits = 0;
    for (; i < n && digits < most && s[i] >= u'0' && s[i] <= u'9'; ++i, ++digits)
        value = value * 10 + (s[i] - u'0');
    f.value = value;
    f.digits = digits;
    // Form 1 takes "5" and "12", form 2 takes "05" but not "5". A digit directly after the number
    // makes it fail, so "123" is not read as 12 with a 3 left over.
    return digits >= form && (i == n || s[i] < u'0' || s[i] > u'9');
}

// The pattern's pieces at s[i]: its numbers into fields by kind, a marker into pm.
bool readPattern(const CompiledPattern& c, QStringView text, int& i, Field (&fields)[12], int& pm)
{
    using Kind = CompiledPattern::Kind;
    const auto* s = reinterpret_cast<const char16_t*>(text.data());
    const int n = int(text.size());
    const auto* literals = reinterpret_cast<const char16_t*>(c.literals.constData());
    // Runs only on patterns that passed the read-back tests, so a token is text, a marker or a
    // number, and name tokens do not reach readNumber.
    for (const CompiledPattern::Token& t : c.tokens) {
        if (t.kind == Kind::Text) {
            if (n - i < t.length) return false;
            for (int k = 0; k < t.length; ++k)
                if (s[i + k] != literals[t.start + k]) return false;
            i += t.length;
        } else if (t.kind == Kind::Marker) {
            pm = -1;
            // Compares everything left of the text with the marker, which works only because
            // readsBackTime demands that the marker be the last token.
            for (int p = 0; p < 2 && pm < 0; ++p)
                if (text.mid(i) == c.markers[t.form][p]) pm = p;
            if (pm < 0) return false;
            i = n;
        } else if (!readNumber(s, n, i, t.form, fields[int(t.kind)])) {
            return false;
        }
    }
    return true;
}

// A text exactly as FormatGeneralDate writes a date with or without its time, read by the
// locale's two patterns where that gives what parseDateParts gives; false for any other text.
bool readGeneralForm(const QString& text, QDate& date, QTime& time)
{
    using Kind = CompiledPattern::Kind;
    const LocalePatterns& patterns = localePatterns();
    // A text that does not start with a digit cannot begin with such a date, so it goes straight
    // to the general reader.
    if (!patterns.readsBack || text.isEmpty() || !isAsciiDigit(text.front())) return false;
    Field fields[12];
    int i = 0;
    int pm = -1;
    QDate day;
    const int sameDay = patterns.lastDateLength;
    // The quick path for many times of one day: if the text starts with the date read last and
    // that date ends there, at the end of the text or at a blank, the day is reused. Without the
    // check of the next character, a longer number beginning alike would match.
    if (sameDay > 0 && text.size() >= sameDay &&
        (text.size() == sameDay || text.at(sameDay) == QLatin1Char(' ')) &&
        QStringView(text).left(sameDay) == QStringView(patterns.lastText).left(sameDay)) {
        day = patterns.lastDay;
        i = sameDay;
    } else {
        if (!readPattern(patterns.shortDate, text, i, fields, pm)) return false;
        day = makeDate(fields[int(Kind::Year)], fields[int(Kind::Month)], fields[int(Kind::Day)]);
        // False here does not mean the text is no date. "13/5/2024" under MDY has no month 13 in
        // this reading, and parseDateParts goes on to the reader that tries the swapped order.
        if (!day.isValid()) return false;
        patterns.lastText = text;
        patterns.lastDateLength = i;
        patterns.lastDay = day;
    }
    QTime clock(0, 0);
    if (i < text.size()) {
        if (text.at(i) != QLatin1Char(' ')) return false;
        ++i;
        // The fields array is shared with the date reading without conflict, as each kind has its
        // own slot. The time has to use up the whole text.
        if (!readPattern(patterns.longTime, text, i, fields, pm) || i != text.size()) return false;
        int hour = fields[int(patterns.longTime.twelveHour ? Kind::Hour : Kind::Hour24)].value;
        // pm stays -1 when the pattern has no marker, and the hour is then already on the 24-hour
        // clock.
        if (pm >= 0) {
            if (hour > 12) return false;
            hour = hour % 12 + (pm == 1 ? 12 : 0);
        }
        const int minute = fields[int(Kind::Minute)].value;
        const int second = fields[int(Kind::Second)].value;
        if (hour > 23 || minute > 59 || second > 59) return false;
        clock = QTime(hour, minute, second);
    }
    // Written only once everything has been accepted, so a false leaves both arguments as they
    // were.
    date = day;
    time = clock;
    return true;
}

// A formatted date grows here and becomes a QString of its exact size at the end.
using Text = QVarLengthArray<char16_t, 64>;

void appendText(Text& out, const QString& s)
{
    out.append(reinterpret_cast<const char16_t*>(s.constData()), s.size());
}

QString toQString(const Text& text)
{
    return QString(reinterpret_cast<const QChar*>(text.constData()), text.size());
}

// n in decimal, zeros in front up to `width` characters (in front of the sign too, as
// QString::rightJustified pads).
void appendNumber(Text& out, int n, int width)
{
    char16_t buffer[16];
    int end = 16;
    // Negating as unsigned gives the right magnitude even for the smallest int, whose positive
    // value does not fit an int.
    unsigned u = n < 0 ? 0u - unsigned(n) : unsigned(n);
    do {
        buffer[--end] = char16_t(u'0' + u % 10);
        u /= 10;
    } while (u != 0);
    if (n < 0) buffer[--end] = u'-';
    // Only pads and does not cut: 7 with width 2 is "07", 2024 with width 2 stays whole, and -5
    // with width 4 is "00-5".
    for (int shown = 16 - end; shown < width; ++shown)
        out.append(u'0');
    for (int i = end; i < 16; ++i) // a few digits: cheaper one by one than as a block
        out.append(buffer[i]);
}

// A time of day in its fields; all -1 for an invalid time, as QTime gives them.
struct TimeFields
{
    int hour = -1;
    int minute = -1;
    int second = -1;
};

TimeFields clockOfSeconds(int seconds)
{
    // 54930 seconds is 15 hours with 930 left over, thus 15 minutes and 30 seconds.
    return {seconds / 3600, seconds % 3600 / 60, seconds % 60};
}

TimeFields clockOf(const QTime& time)
{
    // Drops the milliseconds, where splitToSecond rounds them: 10:00:59.900 is shown as 10:00:59
    // by FormatLongTime but as 10:01:00 within a general date.
    return time.isValid() ? clockOfSeconds(time.msecsSinceStartOfDay() / 1000) : TimeFields();
}

void appendPattern(Text& out, const CompiledPattern& c, const QDate& date, const TimeFields& time)
{
    using Kind = CompiledPattern::Kind;
    int year = 0, month = 0, day = 0; // an invalid date's, as QDate gives them
    // Working out the calendar date is left out for patterns that show only a time.
    if (c.showsDate && date.isValid()) date.getDate(&year, &month, &day);
    const int hour = time.hour;
    const int pm = hour >= 12 ? 1 : 0;
    for (const CompiledPattern::Token& t : c.tokens) {
        switch (t.kind) {
        case Kind::Text:
            out.append(reinterpret_cast<const char16_t*>(c.literals.constData()) + t.start, t.length);
            break;
        case Kind::Day:
            appendNumber(out, day, t.form);
            break;
        case Kind::Month:
            appendNumber(out, month, t.form);
            break;
        case Kind::Year:
            appendNumber(out, year, t.form);
            break;
        case Kind::YearOfCentury:
            // 2005 gives 5, written "05" for "yy" and "5" for "y".
            appendNumber(out, year % 100, t.form);
            break;
        case Kind::Hour:
            // On the 12-hour clock both 0 and 12 are shown as 12, and 13 is shown as 1.
            appendNumber(out, hour % 12 == 0 ? 12 : hour % 12, t.form);
            break;
        case Kind::Hour24:
            appendNumber(out, hour, t.form);
            break;
        case Kind::Minute:
            appendNumber(out, time.minute, t.form);
            break;
        case Kind::Second:
            appendNumber(out, time.second, t.form);
            break;
        case Kind::DayName: {
            const int weekDay = date.dayOfWeek();
            // An invalid date has weekday 0 and adds no name; the test keeps the index within the
            // seven names.
            if (weekDay >= 1 && weekDay <= 7) appendText(out, c.dayNames[t.form][weekDay - 1]);
            break;
        }
        case Kind::MonthName:
            if (month >= 1 && month <= 12) appendText(out, c.monthNames[t.form][month - 1]);
            break;
        case Kind::Marker:
            appendText(out, c.markers[t.form][pm]);
            break;
        }
    }
}

QString formatPattern(const CompiledPattern& compiled, const QDate& date, const TimeFields& time)
{
    Text out;
    appendPattern(out, compiled, date, time);
    return toQString(out);
}

} // namespace

QVariant Empty()
{
    return QVariant();
}
// Null is a valid variant holding a null pointer, which sets it apart from Empty, a variant
// holding nothing. The conversions read Empty as zero or as no text but answer Null with an error.
QVariant Null()
{
    static const QVariant null = QVariant::fromValue(nullptr); // copying is cheaper than making one
    return null;
}
bool IsNumberType(const QVariant& v)
{
    const int id = v.metaType().id();
    return isIntegerType(id) || id == QMetaType::Double || id == QMetaType::Float;
}

QString BoolText(bool b)
{
    return b ? QStringLiteral("True") : QStringLiteral("False");
}
QString StrDouble(double d)
{
    // 15 digits hide the rounding noise of binary fractions, so 0.1 + 0.2 is written 0.3.
    return significantText(d, 15);
}
QString StrSingle(float f)
{
    // Widening 0.1f gives 0.10000000149..., and rounding to 7 digits brings back the 0.1 that was
    // meant.
    return significantText(double(f), 7);
}
QString FormatGeneralNumber(double d)
{
    return StrDouble(d);
}

bool CStrChecked(const QVariant& v, QString& out, Err* err)
{
    // The common types are answered directly from the stored value; rarer ones go through the
    // tests below. On failure out is left unchanged.
    switch (v.typeId()) {
    case QMetaType::QString:
        out = held<QString>(v);
        return true;
    case QMetaType::Int:
        out = QString::number(held<int>(v));
        return true;
    case QMetaType::LongLong:
        out = QString::number(held<qlonglong>(v));
        return true;
    case QMetaType::Double:
        out = StrDouble(held<double>(v));
        return true;
    case QMetaType::Bool:
        out = BoolText(held<bool>(v));
        return true;
    case QMetaType::QDateTime:
        out = FormatGeneralDate(held<QDateTime>(v));
        return true;
    default:
        break;
    }
    if (IsEmpty(v)) {
        out.clear();
        return true;
    }
    // Has to come before the general toString branch, so that Null is reported as an error and not
    // turned into text.
    if (IsNull(v)) return fail(err, errInvalidUseOfNull);
    const int id = v.metaType().id();
    if (id == QMetaType::Float)
        out = StrSingle(v.toFloat());
    else if (isIntegerType(id))
        out = isUnsignedType(id) ? QString::number(v.toULongLong()) : QString::number(v.toLongLong());
    else if (isDateType(v))
        out = FormatGeneralDate(dateVariant(v));
    else if (id == QMetaType::QByteArray || id == QMetaType::QChar || v.canConvert<QString>())
        out = v.toString();
    else
        return fail(err, errTypeMismatch);
    return true;
}

// The lenient form: a value that cannot be converted gives an empty text, so the caller cannot
// tell Null from an empty string. CStrChecked makes the difference visible.
QString CStr(const QVariant& v)
{
    QString out;
    CStrChecked(v, out, nullptr);
    return out;
}

bool IsNumeric(const QVariant& v)
{
    if (IsEmpty(v)) return true;
    // Dates are not numeric although CDbl would convert them to a serial number.
    if (IsNull(v) || isDateType(v)) return false;
    const int id = v.metaType().id();
    if (id == QMetaType::Bool || IsNumberType(v)) return true;
    if (id != QMetaType::QString && id != QMetaType::QByteArray && id != QMetaType::QChar) return false;
    double d = 0;
    // Only a number within range counts, so "1e400" is not numeric, while "&HFF" is.
    return parseNumberText(v.toString(), d) == Parse::Ok;
}

bool CDbl(const QVariant& v, double& out, Err* err)
{
    // The other numeric conversions rest on this one. Out is written only on success, True is -1,
    // and text follows the locale's separators, unlike in Val.
    switch (v.typeId()) {
    case QMetaType::Int:
        out = held<int>(v);
        return true;
    case QMetaType::LongLong:
        out = double(held<qlonglong>(v));
        return true;
    case QMetaType::Double:
        out = held<double>(v);
        return true;
    case QMetaType::Bool:
        out = held<bool>(v) ? -1 : 0;
        return true;
    case QMetaType::QString:
        return numberOfText(held<QString>(v), out, err);
    default:
        break;
    }
    if (IsEmpty(v)) {
        out = 0;
        return true;
    }
    if (IsNull(v)) return fail(err, errInvalidUseOfNull);
    const int id = v.metaType().id();
    if (IsNumberType(v)) {
        out = isUnsignedType(id) ? double(v.toULongLong()) : v.toDouble();
        return true;
    }
    if (isDateType(v)) {
        out = ToOleDate(dateVariant(v));
        return true;
    }
    if (id == QMetaType::QByteArray || id == QMetaType::QChar) return numberOfText(v.toString(), out, err);
    return fail(err, errTypeMismatch);
}

bool CLng(const QVariant& v, qint32& out, Err* err)
{
    double r = 0;
    if (!toWhole(v, -2147483648.0, 2147483647.0, r, err)) return false;
    // The cast is defined because toWhole has already limited r to the range of qint32.
    out = qint32(r);
    return true;
}

bool CInt(const QVariant& v, qint16& out, Err* err)
{
    double r = 0;
    if (!toWhole(v, -32768.0, 32767.0, r, err)) return false;
    out = qint16(r);
    return true;
}

bool CByte(const QVariant& v, quint8& out, Err* err)
{
    double r = 0;
    if (!toWhole(v, 0.0, 255.0, r, err)) return false;
    out = quint8(r);
    return true;
}

bool CBool(const QVariant& v, bool& out, Err* err)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
        out = held<bool>(v);
        return true;
    case QMetaType::Int:
        out = held<int>(v) != 0;
        return true;
    case QMetaType::LongLong:
        out = held<qlonglong>(v) != 0;
        return true;
    case QMetaType::Double:
        out = held<double>(v) != 0; // NaN is True
        return true;
    case QMetaType::QString:
        // Text is first tried as the word True or False and then, past the switch, as a number:
        // "0" is False, "2" is True and "yes" ends as a type mismatch from CDbl.
        if (const int word = boolWord(held<QString>(v))) {
            out = word > 0;
            return true;
        }
        break;
    case QMetaType::QByteArray:
    case QMetaType::QChar:
        if (const int word = boolWord(v.toString())) {
            out = word > 0;
            return true;
        }
        break;
    default:
        break;
    }
    double d = 0;
    if (!CDbl(v, d, err)) return false;
    out = d != 0;
    return true;
}

// Reads the number at the start of a text and ignores the rest, without reporting errors: no
// number gives 0. The point is '.' in every locale and group separators are not known, so "1,5" is
// 1. Blanks are dropped even between digits, so "1 2 3" is 123.
double Val(const QString& text)
{
    const auto blank = [](QChar c) {
        return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n');
    };
    // Most texts have no blank: they are read as they are, without a copy.
    QString stripped;
    const bool blanks = std::any_of(text.cbegin(), text.cend(), blank);
    if (blanks) {
        stripped.reserve(text.size());
        for (QChar c : text)
            if (!blank(c)) stripped += c;
    }
    const QString& s = blanks ? stripped : text;
    const int n = int(s.size());
    int i = 0;

    if (n >= 1 && s.at(0) == QLatin1Char('&')) {
        int shift = 3;
        i = 1;
        if (i < n && s.at(i).toUpper() == QLatin1Char('H')) {
            shift = 4;
            ++i;
        } else if (i < n && s.at(i).toUpper() == QLatin1Char('O')) {
            ++i;
        }
        int end = i;
        // Finds the end of the digits first, because radixValue refuses a text with anything else
        // in it. "&HFFxyz" is therefore 255.
        while (end < n && isRadixDigit(s.at(end), shift))
            ++end;
        quint64 value = 0;
        // No digits and more than 32 bits both give 0.
        if (radixValue(QStringView(s).mid(i, end - i), shift, value) != Parse::Ok) return 0;
        return signedRadixValue(value);
    }

    QString cForm;
    cForm.reserve(n + 1);
    if (i < n && (s.at(i) == QLatin1Char('+') || s.at(i) == QLatin1Char('-'))) {
        if (s.at(i) == QLatin1Char('-')) cForm += QLatin1Char('-');
        ++i;
    }
    int digits = 0;
    while (i < n && isAsciiDigit(s.at(i))) {
        cForm += s.at(i++);
        ++digits;
    }
    if (i < n && s.at(i) == QLatin1Char('.')) {
        cForm += QLatin1Char('.');
        ++i;
        while (i < n && isAsciiDigit(s.at(i))) {
            cForm += s.at(i++);
            ++digits;
        }
    }
    if (digits == 0) return 0;
    if (i < n && (s.at(i).toUpper() == QLatin1Char('E') || s.at(i).toUpper() == QLatin1Char('D'))) {
        // Looks ahead with an index of its own and adds the exponent only if it has digits: "12E"
        // and "12E+" are 12, and "12E2" is 1200.
        int j = i + 1;
        QString exponent;
        if (j < n && (s.at(j) == QLatin1Char('+') || s.at(j) == QLatin1Char('-'))) exponent += s.at(j++);
        const int firstDigit = j;
        while (j < n && isAsciiDigit(s.at(j)))
            exponent += s.at(j++);
        if (j > firstDigit) cForm += QLatin1Char('e') + exponent;
    }
    double d = 0;
    // A number too large for a Double also gives 0, since there is no way here to report it.
    return readDecimal(cForm, d) == Parse::Ok ? d : 0;
}

QString Hex(qint64 value)
{
    // Negative values that fit 32 bits are written as 32 bits: -1 is "FFFFFFFF". Below that range
    // all 64 bits are shown, so -2147483649 is "FFFFFFFF7FFFFFFF".
    if (value < 0 && value >= std::numeric_limits<qint32>::min())
        return QString::number(quint32(value), 16).toUpper();
    return QString::number(quint64(value), 16).toUpper();
}

QString HexByte(qint64 value)
{
    // Pads to two digits but does not cut: 10 is "0A" and 256 is "100".
    return Hex(value).rightJustified(2, QLatin1Char('0'));
}

bool HexValue(const QString& text, quint32& out)
{
    // As after "&H": trailing blanks are allowed, leading ones are not.
    QStringView digits(text);
    while (!digits.isEmpty() && isBlank(digits.back()))
        digits.chop(1);
    quint64 value = 0;
    if (radixValue(digits, 4, value) != Parse::Ok) return false;
    // Gives the bits unsigned: "FFFF" is 65535 here, whereas CDbl reads "&HFFFF" as -1. Empty text
    // and values beyond 32 bits returned false above.
    out = quint32(value);
    return true;
}

QDateTime ZeroDateTime()
{
    return QDateTime(zeroDate(), QTime(0, 0));
}

double ToOleDate(const QDateTime& d)
{
    // An invalid date gives 0, the same number as the zero day at midnight, so a caller who needs
    // the difference must test before the call.
    if (!d.isValid()) return 0;
    QDate date;
    qint64 seconds = 0;
    splitToSecond(d.date(), d.time(), date, seconds);
    const double days = double(zeroDate().daysTo(date));
    const double fraction = double(seconds) / double(kSecondsPerDay);
    // Before the zero day the fraction still counts forward within the day but is taken off the
    // day number. 29 December 1899 at 06:00 is day -1 with fraction 0.25, which makes -1.25 and
    // not -0.75.
    return days < 0 ? days - fraction : days + fraction;
}

QDateTime FromOleDate(double days)
{
    // Far outside the date type; also keeps the day count within qint64.
    if (!std::isfinite(days) || std::fabs(days) > 1e7) return QDateTime();
    const double whole = std::trunc(days);
    // The reverse of ToOleDate: the whole part is the day and the size of the fraction is the
    // time. -1.25 gives day -1 and 21600 seconds, thus 06:00; 0.25 and -0.25 both mean 06:00 on
    // the zero day.
    qint64 seconds = std::llround(std::fabs(days - whole) * double(kSecondsPerDay));
    QDate date = zeroDate().addDays(qint64(whole));
    // Rounding can reach a full day: 0.999999 of a day is 86399.9 seconds, rounded to 86400, which
    // becomes midnight of the next day.
    if (seconds >= kSecondsPerDay) {
        date = date.addDays(1);
        seconds -= kSecondsPerDay;
    }
    if (date < firstDate() || date > lastDate()) return QDateTime();
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(seconds * 1000)));
}

bool IsDate(const QVariant& v)
{
    if (isDateType(v)) return dateVariant(v).isValid();
    const int id = v.metaType().id();
    // Numbers are not dates here, although CDate accepts them as serial numbers.
    if (id != QMetaType::QString && id != QMetaType::QByteArray) return false;
    QDateTime d;
    return parseDateText(v.toString(), d);
}

bool CDate(const QVariant& v, QDateTime& out, Err* err)
{
    if (IsEmpty(v)) {
        out = ZeroDateTime();
        return true;
    }
    if (IsNull(v)) return fail(err, errInvalidUseOfNull);
    if (isDateType(v)) {
        const QDateTime d = dateVariant(v);
        if (!d.isValid()) return fail(err, errTypeMismatch);
        out = d;
        return true;
    }
    const int id = v.metaType().id();
    if (id == QMetaType::Bool || IsNumberType(v)) {
        double days = 0;
        if (!CDbl(v, days, err)) return false;
        const QDateTime d = FromOleDate(days);
        // A number outside the years of the date type is an overflow, while text that is no date
        // and types that cannot be one are type mismatches.
        if (!d.isValid()) return fail(err, errOverflow);
        out = d;
        return true;
    }
    if (id == QMetaType::QString || id == QMetaType::QByteArray) {
        QDateTime d;
        if (!parseDateText(v.toString(), d)) return fail(err, errTypeMismatch);
        out = d;
        return true;
    }
    return fail(err, errTypeMismatch);
}

bool CDateText(const QString& text, QDate& date, QTime& time, Err* err)
{
    // Hands back date and time apart, without joining them into a QDateTime. After a failure the
    // two may have been changed and must not be used.
    return parseDateParts(text, date, time) || fail(err, errTypeMismatch);
}

QString FormatShortDate(const QDate& d)
{
    return d.isValid() ? formatPattern(localePatterns().shortDate, d, clockOfSeconds(0)) : QString();
}

QString FormatLongTime(const QTime& t)
{
    // The zero day stands in for the date, in case a long-time pattern shows a date field.
    return t.isValid() ? formatPattern(localePatterns().longTime, zeroDate(), clockOf(t)) : QString();
}

QString FormatDatePattern(const QString& pattern, const QDate& date, const QTime& time)
{
    // Compiles the pattern on each call, unlike the two locale patterns. It does not turn invalid
    // input away: an invalid date shows its numbers as 0 and leaves names out, and an invalid time
    // shows -1 for its minutes and seconds.
    return formatPattern(compilePattern(pattern, platform::systemLocale()), date, clockOf(time));
}

QString FormatGeneralDate(const QDateTime& d)
{
    return d.isValid() ? FormatGeneralDate(d.date(), d.time()) : QString();
}

QString FormatGeneralDate(const QDate& date, const QTime& time)
{
    if (!date.isValid()) return QString();
    QDate day;
    qint64 whole = 0;
    // Rounds before a form is chosen, so the carry counts: 23:59:59.600 becomes midnight of the
    // next day and is shown as that day's date alone.
    splitToSecond(date, time, day, whole);
    const int seconds = int(whole);
    const LocalePatterns& patterns = localePatterns();
    // The zero day means that there is no date, so only the time is shown, even at midnight.
    if (day.toJulianDay() == kZeroJulianDay)
        return formatPattern(patterns.longTime, day, clockOfSeconds(seconds));
    // Midnight on any other day shows the date alone; otherwise date and time are joined below. In
    // en_US 5 March 2024 at 15:15:30 gives "3/5/2024 3:15:30 PM".
    if (seconds == 0) return formatPattern(patterns.shortDate, day, clockOfSeconds(0));
    Text out;
    appendPattern(out, patterns.shortDate, day, clockOfSeconds(0));
    // Exactly one ordinary blank, as readGeneralForm expects between the two parts when it reads
    // the text back.
    out.append(u' ');
    appendPattern(out, patterns.longTime, zeroDate(), clockOfSeconds(seconds));
    return toQString(out);
}

} // namespace vb
