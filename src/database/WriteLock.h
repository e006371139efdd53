#pragma once
// The write lock of the database file held from its taking to its commit, and rolled back when it
// goes out of scope uncommitted: a caller that returns early, or whose work failed, leaves the
// database as it was and lets another program's writes go on. A rollback the engine refuses closes
// the connection (the engine then undoes the open transaction itself) and opens it again.
#include "platform/VbError.h"

class colErreurs;

class WriteLock
{
public:
    WriteLock() = default;
    ~WriteLock();
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

    // Takes the lock; false with err for a read-only file or one another program writes. Within a
    // transaction already open it joins it and leaves its end to the one who began it.
    bool Take(vb::Err* err);
    bool Held() const { return m_held || m_joined; }
    // Commits the transaction the lock began; a joined lock commits nothing and leaves the
    // transaction open to its owner. A commit that fails leaves the lock to be rolled back.
    bool CommitUnlessJoined(colErreurs& errors);
    // Ends the lock undoing what was written under it; nothing when none is held or it joined.
    void RollBack(colErreurs& errors);

private:
    bool m_held = false;
    bool m_joined = false;
};
