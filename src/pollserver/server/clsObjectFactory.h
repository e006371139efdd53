#pragma once
// The class the main program creates, one per end-module family, each on a thread of its own: it
// keeps the registry of modules, and every StartPoll arms its timer for exactly one pass, which
// polls the modules one after another in registration order. Between two modules the thread
// serves the client's calls that came in meanwhile; StopPolling leaves the pass there. The polls
// of an object that raises the events in its call's exchange go ahead of the answers of those
// before them, at most kPollsAhead at a time: the client makes them one at a time in order, and
// makes none that comes after its stop.
#include "pollserver/server/colPoll.h"

#include <QString>

#include <functional>
#include <memory>

namespace PollHost {

class DriverObject;
class clsPoll;
class frmTimer;

class clsObjectFactory
{
public:
    // The most polls sent ahead and not yet answered; once half are answered, as many more go.
    static constexpr int kPollsAhead = 16;

    clsObjectFactory();
    // The end of the factory: StopPolling set, the registry, the objects and the timer released.
    ~clsObjectFactory();
    clsObjectFactory(const clsObjectFactory&) = delete;
    clsObjectFactory& operator=(const clsObjectFactory&) = delete;

    // The module's entry: the one registered first under that address (unchanged), else a new one
    // with these values; an empty address registers a new, unkeyed one every time.
    std::shared_ptr<clsPoll> SetModule(qint32 ModuleType, const QString& strAddressRadio,
                                       const QString& strCheminRepeteurs,
                                       const QString& strCommandFrame = QString());
    // Keeps the objects for the next pass and arms the timer; ignored entirely during a pass.
    void StartPoll(std::shared_ptr<DriverObject> objLorvane,
                   std::shared_ptr<DriverObject> objModari = nullptr);
    bool Polling() const { return m_Polling; }
    void setStopPolling(bool value) { m_StopPolling = value; }
    bool StopPolling() const { return m_StopPolling; }

    // Told each time Polling changes.
    void setPollingObserver(std::function<void(bool polling)> observer) { m_observer = std::move(observer); }
    const colPoll& Modules() const { return m_colPoll; }

private:
    void m_tmr_Timer();
    DriverObject* ObjectFor(const clsPoll& poll) const;
    void setPolling(bool value);

    colPoll m_colPoll;
    bool m_Polling = false;
    bool m_StopPolling = false;
    std::shared_ptr<DriverObject> objLorvane;
    std::shared_ptr<DriverObject> objModari;
    std::unique_ptr<frmTimer> m_frmTimer;
    std::function<void(bool)> m_observer;
};

} // namespace PollHost
