#pragma once
// The in-memory image of one end module's configuration as the drivers report it: one section per
// part of it, each keeping its last answer. Every answer reaches them through UpdateDates.
#include "model/DriverAnswer.h"
#include "platform/VbError.h"

#include <QString>

#include <memory>

class clsMdlDatalogSettings;
class clsMdlOperationMode;
class clsMdlApplicationStatus;
class clsMdlThreshold;
class clsMdlAlarmSettings;
class clsMdlDate;
class clsMdlPulseWeight;
class clsModuleFinal;

class clsModuleProfile
{
public:
    clsModuleProfile();
    ~clsModuleProfile();
    clsModuleProfile(const clsModuleProfile&) = delete;
    clsModuleProfile& operator=(const clsModuleProfile&) = delete;

    // A get gives the section itself, so changes apply to the profile; a set replaces it.
    std::shared_ptr<clsMdlDatalogSettings> DatalogSettings() const { return m_datalogSettings; }
    void setDatalogSettings(const std::shared_ptr<clsMdlDatalogSettings>& value)
    {
        m_datalogSettings = value;
    }
    std::shared_ptr<clsMdlOperationMode> OperationMode() const { return m_operationMode; }
    void setOperationMode(const std::shared_ptr<clsMdlOperationMode>& value) { m_operationMode = value; }
    std::shared_ptr<clsMdlApplicationStatus> ApplicationStatus() const { return m_applicationStatus; }
    void setApplicationStatus(const std::shared_ptr<clsMdlApplicationStatus>& value)
    {
        m_applicationStatus = value;
    }
    std::shared_ptr<clsMdlThreshold> ThresholdData() const { return m_thresholdData; }
    void setThresholdData(const std::shared_ptr<clsMdlThreshold>& value) { m_thresholdData = value; }
    std::shared_ptr<clsMdlAlarmSettings> AlarmSettings() const { return m_alarmSettings; }
    void setAlarmSettings(const std::shared_ptr<clsMdlAlarmSettings>& value) { m_alarmSettings = value; }

    // Hands the answer (or an editor's request text) to the section its root element names, by
    // the root's local name, letter case counting; an unknown root changes nothing. With a record,
    // the sections that mirror one of its columns update it and store it. Failures are shown: a
    // text over the answer bound or not XML, and an answer whose root holds nothing. True when a
    // section took the answer.
    bool UpdateDates(const QString& strXML, const std::shared_ptr<clsModuleFinal>& module);
    // The same for a read that shows its own failures: false with err, nothing shown, when the
    // answer is refused. The answer is taken only whole: each value its section reads must be
    // one the section can hold (RulesOf), else nothing of it reaches the section or the record.
    // An unknown root is no failure: false, err unset. (The form above keeps the sections' own
    // reading, field by field, for the readers and the requests an editor files.)
    bool UpdateDates(const QString& strXML, const std::shared_ptr<clsModuleFinal>& module, vb::Err& err);

    // What the section of that root reads of its answer: the rules its values must pass.
    static const QList<AnswerRule>& RulesOf(const QString& root);

    std::shared_ptr<clsMdlDate> DateModule() const { return m_dateModule; }
    void setDateModule(const std::shared_ptr<clsMdlDate>& value) { m_dateModule = value; }
    std::shared_ptr<clsMdlPulseWeight> PulseWeight() const { return m_pulseWeight; }
    void setPulseWeight(const std::shared_ptr<clsMdlPulseWeight>& value) { m_pulseWeight = value; }

private:
    bool Deliver(const QString& strXML, const std::shared_ptr<clsModuleFinal>& module, bool whole,
                 vb::Err& err);

    std::shared_ptr<clsMdlDatalogSettings> m_datalogSettings;
    std::shared_ptr<clsMdlOperationMode> m_operationMode;
    std::shared_ptr<clsMdlApplicationStatus> m_applicationStatus;
    std::shared_ptr<clsMdlThreshold> m_thresholdData;
    std::shared_ptr<clsMdlAlarmSettings> m_alarmSettings;
    std::shared_ptr<clsMdlDate> m_dateModule;
    std::shared_ptr<clsMdlPulseWeight> m_pulseWeight;
};
