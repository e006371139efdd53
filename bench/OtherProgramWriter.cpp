/*
 * Runs a stream of SQLite write transactions on a background thread with its own connection, while
 * the owner reads the statistics. The constructor opens the database and starts the loop; each
 * turn wraps the script's SQL in a transaction, times it and books the outcome under the mutex
 * that Reset and the getters also take. Destruction stops the loop, joins the thread and only then
 * closes the connection. The free functions at the end build SQL for such writes.
 */
#include "OtherProgramWriter.h"

#include <QFile>

#include <algorithm>

#include <sqlite3.h>

namespace benchsupport {

namespace {

using Clock = std::chrono::steady_clock;
// The program's own busy wait.
constexpr int kBusyWaitMs = 5000;

} // namespace

OtherWriter::OtherWriter(const QString& database, std::chrono::milliseconds period,
                         std::function<QByteArray(int)> script, int first)
    : m_period(period), m_script(std::move(script))
{
    // Without a create flag a missing file is an error, not a new empty database. After a failed
    // open no thread exists, so Started() stays false.
    if (sqlite3_open_v2(QFile::encodeName(database).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK)
        return;
    sqlite3_busy_timeout(m_db, kBusyWaitMs);
    m_thread = std::thread([this, first] { Loop(first); });
}

OtherWriter::~OtherWriter()
{
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
    sqlite3_close(m_db);
}

void OtherWriter::Reset()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_longestMs = 0;
    m_failures = 0;
    m_writes = 0;
    m_since = Clock::now();
}

double OtherWriter::LongestMs() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_longestMs;
}

int OtherWriter::Failures() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_failures;
}

int OtherWriter::Writes() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_writes;
}

int OtherWriter::AllFailures() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_allFailures;
}

QString OtherWriter::LastFailure() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lastFailure;
}

void OtherWriter::Loop(int first)
{
    for (int n = first; !m_stop; ++n) {
        const auto start = Clock::now();
        char* message = nullptr;
        // BEGIN IMMEDIATE takes the write lock at once, so the wait for another writer falls at
        // the start and into the measured time. The script must end with its own semicolon, as
        // COMMIT follows directly.
        const QByteArray script = "BEGIN IMMEDIATE;" + m_script(n) + "COMMIT;";
        const bool ok = sqlite3_exec(m_db, script.constData(), nullptr, nullptr, &message) == SQLITE_OK;
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        // sqlite3_exec stops at the first failing statement and never reaches COMMIT; a
        // transaction left open would make the next BEGIN fail.
        if (!ok) sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (!ok) ++m_allFailures;
            // A write begun before the last Reset is not the measured run's.
            if (start >= m_since) {
                m_longestMs = std::max(m_longestMs, ms);
                ++m_writes;
                if (!ok) {
                    ++m_failures;
                    m_lastFailure = QString::fromUtf8(message ? message : sqlite3_errmsg(m_db));
                }
            }
        }
        sqlite3_free(message);
        // Counted from the start of the write: with a period of 100 ms, a write of 30 ms is
        // followed by a sleep of 70, one of 250 by none.
        std::this_thread::sleep_until(start + m_period);
    }
}

// The temporary tables copy whole rows without naming their columns. For n = 1 the id is 900001,
// hex DBBA1, and the address 0360F00DBBA1.
QByteArray Pairing(int n, int source)
{
    const QByteArray id = QByteArray::number(900000 + n);
    const QByteArray from = QByteArray::number(source);
    return "CREATE TEMP TABLE e AS SELECT * FROM EQUIPEMENTS WHERE EQP_ID=" + from +
           ";UPDATE e SET EQP_ID=" + id + ", EQP_ADRESSE_RADIO=printf('0360F%07X', " + id +
           ");INSERT INTO EQUIPEMENTS SELECT * FROM e;DROP TABLE e;"
           "CREATE TEMP TABLE m AS SELECT * FROM MODULES_FINAUX WHERE MFX_EQP_ID=" +
           from + ";UPDATE m SET MFX_EQP_ID=" + id +
           ";INSERT INTO MODULES_FINAUX SELECT * FROM m;DROP TABLE m;"
           "INSERT INTO CHEMIN_RESEAU (CHR_CCR_EQP_ID, CHR_MFX_EQP_ID) SELECT CHR_CCR_EQP_ID, " +
           id + " FROM CHEMIN_RESEAU WHERE CHR_MFX_EQP_ID=" + from + " LIMIT 1;";
}

QByteArray Store(int n)
{
    return "INSERT INTO RESULTATS (RES_LRS_ID, RES_VALEUR) VALUES (1, 'beside " + QByteArray::number(n) +
           "');";
}

} // namespace benchsupport
