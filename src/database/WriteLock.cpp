/*
 * Take either joins an open transaction or begins one, and only one begun here is committed or
 * rolled back here.
 */
#include "database/WriteLock.h"

#include "core/colErreurs.h"
#include "database/mdlDatabaseFunctions.h"

WriteLock::~WriteLock()
{
    colErreurs ignored;
    RollBack(ignored);
}

bool WriteLock::Take(vb::Err* err)
{
    m_joined = mdlDatabaseFunctions::InTransaction();
    if (m_joined) return true;
    m_held = mdlDatabaseFunctions::BeginWriteTransaction(err);
    return m_held;
}

bool WriteLock::CommitUnlessJoined(colErreurs& errors)
{
    if (m_joined) return true;
    if (!m_held || !mdlDatabaseFunctions::CommitTransaction(errors)) return false;
    m_held = false;
    return true;
}

void WriteLock::RollBack(colErreurs& errors)
{
    if (!m_held) return;
    // Cleared first, so that the destructor does not roll back a second time.
    m_held = false;
    if (mdlDatabaseFunctions::RollBackTransaction(errors)) return;
    // A failure to close is dropped; one to reopen reaches the caller's errors.
    colErreurs ignored;
    mdlDatabaseFunctions::CloseDatabaseConnection(ignored);
    mdlDatabaseFunctions::OpenDatabaseConnection(errors);
}
