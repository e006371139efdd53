/*
 * Converts number texts between bases by summing the digits into a double, then dividing that
 * value down in the target base. HexToBits uses it on two digits at a time, so a long frame never
 * reaches the limits of a double.
 */
#include "core/mdlConversionFunctions.h"

#include "core/mdlFunctions.h"
#include "core/mdlFunctionsStrings.h"

#include <cmath>

namespace mdlConversionFunctions {

namespace {

const QString kDigits = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
const QString kNotAvailable = QStringLiteral("N/A");

} // namespace

QString ConvertBase(const QString& strNumber, qint16 intFromBase, qint16 intToBase)
{
    if (strNumber == QLatin1String("0")) return QStringLiteral("0");
    if (intFromBase > kDigits.size() || intToBase > kDigits.size()) return kNotAvailable;
    // Base 1 would never shrink the value and base 0 divides by zero.
    if (intFromBase < 2 || intToBase < 2) return kNotAvailable;

    const QString digits = kDigits.left(intFromBase);
    const QString number = strNumber.toUpper();
    const qsizetype n = number.size();
    double value = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const qsizetype j = digits.indexOf(number.at(i));
        // The test skips an unknown character (-1) and the digit 0, which would add nothing.
        if (j > 0) value += double(j) * std::pow(double(intFromBase), double(n - 1 - i));
    }
    value = std::floor(value + 0.5);
    if (!std::isfinite(value)) return kNotAvailable;
    // The loop below writes no digit for zero, so a text such as "00" needs its answer here.
    if (value == 0) return QStringLiteral("0");

    QString result;
    const double base = intToBase;
    // The lowest digit comes first, hence the prepend. For 5 in base 2: 2.5 gives "1", 1.0 gives
    // "0", 0.5 gives "1", so "101".
    while (value > 0) {
        const double quotient = value / base;
        // The remainder comes back through the fraction; 1.5 keeps a rounding error off the digit.
        qsizetype index = qsizetype(std::floor(base * (quotient - std::floor(quotient)) + 1.5));
        index = qBound(qsizetype(1), index, qsizetype(intToBase));
        result.prepend(kDigits.at(index - 1));
        value = std::floor(quotient);
    }
    return result;
}

QString HexToBits(const QString& strHexa)
{
    QString bits;
    // ConvertBase drops leading zeros: "0A" gives "1010", which the padding restores to
    // "00001010".
    for (const QString& piece : mdlFunctions::SplitStringBySize(strHexa, 2))
        bits += mdlFunctionsStrings::PadLeft(ConvertBase(piece, 16, 2), 8, QStringLiteral("0"));
    return bits;
}

} // namespace mdlConversionFunctions
