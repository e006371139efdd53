#pragma once
// The editors' readings of the texts they exchange and of their boxes, as the run time reads
// them: an answer cut by the positions of its markers, a box's leading number, a whole number
// rounded half to even.
#include "platform/VbError.h"

#include <QString>

class QComboBox;
class QLineEdit;

namespace profiles {

// The value that follows marker in the answer: from one character past the marker (its opening
// quote) up to the closing quote and the one blank before next, both markers found without
// regard to case, 0 standing for an absent one as the run time's position does. A start past the
// end gives the empty text; a negative length is error 5.
QString CutBetweenMarkers(const QString& answer, const QString& marker, const QString& next, vb::Err& err);

// The number the text begins with, leading blanks skipped; 0 when it begins with none.
double LeadingNumber(const QString& text);

// Whether the text reads as a number in the system's locale ("," and "." both taken as its
// decimal separator), and that number.
bool ReadNumber(const QString& text, double& value);

// The whole number nearest the value, halves to even; error 6 outside -32768..32767.
qint16 RoundToInteger(double value, vb::Err& err);

// A list's entries as the editors look them up: the first whose text reads as the same number
// as the text does (as far as each reads as a number), the first whose text is the text itself;
// -1 when there is none.
int NumericEntry(const QComboBox* box, const QString& text);
int ExactEntry(const QComboBox* box, const QString& text);
// Selects the entry at that position; error 380 for a position the list does not have.
void SelectEntry(QComboBox* box, int position, vb::Err& err);

// The repeater-count rule of an alarm route: the count the text reads as (0 when it reads as
// none) opens the boxes of that many repeaters, none for a count outside 1 to 3, and an empty
// box shows the address of no module.
void ApplyRepeaterCount(const QString& countText, QLineEdit* const (&repeaters)[3], vb::Err& err);

} // namespace profiles
