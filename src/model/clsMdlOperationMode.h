#pragma once
// The operating-mode section of an end-module profile: the last "OperationModes" answer, the flags
// read from it, and the bit text it gives the module record.
#include "model/ProfileDocument.h"
#include "platform/XmlDom.h"

#include <QString>

#include <memory>

class clsModuleFinal;

class clsMdlOperationMode
{
public:
    clsMdlOperationMode();

    bool Reserve() const { return m_blnReserve; }
    bool DatalogLoop() const { return m_blnDatalogLoop; }
    // The mode 0 to 3 of every family but the data logger.
    qint32 DatalogMode() const { return m_lngDatalogMode; }
    bool HighLevelDetect() const { return m_blnHighLevelDetect; }
    bool LowLevelDetect() const { return m_blnLowLevelDetect; }
    qint16 NbCounters() const { return m_intNbCounters; }
    bool WireCutDetect() const { return m_blnWireCutDetect; }
    bool ReedDetect() const { return m_blnReedDetect; }
    bool CumulLevelDetect() const { return m_blnCumulLevelDetect; }
    QString XML() const { return m_document.xml(); }
    bool isUpdated() const { return m_blnIsUpdated; }
    bool BatteryLifeAlarm() const { return m_blnBatteryLifeAlarm; }
    bool PeriodicalEmission() const { return m_blnPeriodicalEmission; }
    // The data logger's "DatalogMode", a flag: its answers are the ones that carry PeriodicalEmission.
    bool DatalogModeDQX() const { return m_blnDatalogModeDQX; }
    bool SendAlarm() const { return m_blnSendAlarm; }
    void setIsUpdated(bool value) { m_blnIsUpdated = value; }

    // Reads every field again from the section's document.
    void UpdateInternalFields();
    // The answer becomes the section's document. With a record, its operating-mode text becomes
    // the answer's bit text for the record's family and the record is stored.
    void UpdateDates(platform::XmlDocument answer, const std::shared_ptr<clsModuleFinal>& module);

private:
    ProfileDocument m_document;
    bool m_blnReserve = false;
    bool m_blnDatalogLoop = false;
    qint32 m_lngDatalogMode = 0;
    bool m_blnHighLevelDetect = false;
    bool m_blnLowLevelDetect = false;
    qint16 m_intNbCounters = 0;
    bool m_blnWireCutDetect = false;
    bool m_blnReedDetect = false;
    bool m_blnCumulLevelDetect = false;
    bool m_blnBatteryLifeAlarm = false;
    bool m_blnPeriodicalEmission = false;
    bool m_blnDatalogModeDQX = false;
    bool m_blnSendAlarm = false;
    bool m_blnIsUpdated = false;
};
