#pragma once
// Whether the program could start on the database as this connection sees it: the start-up load
// and every parent's path load run over it (an import's rows before their commit), into
// collections of their own, so that the network the program shows stays as it is.
class colErreurs;

namespace mdlDatabaseFunctions {

// False when a load could not go on: its records are added, and what a loader would have shown at
// once (lists and message boxes) is added too instead of being shown. A load that went on past a
// warning passes: nothing is shown under the caller's lock, and the reload shows it after the commit.
bool LoadsAsAtStart(colErreurs& errors);

// After a start-up load failed on the database: which database, and the way on (the row to
// correct, or the backup the last import left to put back), added to errors.
void AddWayOnAfterFailedLoad(colErreurs& errors);

} // namespace mdlDatabaseFunctions
