#include "database/mdlDatabaseFunctions.h"

#include "core/colErreurs.h"
#include "core/mdlMain.h"
#include "database/ColumnKinds.h"
#include "database/Command.h"
#include "database/DatabaseConnection.h"
#include "database/Recordset.h"
#include "model/mdlFunctions.h"
#include "platform/AnsiText.h"
#include "platform/ProgramFolder.h"
#include "platform/Registry.h"
#include "platform/SystemLocale.h"
#include "platform/Vb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <memory>

namespace mdlDatabaseFunctions {

namespace {

const QString kModule = QStringLiteral("mdlDatabaseFunctions");
const QString kDataSourceRoot = QStringLiteral("SOFTWARE\\ODBC\\ODBC.INI\\");

struct State
{
    std::unique_ptr<DatabaseConnection> connection; // held from the first successful open
    // Open when the switch was on as the connection opened: a change takes effect at the next open.
    std::unique_ptr<QFile> trace;
    bool inTransaction = false;
    // The engine ended the program's transaction by itself. The statements that the writer still
    // runs would each commit on their own, so none runs until the transaction is ended.
    bool transactionLost = false;
};

// Never destroyed: the connection must not outlive Qt's own statics at exit.
State& S()
{
    static State* state = new State;
    return *state;
}

void Record(colErreurs& errors, const vb::Err& err, const QString& procedure)
{
    errors.AddRuntime(err, kModule, procedure);
}

// The engine ends a transaction by itself on some failures (a full disk, an I/O error, a
// trigger's RAISE(ROLLBACK)): after a failed statement the flag follows the engine.
void FollowEngineAfterFailure(State& s)
{
    const bool engine = s.connection && s.connection->InTransaction();
    if (s.inTransaction && !engine) s.transactionLost = true;
    s.inTransaction = engine;
}

// At a begin, a commit or a rollback the transaction that the engine ended is over too.
void FollowEngine(State& s)
{
    s.transactionLost = false;
    s.inTransaction = s.connection && s.connection->InTransaction();
}

bool RefuseInLostTransaction(const State& s, vb::Err* err)
{
    if (!s.transactionLost) return false;
    if (err)
        err->raise(kProviderError, QStringLiteral("The database engine has ended the transaction; nothing "
                                                  "more runs in it until it is rolled back."));
    return true;
}

// The database file that the data-source entry names.
bool ResolveDataSource(const QString& dataSourceName, QString& path, vb::Err* err)
{
    const std::optional<platform::RegValue> dbq = platform::Registry::QueryValue(
        platform::RegRoot::HKEY_LOCAL_MACHINE, kDataSourceRoot + dataSourceName, QStringLiteral("DBQ"));
    if (!dbq || dbq->type == platform::RegType::Dword || dbq->text.trimmed().isEmpty()) {
        err->raise(kProviderError,
                   QStringLiteral("Data source name not found and no default driver specified (") +
                       dataSourceName + QStringLiteral(")."));
        return false;
    }
    path = platform::nativePath(dbq->text.trimmed());
    return true;
}

QString TraceFilePath()
{
    return QDir(mdlMain::GetInstallFolder()).filePath(QStringLiteral("Log.txt"));
}

bool OpenTrace(std::unique_ptr<QFile>& trace, vb::Err* err)
{
    const QString path = TraceFilePath();
    trace = std::make_unique<QFile>(path);
    // Append only: the trace is never truncated.
    if (trace->open(QIODevice::WriteOnly | QIODevice::Append)) return true;
    const int number = QFileInfo(path).absoluteDir().exists() ? 75 : 76;
    err->raise(number, vb::errorDescription(number) + QStringLiteral(" '") + path + QLatin1Char('\''));
    trace.reset();
    return false;
}

QString TraceValue(const QVariant& value)
{
    return vb::IsNull(value) ? QStringLiteral("Null") : vb::CStr(value);
}

bool WriteTrace(const QString& sql, const CommandParameters* parameters, vb::Err* err)
{
    State& s = S();
    QString line = NowText() + QStringLiteral(" : ") + sql;
    if (parameters) {
        QStringList values;
        values.reserve(parameters->size());
        for (const CommandParameter& p : *parameters)
            values.append(TraceValue(p.Value));
        line += QStringLiteral(" (") + values.join(QLatin1Char(';')) + QLatin1Char(')');
    }
    line += QStringLiteral("\r\n");
    const QByteArray bytes = platform::toCodePage(line, platform::ansiCodePage());
    if (s.trace && s.trace->write(bytes) == bytes.size() && s.trace->flush()) return true;
    err->raise(57, vb::errorDescription(57) + QStringLiteral(" '") + TraceFilePath() + QLatin1Char('\''));
    return false;
}

bool IsPlainName(const QString& name)
{
    if (name.isEmpty() || !(name.at(0).isLetter() || name.at(0) == QLatin1Char('_'))) return false;
    for (const QChar c : name)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_'))) return false;
    return true;
}

} // namespace

bool OpenDatabaseConnection(colErreurs& errors, bool writeProbe)
{
    State& s = S();
    vb::Err err;
    QString path;
    if (!ResolveDataSource(mdlMain::GetDataSourceName(false), path, &err)) {
        Record(errors, err, QStringLiteral("OpenDatabaseConnection"));
        return false;
    }
    auto connection = std::make_unique<DatabaseConnection>(kModule);
    if (!connection->Open(path, writeProbe, &err)) {
        Record(errors, err, QStringLiteral("OpenDatabaseConnection"));
        return false;
    }
    // The switch is read here only: a window that changes it while connected changes the next
    // connection, never the statements of this one.
    std::unique_ptr<QFile> trace;
    if (mdlFunctions::RunWithLogFile() && !OpenTrace(trace, &err)) {
        // The new connection is released; what was held stays.
        Record(errors, err, QStringLiteral("OpenDatabaseConnection"));
        return false;
    }
    s.trace = std::move(trace);
    // Releasing the earlier connection ends whatever transaction it had.
    s.connection = std::move(connection);
    s.inTransaction = false;
    s.transactionLost = false;
    return true;
}

bool CloseDatabaseConnection(colErreurs& /*errors*/)
{
    State& s = S();
    if (s.connection) s.connection->Close();
    s.inTransaction = false;
    s.transactionLost = false;
    if (s.trace) {
        s.trace->close();
        s.trace.reset();
    }
    return true;
}

namespace {

bool Begin(colErreurs& errors, bool write)
{
    State& s = S();
    if (!s.connection) return true;
    // Joins only a transaction that the engine still holds.
    FollowEngine(s);
    if (s.inTransaction) return true;
    vb::Err err;
    const bool begun = write ? s.connection->BeginWrite(&err) : s.connection->Begin(&err);
    FollowEngine(s);
    if (begun) return true;
    Record(errors, err, QStringLiteral("BeginTransaction"));
    return false;
}

} // namespace

bool BeginTransaction(colErreurs& errors)
{
    // The write lock at once, waited for: a read state that turned into a write later would fail
    // at once once another program had committed since it began.
    return Begin(errors, true);
}

bool BeginReadTransaction(colErreurs& errors)
{
    return Begin(errors, false);
}

bool CommitTransaction(colErreurs& errors)
{
    State& s = S();
    if (!s.connection) return true;
    vb::Err err;
    // The engine undid the work when it ended the transaction: nothing of it is committed.
    if (RefuseInLostTransaction(s, &err)) {
        FollowEngine(s);
        Record(errors, err, QStringLiteral("CommitTransaction"));
        return false;
    }
    FollowEngine(s);
    if (!s.inTransaction) return true;
    const bool committed = s.connection->Commit(&err);
    FollowEngine(s);
    if (committed) return true;
    Record(errors, err, QStringLiteral("CommitTransaction"));
    return false;
}

bool RollBackTransaction(colErreurs& errors)
{
    State& s = S();
    if (!s.connection) return true;
    FollowEngine(s);
    if (!s.inTransaction) return true;
    vb::Err err;
    const bool rolledBack = s.connection->Rollback(&err);
    FollowEngine(s);
    if (rolledBack) return true;
    Record(errors, err, QStringLiteral("RollBackTransaction"));
    return false;
}

QString GetDatabaseName(vb::Err* err)
{
    const State& s = S();
    if (!s.connection) {
        if (err) err->raise(vb::errObjectNotSet);
        return QString();
    }
    if (!s.connection->IsOpen()) {
        if (err)
            err->raise(adErrObjectClosed,
                       QStringLiteral("Operation is not allowed when the object is closed."));
        return QString();
    }
    QString path = s.connection->FilePath();
    if (path.endsWith(QLatin1String(".mdb"), Qt::CaseInsensitive)) path.chop(4);
    return path;
}

bool BeginWriteTransaction(vb::Err* err)
{
    State& s = S();
    if (!s.connection) return true;
    FollowEngine(s);
    if (s.inTransaction) return true;
    const bool begun = s.connection->BeginWrite(err);
    FollowEngine(s);
    return begun;
}

void SetLockWait(bool wait)
{
    if (S().connection) S().connection->SetLockWait(wait);
}

bool IsConnectionFile(const QString& filePath)
{
    const State& s = S();
    return s.connection && s.connection->IsOpen() &&
           QFileInfo(filePath).canonicalFilePath() == QFileInfo(s.connection->FilePath()).canonicalFilePath();
}

namespace {

bool OpenConnection(vb::Err* err)
{
    vb::Err closed;
    GetDatabaseName(&closed);
    if (!closed) return true;
    if (err) *err = closed;
    return false;
}

} // namespace

bool BackupConnection(const QString& destination, vb::Err* err)
{
    if (!OpenConnection(err)) return false;
    return S().connection->BackupTo(destination, err);
}

bool RestoreConnection(const QString& source, vb::Err* err)
{
    if (!OpenConnection(err)) return false;
    State& s = S();
    const bool restored = s.connection->RestoreFrom(source, err);
    FollowEngine(s);
    return restored;
}

namespace {

// The table copied into a temporary table of its name and definition, which hides the file's.
bool CopyTable(DatabaseConnection& snapshot, const QString& table, vb::Err* err)
{
    Command command;
    Recordset definition;
    if (!AddCommandParameter(command, QStringLiteral("name"), adChar, adParamInput, table, err) ||
        !snapshot.Execute(
            QStringLiteral("SELECT sql FROM main.sqlite_master WHERE type = 'table' AND name = ?"),
            &command.Parameters, &definition, nullptr, err))
        return false;
    const QString created = QStringLiteral("CREATE TABLE ");
    // A table the database lacks is not copied: the query that reads it fails as it would on the file.
    if (definition.Eof()) return true;
    const QString sql = vb::CStr(definition.Fields(0));
    if (!sql.startsWith(created, Qt::CaseInsensitive)) {
        if (err) err->raise(vb::errInvalidCall, QStringLiteral("Not a table's definition: ") + sql);
        return false;
    }
    // The names are the program's own, never a file's; quoted all the same.
    const QString quoted = QLatin1Char('"') +
                           QString(table).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
                           QLatin1Char('"');
    return snapshot.Execute(QStringLiteral("CREATE TEMP TABLE ") + sql.mid(created.size()), nullptr, nullptr,
                            nullptr, err) &&
           snapshot.Execute(QStringLiteral("INSERT INTO temp.") + quoted +
                                QStringLiteral(" SELECT * FROM main.") + quoted,
                            nullptr, nullptr, nullptr, err);
}

} // namespace

bool SnapshotTables(DatabaseConnection& snapshot, const QStringList& tables, vb::Err* err)
{
    if (!OpenConnection(err)) return false;
    if (!snapshot.Open(S().connection->FilePath(), false, err)) return false;
    bool ok =
        snapshot.Execute(QStringLiteral("PRAGMA temp_store = MEMORY"), nullptr, nullptr, nullptr, err) &&
        snapshot.Begin(err);
    for (const QString& table : tables)
        ok = ok && CopyTable(snapshot, table, err);
    // The read lock goes with the transaction: the copies are read without it.
    ok = ok && snapshot.Commit(err);
    if (!ok) snapshot.Close();
    return ok;
}

bool HasConnection()
{
    return S().connection != nullptr;
}

bool InTransaction()
{
    return S().inTransaction;
}

namespace {

// A statement runs only on an open connection outside a transaction the engine has lost: running
// nothing and reporting success would let a writer believe its rows were stored.
bool ReadyToRun(const State& s, colErreurs& errors)
{
    vb::Err err;
    if (!s.connection)
        err.raise(vb::errObjectNotSet, QStringLiteral("No database connection is open."));
    else if (!RefuseInLostTransaction(s, &err))
        return true;
    Record(errors, err, QStringLiteral("ExecuteQueryString"));
    return false;
}

} // namespace

bool ExecuteQueryString(const QString& sql, colErreurs& errors, Recordset* recordset,
                        const CommandParameters* parameters, qint32* rowsAffected)
{
    State& s = S();
    vb::Err err;
    if (recordset) recordset->Close();
    if (!ReadyToRun(s, errors)) return false;
    if (!s.connection->Execute(sql, parameters, recordset, rowsAffected, &err)) {
        FollowEngineAfterFailure(s);
        Record(errors, err, QStringLiteral("ExecuteQueryString"));
        return false;
    }
    if (!recordset && s.trace && !WriteTrace(sql, parameters, &err)) {
        Record(errors, err, QStringLiteral("ExecuteQueryString"));
        return false;
    }
    return true;
}

bool StatementMarkers(const QString& sql, QList<ColumnKind>& kinds, QStringList& columns, colErreurs& errors)
{
    State& s = S();
    vb::Err err;
    if (!s.connection) err.raise(vb::errObjectNotSet, QStringLiteral("No database connection is open."));
    if (err || !s.connection->MarkerKinds(sql, kinds, columns, &err)) {
        Record(errors, err, QStringLiteral("ExecuteQueryString"));
        return false;
    }
    return true;
}

bool ExecuteStoredValues(const QString& sql, const std::vector<StoredValue>& values, colErreurs& errors)
{
    State& s = S();
    if (s.trace) return false;
    vb::Err err;
    if (!s.connection) {
        err.raise(vb::errObjectNotSet, QStringLiteral("No database connection is open."));
        Record(errors, err, QStringLiteral("ExecuteQueryString"));
        return false;
    }
    if (RefuseInLostTransaction(s, &err)) {
        Record(errors, err, QStringLiteral("ExecuteQueryString"));
        return false;
    }
    if (s.connection->ExecuteStored(sql, values, &err)) return true;
    FollowEngineAfterFailure(s);
    Record(errors, err, QStringLiteral("ExecuteQueryString"));
    return false;
}

bool Tracing()
{
    return S().trace != nullptr;
}

bool ForEachQueryRow(const QString& sql, colErreurs& errors, const CommandParameters* parameters,
                     const std::function<bool(const RowSource& row)>& visit)
{
    State& s = S();
    vb::Err err;
    if (!ReadyToRun(s, errors)) return false;
    if (s.connection->ForEachRow(sql, parameters, visit, &err)) return true;
    // A stop asked by the visitor leaves err empty: it is the visitor's to record.
    if (err) {
        FollowEngineAfterFailure(s);
        Record(errors, err, QStringLiteral("ExecuteQueryString"));
    }
    return false;
}

bool AddCommandParameter(Command& command, const QString& name, qint32 type, qint32 direction,
                         const QVariant& value, vb::Err* err)
{
    CommandParameter p;
    p.Name = name;
    p.Type = type;
    p.Direction = direction;
    if (type == adDBTimeStamp && value.userType() == QMetaType::QDateTime && value.toDateTime().isValid()) {
        p.Value = value;
    } else if (type == adChar || type == adDBTimeStamp) {
        QString text;
        if (!vb::CStrChecked(value, text, err)) return false;
        if (text.isEmpty()) {
            p.Size = 1;
            p.Value = vb::Null();
        } else if (type == adChar) {
            p.Size = int(text.size());
            p.Value = text;
        } else {
            QDateTime date;
            if (value.userType() == QMetaType::QDateTime)
                date = value.toDateTime();
            else if (!vb::CDate(text, date, err))
                return false;
            p.Value = date;
        }
    } else {
        p.Value = value;
    }
    command.Parameters.append(p);
    return true;
}

void ClearCommandParameters(Command& command)
{
    command.Parameters.clear();
}

bool XMLGetDatabaseValues(const QString& sql, Recordset& recordset, colErreurs& errors,
                          DatabaseConnection* from)
{
    if (sql.isEmpty()) return false;
    if (!from) return ExecuteQueryString(sql, errors, &recordset);
    vb::Err err;
    if (from->Execute(sql, nullptr, &recordset, nullptr, &err)) return true;
    Record(errors, err, QStringLiteral("ExecuteQueryString"));
    return false;
}

bool GetMaxValue(const QString& tableName, const QString& columnName, QVariant& value, colErreurs& errors)
{
    if (!IsPlainName(tableName) || !IsPlainName(columnName)) {
        errors.AddRuntime(vb::makeErr(vb::errInvalidCall), kModule, QStringLiteral("GetMaxValue"));
        return false;
    }
    Recordset rs;
    if (!ExecuteQueryString(QStringLiteral("SELECT MAX(") + columnName + QStringLiteral(") AS MaxVal FROM ") +
                                tableName,
                            errors, &rs))
        return false;
    if (rs.Bof() && rs.Eof())
        value = vb::Empty();
    else
        value = rs.Fields(QStringLiteral("MaxVal"));
    rs.Close();
    return true;
}

QString NormalizeStringFieldForAccess(const QString& text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

bool ExecuteDirect(const QString& sql, Recordset* recordset, vb::Err* err,
                   const CommandParameters* parameters)
{
    State& s = S();
    if (!s.connection) {
        if (err) err->raise(vb::errObjectNotSet, QStringLiteral("No database connection is open."));
        return false;
    }
    if (RefuseInLostTransaction(s, err)) return false;
    if (s.connection->Execute(sql, parameters, recordset, nullptr, err)) return true;
    FollowEngineAfterFailure(s);
    return false;
}

void ResetState()
{
    State& s = S();
    s.connection.reset();
    s.trace.reset();
    s.inTransaction = false;
    s.transactionLost = false;
}

} // namespace mdlDatabaseFunctions
