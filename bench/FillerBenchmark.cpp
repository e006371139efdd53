// The grid fillers on the benchmark network, each against plain QTableWidgets filled with the same
// cell texts, the two in turn in every round (one a grid, hidden while filled and shown again when the filler
// leaves its grid shown, so that both paint as much): the concentrator list then
// the hub list; the end-module and repeater lists of a container holding every concentrator's
// paths; the network page's refresh for the root with the most paths (its three assigned grids
// and its property list); and the hub grid of the active node for roots with 50, 100 and 200
// hubs, whose table sizes its columns after every row as the hub grid does.
//
//   bench_fillers DATABASE [benchmark options]
//
// The last lines give each median beside the table's and the median of the rounds' ratios, and the hub grid's
// three times to show how they grow.
#include "BenchSupport.h"
#include "QuietSeams.h"

#include "core/colErreurs.h"
#include "database/mdlCollectionsFunctionsLoading.h"
#include "database/mdlDatabaseFunctions.h"
#include "database/mdlDatabaseFunctionsNetwork.h"
#include "grids/core/mdlScreenFunctionsGrids.h"
#include "grids/mdlScreenFunctionsDeviceLists.h"
#include "grids/mdlScreenFunctionsTreeSelection.h"
#include "model/ColCheminRepeteurs.h"
#include "model/clsCheminRepeteur.h"
#include "model/clsCheminReseau.h"
#include "model/clsConcentrateur.h"
#include "model/clsNodarraDB.h"
#include "model/clsRepeteur.h"
#include "model/clsStatut.h"
#include "model/colCheminReseaux.h"
#include "model/colConcentrateurs.h"
#include "model/colFlexGrids.h"
#include "model/colNodarrasBD.h"
#include "model/colRepeteurs.h"
#include "model/colStatuts.h"
#include "model/mdlCollectionsFunctions.h"
#include "model/mdlFunctions.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ImageCombo.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TreeView.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QTableWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

using benchsupport::CountingErrorDisplay;
using benchsupport::Median;
using benchsupport::SilentProgress;

const char* const kGridNames[] = {"msgConcentrateurs",     "msgNodarras",         "msgRepeteurs",
                                  "msgFlowMeters",         "msgNodarrasAffectes", "msgRepeteursAffectes",
                                  "msgFlowMetersAffectes", "msgInfoEquipement"};
constexpr int kHubCounts[] = {50, 100, 200};

// The texts of one grid's data rows, every column but the hidden first one.
using Rows = std::vector<QStringList>;

struct Work
{
    const char* name;
    std::function<bool(colErreurs&)> fill; // the filler(s)
    std::vector<const char*> grids;        // whose texts the table gets
    bool sizeEveryRow = false;
    std::vector<Rows> texts;     // read once after a first fill
    std::vector<bool> shown;     // which of the grids the filler leaves shown
    benchsupport::Rounds rounds; // each round the filler's run and the table's
};

Work MakeWork(const char* name, std::function<bool(colErreurs&)> fill, std::vector<const char*> grids,
              bool sizeEveryRow = false)
{
    Work work;
    work.name = name;
    work.fill = std::move(fill);
    work.grids = std::move(grids);
    work.sizeEveryRow = sizeEveryRow;
    return work;
}

struct Environment
{
    QTemporaryDir root;
    benchsupport::NotingPrompts prompts;
    CountingErrorDisplay display;
    SilentProgress progress;
    benchsupport::RunEnvironment run;
    QWidget host; // the combos and the tree
    // Each grid in a window of its own, as large as the table's: grids lying on top of each other
    // would repaint each other.
    std::vector<std::unique_ptr<QWidget>> frames;
    // The reference tables, one a grid of a work, each in a window of its own like the grids.
    std::vector<std::unique_ptr<QWidget>> tableFrames;
    std::vector<QTableWidget*> tables;
    platform::TreeView* tree = nullptr;
    QComboBox* cmbEquipmentType = nullptr;
    mdlScreenFunctions::FilterCombos combos;
    std::vector<Work> works;
    bool failed = false;
};
Environment* g_env = nullptr;

double MsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

bool Fail(const QString& text)
{
    std::fprintf(stderr, "bench_fillers: %s\n", qPrintable(text));
    return false;
}

platform::FlexGrid* Grid(const char* name)
{
    for (const auto& frame : g_env->frames)
        if (auto* grid = frame->findChild<platform::FlexGrid*>(QString::fromLatin1(name))) return grid;
    return nullptr;
}

Rows TextsOf(platform::FlexGrid* grid)
{
    Rows rows;
    for (int r = grid->FixedRows(); r < grid->Rows(); ++r) {
        QStringList row;
        for (int c = 1; c < grid->Cols(); ++c)
            row.append(grid->TextMatrix(r, c));
        rows.push_back(row);
    }
    return rows;
}

// The reference: the same texts as items of plain tables, one a grid, each hidden while filled and
// shown again when the filler leaves its grid shown.
void FillTable(const Work& work)
{
    for (size_t i = 0; i < work.texts.size(); ++i) {
        const Rows& rows = work.texts[i];
        QTableWidget* table = g_env->tables[i];
        table->setVisible(false);
        table->setRowCount(0);
        table->setColumnCount(rows.empty() ? 1 : int(rows.front().size()));
        table->setRowCount(int(rows.size()));
        for (int r = 0; r < int(rows.size()); ++r) {
            const QStringList& row = rows[size_t(r)];
            for (int c = 0; c < row.size(); ++c)
                table->setItem(r, c, new QTableWidgetItem(row.at(c)));
            if (work.sizeEveryRow) table->resizeColumnsToContents();
        }
        if (work.shown[i]) table->setVisible(true);
    }
    QApplication::processEvents();
}

bool Problems(const colErreurs& errors)
{
    QString text;
    if (!benchsupport::Problems(errors, g_env->display, g_env->prompts, text)) return false;
    std::fprintf(stderr, "bench_fillers: %s\n", qPrintable(text));
    return true;
}

bool OneFill(Work& work, double& ms, QString& error)
{
    g_env->tree->Clear();
    colErreurs errors;
    const auto start = std::chrono::steady_clock::now();
    const bool ok = work.fill(errors);
    QApplication::processEvents();
    ms = MsSince(start);
    if (ok && !Problems(errors)) return true;
    error = QStringLiteral("the filler failed");
    return false;
}

bool OneTableFill(const Work& work, double& ms, QString&)
{
    const auto start = std::chrono::steady_clock::now();
    FillTable(work);
    ms = MsSince(start);
    return true;
}

bool LoadNetwork()
{
    using mdlDatabaseFunctions::GetAllCheminsReseaux;
    g_env->run.MakeCollections();
    colErreurs errors;
    bool ok = mdlCollectionsFunctions::InitAllCollections(*mdlFunctions::FlexGrids(), errors);
    for (const auto& concentrator : mdlFunctions::Concentrateurs()->NewEnum())
        ok = ok && GetAllCheminsReseaux(concentrator, errors);
    for (const auto& hub : mdlFunctions::Nodarras()->NewEnum())
        ok = ok && GetAllCheminsReseaux(hub, errors);
    if (!ok || Problems(errors)) return Fail(QStringLiteral("the network does not load"));
    return true;
}

// The hubs of the roots below, kept as the model's collections keep theirs.
std::vector<std::shared_ptr<clsNodarraDB>> g_hubs;

// A root of hubs: each hub ends one path behind two of the network's repeaters, with a level and
// a date, as the hub grid meets them.
std::shared_ptr<colCheminReseaux> HubRoot(int hubs)
{
    auto paths = std::make_shared<colCheminReseaux>();
    const QList<std::shared_ptr<clsRepeteur>> repeaters = mdlFunctions::Repeteurs()->NewEnum();
    const auto status = mdlFunctions::Statuts()->ItemAt(1);
    for (int i = 0; i < hubs; ++i) {
        auto hub = clsNodarraDB::Create();
        hub->Equipement()->lngEquipementId = 900000 + i;
        hub->Equipement()->setStrAdresseRadio(
            QStringLiteral("011C%1").arg(i, 8, 16, QLatin1Char('0')).toUpper());
        hub->Equipement()->strNom = QStringLiteral("Bench hub %1").arg(i + 1);
        hub->Equipement()->strAdresse = QStringLiteral("Rue %1").arg(i % 97);
        hub->Equipement()->Statut = status;
        auto hops = std::make_shared<ColCheminRepeteurs>();
        for (int k = 0; k < 2; ++k) {
            const auto& repeater = repeaters.at((2 * i + k) % repeaters.size());
            hops->Add(qint16(k + 1), QStringLiteral("2024-03-05 14:30:00"), true, float(10 + i % 20),
                      repeater);
        }
        g_hubs.push_back(hub);
        paths->Add(hub, hops, QStringLiteral("2024-03-05 14:30:00"), true, float(i % 32), -1 - i);
    }
    return paths;
}

std::shared_ptr<clsConcentrateur> MostPaths()
{
    std::shared_ptr<clsConcentrateur> best;
    for (const auto& concentrator : mdlFunctions::Concentrateurs()->NewEnum()) {
        const int n = concentrator->CheminsReseaux ? concentrator->CheminsReseaux->Count() : 0;
        if (!best || n > best->CheminsReseaux->Count()) best = concentrator;
    }
    return best;
}

void AddWorks()
{
    Environment& env = *g_env;
    env.works.push_back(
        MakeWork("concentrator and hub lists",
                 [&env](colErreurs& errors) {
                     return mdlScreenFunctions::DisplayAllConcentrateurs(Grid("msgConcentrateurs"),
                                                                         env.combos, env.tree, {}, errors) &&
                            mdlScreenFunctions::DisplayAllRootsNodarras(Grid("msgNodarras"), env.combos,
                                                                        env.tree, {}, errors);
                 },
                 {"msgConcentrateurs", "msgNodarras"}));
    auto every = std::make_shared<colCheminReseaux>();
    for (const auto& concentrator : mdlFunctions::Concentrateurs()->NewEnum())
        if (concentrator->CheminsReseaux)
            for (const auto& path : concentrator->CheminsReseaux->NewEnum())
                every->Insert(path);
    env.works.push_back(MakeWork("end-module list of every path",
                                 [every](colErreurs& errors) {
                                     return mdlScreenFunctions::DisplayAllModulesFinaux(Grid("msgFlowMeters"),
                                                                                        every, {}, errors);
                                 },
                                 {"msgFlowMeters"}));
    env.works.push_back(MakeWork("repeater list of every path",
                                 [every](colErreurs& errors) {
                                     return mdlScreenFunctions::DisplayAllRepeteurs(Grid("msgRepeteurs"),
                                                                                    every, {}, errors);
                                 },
                                 {"msgRepeteurs"}));
    const auto root = MostPaths();
    env.works.push_back(MakeWork(
        "network page of the root with the most paths",
        [&env, root](colErreurs& errors) {
            mdlScreenFunctions::NetworkPageGrids page;
            page.cmbEquipmentType = env.cmbEquipmentType;
            page.msgNodarrasAffectes = Grid("msgNodarrasAffectes");
            page.msgRepeteursAffectes = Grid("msgRepeteursAffectes");
            page.msgFlowMetersAffectes = Grid("msgFlowMetersAffectes");
            page.msgInfoEquipement = Grid("msgInfoEquipement");
            env.tree->Add(QString(), platform::TreeView::tvwLast,
                          mdlCollectionsFunctions::MakeCollectionKey(root->lngEquipementId), root->strNom);
            platform::TreeNode node =
                env.tree->Node(mdlCollectionsFunctions::MakeCollectionKey(root->lngEquipementId));
            node.SetTag(QStringLiteral("CONCENTRATEUR"));
            return mdlScreenFunctions::UpdateFlexGridsContent(page, root, root, node, errors);
        },
        {"msgNodarrasAffectes", "msgRepeteursAffectes", "msgFlowMetersAffectes", "msgInfoEquipement"}));
    static const char* const kHubWorkNames[] = {"hub grid of 50 hubs", "hub grid of 100 hubs",
                                                "hub grid of 200 hubs"};
    for (int i = 0; i < 3; ++i) {
        const auto paths = HubRoot(kHubCounts[i]);
        env.works.push_back(MakeWork(
            kHubWorkNames[i],
            [&env, paths](colErreurs& errors) {
                env.tree->Add(QString(), platform::TreeView::tvwLast, QStringLiteral("hubs"),
                              QStringLiteral("hubs"));
                platform::TreeNode node = env.tree->Node(QStringLiteral("hubs"));
                node.SetTag(QStringLiteral("CONCENTRATEUR"));
                return mdlScreenFunctions::DisplayNQZOnTreeViewSelection(Grid("msgNodarrasAffectes"), paths,
                                                                         node, errors);
            },
            {"msgNodarrasAffectes"}, true));
    }
}

bool Prepare(const QString& generated)
{
    Environment& env = *g_env;
    if (!env.run.Start(env.root, &env.prompts, &env.display, &env.progress) ||
        !env.run.InstallDatabase(generated) || !env.run.RegisterTexts({"ZRMEnglish"}) ||
        !env.run.OpenDatabase())
        return Fail(env.run.Error());
    if (!LoadNetwork()) return false;

    for (const char* name : kGridNames) {
        env.frames.push_back(std::make_unique<QWidget>());
        auto* grid = new platform::FlexGrid(env.frames.back().get());
        grid->setObjectName(QString::fromLatin1(name));
        grid->setGeometry(0, 0, 1200, 700);
        env.frames.back()->resize(1200, 700);
        env.frames.back()->show();
    }
    env.combos.cmbRepConcentrateursList = new platform::ImageCombo(&env.host);
    env.combos.cmbFlowConcentrateursList = new platform::ImageCombo(&env.host);
    env.combos.cmbHubsConcentrateursList = new platform::ImageCombo(&env.host);
    env.tree = new platform::TreeView(&env.host);
    env.cmbEquipmentType = new QComboBox(&env.host);
    env.cmbEquipmentType->addItem(QStringLiteral("Repeaters"));
    env.host.resize(1200, 700);
    env.host.show();
    for (int i = 0; i < 4; ++i) {
        env.tableFrames.push_back(std::make_unique<QWidget>());
        env.tables.push_back(new QTableWidget(env.tableFrames.back().get()));
        env.tables.back()->setGeometry(0, 0, 1200, 700);
        env.tableFrames.back()->resize(1200, 700);
        env.tableFrames.back()->show();
    }
    QApplication::processEvents();
    colErreurs errors;
    for (const char* name : kGridNames)
        if (!mdlScreenFunctions::InitFlexGrid(*mdlFunctions::FlexGrids(), Grid(name), errors))
            return Fail(QStringLiteral("cannot lay out ") + QString::fromLatin1(name) + errors.GetString());

    AddWorks();
    for (Work& work : env.works) {
        env.tree->Clear();
        if (!work.fill(errors) || Problems(errors)) return Fail(QStringLiteral("cannot fill ") + work.name);
        for (const char* name : work.grids) {
            work.texts.push_back(TextsOf(Grid(name)));
            work.shown.push_back(Grid(name)->isVisible());
        }
        size_t rows = 0;
        for (const Rows& grid : work.texts)
            rows += grid.size();
        std::printf("%s: %zu rows\n", work.name, rows);
    }
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::Run(
        argc, argv, {"bench_fillers", "DATABASE", 1, 1}, [](const QStringList& arguments) -> int {
            Environment env;
            g_env = &env;
            if (!Prepare(QFileInfo(arguments.at(0)).absoluteFilePath())) return 1;

            for (Work& work : env.works) {
                Work* w = &work;
                const QString name =
                    QString::fromLatin1(work.name).replace(QLatin1Char(' '), QLatin1Char('_'));
                benchsupport::RegisterRounds(
                    qPrintable(QStringLiteral("Filler/") + name),
                    [w](double& ms, QString& error) { return OneFill(*w, ms, error); },
                    [w](double& ms, QString& error) { return OneTableFill(*w, ms, error); }, w->rounds,
                    env.failed)
                    // A set number of rounds: the hub grids' tables, sized after every row, take
                    // many times the fillers' time.
                    ->Iterations(40);
            }
            benchsupport::RunBenchmarks();

            for (const Work& work : env.works)
                benchsupport::PrintRounds(work.name, "QTableWidget", work.rounds);
            std::printf("hub grid growth:");
            for (size_t i = env.works.size() - 3; i < env.works.size(); ++i)
                std::printf(" %s %.2f ms;", env.works[i].name, Median(env.works[i].rounds.measured));
            std::printf("\n");
            env.frames.clear();
            env.tableFrames.clear();
            g_hubs.clear();
            return env.failed ? 1 : 0;
        });
}
