// The program's loads beside another program at work on the same database file: the start's load
// (every collection), a reload (fresh collections loaded again) and the paths of the parent with the
// most paths, while the other program pairs an end module every 200 ms and its result store stores
// a result every 20 ms, each on a connection of its own with the program's busy wait. Printed for
// each load: its median time, the longest time one of the other program's writes took while the
// load ran, and how many of its writes failed.
//
//   bench_shared_database DATABASE
#include "BenchSupport.h"
#include "QuietSeams.h"

#include "core/colErreurs.h"
#include "database/Recordset.h"
#include "database/mdlCollectionsFunctionsLoading.h"
#include "database/mdlDatabaseFunctions.h"
#include "database/mdlDatabaseFunctionsNetwork.h"
#include "model/clsConcentrateur.h"
#include "model/colCheminReseaux.h"
#include "model/colConcentrateurs.h"
#include "model/colFlexGrids.h"
#include "model/colModulesFinaux.h"
#include "model/mdlFunctions.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <sqlite3.h>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kBusyWaitMs = 5000;
constexpr int kRounds = 3;

// One kind of the other program's writes, made every period on a thread and connection of its own:
// the longest write (begin to commit) and the failures since the last Reset.
class OtherWriter
{
public:
    OtherWriter(const QString& database, std::chrono::milliseconds period,
                std::function<QByteArray(int)> script)
        : m_period(period), m_script(std::move(script))
    {
        if (sqlite3_open_v2(QFile::encodeName(database).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) !=
            SQLITE_OK)
            return;
        sqlite3_busy_timeout(m_db, kBusyWaitMs);
        m_thread = std::thread([this] { Loop(); });
    }
    ~OtherWriter()
    {
        m_stop = true;
        if (m_thread.joinable()) m_thread.join();
        sqlite3_close(m_db);
    }
    void Reset()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_longestMs = 0;
        m_failures = 0;
        m_writes = 0;
    }
    double LongestMs() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_longestMs;
    }
    int Failures() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_failures;
    }
    int Writes() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_writes;
    }
    QString LastFailure() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lastFailure;
    }

private:
    void Loop()
    {
        for (int n = 1; !m_stop; ++n) {
            const auto start = Clock::now();
            char* message = nullptr;
            const QByteArray script = "BEGIN IMMEDIATE;" + m_script(n) + "COMMIT;";
            const bool ok = sqlite3_exec(m_db, script.constData(), nullptr, nullptr, &message) == SQLITE_OK;
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            if (!ok) sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_longestMs = std::max(m_longestMs, ms);
                ++m_writes;
                if (!ok) {
                    ++m_failures;
                    m_lastFailure = QString::fromUtf8(message ? message : sqlite3_errmsg(m_db));
                }
            }
            sqlite3_free(message);
            std::this_thread::sleep_until(start + m_period);
        }
    }

    sqlite3* m_db = nullptr;
    std::chrono::milliseconds m_period;
    std::function<QByteArray(int)> m_script;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    double m_longestMs = 0;
    int m_failures = 0;
    int m_writes = 0;
    QString m_lastFailure;
    std::thread m_thread;
};

// A new end module paired as a copy of an existing one, with its first path: what the other
// program's pairing writes.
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

struct Environment
{
    QTemporaryDir root;
    QString database;
    benchsupport::NotingPrompts prompts;
    benchsupport::CountingErrorDisplay display;
    benchsupport::SilentProgress progress;
    benchsupport::RunEnvironment run;
};

int FirstValue(const QString& sql)
{
    colErreurs errors;
    Recordset rs;
    if (!mdlDatabaseFunctions::ExecuteQueryString(sql, errors, &rs) || rs.Eof()) return 0;
    return rs.Fields(0).toInt();
}

bool Collections(colErreurs& errors)
{
    mdlFunctions::CreateGlobalCollections();
    return mdlCollectionsFunctions::InitAllCollections(*mdlFunctions::FlexGrids(), errors);
}

bool ParentsPaths(int parentId, colErreurs& errors)
{
    const auto parent = mdlFunctions::Concentrateurs()->ItemById(parentId);
    if (!parent) return false;
    parent->CheminsReseaux.reset();
    return mdlDatabaseFunctions::GetAllCheminsReseaux(parent, errors) && parent->CheminsReseaux;
}

// What a load read: the end modules listed, or the parent's paths.
int LoadedCount(bool paths, int parentId)
{
    if (!paths) return mdlFunctions::AllModulesFinaux() ? mdlFunctions::AllModulesFinaux()->Count() : -1;
    const auto parent = mdlFunctions::Concentrateurs()->ItemById(parentId);
    return parent && parent->CheminsReseaux ? parent->CheminsReseaux->Count() : -1;
}

// The same count in the committed file, read by another connection.
int CommittedCount(const QString& database, bool paths, int parentId)
{
    sqlite3* db = nullptr;
    int count = -1;
    const QByteArray sql =
        paths ? "SELECT COUNT(*) FROM CHEMIN_RESEAU WHERE CHR_CCR_EQP_ID=" + QByteArray::number(parentId)
              : QByteArray("SELECT COUNT(DISTINCT CHR_MFX_EQP_ID) FROM CHEMIN_RESEAU");
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(database).constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
            SQLITE_OK &&
        sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        count = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return count;
}

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::Run(
        argc, argv, {"bench_shared_database", "DATABASE", 1, 1}, [](const QStringList& arguments) -> int {
            Environment env;
            if (!env.run.Start(env.root, &env.prompts, &env.display, &env.progress) ||
                !env.run.InstallDatabase(QFileInfo(arguments.at(0)).absoluteFilePath(), &env.database) ||
                !env.run.RegisterTexts({"ZRMEnglish"}) || !env.run.OpenDatabase()) {
                std::fprintf(stderr, "bench_shared_database: %s\n", qPrintable(env.run.Error()));
                return 1;
            }
            const int modules = FirstValue(QStringLiteral("SELECT COUNT(*) FROM MODULES_FINAUX"));
            const int source =
                FirstValue(QStringLiteral("SELECT MIN(CHR_MFX_EQP_ID) FROM CHEMIN_RESEAU WHERE "
                                          "CHR_MFX_EQP_ID IN (SELECT MFX_EQP_ID FROM MODULES_FINAUX)"));
            const int parent = FirstValue(QStringLiteral(
                "SELECT CHR_CCR_EQP_ID FROM CHEMIN_RESEAU WHERE CHR_CCR_EQP_ID IN (SELECT CCR_EQP_ID FROM "
                "CONCENTRATEURS) GROUP BY CHR_CCR_EQP_ID ORDER BY COUNT(*) DESC LIMIT 1"));
            std::printf("network: %d end modules; paths loaded of parent %d\n", modules, parent);
            OtherWriter pairing(env.database, std::chrono::milliseconds(200),
                                [source](int n) { return Pairing(n, source); });
            OtherWriter store(env.database, std::chrono::milliseconds(20), Store);
            std::this_thread::sleep_for(std::chrono::milliseconds(500));

            struct Load
            {
                const char* name;
                std::function<bool(colErreurs&)> run;
            };
            const Load loads[] = {
                {"start's load", Collections},
                {"reload", Collections},
                {"parent's paths", [parent](colErreurs& errors) { return ParentsPaths(parent, errors); }},
            };
            bool failed = false;
            for (const Load& load : loads) {
                std::vector<double> times;
                double longest = 0;
                int failures = 0;
                int writes = 0;
                for (int round = 0; round < kRounds; ++round) {
                    pairing.Reset();
                    store.Reset();
                    colErreurs errors;
                    const bool paths = std::string(load.name) == "parent's paths";
                    const int before = CommittedCount(env.database, paths, parent);
                    const auto start = Clock::now();
                    const bool ok = load.run(errors);
                    const int after = CommittedCount(env.database, paths, parent);
                    std::printf("  %s: read %d, the file held %d before and %d after\n", load.name,
                                LoadedCount(paths, parent), before, after);
                    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
                    longest = std::max({longest, pairing.LongestMs(), store.LongestMs()});
                    failures += pairing.Failures() + store.Failures();
                    writes += pairing.Writes() + store.Writes();
                    if (!ok || errors.Count() > 0) {
                        std::fprintf(stderr, "%s failed: %s\n", load.name, qPrintable(errors.GetString()));
                        failed = true;
                    }
                    if (pairing.Failures() + store.Failures() > 0)
                        std::fprintf(stderr, "a write failed: %s %s\n", qPrintable(pairing.LastFailure()),
                                     qPrintable(store.LastFailure()));
                }
                std::printf("%s: %.0f ms (median of %d), other program's writes meanwhile: %d, longest "
                            "%.1f ms, failed %d\n",
                            load.name, benchsupport::Median(times), kRounds, writes, longest, failures);
                std::fflush(stdout);
            }
            return failed ? 1 : 0;
        });
}
