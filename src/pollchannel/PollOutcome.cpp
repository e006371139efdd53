/*
 * Reads what a poll's driver call brought back into one outcome, from which the event to raise
 * follows.
 */
#include "pollchannel/PollOutcome.h"

#include "platform/Vb.h"
#include "pollchannel/PollMessage.h"

namespace pollchannel {

qint32 PollOutcome::dispatchId() const
{
    return success ? kPollingEnd : kPollingError;
}

bool ReadPollOutcome(bool rawFrame, const QVariant& result, const QVariantList& arguments,
                     PollOutcome& outcome, vb::Err& err)
{
    if (rawFrame) {
        if (!vb::CStrChecked(result, outcome.answer, &err) ||
            !vb::CStrChecked(arguments.value(4), outcome.error, &err))
            return false;
        outcome.success = outcome.error.isEmpty();
        return true;
    }
    // Reading stops at the first value that fails, with earlier members perhaps already set, so
    // the outcome counts only when this returns true.
    return vb::CBool(result, outcome.success, &err) &&
           vb::CStrChecked(arguments.value(2), outcome.answer, &err) &&
           vb::CStrChecked(arguments.value(3), outcome.error, &err);
}

} // namespace pollchannel
