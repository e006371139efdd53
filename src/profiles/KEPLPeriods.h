#pragma once
// The sampling and data-log periods of a KEPL-edition module as its profile editor shows them: a
// coefficient (1 to 63) times a unit of minutes, chosen by its list position, and for the data log
// that period times its multiple.
#include <QString>

namespace profiles {

// Minutes of the unit at a list position: 1, 5, 15 or 30 for 0 to 3; -1 for any other position.
qint32 KEPLPeriodUnitMinutes(int position);
// A coefficient text as the list keeps it: at most its first two characters.
QString KEPLCutCoefficient(const QString& text);
// The coefficient a text stands for, or -1 when it is not a number.
qint32 KEPLCoefficient(const QString& text);
// "45 min." up to 59 minutes, "2 h 05 min." above; empty when either part is -1.
QString KEPLPeriodText(qint32 unitMinutes, qint32 coefficient);

} // namespace profiles
