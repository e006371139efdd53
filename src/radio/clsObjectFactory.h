#pragma once
// One polling-server factory, as the readers and the main window use it: modules registered for a
// family, one pass over them per StartPoll, Polling while a pass runs and StopPolling to cut it
// short. The polling server's client side implements it; its creator is installed through a seam.
#include "platform/Seam.h"
#include "platform/VbError.h"
#include "radio/clsPoll.h"

#include <functional>
#include <memory>

namespace Lorvane {
class FamilyDriver;
class Modari;
} // namespace Lorvane

class clsObjectFactory
{
public:
    virtual ~clsObjectFactory();
    // The module's request object: the one registered first under that address (an empty address
    // registers a new one each time). Nothing, with err, when the server failed.
    virtual std::shared_ptr<clsPoll> SetModule(asyncModuleType moduleType, const QString& strAddressRadio,
                                               const QString& strCheminRepeteurs,
                                               const QString& strCommandFrame = QString(),
                                               vb::Err* err = nullptr) = 0;
    // Starts one pass with these driver objects (the modem only for modem-type modules); ignored
    // while a pass runs.
    virtual void StartPoll(Lorvane::FamilyDriver* objLorvane, Lorvane::Modari* objModari = nullptr) = 0;
    // True from StartPoll until that pass has ended: a pass asked for holds the radio as a running
    // one does.
    virtual bool Polling() const = 0;
    virtual void setStopPolling(bool stop) = 0;
    // The server is gone: every later call fails, and only a new factory polls again.
    virtual bool IsLost() const { return false; }
    // False while the pass asked or running waits for a server that has said nothing for longer
    // than its messages ever take.
    virtual bool Answering() const { return true; }
    // True when this module's answer of the current (or lost) pass has been taken.
    virtual bool AnsweredInPass(const clsPoll& /*poll*/) const { return false; }
    // Takes what the server has said up to now, before the event loop would: a server gone
    // meanwhile is found lost, with its pass's record. Handlers of its messages may run.
    virtual void Settle() {}

    // Called once, on the user-interface thread, when the server is lost while a pass was asked or
    // running, after the lost pass's record. The handler must not release the factory.
    void setPassLostHandler(std::function<void()> handler) { m_passLost = std::move(handler); }
    // Called on the user-interface thread, inside the channel's handler, when a pass has ended:
    // the handler may only queue what it does.
    void setPassEndedHandler(std::function<void()> handler) { m_passEnded = std::move(handler); }
    // The passes ended or lost so far: what is answered now belongs to the pass after them.
    int PassesOver() const { return m_passesOver; }

protected:
    void NotifyPassLost();
    void NotifyPassEnded();

private:
    int m_passesOver = 0;
    std::function<void()> m_passLost;
    std::function<void()> m_passEnded;
};

class ObjectFactoryCreator
{
public:
    virtual ~ObjectFactoryCreator();
    // A new factory; nothing, with err (429 when the server cannot be created), on failure.
    virtual std::shared_ptr<clsObjectFactory> CreateObjectFactory(vb::Err* err) = 0;
    // True when the last creation failed only because another run of the program polls through
    // the server of this installation, which no other run may use: the server is there, and this
    // run can poll once that one has stopped.
    virtual bool RefusedForAnotherRun() const { return false; }
};
using ObjectFactoryCreatorSeam = platform::Seam<ObjectFactoryCreator>;

// A new factory through the installed creator; with none installed, error 429.
std::shared_ptr<clsObjectFactory> CreateObjectFactory(vb::Err* err);
// The installed creator's RefusedForAnotherRun; false with none installed.
bool CreationRefusedForAnotherRun();
