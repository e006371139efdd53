#include "database/ReadState.h"

#include "database/HeldPrompts.h"
#include "database/mdlDatabaseFunctions.h"

namespace mdlDatabaseFunctions {

ReadState::ReadState(colErreurs& errors) : m_errors(errors)
{
    if (!HasConnection() || InTransaction()) return;
    // A deferred begin: the read lock is taken by the first statement and held to the end, and
    // other programs go on reading and writing meanwhile.
    m_own = BeginReadTransaction(m_errors) && InTransaction();
    if (!m_own) return;
    m_held = std::make_unique<HeldPrompts>();
}

ReadState::~ReadState()
{
    // A writer's failure may have ended the transaction already: nothing is left to end then.
    if (m_own && InTransaction() && !CommitTransaction(m_errors)) RollBackTransaction(m_errors);
}

} // namespace mdlDatabaseFunctions
