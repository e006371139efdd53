#pragma once
// Padding and letter-case helpers.
#include <QString>

namespace mdlFunctionsStrings {

// The first character of strFill repeated in front of strText up to intLength characters; a text
// already that long (or an empty fill) is given back unchanged, never cut.
QString PadLeft(const QString& strText, qint16 intLength, const QString& strFill);
// The same with the fill after the text.
QString PadRight(const QString& strText, qint16 intLength, const QString& strFill);
// The first character upper-cased, the rest lower-cased.
QString Capitalize(const QString& strText);
// The text as the system's ANSI code page holds it: a character it cannot hold becomes "?".
QString ToAnsiText(const QString& strText);

} // namespace mdlFunctionsStrings
