#pragma once
// One connection to a database file: opened read-write without ever creating the file, with the
// column kinds of its schema, a cache of prepared statements keyed by their text, and the
// statement runner under the executor.
#include "database/ColumnKinds.h"
#include "database/Command.h"
#include "database/StoredValue.h"
#include "platform/VbError.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

class Recordset;
class RowSource;
class SchemaKinds;

class DatabaseConnection
{
public:
    // The tag names the connection among Qt's connections (a counter makes each one unique).
    explicit DatabaseConnection(const QString& tag);
    ~DatabaseConnection();
    DatabaseConnection(const DatabaseConnection&) = delete;
    DatabaseConnection& operator=(const DatabaseConnection&) = delete;

    // A missing file, one that cannot be written, one that another connection locks, one that is
    // no database or holds no table: false with err, and nothing is created. With writeProbe the
    // file must take a write lock now (the engine opens read-only or locked files quietly); without
    // it a read-only file opens for reading only.
    bool Open(const QString& filePath, bool writeProbe, vb::Err* err);
    // A copy in memory of the committed state of the database file at filePath, made through the
    // engine's online backup in one step: the file's read lock is held for the copy alone, so that a
    // long reading of one state keeps no other program from committing. The copy is read like the
    // file (its column kinds are the file's) and is gone with the connection. FilePath() is empty.
    bool OpenSnapshot(const QString& filePath, vb::Err* err);
    // Closing writes the log back into the database file first, so that the last connection to
    // close leaves one whole file and no log beside it.
    void Close();
    bool IsOpen() const;
    QString FilePath() const;

    bool Begin(vb::Err* err);
    // Begins a transaction that holds the write lock at once, so that no other connection commits
    // until this one commits or rolls back. A read-only file: false with err naming it; a file that
    // another connection writes: false with err saying that the database is in use and why.
    bool BeginWrite(vb::Err* err);
    // The database file's committed state written page by page through the engine's online backup
    // into the database file at destination (created or overwritten). Inside BeginWrite's
    // transaction, before it wrote anything, that is what this connection sees, and no other
    // connection can change it meanwhile; after a write in it: false.
    bool BackupTo(const QString& destination, vb::Err* err);
    // The database file at source (what its log holds included) copied through the same backup
    // into the database file at destination, created or overwritten, with no log beside it.
    static bool CopyFileThroughBackup(const QString& source, const QString& destination, vb::Err* err);
    // Removes the log and journal files beside a database file that no connection has open: left
    // beside a file put in its place, they would be played into it.
    static void RemoveLogFiles(const QString& databasePath);
    // The database file at source copied into this connection's database through the same backup,
    // under the engine's locks: nothing of it is kept when it fails.
    bool RestoreFrom(const QString& source, vb::Err* err);
    bool Commit(vb::Err* err);
    bool Rollback(vb::Err* err);
    // Whether a statement waits the engine's busy time for another connection's lock (the default)
    // or fails at once.
    void SetLockWait(bool wait);
    // Whether the engine holds a transaction open now. It ends one by itself on some failures (a
    // full disk, an I/O error, a trigger's RAISE(ROLLBACK)), so only the engine can say.
    bool InTransaction() const;
    // Whether any connection of the process holds a transaction open now: no window may stand then.
    static bool AnyInTransaction();

    // Runs one statement of the program's dialect. With a recordset it is a query whose rows the
    // recordset receives (it stays closed on failure); without, an action statement whose row
    // count goes into rowsAffected when given.
    bool Execute(const QString& sql, const CommandParameters* parameters, Recordset* recordset,
                 qint32* rowsAffected, vb::Err* err);

    // The kind and the column of each "?" of the statement, in the caller's order: what Execute
    // converts a value to for it.
    bool MarkerKinds(const QString& sql, QList<ColumnKind>& kinds, QStringList& columns, vb::Err* err);
    // Runs one action statement with one value per "?", in the caller's order, each already in the
    // form Execute's conversion gives for its marker's kind: bound as it is.
    bool ExecuteStored(const QString& sql, const std::vector<StoredValue>& values, vb::Err* err);

    // Runs one query and hands its rows to visit one at a time, read straight from the engine while
    // the statement stands on each (no snapshot is made); visit returns false to stop, which makes
    // the result false with err untouched. The same text run meanwhile gets a statement of its own.
    using RowVisitor = std::function<bool(const RowSource& row)>;
    bool ForEachRow(const QString& sql, const CommandParameters* parameters, const RowVisitor& visit,
                    vb::Err* err);

    const SchemaKinds& Kinds() const;

    // Sees every statement that the engine started without error, in SQLite's dialect with its
    // values as they were bound, and whether it was a query. The program sets none; a caller outside
    // it (a recorder of a load, a count of its writes) sets one for as long as it looks.
    using StatementObserver = std::function<void(const QString& sql, const QVariantList& values, bool query)>;
    static void SetStatementObserver(StatementObserver observer);
    // ForEachRow through a snapshot of the whole result, as Execute reads it. The program sets it
    // never; a test loads both ways to compare what the objects hold.
    static void SetRowsThroughSnapshot(bool through);

private:
    void CheckpointLog();
    bool OpenDriver(const QString& databaseName, const QString& options, vb::Err* err);

    struct Private;
    std::unique_ptr<Private> d;
};
