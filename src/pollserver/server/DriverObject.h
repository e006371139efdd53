#pragma once
// An object of the main program (a family driver or the PC radio modem) as the server holds it: a
// reference it calls operations on by name, as late binding does. The objects stay in the main
// program; the server only sends the calls there.
#include "platform/VbError.h"

#include <QString>
#include <QVariant>

namespace PollHost {

class PollEvents;

// The event a poll call raises: the poll under the client's cookie, its address, and how the
// call's outcome reads.
struct PollEvent
{
    qint32 cookie = 0;
    QString address;
    bool rawFrame = false;
};

class DriverObject
{
public:
    virtual ~DriverObject();
    // Calls the operation with the arguments, every one by reference: the arguments come back as
    // the operation left them. False with the run-time error (438 for an operation the object
    // lacks) when the call fails.
    virtual bool Invoke(const QString& operation, QVariantList& arguments, QVariant& result,
                        vb::Err& err) = 0;

    // True when a call of this object can raise the poll's event in the same exchange: the object
    // and the events are the same client's.
    virtual bool RaisesFor(const PollEvents& sink) const;
    // Invoke, asked only of an object that RaisesFor the poll's events: the client raises the event
    // of the call's outcome (when it reads) before it answers.
    virtual bool InvokeRaising(const QString& operation, QVariantList& arguments, QVariant& result,
                               const PollEvent& event, vb::Err& err);
    // InvokeRaising in two halves, so that a pass's calls go ahead of the answers of those before
    // them: the call goes now under the ticket returned, and TakeRaised waits for its answer, the
    // answers taken in the order the calls went. made comes back false for a call the client did
    // not make (it came after a stop or the release): nothing of it is to be raised or logged.
    virtual qint32 SendRaising(const QString& operation, const QVariantList& arguments,
                               const PollEvent& event);
    virtual bool TakeRaised(qint32 ticket, QVariantList& arguments, QVariant& result, bool& made,
                            vb::Err& err);
};

} // namespace PollHost
