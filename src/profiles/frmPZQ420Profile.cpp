/*
 * Adapts the shared module editor to clsPresko420 by giving it a row of constants, a driver getter
 * and a factory for an empty module. The base class keeps the module, and the functions here only
 * convert its type on the way in or out.
 */
#include "profiles/frmPZQ420Profile.h"

#include "drivers/Presko.h"
#include "radio/clsLorvane.h"
#include "radio/clsPresko420.h"

namespace profiles {

namespace {

std::shared_ptr<Lorvane::ProfileDriver> frmPZQ420ProfileDriver()
{
    // The row stores this function's address, so the driver is looked up when the function is
    // called, not when the constant is set up.
    return gLorvane().Sense();
}

const ModuleEditorFamily kFrmPZQ420ProfileFamily = {
    {"frmPZQ420Profile", "tstrpCQZProLog", "Presko420Module", "Presko 4-20", 20800,
     &frmPZQ420ProfileDriver},       // window
    1,                               // sensors
    "fraPZEProfile",                 // profilePage
    7950,                            // clientWidth
    7935,                            // clientHeight
    DateReading::DateInLocale,       // dateReading
    4,                               // setLow
    20,                              // setHigh
    "4",                             // readLow
    "20",                            // readHigh
    RouteRule::AnyCount,             // routeRule
    false,                           // counterByAttribute
    "BatteryLifeEndDetect",          // batteryDateAttribute
    true,                            // schedulesToProfile
    false,                           // extendedFullView
    20584,                           // weekdayFrameCaption
    &ReaderThresholds<clsPresko420>, // thresholds
};

} // namespace

frmPZQ420Profile::frmPZQ420Profile(QWidget* parent) : ModuleProfileEditor(kFrmPZQ420ProfileFamily, parent) {}

frmPZQ420Profile::~frmPZQ420Profile() = default;

std::shared_ptr<clsPresko420> frmPZQ420Profile::Presko420Module()
{
    // Nothing verifies the type here: a module of another class would be misread.
    return std::static_pointer_cast<clsPresko420>(Module());
}

void frmPZQ420Profile::setPresko420Module(const std::shared_ptr<clsPresko420>& module)
{
    // Taking a clsPresko420 pointer here is what makes the unchecked cast in the getter hold.
    setModule(module);
}

QObject* frmPZQ420Profile::ModuleObject()
{
    return Module().get();
}

std::shared_ptr<EndModuleReader> frmPZQ420Profile::NewModule() const
{
    return std::make_shared<clsPresko420>();
}

} // namespace profiles
