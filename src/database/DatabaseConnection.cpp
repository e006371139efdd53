#include "database/DatabaseConnection.h"

#include "core/mdlResources.h"
#include "database/ColumnKinds.h"
#include "database/InsertStatementCheck.h"
#include "database/JetSql.h"
#include "database/Recordset.h"
#include "database/SqliteStatement.h"
#include "database/StatementRow.h"
#include "platform/WholeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

#include <cerrno>
#include <cstring>
#include <list>
#include <mutex>
#include <set>

#include <sqlite3.h>

namespace {

// How long a statement waits for another connection's lock before it fails: long enough to outlast
// another program's commit. In write-ahead-log mode readers never hold a writer, so only another
// writer is waited for.
constexpr int kBusyTimeoutMs = 5000;
// Prepared statements kept per connection; the program runs a few dozen distinct texts.
constexpr int kCacheSize = 64;
// The engine's page cache, in KiB: the one connection of a session keeps a whole network's pages
// instead of reading the same pages from the file again and again (it grows only as pages are read).
constexpr int kPageCacheKiB = 64 * 1024;

int g_connectionCounter = 0;

DatabaseConnection::StatementObserver& Observer()
{
    static DatabaseConnection::StatementObserver observer;
    return observer;
}

bool& RowsThroughSnapshot()
{
    static bool through = false;
    return through;
}

QString ErrorText(const QSqlError& error)
{
    const QString text = error.databaseText().trimmed();
    return text.isEmpty() ? error.text().trimmed() : text;
}

// A provider failure; engineCode is the engine's extended result code when the engine failed.
void RaiseProvider(vb::Err* err, const QString& text, int engineCode = 0)
{
    if (!err) return;
    err->raise(kProviderError, text);
    err->engineCode = engineCode;
}

// The engine's code behind a failure the driver reports: its own native code, else the
// connection's last one (the driver gives none for a failed commit).
int EngineCode(const QSqlError& error, sqlite3* handle)
{
    bool ok = false;
    const int native = error.nativeErrorCode().toInt(&ok);
    if (ok && native != 0) return native;
    return handle ? sqlite3_extended_errcode(handle) : 0;
}

bool FileWritable(const QString& filePath, vb::Err* err)
{
    if (platform::ownerMayWrite(filePath)) return true;
    RaiseProvider(err, QStringLiteral("The database file '") + filePath +
                           QStringLiteral("' is read-only and cannot be opened for writing."));
    return false;
}

// A single value as Single carries it: 7 significant digits.
QVariant AsSingle(const QVariant& value)
{
    bool ok = false;
    const double d = value.toDouble(&ok);
    if (!ok || value.userType() == QMetaType::QString || value.userType() == QMetaType::Bool) return value;
    return QString::number(double(float(d)), 'g', 7).toDouble();
}

constexpr qint32 kTextUniqueConflict = 41425;
constexpr qint32 kTextWriteLockRefused = 41680;

// The engine names the columns of the unique index a row met, not the row: the row is named by the
// first column the statement binds (the key an imported row carries first) and the value it gave
// the index's last column, as every refused value is named. Any other failure keeps its text.
QString UniqueConflictText(const QString& engineText, const QStringList& columns,
                           const CommandParameters* parameters)
{
    static const QString prefix = QStringLiteral("UNIQUE constraint failed: ");
    if (!engineText.startsWith(prefix) || !parameters || columns.isEmpty() ||
        columns.size() != parameters->size())
        return engineText;
    QString table;
    QStringList indexColumns;
    for (const QString& qualified : engineText.mid(prefix.size()).split(QStringLiteral(", "))) {
        const qsizetype dot = qualified.indexOf(QLatin1Char('.'));
        if (dot <= 0) return engineText;
        table = qualified.left(dot);
        indexColumns.append(qualified.mid(dot + 1));
    }
    const auto position = [&columns](const QString& column) {
        for (qsizetype i = 0; i < columns.size(); ++i)
            if (columns.at(i).compare(column, Qt::CaseInsensitive) == 0) return i;
        return qsizetype(-1);
    };
    const qsizetype last = position(indexColumns.last());
    if (last < 0 || columns.first().isEmpty()) return engineText;
    const auto text = [parameters](qsizetype i) {
        const QVariant& value = parameters->at(i).Value;
        return value.isNull() ? QString() : value.toString();
    };
    return mdlDatabaseFunctions::RefusedValueText(
        table, columns.first(), text(0), columns.at(last), text(last),
        mdlResources::GetResString(kTextUniqueConflict, {QStringLiteral("%Columns%")},
                                   {indexColumns.join(QStringLiteral(", "))}));
}

struct CachedStatement
{
    JetSql::Translation translation;
    SqliteStatement statement;
    bool resultKnown = false;
    QStringList fieldNames;
    QList<ColumnKind> fieldKinds;
    size_t lastValueCount = 0; // of the previous result: room made at once for the next one
    bool busy = false;         // stepped row by row by ForEachRow, whose visitor runs meanwhile
};

} // namespace

struct DatabaseConnection::Private
{
    QString tag;
    QString name;
    QString path;
    bool open = false;
    QSqlDatabase db;
    sqlite3* handle = nullptr; // the driver's own connection, for the prepared statements
    int changesAtBegin = 0;    // the engine's count of changed rows when BeginWrite's transaction began
    SchemaKinds kinds;

    // Least recently used first.
    std::list<QString> order;
    QHash<QString, std::pair<std::list<QString>::iterator, std::shared_ptr<CachedStatement>>> cache;

    void ClearCache()
    {
        cache.clear();
        order.clear();
    }

    bool Run(const QString& sql, vb::Err* err, QVariant* firstValue = nullptr)
    {
        QSqlQuery q(db);
        if (!q.exec(sql)) {
            RaiseProvider(err, ErrorText(q.lastError()), EngineCode(q.lastError(), handle));
            return false;
        }
        if (firstValue) *firstValue = q.next() ? q.value(0) : QVariant();
        return true;
    }

    bool ReadKinds(vb::Err* err)
    {
        kinds.Clear();
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("SELECT m.name, p.name, p.type FROM sqlite_master AS m "
                                   "JOIN pragma_table_info(m.name) AS p "
                                   "WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"))) {
            RaiseProvider(err, ErrorText(q.lastError()), EngineCode(q.lastError(), handle));
            return false;
        }
        while (q.next())
            kinds.AddColumn(q.value(0).toString(), q.value(1).toString(),
                            KindFromDeclaredType(q.value(2).toString()));
        if (q.lastError().isValid()) {
            RaiseProvider(err, ErrorText(q.lastError()), EngineCode(q.lastError(), handle));
            return false;
        }
        return true;
    }

    std::shared_ptr<CachedStatement> Statement(const QString& sql, vb::Err* err)
    {
        const auto it = cache.find(sql);
        const bool stepping = it != cache.end() && it->second->busy;
        if (it != cache.end() && !stepping) {
            order.splice(order.end(), order, it->first);
            return it->second;
        }
        auto entry = std::make_shared<CachedStatement>();
        entry->translation = JetSql::Translate(sql, kinds);
        if (entry->translation.trailingText) {
            RaiseProvider(err, QStringLiteral("Characters found after end of SQL statement."));
            return nullptr;
        }
        QString error;
        if (!entry->statement.Prepare(handle, entry->translation.sql, error)) {
            RaiseProvider(err, error, entry->statement.FailedCode());
            return nullptr;
        }
        // The same text run while its cached statement stands on a row: this one is not kept.
        if (stepping) return entry;
        if (int(cache.size()) >= kCacheSize) {
            cache.remove(order.front());
            order.pop_front();
        }
        order.push_back(sql);
        cache.insert(sql, {std::prev(order.end()), entry});
        return entry;
    }

    void LearnResult(CachedStatement& entry)
    {
        const SqliteStatement& statement = entry.statement;
        entry.fieldNames.clear();
        entry.fieldKinds.clear();
        for (int i = 0; i < statement.ColumnCount(); ++i) {
            const QString name = statement.ColumnName(i);
            entry.fieldNames.append(name);
            ColumnKind kind = kinds.KindInTables({}, name);
            // A renamed column still carries its declared Boolean type.
            if (kind == ColumnKind::Unknown &&
                KindFromDeclaredType(statement.DeclaredType(i)) == ColumnKind::Boolean)
                kind = ColumnKind::Boolean;
            entry.fieldKinds.append(kind);
        }
        entry.resultKnown = true;
    }
};

namespace {

struct LiveConnections
{
    std::mutex mutex;
    std::set<const DatabaseConnection*> connections;
};

LiveConnections& Live()
{
    static LiveConnections live;
    return live;
}

} // namespace

DatabaseConnection::DatabaseConnection(const QString& tag) : d(std::make_unique<Private>())
{
    d->tag = tag;
    LiveConnections& live = Live();
    const std::lock_guard<std::mutex> lock(live.mutex);
    live.connections.insert(this);
}

DatabaseConnection::~DatabaseConnection()
{
    {
        LiveConnections& live = Live();
        const std::lock_guard<std::mutex> lock(live.mutex);
        live.connections.erase(this);
    }
    Close();
}

bool DatabaseConnection::AnyInTransaction()
{
    LiveConnections& live = Live();
    const std::lock_guard<std::mutex> lock(live.mutex);
    for (const DatabaseConnection* connection : live.connections)
        if (connection->InTransaction()) return true;
    return false;
}

namespace {

// A process ended inside a write transaction before the engine wrote any page of the database
// leaves a journal whose header is still zeros. The engine never plays such a journal back (only a
// journal whose first byte is not zero is hot) and never removes it. Called with the write lock
// held: no other connection is then writing, so the journal is no one's and nothing is lost. A
// journal with a header was played back and removed by the engine when the lock was taken.
void RemoveUnwrittenJournal(const QString& databasePath)
{
    QFile journal(databasePath + QStringLiteral("-journal"));
    if (!journal.open(QIODevice::ReadOnly)) return;
    char first = 1;
    const bool unwritten = journal.read(&first, 1) == 1 && first == 0;
    journal.close();
    if (unwritten) journal.remove();
}

} // namespace

bool DatabaseConnection::Open(const QString& filePath, bool writeProbe, vb::Err* err)
{
    Close();
    const QFileInfo info(filePath);
    if (!info.exists() || !info.isFile()) {
        RaiseProvider(err, QStringLiteral("Could not find file '") + filePath + QStringLiteral("'."));
        return false;
    }
    if (writeProbe && !FileWritable(filePath, err)) return false;

    // "mode=rw": the engine would otherwise create a missing file. A read-only file opened without
    // the probe is opened for reading only, so that the engine refuses writes to it whoever runs.
    const bool readOnly = !writeProbe && !FileWritable(filePath, nullptr);
    if (!OpenDriver(QUrl::fromLocalFile(info.absoluteFilePath()).toString(QUrl::FullyEncoded) +
                        (readOnly ? QStringLiteral("?mode=ro") : QStringLiteral("?mode=rw")),
                    QStringLiteral("QSQLITE_OPEN_URI;"), err))
        return false;

    bool ok = true;
    if (writeProbe) {
        // Write-ahead log: readers and one writer go on together, each reader on its one state.
        QVariant mode;
        ok = d->Run(QStringLiteral("PRAGMA journal_mode=WAL"), err, &mode);
        if (ok && mode.toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0) {
            RaiseProvider(err, QStringLiteral("The journal mode of the database cannot be set."));
            ok = false;
        }
        // A read-only or locked file opens without complaint: only taking the write lock tells.
        ok = ok && d->Run(QStringLiteral("BEGIN IMMEDIATE"), err);
        if (ok) RemoveUnwrittenJournal(info.absoluteFilePath());
        ok = ok && d->Run(QStringLiteral("ROLLBACK"), err);
    }
    // The writers delete dependent rows themselves and "none" is stored as -1, so no relation is
    // enforced by the engine.
    ok = ok && d->Run(QStringLiteral("PRAGMA foreign_keys=OFF"), err);
    ok = ok && d->Run(QStringLiteral("PRAGMA cache_size=-") + QString::number(kPageCacheKiB), err);
    ok = ok && d->ReadKinds(err);
    if (ok && d->kinds.TableCount() == 0) {
        RaiseProvider(err,
                      QStringLiteral("Unrecognized database format '") + filePath + QStringLiteral("'."));
        ok = false;
    }
    if (!ok) {
        Close();
        return false;
    }
    d->path = info.absoluteFilePath();
    d->open = true;
    return true;
}

namespace {

// Every page of one connection's main database into another's, in one step: between steps another
// connection's commit would make the engine start the copy again.
bool CopyPages(sqlite3* to, sqlite3* from, vb::Err* err)
{
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (!backup) {
        RaiseProvider(err, QString::fromUtf8(sqlite3_errmsg(to)));
        return false;
    }
    const int stepped = sqlite3_backup_step(backup, -1);
    const int finished = sqlite3_backup_finish(backup);
    if (stepped == SQLITE_DONE && finished == SQLITE_OK) return true;
    const int failed = stepped != SQLITE_DONE ? stepped : finished;
    // A full disk in the system's own words, as a file copy says it.
    RaiseProvider(err,
                  (failed & 0xff) == SQLITE_FULL ? QString::fromLocal8Bit(std::strerror(ENOSPC))
                                                 : QString::fromUtf8(sqlite3_errstr(failed)),
                  failed);
    return false;
}

// A connection of the engine's own to another database file, closed with the object.
struct PlainConnection
{
    sqlite3* handle = nullptr;
    ~PlainConnection() { sqlite3_close_v2(handle); }
    bool Open(const QString& path, int flags, vb::Err* err)
    {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &handle, flags, nullptr) == SQLITE_OK)
            return true;
        RaiseProvider(err,
                      (handle ? QString::fromUtf8(sqlite3_errmsg(handle)) : QStringLiteral("out of memory")) +
                          QStringLiteral(" '") + path + QLatin1Char('\''));
        return false;
    }
};

} // namespace

bool DatabaseConnection::OpenDriver(const QString& databaseName, const QString& options, vb::Err* err)
{
    d->name = d->tag + QLatin1Char('#') + QString::number(++g_connectionCounter);
    d->db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), d->name);
    if (!d->db.isValid()) {
        RaiseProvider(err, QStringLiteral("The SQLite driver is not available."));
        Close();
        return false;
    }
    d->db.setDatabaseName(databaseName);
    d->db.setConnectOptions(options + QStringLiteral("QSQLITE_BUSY_TIMEOUT=") +
                            QString::number(kBusyTimeoutMs));
    if (!d->db.open()) {
        RaiseProvider(err, ErrorText(d->db.lastError()), EngineCode(d->db.lastError(), d->handle));
        Close();
        return false;
    }
    const QVariant handle = d->db.driver()->handle();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
        d->handle = *static_cast<sqlite3* const*>(handle.constData());
    if (!d->handle) {
        RaiseProvider(err, QStringLiteral("The SQLite driver gives no connection handle."));
        Close();
        return false;
    }
    // Failures carry the engine's extended codes (a full disk, a busy file, a locked table).
    sqlite3_extended_result_codes(d->handle, 1);
    return true;
}

bool DatabaseConnection::OpenSnapshot(const QString& filePath, vb::Err* err)
{
    Close();
    if (!QFileInfo(filePath).isFile()) {
        RaiseProvider(err, QStringLiteral("Could not find file '") + filePath + QStringLiteral("'."));
        return false;
    }
    if (!OpenDriver(QStringLiteral(":memory:"), QString(), err)) return false;
    PlainConnection source;
    bool ok = source.Open(filePath, SQLITE_OPEN_READONLY, err);
    if (ok) sqlite3_busy_timeout(source.handle, kBusyTimeoutMs);
    ok = ok && CopyPages(d->handle, source.handle, err) && d->ReadKinds(err);
    if (!ok) {
        Close();
        return false;
    }
    d->path.clear();
    d->open = true;
    return true;
}

void DatabaseConnection::Close()
{
    // The statements go first: the engine keeps a connection open while one is left.
    d->ClearCache();
    CheckpointLog();
    d->handle = nullptr;
    d->open = false;
    if (d->name.isEmpty()) return;
    if (d->db.isOpen()) d->db.close();
    d->db = QSqlDatabase();
    QSqlDatabase::removeDatabase(d->name);
    d->name.clear();
}

void DatabaseConnection::CheckpointLog()
{
    // The log written back into the database and emptied. Another program reading or writing keeps
    // its part of it: that is not waited for, and the last connection's close removes the log.
    if (!d->handle || d->path.isEmpty() || InTransaction()) return;
    sqlite3_busy_timeout(d->handle, 0);
    sqlite3_wal_checkpoint_v2(d->handle, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    sqlite3_busy_timeout(d->handle, kBusyTimeoutMs);
}

bool DatabaseConnection::IsOpen() const
{
    return d->open;
}

QString DatabaseConnection::FilePath() const
{
    return d->path;
}

const SchemaKinds& DatabaseConnection::Kinds() const
{
    return d->kinds;
}

void DatabaseConnection::SetStatementObserver(StatementObserver observer)
{
    Observer() = std::move(observer);
}

void DatabaseConnection::SetRowsThroughSnapshot(bool through)
{
    RowsThroughSnapshot() = through;
}

namespace {

bool Closed(vb::Err* err)
{
    if (err)
        err->raise(adErrObjectClosed, QStringLiteral("Operation is not allowed when the object is closed."));
    return false;
}

} // namespace

bool DatabaseConnection::Begin(vb::Err* err)
{
    if (!d->open) return Closed(err);
    if (d->db.transaction()) return true;
    RaiseProvider(err, ErrorText(d->db.lastError()), EngineCode(d->db.lastError(), d->handle));
    return false;
}

bool DatabaseConnection::BeginWrite(vb::Err* err)
{
    if (!d->open) return Closed(err);
    if (!FileWritable(d->path, err)) return false;
    if (d->Run(QStringLiteral("BEGIN IMMEDIATE"), err)) {
        d->changesAtBegin = sqlite3_total_changes(d->handle);
        return true;
    }
    // Told in the user's language, the engine's own words after.
    if (err)
        err->description = mdlResources::GetResString(kTextWriteLockRefused, {QStringLiteral("%Reason%")},
                                                      {err->description});
    return false;
}

void DatabaseConnection::SetLockWait(bool wait)
{
    if (d->open && d->handle) sqlite3_busy_timeout(d->handle, wait ? kBusyTimeoutMs : 0);
}

bool DatabaseConnection::BackupTo(const QString& destination, vb::Err* err)
{
    if (!d->open) return Closed(err);
    // The engine copies from no connection inside a write transaction: the pages are read by a
    // second connection of this program. While this one holds the write lock and has written
    // nothing in it, what that connection reads is what this one sees.
    if (InTransaction() && sqlite3_total_changes(d->handle) != d->changesAtBegin) {
        RaiseProvider(err, QStringLiteral("The database cannot be copied once its transaction has written."));
        return false;
    }
    return CopyFileThroughBackup(d->path, destination, err);
}

bool DatabaseConnection::CopyFileThroughBackup(const QString& source, const QString& destination,
                                               vb::Err* err)
{
    // Read through the engine, the copy holds what the source's log holds too.
    PlainConnection from;
    if (!from.Open(source, SQLITE_OPEN_READONLY, err)) return false;
    sqlite3_busy_timeout(from.handle, kBusyTimeoutMs);
    PlainConnection copy;
    if (!copy.Open(destination, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, err)) return false;
    // The copy is a new file that only this copy writes: no journal beside it.
    sqlite3_exec(copy.handle, "PRAGMA journal_mode=OFF", nullptr, nullptr, nullptr);
    return CopyPages(copy.handle, from.handle, err);
}

void DatabaseConnection::RemoveLogFiles(const QString& databasePath)
{
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        QFile::remove(databasePath + QLatin1String(suffix));
}

bool DatabaseConnection::RestoreFrom(const QString& source, vb::Err* err)
{
    if (!d->open) return Closed(err);
    if (!FileWritable(d->path, err)) return false;
    PlainConnection copy;
    if (!copy.Open(source, SQLITE_OPEN_READONLY, err)) return false;
    d->ClearCache();
    // The schema may differ from the one the kinds were read from.
    return CopyPages(d->handle, copy.handle, err) && d->ReadKinds(err);
}

bool DatabaseConnection::Commit(vb::Err* err)
{
    if (!d->open) return Closed(err);
    if (d->db.commit()) return true;
    RaiseProvider(err, ErrorText(d->db.lastError()), EngineCode(d->db.lastError(), d->handle));
    return false;
}

bool DatabaseConnection::Rollback(vb::Err* err)
{
    if (!d->open) return Closed(err);
    if (d->db.rollback()) return true;
    RaiseProvider(err, ErrorText(d->db.lastError()), EngineCode(d->db.lastError(), d->handle));
    return false;
}

bool DatabaseConnection::InTransaction() const
{
    return d->open && d->handle && sqlite3_get_autocommit(d->handle) == 0;
}

namespace {

// The statement back at its start, its values bound and stepped to its first row (hasRow), the
// observer told; false with err.
bool StartStatement(CachedStatement& entry, const CommandParameters* parameters, bool query, bool& hasRow,
                    vb::Err* err)
{
    const JetSql::Translation& tr = entry.translation;
    SqliteStatement& statement = entry.statement;
    const DatabaseConnection::StatementObserver& observer = Observer();
    QVariantList observed;
    const int given = parameters ? int(parameters->size()) : 0;
    if (given != tr.markerCount) {
        if (err)
            err->raise(kParameterCountError, QStringLiteral("The statement has %1 parameter marker(s) and %2 "
                                                            "value(s) were given.")
                                                 .arg(tr.markerCount)
                                                 .arg(given));
        return false;
    }
    statement.Reset();
    QString error;
    for (int j = 0; j < tr.bindOrder.size(); ++j) {
        const int index = tr.bindOrder.at(j);
        const CommandParameter& p = parameters->at(index);
        const QVariant value = p.Type == adSingle ? AsSingle(p.Value) : p.Value;
        QVariant bound;
        if (!ToStorage(value, tr.markerKind.at(index), tr.markerColumn.at(index), bound, err)) return false;
        if (!statement.Bind(j, bound, error)) {
            RaiseProvider(err, error, statement.FailedCode());
            return false;
        }
        if (observer) observed.append(bound);
    }
    hasRow = false;
    if (!statement.Step(hasRow, error)) {
        RaiseProvider(err, UniqueConflictText(error, tr.markerColumn, parameters), statement.FailedCode());
        return false;
    }
    if (observer) observer(tr.sql, observed, query);
    return true;
}

} // namespace

bool DatabaseConnection::Execute(const QString& sql, const CommandParameters* parameters,
                                 Recordset* recordset, qint32* rowsAffected, vb::Err* err)
{
    if (recordset) recordset->Close();
    if (!d->open) return Closed(err);
    const std::shared_ptr<CachedStatement> entry = d->Statement(sql, err);
    if (!entry) return false;
    const JetSql::Translation& tr = entry->translation;
    SqliteStatement& statement = entry->statement;
    bool hasRow = false;
    if (!StartStatement(*entry, parameters, recordset != nullptr, hasRow, err)) return false;
    QString error;
    if (!recordset) {
        while (hasRow) {
            if (!statement.Step(hasRow, error)) {
                RaiseProvider(err, error, statement.FailedCode());
                return false;
            }
        }
        if (rowsAffected) *rowsAffected = statement.Changes();
        statement.Reset();
        if (tr.changesSchema) {
            // Other texts may name what changed: prepare them anew with the new kinds.
            d->ClearCache();
            return d->ReadKinds(err);
        }
        return true;
    }

    if (!entry->resultKnown) d->LearnResult(*entry);
    const int fields = int(entry->fieldKinds.size());
    std::vector<QVariant> values;
    values.reserve(entry->lastValueCount);
    while (hasRow) {
        for (int i = 0; i < fields; ++i)
            values.push_back(statement.Value(i, entry->fieldKinds.at(i)));
        if (!statement.Step(hasRow, error)) {
            RaiseProvider(err, error, statement.FailedCode());
            return false;
        }
    }
    statement.Reset();
    entry->lastValueCount = values.size();
    recordset->Open(entry->fieldNames, std::move(values));
    return true;
}

bool DatabaseConnection::MarkerKinds(const QString& sql, QList<ColumnKind>& kinds, QStringList& columns,
                                     vb::Err* err)
{
    if (!d->open) return Closed(err);
    const std::shared_ptr<CachedStatement> entry = d->Statement(sql, err);
    if (!entry) return false;
    kinds = entry->translation.markerKind;
    columns = entry->translation.markerColumn;
    return true;
}

bool DatabaseConnection::ExecuteStored(const QString& sql, const std::vector<StoredValue>& values,
                                       vb::Err* err)
{
    if (!d->open) return Closed(err);
    const std::shared_ptr<CachedStatement> entry = d->Statement(sql, err);
    if (!entry) return false;
    const JetSql::Translation& tr = entry->translation;
    SqliteStatement& statement = entry->statement;
    if (int(values.size()) != tr.markerCount) {
        if (err)
            err->raise(kParameterCountError, QStringLiteral("The statement has %1 parameter marker(s) and %2 "
                                                            "value(s) were given.")
                                                 .arg(tr.markerCount)
                                                 .arg(values.size()));
        return false;
    }
    if (tr.changesSchema) {
        RaiseProvider(err, QStringLiteral("Only a statement that changes rows takes stored values."));
        return false;
    }
    statement.Reset();
    QString error;
    for (int j = 0; j < tr.bindOrder.size(); ++j)
        if (!statement.Bind(j, values[size_t(tr.bindOrder.at(j))], error)) {
            RaiseProvider(err, error, statement.FailedCode());
            return false;
        }
    const auto asParameters = [&values, &tr]() {
        CommandParameters parameters;
        for (size_t i = 0; i < values.size(); ++i) {
            CommandParameter p;
            p.Name = tr.markerColumn.value(int(i));
            p.Value = values[i].ToVariant();
            parameters.append(p);
        }
        return parameters;
    };
    bool hasRow = false;
    if (!statement.Step(hasRow, error)) {
        const CommandParameters parameters = asParameters();
        RaiseProvider(err, UniqueConflictText(error, tr.markerColumn, &parameters), statement.FailedCode());
        return false;
    }
    if (const DatabaseConnection::StatementObserver& observer = Observer()) {
        QVariantList observed;
        for (const int index : tr.bindOrder)
            observed.append(values[size_t(index)].ToVariant());
        observer(tr.sql, observed, false);
    }
    while (hasRow)
        if (!statement.Step(hasRow, error)) {
            RaiseProvider(err, error, statement.FailedCode());
            return false;
        }
    statement.Reset();
    return true;
}

bool DatabaseConnection::ForEachRow(const QString& sql, const CommandParameters* parameters,
                                    const RowVisitor& visit, vb::Err* err)
{
    if (RowsThroughSnapshot()) {
        Recordset rs;
        if (!Execute(sql, parameters, &rs, nullptr, err)) return false;
        for (; !rs.Eof(); rs.MoveNext())
            if (!visit(rs)) return false;
        return true;
    }
    if (!d->open) return Closed(err);
    const std::shared_ptr<CachedStatement> entry = d->Statement(sql, err);
    if (!entry) return false;
    bool hasRow = false;
    if (!StartStatement(*entry, parameters, true, hasRow, err)) return false;
    if (!entry->resultKnown) d->LearnResult(*entry);
    entry->busy = true;
    const StatementRow row(entry->statement, entry->fieldNames, entry->fieldKinds);
    QString error;
    bool ok = true;
    while (ok && hasRow) {
        ok = visit(row);
        if (ok && !entry->statement.Step(hasRow, error)) {
            RaiseProvider(err, error, entry->statement.FailedCode());
            ok = false;
        }
    }
    entry->statement.Reset();
    entry->busy = false;
    return ok;
}
