/*
 * Takes an alarm-configuration answer, keeps it as the section's document and copies its
 * attributes into typed fields. UpdateDates is the way in: it replaces the document, has
 * UpdateInternalFields read the fields through one reader, then sets the updated flag. Failure is
 * checked once, after the last field, and is shown to the user rather than returned to the caller.
 */
#include "model/clsMdlAlarmSettings.h"

#include "core/ErrorDisplay.h"
#include "model/ProfileFieldReader.h"

namespace {

const QString kClass = QStringLiteral("clsMdlAlarmSettings");
const QString kTemplate = QStringLiteral(
    "<AlarmConfiguration AlarmLowLevelSensor1='' AlarmHighLevelSensor1='' AlarmBatteryLife='' "
    "AlarmLowLevelSensor2='' AlarmHighLevelSensor2='' AlarmsHops='' FirstHop='' SecondHop='' ThirdHop='' "
    "DestinationForHops='' AlarmNbRepeats='' AlarmDelayRepeats='' />");

} // namespace

clsMdlAlarmSettings::clsMdlAlarmSettings() : m_document(kTemplate) {}

void clsMdlAlarmSettings::UpdateDates(platform::XmlDocument answer)
{
    // The document has to be replaced before the fields are read, because UpdateInternalFields
    // takes its input from m_document. The answer is moved away here and must not be used below.
    m_document.Replace(std::move(answer));
    UpdateInternalFields();
    m_blnIsUpdated = true;
}

void clsMdlAlarmSettings::UpdateInternalFields()
{
    // Read from the root element: a declaration in front of it would hide every attribute.
    ProfileFieldReader read(m_document.Read().documentElement());
    read.Flag(QStringLiteral("AlarmWireCutAndReedFault"), m_blnAlarmWireCutAndReedFault);
    read.Flag(QStringLiteral("AlarmReverseLeak"), m_blnAlarmReverseLeak);
    read.Flag(QStringLiteral("AlarmBatteryLife"), m_blnAlarmBatteryLife);
    // the pulse meters name their leak alarms where the sensors name their level alarms
    read.Flag(QStringLiteral("AlarmHighLevelSensor1"), m_blnAlarmHighLevelSensor1,
              QStringLiteral("AlarmHighLeak"));
    read.Flag(QStringLiteral("AlarmLowLevelSensor1"), m_blnAlarmLowLevelSensor1,
              QStringLiteral("AlarmLowLeak"));
    // Sensor 2 has no second name to try: the leak names stand in for sensor 1 alone.
    read.Flag(QStringLiteral("AlarmHighLevelSensor2"), m_blnAlarmHighLevelSensor2);
    read.Flag(QStringLiteral("AlarmLowLevelSensor2"), m_blnAlarmLowLevelSensor2);
    read.Number(QStringLiteral("AlarmsHops"), m_intAlarmsHops);
    // the hop texts follow the answer even when it leaves them out
    read.Text(QStringLiteral("FirstHop"), m_strFirstHop);
    read.Text(QStringLiteral("SecondHop"), m_strSecondHop);
    read.Text(QStringLiteral("ThirdHop"), m_strThirdHop);
    read.Text(QStringLiteral("DestinationForHops"), m_strDestinationForHops);
    // Like the wire-cut and reverse-leak flags, NbCall and NbLag have no place in kTemplate, so
    // they come only from answers that carry them.
    read.Number(QStringLiteral("NbCall"), m_intNbCall);
    read.Number(QStringLiteral("NbLag"), m_intNbLag);
    read.Number(QStringLiteral("AlarmNbRepeats"), m_intAlarmNbRepeats);
    read.Number(QStringLiteral("AlarmDelayRepeats"), m_intAlarmDelayRepeats);
    if (read.Failed()) core::ShowRuntimeError(read.Error(), kClass, QStringLiteral("UpdateInternalFields"));
}
