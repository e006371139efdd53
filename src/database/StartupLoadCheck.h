#pragma once
// Whether the program could start on the database as this connection sees it: the start-up load
// and every parent's path load run over it (an import's rows before their commit), into
// collections of their own, so that the network the program shows stays as it is.
class colErreurs;

namespace mdlDatabaseFunctions {

// False when a load failed: its records are added, and what a loader would have shown at once is
// added too instead of being shown.
bool LoadsAsAtStart(colErreurs& errors);

} // namespace mdlDatabaseFunctions
