#pragma once
// What every end-module reader is (the five families' readers and the pulse-meter reader): one
// end module while it is shown, polled, graphed or edited, with its channels of the last parsed
// answer, its profile, its repeater path text, and the polling-server binding of its last
// asynchronous read. Callers that may hold a reader of any family use these members.
//
// A read ends with the empty text when the module was read and its sensor list rebuilt, "@#$"
// when it was handed to the polling server, and otherwise the message of the failure.
#include "database/DeviceReading.h"
#include "radio/clsPoll.h"
#include "radio/mdlGlobalVars.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class ActivityBar;
class ReadingWindow;
class PollMaster;
class clsMdlApplicationStatus;
class clsModuleFinal;
class clsModuleProfile;
class colSensors;

namespace platform {
template <typename T> class KeyedList;
}
namespace vb {
struct Err;
}
namespace mdlDatabaseFunctions {
struct StoredReading;
}

class EndModuleReader : public QObject, public DeviceReading
{
public:
    // One threshold text per input, keyed "A" to "D" (the threshold holder's lists).
    using ThresholdTexts = platform::KeyedList<QString>;

    // The pending marker of a read handed to the polling server.
    static const QString kPending; // "@#$"

    ~EndModuleReader() override;
    EndModuleReader(const EndModuleReader&) = delete;
    EndModuleReader& operator=(const EndModuleReader&) = delete;

    QString ClassName() const override { return m_className; }
    mdlGlobalVars::PollFamily Family() const { return m_family; }

    std::shared_ptr<clsModuleProfile> Profile() const { return m_profile; }
    void setProfile(const std::shared_ptr<clsModuleProfile>& profile) { m_profile = profile; }
    std::shared_ptr<colSensors> SensorList() const override { return m_sensors; }
    void setSensorList(const std::shared_ptr<colSensors>& sensors) { m_sensors = sensors; }
    std::shared_ptr<clsModuleFinal> ModuleFinal() const override { return m_module; }
    void setModuleFinal(const std::shared_ptr<clsModuleFinal>& module) { m_module = module; }
    // The module record's status is the one of id 1.
    bool Status() const;
    // The module record's radio address and name.
    QString address() const;
    void setAddress(const QString& address);
    QString Name() const;
    void setName(const QString& name);
    // The repeater path text every driver operation on the module takes.
    const QString& CheminRepeteurs() const { return m_cheminRepeteurs; }
    void setCheminRepeteurs(const QString& text) { m_cheminRepeteurs = text; }

    // The window is the caller's device view (only the pulse-meter reader uses it); the bar may
    // be absent.
    virtual QString ReadDataFromEquipement(ActivityBar* bar, bool asynchronous,
                                           ReadingWindow* window = nullptr) = 0;
    // The number of inputs the module is known to have, so that its view and monitoring object
    // hide the counters above them; -1 when the family has no such count or it is not known yet.
    virtual int KnownInputs() const { return -1; }
    // Rebuilds the repeater path text from the module's stored path; false when no path holds it.
    bool InitializeCheminsRepeteur();
    // Refuses a module on no stored path as InitializeCheminsRepeteur does, but leaves the path of
    // one on a path to be read when first needed (ReadCheminsRepeteurIfLeft), when the path reader
    // can tell that without reading it.
    bool CheckCheminsRepeteur();
    // The path left by CheckCheminsRepeteur read now; false when it cannot be, said (nothing is
    // then sent to the module).
    bool ReadCheminsRepeteurIfLeft();
    // The module's stored results between the two dates (both inclusive), of that list kind (0:
    // every kind); nothing after a failure that was shown.
    virtual std::shared_ptr<colSensors> LoadResults(const QDateTime& from, const QDateTime& to,
                                                    qint32 kind = 0);
    // The same stored values as LoadResults gives, one at a time to visit, without a result object
    // each; false after a failure that was shown, or when visit stopped.
    virtual bool LoadReadings(const QDateTime& from, const QDateTime& to, qint32 kind,
                              const std::function<bool(mdlDatabaseFunctions::StoredReading&)>& visit);
    // Whether its stored results can be read at all (the last result's command asks first).
    virtual bool HasReadableResults() const { return true; }
    // The module's newest stored values, walking as many results as its family has meters
    // ("MAXMATERIELS"); nothing after a failure that was shown.
    virtual std::shared_ptr<colSensors> LoadLastResult();

    // The monitoring object told when an asynchronous read ends; only referred to.
    void setPollMaster(PollMaster* master) { m_pollMaster = master; }
    // No more polling-server events reach this reader, and no monitoring object is told.
    void ReleasePollObject();
    // The polling server's request object of the last asynchronous registration.
    std::shared_ptr<clsPoll> PollObject() const { return m_objPoll; }
    // Record 123 in the family's poll error list: name, address and the message.
    void AddPollError(const QString& message, const QString& procedure) const;

protected:
    EndModuleReader(const QString& className, mdlGlobalVars::PollFamily family, bool withThresholds);

    // Per-input thresholds keyed "A" to "D", the lists themselves (callers change them in place);
    // the readers that have them make them public. A setter replaces the list.
    std::shared_ptr<ThresholdTexts> HighThreshold() const;
    void setHighThreshold(const std::shared_ptr<ThresholdTexts>& texts);
    std::shared_ptr<ThresholdTexts> LowThreshold() const;
    void setLowThreshold(const std::shared_ptr<ThresholdTexts>& texts);

    // The module's request object becomes this one; its events reach this reader.
    void BindPollObject(const std::shared_ptr<clsPoll>& poll);
    // The family's factory registers the module: the new request object, or false with err. A
    // factory whose server is gone registers nothing and is no failure (true, no request object).
    bool RegisterWithPollingServer(asyncModuleType moduleType, const QString& commandFrame, vb::Err& err);
    // Tells the monitoring object, when there is one, how the asynchronous read ended.
    void NotifyPollMaster(const QString& error) const;
    // The answer of the polling server: each reader parses it in its own way.
    virtual void m_objPoll_PollingEnd(const QString& strAddressRadio, const QString& strPollingValue) = 0;
    // An error of the polling server, or an answer the reader cannot take: the monitoring object
    // gets the text (20085 for an empty one) and the poll error list a record.
    void m_objPoll_PollingError(const QString& strAddressRadio, const QString& strErrorValue);

    // A failure inside a read, shown at once as one record of the class.
    void ShowReadFailure(const vb::Err& err, const QString& procedure) const;
    std::shared_ptr<colSensors>& sensorSlot() { return m_sensors; }

private:
    QString m_className;
    mdlGlobalVars::PollFamily m_family;
    std::shared_ptr<colSensors> m_sensors;
    std::shared_ptr<clsModuleFinal> m_module;
    std::shared_ptr<clsModuleProfile> m_profile;
    QString m_cheminRepeteurs;
    bool m_cheminsLeft = false;
    std::shared_ptr<clsMdlApplicationStatus> m_thresholds;
    PollMaster* m_pollMaster = nullptr;
    std::shared_ptr<clsPoll> m_objPoll;
};
