/*
 * Supplies the shared module editor with what it needs for clsVasko modules: a constant row of
 * settings handed to the base constructor, and a factory for a new module. The module itself stays
 * with the base class; the accessors here give it a narrower type or expose it as a plain QObject
 * for the property. The driver is reached through a function pointer in the row.
 */
#include "profiles/frmVQKProfile.h"

#include "drivers/Vasko.h"
#include "radio/clsLorvane.h"
#include "radio/clsVasko.h"

namespace profiles {

namespace {

// The row keeps this function's address and not a driver, so gLorvane() is not touched while
// kFamily is being initialised.
std::shared_ptr<Lorvane::ProfileDriver> driver()
{
    return gLorvane().Tank();
}

// The values are positional and must follow the field order of ModuleEditorFamily: 7920 and 7935
// swapped would still compile.
const ModuleEditorFamily kFamily = {
    {"frmVQKProfile", "tstrpCQZProLog", "VaskoModule", "Presko Ohm", 20803, &driver}, // window
    1,                                                                                // sensors
    "fraPZEProfile",                                                                  // profilePage
    7920,                                                                             // clientWidth
    7935,                                                                             // clientHeight
    DateReading::WeekdayByAttribute,                                                  // dateReading
    0,                                                                                // setLow
    100,                                                                              // setHigh
    nullptr,                                                                          // readLow
    nullptr,                                                                          // readHigh
    RouteRule::CountsUpToThree,                                                       // routeRule
    true,                                                                             // counterByAttribute
    "DeadBatteryDate",                                                                // batteryDateAttribute
    false,                                                                            // schedulesToProfile
    true,                                                                             // extendedFullView
    20807,                                                                            // weekdayFrameCaption
    &ReaderThresholds<clsVasko>,                                                      // thresholds
};

} // namespace

frmVQKProfile::frmVQKProfile(QWidget* parent) : ModuleProfileEditor(kFamily, parent) {}

frmVQKProfile::~frmVQKProfile() = default;

std::shared_ptr<clsVasko> frmVQKProfile::VaskoModule()
{
    // The cast has no run-time check. It relies on the base holding a clsVasko, as NewModule and
    // setVaskoModule provide; a null module stays null.
    return std::static_pointer_cast<clsVasko>(Module());
}

void frmVQKProfile::setVaskoModule(const std::shared_ptr<clsVasko>& module)
{
    setModule(module);
}

QObject* frmVQKProfile::ModuleObject()
{
    // A bare pointer without ownership: it is valid only while some shared_ptr keeps the module
    // alive.
    return Module().get();
}

std::shared_ptr<EndModuleReader> frmVQKProfile::NewModule() const
{
    return std::make_shared<clsVasko>();
}

} // namespace profiles
