#pragma once
// The editors' readings of the texts they exchange and of their boxes, as the run time reads
// them: an answer cut by the positions of its markers, a box's leading number, a whole number
// rounded half to even.
#include "platform/VbError.h"

#include <QList>
#include <QString>

#include <utility>

namespace profiles {

// The value that follows marker in the answer: from one character past the marker (its opening
// quote) up to the closing quote and the one blank before next, both markers found without
// regard to case, 0 standing for an absent one as the run time's position does. A start past the
// end gives the empty text; a negative length is error 5.
QString CutBetweenMarkers(const QString& answer, const QString& marker, const QString& next, vb::Err& err);

// The number the text begins with, leading blanks skipped; 0 when it begins with none.
double LeadingNumber(const QString& text);
// Whether the text begins with a number, leading blanks skipped.
bool HasLeadingNumber(const QString& text);

// Whether the text reads as a number in the system's locale (its own decimal and thousands
// separators only), and that number.
bool ReadNumber(const QString& text, double& value);

// The whole number nearest the value, halves to even; error 6 outside -32768..32767.
qint16 RoundToInteger(double value, vb::Err& err);

// A driver request: "<", the root, then for each attribute a blank, its name, "='", its value and
// "'", then " />".
QString RequestXml(const QString& root, const QList<std::pair<const char*, QString>>& attributes);

} // namespace profiles
