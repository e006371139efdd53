#include "profiles/frmVQKProfile.h"

#include "drivers/Vasko.h"
#include "radio/clsLorvane.h"
#include "radio/clsVasko.h"

namespace profiles {

namespace {

std::shared_ptr<Lorvane::ProfileDriver> driver()
{
    return gLorvane().Tank();
}

const ModuleEditorFamily kFamily = {
    {"frmVQKProfile", "tstrpCQZProLog", "VaskoModule", "Presko Ohm", 20803, &driver},
    1,
    "fraPZEProfile",
    7920,
    7935,
    DateReading::WeekdayByAttribute,
    0,
    100,
    nullptr,
    nullptr,
    6,
    RouteRule::CountsUpToThree,
    true,
    "DeadBatteryDate",
    false,
    true,
    20807,
    &ReaderThresholds<clsVasko>,
};

} // namespace

frmVQKProfile::frmVQKProfile(QWidget* parent) : ModuleProfileEditor(kFamily, parent) {}

frmVQKProfile::~frmVQKProfile() = default;

std::shared_ptr<clsVasko> frmVQKProfile::VaskoModule()
{
    return std::static_pointer_cast<clsVasko>(Module());
}

void frmVQKProfile::setVaskoModule(const std::shared_ptr<clsVasko>& module)
{
    setModule(module);
}

QObject* frmVQKProfile::ModuleObject()
{
    return Module().get();
}

std::shared_ptr<EndModuleReader> frmVQKProfile::NewModule() const
{
    return std::make_shared<clsVasko>();
}

} // namespace profiles
