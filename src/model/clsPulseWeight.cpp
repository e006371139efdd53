/*
 * Converts between a weight in cubic metres and the value and unit bytes, leaving the arithmetic
 * to mdlFunctions.
 */
#include "model/clsPulseWeight.h"

#include "core/mdlFunctions.h"
#include "core/mdlFunctionsPulseWeight.h"
#include "core/mdlResources.h"

namespace {

constexpr int kIncorrectM3Value = 648;
constexpr qint32 kIncorrectM3Text = 30001;

} // namespace

bool clsPulseWeight::setM3Value(double dblWeight, vb::Err* err)
{
    // The split writes to locals, so a weight it refuses leaves both Value and Unit as they were.
    quint8 value = 0;
    quint8 unit = 0;
    if (!mdlFunctions::SplitPulseWeight(dblWeight, value, unit)) {
        if (err) err->raise(kIncorrectM3Value, mdlResources::GetResString(kIncorrectM3Text));
        return false;
    }
    Value = value;
    Unit = unit;
    return true;
}

double clsPulseWeight::ValueToShow() const
{
    return mdlFunctions::CalculatePulseWeight(Value, Unit, ModuleType);
}
