#pragma once
// Stands in for the monitoring object of an asynchronous read: it keeps every result it is told
// (an empty text for a success) and, when asked, what the reader's sensor list held at that moment.
#include "radio/PollMaster.h"

#include <QStringList>

#include <functional>

namespace testsupport {

class FakePollMaster : public PollMaster
{
public:
    void GetPollResult(const QString& strError) override
    {
        results.append(strError);
        if (onResult) onResult();
    }

    QStringList results;
    std::function<void()> onResult;
};

} // namespace testsupport
