/*
 * Searches the error records added after a given position for a database error of one kind, by its
 * SQLite result code.
 */
#include "database/EngineFailure.h"

#include "core/colErreurs.h"

#include <sqlite3.h>

namespace mdlDatabaseFunctions {

namespace {

int PrimaryCode(EngineFailure kind)
{
    switch (kind) {
    case EngineFailure::Busy:
        return SQLITE_BUSY;
    case EngineFailure::Locked:
        return SQLITE_LOCKED;
    case EngineFailure::Full:
        return SQLITE_FULL;
    }
    return SQLITE_OK;
}

} // namespace

bool HasEngineFailure(const colErreurs& errors, int from, EngineFailure kind)
{
    const int wanted = PrimaryCode(kind);
    // With from = 2 the search starts at record 3; from equal to Count() finds nothing.
    for (int i = from + 1; i <= errors.Count(); ++i) {
        const auto record = errors.Item(i);
        if (!record || !record->bErreurDatabase()) continue;
        bool ok = false;
        // Text that is no number is passed over. 517 & 0xff gives 5, SQLITE_BUSY.
        const int code = record->szNumErreurOracle().toInt(&ok);
        // The extended code's low byte is its primary code.
        if (ok && (code & 0xff) == wanted) return true;
    }
    return false;
}

} // namespace mdlDatabaseFunctions
