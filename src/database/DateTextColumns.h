#pragma once
// The text columns that hold a date (a meter's pairing date, an equipment's SDP update date). They
// are stored in the date columns' own form, "yyyy-MM-dd HH:mm:ss", whatever the locale; the model
// holds them, like every date member, as the date they are. A text that is no date stays as typed.
#include "model/HeldDate.h"
#include "platform/VbError.h"

#include <QString>

namespace DateTextColumns {

bool IsDateTextColumn(const QString& column);

// A member as a writer stores it: a held date, or a text the locale reads as a date (or one in the
// stored form), becomes the stored form; any other text is kept.
QString ToStored(const HeldDate& member);
// A stored text as a loader gives it to its member: the stored form becomes the date it is; any
// other text is kept.
HeldDate ToMember(const QString& stored);

// An interchange file's text for a date text column, as it is stored. The stored form is kept; an
// older file's day-month-year or month-day-year text (with "/", "-" or ".", an optional time and
// AM/PM) is taken in the one order that gives a date; a text both orders read as two different
// dates, or neither as a date, fails with a record that names the column and the text. Any other
// text is kept.
bool FromInterchange(const QString& column, const QString& text, QString& stored, vb::Err* err);

} // namespace DateTextColumns
