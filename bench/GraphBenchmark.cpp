// The results graph of 20 pulse-meter modules with 4 inputs and 1,000 stored readings each (80,000
// points, stored by the benchmark into a copy of the delivered database), in two parts, and the
// data-log list's fill of 10,000 rows, each against a reference run in turn with it in every round:
// - the stored readings read and the curves built (InitializeFunctions), against the sqlite3 shell
//   running the very same SELECT statements, recorded during one build with their values written in;
// - the chart drawn with those curves into an image (ShowGraphic, then the chart painted), against
//   the same points drawn as plain QPainter polylines into an image of the same size;
// - the data-log list reloaded with 10,000 results (a reader handing out a prepared sensor list, so
//   that the list's own work is measured), against a plain QTreeWidget filled with the same texts.
//
//   bench_graphs [benchmark options]        (on a copy of the build's delivered database)
//
// A run that shows an error record or asks anything measures nothing. The last lines give each
// median beside its reference's and the median of the rounds' ratios: "X ms, reference: Y ms,
// ratio: Z".
#include "BenchPaths.h"
#include "BenchSupport.h"
#include "QuietSeams.h"
#include "StatementRecorder.h"

#include "core/colErreurs.h"
#include "model/clsMateriel.h"
#include "model/clsMdlPulseWeight.h"
#include "model/clsModuleFinal.h"
#include "model/clsModuleProfile.h"
#include "model/clsPulseWeight.h"
#include "model/colMateriels.h"
#include "model/colMdlPulseWeight.h"
#include "model/colSensors.h"
#include "platform/Vb.h"
#include "platform/ui/ColorRef.h"
#include "platform/ui/Strip.h"
#include "radio/clsCalden.h"
#include "radio/clsRivlo.h"
#include "views/frmGraph.h"
#include "views/uclLog.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QImage>
#include <QPainter>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using benchsupport::CountingErrorDisplay;

constexpr int kModules = 20;
constexpr int kInputs = 4;
constexpr int kReadings = 1000;
constexpr int kFirstEquipment = 100000; // above every id of the delivered database
constexpr int kLogRows = 10000;
const QDateTime kStart(QDate(2009, 7, 1), QTime(0, 0));
constexpr qint64 kStepSecs = 600; // a reading every ten minutes: 1,000 take about a week

// A temperature module whose stored results are a prepared list: the list's reload does its own
// work only.
class PreparedReader : public clsCalden
{
public:
    std::shared_ptr<colSensors> LoadResults(const QDateTime&, const QDateTime&, qint32) override
    {
        return sensors;
    }
    std::shared_ptr<colSensors> sensors;
};

struct Environment
{
    QTemporaryDir root;
    QString database;
    QString script;
    QString shell;
    benchsupport::NotingPrompts prompts;
    CountingErrorDisplay display;
    benchsupport::RunEnvironment run;
    std::unique_ptr<frmGraph> graph;
    std::unique_ptr<uclLog> log;
    std::shared_ptr<PreparedReader> logReader;
    QList<QStringList> logTexts; // what the list shows, for the plain tree
    QList<QPolygonF> polylines;  // the chart's points where it draws them
    QSize chartSize;
    int statements = 0;
    bool failed = false;
    std::unique_ptr<QTreeWidget> tree; // the plain list beside the data-log list
    benchsupport::Rounds curves, chart, logList;
};
Environment* g_env = nullptr;

double MsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

bool Fail(const QString& text)
{
    std::fprintf(stderr, "bench_graphs: %s\n", qPrintable(text));
    return false;
}

// A problem seen during a measured run, as its error text: the run measures nothing more.
bool Troubled(QString& error)
{
    if (g_env->display.shown.isEmpty() && g_env->prompts.seen.isEmpty()) return false;
    error = (g_env->display.shown + g_env->prompts.seen).join('\n');
    return true;
}

// 80,000 readings: 20 modules, inputs A to D, one result list of kind 3 a reading, in one
// transaction of a connection of the benchmark's own.
bool StoreReadings(QString& error)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fill"));
    db.setDatabaseName(g_env->database);
    bool ok = db.open() && db.transaction();
    {
        QSqlQuery list(db), result(db);
        ok = ok &&
             list.prepare(QStringLiteral(
                 "INSERT INTO LISTES_DE_RESULTATS (LRS_TRES_ID, LRS_ORD_ID, "
                 "LRS_ID_EQUIPEMENT, LRS_INDEX_MATERIEL, LRS_DATE_CRE) VALUES (3, 0, ?, ?, ?)")) &&
             result.prepare(
                 QStringLiteral("INSERT INTO RESULTATS (RES_LRS_ID, RES_TDL_ID, RES_TDV_ID, RES_SUFFIXE, "
                                "RES_EST_TVL, RES_VALEUR) VALUES (?, 1, -1111, '', 0, ?)"));
        for (int m = 0; ok && m < kModules; ++m)
            for (int i = 0; ok && i < kInputs; ++i)
                for (int r = 0; ok && r < kReadings; ++r) {
                    // One read stores its four inputs at once: their lists share the time.
                    const QDateTime at = kStart.addSecs(qint64(r) * kStepSecs + m);
                    list.addBindValue(kFirstEquipment + m);
                    list.addBindValue(QString(QChar(u'A' + i)));
                    list.addBindValue(at.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
                    ok = list.exec();
                    result.addBindValue(list.lastInsertId());
                    result.addBindValue(QString::number(1000 * (m + 1) + 10 * i + (r * 7) % 97));
                    ok = ok && result.exec();
                }
        if (!ok) error = list.lastError().text() + result.lastError().text() + db.lastError().text();
    }
    ok = ok && db.commit();
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("fill"));
    return ok;
}

std::shared_ptr<clsRivlo> PulseMeter(int m)
{
    auto module = std::make_shared<clsModuleFinal>();
    module->lngEquipementId = kFirstEquipment + m;
    module->strNom = QStringLiteral("Module %1").arg(m + 1);
    module->Materiels = std::make_shared<colMateriels>();
    auto reader = std::make_shared<clsRivlo>();
    reader->setModuleFinal(module);
    reader->Profile()->UpdateDates(QStringLiteral("<OperationModes NbCounters=\"4\"/>"), nullptr);
    const auto weights = reader->Profile()->PulseWeight()->PulseWeights();
    for (int i = 0; i < kInputs; ++i) {
        const QString letter(QChar(u'A' + i));
        auto meter = std::make_shared<clsMateriel>();
        meter->Index = letter;
        meter->Reference = QStringLiteral("Meter %1%2").arg(m + 1).arg(letter);
        meter->PoidsImpulsion = 1;
        module->Materiels->AddElement(meter);
        const auto weight = weights->Add(letter);
        weight->Value = 1;
        weight->Unit = 6; // 1 m³
    }
    return reader;
}

// The results graph of the 20 modules over the whole period, opened as the main window opens it.
bool OpenGraph()
{
    auto modules = std::make_shared<GraphReaders>();
    for (int m = 0; m < kModules; ++m)
        modules->Add(PulseMeter(m));
    g_env->graph = std::make_unique<frmGraph>();
    frmGraph& graph = *g_env->graph;
    graph.setModules(modules);
    graph.setTypeModuleName(QStringLiteral("Rivlo"));
    graph.setLowLimit(-1);
    graph.setHighLimit(1000000000);
    graph.resize(1024, 768);
    graph.SetTimeLimits(false, kStart, kStart.addSecs(qint64(kReadings) * kStepSecs));
    graph.Show();
    QApplication::processEvents();
    // Hidden again: its painting stays out of the other measures (the chart paints hidden too).
    graph.hide();
    int points = 0;
    for (const auto& curve : graph.Curves())
        points += curve->Count();
    if (points != kModules * kInputs * kReadings)
        return Fail(QStringLiteral("the graph holds %1 points").arg(points));
    // The reference draws the very points where the chart puts them.
    const platform::Strip& chart = *graph.grpGraphic;
    g_env->chartSize = chart.size();
    for (const auto& curve : graph.Curves()) {
        QPolygonF line;
        for (const auto& point : curve->NewEnum()) {
            QDateTime time;
            double value = 0;
            vb::Err err;
            vb::CDate(point->X(), time, &err);
            vb::CDbl(point->Y(), value, &err);
            line.append(chart.Position(time, value));
        }
        g_env->polylines.append(line);
    }
    std::printf("graph: %d modules, %lld curves, %d points, chart %dx%d\n", kModules,
                static_cast<long long>(graph.Curves().size()), points, g_env->chartSize.width(),
                g_env->chartSize.height());
    return true;
}

void PrepareLog()
{
    auto sensors = std::make_shared<colSensors>();
    for (const QString& name : {QStringLiteral("A"), QStringLiteral("B")}) {
        auto sensor = std::make_shared<clsSensor>();
        sensor->Name = name;
        sensor->Value = QStringLiteral("0");
        for (int r = 0; r < kLogRows / 2; ++r) {
            auto result = std::make_shared<clsResult>();
            result->RES_SUFFIXE = vb::FormatGeneralDate(kStart.addSecs(qint64(r) * kStepSecs));
            // Indexes that grow: no two values alike.
            result->RES_VALEUR = QString::number(123456 + 17 * r) + QStringLiteral(".25");
            sensor->LoggedResultates->Add(result);
        }
        sensors->Add(sensor);
    }
    auto reader = std::make_shared<PreparedReader>();
    reader->sensors = sensors;
    auto module = std::make_shared<clsModuleFinal>();
    module->Materiels = std::make_shared<colMateriels>();
    for (const QString& letter : {QStringLiteral("A"), QStringLiteral("B")}) {
        auto meter = std::make_shared<clsMateriel>();
        meter->Index = letter;
        meter->Reference = QStringLiteral("Probe ") + letter;
        module->Materiels->AddElement(meter);
    }
    reader->setModuleFinal(module);
    g_env->logReader = reader;
    g_env->log = std::make_unique<uclLog>();
    g_env->log->show();
    g_env->log->setModule(reader);
    QTreeWidget* list = g_env->log->lstvwLog;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list->topLevelItem(i);
        g_env->logTexts.append({item->text(0), item->text(1), item->text(2)});
    }
}

bool OneCurves(double& ms, QString& error)
{
    frmGraph& graph = *g_env->graph;
    const QDateTime from = graph.dtpFromPiker->dateTime();
    const QDateTime to = graph.dtpToPiker->dateTime();
    const auto start = std::chrono::steady_clock::now();
    graph.Graph().InitializeFunctions(from, to);
    ms = MsSince(start);
    return !Troubled(error);
}

// The shell opens the file, runs every recorded query and writes each result row to nowhere.
bool OneShellRun(double& ms, QString& error)
{
    return benchsupport::RunSqlite3Script(g_env->shell, g_env->script, g_env->database, ms, error);
}

bool OneDrawing(double& ms, QString& error)
{
    frmGraph& graph = *g_env->graph;
    QImage image(g_env->chartSize, QImage::Format_RGB32);
    const auto start = std::chrono::steady_clock::now();
    graph.ShowGraphic();
    graph.grpGraphic->render(&image);
    ms = MsSince(start);
    return !Troubled(error);
}

bool OnePolylines(double& ms, QString&)
{
    QImage image(g_env->chartSize, QImage::Format_RGB32);
    const auto start = std::chrono::steady_clock::now();
    QPainter painter(&image);
    painter.fillRect(image.rect(), Qt::white);
    for (int i = 0; i < g_env->polylines.size(); ++i) {
        painter.setPen(QPen(colorref::ToQColor(quint32(20000 + i * 90003)), 2));
        painter.drawPolyline(g_env->polylines.at(i));
    }
    painter.end();
    ms = MsSince(start);
    return true;
}

bool OneLogFill(double& ms, QString& error)
{
    uclLog& log = *g_env->log;
    const auto start = std::chrono::steady_clock::now();
    log.setModule(g_env->logReader);
    QApplication::processEvents();
    ms = MsSince(start);
    if (Troubled(error)) return false;
    if (log.lstvwLog->topLevelItemCount() == kLogRows) return true;
    error = QStringLiteral("the list does not hold the rows");
    return false;
}

bool OneTreeFill(double& ms, QString&)
{
    QTreeWidget& tree = *g_env->tree;
    const auto start = std::chrono::steady_clock::now();
    tree.clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(g_env->logTexts.size());
    for (const QStringList& texts : g_env->logTexts)
        items.append(new QTreeWidgetItem(texts));
    tree.addTopLevelItems(items);
    QApplication::processEvents();
    ms = MsSince(start);
    return true;
}

void PrepareTree()
{
    g_env->tree = std::make_unique<QTreeWidget>();
    QTreeWidget& tree = *g_env->tree;
    tree.setColumnCount(3);
    tree.setRootIsDecorated(false);
    tree.setUniformRowHeights(true);
    tree.resize(g_env->log->lstvwLog->size());
    tree.show();
}

bool Prepare(const QString& delivered)
{
    Environment& env = *g_env;
    if (!env.run.Start(env.root, &env.prompts, &env.display, nullptr)) return Fail(env.run.Error());
    env.shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (env.shell.isEmpty())
        return Fail(QStringLiteral("the sqlite3 shell is not installed (scripts/setup)"));

    if (!env.run.InstallDatabase(delivered, &env.database)) return Fail(env.run.Error());
    QString error;
    if (!StoreReadings(error)) return Fail(QStringLiteral("cannot store the readings: ") + error);
    if (!env.run.RegisterTexts({"ZRMEnglish"}) || !env.run.OpenDatabase()) return Fail(env.run.Error());

    // The opening builds the curves once with its queries recorded: they make the shell's script.
    StatementRecorder recorder;
    recorder.Start();
    const bool opened = OpenGraph();
    recorder.Stop();
    if (!opened) return false;
    env.statements = recorder.Count();
    env.script = env.root.path() + QStringLiteral("/statements.sql");
    if (!recorder.WriteScript(env.script, error)) return Fail(error);
    PrepareLog();
    PrepareTree();
    if (!env.display.shown.isEmpty() || !env.prompts.seen.isEmpty())
        return Fail((env.display.shown + env.prompts.seen).join('\n'));
    std::printf("%d queries recorded; data-log list: %d rows\n", env.statements,
                env.log->lstvwLog->topLevelItemCount());
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::Run(argc, argv, {"bench_graphs", "", 0, 0}, [](const QStringList&) -> int {
        Environment env;
        g_env = &env;
        if (!Prepare(benchsupport::deliveredDatabasePath())) return 1;

        benchsupport::RegisterRounds("GraphCurves/sqlite3_shell", OneCurves, OneShellRun, env.curves,
                                     env.failed, 4);
        benchsupport::RegisterRounds("GraphDrawing/QPainterPolylines", OneDrawing, OnePolylines, env.chart,
                                     env.failed, 4);
        benchsupport::RegisterRounds("DataLogListFill/QTreeWidgetFill", OneLogFill, OneTreeFill, env.logList,
                                     env.failed, 4);
        benchsupport::RunBenchmarks();

        env.tree.reset();
        env.graph.reset();
        env.log.reset();
        benchsupport::PrintRounds("curves (stored readings read, curves built) beside the sqlite3 shell",
                                  "reference", env.curves, 1);
        benchsupport::PrintRounds("chart drawn into an image beside QPainter polylines", "reference",
                                  env.chart, 1);
        benchsupport::PrintRounds("data-log list of 10,000 rows beside a plain QTreeWidget", "reference",
                                  env.logList, 1);
        return env.failed ? 1 : 0;
    });
}
