/*
 * Turns raw radio levels into display values and percentages, moves the marker of an activity bar
 * and tells whether an end module has a paired meter. Both level functions first ask isOlderLine,
 * since type codes 5 and 6 are measured against the internal level passed in and the others
 * against a fixed full scale of 32.
 */
#include "model/ActivityBar.h"
#include "model/clsMateriel.h"
#include "model/clsModuleFinal.h"
#include "model/colMateriels.h"
#include "model/mdlFunctions.h"

#include "core/ErrorDisplay.h"
#include "platform/Vb.h"

ActivityBar::~ActivityBar() = default;

namespace mdlFunctions {

namespace {

constexpr qint32 kTypeVyxFlowmeter = 5;
constexpr qint32 kTypeVyxThermeter = 6;
// Full scale of the levels the other devices report, and the display value it stands for.
constexpr double kFullScaleLevel = 32;
constexpr double kFullScaleDisplay = 48;
constexpr double kDisplayPerLevel = 1.5;
constexpr double kOlderLineDisplayPerLevel = 0.588;
constexpr int kErrDivisionByZero = 11;

// An empty address has type code 0 and so never belongs to the older line.
bool isOlderLine(const QString& address)
{
    const qint32 type = GetTypeFromRadioAddress(address);
    return type == kTypeVyxFlowmeter || type == kTypeVyxThermeter;
}

} // namespace

// On the older line a higher level gives a lower result: internal 100 and level 50 give 29.4, but
// level 0 gives 0. Elsewhere level 20 gives 30, and the result stays at 48 from level 32 up.
float ScaleRSSIValue(float level, const QString& address, qint16 internal)
{
    double value = 0;
    if (isOlderLine(address))
        value = level == 0 ? 0 : (double(internal) - double(level)) * kOlderLineDisplayPerLevel;
    else
        value = level > kFullScaleLevel ? kFullScaleDisplay : double(level) * kDisplayPerLevel;
    return float(value);
}

// Level 16 of 32 gives 50. The cap is at the top only, so a negative level stays negative.
float RSSIToPercent(float level, const QString& address, qint16 internal)
{
    double ratio = 0;
    if (isOlderLine(address))
        ratio = internal == 0 ? 0 : double(level) / double(internal);
    else
        ratio = double(level) / kFullScaleLevel;
    if (ratio > 1) ratio = 1;
    return float(ratio * 100);
}

bool AdvanceActivityMarker(ActivityBar* bar, qint16 step, vb::Err* err)
{
    if (!bar) return true;
    const float increment = bar->Max() / 100.0f * float(step);
    qint32 position = 0;
    qint32 maximum = 0;
    // Whole numbers as the run time rounds them: halves go to the even neighbour.
    if (!vb::CLng(QVariant(bar->Value() + increment), position, err)) return false;
    if (!vb::CLng(QVariant(bar->Max()), maximum, err)) return false;
    // Tested after rounding, so a Max of 0.4 counts as zero too; the remainder below is undefined
    // for a zero divisor.
    if (maximum == 0) {
        if (err) *err = vb::makeErr(kErrDivisionByZero, QStringLiteral("Division by zero"));
        return false;
    }
    // The marker wraps around: with Min 0, Max 200, value 195 and step 5, the increment is 10 and
    // 205 % 200 puts it at 5.
    bar->setValue(bar->Min() + float(position % maximum));
    return true;
}

bool isPaired(const std::shared_ptr<clsModuleFinal>& module)
{
    if (!module || !module->Materiels) return false;
    // The first paired meter decides; a null entry met before it ends the search with a message
    // and false.
    for (const auto& meter : module->Materiels->NewEnum()) {
        if (!meter) {
            core::ShowRuntimeError(vb::makeErr(vb::errObjectNotSet), QStringLiteral("mdlFunctions"),
                                   QStringLiteral("isPaired"));
            return false;
        }
        if (meter->Appaire) return true;
    }
    return false;
}

} // namespace mdlFunctions
