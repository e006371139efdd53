/*
 * Supplies the shared module editor with the row of constants and the few typed functions it needs
 * to edit a clsPresko05 module. The constructor passes the row to the base class, and the
 * accessors work on the one module which that class holds.
 */
#include "profiles/frmPZQ05Profile.h"

#include "drivers/Presko.h"
#include "radio/clsLorvane.h"
#include "radio/clsPresko05.h"

namespace profiles {

namespace {

std::shared_ptr<Lorvane::ProfileDriver> driver()
{
    return gLorvane().Sense();
}

// The entries are positional, so their order must follow the fields of ModuleEditorFamily.
const ModuleEditorFamily kFamily = {
    {"frmPZQ05Profile", "tstrpCQZProLog", "Presko05Module", "Presko05|Presko 0-5V", 20802, &driver}, // window
    1,                               // sensors
    "fraPZQProfile",                 // profilePage
    7950,                            // clientWidth
    7935,                            // clientHeight
    DateReading::WeekdayByAttribute, // dateReading
    0,                               // setLow
    5,                               // setHigh
    "0",                             // readLow
    "5",                             // readHigh
    RouteRule::AnyCount,             // routeRule
    false,                           // counterByAttribute
    "BatteryLifeEndDetect",          // batteryDateAttribute
    true,                            // schedulesToProfile
    false,                           // extendedFullView
    20584,                           // weekdayFrameCaption
    &ReaderThresholds<clsPresko05>,  // thresholds
};

} // namespace

frmPZQ05Profile::frmPZQ05Profile(QWidget* parent) : ModuleProfileEditor(kFamily, parent) {}

frmPZQ05Profile::~frmPZQ05Profile() = default;

std::shared_ptr<clsPresko05> frmPZQ05Profile::Presko05Module()
{
    // The cast checks nothing at run time, so the module held must be a clsPresko05, the type
    // NewModule makes.
    return std::static_pointer_cast<clsPresko05>(Module());
}

void frmPZQ05Profile::setPresko05Module(const std::shared_ptr<clsPresko05>& module)
{
    setModule(module);
}

QObject* frmPZQ05Profile::ModuleObject()
{
    // The bare pointer owns nothing and is valid only while a shared_ptr keeps the module alive.
    return Module().get();
}

std::shared_ptr<EndModuleReader> frmPZQ05Profile::NewModule() const
{
    return std::make_shared<clsPresko05>();
}

} // namespace profiles
