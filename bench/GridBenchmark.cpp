// The flex grid with 10,000 rows of 28 columns, laid out from the descriptor of the end modules of
// the selected tree node (msgFlowMetersAffectes) and
// worked by the grid routines, against a plain QTableWidget doing the same work in the same run:
// the fill (AddItem; setItem), a numeric and a text sort (FlexGridSortColumn; sortItems), one
// filter pass (FlexGridDoColumnFilter; setRowHidden), marking 1,000 saved rows again
// (FlexGridRestoreSelection; the rows' backgrounds), sizing the columns (SizeColumns;
// resizeColumnsToContents) and the column chooser's OK after one move (every cell moved;
// moveSection). Both are shown offscreen and painted after each piece of work, the grid's run and
// the table's in turn in every round.
//
//   bench_grids [benchmark options]
//
// The last lines give each median beside the table's and the median of the rounds' ratios.
#include "BenchSupport.h"
#include "QuietSeams.h"

#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "grids/core/mdlFunctionsGridSelection.h"
#include "grids/core/mdlFunctionsGridSortFilter.h"
#include "grids/core/mdlScreenFunctionsGrids.h"
#include "grids/frmFlexGridColumns.h"
#include "model/ProgressDisplay.h"
#include "model/clsFlexGrid.h"
#include "model/clsFlexGridColumn.h"
#include "model/colFlexGridColumns.h"
#include "model/colFlexGrids.h"
#include "model/mdlCollectionsFunctionsGrids.h"
#include "model/mdlFunctions.h"
#include "platform/PromptService.h"
#include "platform/ui/FlexGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

namespace {

constexpr int kRows = 10000;
constexpr int kReselected = 1000;
constexpr quint32 kSelected = 65535;
const char kGridName[] = "msgFlowMetersAffectes";

using benchsupport::CountingErrorDisplay;
using benchsupport::SilentProgress;

// Nothing may ask the user anything but the column chooser, which the "user" works at once: the
// first entry one place down, then OK.
class BenchPrompts : public benchsupport::NotingPrompts
{
public:
    int ShowModal(QWidget* window) override
    {
        auto* chooser = qobject_cast<frmFlexGridColumns*>(window);
        if (!chooser) return note(QStringLiteral("modal window")), 0;
        chooser->lstColumnHeaders->setCurrentRow(0);
        chooser->cmdMoveDown->click();
        chooser->cmdOK->click();
        return chooser->result();
    }
};

// The same deterministic rows for both, shaped like a network's: unique radio addresses, names,
// meter references and streets; street numbers that sort as numbers; a few repeaters, towns,
// statuses and other labels shared by many rows.
struct Data
{
    int cols = 0;
    int idCol = 2;
    int numberCol = 0;
    int nameCol = 0;
    std::vector<QStringList> rows; // every grid column, column 0 and the row number empty
};

Data MakeData(const colFlexGridColumns& columns)
{
    Data data;
    data.cols = columns.Count() + 1;
    data.numberCol = columns.Item(QStringLiteral("NUMVOIE"))->intPosColumn;
    data.nameCol = columns.Item(QStringLiteral("EQP_NOM"))->intPosColumn;
    const auto at = [&](const char* name) {
        return int(columns.Item(QString::fromLatin1(name))->intPosColumn);
    };
    std::mt19937 random(20090705);
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    const QStringList towns = {"Lyon", "Grenoble", "Annecy", "Chambery", "Valence", "Vienne", "Bourg"};
    const QStringList streets = {"rue de la Gare",    "avenue Jean Jaures", "place du Marche",
                                 "chemin des Vignes", "boulevard Gambetta", "allee des Tilleuls"};
    const QStringList shared = {"A", "B", "C", "1", "2", "3", "RDC", "Nord", "Sud", "True", "False", ""};
    for (int i = 0; i < kRows; ++i) {
        QStringList row(data.cols);
        for (int c = 3; c < data.cols; ++c)
            row[c] = shared.at(pick(shared.size()));
        row[data.idCol] = QString::number(i + 1);
        row[at("EQP_ADRESSE_RADIO")] = QStringLiteral("0050%1").arg(i, 8, 16, QLatin1Char('0')).toUpper();
        row[data.nameCol] = QStringLiteral("Module %1").arg(pick(100000));
        for (const char* repeater : {"REPETEUR1", "REPETEUR2"})
            row[at(repeater)] = QStringLiteral("0051%1").arg(pick(40), 8, 16, QLatin1Char('0')).toUpper();
        row[at("EQP_RSSI")] = QString::number(pick(48));
        row[at("EQP_RSSI_%")] = QString::number(pick(101));
        row[at("EQP_RSSI_DATE")] = QStringLiteral("%1/%2/2009 %3:%4")
                                       .arg(1 + pick(12))
                                       .arg(1 + pick(28))
                                       .arg(pick(24))
                                       .arg(pick(60), 2, 10, QLatin1Char('0'));
        row[data.numberCol] = QString::number(1 + pick(400));
        row[at("ADRESSE")] = QStringLiteral("%1 %2").arg(1 + pick(400)).arg(streets.at(pick(streets.size())));
        row[at("CODEPOSTAL")] = QString::number(38000 + 100 * pick(7));
        row[at("COMMUNE")] = towns.at(pick(towns.size()));
        for (const char* meter : {"MTS_REF_A", "MTS_REF_B", "MTS_REF_C", "MTS_REF_D"})
            row[at(meter)] = QStringLiteral("M%1").arg(pick(10000000), 8, 10, QLatin1Char('0'));
        data.rows.push_back(row);
    }
    return data;
}

struct Environment
{
    QTemporaryDir root;
    BenchPrompts prompts;
    CountingErrorDisplay display;
    SilentProgress progress;
    benchsupport::RunEnvironment run;
    QWidget host;  // the main window's stand-in
    QWidget other; // the table's own window
    platform::FlexGrid* grid = nullptr;
    QTableWidget* table = nullptr;
    Data data;
    bool gridFilled = false;
    bool tableFilled = false;
    bool failed = false;
    benchsupport::Rounds rounds[7]; // each round the grid's run and the table's
};
Environment* g_env = nullptr;

enum Work { kFill, kNumericSort, kTextSort, kFilter, kReselect, kSize, kChooser };
const char* const kWorkNames[] = {"fill",          "numeric sort",         "text sort",
                                  "filter pass",   "re-select 1,000 rows", "size columns",
                                  "column chooser"};

double MsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

bool Fail(const QString& text)
{
    std::fprintf(stderr, "bench_grids: %s\n", qPrintable(text));
    return false;
}

// The fill as the grid fillers make it: rows emptied, the grid hidden, one AddItem a row, shown.
void FillGrid()
{
    Environment& env = *g_env;
    env.grid->SetRows(2);
    env.grid->SetVisible(false);
    for (const QStringList& row : env.data.rows)
        env.grid->AddItem(row.join(QLatin1Char('\t')));
    env.grid->SetVisible(true);
    QApplication::processEvents();
    env.gridFilled = true;
}

// The same rows in the table, the street numbers held as numbers so that they sort as such.
void FillTable()
{
    Environment& env = *g_env;
    env.table->setRowCount(0);
    env.table->setVisible(false);
    env.table->setRowCount(kRows);
    for (int r = 0; r < kRows; ++r) {
        const QStringList& row = env.data.rows[r];
        for (int c = 1; c < env.data.cols; ++c) {
            auto* item = new QTableWidgetItem;
            if (c == env.data.numberCol)
                item->setData(Qt::DisplayRole, row.at(c).toInt());
            else
                item->setText(row.at(c));
            env.table->setItem(r, c - 1, item);
        }
    }
    env.table->setVisible(true);
    QApplication::processEvents();
    env.tableFilled = true;
}

void Ready()
{
    if (!g_env->gridFilled) FillGrid();
    if (!g_env->tableFilled) FillTable();
}

// One run of a piece of work, painted after; false when the routines failed.
template <typename Body> benchsupport::TimedRun Timed(Body body)
{
    return [body](double& ms, QString& error) mutable {
        const auto start = std::chrono::steady_clock::now();
        const bool ok = body();
        QApplication::processEvents();
        ms = MsSince(start);
        if (ok && g_env->display.shown.isEmpty()) return true;
        error = QStringLiteral("the grid routines failed");
        return false;
    };
}

// A piece of work done by the grid and by the table in every round, with what sets both up before
// the rounds and puts them back after.
struct Comparison
{
    Work work;
    benchsupport::TimedRun grid;
    benchsupport::TimedRun table;
    std::function<void()> before = [] {};
    std::function<void()> after = [] {};
};

// Two patterns, each keeping about one row in nine, taken in turn so that every pass changes rows.
const QString kPatterns[] = {QStringLiteral("Module 1"), QStringLiteral("module 2")};

// Sorting the table one way then the other, as the grid's sort turns about at each click.
benchsupport::TimedRun TableSort(int column)
{
    return Timed([column, ascending = true]() mutable {
        g_env->table->sortItems(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
        ascending = !ascending;
        return true;
    });
}

void MarkGridRows()
{
    auto descriptor = mdlFunctions::FlexGrids()->Item(QString::fromLatin1(kGridName));
    descriptor->ClearSelectedRows();
    for (int i = 0; i < kReselected; ++i)
        descriptor->AddSelectedRow(qint16(2 + i), (i * kRows / kReselected) + 1);
}

void ClearFilters()
{
    g_env->grid->SetTextMatrix(1, g_env->data.nameCol, QStringLiteral("Filter by:..."));
    colErreurs errors;
    mdlFunctions::FlexGridDoColumnFilter(g_env->grid, errors);
    QTableWidget* table = g_env->table;
    for (int r = 0; r < table->rowCount(); ++r)
        table->setRowHidden(r, false);
}

std::vector<Comparison> Comparisons()
{
    std::vector<Comparison> all;
    all.push_back({kFill, Timed([] {
                       FillGrid();
                       return true;
                   }),
                   Timed([] {
                       FillTable();
                       return true;
                   })});
    all.push_back({kNumericSort, Timed([] {
                       colErreurs errors;
                       return mdlFunctions::FlexGridSortColumn(g_env->grid, g_env->data.numberCol, errors);
                   }),
                   TableSort(g_env->data.numberCol - 1)});
    all.push_back({kTextSort, Timed([] {
                       colErreurs errors;
                       return mdlFunctions::FlexGridSortColumn(g_env->grid, g_env->data.nameCol, errors);
                   }),
                   TableSort(g_env->data.nameCol - 1)});
    all.push_back({kFilter, Timed([pass = 0]() mutable {
                       g_env->grid->SetTextMatrix(1, g_env->data.nameCol,
                                                  QStringLiteral("Filter by:") + kPatterns[pass++ % 2]);
                       colErreurs errors;
                       return mdlFunctions::FlexGridDoColumnFilter(g_env->grid, errors);
                   }),
                   Timed([pass = 0]() mutable {
                       QTableWidget* table = g_env->table;
                       const int col = g_env->data.nameCol - 1;
                       const QString& pattern = kPatterns[pass++ % 2];
                       for (int r = 0; r < table->rowCount(); ++r)
                           table->setRowHidden(
                               r, !table->item(r, col)->text().startsWith(pattern, Qt::CaseInsensitive));
                       return true;
                   }),
                   [] {}, ClearFilters});
    all.push_back({kReselect, Timed([] {
                       vb::Err err;
                       return mdlFunctions::FlexGridRestoreSelection(g_env->grid, true, &err);
                   }),
                   Timed([] {
                       QTableWidget* table = g_env->table;
                       const QBrush yellow(QColor(255, 255, 0));
                       for (int i = 0; i < kReselected; ++i) {
                           const int r = i * kRows / kReselected;
                           for (int c = 1; c < table->columnCount(); ++c)
                               table->item(r, c)->setBackground(yellow);
                       }
                       table->scrollToItem(table->item(0, 1), QAbstractItemView::PositionAtTop);
                       return true;
                   }),
                   MarkGridRows, [] {
                       colErreurs errors;
                       mdlFunctions::FlexGridClearBackColor(g_env->grid, errors);
                   }});
    all.push_back({kSize, Timed([] {
                       mdlScreenFunctions::SizeColumns(g_env->grid, true, 3, 2);
                       return true;
                   }),
                   Timed([] {
                       g_env->table->resizeColumnsToContents();
                       return true;
                   })});
    all.push_back({kChooser, Timed([] {
                       vb::Err err;
                       return frmFlexGridColumns::Display(g_env->grid, &err);
                   }),
                   Timed([] {
                       g_env->table->horizontalHeader()->moveSection(2, 3);
                       return true;
                   })});
    return all;
}

void Register(const Comparison& comparison)
{
    const std::string name = std::string("Grid/") + kWorkNames[comparison.work];
    benchsupport::RegisterManual(
        name,
        [comparison](benchmark::State& state) {
            Ready();
            comparison.before();
            benchsupport::Rounds& rounds = g_env->rounds[comparison.work];
            for (auto _ : state) {
                QString error;
                if (!rounds.Run(comparison.grid, comparison.table, error)) {
                    g_env->failed = true;
                    state.SkipWithError(qPrintable(error));
                    break;
                }
                state.SetIterationTime(rounds.measured.back() / 1000.0);
            }
            comparison.after();
            state.counters["ratio"] = rounds.Ratio();
        },
        2);
}

bool Prepare()
{
    Environment& env = *g_env;
    if (!env.run.Start(env.root, &env.prompts, &env.display, &env.progress) ||
        !env.run.RegisterTexts({"ZRMEnglish"}))
        return Fail(env.run.Error());

    env.run.MakeCollections();
    mdlFunctions::SelectedColor = kSelected;
    colErreurs errors;
    if (!mdlCollectionsFunctions::InitFlexGridsCollections(*mdlFunctions::FlexGrids(), errors))
        return Fail(QStringLiteral("no descriptors: ") + errors.GetString());
    const auto descriptor = mdlFunctions::FlexGrids()->Item(QString::fromLatin1(kGridName));
    env.data = MakeData(*descriptor->colColumns);

    env.host.setObjectName(QStringLiteral("frmParameters"));
    env.grid = new platform::FlexGrid(&env.host);
    env.grid->setObjectName(QString::fromLatin1(kGridName));
    env.grid->setGeometry(0, 0, 1200, 700);
    env.host.resize(1200, 700);
    env.host.show();
    env.table = new QTableWidget(0, env.data.cols - 1, &env.other);
    env.table->setGeometry(0, 0, 1200, 700);
    env.other.resize(1200, 700);
    env.other.show();
    QApplication::processEvents();
    if (!mdlScreenFunctions::InitFlexGrid(*mdlFunctions::FlexGrids(), env.grid, errors))
        return Fail(QStringLiteral("cannot lay the grid out: ") + errors.GetString());
    if (env.grid->Cols() != 28) return Fail(QStringLiteral("the grid has %1 columns").arg(env.grid->Cols()));
    std::printf("grid %s: %d rows of %d columns; the table: %d columns\n", kGridName, kRows, env.grid->Cols(),
                env.table->columnCount());
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::Run(argc, argv, {"bench_grids", "", 0, 0}, [](const QStringList&) -> int {
        Environment env;
        g_env = &env;
        if (!Prepare()) return 1;

        for (const Comparison& comparison : Comparisons())
            Register(comparison);
        benchsupport::RunBenchmarks();

        for (int w = kFill; w <= kChooser; ++w)
            benchsupport::PrintRounds(kWorkNames[w], "QTableWidget", env.rounds[w]);
        QString problems;
        if (benchsupport::Problems(colErreurs(), env.display, env.prompts, problems)) {
            std::fprintf(stderr, "bench_grids: %s\n", qPrintable(problems));
            env.failed = true;
        }
        return env.failed ? 1 : 0;
    });
}
