// The interchange beside another program at work on the same database file: exports taken while it
// pairs modules each hold one state of the database and import back, the import's question keeps
// no lock while it stands, and the other program's commits go on throughout.
#include "InterchangeFixture.h"

#include "database/mdlDatabaseFunctions.h"
#include "platform/PromptService.h"
#include "support/FakePromptService.h"
#include "support/OtherResultWriter.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QThread>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>

#include <sqlite3.h>

namespace ietest {
namespace {

// The busy wait of the program's own connection: a commit of the other program that fails after
// it is a commit this program's work made fail.
constexpr int kUsualBusyWaitMs = 1000;

// Another program on the database file: a thread with a connection of its own that, as fast as the
// file lets it, pairs a new end module (its device, module, meter and path rows in one transaction)
// when pairing, and stores one result. Every statement that fails is counted, by the phase the test
// was in when it ran.
class OtherProgram
{
public:
    enum Phase { Before, Question, Import, Told, Phases };

    OtherProgram(const QString& path, qint32 gateway, bool pairs) : m_gateway(gateway), m_pairs(pairs)
    {
        m_thread = std::thread([this, path] { Loop(path); });
    }
    ~OtherProgram() { Stop(); }

    void Stop()
    {
        m_stop = true;
        if (m_thread.joinable()) m_thread.join();
    }
    void SetPhase(Phase phase) { m_phase = phase; }
    int Failures(Phase phase) const { return m_failures[phase]; }
    QString LastFailure() const
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_lastFailure;
    }
    int Stored() const { return m_stored; }
    int Paired() const { return m_paired; }
    // Waits until the thread has stored count more results; false when it cannot.
    bool StoresMore(int count) const
    {
        const int wanted = m_stored + count;
        for (int wait = 0; wait < 20000 && m_stored < wanted && !m_ended; ++wait)
            QThread::msleep(1);
        return m_stored >= wanted;
    }

    // Rows written straight into the file: count end modules of family 3, each with its meter and
    // its path from the gateway.
    static bool Seed(const QString& path, qint32 gateway, int count)
    {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
            SQLITE_OK) {
            sqlite3_close(db);
            return false;
        }
        const QByteArray sql =
            QStringLiteral(
                "BEGIN; CREATE TEMP TABLE n(x INTEGER PRIMARY KEY);"
                "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < %1) "
                "INSERT INTO n SELECT x FROM c;"
                "INSERT INTO EQUIPEMENTS (EQP_ID, EQP_SCT_ID, EQP_TEQ_ID, EQP_COM_ID, EQP_STA_ID, "
                "EQP_TRN_ID, "
                "EQP_ADRESSE_RADIO, EQP_NOM) SELECT 500000 + x, 1, 2, 1, 1, 1, printf('00162A%06X', x), "
                "'seeded ' || x FROM n;"
                "INSERT INTO MODULES_FINAUX (MFX_EQP_ID, MFX_FMF_ID, MFX_EPL_ID, MFX_ACCESS_LEVEL_ID) "
                "SELECT 500000 + x, 3, 1, 2 FROM n;"
                "INSERT INTO MATERIELS (MTS_MFX_EQP_ID, MTS_INDEX, MTS_REF, MTS_STM_ID) "
                "SELECT 500000 + x, 'A', 'seeded meter ' || x, 1 FROM n;"
                "INSERT INTO CHEMIN_RESEAU (CHR_CCR_EQP_ID, CHR_MFX_EQP_ID) SELECT %2, 500000 + x FROM n;"
                "DROP TABLE n; COMMIT;")
                .arg(count)
                .arg(gateway)
                .toUtf8();
        const bool ok = sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
        if (!ok) ADD_FAILURE() << sqlite3_errmsg(db);
        sqlite3_close(db);
        return ok;
    }

private:
    bool Run(sqlite3* db, const QByteArray& sql)
    {
        if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK) return true;
        ++m_failures[m_phase];
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_lastFailure = QString::fromUtf8(sqlite3_errmsg(db)) + QStringLiteral(": ") + QString::fromUtf8(sql);
        return false;
    }
    bool Pair(sqlite3* db, int n)
    {
        const int id = 700000 + n;
        const QByteArray rows =
            QStringLiteral(
                "INSERT INTO EQUIPEMENTS (EQP_ID, EQP_SCT_ID, EQP_TEQ_ID, EQP_COM_ID, EQP_STA_ID, "
                "EQP_TRN_ID, "
                "EQP_ADRESSE_RADIO, EQP_NOM) VALUES (%1, 1, 2, 1, 1, 1, printf('00172A%06X', %2), 'paired');"
                "INSERT INTO MODULES_FINAUX (MFX_EQP_ID, MFX_FMF_ID, MFX_EPL_ID, MFX_ACCESS_LEVEL_ID) "
                "VALUES (%1, 3, 1, 2);"
                "INSERT INTO MATERIELS (MTS_MFX_EQP_ID, MTS_INDEX, MTS_REF, MTS_STM_ID) "
                "VALUES (%1, 'A', 'paired meter', 1);"
                "INSERT INTO CHEMIN_RESEAU (CHR_CCR_EQP_ID, CHR_MFX_EQP_ID) VALUES (%3, %1);")
                .arg(id)
                .arg(n)
                .arg(m_gateway)
                .toUtf8();
        if (!Run(db, "BEGIN IMMEDIATE")) return false;
        if (Run(db, rows) && Run(db, "COMMIT")) return true;
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    void Loop(const QString& path)
    {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
            SQLITE_OK) {
            sqlite3_close(db);
            m_ended = true;
            return;
        }
        sqlite3_busy_timeout(db, kUsualBusyWaitMs);
        for (int n = 1; !m_stop; ++n) {
            if (m_pairs && Pair(db, n)) ++m_paired;
            if (Run(db,
                    QStringLiteral("INSERT INTO RESULTATS (RES_LRS_ID, RES_VALEUR) VALUES (1, 'other %1')")
                        .arg(n)
                        .toUtf8()))
                ++m_stored;
            // A program that stores readings as they come, not one that holds the file without a
            // pause: others take their turn between its commits.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        sqlite3_close(db);
        m_ended = true;
    }

    const qint32 m_gateway;
    const bool m_pairs;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_ended{false};
    std::atomic<Phase> m_phase{Before};
    std::atomic<int> m_failures[Phases] = {};
    std::atomic<int> m_stored{0};
    std::atomic<int> m_paired{0};
    mutable std::mutex m_mutex;
    QString m_lastFailure;
    std::thread m_thread;
};

// What names the end modules in a file: their device rows, module rows, meters and paths.
struct EndModuleCounts
{
    int devices = 0;
    int modules = 0;
    int meters = 0;
    int paths = 0;
};

EndModuleCounts CountsInFile(const QByteArray& bytes)
{
    const QString text = QString::fromLatin1(bytes);
    EndModuleCounts counts;
    counts.devices = int(text.count(QRegularExpression(QStringLiteral("<EQUIPEMENT [^>]*EQP_TEQ_ID=\"2\""))));
    counts.modules = int(text.count(QStringLiteral("<MODULE_FINAL ")));
    counts.meters = int(text.count(QStringLiteral("<MATERIEL ")));
    counts.paths = int(text.count(QStringLiteral("<CHEMIN_RESEAU ")));
    return counts;
}

class ConcurrentInterchange : public InterchangeTest
{
protected:
    void SetUp() override
    {
        InterchangeTest::SetUp();
        gateway = AddConcentrateur(QStringLiteral("00C8000000A1"), QStringLiteral("gateway"));
        const qint32 module = AddModule(QStringLiteral("00052A100007"), QStringLiteral("module"));
        AddMeter(module, QStringLiteral("A"), QStringLiteral("meter"));
        AddPath(gateway, module, -61, true);
    }

    EndModuleCounts CountsInDatabase()
    {
        EndModuleCounts counts;
        counts.devices =
            Scalar(QStringLiteral("SELECT COUNT(*) FROM EQUIPEMENTS WHERE EQP_TEQ_ID = 2")).toInt();
        counts.modules = Count(QStringLiteral("MODULES_FINAUX"));
        counts.meters = Count(QStringLiteral("MATERIELS"));
        counts.paths = Count(QStringLiteral("CHEMIN_RESEAU"));
        return counts;
    }

    qint32 gateway = 0;
};

TEST_F(ConcurrentInterchange, ExportsTakenWhileAnotherProgramPairsModulesEachHoldOneStateAndImportBack)
{
    // Enough modules that reading the tables one after the other takes the other program several
    // commits.
    ASSERT_TRUE(OtherProgram::Seed(path, gateway, 1500));
    const EndModuleCounts base = CountsInDatabase();
    ASSERT_EQ(base.devices, base.modules);
    ASSERT_EQ(base.devices, base.meters);
    ASSERT_EQ(base.devices, base.paths);

    QStringList files;
    {
        OtherProgram other(path, gateway, true);
        for (int round = 1; round <= 6; ++round) {
            SCOPED_TRACE(round);
            ASSERT_TRUE(other.StoresMore(5));
            files.append(File(QStringLiteral("export %1.xml").arg(round)));
            ExportTo(files.last());
        }
        other.Stop();
        EXPECT_GT(other.Paired(), 0);
        EXPECT_EQ(other.Failures(OtherProgram::Before), 0) << other.LastFailure().toStdString();
    }
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        const EndModuleCounts exported = CountsInFile(testsupport::readFile(file));
        EXPECT_GE(exported.devices, base.devices);
        EXPECT_EQ(exported.modules, exported.devices);
        EXPECT_EQ(exported.meters, exported.devices);
        EXPECT_EQ(exported.paths, exported.devices);
        testsupport::prompts().clear();
        ASSERT_TRUE(ImportFrom(file)) << ShownDescriptions().join('\n').toStdString();
        const EndModuleCounts imported = CountsInDatabase();
        EXPECT_EQ(imported.devices, exported.devices);
        EXPECT_EQ(imported.modules, exported.devices);
        EXPECT_EQ(imported.meters, exported.devices);
        EXPECT_EQ(imported.paths, exported.devices);
    }
}

// Neither the question nor the box that tells what arrived meanwhile stands under the import's lock:
// the other program stores results the whole time each stands, and none of its writes fails.
TEST_F(ConcurrentInterchange, NoBoxOfTheImportHoldsALockAndWhatArrivedMeanwhileIsToldExactlyAndBackedUp)
{
    const QString file = File(QStringLiteral("network.xml"));
    ExportTo(file);
    const QString backup = mdlDatabaseFunctions::GetDatabaseName() + QStringLiteral(".bak");
    OtherProgram other(path, gateway, false);
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(other.StoresMore(5));
        testsupport::prompts().clear();
        Window().txtImportPath->setText(file);
        // The user reads the question while the other program stores results.
        testsupport::prompts().answerMsgBox([&other] {
            other.SetPhase(OtherProgram::Question);
            const bool stored = other.StoresMore(20);
            other.SetPhase(OtherProgram::Import);
            EXPECT_TRUE(stored);
            return int(platform::vbOK);
        });
        // The user reads what arrived meanwhile while the other program goes on.
        testsupport::prompts().answerMsgBox([&other] {
            other.SetPhase(OtherProgram::Told);
            const bool stored = other.StoresMore(20);
            other.SetPhase(OtherProgram::Import);
            EXPECT_TRUE(stored);
            return int(platform::vbOK);
        });
        const int reloads = reload.reloads;
        Window().cmdImport->click();
        other.SetPhase(OtherProgram::Before);
        EXPECT_EQ(reload.reloads, reloads + 1) << ShownDescriptions().join('\n').toStdString();
        EXPECT_EQ(other.Failures(OtherProgram::Question), 0) << other.LastFailure().toStdString();
        EXPECT_EQ(other.Failures(OtherProgram::Told), 0) << other.LastFailure().toStdString();

        // The question's count, then the count under the lock, which is what the backup holds and
        // the import removed.
        const QStringList messages = testsupport::prompts().messages();
        ASSERT_EQ(messages.size(), 2) << messages.join('\n').toStdString();
        const int backedUp = int(testsupport::ResultValues(backup).size());
        EXPECT_EQ(testsupport::IntegrityCheck(backup), QStringLiteral("ok"));
        const QRegularExpression counted(QStringLiteral("(\\d+) stored results"));
        const QRegularExpressionMatch asked = counted.match(messages.at(0));
        ASSERT_TRUE(asked.hasMatch()) << messages.at(0).toStdString();
        EXPECT_LT(asked.captured(1).toInt(), backedUp);
        EXPECT_TRUE(messages.at(1).contains(QStringLiteral(" %1 results").arg(backedUp)))
            << messages.at(1).toStdString() << " " << backedUp;
        EXPECT_TRUE(
            messages.at(1).contains(QStringLiteral(" %1 more").arg(backedUp - asked.captured(1).toInt())))
            << messages.at(1).toStdString();
        EXPECT_TRUE(messages.at(1).contains(QDir::toNativeSeparators(backup)))
            << messages.at(1).toStdString();
    }
    other.Stop();
    EXPECT_EQ(other.Failures(OtherProgram::Question), 0) << other.LastFailure().toStdString();
    EXPECT_EQ(other.Failures(OtherProgram::Told), 0) << other.LastFailure().toStdString();
    EXPECT_EQ(other.Failures(OtherProgram::Import), 0) << other.LastFailure().toStdString();
}

} // namespace
} // namespace ietest
