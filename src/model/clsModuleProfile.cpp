#include "model/clsModuleProfile.h"

#include "core/ErrorDisplay.h"
#include "model/DriverAnswer.h"
#include "model/clsMdlAlarmSettings.h"
#include "model/clsMdlApplicationStatus.h"
#include "model/clsMdlDatalogSettings.h"
#include "model/clsMdlDate.h"
#include "model/clsMdlOperationMode.h"
#include "model/clsMdlPulseWeight.h"
#include "model/clsMdlThreshold.h"
#include "model/clsModuleFinal.h"
#include "platform/XmlDom.h"

#include <QStringList>

namespace {

const QString kModuleProfileClass = QStringLiteral("clsModuleProfile");

using ModuleRef = std::shared_ptr<clsModuleFinal>;
// Gives the answer to one section; false when the profile holds no such section.
using Delivery = bool (*)(clsModuleProfile&, platform::XmlDocument&, const ModuleRef&);

bool toAlarmSettings(clsModuleProfile& profile, platform::XmlDocument& answer, const ModuleRef&)
{
    const auto section = profile.AlarmSettings();
    if (!section) return false;
    section->UpdateDates(std::move(answer));
    return true;
}

bool toApplicationStatus(clsModuleProfile& profile, platform::XmlDocument& answer, const ModuleRef& module)
{
    const auto section = profile.ApplicationStatus();
    if (!section) return false;
    section->UpdateDates(std::move(answer), module);
    return true;
}

bool toDatalogSettings(clsModuleProfile& profile, platform::XmlDocument& answer, const ModuleRef&)
{
    const auto section = profile.DatalogSettings();
    if (!section) return false;
    section->UpdateDates(answer);
    return true;
}

bool toOperationMode(clsModuleProfile& profile, platform::XmlDocument& answer, const ModuleRef& module)
{
    const auto section = profile.OperationMode();
    if (!section) return false;
    section->UpdateDates(std::move(answer), module);
    return true;
}

bool toThresholdData(clsModuleProfile& profile, platform::XmlDocument& answer, const ModuleRef&)
{
    const auto section = profile.ThresholdData();
    if (!section) return false;
    section->UpdateDates(answer);
    return true;
}

bool toDateModule(clsModuleProfile& profile, platform::XmlDocument& answer, const ModuleRef&)
{
    const auto section = profile.DateModule();
    if (!section) return false;
    section->UpdateDates(answer);
    return true;
}

bool toPulseWeight(clsModuleProfile& profile, platform::XmlDocument& answer, const ModuleRef& module)
{
    const auto section = profile.PulseWeight();
    if (!section) return false;
    section->UpdateDates(answer, module);
    return true;
}

struct Route
{
    QStringList roots;
    Delivery deliver;
};

// Searched in this order; the first route that names the root takes the answer. Only the
// operating-mode, status and pulse-weight sections are given the record.
const QList<Route>& routes()
{
    static const QList<Route> kRoutes = {
        {{QStringLiteral("AlarmConfiguration")}, &toAlarmSettings},
        {{QStringLiteral("Status")}, &toApplicationStatus},
        {{QStringLiteral("DatalogPeriod"), QStringLiteral("WeeklyDatalog"), QStringLiteral("MonthlyDatalog")},
         &toDatalogSettings},
        {{QStringLiteral("OperationModes")}, &toOperationMode},
        {{QStringLiteral("HighLevelSensor"), QStringLiteral("LowLevelSensor"), QStringLiteral("HighLeak"),
          QStringLiteral("LowLeak"), QStringLiteral("HighLeakFlowmeter"), QStringLiteral("LowLeakFlowmeter"),
          QStringLiteral("FourInputsLowLeak"), QStringLiteral("FourInputsHighLeak")},
         &toThresholdData},
        {{QStringLiteral("Date")}, &toDateModule},
        {{QStringLiteral("PulseWeight"), QStringLiteral("FourInputsPulseWeight")}, &toPulseWeight},
    };
    return kRoutes;
}

} // namespace

clsModuleProfile::clsModuleProfile()
    : m_datalogSettings(std::make_shared<clsMdlDatalogSettings>()),
      m_operationMode(std::make_shared<clsMdlOperationMode>()),
      m_applicationStatus(std::make_shared<clsMdlApplicationStatus>()),
      m_thresholdData(std::make_shared<clsMdlThreshold>()),
      m_alarmSettings(std::make_shared<clsMdlAlarmSettings>()), m_dateModule(std::make_shared<clsMdlDate>()),
      m_pulseWeight(std::make_shared<clsMdlPulseWeight>())
{
}

clsModuleProfile::~clsModuleProfile() = default;

bool clsModuleProfile::UpdateDates(const QString& strXML, const std::shared_ptr<clsModuleFinal>& module)
{
    DriverAnswer answer;
    vb::Err err;
    if (!answer.Read(strXML, {}, err)) {
        core::ShowRuntimeError(err, kModuleProfileClass, QStringLiteral("UpdateDates"));
        return false;
    }
    const QString root = answer.Root().baseName();
    for (const Route& route : routes()) {
        if (!route.roots.contains(root)) continue;
        // An answer that holds nothing must not blank the section nor the record it mirrors.
        if (!answer.RequireContent(true, err)) {
            core::ShowRuntimeError(err, kModuleProfileClass, QStringLiteral("UpdateDates"));
            return false;
        }
        // a section a caller has set to nothing cannot take its answer
        if (route.deliver(*this, answer.Document(), module)) return true;
        core::ShowRuntimeError(vb::makeErr(vb::errObjectNotSet), kModuleProfileClass,
                               QStringLiteral("UpdateDates"));
        return false;
    }
    return false;
}
