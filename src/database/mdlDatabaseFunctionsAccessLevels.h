#pragma once
// The access levels that every end module refers to: the four defaults written into an empty
// table at start-up, the writer of one level, and the default level given after an XML import to
// the end modules that have none.
#include <memory>

class clsAccessLevel;
class colErreurs;

namespace mdlDatabaseFunctions {

// Writes levels 1 to 4 ("Manhole (Peephole)", "Indoors", "Outdoors", "Service Shaft (from low to
// best radio signal)", range and attenuation 0), in that order, outside any transaction of its
// own. The first failure stops it: what was written stays, the failure is shown with the error
// display and the result is false.
bool InsertDefaultAccessLevels();
// Before a load reads the levels: the four defaults written when the table holds none, in a write
// transaction of its own that waits for another program's lock as every write does (within a
// transaction already open, in that one). A failure adds its records to errors, which the caller
// shows once no transaction is open, and the result is false. True without a connection.
bool WriteDefaultAccessLevelsIfNone(colErreurs& errors);
// Inserts the level's row (an empty label stored as Null). Without a level: one record with text
// 2000 and nothing written. A refused insert gives the executor's record.
bool AccessLevelAddNew(const std::shared_ptr<clsAccessLevel>& level, colErreurs& errors);
// Gives level 1 to every end module whose level is Null or 0. True without a connection, nothing
// having run; a failed statement adds one record naming it. Never traced.
bool SetDefaultAccessLevel(colErreurs& errors);

} // namespace mdlDatabaseFunctions
