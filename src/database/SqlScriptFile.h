#pragma once
// The user's SQL script file, run on the open database.

namespace mdlDatabaseFunctions {

// Asks for a script file and runs its lines, one statement a line, in one transaction; a line
// that begins with "//" or "#", or holds only blanks, is skipped. A script with a line that
// begins, commits, rolls back or saves a transaction, or attaches or detaches a database, is
// refused before anything runs. The first line that fails undoes them all. Failures are shown
// here; true when every line ran and was committed.
bool ImportSQLFile();

} // namespace mdlDatabaseFunctions
