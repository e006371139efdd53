/*
 * Holds one alarm-configuration document together with the values read from it, and offers those
 * values through getters. New data enters through UpdateDates, which replaces the document and
 * reads the fields in the same call; no setter changes a value apart from its document. The
 * updated flag is separate: setting it leaves document and fields as they are.
 */
#pragma once
// The alarm-configuration section of an end-module profile: the last "AlarmConfiguration" answer
// and the fields read from it.
#include "model/ProfileDocument.h"
#include "platform/XmlDom.h"

#include <QString>

class clsMdlAlarmSettings
{
public:
    clsMdlAlarmSettings();

    // For an answer that uses the pulse meters' names this is AlarmLowLeak, just as
    // AlarmHighLevelSensor1 is then AlarmHighLeak.
    bool AlarmLowLevelSensor1() const { return m_blnAlarmLowLevelSensor1; }
    bool AlarmHighLevelSensor1() const { return m_blnAlarmHighLevelSensor1; }
    bool AlarmBatteryLife() const { return m_blnAlarmBatteryLife; }
    bool AlarmLowLevelSensor2() const { return m_blnAlarmLowLevelSensor2; }
    bool AlarmHighLevelSensor2() const { return m_blnAlarmHighLevelSensor2; }
    qint16 AlarmsHops() const { return m_intAlarmsHops; }
    QString FirstHop() const { return m_strFirstHop; }
    QString SecondHop() const { return m_strSecondHop; }
    QString ThirdHop() const { return m_strThirdHop; }
    QString DestinationForHops() const { return m_strDestinationForHops; }
    qint16 AlarmNbRepeats() const { return m_intAlarmNbRepeats; }
    qint16 AlarmDelayRepeats() const { return m_intAlarmDelayRepeats; }
    bool AlarmWireCutAndReedFault() const { return m_blnAlarmWireCutAndReedFault; }
    bool AlarmReverseLeak() const { return m_blnAlarmReverseLeak; }
    qint16 NbCall() const { return m_intNbCall; }
    qint16 NbLag() const { return m_intNbLag; }
    QString XML() const { return m_document.xml(); }
    bool isUpdated() const { return m_blnIsUpdated; }
    // UpdateDates only ever sets the flag to true, so a caller waiting for a new answer has to
    // clear it first; otherwise a true may stem from an earlier answer.
    void setIsUpdated(bool value) { m_blnIsUpdated = value; }

    // The answer becomes the section's document and the fields are read again from it.
    void UpdateDates(platform::XmlDocument answer);

private:
    void UpdateInternalFields();

    ProfileDocument m_document;
    bool m_blnAlarmLowLevelSensor1 = false;
    bool m_blnAlarmHighLevelSensor1 = false;
    bool m_blnAlarmBatteryLife = false;
    bool m_blnAlarmLowLevelSensor2 = false;
    bool m_blnAlarmHighLevelSensor2 = false;
    // Zero until an answer supplies a value, so a 0 does not tell an unread number from a reported
    // 0.
    qint16 m_intAlarmsHops = 0;
    QString m_strFirstHop;
    QString m_strSecondHop;
    QString m_strThirdHop;
    QString m_strDestinationForHops;
    qint16 m_intAlarmNbRepeats = 0;
    qint16 m_intAlarmDelayRepeats = 0;
    bool m_blnAlarmWireCutAndReedFault = false;
    bool m_blnAlarmReverseLeak = false;
    qint16 m_intNbCall = 0;
    qint16 m_intNbLag = 0;
    bool m_blnIsUpdated = false;
};
