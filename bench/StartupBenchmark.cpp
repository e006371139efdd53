// The program's start-up on the benchmark network, from the start of Main until the main window is
// shown and filled (OpenWindow True, its posted events processed), beside the same run's bare load
// (every collection, then the paths of every concentrator, every root hub and the pseudo parent,
// without windows); then the main window's ClearMemory followed by ReloadMemory; then RemoveAll on
// collections of 10,000 and 100,000 items (plain records, and paths with a hop each); last, the
// resident size and the live heap after 1, 50 and 200 ClearMemory + ReloadMemory cycles on one
// program.
//
//   bench_startup DATABASE [benchmark options]
//
// The program folder holds the polling server, the installation folder the build's installed files
// and a copy of the database, as the run script lays them. One start before the measured ones
// stores the PC modem (a later start finds it stored); every start must succeed without one error
// record, prompt or error window, otherwise nothing is measured (the first start's question about
// the modem's stored address excepted).
#include "BenchPaths.h"
#include "BenchSupport.h"
#include "ProgramRun.h"
#include "QuietSeams.h"

#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "core/mdlMain.h"
#include "core/mdlResources.h"
#include "database/mdlCollectionsFunctionsLoading.h"
#include "database/mdlDatabaseFunctions.h"
#include "database/mdlDatabaseFunctionsNetwork.h"
#include "mainwindow/frmParameters.h"
#include "mainwindow/mdlMainStartup.h"
#include "model/ColCheminRepeteurs.h"
#include "model/ProgressDisplay.h"
#include "model/clsCheminReseau.h"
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
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <malloc.h>
#include <type_traits>
#include <unistd.h>
#include <vector>

namespace {

using benchsupport::CountingErrorDisplay;
using benchsupport::Median;
using benchsupport::NotingPrompts;
using benchsupport::SilentProgress;

// The benchmark network stores a PC modem of another address than the demo field's: the first
// start asks whether to change the stored address, which is answered Yes, as a user connecting the
// field's modem would. Every other prompt is a failure.
class FirstStartPrompts : public NotingPrompts
{
public:
    int MsgBox(const QString& prompt, int buttons, const QString& title) override
    {
        if (firstStart && prompt == mdlResources::GetResString(kTextModemAddressChanged))
            return platform::vbYes;
        return NotingPrompts::MsgBox(prompt, buttons, title);
    }

    static constexpr qint32 kTextModemAddressChanged = 20099;
    bool firstStart = false;
};

struct Environment
{
    QTemporaryDir root;
    FirstStartPrompts prompts;
    CountingErrorDisplay display;
    SilentProgress silent;
    benchsupport::RunEnvironment run;
    bool failed = false;
    std::vector<double> startupMs;
    std::vector<double> bareMs;
    std::vector<double> clearMs;
    std::vector<double> reloadMs;
    double firstStartMs = 0;
    std::vector<double> removeAllMs[2][2]; // [records, paths][10,000, 100,000]
};
Environment* g_env = nullptr;

constexpr int kSizes[] = {10000, 100000};

double MsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

bool Fail(const QString& text)
{
    std::fprintf(stderr, "bench_startup: %s\n", qPrintable(text));
    return false;
}

QString Problems(const colErreurs& errors)
{
    QString text;
    benchsupport::Problems(errors, g_env->display, g_env->prompts, text);
    return text;
}

frmParameters* NewProgram()
{
    return benchsupport::NewProgram(&g_env->prompts, &g_env->display);
}

double StartProgram()
{
    return benchsupport::StartProgram(&g_env->prompts, &g_env->display);
}

using benchsupport::EndProgram;

// The network alone: every collection, then every parent's paths, without windows.
double BareLoad(colErreurs& errors)
{
    using mdlDatabaseFunctions::GetAllCheminsReseaux;
    ProgressDisplaySeam::install(&g_env->silent);
    mdlFunctions::CreateGlobalCollections();
    const auto start = std::chrono::steady_clock::now();
    bool ok = mdlCollectionsFunctions::InitAllCollections(*mdlFunctions::FlexGrids(), errors);
    if (ok) {
        for (const auto& concentrator : mdlFunctions::Concentrateurs()->NewEnum())
            ok = GetAllCheminsReseaux(concentrator, errors) && ok;
        for (const auto& hub : mdlFunctions::Nodarras()->NewEnum())
            ok = GetAllCheminsReseaux(hub, errors) && ok;
        ok = GetAllCheminsReseaux(mdlFunctions::UnassignedConcentrator(), errors) && ok;
    }
    const double ms = MsSince(start);
    mdlFunctions::ReleaseGlobalCollections();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ok ? ms : -1;
}

void BM_StartupBesideBareLoad(benchmark::State& state)
{
    for (auto _ : state) {
        colErreurs errors;
        // The bare load with the program's connection, then the program itself.
        NewProgram();
        const bool opened = mdlDatabaseFunctions::OpenDatabaseConnection(errors);
        const double bare = opened ? BareLoad(errors) : -1;
        const double startup = StartProgram();
        EndProgram();
        const QString problems = Problems(errors);
        if (bare < 0 || startup < 0 || !problems.isEmpty()) {
            g_env->failed = true;
            state.SkipWithError(qPrintable(QStringLiteral("the start-up failed: ") + problems.left(2000)));
            break;
        }
        state.SetIterationTime(startup / 1000.0);
        g_env->startupMs.push_back(startup);
        g_env->bareMs.push_back(bare);
    }
}

void BM_ClearThenReload(benchmark::State& state)
{
    if (StartProgram() < 0) {
        g_env->failed = true;
        state.SkipWithError("the start-up failed");
        return;
    }
    frmParameters* frm = mdlMain::MainWindow();
    for (auto _ : state) {
        colErreurs errors;
        const auto start = std::chrono::steady_clock::now();
        const bool cleared = frm->ClearMemory(errors);
        const double clear = MsSince(start);
        const bool reloaded = cleared && frm->ReloadMemory(errors);
        QCoreApplication::sendPostedEvents();
        const double both = MsSince(start);
        const QString problems = Problems(errors);
        if (!reloaded || !problems.isEmpty()) {
            g_env->failed = true;
            state.SkipWithError(qPrintable(QStringLiteral("the reload failed: ") + problems.left(2000)));
            break;
        }
        state.SetIterationTime(both / 1000.0);
        g_env->clearMs.push_back(clear);
        g_env->reloadMs.push_back(both - clear);
    }
    EndProgram();
}

// The process's resident size in MB, from the kernel's page counts.
double ResidentMb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return -1;
    const QList<QByteArray> pages = statm.readAll().simplified().split(' ');
    if (pages.size() < 2) return -1;
    return double(pages.at(1).toLongLong()) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// One of the kernel's resident counts of this process (RssAnon: its own pages, RssFile: the mapped
// files' pages, which the kernel drops and reads again as memory runs short), in MB.
double StatusMb(const char* name)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(name))
            return line.mid(qsizetype(std::strlen(name))).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

// The resident size beside the allocator's figures: the live heap (the blocks the program holds)
// and what the allocator holds from the system for it, in every arena; their gap is free space
// the allocator keeps.
struct MemoryFigures
{
    double residentMb = -1;
    double liveMb = -1;
    double heldMb = -1;
    int arenas = 0;
    double trimmedMb = -1; // resident once the allocator has returned its free pages
    double anonMb = -1;
    double fileMb = -1;
};

// The allocator's arenas: one per thread that found the others busy, each keeping its own free space.
int Arenas()
{
    char* text = nullptr;
    size_t size = 0;
    FILE* stream = open_memstream(&text, &size);
    if (!stream) return 0;
    malloc_info(0, stream);
    std::fclose(stream);
    const int arenas = QByteArray(text, qsizetype(size)).count("<heap nr=");
    std::free(text);
    return arenas;
}

MemoryFigures Memory()
{
    const struct mallinfo2 heap = mallinfo2();
    constexpr double kMb = 1024.0 * 1024.0;
    MemoryFigures figures{ResidentMb(), double(heap.uordblks + heap.hblkhd) / kMb,
                          double(heap.arena + heap.hblkhd) / kMb, Arenas()};
    figures.anonMb = StatusMb("RssAnon:");
    figures.fileMb = StatusMb("RssFile:");
    malloc_trim(0);
    figures.trimmedMb = ResidentMb();
    return figures;
}

// The memory after 1, 50 and 200 ClearMemory + ReloadMemory cycles on one program: what a cycle
// keeps (a record no collection holds any more) shows as the growth of the live heap between them.
// Their lines go to `lines`, printed last.
bool MeasureResidentOverCycles(QString& lines)
{
    constexpr int kCheckpoints[] = {1, 50, 200};
    if (StartProgram() < 0) return Fail(QStringLiteral("the start-up failed"));
    frmParameters* frm = mdlMain::MainWindow();
    MemoryFigures figures[std::size(kCheckpoints)];
    size_t next = 0;
    for (int cycle = 1; next < std::size(kCheckpoints); ++cycle) {
        colErreurs errors;
        const bool reloaded = frm->ClearMemory(errors) && frm->ReloadMemory(errors);
        // What the event loop does once the command has returned: the progress windows the reload
        // closed go too.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QString problems = Problems(errors);
        if (!reloaded || !problems.isEmpty()) {
            EndProgram();
            return Fail(QStringLiteral("the reload failed: ") + problems.left(2000));
        }
        if (cycle == kCheckpoints[next]) figures[next++] = Memory();
    }
    EndProgram();
    for (size_t k = 0; k < std::size(kCheckpoints); ++k) {
        const MemoryFigures& f = figures[k];
        lines += QString::asprintf("memory after %d ClearMemory + ReloadMemory: resident %.1f MB (own pages "
                                   "%.1f, mapped files %.1f; "
                                   "%.1f once the allocator returns its free pages), live heap %.1f MB, "
                                   "allocator holds %.1f MB in %d "
                                   "arenas",
                                   kCheckpoints[k], f.residentMb, f.anonMb, f.fileMb, f.trimmedMb, f.liveMb,
                                   f.heldMb, f.arenas);
        if (k > 0)
            lines += QString::asprintf(
                "; since %d: resident %+.1f MB, once returned %+.1f MB, live heap %+.1f MB (aim: under 5)",
                kCheckpoints[k - 1], f.residentMb - figures[k - 1].residentMb,
                f.trimmedMb - figures[k - 1].trimmedMb, f.liveMb - figures[k - 1].liveMb);
        lines += QLatin1Char('\n');
    }
    for (const MemoryFigures& f : figures)
        if (f.residentMb <= 0) return false;
    return true;
}

// Records kept only by the collection, and paths holding a hop and an end module each: the paths'
// RemoveAll empties each path's hops and lets go of its end module first.
void FillRecords(colModulesFinaux& modules, int count)
{
    for (int id = 1; id <= count; ++id) {
        auto module = std::make_shared<clsModuleFinal>();
        module->lngEquipementId = id;
        modules.Insert(module);
    }
}

void FillPaths(colCheminReseaux& paths, int count)
{
    const auto repeater = std::make_shared<clsRepeteur>();
    repeater->lngEquipementId = 1;
    for (int id = 1; id <= count; ++id) {
        auto hops = std::make_shared<ColCheminRepeteurs>();
        hops->Add(1, QString(), false, 0, repeater);
        paths.Add(std::make_shared<clsModuleFinal>(), hops, QString(), false, 0, id);
    }
}

template <typename Collection, void (*Fill)(Collection&, int)> void BM_RemoveAll(benchmark::State& state)
{
    const int count = int(state.range(0));
    const int kind = std::is_same_v<Collection, colModulesFinaux> ? 0 : 1;
    const int size = count == kSizes[0] ? 0 : 1;
    for (auto _ : state) {
        Collection collection;
        Fill(collection, count);
        const auto start = std::chrono::steady_clock::now();
        collection.RemoveAll();
        const double ms = MsSince(start);
        if (collection.Count() != 0) {
            state.SkipWithError("items are left");
            break;
        }
        state.SetIterationTime(ms / 1000.0);
        g_env->removeAllMs[kind][size].push_back(ms);
    }
}

// The run's folders as the run script lays them: the polling server registered in the program
// folder, the installed files and the database copy in the installation folder, the texts
// registered.
bool Prepare(const QString& generated)
{
    Environment& env = *g_env;
    if (!env.run.Start(env.root, &env.prompts, &env.display, nullptr)) return Fail(env.run.Error());
    if (!env.run.InstallFiles(benchsupport::builtInstallDir())) return Fail(env.run.Error());
    if (!env.run.InstallDatabase(generated) || !env.run.RegisterTexts({"ZRMEnglish", "ZRMFrench"}) ||
        !env.run.RegisterPollServer())
        return Fail(env.run.Error());

    // The first start stores the PC modem and reloads; the measured ones find it stored.
    env.prompts.firstStart = true;
    const double first = StartProgram();
    env.prompts.firstStart = false;
    const int concentrators = first < 0 ? 0 : mdlFunctions::Concentrateurs()->Count();
    const int hubs = first < 0 ? 0 : mdlFunctions::Nodarras()->Count();
    const int modules = first < 0 ? 0 : mdlFunctions::AllModulesFinaux()->Count();
    EndProgram();
    const QString problems = Problems(colErreurs());
    if (first < 0 || !problems.isEmpty()) return Fail(QStringLiteral("the first start failed\n") + problems);
    env.firstStartMs = first;
    std::printf("network: %d concentrators, %d root hubs, %d end modules; the first start, storing the PC "
                "modem: %.0f ms\n",
                concentrators, hubs, modules, first);
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::Run(
        argc, argv, {"bench_startup", "DATABASE", 1, 1}, [](const QStringList& arguments) -> int {
            Environment env;
            g_env = &env;
            if (!Prepare(QFileInfo(arguments.at(0)).absoluteFilePath())) return 1;

            benchsupport::RegisterManual("StartupBesideBareLoad", BM_StartupBesideBareLoad, 5);
            benchsupport::RegisterManual("ClearMemoryThenReloadMemory", BM_ClearThenReload, 3);
            for (const int size : kSizes) {
                benchsupport::RegisterManual("RemoveAllRecords", BM_RemoveAll<colModulesFinaux, FillRecords>)
                    ->Arg(size);
                benchsupport::RegisterManual("RemoveAllPaths", BM_RemoveAll<colCheminReseaux, FillPaths>)
                    ->Arg(size);
            }
            benchsupport::RunBenchmarks();
            QString memory;
            if (!MeasureResidentOverCycles(memory)) env.failed = true;

            // Each run measured both, the bare load first: the ratio is the median of the runs' own.
            benchsupport::Rounds rounds;
            rounds.measured = env.startupMs;
            rounds.reference = env.bareMs;
            for (size_t i = 0; i < env.startupMs.size() && i < env.bareMs.size(); ++i)
                if (env.bareMs[i] > 0) rounds.ratios.push_back(env.startupMs[i] / env.bareMs[i]);
            benchsupport::PrintRounds("start-up", "bare load", rounds, 0);
            if (!env.clearMs.empty())
                std::printf("ClearMemory: %.0f ms, then ReloadMemory: %.0f ms (medians of %zu runs)\n",
                            Median(env.clearMs), Median(env.reloadMs), env.clearMs.size());
            const char* const kinds[] = {"records", "paths with a hop"};
            for (int kind = 0; kind < 2; ++kind) {
                const double small = Median(env.removeAllMs[kind][0]);
                const double large = Median(env.removeAllMs[kind][1]);
                if (small > 0 && large > 0)
                    std::printf(
                        "RemoveAll of %s: 10,000: %.2f ms, 100,000: %.2f ms, ratio: %.1f (target 12)\n",
                        kinds[kind], small, large, large / small);
            }
            std::fputs(qPrintable(memory), stdout);
            benchsupport::EndRun();
            return env.failed ? 1 : 0;
        });
}
