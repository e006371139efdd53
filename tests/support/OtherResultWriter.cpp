/*
 * Works on a SQLite file from outside the program under test, and reads files back as text.
 * OtherResultWriter inserts numbered marks from a thread started in its constructor; m_stop ends
 * the loop, and m_mutex guards m_stored, which the test may read while the thread appends.
 * OtherProgramConnection runs on the calling thread instead. Column serves the single-column
 * readers, and a file it cannot open or query gives a "cannot read" entry rather than an empty
 * list.
 */
#include "support/OtherResultWriter.h"

#include <QFile>

#include <chrono>

#include <sqlite3.h>

namespace testsupport {

namespace {

// A connection of the engine's own, closed with the object.
struct Connection
{
    sqlite3* db = nullptr;
    explicit Connection(const QString& path, int flags)
    {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr) != SQLITE_OK) {
            // A failed open can still hand out a handle. Closing it and leaving db null gives
            // callers one thing to test, and the destructor's close of a null handle does nothing.
            sqlite3_close(db);
            db = nullptr;
        }
    }
    ~Connection() { sqlite3_close(db); }
};

QStringList Column(const QString& path, const char* sql)
{
    QStringList values;
    Connection c(path, SQLITE_OPEN_READONLY);
    sqlite3_stmt* statement = nullptr;
    if (!c.db || sqlite3_prepare_v2(c.db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        values.append(QStringLiteral("cannot read ") + path);
        return values;
    }
    while (sqlite3_step(statement) == SQLITE_ROW)
        values.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))));
    sqlite3_finalize(statement);
    return values;
}

} // namespace

OtherResultWriter::OtherResultWriter(const QString& databasePath, const QString& prefix) : m_prefix(prefix)
{
    // The path is captured by copy because the caller's string may be gone while the thread still
    // runs.
    m_thread = std::thread([this, databasePath] { Loop(databasePath); });
}

OtherResultWriter::~OtherResultWriter()
{
    Stop();
}

QStringList OtherResultWriter::Stored() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_stored;
}

QStringList OtherResultWriter::Stop()
{
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
    // After the join nothing appends any more, so this list is final.
    return Stored();
}

void OtherResultWriter::Loop(const QString& databasePath)
{
    Connection c(databasePath, SQLITE_OPEN_READWRITE);
    sqlite3_stmt* insert = nullptr;
    if (!c.db || sqlite3_prepare_v2(c.db, "INSERT INTO RESULTATS (RES_LRS_ID, RES_VALEUR) VALUES (1, ?)", -1,
                                    &insert, nullptr) != SQLITE_OK)
        return;
    // A short wait for the lock: a result that cannot be stored now is not, and the program is told.
    sqlite3_busy_timeout(c.db, 5);
    m_started = true;
    // n advances even when an insert is refused, so marks stay unique but can skip: with prefix A
    // and the second insert refused, the list holds A1, A3.
    for (int n = 1; !m_stop; ++n) {
        const QByteArray mark = (m_prefix + QString::number(n)).toUtf8();
        sqlite3_bind_text(insert, 1, mark.constData(), int(mark.size()), SQLITE_TRANSIENT);
        // Outside an explicit transaction each insert commits by itself, so SQLITE_DONE means the
        // row is committed.
        const bool stored = sqlite3_step(insert) == SQLITE_DONE;
        // Without the reset the next bind on this statement would be refused.
        sqlite3_reset(insert);
        if (stored) {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_stored.append(QString::fromUtf8(mark));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    // sqlite3_close refuses a connection that still has statements, so this comes before c is
    // destroyed.
    sqlite3_finalize(insert);
}

OtherProgramConnection::OtherProgramConnection(const QString& databasePath)
{
    if (sqlite3_open_v2(QFile::encodeName(databasePath).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(m_db);
        m_db = nullptr;
    }
}

OtherProgramConnection::~OtherProgramConnection()
{
    Release();
    sqlite3_close(m_db);
}

bool OtherProgramConnection::Lock()
{
    return Exec(QStringLiteral("BEGIN EXCLUSIVE"));
}

void OtherProgramConnection::Release()
{
    // Autocommit is off only inside a transaction, so a release without a held lock does nothing.
    if (m_db && !sqlite3_get_autocommit(m_db)) Exec(QStringLiteral("COMMIT"));
}

bool OtherProgramConnection::Exec(const QString& sql)
{
    return m_db && sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

QString IntegrityCheck(const QString& path)
{
    return Column(path, "PRAGMA integrity_check").join(QLatin1Char('\n'));
}

QStringList ResultValues(const QString& path)
{
    return Column(path, "SELECT RES_VALEUR FROM RESULTATS");
}

QStringList AllRows(const QString& path)
{
    QStringList rows;
    const QStringList tables =
        Column(path, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
    Connection c(path, SQLITE_OPEN_READONLY);
    for (const QString& table : tables) {
        sqlite3_stmt* statement = nullptr;
        const QByteArray sql = ("SELECT * FROM \"" + table + "\"").toUtf8();
        if (!c.db || sqlite3_prepare_v2(c.db, sql.constData(), -1, &statement, nullptr) != SQLITE_OK) {
            rows.append(QStringLiteral("cannot read ") + table);
            continue;
        }
        while (sqlite3_step(statement) == SQLITE_ROW) {
            QStringList cells;
            for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                // A null pointer here is an SQL NULL, which the marker keeps apart from an empty
                // text: the row (1, '') of table T becomes "T:1|", while a NULL second cell adds
                // the marker after the bar.
                const unsigned char* text = sqlite3_column_text(statement, i);
                cells.append(text ? QString::fromUtf8(reinterpret_cast<const char*>(text))
                                  : QStringLiteral("<Null>"));
            }
            rows.append(table + QLatin1Char(':') + cells.join(QLatin1Char('|')));
        }
        sqlite3_finalize(statement);
    }
    return rows;
}

} // namespace testsupport
