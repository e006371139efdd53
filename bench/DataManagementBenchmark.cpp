// The data-management mode on the small benchmark network (500 end modules), the main window at
// 1280 x 1024 offscreen, each against plain Qt widgets doing the same for the same cells, the two
// run in turn in every round:
// - the first showing of the mode: the panels built from the loaded end modules and their first
//   band of views loaded, bound and painted; the reference makes, for each cell of those bands, a
//   QFrame holding as many QLabels as a view holds widgets, in a QScrollArea per panel, and paints
//   them (most of the build is the reader objects, which have no Qt counterpart);
// - one screenful: the pulse-meter panel scrolled down by its height and its rested scroll
//   handled (the old band unloaded, the new one loaded, bound and painted); the reference scrolls
//   its area as far, deletes the frames of the old band, makes those of the new band and paints.
// Timers run on a clock of their own: the scroll bar's rest is handled when the run says so.
// With a second, larger database (the 10,000-module network), the first showing is measured on
// it as well, beside the same run's network load of it (every collection, then the paths of every
// parent, as start-up loads them), and the two sizes' showings are set side by side.
//
//   bench_data_management DATABASE [LARGE_DATABASE] [benchmark options]
//
// The last lines give each median beside its reference's and the median of the rounds' ratios.
#include "BenchPaths.h"
#include "BenchSupport.h"
#include "QuietSeams.h"

#include "app/AppSeams.h"
#include "app/DataManagementViewsFactory.h"
#include "core/colErreurs.h"
#include "database/DatabaseCheminRepeteurs.h"
#include "database/mdlCollectionsFunctionsLoading.h"
#include "database/mdlDatabaseFunctions.h"
#include "database/mdlDatabaseFunctionsNetwork.h"
#include "frames/ModariFrameModem.h"
#include "frames/PulseMeterEditions.h"
#include "frames/PulseMeterFrameEngine.h"
#include "grids/frmParametersDataManagement.h"
#include "mainwindow/ControlGeometry.h"
#include "mainwindow/DataManagementFamilies.h"
#include "mainwindow/DataManagementOperations.h"
#include "mainwindow/MainWindowOperations.h"
#include "mainwindow/frmParameters.h"
#include "mainwindow/mdlScreenFunctionsMainWindow.h"
#include "model/clsConcentrateur.h"
#include "model/clsNodarraDB.h"
#include "model/colConcentrateurs.h"
#include "model/colFlexGrids.h"
#include "model/colNodarrasBD.h"
#include "model/mdlFunctions.h"
#include "platform/Clock.h"
#include "platform/ProgramFolder.h"
#include "views/DeviceView.h"
#include "views/uclScroller.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {

using benchsupport::CountingErrorDisplay;
using benchsupport::Median;
using benchsupport::SilentProgress;

constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 1024;
constexpr int kPulse = 0;
constexpr int kTwipsPerPixel = 15;

// One panel's band as the reference draws it: its cells' places (pixels) and the widgets of
// each cell.
struct Cell
{
    QRect place;
    int widgets;
};

struct ReferencePanel
{
    std::unique_ptr<QScrollArea> area;
    QWidget* content = nullptr;
    std::vector<QFrame*> frames;
};

struct Environment
{
    QTemporaryDir root;
    benchsupport::NotingPrompts prompts;
    CountingErrorDisplay display;
    SilentProgress progress;
    platform::ManualClock clock;
    DatabaseCheminRepeteurs paths;
    DataManagementViewsFactory views;
    MainWindowOperations operations = appseams::ProgramOperations();
    benchsupport::RunEnvironment run;
    std::unique_ptr<frmParameters> frm;
    frmParametersDataManagement* panels = nullptr;
    std::vector<ReferencePanel> reference;
    benchsupport::Rounds showing, screenful; // each round the mode's run and the reference's
    int bandViews = 0;
    bool failed = false;
};
Environment* g_env = nullptr;

double MsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

bool Fail(const QString& text)
{
    std::fprintf(stderr, "bench_data_management: %s\n", qPrintable(text));
    return false;
}

bool Problems(const colErreurs& errors)
{
    QString text;
    if (!benchsupport::Problems(errors, g_env->display, g_env->prompts, text)) return false;
    std::fprintf(stderr, "bench_data_management: %s\n", qPrintable(text));
    return true;
}

uclScroller* ScrollerOf(int panel)
{
    return qobject_cast<uclScroller*>(g_env->panels->Scroller(panel)->Widget());
}

// The widgets a view of the panel holds once its controls are made: a view out of sight has
// none yet, and the reference draws every cell of the band whole.
int ViewWidgets(int panel)
{
    static std::map<int, int> counts;
    if (const auto known = counts.find(panel); known != counts.end()) return known->second;
    QWidget host;
    vb::Err err;
    DMView* view = DataManagementViewsOf().LoadView(dmfamilies::Panel(panel).family, &host, &err);
    auto* device = view ? qobject_cast<DeviceView*>(view->Widget()) : nullptr;
    if (device) device->MakeControls();
    const int widgets = device ? int(device->findChildren<QWidget*>().size()) : 0;
    counts[panel] = widgets;
    return widgets;
}

// The cells of a panel that have a view now, as the reference draws them.
std::vector<Cell> Band(int panel)
{
    std::vector<Cell> cells;
    const auto objects = g_env->panels->Objects(panel);
    if (!objects) return cells;
    for (const DMObjectRef& object : objects->NewEnum()) {
        DMView* view = object->HasControl() ? g_env->panels->View(panel, object->controlIndex()) : nullptr;
        if (!view || view->Widget()->isHidden()) continue;
        QWidget* widget = view->Widget();
        cells.push_back({widget->geometry(), ViewWidgets(panel)});
    }
    return cells;
}

void PaintMode()
{
    for (int panel = 0; panel < frmParametersDataManagement::kPanels; ++panel)
        if (QWidget* scroller = g_env->panels->Scroller(panel)->Widget(); scroller->isVisible())
            scroller->repaint();
    QApplication::processEvents();
}

void ShowMode()
{
    g_env->frm->fraDataManagement->repaint();
    QApplication::processEvents();
}

// --- The reference ---

void ReferenceBand(ReferencePanel& panel, const std::vector<Cell>& cells, int offset)
{
    for (QFrame* frame : panel.frames)
        delete frame;
    panel.frames.clear();
    for (const Cell& cell : cells) {
        auto* frame = new QFrame(panel.content);
        frame->setFrameShape(QFrame::Box);
        frame->setGeometry(cell.place.translated(0, offset));
        for (int i = 0; i < cell.widgets; ++i) {
            auto* label = new QLabel(QStringLiteral("Label %1").arg(i), frame);
            label->setGeometry(4 + (i % 4) * 80, 4 + (i / 4) * 18, 76, 16);
        }
        frame->show();
        panel.frames.push_back(frame);
    }
}

void PaintReference()
{
    for (ReferencePanel& panel : g_env->reference)
        if (panel.area->isVisible()) panel.area->viewport()->repaint();
    QApplication::processEvents();
}

// --- The measures ---

std::vector<std::vector<Cell>> g_firstBands;
double ShowingOnce();

bool OneShowing(double& ms, QString& error)
{
    ms = ShowingOnce();
    if (ms >= 0) return true;
    error = QStringLiteral("the panels were not built");
    return false;
}

bool OneBareShowing(double& ms, QString&)
{
    for (ReferencePanel& panel : g_env->reference)
        ReferenceBand(panel, {}, 0);
    QApplication::processEvents();
    const auto start = std::chrono::steady_clock::now();
    for (size_t i = 0; i < g_env->reference.size(); ++i) {
        g_env->reference[i].area->verticalScrollBar()->setValue(0);
        ReferenceBand(g_env->reference[i], g_firstBands[i], 0);
    }
    PaintReference();
    ms = MsSince(start);
    return true;
}

// The next screen's bar value of the pulse-meter panel; back at the top (not measured) once the
// end was reached.
int NextScreen()
{
    uclScroller* scroller = ScrollerOf(kPulse);
    QScrollBar* bar = scroller->vscScroller();
    const double screen = scroller->ScaleHeight();
    if (bar->value() >= bar->maximum()) {
        bar->setValue(0);
        g_env->clock.advance(500);
        QApplication::processEvents();
    }
    const double distance = -scroller->TopPosition() + screen;
    return std::min(bar->maximum(), int(std::lround(distance / scroller->TwipsPerUnit())));
}

bool OneScreenful(double& ms, QString& error)
{
    const int value = NextScreen();
    uclScroller* scroller = ScrollerOf(kPulse);
    const auto start = std::chrono::steady_clock::now();
    scroller->vscScroller()->setValue(value);
    g_env->clock.advance(500); // the bar rests: the panel's Scroll is handled
    scroller->repaint();
    QApplication::processEvents();
    ms = MsSince(start);
    if (Problems(colErreurs())) {
        error = QStringLiteral("the scroll failed");
        return false;
    }
    g_env->bandViews = g_env->panels->LoadedViewCount(kPulse);
    return true;
}

bool OneBareScreenful(double& ms, QString&)
{
    ReferencePanel& panel = g_env->reference[kPulse];
    QScrollBar* bar = panel.area->verticalScrollBar();
    const std::vector<Cell>& band = g_firstBands[kPulse];
    const int screen = panel.area->viewport()->height();
    if (bar->value() + screen > bar->maximum()) {
        bar->setValue(0);
        QApplication::processEvents();
    }
    const int offset = bar->value() + screen;
    const auto start = std::chrono::steady_clock::now();
    bar->setValue(offset);
    ReferenceBand(panel, band, offset);
    panel.area->viewport()->repaint();
    QApplication::processEvents();
    ms = MsSince(start);
    return true;
}

// --- Set-up ---

bool InstallProgramFiles()
{
    for (const char* name : {"rivloKEPL.xml", "rivloNBX2.xml", "rivlo.xml"}) {
        const QString target = platform::programFile(QLatin1String(name));
        QFile::remove(target);
        if (!QFile::copy(benchsupport::builtProgramDir() + QLatin1Char('/') + QLatin1String(name), target))
            return Fail(QStringLiteral("cannot copy ") + QLatin1String(name));
    }
    return true;
}

// The whole network load as start-up makes it, into fresh global collections: every collection,
// then the paths of every concentrator, every root hub and the pseudo parent. Its time, or a
// negative one when it failed.
double LoadNetwork()
{
    using mdlDatabaseFunctions::GetAllCheminsReseaux;
    colErreurs errors;
    mdlFunctions::ReleaseGlobalCollections();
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
    return ok && !Problems(errors) ? ms : -1;
}

// The window as the start-up shows it, in its data-management mode on the pulse meters, the
// panels built once.
bool ShowWindow()
{
    Environment& env = *g_env;
    colErreurs errors;
    env.frm = std::make_unique<frmParameters>();
    env.frm->Form_Load();
    env.panels = frmParametersDataManagement::Attach(env.frm.get());
    env.frm->show();
    env.frm->resize(kWindowWidth, kWindowHeight);
    for (QGroupBox* mode : {env.frm->fraModeNetwork, env.frm->fraModeUpdate, env.frm->fraModeStatistics,
                            env.frm->fraDataManagement, env.frm->fraTester})
        mode->setVisible(mode == env.frm->fraDataManagement);
    for (QGroupBox* family : {env.frm->fraRivlo, env.frm->fraCalden, env.frm->fraPresko05,
                              env.frm->fraPresko420, env.frm->fraVasko, env.frm->fraDatrix})
        family->setVisible(family == env.frm->fraRivlo);
    QApplication::processEvents();
    qint32 vertical = 5000;
    qint32 horizontal = 4000;
    if (!mdlScreenFunctions::InitControlPositions(env.frm.get(), vertical, horizontal, errors))
        return Fail(QStringLiteral("the layout pass failed: ") + errors.GetString());
    QApplication::processEvents();
    if (!DataManagementOperationsOf().InitializeDataManagement(env.frm.get(), errors) || Problems(errors))
        return Fail(QStringLiteral("the panels were not built"));
    PaintMode();
    return true;
}

int ModulesInPanels()
{
    int modules = 0;
    for (int panel = 0; panel < frmParametersDataManagement::kPanels; ++panel)
        modules += g_env->panels->Objects(panel)->Count();
    return modules;
}

// One first showing of the mode, its time; negative when it failed.
double ShowingOnce()
{
    colErreurs errors;
    DataManagementOperationsOf().UnloadDataManagement(g_env->frm.get());
    QApplication::processEvents();
    const auto start = std::chrono::steady_clock::now();
    const bool ok = DataManagementOperationsOf().InitializeDataManagement(g_env->frm.get(), errors);
    ShowMode();
    PaintMode();
    const double ms = MsSince(start);
    return ok && !Problems(errors) ? ms : -1;
}

bool Prepare(const QString& generated)
{
    Environment& env = *g_env;
    if (!env.run.Start(env.root, &env.prompts, &env.display, &env.progress)) return Fail(env.run.Error());
    platform::setClock(&env.clock);
    env.run.Install<CheminRepeteursSeam>(&env.paths);
    env.run.Install<DataManagementViewsSeam>(&env.views);
    env.run.Install<MainWindowOperationsSeam>(&env.operations);
    frames::InstallFrameEngine();
    frames::InstallModariFrameModem();
    frames::InstallFrameEditions();
    QDir().mkpath(platform::programFolder());
    if (!InstallProgramFiles()) return false;
    if (!env.run.InstallDatabase(generated) || !env.run.RegisterTexts({"ZRMEnglish"}) ||
        !env.run.OpenDatabase())
        return Fail(env.run.Error());
    env.run.MakeCollections();
    colErreurs errors;
    if (!mdlCollectionsFunctions::InitAllCollections(*mdlFunctions::FlexGrids(), errors) || Problems(errors))
        return Fail(QStringLiteral("the network does not load"));

    if (!ShowWindow()) return false;
    const int modules = ModulesInPanels();
    std::printf("%d modules in the panels, %d pulse meters; %d views of the pulse meters loaded\n", modules,
                env.panels->Objects(kPulse)->Count(), env.panels->LoadedViewCount(kPulse));

    // The reference: a scroll area the size of each scroller, as high as its contents.
    for (int panel = 0; panel < frmParametersDataManagement::kPanels; ++panel) {
        g_firstBands.push_back(Band(panel));
        QWidget* scroller = env.panels->Scroller(panel)->Widget();
        ReferencePanel reference;
        reference.area = std::make_unique<QScrollArea>();
        reference.content = new QWidget;
        const int rows = env.panels->Objects(panel)->Count();
        const int contentHeight = std::max(scroller->height(), rows * 280 + 20);
        reference.content->resize(scroller->width() - 20, contentHeight);
        reference.area->setWidget(reference.content);
        reference.area->resize(scroller->size());
        if (panel == kPulse) reference.area->show();
        env.reference.push_back(std::move(reference));
    }
    QApplication::processEvents();
    std::fflush(stdout);
    return true;
}

// The first showing on the large network beside its network load, both measured in every round, and
// beside the small network's showing: the time per module of each size.
bool MeasureLargeNetwork(const QString& generated, int smallModules, double smallShowing)
{
    constexpr int kRuns = 3;
    if (!g_env->run.InstallDatabase(generated) || !g_env->run.OpenDatabase())
        return Fail(QStringLiteral("the large database: ") + g_env->run.Error());
    // The showing needs the load before it, so a round keeps that order.
    benchsupport::Rounds rounds;
    for (int run = 0; run < kRuns; ++run) {
        g_env->frm.reset();
        const double load = LoadNetwork();
        if (load < 0) return Fail(QStringLiteral("the large network does not load"));
        if (!ShowWindow()) return false;
        const double showing = ShowingOnce();
        if (showing < 0) return Fail(QStringLiteral("the large network's panels were not built"));
        rounds.measured.push_back(showing);
        rounds.reference.push_back(load);
        if (load > 0) rounds.ratios.push_back(showing / load);
    }
    const int modules = ModulesInPanels();
    const double showing = Median(rounds.measured);
    const QByteArray label = QStringLiteral("data management, %1 modules").arg(modules).toUtf8();
    benchsupport::PrintRounds(label.constData(), "network load", rounds);
    if (smallModules > 0 && smallShowing > 0)
        std::printf(
            "data management sizes: %d modules %.2f ms, %d modules %.2f ms; per module %.3f and %.3f ms, "
            "ratio: %.2f\n",
            smallModules, smallShowing, modules, showing, smallShowing / smallModules, showing / modules,
            (showing / modules) / (smallShowing / smallModules));
    g_env->frm.reset();
    colErreurs errors;
    mdlDatabaseFunctions::CloseDatabaseConnection(errors);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::Run(
        argc, argv, {"bench_data_management", "DATABASE [LARGE_DATABASE]", 1, 2},
        [](const QStringList& arguments) -> int {
            Environment env;
            g_env = &env;
            if (!Prepare(QFileInfo(arguments.at(0)).absoluteFilePath())) return 1;

            benchsupport::RegisterRounds("DataManagement/first_showing", OneShowing, OneBareShowing,
                                         env.showing, env.failed, 3);
            benchsupport::RegisterRounds("DataManagement/screenful", OneScreenful, OneBareScreenful,
                                         env.screenful, env.failed, 3);
            benchsupport::RunBenchmarks();

            benchsupport::PrintRounds("data management", "bare Qt", env.showing);
            benchsupport::PrintRounds("screenful", "bare Qt", env.screenful);
            std::printf("pulse-meter views loaded after a screenful: %d\n", env.bandViews);
            env.reference.clear();
            const int smallModules = ModulesInPanels();
            env.frm.reset();
            colErreurs errors;
            mdlDatabaseFunctions::CloseDatabaseConnection(errors);
            if (arguments.size() == 2 && !env.failed)
                env.failed = !MeasureLargeNetwork(QFileInfo(arguments.at(1)).absoluteFilePath(), smallModules,
                                                  Median(env.showing.measured));
            platform::setClock(nullptr);
            return env.failed ? 1 : 0;
        });
}
