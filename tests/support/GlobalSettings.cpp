#include "GlobalSettings.h"

#include "model/mdlFunctions.h"

#include <functional>
#include <vector>

namespace testsupport {

namespace {

// Keeps the property's value now and gives what puts it back.
template <typename T> std::function<void()> kept(GlobalProperty<T>& property)
{
    return [&property, start = property()] { property = start; };
}

} // namespace

void restoreStartSettings()
{
    using namespace mdlFunctions;
    // Read at the first test's start, before any test changed them.
    static const std::vector<std::function<void()>> restorers = {
        kept(VyxComCOMPort),
        kept(VyxComNbRetry),
        kept(VyxComCallInterval),
        kept(VyxComLog),
        kept(CriticalRSSIColor),
        kept(CorrectRSSIColor),
        kept(LowRSSIColor),
        kept(SelectedColor),
        kept(RunWithLogFile),
        kept(DisplayDecimalAdress),
        kept(UseRepeaters),
        kept(DisplayZentors),
        kept(NumeroGSM),
        kept(ForceSynchronization),
        kept(MinRSSIMasterToSlave),
        kept(MinRSSISlaveToMaster),
        kept(MaxHop),
        kept(InitialLevel),
        kept(MaxRoutedDevices),
        kept(FMinQoS),
        kept(FMaxTry),
        kept(FRssiStep),
        kept(UMinQoS),
        kept(UMaxTry),
        kept(URssiStep),
    };
    for (const auto& restore : restorers)
        restore();
}

} // namespace testsupport
