#pragma once
// The pulse-weight and volume helpers of the shared module: user values from the raw numbers of
// metering modules, and the limit check of typed values. Each shows its own failure at once
// (module "mdlFunctions") and gives 0 or False.
#include <QString>

namespace mdlFunctions {

// The weight of an input from its two bytes, by module type: 0 value x 10^(unit - 6) m3;
// 1 the weight of pulse-weight code value; 2 10^(value - 6); 3 the value itself; any other 0.
double CalculatePulseWeight(quint8 bytValue, quint8 bytUnit, qint32 lngModuleType);
// A counter's volume: modes 0 and 1 index x weight, mode 2 index x 10^(-weight) (the weight then
// is a power-of-ten exponent), any other mode 0.
double GetVolumeFromIndex(double dblIndex, double dblPulseWeight, qint32 lngMode);
// True when the text is a number ("." or "," as decimal separator) within both limits, which are
// included. Above the maximum blnTooHigh becomes True, below the minimum False; a text that is no
// number leaves it as it was.
bool CheckValueLimits(const QString& strValue, double dblMin, double dblMax, bool& blnTooHigh);

} // namespace mdlFunctions
