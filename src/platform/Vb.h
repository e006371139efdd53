#pragma once
// The run-time conversions the program relies on: Empty apart from Null, locale-aware
// CStr/CDbl/CDate/IsNumeric, 16-bit and 32-bit integers with overflow as error 6,
// Single (7 digits) and Double (15 digits) text forms, the general date format and OLE dates.
// Every fallible conversion returns false and fills the Err it is given (which may be null);
// none throws.
#include "platform/VbError.h"

#include <QDateTime>
#include <QVariant>

namespace vb {

// Empty is an invalid QVariant; Null is a QVariant holding std::nullptr_t.
QVariant Empty();
QVariant Null();
inline bool IsEmpty(const QVariant& v)
{
    return !v.isValid();
}
inline bool IsNull(const QVariant& v)
{
    return v.typeId() == QMetaType::Nullptr;
}
// True for a QVariant holding a number type (int, qlonglong, double, float, bool excluded).
bool IsNumberType(const QVariant& v);

// Text forms, with the system locale's decimal separator (as CStr does). Dates (QDateTime,
// QDate, QTime) give the general date format.
QString CStr(const QVariant& v); // Empty and Null give ""; Null is error 94 in CStrChecked
bool CStrChecked(const QVariant& v, QString& out, Err* err);
QString StrDouble(double d); // 15 significant digits, exponent form from 1E+15 and below 1E-04
QString StrSingle(float f);  // 7 significant digits, exponent form from 1E+07 and below 1E-04
QString BoolText(bool b);    // "True" / "False"
// The named format "General Number": the number as CStr shows it, without group separators.
QString FormatGeneralNumber(double d);

// Numbers. Text is read with the system locale (its decimal separator, and its group separator
// between digits of the integral part), leading and trailing blanks allowed, a leading sign,
// an exponent ("E" or "D"), "&H" hexadecimal and "&O" octal (up to 32 bits; a value that fits
// 16 bits is read as a 16-bit integer, so "&HFFFF" is -1). An empty text is not a number.
// Empty is 0, Null is error 94, a Boolean is -1 or 0, a date its OLE number.
bool IsNumeric(const QVariant& v); // True for Empty, Booleans and numbers; False for Null and dates
bool CDbl(const QVariant& v, double& out, Err* err);
bool CLng(const QVariant& v, qint32& out, Err* err);  // banker's rounding, overflow error 6
bool CInt(const QVariant& v, qint16& out, Err* err);  // banker's rounding, overflow error 6
bool CByte(const QVariant& v, quint8& out, Err* err); // 0..255 or error 6
bool CBool(const QVariant& v, bool& out, Err* err);   // "True"/"False" any case, or a number
// Val: the leading number of a text ("12abc" gives 12, "abc" 0), always with "." as separator;
// blanks, tabs and line feeds anywhere are skipped. Where the run time would raise Overflow
// (a hexadecimal number beyond 32 bits, a decimal one beyond the Double range) it gives 0.
double Val(const QString& text);
// Hex: upper-case digits without leading zeros; a negative value down to the 32-bit minimum
// is shown in 32-bit two's complement (Hex(-1) is "FFFFFFFF"), a lower one in 64 bits.
QString Hex(qint64 value);
// A frame's byte: Hex with a leading 0 to two digits at least ("0A", "FF", "100").
QString HexByte(qint64 value);
// Reads a hexadecimal text as "&H" would (an unsigned value up to 32 bits); false when empty,
// not hex or beyond 8 significant digits.
bool HexValue(const QString& text, quint32& out);

// Dates. OLE dates count days from 30 December 1899; the fraction is the time of day. For a
// date before that day the integral part (negative) is the day and the fraction, taken
// without its sign, the time (-1.25 is 29 December 1899 06:00). Conversions round to the
// nearest second. An invalid QDateTime counts as the zero date; FromOleDate gives an invalid
// QDateTime outside the years 100 to 9999.
QDateTime ZeroDateTime();
double ToOleDate(const QDateTime& d);
QDateTime FromOleDate(double days);
// IsDate is True for dates and for texts that CDate reads; False for numbers, Empty and Null.
bool IsDate(const QVariant& v);
// Text: the locale's short-date order (with "/", "-" or "."; when that order gives no valid
// date the day and month are tried the other way round), or year first (yyyy-MM-dd), with an
// optional time h:mm[:ss] and AM/PM; a time alone is on the zero date. Two-digit years are
// 1930 to 2029. Empty is the zero date, a number an OLE date; Null is error 94, other text 13.
bool CDate(const QVariant& v, QDateTime& out, Err* err);
// CDate of a text, as its date and time of day without building a QDateTime (so the time stays
// as written where the local clock skips it); other text is error 13.
bool CDateText(const QString& text, QDate& date, QTime& time, Err* err);
// The general date format: short date, a blank, long time; the date alone at midnight,
// the time alone on the zero date. An invalid QDateTime gives "".
QString FormatGeneralDate(const QDateTime& d);
// The same for QDateTime(date, time) without building it (so the time stays as given where the
// local clock skips it): an invalid time is midnight, an invalid date gives "".
QString FormatGeneralDate(const QDate& date, const QTime& time);
QString FormatShortDate(const QDate& d);
QString FormatLongTime(const QTime& t);
// The date and time with a Windows-style pattern, as the two forms above use them: d dd ddd dddd,
// M MM MMM MMMM, y yy yyyy, h hh (12-hour when the pattern shows a marker) H HH, m mm, s ss, the
// markers AP/A (upper case), ap/a (lower case), tt/t (as the locale writes them), 'quoted text'
// and '' for a quote.
QString FormatDatePattern(const QString& pattern, const QDate& date, const QTime& time);

} // namespace vb
