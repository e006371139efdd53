// The program's loads beside another program at work on the same database file: the start's load
// (every collection), a reload (fresh collections loaded again) and the paths of the parent with the
// most paths, while the other program pairs an end module every 200 ms and its result store stores
// a result every 20 ms, each on a connection of its own with the program's busy wait. Printed for
// each load: its median time, the longest time one of the other program's writes took while the
// load ran, and how many of its writes failed.
//
//   bench_shared_database DATABASE
#include "BenchSupport.h"
#include "OtherProgramWriter.h"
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
// Rounds per load: the printed time is the median of these, while writes and failures are summed
// over them.
constexpr int kRounds = 3;

using benchsupport::OtherWriter;
using benchsupport::Pairing;
using benchsupport::Store;

// Members are destroyed in reverse order, so run goes first, while the folder, prompts and
// displays it was started with still exist.
struct Environment
{
    QTemporaryDir root;
    QString database;
    benchsupport::NotingPrompts prompts;
    benchsupport::CountingErrorDisplay display;
    benchsupport::SilentProgress progress;
    benchsupport::RunEnvironment run;
};

// A failed query and an empty result both give 0, and the errors are dropped with the local
// collection.
int FirstValue(const QString& sql)
{
    colErreurs errors;
    Recordset rs;
    if (!mdlDatabaseFunctions::ExecuteQueryString(sql, errors, &rs) || rs.Eof()) return 0;
    return rs.Fields(0).toInt();
}

// Serves both the first load and the reload, since new global collections are created each time
// before they are filled.
bool Collections(colErreurs& errors)
{
    mdlFunctions::CreateGlobalCollections();
    return mdlCollectionsFunctions::InitAllCollections(*mdlFunctions::FlexGrids(), errors);
}

// Looks the parent up in the collections in memory, so a load of those must have come first; an
// unknown id gives false. Dropping the old paths makes the last test prove that this call set
// them, not an earlier round.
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
    // -1 means there is no collection at all, which keeps it apart from a loaded but empty one,
    // whose count is 0.
    if (!paths) return mdlFunctions::AllModulesFinaux() ? mdlFunctions::AllModulesFinaux()->Count() : -1;
    const auto parent = mdlFunctions::Concentrateurs()->ItemById(parentId);
    return parent && parent->CheminsReseaux ? parent->CheminsReseaux->Count() : -1;
}

// The same count in the committed file, read by another connection.
int CommittedCount(const QString& database, bool paths, int parentId)
{
    sqlite3* db = nullptr;
    // Stays -1 when opening, preparing or stepping fails, so a failed read is not taken for an
    // empty table.
    int count = -1;
    // For the parent, each of its path rows counts; otherwise an end module counts once however
    // many paths it has, so rows for modules 5, 5 and 8 give 2.
    const QByteArray sql =
        paths ? "SELECT COUNT(*) FROM CHEMIN_RESEAU WHERE CHR_CCR_EQP_ID=" + QByteArray::number(parentId)
              : QByteArray("SELECT COUNT(DISTINCT CHR_MFX_EQP_ID) FROM CHEMIN_RESEAU");
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(database).constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
            SQLITE_OK &&
        sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        count = sqlite3_column_int(statement, 0);
    // The statement goes before the connection, because sqlite3_close refuses to close while one
    // is open. Both calls accept null, so every failure above can end here.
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
            // The steps run in this order and stop at the first that fails. InstallDatabase fills
            // in env.database, the path that the writers and CommittedCount open later.
            if (!env.run.Start(env.root, &env.prompts, &env.display, &env.progress) ||
                !env.run.InstallDatabase(QFileInfo(arguments.at(0)).absoluteFilePath(), &env.database) ||
                !env.run.RegisterTexts({"ZRMEnglish"}) || !env.run.OpenDatabase()) {
                std::fprintf(stderr, "bench_shared_database: %s\n", qPrintable(env.run.Error()));
                return 1;
            }
            const int modules = FirstValue(QStringLiteral("SELECT COUNT(*) FROM MODULES_FINAUX"));
            // The lowest id of an end module that has a path and is also listed in MODULES_FINAUX;
            // each pairing write is built from it.
            const int source =
                FirstValue(QStringLiteral("SELECT MIN(CHR_MFX_EQP_ID) FROM CHEMIN_RESEAU WHERE "
                                          "CHR_MFX_EQP_ID IN (SELECT MFX_EQP_ID FROM MODULES_FINAUX)"));
            // With parents holding 3, 12 and 7 paths, the one with 12 is chosen, which makes the
            // third load as large as this network allows.
            const int parent = FirstValue(QStringLiteral(
                "SELECT CHR_CCR_EQP_ID FROM CHEMIN_RESEAU WHERE CHR_CCR_EQP_ID IN (SELECT CCR_EQP_ID FROM "
                "CONCENTRATEURS) GROUP BY CHR_CCR_EQP_ID ORDER BY COUNT(*) DESC LIMIT 1"));
            std::printf("network: %d end modules; paths loaded of parent %d\n", modules, parent);
            // Both writers are declared after env, so they are destroyed before it and before the
            // folder it holds. The lambda copies source and so depends on no local variable.
            OtherWriter pairing(env.database, std::chrono::milliseconds(200),
                                [source](int n) { return Pairing(n, source); });
            OtherWriter store(env.database, std::chrono::milliseconds(20), Store);
            // Half a second spans two pairing intervals and twenty-five store intervals, so the
            // other program is already at work when the first load begins.
            std::this_thread::sleep_for(std::chrono::milliseconds(500));

            struct Load
            {
                const char* name;
                std::function<bool(colErreurs&)> run;
            };
            // The order matters: the parent's paths are loaded into an object that the two loads
            // before it put in memory.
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
                    // Clears the writers' figures, so that writes made between rounds or during an
                    // earlier load are not counted for this one.
                    pairing.Reset();
                    store.Reset();
                    colErreurs errors;
                    // The load is recognised by its name, so renaming that entry in the table
                    // means changing this text too.
                    const bool paths = std::string(load.name) == "parent's paths";
                    // Counted on both sides of the load because the other program keeps committing
                    // meanwhile: the file may hold 1000 before and 1002 after, and one figure
                    // alone would not show that it moved.
                    const int before = CommittedCount(env.database, paths, parent);
                    const auto start = Clock::now();
                    const bool ok = load.run(errors);
                    const int after = CommittedCount(env.database, paths, parent);
                    std::printf("  %s: read %d, the file held %d before and %d after\n", load.name,
                                LoadedCount(paths, parent), before, after);
                    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
                    // Keeps the slowest single write of either writer over all rounds, not a sum:
                    // 4, 9 and 6 ms give 9.
                    longest = std::max({longest, pairing.LongestMs(), store.LongestMs()});
                    failures += pairing.Failures() + store.Failures();
                    writes += pairing.Writes() + store.Writes();
                    // A load that returns true but leaves errors counts as failed too. The
                    // remaining rounds and loads still run, and the failure shows in the exit
                    // code.
                    if (!ok || errors.Count() > 0) {
                        std::fprintf(stderr, "%s failed: %s\n", load.name, qPrintable(errors.GetString()));
                        failed = true;
                    }
                    // The other program's failed writes are reported and counted but leave the
                    // exit code alone, which depends on the loads.
                    if (pairing.Failures() + store.Failures() > 0)
                        std::fprintf(stderr, "a write failed: %s %s\n", qPrintable(pairing.LastFailure()),
                                     qPrintable(store.LastFailure()));
                }
                std::printf("%s: %.0f ms (median of %d), other program's writes meanwhile: %d, longest "
                            "%.1f ms, failed %d\n",
                            load.name, benchsupport::Median(times), kRounds, writes, longest, failures);
                // Pushes each load's figures out at once, even when the output goes to a file or
                // pipe and would otherwise be buffered.
                std::fflush(stdout);
            }
            return failed ? 1 : 0;
        });
}
