/*
 * Records a non-fatal failure with the kind and text when DatabaseConnection reports any
 * connection inside a transaction.
 */
#include "NoTransactionOpen.h"

#include "database/DatabaseConnection.h"

#include <gtest/gtest.h>

namespace testsupport {

void ExpectNoTransactionOpen(const QString& kind, const QString& what)
{
    if (DatabaseConnection::AnyInTransaction())
        ADD_FAILURE() << kind.toStdString() << " shown while a transaction is open: " << what.toStdString();
}

} // namespace testsupport
