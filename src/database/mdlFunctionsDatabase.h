#pragma once
// The copy of the database file that the XML import and the concentrator database download make
// before they rewrite the database, and copy back when they fail. They belong to the shared
// helpers of mdlFunctions but close and reopen the shared connection, so they live here.
#include <QString>

class colErreurs;

namespace mdlFunctions {

// Closes the shared connection and the trace, copies source over destination, opens the
// connection again and lets pending events run once. A missing source or a destination that
// cannot be written: false with one record (module "mdlFunctions", procedure "CopyFile"), the
// destination unchanged and the connection open again. When source or destination is the
// connection's own file and that file does not take the connection's write lock now (another
// program holds it, or it was made read-only), nothing is closed or copied: false with the reason
// ("database is locked", or the read-only file named). A reopening that fails is recorded too, and a
// connection that reads is kept.
bool CopyFile(const QString& source, const QString& destination, colErreurs& errors);
// path + ".mdb" to path + ".mdb.tmp", and back. A failure is shown (the error window, then a
// critical message box with text 11038 or 11037 and the failure's description) and gives false.
bool BackupDatabase(const QString& databasePath);
bool RestoreDatabase(const QString& databasePath);

} // namespace mdlFunctions
