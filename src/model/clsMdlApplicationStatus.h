#pragma once
// The application-status section of an end-module profile: the last "Status" answer, one flag per
// event or fault the module raises, and the alarm-status bit text it gives the module record.
#include "model/ProfileDocument.h"
#include "platform/KeyedList.h"
#include "platform/XmlDom.h"

#include <QString>

#include <memory>

class clsModuleFinal;

class clsMdlApplicationStatus
{
public:
    // One text per input, keyed "A" to "D".
    using ThresholdTexts = platform::KeyedList<QString>;

    clsMdlApplicationStatus();

    bool BatteryLife() const { return m_blnBatteryLife; }
    bool DetectedSensors() const { return m_blnDetectedSensors; }
    bool HighLevelSensor1() const { return m_blnHighLevelSensor1; }
    bool LowLevelSensor1() const { return m_blnLowLevelSensor1; }
    bool HighLevelSensor2() const { return m_blnHighLevelSensor2; }
    bool LowLevelSensor2() const { return m_blnLowLevelSensor2; }
    bool ResetDetected() const { return m_blnResetDetected; }
    bool WireCutA() const { return m_blnWireCutA; }
    bool WireCutB() const { return m_blnWireCutB; }
    bool ReedFaultAORWireCutC() const { return m_blnReedFaultAORWireCutC; }
    bool ReedFaultBORWireCutD() const { return m_blnReedFaultBORWireCutD; }
    bool ReverseLeak() const { return m_blnReverseLeak; }
    bool LowLeak() const { return m_blnLowLeak; }
    bool HighLeak() const { return m_blnHighLeak; }
    QString XML() const { return m_document.xml(); }
    bool isUpdated() const { return m_blnIsUpdated; }
    void setIsUpdated(bool value) { m_blnIsUpdated = value; }
    std::shared_ptr<ThresholdTexts> HighThreshold() const { return m_highThreshold; }
    void setHighThreshold(const std::shared_ptr<ThresholdTexts>& value) { m_highThreshold = value; }
    std::shared_ptr<ThresholdTexts> LowThreshold() const { return m_lowThreshold; }
    void setLowThreshold(const std::shared_ptr<ThresholdTexts>& value) { m_lowThreshold = value; }

    // The answer becomes the section's document. With a record, its alarm-status text becomes the
    // answer's bit text for the record's family and the record is stored.
    void UpdateDates(platform::XmlDocument answer, const std::shared_ptr<clsModuleFinal>& module);

private:
    void UpdateInternalFields();

    ProfileDocument m_document;
    bool m_blnBatteryLife = false;
    bool m_blnDetectedSensors = false;
    bool m_blnHighLevelSensor1 = false;
    bool m_blnLowLevelSensor1 = false;
    bool m_blnHighLevelSensor2 = false;
    bool m_blnLowLevelSensor2 = false;
    bool m_blnResetDetected = false;
    bool m_blnWireCutA = false;
    bool m_blnWireCutB = false;
    bool m_blnReedFaultAORWireCutC = false;
    bool m_blnReedFaultBORWireCutD = false;
    bool m_blnReverseLeak = false;
    bool m_blnLowLeak = false;
    bool m_blnHighLeak = false;
    bool m_blnIsUpdated = false;
    std::shared_ptr<ThresholdTexts> m_highThreshold;
    std::shared_ptr<ThresholdTexts> m_lowThreshold;
};
