#include "model/clsMdlDatalogSettings.h"

#include "core/ErrorDisplay.h"
#include "model/ProfileFieldReader.h"

namespace {

const QString kDatalogSettingsClass = QStringLiteral("clsMdlDatalogSettings");
// The blanks between the slots are dropped on loading, so the root has exactly three children.
const QString kDatalogSettingsTemplate =
    QStringLiteral("<Datalog> ") + QStringLiteral("<DatalogPeriod DatalogStart='' Unit='' Coef='' /> ") +
    QStringLiteral("<WeeklyDatalog TimeOfDatalogIf1PerMonthOrWeek='' DayOfWeekOrMonth='' />") +
    QStringLiteral("<MonthlyDatalog TimeOfDatalogIf1PerMonthOrWeek='' DayOfWeekOrMonth='' />") +
    QStringLiteral("</Datalog>");
const QString kPeriod = QStringLiteral("DatalogPeriod");
const QString kWeekly = QStringLiteral("WeeklyDatalog");
const QString kMonthly = QStringLiteral("MonthlyDatalog");

} // namespace

clsMdlDatalogSettings::clsMdlDatalogSettings() : m_document(kDatalogSettingsTemplate) {}

void clsMdlDatalogSettings::UpdateDates(const platform::XmlDocument& answer)
{
    const platform::XmlNode root = answer.documentElement();
    const QString name = root.baseName();
    if (name != kPeriod && name != kWeekly && name != kMonthly) return;
    const platform::XmlNode slot = m_document.Edit().selectSingleNode(QStringLiteral("//") + name);
    // A slot that an answer with a namespace prefix took can no longer be found by its name.
    if (!slot || !slot.parentNode().replaceChild(root, slot)) {
        core::ShowRuntimeError(vb::makeErr(vb::errObjectNotSet), kDatalogSettingsClass,
                               QStringLiteral("UpdateDates"));
        return;
    }
    UpdateInternalFields();
    m_blnIsUpdated = true;
}

void clsMdlDatalogSettings::UpdateInternalFields()
{
    ProfileFieldReader read(m_document.Read().documentElement());
    read.StrictNumberValue(read.Attribute(QStringLiteral("DatalogStart"), kPeriod), m_intDatalogStart);
    read.StrictNumberValue(read.Attribute(QStringLiteral("Unit"), kPeriod), m_intUnit);
    read.StrictNumberValue(read.Attribute(QStringLiteral("Coef"), kPeriod), m_intCoef);
    // a value of the weekly slot stays in force whatever the monthly slot holds
    const auto weeklyElseMonthly = [&read](const QString& name) {
        const QString weekly = read.Attribute(name, kWeekly);
        return weekly.isEmpty() ? read.Attribute(name, kMonthly) : weekly;
    };
    read.StrictNumberValue(weeklyElseMonthly(QStringLiteral("TimeOfDatalogIf1PerMonthOrWeek")),
                           m_intTimeOfDatalogIf1PerMonthOrWeek);
    read.StrictNumberValue(weeklyElseMonthly(QStringLiteral("DayOfWeekOrMonth")), m_intDayOfWeekOrMonth);
    if (read.Failed())
        core::ShowRuntimeError(read.Error(), kDatalogSettingsClass, QStringLiteral("UpdateInternalFields"));
}
