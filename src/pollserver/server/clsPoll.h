#pragma once
// One end module registered with a factory: what it was registered with and its poll, which makes
// one radio request through the object handed to it, chosen by the module type, and reports the
// outcome by one of its two events.
#include "platform/VbError.h"
#include "pollchannel/PollModuleTypes.h"

#include <QString>

namespace pollchannel {
struct PollOutcome;
}

namespace PollHost {

class DriverObject;

// Where a clsPoll's events go: the connection of the client that registered it, which holds the
// poll under its own cookie. Raising returns once the client's handler has returned.
class PollEvents
{
public:
    virtual ~PollEvents();
    virtual bool PollingEnd(qint32 cookie, const QString& strAddressRadio, const QString& strPollingValue,
                            vb::Err& err) = 0;
    virtual bool PollingError(qint32 cookie, const QString& strAddressRadio, const QString& strErrorValue,
                              vb::Err& err) = 0;
};

class clsPoll
{
public:
    void setAddressRadio(const QString& value) { m_AddressRadio = value; }
    void setCheminRepeteurs(const QString& value) { m_CheminRepeteurs = value; }
    void setCommandFrame(const QString& value) { m_CommandFrame = value; }
    void setModuleType(qint32 value) { m_ModuleType = value; }
    qint32 ModuleType() const { return m_ModuleType; }

    // Connects the events to a client; without one they go nowhere.
    void Advise(PollEvents* sink, qint32 cookie);
    bool IsAdvised() const { return m_sink != nullptr; }

    // One request and one event. False, with no event and a log line, when a step fails at run
    // time (no object, an operation it lacks, a failed call, a result that is not a Boolean).
    bool Poll(DriverObject* objLorvane);
    // Poll in two halves, for an object that raises the events in its call's exchange: the request
    // goes ahead of the answers of the polls before it (ticket), and TakeAhead takes its outcome in
    // the order sent. False when the poll cannot go ahead (no object, another client's, a type
    // without a request, no events): Poll makes it once those ahead of it are taken.
    bool SendAhead(DriverObject* objLorvane, qint32& ticket);
    // False, with a log line, as Poll; stopped when the client did not make the call, which
    // raised nothing and is no failure.
    bool TakeAhead(DriverObject& objLorvane, qint32 ticket, bool& stopped);

    // What a module type asks of the object handed to its poll.
    struct PollRequest;

private:
    QVariantList Arguments(const PollRequest& row) const;
    bool Request(DriverObject& object, const PollRequest& row, pollchannel::PollOutcome& outcome,
                 bool& raised, vb::Err& err);
    bool Raise(bool success, const QString& answer, const QString& error, vb::Err& err);

    QString m_AddressRadio;
    QString m_CheminRepeteurs;
    QString m_CommandFrame;
    qint32 m_ModuleType = asyncModari;
    PollEvents* m_sink = nullptr;
    qint32 m_cookie = 0;
};

} // namespace PollHost
