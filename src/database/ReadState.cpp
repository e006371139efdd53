#include "database/ReadState.h"

#include "database/HeldErrorLists.h"
#include "database/mdlDatabaseFunctions.h"
#include "platform/PromptService.h"

namespace mdlDatabaseFunctions {

ReadState::ReadState(colErreurs& errors) : m_errors(errors)
{
    if (!HasConnection() || InTransaction()) return;
    // A deferred begin: the read lock is taken by the first statement and held to the end, and
    // other programs go on reading and writing meanwhile.
    m_own = BeginReadTransaction(m_errors) && InTransaction();
    if (!m_own) return;
    m_lists = std::make_unique<HeldErrorLists>();
    m_boxes = std::make_unique<platform::HeldMessageBoxes>();
}

ReadState::~ReadState()
{
    // A writer's failure may have ended the transaction already: nothing is left to end then.
    if (m_own && InTransaction() && !CommitTransaction(m_errors)) RollBackTransaction(m_errors);
}

} // namespace mdlDatabaseFunctions
