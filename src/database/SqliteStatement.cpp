/*
 * Runs one SQLite statement on a borrowed connection, from compiling its text to reading its
 * columns. Prepare comes first, then Bind and Step; the column readers are meant for a statement
 * standing on a row, and Reset has to come between a run and new values. The Read methods answer
 * the common cases without building a QVariant and return false or Other when the caller must fall
 * back to Value, so their tests on the column kind have to agree with the conversions Value makes.
 * Failures leave the engine's text in error and its extended code in m_failedCode.
 */
#include "database/SqliteStatement.h"

#include "database/StoredDate.h"

#include "platform/Vb.h"

#include <QByteArrayView>

#include <limits>
#include <sqlite3.h>

namespace {

// A result column's value, taken once and read part by part: each column call would redo the
// engine's per-call work (its lock and its error state). The engine calls such a value unprotected;
// it is safe here, where a connection is used by one thread only (Qt's driver opens it without
// the engine's mutex).
sqlite3_value* Cell(sqlite3_stmt* statement, int column)
{
    return sqlite3_column_value(statement, column);
}

} // namespace

// The statement is owned here and finalized once, which the deleted copies guarantee; the
// connection is only borrowed and is not closed. SQLite refuses to close a connection that still
// has statements, so this object has to go first.
SqliteStatement::~SqliteStatement()
{
    if (m_stmt) sqlite3_finalize(m_stmt);
}

// Reads the connection's latest error, so it must run straight after the failing call, before
// another call on the same connection replaces that error.
QString SqliteStatement::Message()
{
    m_failedCode = sqlite3_extended_errcode(m_handle);
    return QString::fromUtf8(sqlite3_errmsg(m_handle)).trimmed();
}

bool SqliteStatement::Prepare(sqlite3* handle, const QString& sql, QString& error)
{
    m_handle = handle;
    // Cleared here so that the failures found below without the engine's help report 0. A later
    // success of Bind or Step does not clear it.
    m_failedCode = 0;
    if (!m_handle) {
        error = QStringLiteral("The database is not open.");
        return false;
    }
    // Kept in a local because tail points into these bytes and is read after the compile.
    const QByteArray text = sql.toUtf8();
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(m_handle, text.constData(), int(text.size()), &m_stmt, &tail) != SQLITE_OK) {
        error = Message();
        if (m_stmt) sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        return false;
    }
    // SQLite accepts a text of blanks or comments alone and gives back no statement, so success by
    // itself does not prove there is something to run.
    if (!m_stmt) {
        error = QStringLiteral("The statement is empty.");
        return false;
    }
    // The engine compiles the first statement and leaves the rest in tail. "SELECT 1; " passes,
    // since only a blank remains; "SELECT 1; SELECT 2" is refused, and so is a comment after the
    // semicolon.
    if (tail && !QByteArrayView(tail).trimmed().isEmpty()) {
        error = QStringLiteral("Unable to execute multiple statements at a time");
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        return false;
    }
    return true;
}

bool SqliteStatement::Bind(int index, const QVariant& value, QString& error)
{
    return Bind(index, StoredValue::FromBound(value), error);
}

bool SqliteStatement::Bind(int index, const StoredValue& value, QString& error)
{
    // SQLite numbers parameters from 1, so index 0 binds parameter 1.
    const int at = index + 1;
    int rc = SQLITE_OK;
    switch (value.type) {
    case StoredValue::Type::Null:
        rc = sqlite3_bind_null(m_stmt, at);
        break;
    case StoredValue::Type::Integer:
        rc = sqlite3_bind_int64(m_stmt, at, value.integer);
        break;
    case StoredValue::Type::Real:
        rc = sqlite3_bind_double(m_stmt, at, value.real);
        break;
    case StoredValue::Type::Text:
        // SQLITE_TRANSIENT makes the engine copy the bytes during the call. The QVariant overload
        // passes a temporary StoredValue that is gone before Step runs.
        rc =
            sqlite3_bind_text(m_stmt, at, value.bytes.constData(), int(value.bytes.size()), SQLITE_TRANSIENT);
        break;
    case StoredValue::Type::Blob:
        rc =
            sqlite3_bind_blob(m_stmt, at, value.bytes.constData(), int(value.bytes.size()), SQLITE_TRANSIENT);
        break;
    }
    if (rc == SQLITE_OK) return true;
    error = Message();
    return false;
}

// Reaching the end is a success with hasRow false, so a caller must test both results.
bool SqliteStatement::Step(bool& hasRow, QString& error)
{
    hasRow = false;
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW) {
        hasRow = true;
        return true;
    }
    if (rc == SQLITE_DONE) return true;
    error = Message();
    // After a failure the statement goes back to its start, so that it can be bound and run again;
    // the message is taken first.
    sqlite3_reset(m_stmt);
    return false;
}

void SqliteStatement::Reset()
{
    sqlite3_reset(m_stmt);
}

int SqliteStatement::ColumnCount() const
{
    return sqlite3_column_count(m_stmt);
}

QString SqliteStatement::ColumnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(m_stmt, column)).remove(QLatin1Char('"'));
}

QString SqliteStatement::DeclaredType(int column) const
{
    // For an expression the engine returns a null pointer, which fromUtf8 turns into an empty
    // string.
    return QString::fromUtf8(sqlite3_column_decltype(m_stmt, column));
}

bool SqliteStatement::IsNull(int column) const
{
    return sqlite3_value_type(Cell(m_stmt, column)) == SQLITE_NULL;
}

qint32 SqliteStatement::Changes() const
{
    // The count belongs to the connection, not to this statement: read it before another insert,
    // update or delete runs there.
    return qint32(sqlite3_changes(m_handle));
}

TextField SqliteStatement::ReadText(int column, ColumnKind kind, QString& text, QDate& date,
                                    QTime& time) const
{
    sqlite3_value* cell = Cell(m_stmt, column);
    const int type = sqlite3_value_type(cell);
    if (type == SQLITE_NULL) return TextField::Null;
    // Numbers and blobs are left to Value, which keeps their own type.
    if (type != SQLITE_TEXT) return TextField::Other;
    const char* bytes = reinterpret_cast<const char*>(sqlite3_value_text(cell));
    // The size is asked for after the text, so that it counts the bytes of the UTF-8 form just
    // fetched.
    const int size = sqlite3_value_bytes(cell);
    if (kind == ColumnKind::DateTime && ParseStorageDate(QByteArrayView(bytes, size), date, time))
        return TextField::Date;
    text = QString::fromUtf8(bytes, size);
    return TextField::Text;
}

bool SqliteStatement::ReadWhole(int column, ColumnKind kind, qint64& value) const
{
    // A Boolean, real or date column's whole number reads as another kind of value.
    if (kind == ColumnKind::Boolean || kind == ColumnKind::Real || kind == ColumnKind::DateTime) return false;
    sqlite3_value* cell = Cell(m_stmt, column);
    if (sqlite3_value_type(cell) != SQLITE_INTEGER) return false;
    value = sqlite3_value_int64(cell);
    return true;
}

bool SqliteStatement::ReadReal(int column, ColumnKind kind, double& value) const
{
    // Value gives a bool for such a column. Date columns do pass here, unlike in ReadWhole,
    // because Value leaves their numbers as numbers.
    if (kind == ColumnKind::Boolean) return false;
    sqlite3_value* cell = Cell(m_stmt, column);
    switch (sqlite3_value_type(cell)) {
    case SQLITE_INTEGER:
        value = double(sqlite3_value_int64(cell));
        return true;
    case SQLITE_FLOAT:
        value = sqlite3_value_double(cell);
        return true;
    default:
        return false;
    }
}

// Takes no column kind: a stored whole number other than 0 is true, so 1 and -1 read alike. A real
// returns false here and is left to Value, which rounds it.
bool SqliteStatement::ReadFlag(int column, bool& value) const
{
    sqlite3_value* cell = Cell(m_stmt, column);
    if (sqlite3_value_type(cell) != SQLITE_INTEGER) return false;
    value = sqlite3_value_int64(cell) != 0;
    return true;
}

QVariant SqliteStatement::Value(int column, ColumnKind kind) const
{
    sqlite3_value* cell = Cell(m_stmt, column);
    switch (sqlite3_value_type(cell)) {
    case SQLITE_NULL:
        return vb::Null();
    case SQLITE_INTEGER: {
        const qlonglong n = sqlite3_value_int64(cell);
        if (kind == ColumnKind::Boolean) return QVariant(n != 0);
        if (kind == ColumnKind::Real) return QVariant(double(n));
        // A number in a date column stays 64-bit however small: 5 comes back as a qlonglong, where
        // a plain column gives an int.
        if (kind == ColumnKind::DateTime) return QVariant(n);
        // 2147483647 still becomes an int; 2147483648 stays 64-bit.
        if (n >= std::numeric_limits<qint32>::min() && n <= std::numeric_limits<qint32>::max())
            return QVariant(int(n));
        return QVariant(n);
    }
    // In a Boolean column 0.4 rounds to 0 and gives false, while 0.6 rounds to 1 and gives true.
    case SQLITE_FLOAT: {
        const double d = sqlite3_value_double(cell);
        // As the run time turns a number into a Boolean: its whole value, rounded, is not 0.
        if (kind == ColumnKind::Boolean) return QVariant(QVariant(d).toLongLong() != 0);
        return QVariant(d);
    }
    case SQLITE_BLOB: {
        const char* bytes = static_cast<const char*>(sqlite3_value_blob(cell));
        return QVariant(QByteArray(bytes, sqlite3_value_bytes(cell)));
    }
    default: {
        const char* text = reinterpret_cast<const char*>(sqlite3_value_text(cell));
        const int size = sqlite3_value_bytes(cell);
        // A text that does not parse as a date falls through and is returned as text, so the
        // stored content is not lost.
        if (kind == ColumnKind::DateTime) {
            StoredDate stored;
            if (ParseStorageDate(QByteArrayView(text, size), stored.date, stored.time))
                return QVariant::fromValue(stored);
        }
        return QVariant(QString::fromUtf8(text, size));
    }
    }
}
