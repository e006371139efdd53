/*
 * Nested groups share one transaction through the depth count: the group that finds it at zero
 * begins and ends the transaction, the inner ones only raise and lower it.
 */
#include "database/WriteGroup.h"

#include "database/mdlDatabaseFunctions.h"

namespace mdlDatabaseFunctions {

namespace {
int g_depth = 0;
}

WriteGroup::WriteGroup(colErreurs& errors) : m_errors(errors) {}

WriteGroup::~WriteGroup()
{
    RollBack();
}

bool WriteGroup::Begin()
{
    if (m_open) return true;
    m_outer = g_depth == 0;
    if (m_outer && !BeginTransaction(m_errors)) return false;
    m_open = true;
    ++g_depth;
    return true;
}

bool WriteGroup::Commit()
{
    if (!m_open) return false;
    // Read before the count drops: for the outermost group IsOpen would then be false and a broken
    // group would look whole.
    const bool broken = IsBroken();
    m_open = false;
    --g_depth;
    if (!m_outer) return !broken;
    if (broken) return false;
    if (CommitTransaction(m_errors)) return true;
    RollBackTransaction(m_errors);
    return false;
}

void WriteGroup::RollBack()
{
    if (!m_open) return;
    m_open = false;
    --g_depth;
    if (m_outer) RollBackTransaction(m_errors);
}

bool WriteGroup::IsOpen()
{
    return g_depth > 0;
}

bool WriteGroup::IsBroken()
{
    return IsOpen() && !InTransaction();
}

} // namespace mdlDatabaseFunctions
