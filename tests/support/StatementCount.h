#pragma once
// Counts the statements that every database connection runs while it lives.
#include "database/DatabaseConnection.h"

namespace testsupport {

class StatementCount
{
public:
    StatementCount()
    {
        DatabaseConnection::SetStatementObserver(
            [this](const QString&, const QVariantList&, bool) { ++count; });
    }
    ~StatementCount() { DatabaseConnection::SetStatementObserver(nullptr); }
    StatementCount(const StatementCount&) = delete;
    StatementCount& operator=(const StatementCount&) = delete;

    int count = 0;
};

} // namespace testsupport
