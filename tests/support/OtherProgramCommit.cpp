/*
 * Runs a list of SQL statements as one transaction on a second SQLite connection, in a thread of
 * its own. Start launches Run and returns when m_done or m_waited is set or the time is up; Busy
 * sets m_waited through NoteWaiting when SQLite meets a lock. m_outcome is a plain string without
 * a lock, so it is read only after Finish has joined the thread. PairingAndDeletion builds one
 * such list.
 */
#include "support/OtherProgramCommit.h"

#include <QFile>

#include <chrono>

#include <sqlite3.h>

namespace testsupport {

namespace {

constexpr int kWaitStepMs = 2;
constexpr int kLongestWaitMs = 30000;

// SQLite passes the number of earlier calls for the same lock; returning 1 retries, 0 lets the
// statement fail as busy. At 2 ms a step the wait is given up at attempt 15000.
int Busy(void* self, int attempts)
{
    static_cast<OtherProgramCommit*>(self)->NoteWaiting();
    if (attempts * kWaitStepMs >= kLongestWaitMs) return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(kWaitStepMs));
    return 1;
}

} // namespace

OtherProgramCommit::OtherProgramCommit(const QString& databasePath, const QStringList& statements)
    : m_path(databasePath), m_statements(statements)
{
}

OtherProgramCommit::~OtherProgramCommit()
{
    // A std::thread destroyed while joinable ends the process, so the join comes first.
    Finish();
}

void OtherProgramCommit::Start()
{
    if (m_thread.joinable()) return;
    m_thread = std::thread([this] { Run(); });
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLongestWaitMs);
    while (!m_done && !m_waited && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

QString OtherProgramCommit::Finish()
{
    if (m_thread.joinable()) m_thread.join();
    return m_outcome;
}

void OtherProgramCommit::Run()
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(m_path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
        m_outcome = QStringLiteral("cannot open ") + m_path;
        sqlite3_close(db);
        m_done = true;
        return;
    }
    sqlite3_busy_handler(db, Busy, this);
    // IMMEDIATE takes the write lock before the first statement, so no other writer can change
    // what the statements read before the commit.
    QString script = QStringLiteral("BEGIN IMMEDIATE;");
    for (const QString& statement : m_statements)
        script += statement + QLatin1Char(';');
    script += QStringLiteral("COMMIT;");
    char* message = nullptr;
    if (sqlite3_exec(db, script.toUtf8().constData(), nullptr, nullptr, &message) == SQLITE_OK) {
        m_outcome = QStringLiteral("committed");
    } else {
        // The message is copied before the rollback, which would replace the connection's last
        // error.
        m_outcome = QString::fromUtf8(message ? message : sqlite3_errmsg(db));
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    sqlite3_free(message);
    sqlite3_close(db);
    m_done = true;
}

QStringList PairingAndDeletion(const QString& moduleId, qint32 newId, const QString& address,
                               const QString& name)
{
    // Later statements take the id from the temp table, so they still mean the same module after
    // the rows that moduleId queried have changed.
    const QString gone = QStringLiteral("(SELECT ID FROM GONE)");
    const QString id = QString::number(newId);
    const QString firstPath =
        QStringLiteral("(SELECT MIN(CHR_ID) FROM CHEMIN_RESEAU WHERE CHR_MFX_EQP_ID=%1)").arg(gone);
    // The order matters: rows are copied before they are deleted, MAX(CHR_ID) relies on the path
    // inserted just before having the highest id, and hops go while CHEMIN_RESEAU can still tell
    // which paths were the module's.
    return {
        QStringLiteral("CREATE TEMP TABLE GONE AS SELECT (%1) AS ID").arg(moduleId),
        QStringLiteral("CREATE TEMP TABLE NEW_EQP AS SELECT * FROM EQUIPEMENTS WHERE EQP_ID=") + gone,
        QStringLiteral("UPDATE NEW_EQP SET EQP_ID=%1, EQP_ADRESSE_RADIO='%2', EQP_NOM='%3'")
            .arg(id, address, name),
        QStringLiteral("INSERT INTO EQUIPEMENTS SELECT * FROM NEW_EQP"),
        QStringLiteral("CREATE TEMP TABLE NEW_MFX AS SELECT * FROM MODULES_FINAUX WHERE MFX_EQP_ID=") + gone,
        QStringLiteral("UPDATE NEW_MFX SET MFX_EQP_ID=") + id,
        QStringLiteral("INSERT INTO MODULES_FINAUX SELECT * FROM NEW_MFX"),
        QStringLiteral("INSERT INTO CHEMIN_RESEAU (CHR_CCR_EQP_ID, CHR_MFX_EQP_ID) SELECT CHR_CCR_EQP_ID, %1 "
                       "FROM CHEMIN_RESEAU WHERE CHR_ID=%2")
            .arg(id, firstPath),
        QStringLiteral("INSERT INTO CHEMIN_REPETEUR (CRP_EQP_ID, CRP_CHR_ID, CRP_NIVEAU) SELECT CRP_EQP_ID, "
                       "(SELECT MAX(CHR_ID) FROM CHEMIN_RESEAU), CRP_NIVEAU FROM CHEMIN_REPETEUR WHERE "
                       "CRP_CHR_ID=%1")
            .arg(firstPath),
        QStringLiteral("DELETE FROM CHEMIN_REPETEUR WHERE CRP_EQP_ID=%1 OR CRP_CHR_ID IN (SELECT CHR_ID FROM "
                       "CHEMIN_RESEAU WHERE CHR_MFX_EQP_ID=%1)")
            .arg(gone),
        QStringLiteral("DELETE FROM CHEMIN_RESEAU WHERE CHR_MFX_EQP_ID=") + gone,
        QStringLiteral("DELETE FROM MATERIELS WHERE MTS_MFX_EQP_ID=") + gone,
        QStringLiteral("DELETE FROM MODULES_FINAUX WHERE MFX_EQP_ID=") + gone,
        QStringLiteral("DELETE FROM EQUIPEMENTS WHERE EQP_ID=") + gone};
}

} // namespace testsupport
