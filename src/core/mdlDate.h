#pragma once
// Dates as the user sees them and as sortable key texts.
#include "platform/VbError.h"

#include <QDateTime>
#include <QString>

namespace mdlDate {

// 30 December 1899, 00:00: the zero of the date type.
QDateTime ZeroDate();
// "dd/mm/yyyy Hh:Nn" in French (language 1036), "m/d/yyyy Hh:Nn am/pm" otherwise, with the date
// and time separators of the system's locale.
QString FormatDateByLanguage(const QDateTime& datDate);
// Year, month, day, hour, minute and second without leading zeros, joined by "-".
QString DateToKey(const QDateTime& datDate);
// The inverse of DateToKey. Fewer than six parts (9), a part that is not a 16-bit integer (13 or 6)
// or parts that make no date (5) fail; datOut is then left as it was.
bool KeyToDate(const QString& strKey, QDateTime& datOut, vb::Err* err);

} // namespace mdlDate
