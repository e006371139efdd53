/*
 * Draws the curves of the polled modules over the time window that UpdateRealTimeGraph is given,
 * with the drawing left to m_graph. Loading runs once, before first use: LoadInterface turns the
 * modules into the graph's list of readers and takes the texts from the first module's family,
 * then traces, limits, labels and curves follow. Later updates set the window, prepare the curves
 * and draw them again, in that order. Closing goes through Unload, which tells the panel of the
 * first module's family, hides the window and has it deleted later.
 */
#include "views/frmRealTimeGraph.h"

#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "core/ui/mdlScreenFunctions.h"
#include "grids/GraphWindows.h"
#include "mainwindow/DataManagementFamilies.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Strip.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WorkAreaFit.h"
#include "radio/EndModuleReader.h"
#include "views/GraphPrint.h"
#include "views/ViewTexts.h"
#include "views/clsDMObj.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QShowEvent>

namespace {

using mdlGlobalVars::PollFamily;

const QString kFrmRealTimeGraphWindowName = QStringLiteral("frmRealTimeGraph");
constexpr int kFrmRealTimeGraphClientWidth = 15360;
constexpr int kFrmRealTimeGraphClientHeight = 11520;
constexpr int kFrmRealTimeGraphMargin = 120;
constexpr int kToolbarHeight = 390;

// What the class of the first module's reader gives the window. The data logger's value axis has
// no caption.
struct FrmRealTimeGraphFamilyRow
{
    PollFamily family;
    qint32 typeName;
    qint32 highLabel;
    qint32 lowLabel;
    bool axisCaption;
};

// The numbers are resource numbers that LoadInterface hands to GetResString. A family without a
// row keeps the texts and unit as they are, and its readers are still passed to the graph.
const FrmRealTimeGraphFamilyRow kFamilies[] = {
    {PollFamily::Rivlo, 12002, 20624, 20654, true},    {PollFamily::Datrix, 12006, 20017, 20018, false},
    {PollFamily::Presko05, 12004, 20625, 20655, true}, {PollFamily::Presko420, 12015, 20625, 20655, true},
    {PollFamily::Calden, 12003, 20625, 20655, true},   {PollFamily::Vasko, 12005, 20625, 20655, true},
};

const FrmRealTimeGraphFamilyRow* frmRealTimeGraphRowOf(const EndModuleReader& reader)
{
    for (const FrmRealTimeGraphFamilyRow& row : kFamilies)
        if (row.family == reader.Family()) return &row;
    return nullptr;
}

// The reader of the first polled module; a missing collection, module or reader is an error.
bool firstReader(const std::shared_ptr<PolledModules>& modules, std::shared_ptr<EndModuleReader>& reader,
                 vb::Err& err)
{
    if (!modules) {
        err.raise(vb::errObjectNotSet);
        return false;
    }
    std::shared_ptr<clsDMObj> first;
    if (!modules->ItemChecked(1, first, &err)) return false;
    reader = first ? first->LumoX() : nullptr;
    if (!reader) {
        err.raise(vb::errObjectNotSet);
        return false;
    }
    return true;
}

} // namespace

frmRealTimeGraph::frmRealTimeGraph(QWidget* parent) : GraphWindow(parent, Qt::Window)
{
    setObjectName(kFrmRealTimeGraphWindowName);
    setWindowTitle(QStringLiteral("20721"));
    tlbPrint = new platform::Toolbar(this);
    tlbPrint->setObjectName(QStringLiteral("tlbPrint"));
    m_controls = GraphControls::Design(this);
    grpGraphic = m_controls.grpGraphic;
    fraLegends = m_controls.fraLegends;
    m_graph = new GraphMachinery(kFrmRealTimeGraphWindowName, m_controls);
    m_print = new GraphPrint(this, *m_graph);
    m_print->AddButtons(*tlbPrint);
    twips::SetClientSize(this, kFrmRealTimeGraphClientWidth, kFrmRealTimeGraphClientHeight);
}

frmRealTimeGraph::~frmRealTimeGraph() = default;

void frmRealTimeGraph::EnsureLoaded()
{
    if (m_loaded) return;
    // Set before Load, since UpdateLabels, called from Load, comes back here and has to find the
    // window loaded.
    m_loaded = true;
    Load();
}

void frmRealTimeGraph::showEvent(QShowEvent* event)
{
    EnsureLoaded();
    // Designed for a screen of 1024 x 768 at least: on a smaller one it takes the work area.
    if (!event->spontaneous()) platform::KeepOnWorkArea(this);
    QWidget::showEvent(event);
}

void frmRealTimeGraph::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int width = twips::FromPixels(event->size().width());
    const int height = twips::FromPixels(event->size().height());
    twips::Move(tlbPrint, 0, 0, width, kToolbarHeight);
    // The graph starts at 390 + 120 = 510, so at the design height 11520 - 510 - 120 = 10890 is
    // left for it. A window 600 high would give -30, which qMax raises to 120.
    const int top = kToolbarHeight + kFrmRealTimeGraphMargin;
    m_controls.Arrange(kFrmRealTimeGraphMargin, top, width - 2 * kFrmRealTimeGraphMargin,
                       qMax(kFrmRealTimeGraphMargin, height - top - kFrmRealTimeGraphMargin));
}

void frmRealTimeGraph::Show()
{
    EnsureLoaded();
    show();
}

void frmRealTimeGraph::Load()
{
    mdlScreenFunctions::TranslateForm(this, m_dicCaptions, m_dicToolTips);
    m_graph->ResetLegend();
    vb::Err err;
    // LoadInterface assigns m_readers only after its last check, so a failure shows its own error
    // first and then, with m_readers still empty, ends loading at the check below.
    if (!LoadInterface(err))
        core::ShowRuntimeError(err, kFrmRealTimeGraphWindowName, QStringLiteral("LoadInterface"));
    if (!m_readers) {
        colErreurs errors;
        errors.Add(1, mdlResources::GetResString(viewtexts::kEndPointsNotInitialized),
                   kFrmRealTimeGraphWindowName, QStringLiteral("Load"), NowText());
        core::ShowErrors(errors);
        return;
    }
    err.clear();
    if (!m_graph->SetUpTraces(err)) {
        core::ShowRuntimeError(err, kFrmRealTimeGraphWindowName, QStringLiteral("Form_Load"));
        return;
    }
    m_graph->UpdateLimits();
    UpdateLabels();
    InitializeFunctions();
    m_graph->ShowGraphic();
}

bool frmRealTimeGraph::LoadInterface(vb::Err& err)
{
    std::shared_ptr<EndModuleReader> first;
    if (!firstReader(m_modules, first, err)) return false;
    if (const FrmRealTimeGraphFamilyRow* row = frmRealTimeGraphRowOf(*first)) {
        QString unit;
        // The unit is asked for only where the axis has a caption, so it stays empty for Datrix. A
        // false result without an error does not stop loading.
        if (row->axisCaption && !GraphMachinery::FamilyUnit(*first, unit, err) && err) return false;
        m_unit = unit;
        m_typeModuleName = mdlResources::GetResString(row->typeName);
        m_graph->setHighThresholdLabel(mdlResources::GetResString(row->highLabel));
        m_graph->setLowThresholdLabel(mdlResources::GetResString(row->lowLabel));
    }
    // Filled as a local list so that an empty module halfway leaves m_readers and the graph's list
    // untouched.
    auto readers = std::make_shared<GraphReaders>();
    for (const auto& module : m_modules->values()) {
        if (!module) {
            err.raise(vb::errObjectNotSet);
            return false;
        }
        readers->Add(module->LumoX());
    }
    m_readers = readers;
    m_graph->setReaders(readers);
    m_graph->setFirstPoint(true);
    return true;
}

void frmRealTimeGraph::UpdateRealTimeGraph(const QDateTime& from, const QDateTime& to)
{
    // If this call is the one that loads the window, Load draws first with the m_from and m_to it
    // finds, and the new period is drawn after it.
    EnsureLoaded();
    m_from = from;
    m_to = to;
    m_graph->SetTimeWindow(from, to);
    InitializeFunctions();
    m_graph->ShowGraphic();
}

void frmRealTimeGraph::InitializeFunctions()
{
    m_graph->InitializeFunctions(m_from, m_to);
}

bool frmRealTimeGraph::AddLegend(qint32 index, qint32 colour, const QString& caption, vb::Err* err)
{
    EnsureLoaded();
    return m_graph->AddLegend(index, colour, caption, err);
}

// Loads first because the module name and the unit come from LoadInterface.
void frmRealTimeGraph::UpdateLabels()
{
    EnsureLoaded();
    m_graph->UpdateLabels(m_typeModuleName, m_unit);
}

void frmRealTimeGraph::AddPointsFromModuleToGraphic(const std::shared_ptr<EndModuleReader>& reader)
{
    EnsureLoaded();
    m_graph->AddPointsFromModuleToGraphic(reader, m_from, m_to);
}

void frmRealTimeGraph::ShowGraphic()
{
    EnsureLoaded();
    m_graph->ShowGraphic();
}

// A second call ends at the flag, so the panel is told at most once, even if telling it leads back
// here. deleteLater lets the closing handler finish before the window goes.
void frmRealTimeGraph::Unload()
{
    if (m_unloading) return;
    m_unloading = true;
    ClosingStep();
    hide();
    deleteLater();
}

void frmRealTimeGraph::closeEvent(QCloseEvent* event)
{
    // The close is never refused.
    event->accept();
    Unload();
}

// Esc closes the window as its close box does, like every dialog of the program.
void frmRealTimeGraph::keyPressEvent(QKeyEvent* event)
{
    // close() leads through closeEvent to Unload, so the panel is told as well; Esc with a
    // modifier goes to the base class.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    GraphWindow::keyPressEvent(event);
}

void frmRealTimeGraph::ClosingStep()
{
    std::shared_ptr<EndModuleReader> first;
    // An error from firstReader is dropped here: closing shows no message for it.
    vb::Err err;
    // A window without polled modules belongs to no panel: it tells nobody.
    if (!m_panels || !firstReader(m_modules, first, err)) return;
    // Only the first panel in tab order with the reader's family is told, with false; if none
    // matches, nobody is.
    for (const int panel : dmfamilies::TabOrder()) {
        if (dmfamilies::Panel(panel).family != first->Family()) continue;
        m_panels->ShowRealTimeGraph(panel, false);
        return;
    }
}
