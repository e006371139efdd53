#pragma once
// Numbers between bases and hexadecimal frames as bit strings.
#include <QString>

namespace mdlConversionFunctions {

// The number text written in another base, digits "0"-"9" then "A"-"Z". A character that is not a
// digit of the source base counts nothing but keeps its place. "N/A" for a base above 36, and for
// what cannot be converted at all: a base below 2 or a value beyond the range of a double.
QString ConvertBase(const QString& strNumber, qint16 intFromBase, qint16 intToBase);
// Eight "0"/"1" characters per pair of hexadecimal digits, most significant bit first; a last
// single digit gives its four bits padded to eight.
QString HexToBits(const QString& strHexa);

} // namespace mdlConversionFunctions
