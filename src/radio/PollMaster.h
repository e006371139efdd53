#pragma once
// The monitoring object a reader notifies when an asynchronous read ends: an empty text for a
// success (the reader's sensor list then holds the answer), else the failure's text.
#include <QString>

class PollMaster
{
public:
    virtual ~PollMaster();
    virtual void GetPollResult(const QString& strError) = 0;
};
