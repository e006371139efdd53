/*
 * Turns the raw bytes and counter readings of metering modules into weights and volumes, and
 * checks typed numbers against limits. The module type or mode picks the formula. Powers and
 * products that could leave the Double range go through one helper, which shows the error and puts
 * 0 in their place, so a 0 may be a true result or a failure.
 */
#include "core/mdlFunctionsPulseWeight.h"

#include "core/ErrorDisplay.h"
#include "core/mdlFunctions.h"
#include "core/mdlPulseWeight.h"
#include "platform/VbError.h"

#include <cmath>

namespace mdlFunctions {

namespace {

const QString kMdlFunctionsModule = QStringLiteral("mdlFunctions");

// A product that leaves the Double range is the run time's overflow: shown, and the result is 0.
double checked(double value, const char* procedure)
{
    if (std::isfinite(value)) return value;
    core::ShowRuntimeError(vb::makeErr(vb::errOverflow), kMdlFunctionsModule, QLatin1String(procedure));
    return 0;
}

} // namespace

double CalculatePulseWeight(quint8 bytValue, quint8 bytUnit, qint32 lngModuleType)
{
    switch (lngModuleType) {
    case 0:
        // Value 5 with unit 4 gives 5 x 10^-2 = 0.05.
        return checked(bytValue * std::pow(10.0, int(bytUnit) - 6), "CalculatePulseWeight");
    case 1:
        return mdlPulseWeight::PulseWeightCode(bytValue, false);
    case 2:
        // bytValue is the exponent itself here and bytUnit is not used: 3 gives 0.001.
        return checked(std::pow(10.0, int(bytValue) - 6), "CalculatePulseWeight");
    case 3:
        return bytValue;
    default:
        return 0;
    }
}

double GetVolumeFromIndex(double dblIndex, double dblPulseWeight, qint32 lngMode)
{
    switch (lngMode) {
    case 0:
    case 1:
        return checked(dblIndex * dblPulseWeight, "GetVolumeFromIndex");
    case 2:
        // An index of 1234 with exponent 2 gives 12.34.
        return checked(dblIndex * std::pow(10.0, -dblPulseWeight), "GetVolumeFromIndex");
    default:
        return 0;
    }
}

bool CheckValueLimits(const QString& strValue, double dblMin, double dblMax, bool& blnTooHigh)
{
    if (!IsNumericText(strValue, false)) return false;
    QString copy = strValue;
    double value = 0;
    vb::Err err;
    if (!ToDouble(copy, false, value, &err)) {
        core::ShowRuntimeError(err, kMdlFunctionsModule, QStringLiteral("CheckValueLimits"));
        return false;
    }
    if (value > dblMax) {
        blnTooHigh = true;
        return false;
    }
    blnTooHigh = false;
    // With limits 1 to 10, "12" has already left with blnTooHigh True, and "0" gives False with
    // blnTooHigh False.
    return value >= dblMin;
}

} // namespace mdlFunctions
