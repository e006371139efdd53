#pragma once
// The conversions between a frame field's raw value and its normal value, the frame date format,
// and the copy of a field collection. Raw values are digits of base 16 (frame fields, two a byte,
// most significant first) or base 2 (sub-fields of a bit group, one a bit).
//
// A frame date is 12 or 14 hexadecimal digits, one byte a part: day, month, year (last two
// decimal digits), day of the week (0 Sunday), hour, minute and, in the 14-digit form, second.
// A text holding "00000000" or "FF" anywhere is no date: the zero date, 30 December 1899.
#include "platform/VbError.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <memory>

class colFields;

namespace mdlKEPL {

// The pulse-meter editions by the device type code of a radio address: the KEPL edition (80, 81,
// 86), the NBX2 edition (96, 97, 101, 102), and the pulse meters in general (5, 22, 48, 52, 75,
// 80, 81, 96, 103). Codes are the address's hexadecimal digits 3-4 read as a number.
bool isKEPL(const QString& address);
bool isNBX2(const QString& address);
bool isRivlo(const QString& address);

// Raw to normal by type code (-1 to 5 and 100; the callers take the sensor offset of 200 off):
// -1 and 100 the raw text; 1 a Boolean (the text read as a decimal number, zero False); 2 the text
// read in the base, an unsigned 8-bit value for size 1, a 32-bit one for sizes 2 and 3, a Double
// otherwise; 3 a date-time; 4 the text read as binary digits, whatever the base, a 16-bit value;
// 5 a collection keyed "1", "2"... of the items of size bytes, each converted as itemType; any
// other code Empty. A failure is shown at once (module "mdlKEPL") and gives Empty; inside an array
// only the failing item is Empty.
QVariant GetNormalValueFromFrame(const QString& strRaw, qint32 lngType, quint8 bytSize, qint16 intBase,
                                 qint32 lngItemType);
// Normal to raw: -1 and 100 the value as text; 1 "1" or "0"; 2 written in base 16 padded to
// 2 x size digits or in base 2 padded to size digits (another base shows text 30080 and gives an
// empty text); 3 a frame date with seconds for size 7, without for size 6, the text of id 30240
// standing for the zero date; 4 binary digits padded to size, whatever the base; any other code an
// empty text. Padding never cuts. A value that does not convert is an error for the caller.
QString GetFrameFromNormalValue(const QVariant& vrtValue, qint32 lngType, quint8 bytSize, qint16 intBase,
                                vb::Err* err = nullptr);

// The date-time of a frame date; the day of the week is not read, two-digit years 0-29 are
// 2000-2029 and 30-99 1930-1999, and parts out of range carry over as calendar arithmetic does.
// A part that is not hexadecimal is error 13 (the zero date is then returned).
QDateTime HexToDate(const QString& strFrameDate, vb::Err* err = nullptr);
// The 14-digit frame date with seconds, the 12-digit one without.
QString DateToFrame(const QDateTime& datDate, bool blnWithSeconds);
// Day, month, year, hour, minute and second as decimal texts (the second may be empty and is then
// left out); the day of the week is computed. A part that is no number is an error for the caller.
QString DatePartsToFrame(const QString& strDay, const QString& strMonth, const QString& strYear,
                         const QString& strHour, const QString& strMinute, const QString& strSecond,
                         vb::Err* err = nullptr);
// Text 30240 "Date not initialized" for the zero date, otherwise the general date in the language's
// forms.
QString DateToDisplayText(const QDateTime& datDate);

// A new collection with the source's module type and fields. The sub-fields of a type-100 field
// are copied (their Properties shared); every other field shares its sub-field collection, and
// every field its Properties, with the source. Nothing in, nothing out; a failure is shown at once
// and gives nothing.
std::shared_ptr<colFields> CloneFieldsCollection(const std::shared_ptr<colFields>& fields);

} // namespace mdlKEPL
