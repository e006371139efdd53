// The whole network load of start-up (every collection, then the paths of every concentrator,
// every root hub and the pseudo parent "Unassigned") against the sqlite3 shell running the very
// same queries and against the bare engine reading the very same rows through its C API into plain
// structs (the engine's own floor), on a copy of one generated database. Each round runs a load
// and its reference one after the other; the ratio printed is the median of the rounds' own.
//
//   bench_network_load DATABASE [SCRIPT] [benchmark options]
//
// One load is recorded first: its queries, with their bound values written in as literals, make
// the shell's script (kept in SCRIPT when given, to read or to profile); the same queries with
// their values bound are what the bare engine runs. The load must succeed
// without one error record, prompt or error window; otherwise nothing is measured.
#include "BareEngineReader.h"
#include "BenchSupport.h"
#include "QuietSeams.h"
#include "StatementRecorder.h"
#include "app/ProgressWindows.h"

#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "database/mdlCollectionsFunctionsLoading.h"
#include "database/mdlDatabaseFunctions.h"
#include "database/mdlDatabaseFunctionsNetwork.h"
#include "model/ColCheminRepeteurs.h"
#include "model/ProgressDisplay.h"
#include "model/clsConcentrateur.h"
#include "model/clsModuleFinal.h"
#include "model/clsNodarraDB.h"
#include "model/clsRepeteur.h"
#include "model/colCheminReseaux.h"
#include "model/colConcentrateurs.h"
#include "model/colFlexGrids.h"
#include "model/colModulesFinaux.h"
#include "model/colNodarrasBD.h"
#include "model/mdlFunctions.h"
#include "platform/PromptService.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <QHash>
#include <QSet>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

// Nothing may ask the user anything during a load: every prompt is counted and cancelled.
using CountingPrompts = benchsupport::NotingPrompts;

using benchsupport::CountingErrorDisplay;
using benchsupport::Median;
// The first figure leaves the progress windows out: it is the load itself, not the painting.
using benchsupport::SilentProgress;

struct Environment
{
    QTemporaryDir root;
    QString database; // the installed copy the load reads
    QString script;   // the recorded queries for the shell
    QString shell;    // the sqlite3 executable
    BareEngineReader bare;
    CountingPrompts prompts;
    CountingErrorDisplay display;
    SilentProgress progress;
    ProgressWindows windows; // the program's own progress windows
    benchsupport::RunEnvironment run;
    int statements = 0;
    bool failed = false;
    std::vector<double> windowLoadMs;
    benchsupport::Rounds besideShell; // each round one load and one shell run
    benchsupport::Rounds besideBare;  // each round one load and one bare engine run
};
Environment* g_env = nullptr;

// What the load found, to be printed beside the time, and where the time went.
struct Loaded
{
    int concentrators = 0;
    int rootHubs = 0;
    int modules = 0;
    int paths = 0;
    // The shapes of a network heard from several places, as loaded.
    int modulesUnderTwoParents = 0; // end equipment of paths under two parents or more
    int repeatersForTwoParents = 0; // hops of paths under two parents or more
    int moduleHops = 0;             // hops whose device is an end module
    double collectionsMs = 0;       // InitAllCollections
    double pathsMs = 0;             // GetAllCheminsReseaux for every parent
};

double MsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

int PathCount(const std::shared_ptr<colCheminReseaux>& paths)
{
    return paths ? paths->Count() : 0;
}

// Which parents hold each end module and each repeater in their paths, and how many hops are end
// modules; the parents are those of the stored paths (the pseudo parent's are left out).
void CountShapes(Loaded& loaded)
{
    QHash<const void*, QSet<const void*>> endParents;
    QHash<const void*, QSet<const void*>> relayParents;
    auto walk = [&](const void* parent, const std::shared_ptr<colCheminReseaux>& paths) {
        if (!paths) return;
        for (const auto& path : paths->NewEnum()) {
            if (const auto module = std::dynamic_pointer_cast<clsModuleFinal>(path->GetEquipementFinalReal()))
                endParents[module.get()].insert(parent);
            if (!path->CheminRepeteurs) continue;
            for (const auto& hop : path->CheminRepeteurs->NewEnum()) {
                const ObjectRef device = hop->objEquipementReal();
                if (std::dynamic_pointer_cast<clsModuleFinal>(device)) ++loaded.moduleHops;
                if (std::dynamic_pointer_cast<clsRepeteur>(device)) relayParents[device.get()].insert(parent);
            }
        }
    };
    for (const auto& concentrator : mdlFunctions::Concentrateurs()->NewEnum())
        walk(concentrator.get(), concentrator->CheminsReseaux);
    for (const auto& hub : mdlFunctions::Nodarras()->NewEnum())
        walk(hub.get(), hub->CheminsReseaux);
    for (const auto& parents : endParents)
        if (parents.size() >= 2) ++loaded.modulesUnderTwoParents;
    for (const auto& parents : relayParents)
        if (parents.size() >= 2) ++loaded.repeatersForTwoParents;
}

// One whole load into fresh global collections, as start-up does it: every collection, then the
// paths of every concentrator, every root hub and the pseudo parent. The collections are released
// afterwards, outside the measured time, once counted (their shapes too when asked).
bool LoadNetwork(colErreurs& errors, Loaded& loaded, bool shapes = false)
{
    using mdlDatabaseFunctions::GetAllCheminsReseaux;
    mdlFunctions::CreateGlobalCollections();
    const auto start = std::chrono::steady_clock::now();
    bool ok = mdlCollectionsFunctions::InitAllCollections(*mdlFunctions::FlexGrids(), errors);
    loaded.collectionsMs = MsSince(start);
    const auto pathsStart = std::chrono::steady_clock::now();
    if (ok) {
        for (const auto& concentrator : mdlFunctions::Concentrateurs()->NewEnum())
            ok = GetAllCheminsReseaux(concentrator, errors) && ok;
        for (const auto& hub : mdlFunctions::Nodarras()->NewEnum())
            ok = GetAllCheminsReseaux(hub, errors) && ok;
        ok = GetAllCheminsReseaux(mdlFunctions::UnassignedConcentrator(), errors) && ok;
    }
    loaded.pathsMs = MsSince(pathsStart);

    loaded.concentrators = mdlFunctions::Concentrateurs()->Count();
    loaded.rootHubs = mdlFunctions::Nodarras()->Count();
    loaded.modules = mdlFunctions::ModulesFinaux()->Count();
    loaded.paths = PathCount(mdlFunctions::UnassignedConcentrator()->CheminsReseaux);
    for (const auto& concentrator : mdlFunctions::Concentrateurs()->NewEnum())
        loaded.paths += PathCount(concentrator->CheminsReseaux);
    for (const auto& hub : mdlFunctions::Nodarras()->NewEnum())
        loaded.paths += PathCount(hub->CheminsReseaux);
    if (shapes) CountShapes(loaded);
    mdlFunctions::ReleaseGlobalCollections();
    // The closed progress windows go, as the event loop of the program would delete them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ok;
}

bool Problems(const colErreurs& errors, QString& text)
{
    return benchsupport::Problems(errors, g_env->display, g_env->prompts, text);
}

// One whole load, its time the collections' and the paths' together; false with what went wrong.
bool OneLoad(double& ms, QString& error)
{
    colErreurs errors;
    Loaded loaded;
    const bool ok = LoadNetwork(errors, loaded);
    QString problems;
    if (Problems(errors, problems) || !ok) {
        error = QStringLiteral("the load failed: ") + problems;
        return false;
    }
    ms = loaded.collectionsMs + loaded.pathsMs;
    return true;
}

// The same load with a progress window for each of its steps, as the program shows them.
void BM_NetworkLoadWithProgressWindows(benchmark::State& state)
{
    ProgressDisplaySeam::install(&g_env->windows);
    for (auto _ : state) {
        double ms = 0;
        QString error;
        if (!OneLoad(ms, error)) {
            g_env->failed = true;
            state.SkipWithError(qPrintable(error.left(2000)));
            break;
        }
        state.SetIterationTime(ms / 1000.0);
        g_env->windowLoadMs.push_back(ms);
    }
    ProgressDisplaySeam::install(&g_env->progress);
}

// The shell opens the file, runs every recorded query and writes each result row to nowhere.
bool OneShellRun(double& ms, QString& error)
{
    return benchsupport::RunSqlite3Script(g_env->shell, g_env->script, g_env->database, ms, error);
}

// The same rows read by the engine alone: the recorded statements, their values bound, every row
// copied into plain structs.
bool OneBareRun(double& ms, QString& error)
{
    std::int64_t rows = 0;
    const auto start = std::chrono::steady_clock::now();
    const bool ok = g_env->bare.Run(rows, error);
    ms = MsSince(start);
    return ok;
}

bool Fail(const QString& text)
{
    std::fprintf(stderr, "bench_network_load: %s\n", qPrintable(text));
    return false;
}

// The folders a run of the program sees, the database copy installed and registered, the English
// texts, the seams, the connection open and one recorded load.
bool Prepare(const QString& generated)
{
    Environment& env = *g_env;
    if (!env.run.Start(env.root, &env.prompts, &env.display, &env.progress)) return Fail(env.run.Error());
    const QString root = env.root.path();

    env.shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (env.shell.isEmpty())
        return Fail(QStringLiteral("the sqlite3 shell is not installed (scripts/setup)"));

    if (!env.run.InstallDatabase(generated, &env.database) || !env.run.RegisterTexts({"ZRMEnglish"}) ||
        !env.run.OpenDatabase())
        return Fail(env.run.Error());

    // The recorded load also proves that the database loads cleanly.
    StatementRecorder recorder;
    recorder.Start();
    colErreurs errors;
    Loaded loaded;
    const bool ok = LoadNetwork(errors, loaded, true);
    recorder.Stop();
    QString problems;
    if (Problems(errors, problems) || !ok) return Fail(QStringLiteral("the load failed\n") + problems);
    env.statements = recorder.Count();
    env.script = root + QStringLiteral("/statements.sql");
    QString error;
    if (!recorder.WriteScript(env.script, error)) return Fail(error);
    std::int64_t rows = 0;
    if (!env.bare.Open(env.database, error) || !env.bare.Plan(recorder.Statements(), error) ||
        !env.bare.Run(rows, error))
        return Fail(error);
    std::printf("network: %d concentrators, %d root hubs, %d end modules, %d paths (the pseudo parent's "
                "included); %d queries recorded, %lld rows\n",
                loaded.concentrators, loaded.rootHubs, loaded.modules, loaded.paths, env.statements,
                static_cast<long long>(rows));
    std::printf("shapes: %d end modules with paths under two parents or more, %d repeaters relaying for "
                "two parents or more, %d hops through end modules\n",
                loaded.modulesUnderTwoParents, loaded.repeatersForTwoParents, loaded.moduleHops);
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::Run(argc, argv, {"bench_network_load", "DATABASE [SCRIPT]", 1, 2},
                             [](const QStringList& arguments) -> int {
                                 Environment env;
                                 g_env = &env;
                                 const QString generated = QFileInfo(arguments.at(0)).absoluteFilePath();
                                 if (!Prepare(generated)) return 1;
                                 if (arguments.size() == 2) {
                                     const QString kept = arguments.at(1);
                                     QFile::remove(kept);
                                     if (!QFile::copy(env.script, kept))
                                         std::fprintf(stderr, "bench_network_load: cannot write %s\n",
                                                      qPrintable(kept));
                                 }

                                 // A few rounds each: one load takes seconds.
                                 benchsupport::RegisterRounds("NetworkLoad/sqlite3_shell", OneLoad,
                                                              OneShellRun, env.besideShell, env.failed, 6);
                                 benchsupport::RegisterRounds("NetworkLoad/bare_engine", OneLoad, OneBareRun,
                                                              env.besideBare, env.failed, 6);
                                 benchsupport::RegisterManual("NetworkLoadWithProgressWindows",
                                                              BM_NetworkLoadWithProgressWindows, 3);
                                 benchsupport::RunBenchmarks();

                                 if (!env.windowLoadMs.empty())
                                     std::printf("with progress windows: %.0f ms (median of %zu runs)\n",
                                                 Median(env.windowLoadMs), env.windowLoadMs.size());
                                 benchsupport::PrintRounds("load", "sqlite3 shell", env.besideShell, 0);
                                 benchsupport::PrintRounds("load", "bare engine", env.besideBare, 0);
                                 return env.failed ? 1 : 0;
                             });
}
