#pragma once
// What a poll's request brought back, read the one way both programs read it: the server to know
// whether the poll failed at run time, the main program to raise the event of a poll call.
#include "platform/VbError.h"

#include <QString>
#include <QVariant>

namespace pollchannel {

struct PollOutcome
{
    bool success = false;
    QString answer;
    QString error;

    // PollingEnd with the answer on success, PollingError with the error text otherwise.
    qint32 dispatchId() const;
    const QString& value() const { return success ? answer : error; }
};

// A raw-frame exchange gives the answer frame as its result and the error text as its fifth
// argument, and succeeds when that text is empty; a driver's read gives a Boolean result, the
// answer XML as its third argument and the error text as its fourth. False with the run-time
// error when a value cannot be read so.
bool ReadPollOutcome(bool rawFrame, const QVariant& result, const QVariantList& arguments,
                     PollOutcome& outcome, vb::Err& err);

} // namespace pollchannel
