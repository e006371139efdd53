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
    // What the section reads of the answer; an attribute no rule names is not read.
    QList<AnswerRule> rules;
};

AnswerRule whole(const char* name, double high, double low = 0)
{
    return {QLatin1String(name), AnswerRule::Whole, low, high, {}, false};
}
AnswerRule flag(const char* name)
{
    return {QLatin1String(name), AnswerRule::Flag, 0, 0, {}, false};
}
AnswerRule flags()
{
    return {QStringLiteral("*"), AnswerRule::Flag, 0, 0, {}, false};
}
AnswerRule address(const char* name)
{
    return {QLatin1String(name), AnswerRule::AddressOrEmpty, 0, 0, {}, false};
}

// A threshold or a pulse weight: any finite number the module's 32 bits can hold.
const AnswerRule kAnyNumber = {
    QStringLiteral("*"), AnswerRule::Number, -2147483648.0, 4294967295.0, {}, false};

// Searched in this order; the first route that names the root takes the answer. Only the
// operating-mode, status and pulse-weight sections are given the record.
const QList<Route>& routes()
{
    static const QList<Route> kRoutes = {
        {{QStringLiteral("AlarmConfiguration")},
         &toAlarmSettings,
         {whole("AlarmsHops", 3),
          address("FirstHop"),
          address("SecondHop"),
          address("ThirdHop"),
          address("DestinationForHops"),
          whole("AlarmNbRepeats", 255),
          whole("AlarmDelayRepeats", 255),
          whole("NbCall", 255),
          whole("NbLag", 255),
          flag("AlarmLowLevel"),
          flag("AlarmHighLevel"),
          flag("AlarmBatteryLife"),
          flag("ProbeFailureDetection"),
          flag("AlarmLowLevelSensor1"),
          flag("AlarmHighLevelSensor1"),
          flag("AlarmSensorFault"),
          flag("AlarmWireCutAndReedFault"),
          flag("AlarmLowleak"),
          flag("AlarmHighleak"),
          flag("AlarmReverseLeak")}},
        {{QStringLiteral("Status")}, &toApplicationStatus, {flags()}},
        {{QStringLiteral("DatalogPeriod"), QStringLiteral("WeeklyDatalog"), QStringLiteral("MonthlyDatalog")},
         &toDatalogSettings,
         {whole("DatalogStart", 23), whole("Unit", 255), whole("Coef", 255),
          // -1: a weekly schedule that names no day
          whole("TimeOfDatalogIf1PerMonthOrWeek", 23), whole("DayOfWeekOrMonth", 31, -1)}},
        {{QStringLiteral("OperationModes")},
         &toOperationMode,
         // -1: the module says it does not know its count
         {whole("NbCounters", 4, -1),
          // a mode number (one past 0..3 selects no frame), or the data logger's flag
          {QStringLiteral("DatalogMode"), AnswerRule::WholeOrFlag, -32768, 32767, {}, false},
          flags()}},
        {{QStringLiteral("HighLevelSensor"), QStringLiteral("LowLevelSensor"), QStringLiteral("HighLeak"),
          QStringLiteral("LowLeak"), QStringLiteral("HighLeakFlowmeter"), QStringLiteral("LowLeakFlowmeter"),
          QStringLiteral("FourInputsLowLeak"), QStringLiteral("FourInputsHighLeak")},
         &toThresholdData,
         {kAnyNumber}},
        {{QStringLiteral("Date")},
         &toDateModule,
         {{QStringLiteral("Date"), AnswerRule::Date, 0, 0, {}, true},
          whole("DayNumber", 6),
          // the weekday is shown as the module names it, but a name it must be
          {QStringLiteral("DayOfWeek"), AnswerRule::Word, 0, 0, {}, false}}},
        {{QStringLiteral("PulseWeight"), QStringLiteral("FourInputsPulseWeight")},
         &toPulseWeight,
         {kAnyNumber}},
    };
    return kRoutes;
}

} // namespace

const QList<AnswerRule>& clsModuleProfile::RulesOf(const QString& root)
{
    static const QList<AnswerRule> kNone;
    for (const Route& route : routes())
        if (route.roots.contains(root)) return route.rules;
    return kNone;
}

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
    vb::Err err;
    const bool taken = Deliver(strXML, module, false, err);
    if (err) core::ShowRuntimeError(err, kModuleProfileClass, QStringLiteral("UpdateDates"));
    return taken;
}

bool clsModuleProfile::UpdateDates(const QString& strXML, const std::shared_ptr<clsModuleFinal>& module,
                                   vb::Err& err)
{
    return Deliver(strXML, module, true, err);
}

bool clsModuleProfile::Deliver(const QString& strXML, const std::shared_ptr<clsModuleFinal>& module,
                               bool whole, vb::Err& err)
{
    DriverAnswer answer;
    if (!answer.Read(strXML, {}, err)) return false;
    const QString root = answer.Root().baseName();
    for (const Route& route : routes()) {
        if (!route.roots.contains(root)) continue;
        // An answer that holds nothing or a value its section cannot hold must not reach the
        // section nor the record it mirrors.
        if (!answer.RequireContent(true, err) || (whole && !answer.Check(route.rules, err))) return false;
        // a section a caller has set to nothing cannot take its answer
        if (route.deliver(*this, answer.Document(), module)) return true;
        err = vb::makeErr(vb::errObjectNotSet);
        return false;
    }
    return false;
}
