#pragma once
// The pulse-weight code tables of the pulse-meter variants and the mantissa-and-exponent form:
// a KEPL input holds a small unit code and a pulse-weight code, an NBX2 input a pair
// (mantissa, exponent) worth mantissa x 10^exponent. The value list and the command handshake
// of the same module are the model's (model/mdlPulseWeight.h).
#include <QString>

namespace mdlPulseWeight {

// toFrameCode False: frame code 0-4 to its meter unit id (1006, 1000, 1005, 1004, 1002), any
// other code 1000. True: a meter unit id back to its frame code, any other id 1.
qint32 PulseWeightUnitCode(qint32 codeOrUnit, bool toFrameCode);
// toCode False: code 1-16 to its weight, any other number 1 (code 5 is 1 too). True: a weight,
// compared exactly, to its code; any other weight 5.
double PulseWeightCode(double valueOrCode, bool toCode);
// The weight value x 10^exponent normalised to a whole mantissa from 1 to 15 and an exponent from
// 0 to 10 (an entry exponent above 10 stays when no division is needed). On entry exponent is the
// exponent the value is written in. False when there is no such pair: mantissa is then unchanged
// and exponent may already have moved.
bool PulseWeightCorrectionNBX2(const QString& value, qint16& mantissa, qint16& exponent);
// result = mantissa x 10^(sourceExponent - targetExponent), the mantissa itself for equal
// exponents. An overflowing power of ten is shown as an error record and gives False.
bool PulseWeightDBValueNBX2(double& result, qint16 targetExponent, qint16 mantissa, qint16 sourceExponent);

} // namespace mdlPulseWeight
