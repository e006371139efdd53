// The network paths as a root's first click reads them: the paths of every parent loaded with the
// hop table's covering index and without it (dropped on a copy of the same generated database),
// and the first click on the root with the most paths in the main window's tree, all measured in
// the same run.
//
//   bench_network_paths DATABASE [benchmark options]
//
// The collections are loaded once per database; each measured load forgets the parents' paths
// first, so that every parent reads its rows again. The loads and clicks must succeed without one
// error record, prompt or error window; otherwise nothing is measured.
#include "BenchSupport.h"
#include "QuietSeams.h"

#include "core/colErreurs.h"
#include "database/mdlCollectionsFunctionsLoading.h"
#include "database/mdlDatabaseFunctions.h"
#include "database/mdlDatabaseFunctionsNetwork.h"
#include "mainwindow/frmParameters.h"
#include "model/NetworkTreeDisplay.h"
#include "model/clsConcentrateur.h"
#include "model/clsNodarraDB.h"
#include "model/colCheminReseaux.h"
#include "model/colConcentrateurs.h"
#include "model/colFlexGrids.h"
#include "model/colNodarrasBD.h"
#include "model/mdlFunctions.h"
#include "model/mdlLorvane.h"
#include "network/GridFillers.h"
#include "network/frmParametersTree.h"
#include "network/mdlTreeViewFonctionsBuild.h"
#include "platform/ui/TreeView.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using benchsupport::Median;

// The grids are not measured here: the click's own work is the paths and the tree.
class NoGrids : public GridFillers
{
public:
    // The three fillers report success and leave the error collection alone, so they add neither
    // grid work nor error records to the measured click.
    bool UpdateFlexGridsContent(const ObjectRef&, const ObjectRef&, const platform::TreeNode&,
                                colErreurs&) override
    {
        return true;
    }
    bool DisplayAllModulesFinaux(platform::FlexGrid*, const std::shared_ptr<colCheminReseaux>&,
                                 colErreurs&) override
    {
        return true;
    }
    bool DisplayAllRepeteurs(platform::FlexGrid*, const std::shared_ptr<colCheminReseaux>&,
                             colErreurs&) override
    {
        return true;
    }
};

// The active node's look on the window's tree, its toolbar left alone.
class TreeLook : public NetworkTreeDisplay
{
public:
    // The window is borrowed, not owned: the look does not keep it alive, so no call may come
    // through here once the window is gone.
    explicit TreeLook(frmParameters* frm) : m_frm(frm) {}
    QString KeyOf(QTreeWidgetItem* node) override { return m_frm->treEquipements->NodeOf(node).Key(); }
    QTreeWidgetItem* ItemOf(const QString& key) override { return m_frm->treEquipements->Node(key).Item(); }
    void SetNodeBold(QTreeWidgetItem* node, bool bold) override
    {
        // The node found is tested before use, so an item without a node in the tree changes
        // nothing.
        if (auto n = m_frm->treEquipements->NodeOf(node)) n.SetBold(bold);
    }
    void EnsureNodeVisible(QTreeWidgetItem* node) override
    {
        if (auto n = m_frm->treEquipements->NodeOf(node)) n.EnsureVisible();
    }
    void SelectNode(QTreeWidgetItem* node) override
    {
        m_frm->treEquipements->SetSelectedItem(m_frm->treEquipements->NodeOf(node));
    }
    bool InitBtnModeNetworkState(colErreurs&) override { return true; }

private:
    frmParameters* m_frm;
};

// What the benchmark functions, Prepare and main share. Prepare fills the files, the window and
// the counts; each measured turn appends its milliseconds to one of the four lists, from which
// main takes the medians.
struct Environment
{
    // Declared first and therefore destroyed last, so the folder outlives the members that work
    // with files in it.
    QTemporaryDir root;
    QString withIndex;    // the generated database as delivered
    QString withoutIndex; // the same with the hop table's covering index dropped
    benchsupport::NotingPrompts prompts;
    benchsupport::CountingErrorDisplay display;
    benchsupport::SilentProgress progress;
    NoGrids grids;
    benchsupport::RunEnvironment run;
    std::unique_ptr<frmParameters> frm;
    std::unique_ptr<TreeLook> look;
    QString current;
    int parents = 0;
    int paths = 0;
    QString busiestName;
    int busiestPaths = 0;
    // Set by any failed measurement and not cleared again; it decides the exit code of the
    // program.
    bool failed = false;
    std::vector<double> withMs, withoutMs, clickWithMs, clickWithoutMs;
};
// The benchmark functions receive nothing but their State, so they reach the environment through
// this pointer. It must be set before Prepare and before the benchmarks run.
Environment* g_env = nullptr;

// The result is false in every case, so that a caller can report and give up in one statement.
bool Fail(const QString& text)
{
    std::fprintf(stderr, "bench_network_paths: %s\n", qPrintable(text));
    return false;
}

// Takes the error records of the call together with what the run's error display and prompts have
// noted, so a call that returned true can still be rejected.
bool Problems(const colErreurs& errors, QString& text)
{
    return benchsupport::Problems(errors, g_env->display, g_env->prompts, text);
}

// Works on the file through a plain SQLite connection of its own, which is closed again before the
// program opens that copy.
bool DropIndex(const QString& file)
{
    sqlite3* handle = nullptr;
    const bool opened =
        sqlite3_open_v2(file.toUtf8().constData(), &handle, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    char* message = nullptr;
    // There is no IF EXISTS: a database that lacks the index makes this fail, since the two copies
    // would then be alike and the comparison would mean nothing. After a failed open the statement
    // is not tried and message stays null.
    const bool dropped = opened && sqlite3_exec(handle, "DROP INDEX IDX_CRP_PATH_LEVEL", nullptr, nullptr,
                                                &message) == SQLITE_OK;
    if (!dropped) Fail(QStringLiteral("cannot drop the index: ") + QString::fromUtf8(message ? message : ""));
    sqlite3_free(message);
    // Reached on failure too, as a failed open can still leave a handle to release; closing a null
    // handle does nothing.
    sqlite3_close(handle);
    return dropped;
}

// A parent whose paths have not been read has no collection and counts as 0.
int PathCount(const std::shared_ptr<colCheminReseaux>& paths)
{
    return paths ? paths->Count() : 0;
}

// Drops the path collections but keeps the parents themselves, so a following LoadAllPaths
// measures path reading without the cost of loading concentrators and hubs. The pseudo parent for
// unassigned modules is held apart from both collections and needs its own line.
void ForgetPaths()
{
    for (const auto& concentrator : mdlFunctions::Concentrateurs()->NewEnum())
        concentrator->CheminsReseaux.reset();
    for (const auto& hub : mdlFunctions::Nodarras()->NewEnum())
        hub->CheminsReseaux.reset();
    mdlFunctions::UnassignedConcentrator()->CheminsReseaux.reset();
}

// Every parent's paths, as the clicks on every root would read them.
bool LoadAllPaths(colErreurs& errors, int& paths)
{
    using mdlDatabaseFunctions::GetAllCheminsReseaux;
    // In the loops below the call stands to the left of && so that it runs even after an earlier
    // parent failed. With the operands swapped, the first failure would skip all later reads.
    bool ok = true;
    paths = 0;
    for (const auto& concentrator : mdlFunctions::Concentrateurs()->NewEnum()) {
        ok = GetAllCheminsReseaux(concentrator, errors) && ok;
        paths += PathCount(concentrator->CheminsReseaux);
    }
    for (const auto& hub : mdlFunctions::Nodarras()->NewEnum()) {
        ok = GetAllCheminsReseaux(hub, errors) && ok;
        paths += PathCount(hub->CheminsReseaux);
    }
    // The pseudo parent's read counts towards the time and the result, while paths holds the sum
    // for the concentrators and hubs.
    return GetAllCheminsReseaux(mdlFunctions::UnassignedConcentrator(), errors) && ok;
}

// The connection on a fresh copy of that database, every collection loaded from it.
bool UseDatabase(const QString& file)
{
    // Lets a benchmark function be entered again for the same file without loading all collections
    // anew; the callers then only have to forget the paths.
    if (g_env->current == file) return true;
    colErreurs errors;
    // The old connection goes first, before another file is installed in its place.
    mdlDatabaseFunctions::CloseDatabaseConnection(errors);
    if (!g_env->run.InstallDatabase(file) || !g_env->run.OpenDatabase()) return Fail(g_env->run.Error());
    g_env->run.MakeCollections();
    if (!mdlCollectionsFunctions::InitAllCollections(*mdlFunctions::FlexGrids(), errors))
        return Fail(QStringLiteral("cannot load the collections: ") + errors.GetString());
    g_env->current = file;
    return true;
}

void MeasurePathLoads(benchmark::State& state, const QString& file, std::vector<double>& times)
{
    // Switching the database stands before the loop, so its cost is not part of any measured turn.
    if (!UseDatabase(file)) {
        g_env->failed = true;
        state.SkipWithError("the database could not be prepared");
        return;
    }
    for (auto _ : state) {
        ForgetPaths();
        colErreurs errors;
        int paths = 0;
        // The clock starts after the old paths are released and stops before the errors are
        // examined, so only the reads are timed.
        const auto start = std::chrono::steady_clock::now();
        const bool ok = LoadAllPaths(errors, paths);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        QString problems;
        // Problems comes first in the condition so that its text is filled even when the load
        // itself returned false. Its length is cut below to keep the report readable.
        if (Problems(errors, problems) || !ok) {
            g_env->failed = true;
            state.SkipWithError(qPrintable(QStringLiteral("the path load failed: ") + problems.left(2000)));
            break;
        }
        // The benchmark library wants seconds, the program's own list keeps milliseconds: a load
        // of 250 ms is reported as 0.25 and stored as 250.
        state.SetIterationTime(ms / 1000.0);
        times.push_back(ms);
        state.counters["paths"] = paths;
    }
}

// The root with the most paths clicked for the first time: its paths read, its first level shown,
// the node made active.
void MeasureFirstClick(benchmark::State& state, const QString& file, std::vector<double>& times)
{
    if (!UseDatabase(file)) {
        g_env->failed = true;
        state.SkipWithError("the database could not be prepared");
        return;
    }
    frmParameters* frm = g_env->frm.get();
    frmParametersTree* handlers = frmParametersTree::Of(frm);
    // One collection serves the whole function, so an error recorded while searching for the
    // busiest root or while building the tree also rejects the next measured click.
    colErreurs errors;
    ForgetPaths();
    int paths = 0;
    // An untimed load that only serves to find the root with the most paths; that root forgets its
    // paths again before each click.
    LoadAllPaths(errors, paths);
    // The concentrator or root hub with the most paths.
    std::shared_ptr<clsConcentrateur> concentrator;
    std::shared_ptr<clsNodarraDB> hub;
    // Starting at -1 lets a root without paths be chosen when there is no better one. As only a
    // larger count replaces the leader, ties go to the earlier candidate, and concentrators go
    // before hubs: with concentrators of 12 and 40 paths and hubs of 40 and 55, the concentrator
    // with 40 leads until the hub with 55 takes over.
    int most = -1;
    for (const auto& candidate : mdlFunctions::Concentrateurs()->NewEnum())
        if (PathCount(candidate->CheminsReseaux) > most) {
            most = PathCount(candidate->CheminsReseaux);
            concentrator = candidate;
        }
    // A hub that wins empties concentrator, so from here on a set concentrator means that the
    // chosen root is one, and an empty one means that it is the hub.
    for (const auto& candidate : mdlFunctions::Nodarras()->NewEnum())
        if (PathCount(candidate->CheminsReseaux) > most) {
            most = PathCount(candidate->CheminsReseaux);
            hub = candidate;
            concentrator.reset();
        }
    g_env->busiestName = concentrator ? concentrator->strNom : mdlLorvane::AsEquipement(hub)->strNom;
    g_env->busiestPaths = most;
    for (auto _ : state) {
        // The tree is emptied and rebuilt with the chosen root alone, and no node is active, so
        // each turn's click meets the same state as a first click. Were the paths not reset too,
        // later turns would find them already read.
        mdlFunctions::ActiveNode = nullptr;
        frm->treEquipements->Clear();
        if (concentrator) {
            concentrator->CheminsReseaux.reset();
            mdlTreeViewFonctions::TreeViewAddConcentrateur(*frm->treEquipements, concentrator, 1, errors);
        } else {
            hub->CheminsReseaux.reset();
            mdlTreeViewFonctions::TreeViewAddNodarra(*frm->treEquipements, hub, 1, errors);
        }
        // The tree holds just the one root added above, so the first root is the one to click.
        const platform::TreeNode root = frm->treEquipements->FirstRoot();
        const auto start = std::chrono::steady_clock::now();
        // The handler is called directly, so the time covers its work and not the delivery of a
        // mouse event.
        const bool ok = handlers->NodeClick(root, errors);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        QString problems;
        if (Problems(errors, problems) || !ok) {
            g_env->failed = true;
            state.SkipWithError(qPrintable(QStringLiteral("the click failed: ") + problems.left(2000)));
            break;
        }
        state.SetIterationTime(ms / 1000.0);
        times.push_back(ms);
    }
    // Also reached after a failed click, so the active node does not outlast this measurement.
    mdlFunctions::ActiveNode = nullptr;
}

// This and the next three functions only bind a file to its list of times, which gives each
// measurement the plain function signature that registration takes.
void BM_PathLoadsWithIndex(benchmark::State& state)
{
    MeasurePathLoads(state, g_env->withIndex, g_env->withMs);
}
void BM_PathLoadsWithoutIndex(benchmark::State& state)
{
    MeasurePathLoads(state, g_env->withoutIndex, g_env->withoutMs);
}
void BM_FirstClickWithIndex(benchmark::State& state)
{
    MeasureFirstClick(state, g_env->withIndex, g_env->clickWithMs);
}
void BM_FirstClickWithoutIndex(benchmark::State& state)
{
    MeasureFirstClick(state, g_env->withoutIndex, g_env->clickWithoutMs);
}

bool Prepare(const QString& generated)
{
    Environment& env = *g_env;
    if (!env.run.Start(env.root, &env.prompts, &env.display, &env.progress)) return Fail(env.run.Error());
    const QString root = env.root.path();
    env.run.Install<GridFillersSeam>(&env.grids);

    env.withIndex = root + QStringLiteral("/with-index.mdb");
    env.withoutIndex = root + QStringLiteral("/without-index.mdb");
    if (!QFile::copy(generated, env.withIndex) || !QFile::copy(generated, env.withoutIndex))
        return Fail(QStringLiteral("cannot copy ") + generated);
    // QFile::copy carries the permissions over, so copies of a read-only database would be
    // read-only too and the index could not be dropped.
    for (const QString& file : {env.withIndex, env.withoutIndex})
        QFile::setPermissions(file, QFile::permissions(file) | QFileDevice::WriteOwner);
    if (!DropIndex(env.withoutIndex)) return false;

    if (!env.run.RegisterTexts({"ZRMEnglish"})) return Fail(env.run.Error());

    env.frm = std::make_unique<frmParameters>();
    // The look needs the finished window, and the seam gets a bare pointer to it, so the
    // environment has to keep the look alive as long as the window may use it.
    env.look = std::make_unique<TreeLook>(env.frm.get());
    env.run.Install<NetworkTreeDisplaySeam>(env.look.get());
    frmParametersTree::Attach(env.frm.get());

    // Both copies load the same paths.
    colErreurs errors;
    // The first entry belongs to the copy with the index, the second to the one without, in the
    // order of the loop.
    int counts[2] = {0, 0};
    int i = 0;
    for (const QString& file : {env.withIndex, env.withoutIndex}) {
        if (!UseDatabase(file)) return false;
        ForgetPaths();
        if (!LoadAllPaths(errors, counts[i++]))
            return Fail(QStringLiteral("the path load failed: ") + errors.GetString());
    }
    // Dropping an index may change how rows are found but not how many; different totals would
    // mean that the two times do not measure the same work.
    if (counts[0] != counts[1]) return Fail(QStringLiteral("the copies load different paths"));
    // The added 1 is the pseudo parent, which neither collection counts.
    env.parents = mdlFunctions::Concentrateurs()->Count() + mdlFunctions::Nodarras()->Count() + 1;
    env.paths = counts[0];
    std::printf("paths: %d parents (the pseudo parent included), %d stored paths\n", env.parents, env.paths);
    // Flushed so that the line stands before the benchmark output even when stdout is a file or a
    // pipe.
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::Run(
        argc, argv, {"bench_network_paths", "DATABASE", 1, 1}, [](const QStringList& arguments) -> int {
            // Lives inside the callback, so the window, the connection and the temporary folder
            // are gone before Run returns.
            Environment env;
            g_env = &env;
            if (!Prepare(QFileInfo(arguments.at(0)).absoluteFilePath())) return 1;

            // Prepare leaves the copy without the index loaded. Run in this order, each function
            // finds the other copy in use and switches to its own before it measures.
            for (const auto& [name, function] :
                 {std::pair{"PathLoadsWithIndex", BM_PathLoadsWithIndex},
                  std::pair{"PathLoadsWithoutIndex", BM_PathLoadsWithoutIndex},
                  std::pair{"FirstClickWithIndex", BM_FirstClickWithIndex},
                  std::pair{"FirstClickWithoutIndex", BM_FirstClickWithoutIndex}})
                benchsupport::RegisterManual(name, function, 2);
            benchsupport::RunBenchmarks();

            // The window goes while its look still exists. Left to the destructor, the look, being
            // declared later, would be destroyed before the window.
            env.frm.reset();
            const double with = Median(env.withMs);
            const double without = Median(env.withoutMs);
            // A benchmark filter can leave one list without times, so the comparison is printed
            // only when both medians are positive. The ratio is with over without: 50 ms against
            // 200 ms gives 0.25, and a value below 1 means that the index helps.
            if (with > 0 && without > 0)
                std::printf("path loads of every parent: %.1f ms with the covering index, %.1f ms without, "
                            "ratio %.2f "
                            "(medians of %zu and %zu runs)\n",
                            with, without, with / without, env.withMs.size(), env.withoutMs.size());
            if (!env.clickWithMs.empty())
                std::printf("first click on %s (%d paths): %.1f ms with the covering index, %.1f ms without "
                            "(medians of "
                            "%zu and %zu runs)\n",
                            qPrintable(env.busiestName), env.busiestPaths, Median(env.clickWithMs),
                            Median(env.clickWithoutMs), env.clickWithMs.size(), env.clickWithoutMs.size());
            // Figures may be printed even after a failed measurement; the exit code still tells
            // the caller that the run is not to be used.
            return env.failed ? 1 : 0;
        });
}
