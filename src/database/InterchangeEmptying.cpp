// The emptying of the interchanged tables before an import fills them again.
#include "database/InterchangeEmptying.h"

#include "core/colErreurs.h"
#include "database/InterchangeTables.h"
#include "database/mdlDatabaseFunctions.h"

namespace mdlDatabaseFunctions {

bool DeleteAllTablesContent(colErreurs& errors)
{
    // A transaction the caller holds stays the caller's: it commits the emptying with the rest of
    // its work, or undoes it all.
    const bool ownTransaction = !InTransaction();
    if (ownTransaction && !BeginTransaction(errors)) return false;
    const bool inTransaction = InTransaction();
    bool result = true;
    for (const QString& table : InterchangeTables::EmptiedTables()) {
        if (ExecuteQueryString(QStringLiteral("DELETE * FROM ") + table, errors)) continue;
        result = false;
        // Once the engine has ended the transaction, each further statement would stand alone.
        if (inTransaction && !InTransaction()) break;
    }
    if (!ownTransaction) return result;
    if (!result) {
        RollBackTransaction(errors);
        return false;
    }
    if (CommitTransaction(errors)) return true;
    // The transaction that could not be committed must not stay open behind the caller.
    RollBackTransaction(errors);
    return false;
}

} // namespace mdlDatabaseFunctions
