#pragma once
// The emptying of the database before an XML import fills it.

class colErreurs;

namespace mdlDatabaseFunctions {

// Empties every table but TYPES_ENCODER, referring tables first, in one transaction: a statement
// that fails is recorded, the others still run, and then nothing is emptied. Within a transaction
// the caller holds, the emptying joins it and the caller commits or rolls back.
bool DeleteAllTablesContent(colErreurs& errors);

} // namespace mdlDatabaseFunctions
