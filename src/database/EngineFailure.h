#pragma once
// The engine's failures told apart by the result code the executor records with them, never by
// the engine's words.
class colErreurs;

namespace mdlDatabaseFunctions {

enum class EngineFailure {
    Busy,   // another connection holds the file's lock past the busy wait
    Locked, // a table is locked by another statement of a shared cache
    Full,   // the disk, or the database's page bound, is full
};

// Whether a record after position from (1-based positions) carries the engine's code of that kind.
bool HasEngineFailure(const colErreurs& errors, int from, EngineFailure kind);

} // namespace mdlDatabaseFunctions
