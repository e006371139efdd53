#pragma once
// The run-time conversions the program relies on: Empty apart from Null, locale-aware
// CStr/CDbl/CDate/IsNumeric, 16-bit and 32-bit integers with overflow as error 6,
// Single (7 digits) and Double (15 digits) text forms, the general date format and OLE dates.
// Every fallible conversion returns false and fills the Err it is given; none throws.
#include "platform/VbError.h"

#include <QDateTime>
#include <QVariant>

namespace vb {

// Empty is an invalid QVariant; Null is a QVariant holding std::nullptr_t.
QVariant Empty();
QVariant Null();
bool IsEmpty(const QVariant& v);
bool IsNull(const QVariant& v);
// True for a QVariant holding a number type (int, qlonglong, double, float, bool excluded).
bool IsNumberType(const QVariant& v);

// Text forms, with the system locale's decimal separator (as CStr does).
QString CStr(const QVariant& v);           // Empty gives ""; Null is error 94 in CStrChecked
bool CStrChecked(const QVariant& v, QString& out, Err* err);
QString StrDouble(double d);               // 15 significant digits, no exponent below 1e15
QString StrSingle(float f);                // 7 significant digits
QString BoolText(bool b);                  // "True" / "False"

// Numbers. Text is read with the system locale (its decimal and group separators), leading and
// trailing blanks allowed, "&H" hexadecimal accepted; a Boolean is -1 or 0.
bool IsNumeric(const QVariant& v);
bool CDbl(const QVariant& v, double& out, Err* err);
bool CLng(const QVariant& v, qint32& out, Err* err);   // banker's rounding, overflow error 6
bool CInt(const QVariant& v, qint16& out, Err* err);   // banker's rounding, overflow error 6
bool CByte(const QVariant& v, quint8& out, Err* err);  // 0..255 or error 6
bool CBool(const QVariant& v, bool& out, Err* err);    // "True"/"False" any case, or a number
// Val: the leading number of a text ("12abc" gives 12, "abc" 0), always with "." as separator.
double Val(const QString& text);
// Hex: upper-case digits without leading zeros.
QString Hex(qint64 value);
// Reads a hexadecimal text as "&H" would (an unsigned value up to 32 bits); false when not hex.
bool HexValue(const QString& text, quint32& out);

// Dates. OLE dates count days from 30 December 1899; the fraction is the time of day.
QDateTime ZeroDateTime();
double ToOleDate(const QDateTime& d);
QDateTime FromOleDate(double days);
bool IsDate(const QVariant& v);
bool CDate(const QVariant& v, QDateTime& out, Err* err); // locale short date, optional time
// The general date format: short date, a blank, long time; the date alone at midnight,
// the time alone on the zero date.
QString FormatGeneralDate(const QDateTime& d);
QString FormatShortDate(const QDate& d);
QString FormatLongTime(const QTime& t);

} // namespace vb
