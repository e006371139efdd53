#pragma once
// The one connection of the program to its network database, the optional SQL trace "Log.txt",
// the one-level transaction and the query executor every statement runs through.
//
// The connection is found through the data-source entry of the registry stand-in (the product
// name and version, its "DBQ" naming the database file) and opened read-write without creating
// the file. Statements are written in the original engine's dialect; the executor translates the
// forms that SQLite lacks and converts each bound value to the kind of the column it meets.
#include "database/ColumnKinds.h"
#include "database/Command.h"
#include "database/StoredValue.h"
#include "platform/VbError.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

class colErreurs;
class DatabaseConnection;
class Recordset;
class RowSource;

namespace mdlDatabaseFunctions {

// --- Connection and transactions ---

// Opens a new connection on the application's data source and, with the trace switch on
// (mdlFunctions::RunWithLogFile, read here only), the trace file (for appending); on success both
// replace what was held: the trace follows the switch as it was at the opening. A data source that is not
// registered, a missing, read-only or locked file, or a trace file that cannot be opened: false with one
// record, and the earlier connection stays held. Without writeProbe a read-only or locked file opens
// too: the connection then reads, and each write says why it cannot be made.
bool OpenDatabaseConnection(colErreurs& errors, bool writeProbe = true);
// Closes the held connection (it stays held, closed) and the trace. Ends any open transaction.
bool CloseDatabaseConnection(colErreurs& errors);
// One level: a begin while a transaction is open joins it, and the first commit or rollback ends
// it for every caller. Without a connection, or (commit, rollback) without a transaction, nothing
// happens and the result is true.
//
// The flag follows the engine at every begin, commit and rollback and after every failed
// statement: when the engine has ended the transaction by itself (a full disk, an I/O error, a
// trigger's RAISE(ROLLBACK)), a begin starts a new one instead of joining, and until the writer
// ends it every statement is refused (each would commit on its own) and a commit fails.
bool BeginTransaction(colErreurs& errors);
// The same, for a transaction that only reads: the read lock is taken by its first statement and
// other programs go on writing meanwhile.
bool BeginReadTransaction(colErreurs& errors);
bool CommitTransaction(colErreurs& errors);
bool RollBackTransaction(colErreurs& errors);
// The database file's full path without ".mdb"; without an open connection, error 91 or 3704.
QString GetDatabaseName(vb::Err* err = nullptr);

// A transaction that holds the write lock of the file from now to its commit or rollback: no other
// program commits meanwhile, so that what is read, copied and written in it is one state of the
// database. Joins a transaction that the engine holds already; without a connection, true. A
// read-only file or one that another program writes (after the busy wait): false with err.
bool BeginWriteTransaction(vb::Err* err);
// Whether the held connection's statements wait the engine's busy time for another program's lock
// (the default) or fail at once; without a connection, nothing.
void SetLockWait(bool wait);
// Whether filePath names the held connection's open file.
bool IsConnectionFile(const QString& filePath);
// The held connection's database into the database file at destination, page by page through the
// engine's online backup (DatabaseConnection::BackupTo: inside BeginWriteTransaction's transaction
// before it writes); the connection stays open. Without an open connection, error 91 or 3704.
bool BackupConnection(const QString& destination, vb::Err* err);
// The database file at source copied into the held connection's database the same way, under the
// engine's locks, outside any transaction; nothing of it is kept when it fails.
bool RestoreConnection(const QString& source, vb::Err* err);
// The named tables of the held connection's committed database, copied in one read transaction
// into the memory of a connection of the snapshot's own, where they stand for the file's tables of
// their names: one state of them to read at leisure, the file's read lock held for their copy
// alone, and nothing else of the database (its stored results) copied. Without an open
// connection, error 91 or 3704.
bool SnapshotTables(DatabaseConnection& snapshot, const QStringList& tables, vb::Err* err);

bool HasConnection();
bool InTransaction();

// --- Executor ---

// With a recordset the statement is a query and the recordset receives its rows (closed on
// failure); without, an action statement: rowsAffected receives the count and, when the switch
// was on at the opening, the statement and its values are traced. Parameters bind the "?"
// markers by position. Any failure, also without a connection, adds one record naming
// "ExecuteQueryString".
bool ExecuteQueryString(const QString& sql, colErreurs& errors, Recordset* recordset = nullptr,
                        const CommandParameters* parameters = nullptr, qint32* rowsAffected = nullptr);
// The kind and column each "?" of the statement meets, in the caller's order, as the executor
// converts a value for it; false, recorded as ExecuteQueryString records, when it cannot be
// prepared.
bool StatementMarkers(const QString& sql, QList<ColumnKind>& kinds, QStringList& columns, colErreurs& errors);
// An action statement run as ExecuteQueryString runs it, each value already in its stored form and
// bound as it is. While the trace is written it runs nothing and gives false without a record: the
// trace holds the values as given to ExecuteQueryString.
bool ExecuteStoredValues(const QString& sql, const std::vector<StoredValue>& values, colErreurs& errors);
// Whether the executor traces its action statements.
bool Tracing();
// A query whose rows are handed to visit one at a time, read straight from the engine (no
// snapshot); visit returns false to stop, which makes the result false and records nothing. A
// failure of the engine or the connection adds one record naming "ExecuteQueryString".
bool ForEachQueryRow(const QString& sql, colErreurs& errors, const CommandParameters* parameters,
                     const std::function<bool(const RowSource& row)>& visit);
// Appends one input parameter. adChar and adDBTimeStamp read the value as text: an empty text
// binds Null, a date text is converted by the locale's rules; a Null value is error 94 for them.
// Any other type binds the value unchanged.
bool AddCommandParameter(Command& command, const QString& name, qint32 type, qint32 direction,
                         const QVariant& value, vb::Err* err = nullptr);
void ClearCommandParameters(Command& command);
// The XML export's query runner: an empty text gives false and records nothing. With from, the
// query reads that connection (the export's snapshot) instead of the held one, and is not traced.
bool XMLGetDatabaseValues(const QString& sql, Recordset& recordset, colErreurs& errors,
                          DatabaseConnection* from = nullptr);
// The column's maximum: Empty when no row comes back, Null for an empty table.
bool GetMaxValue(const QString& tableName, const QString& columnName, QVariant& value, colErreurs& errors);
// The text between double quotes, each double quote inside doubled.
QString NormalizeStringFieldForAccess(const QString& text);

// The module's own direct statements, outside the executor: never traced, the caller records the
// failure under its own name. Without a connection, error 91. Parameters bind as the executor's.
bool ExecuteDirect(const QString& sql, Recordset* recordset, vb::Err* err,
                   const CommandParameters* parameters = nullptr);

// Closes and forgets the connection and the trace, as a new run starts (tests).
void ResetState();

} // namespace mdlDatabaseFunctions
