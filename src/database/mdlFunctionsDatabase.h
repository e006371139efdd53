#pragma once
// The copy of the database file that the XML import and the concentrator database download make
// before they rewrite the database, and copy back when they fail. They belong to the shared
// helpers of mdlFunctions but work on the shared connection, so they live here.
#include <QString>

class colErreurs;

namespace mdlFunctions {

// Copies source over destination; the destination is replaced only by a complete copy. When source
// is the held connection's file, the copy is the engine's online backup of that connection under its
// write lock (taken for the copy alone, or the caller's write transaction, which goes on holding
// it): another program's commit neither tears it nor falls between it and the caller's writes.
// When destination is that file, source is copied into the connection the same way, outside any
// transaction. The connection stays open in both. Any other copy closes the shared connection and
// the trace, copies and opens the connection again. Pending events run once after, outside a
// transaction only. A missing source, a destination that cannot be written, a read-only database
// or one that another program writes: false with one record (module "mdlFunctions", procedure
// "CopyFile") saying which, the destination unchanged. A reopening that fails is recorded too, and a
// connection that reads is kept.
bool CopyFile(const QString& source, const QString& destination, colErreurs& errors);
// path + ".mdb" to path + ".mdb.tmp", and back. A failure is shown (the error window, then a
// critical message box with text 11038 or 11037 and the failure's description) and gives false.
bool BackupDatabase(const QString& databasePath);
bool RestoreDatabase(const QString& databasePath);

} // namespace mdlFunctions
