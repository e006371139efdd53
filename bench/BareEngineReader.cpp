/*
 * Replays recorded SQL statements directly through SQLite's C API and copies the result rows into
 * plain structs. Open has to succeed before Plan, which turns each recorded statement into a step:
 * a prepared statement with its values already converted to SQLite's kinds. Run then only resets,
 * binds, steps and copies, so one plan can be run again and again. The prepared statements belong
 * to m_prepared, keyed by their SQL text; the steps merely borrow the pointers, so the two are
 * emptied together in Close.
 */
#include "BareEngineReader.h"

#include <QVariant>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// One column of one row as the engine gives it.
struct Cell
{
    int type = SQLITE_NULL;
    sqlite3_int64 integer = 0;
    double real = 0;
    std::string bytes;
};

// Fills only the member that matches the column's storage class, so the caller passes a fresh
// cell. A NULL column changes nothing but the type.
void ReadCell(sqlite3_stmt* statement, int column, Cell& cell)
{
    cell.type = sqlite3_column_type(statement, column);
    switch (cell.type) {
    case SQLITE_INTEGER:
        cell.integer = sqlite3_column_int64(statement, column);
        break;
    case SQLITE_FLOAT:
        cell.real = sqlite3_column_double(statement, column);
        break;
    case SQLITE_TEXT:
        // SQLite's pointer is good only until the statement is stepped, reset or finalized, hence
        // the copy. The explicit length keeps text with embedded zero bytes whole.
        cell.bytes.assign(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                          size_t(sqlite3_column_bytes(statement, column)));
        break;
    case SQLITE_BLOB:
        cell.bytes.assign(static_cast<const char*>(sqlite3_column_blob(statement, column)),
                          size_t(sqlite3_column_bytes(statement, column)));
        break;
    default:
        break;
    }
}

} // namespace

BareEngineReader::~BareEngineReader()
{
    Close();
}

void BareEngineReader::Close()
{
    // Statements go before the connection: sqlite3_close answers SQLITE_BUSY and leaves the
    // connection open while one of them is not finalized.
    for (auto& prepared : m_prepared)
        sqlite3_finalize(prepared.second);
    m_prepared.clear();
    m_steps.clear();
    if (m_db) sqlite3_close(m_db);
    m_db = nullptr;
}

QString BareEngineReader::Message() const
{
    return m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("no connection");
}

bool BareEngineReader::Open(const QString& database, QString& error)
{
    Close();
    // Without SQLITE_OPEN_CREATE a missing file is an error, not a new empty database.
    if (sqlite3_open_v2(database.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
        return true;
    // A failed open normally still leaves a handle, which holds the error text and has to be
    // released. The message is therefore read before Close.
    error = QStringLiteral("bare engine: cannot open ") + database + QStringLiteral(": ") + Message();
    Close();
    return false;
}

// Replaces the previous steps but keeps the prepared statements, so a later plan with the same
// texts prepares nothing. After a failure m_steps holds just the statements before the bad one, so
// the result must be checked before Run.
bool BareEngineReader::Plan(const QList<StatementRecorder::Statement>& statements, QString& error)
{
    m_steps.clear();
    m_steps.reserve(size_t(statements.size()));
    for (const StatementRecorder::Statement& recorded : statements) {
        const std::string sql = recorded.sql.toStdString();
        // A reference into the map: a new text gets a null entry, and the prepare call writes its
        // handle straight into it. Texts A, B, A give two prepared statements and three steps, the
        // first and third sharing one.
        sqlite3_stmt*& statement = m_prepared[sql];
        if (!statement && sqlite3_prepare_v3(m_db, sql.c_str(), int(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                             &statement, nullptr) != SQLITE_OK) {
            error = QStringLiteral("bare engine: ") + Message() + QStringLiteral(" in ") + recorded.sql;
            m_prepared.erase(sql);
            return false;
        }
        Step step;
        step.statement = statement;
        // The value kinds the executor binds: null, whole number, real, blob, else text.
        for (const QVariant& value : recorded.values) {
            Value bound;
            if (!value.isValid() || value.isNull()) {
                bound.type = SQLITE_NULL;
            } else {
                switch (value.userType()) {
                case QMetaType::Bool:
                case QMetaType::Int:
                case QMetaType::UInt:
                case QMetaType::LongLong:
                    bound.type = SQLITE_INTEGER;
                    bound.integer = value.toLongLong();
                    break;
                case QMetaType::Double:
                case QMetaType::Float:
                    bound.type = SQLITE_FLOAT;
                    bound.real = value.toDouble();
                    break;
                case QMetaType::QByteArray:
                    bound.type = SQLITE_BLOB;
                    bound.bytes = value.toByteArray().toStdString();
                    break;
                // Kinds not named above, dates for example, are bound as the text that
                // QVariant::toString gives.
                default:
                    bound.type = SQLITE_TEXT;
                    bound.bytes = value.toString().toStdString();
                    break;
                }
            }
            step.values.push_back(std::move(bound));
        }
        m_steps.push_back(std::move(step));
    }
    return true;
}

// Stops at the first step that fails; rows then holds what was counted up to there.
bool BareEngineReader::Run(std::int64_t& rows, QString& error)
{
    rows = 0;
    for (const Step& step : m_steps) {
        sqlite3_stmt* statement = step.statement;
        // A statement must be reset before it takes new bindings, and two steps may share one. The
        // result is ignored because it only repeats the error of the previous execution.
        sqlite3_reset(statement);
        int rc = SQLITE_OK;
        for (size_t i = 0; i < step.values.size() && rc == SQLITE_OK; ++i) {
            const Value& value = step.values[i];
            // SQLite numbers parameters from 1, so values[0] goes to parameter 1.
            const int at = int(i) + 1;
            switch (value.type) {
            case SQLITE_INTEGER:
                rc = sqlite3_bind_int64(statement, at, value.integer);
                break;
            case SQLITE_FLOAT:
                rc = sqlite3_bind_double(statement, at, value.real);
                break;
            case SQLITE_BLOB:
                // SQLITE_STATIC makes SQLite read the bytes in place, which works because m_steps
                // keeps the strings unchanged during the run. data() is not null even for an empty
                // string, so an empty blob does not turn into NULL.
                rc = sqlite3_bind_blob(statement, at, value.bytes.data(), int(value.bytes.size()),
                                       SQLITE_STATIC);
                break;
            case SQLITE_TEXT:
                rc = sqlite3_bind_text(statement, at, value.bytes.data(), int(value.bytes.size()),
                                       SQLITE_STATIC);
                break;
            default:
                rc = sqlite3_bind_null(statement, at);
                break;
            }
        }
        if (rc != SQLITE_OK) {
            error = QStringLiteral("bare engine: ") + Message();
            return false;
        }
        // Every row of the statement, held at once as the program's snapshot holds it.
        const int columns = sqlite3_column_count(statement);
        // Row after row in one vector: with 3 columns, column 1 of row 2 (both from 0) is
        // cells[7].
        std::vector<Cell> cells;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            for (int c = 0; c < columns; ++c) {
                cells.emplace_back();
                ReadCell(statement, c, cells.back());
            }
            ++rows;
        }
        // Keeps the optimizer from dropping the copies, whose contents are not read afterwards.
        benchmark::DoNotOptimize(cells.data());
        // The loop ends on any code but SQLITE_ROW, and only SQLITE_DONE means that the rows were
        // read to the end.
        if (rc != SQLITE_DONE) {
            error = QStringLiteral("bare engine: ") + Message();
            sqlite3_reset(statement);
            return false;
        }
        sqlite3_reset(statement);
    }
    return true;
}
