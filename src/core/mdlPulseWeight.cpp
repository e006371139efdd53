/*
 * Translates pulse-weight settings between the forms meters and users need. Two table lookups work
 * in both directions and answer an unknown input with a default instead of a failure. The NBX2
 * pair works by calculation: one function breaks a decimal text down into mantissa and exponent,
 * the other rescales such a pair to a given exponent, and both report by their result whether it
 * worked.
 */
#include "core/mdlPulseWeight.h"

#include "core/ErrorDisplay.h"
#include "core/mdlFunctions.h"
#include "platform/VbError.h"

#include <cmath>
#include <iterator>

namespace mdlPulseWeight {

namespace {

const QString kModule = QStringLiteral("mdlPulseWeight");

struct UnitPair
{
    qint32 frameCode;
    qint32 unitId;
};
const UnitPair kUnits[] = {{0, 1006}, {1, 1000}, {2, 1005}, {3, 1004}, {4, 1002}};
constexpr qint32 kDefaultUnitId = 1000;
constexpr qint32 kDefaultFrameCode = 1;

// Weights of the codes 1 to 16, in code order.
const double kWeights[] = {0.0001, 0.001,  0.01,  0.1,  1,   10, 100, 1000,
                           10000,  0.0005, 0.005, 0.05, 0.5, 5,  50,  500};
constexpr double kDefaultWeight = 1;
// Belongs to the default weight: code 5 is the table's fifth entry, 1.
constexpr double kDefaultCode = 5;

constexpr qint16 kMaxExponent = 10;
constexpr double kMaxMantissa = 15;

// Each step goes through the 15-digit text form, so that 0.07 x 10 is 0.7 and not 0.70000000000000007.
double throughText(double value)
{
    return QString::number(value, 'g', 15).toDouble();
}

bool isWhole(double value)
{
    return value == std::floor(value);
}

} // namespace

qint32 PulseWeightUnitCode(qint32 codeOrUnit, bool toFrameCode)
{
    for (const UnitPair& pair : kUnits) {
        if (toFrameCode && pair.unitId == codeOrUnit) return pair.frameCode;
        if (!toFrameCode && pair.frameCode == codeOrUnit) return pair.unitId;
    }
    return toFrameCode ? kDefaultFrameCode : kDefaultUnitId;
}

double PulseWeightCode(double valueOrCode, bool toCode)
{
    const int count = int(std::size(kWeights));
    if (toCode) {
        for (int i = 0; i < count; ++i)
            if (kWeights[i] == valueOrCode) return i + 1;
        return kDefaultCode;
    }
    // The code is compared as a double, so 2.5 matches no entry and gives the default weight.
    for (int i = 0; i < count; ++i)
        if (valueOrCode == i + 1) return kWeights[i];
    return kDefaultWeight;
}

bool PulseWeightCorrectionNBX2(const QString& value, qint16& mantissa, qint16& exponent)
{
    if (!mdlFunctions::IsNumericText(value, false) || exponent < 0) return false;
    QString text = value;
    double v = 0;
    vb::Err err;
    if (!mdlFunctions::ToDouble(text, false, v, &err)) {
        // Only a failed conversion is shown to the user; the other refusals just return false.
        core::ShowRuntimeError(err, kModule, QStringLiteral("PulseWeightCorrectionNBX2"));
        return false;
    }
    if (v < 0) return false;
    // Each step keeps value x 10^exponent the same: 0.07 with exponent 2 becomes 0.7 with 1, then
    // 7 with 0. A fraction left at exponent 0 is refused, which also ends the loop.
    while (!isWhole(v)) {
        exponent = qint16(exponent - 1);
        if (exponent < 0) return false;
        v = throughText(v * 10);
    }
    while (v > kMaxMantissa) {
        exponent = qint16(exponent + 1);
        if (exponent > kMaxExponent) return false;
        v = throughText(v / 10);
    }
    // Dividing can bring a fraction back: 160 becomes 16, then 1.6, and is refused here. Zero
    // passes both loops and is refused here too.
    if (v < 1 || v > kMaxMantissa || !isWhole(v)) return false;
    mantissa = qint16(v);
    return true;
}

bool PulseWeightDBValueNBX2(double& result, qint16 targetExponent, qint16 mantissa, qint16 sourceExponent)
{
    if (sourceExponent == targetExponent) {
        result = mantissa;
        return true;
    }
    const double power = std::pow(10.0, double(int(sourceExponent) - int(targetExponent)));
    const double product = mantissa * power;
    // Mantissa 7 from exponent 3 to 1 gives 700. A gap of 309 or more makes the power infinite;
    // result then keeps its old value.
    if (!std::isfinite(power) || !std::isfinite(product)) {
        core::ShowRuntimeError(vb::makeErr(vb::errOverflow), kModule,
                               QStringLiteral("PulseWeightDBValueNBX2"));
        return false;
    }
    result = product;
    return true;
}

} // namespace mdlPulseWeight
