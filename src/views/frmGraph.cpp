/*
 * Draws stored readings over a period taken from two date pickers and four hour and minute boxes,
 * with the drawing itself left to m_graph. The constructor only builds and connects the controls;
 * Load runs once, before first use, and sets up the traces, today's period, the labels and the
 * first drawing. UpdateTimeLimits merges the boxes into the pickers' values, and periodStart and
 * periodEnd read those back, so it has to run before InitializeFunctions. A box or date change
 * sets just the graph's time window; the Refresh button and SetTimeLimits also prepare and draw
 * the curves.
 */
#include "views/frmGraph.h"

#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "core/mdlLanguageForms.h"
#include "core/mdlResources.h"
#include "core/ui/mdlScreenFunctions.h"
#include "platform/Clock.h"
#include "platform/Vb.h"
#include "platform/ui/EditableList.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Strip.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WorkAreaFit.h"
#include "radio/EndModuleReader.h"
#include "views/GraphPrint.h"
#include "views/ViewTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>
#include <QSignalBlocker>

namespace {

const QString kWindowName = QStringLiteral("frmGraph");
// The design (twips): the client area, the toolbar, the period rows and the graph area below them.
constexpr int kClientWidth = 15360;
constexpr int kClientHeight = 11520;
constexpr int kFrmGraphToolbarHeight = 390;
constexpr int kFirstRow = 480;
constexpr int kSecondRow = 900;
constexpr int kGraphTop = 1440;
constexpr int kMargin = 120;
constexpr int kDayEndHour = 23;
constexpr int kDayEndMinute = 59;

// The label is 255 high beside boxes of 315, so 30 of the 60 left over goes above it to centre it:
// for the row at 480 the box spans 480 to 795 and the label 510 to 765.
QLabel* label(QWidget* window, const char* name, const QString& caption, int left, int top, int width)
{
    auto* l = new QLabel(caption, window);
    l->setObjectName(QLatin1String(name));
    twips::Move(l, left, top + 30, width, 255);
    return l;
}

// Entry i shows the number i in two digits, 7 as "07", so an index can serve as the hour or
// minute; selectItem counts on this.
QComboBox* numberBox(QWidget* window, const char* name, int count, int left, int top)
{
    auto* box = new QComboBox(window);
    box->setObjectName(QLatin1String(name));
    platform::MakeEditableList(box);
    for (int i = 0; i < count; ++i)
        box->addItem(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
    twips::Move(box, left, top, 700, 315);
    return box;
}

QDateTimeEdit* picker(QWidget* window, const char* name, int left, int top)
{
    auto* p = new QDateTimeEdit(window);
    p->setObjectName(QLatin1String(name));
    p->setCalendarPopup(true);
    p->setDisplayFormat(mdlLanguageForms::ShortDatePattern());
    twips::Move(p, left, top, 1800, 315);
    return p;
}

} // namespace

frmGraph::frmGraph(QWidget* parent) : GraphWindow(parent, Qt::Window)
{
    setObjectName(kWindowName);
    setWindowTitle(QStringLiteral("20621"));
    // The window lives until the user closes it; it is deleted once the event loop takes over again.
    setAttribute(Qt::WA_DeleteOnClose);

    Toolbar1 = new platform::Toolbar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));

    lblFrom = label(this, "lblFrom", QStringLiteral("20823"), kMargin, kFirstRow, 700);
    dtpFromPiker = picker(this, "dtpFromPiker", 840, kFirstRow);
    lblStartTime = label(this, "lblStartTime", QStringLiteral("20783"), 2760, kFirstRow, 700);
    cmbStartHour = numberBox(this, "cmbStartHour", 24, 3480, kFirstRow);
    lblStartH = label(this, "lblStartH", QStringLiteral("20622"), 4240, kFirstRow, 240);
    cmbStartMinute = numberBox(this, "cmbStartMinute", 60, 4500, kFirstRow);
    lblStartMinute = label(this, "lblStartMinute", QStringLiteral("20675"), 5260, kFirstRow, 600);

    lblTo = label(this, "lblTo", QStringLiteral("20785"), kMargin, kSecondRow, 700);
    dtpToPiker = picker(this, "dtpToPiker", 840, kSecondRow);
    lblEndTime = label(this, "lblEndTime", QStringLiteral("20783"), 2760, kSecondRow, 700);
    cmbEndHour = numberBox(this, "cmbEndHour", 24, 3480, kSecondRow);
    lblEndH = label(this, "lblEndH", QStringLiteral("20622"), 4240, kSecondRow, 240);
    cmbEndMinute = numberBox(this, "cmbEndMinute", 60, 4500, kSecondRow);
    lblEndMinute = label(this, "lblEndMinute", QStringLiteral("20675"), 5260, kSecondRow, 600);

    cbxFullDay = new QCheckBox(QStringLiteral("20603"), this);
    cbxFullDay->setObjectName(QStringLiteral("cbxFullDay"));
    twips::Move(cbxFullDay, 6120, kFirstRow, 3000, 315);
    btnRefresh = new QPushButton(QStringLiteral("20726"), this);
    btnRefresh->setObjectName(QStringLiteral("btnRefresh"));
    twips::Move(btnRefresh, 6120, kSecondRow - 30, 1500, 375);

    // Design has to come first, then the graph that works on its controls, then the print keys,
    // which need the graph and the toolbar.
    m_controls = GraphControls::Design(this);
    grpGraphic = m_controls.grpGraphic;
    fraLegends = m_controls.fraLegends;
    m_graph = new GraphMachinery(kWindowName, m_controls);
    m_print = new GraphPrint(this, *m_graph);
    m_print->AddButtons(*Toolbar1);
    twips::SetClientSize(this, kClientWidth, kClientHeight);

    // Connected last because filling a number box already changes its text, and UpdateTimeLimits
    // would then call m_graph before it exists.
    connect(btnRefresh, &QPushButton::clicked, this, &frmGraph::btnRefresh_Click);
    connect(cbxFullDay, &QCheckBox::clicked, this, &frmGraph::cbxFullDay_Click);
    connect(dtpFromPiker, &QDateTimeEdit::dateChanged, this, &frmGraph::dtpFromPiker_Change);
    connect(dtpToPiker, &QDateTimeEdit::dateChanged, this, &frmGraph::UpdateTimeLimits);
    for (QComboBox* box : {cmbStartHour, cmbStartMinute, cmbEndHour, cmbEndMinute})
        connect(box, &QComboBox::currentTextChanged, this, &frmGraph::UpdateTimeLimits);
}

frmGraph::~frmGraph() = default;

// The modules have to be set before the window loads, since the traces are set up only then.
void frmGraph::setModules(const std::shared_ptr<GraphReaders>& modules)
{
    m_modules = modules;
    m_graph->setReaders(modules);
}

void frmGraph::EnsureLoaded()
{
    // The flag is set before Load because Load reaches UpdateLabels, which calls this method again
    // and would otherwise start a second loading.
    if (m_loaded) return;
    m_loaded = true;
    Load();
}

// Loads here too, for a window opened by the plain show(). A spontaneous event, such as a restore
// from minimized, leaves the size the user gave the window.
void frmGraph::showEvent(QShowEvent* event)
{
    EnsureLoaded();
    // Designed for a screen of 1024 x 768 at least: on a smaller one it takes the work area.
    if (!event->spontaneous()) platform::KeepOnWorkArea(this);
    QWidget::showEvent(event);
}

// Esc closes the window as its close box does, like every other window of the program.
void frmGraph::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmGraph::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int width = twips::FromPixels(event->size().width());
    const int height = twips::FromPixels(event->size().height());
    twips::Move(Toolbar1, 0, 0, width, kFrmGraphToolbarHeight);
    // At the design size this leaves 15360 - 240 = 15120 for the width and 11520 - 1440 - 120 =
    // 9960 for the height. A window 1500 high would give -60, so qMax keeps the height at 120.
    m_controls.Arrange(kMargin, kGraphTop, width - 2 * kMargin, qMax(kMargin, height - kGraphTop - kMargin));
}

void frmGraph::Show()
{
    EnsureLoaded();
    show();
}

// Without modules, or when the traces fail, it shows the error and leaves the chart undrawn.
// m_loaded stays true, so loading is not tried again.
void frmGraph::Load()
{
    mdlScreenFunctions::TranslateForm(this, m_dicCaptions, m_dicToolTips);
    m_graph->ResetLegend();
    m_graph->setFirstPoint(true);
    if (!m_modules) {
        colErreurs errors;
        errors.Add(1, mdlResources::GetResString(viewtexts::kEndPointsNotInitialized), kWindowName,
                   QStringLiteral("Load"), NowText());
        core::ShowErrors(errors);
        return;
    }
    vb::Err err;
    if (!openGraph(err)) core::ShowRuntimeError(err, kWindowName, QStringLiteral("Load"));
}

bool frmGraph::openGraph(vb::Err& err)
{
    if (!m_graph->SetUpTraces(err)) return false;
    m_graph->UpdateLimits();
    // Both pickers get the same moment; its time of day lasts only until UpdateTimeLimits below
    // replaces it with 00:00 and 23:59 from the boxes.
    const QDateTime now = platform::clock().Now();
    {
        const QSignalBlocker fromBlocker(dtpFromPiker);
        const QSignalBlocker toBlocker(dtpToPiker);
        dtpFromPiker->setDateTime(now);
        dtpToPiker->setDateTime(now);
    }
    selectItem(cmbStartHour, 0);
    selectItem(cmbStartMinute, 0);
    selectItem(cmbEndHour, kDayEndHour);
    selectItem(cmbEndMinute, kDayEndMinute);
    UpdateTimeLimits();
    UpdateLabels();
    InitializeFunctions();
    m_graph->ShowGraphic();
    return true;
}

// The blocked signal keeps UpdateTimeLimits from running with only some of the four boxes set, so
// it has to be run once all of them are.
void frmGraph::selectItem(QComboBox* box, int number)
{
    const QSignalBlocker blocker(box);
    box->setCurrentIndex(number);
}

int frmGraph::shownNumber(const QComboBox* box)
{
    return int(vb::Val(box->currentText()));
}

QDateTime frmGraph::periodStart() const
{
    return dtpFromPiker->dateTime();
}

QDateTime frmGraph::periodEnd() const
{
    return dtpToPiker->dateTime();
}

// Keeps each picker's date and takes the time from the boxes: hour 23 and minute 59 add 82800 +
// 3540 = 86340 seconds to midnight, which is 23:59 on a day of 24 hours. Counting from midnight,
// not from the picker's present time, keeps a repeated call from adding the hours twice.
void frmGraph::UpdateTimeLimits()
{
    const auto moment = [](const QDateTimeEdit* picker, int hour, int minute) {
        return QDateTime(picker->date(), QTime(0, 0)).addSecs(qint64(hour) * 3600 + qint64(minute) * 60);
    };
    const QDateTime start = moment(dtpFromPiker, shownNumber(cmbStartHour), shownNumber(cmbStartMinute));
    const QDateTime end = moment(dtpToPiker, shownNumber(cmbEndHour), shownNumber(cmbEndMinute));
    {
        // Blocked because a changed date would call this method again through the pickers'
        // handlers.
        const QSignalBlocker fromBlocker(dtpFromPiker);
        const QSignalBlocker toBlocker(dtpToPiker);
        dtpFromPiker->setDateTime(start);
        dtpToPiker->setDateTime(end);
    }
    m_graph->SetTimeWindow(start, end);
}

void frmGraph::SetTimeLimits(bool fullDay, const QDateTime& from, const QDateTime& to)
{
    EnsureLoaded();
    {
        const QSignalBlocker fromBlocker(dtpFromPiker);
        const QSignalBlocker toBlocker(dtpToPiker);
        dtpFromPiker->setDateTime(from);
        dtpToPiker->setDateTime(to);
    }
    // Set before the full-day step, which overrides them: from 08:30 with the box newly ticked,
    // the start becomes 00:00, the end 23:59 and the To date the From date.
    selectItem(cmbStartHour, from.time().hour());
    selectItem(cmbStartMinute, from.time().minute());
    selectItem(cmbEndHour, to.time().hour());
    selectItem(cmbEndMinute, to.time().minute());
    // A change of the box's state acts as the user's click.
    if (cbxFullDay->isChecked() != fullDay) {
        // setChecked does not emit clicked, so the handler has to be called here.
        cbxFullDay->setChecked(fullDay);
        cbxFullDay_Click();
    }
    m_graph->setFirstPoint(true);
    UpdateTimeLimits();
    InitializeFunctions();
    m_graph->ShowGraphic();
}

// Ticking the box sets a whole day and locks the controls it fixes; the From date stays open.
// Unticking only unlocks them and keeps 00:00 to 23:59. The graph's time window is left to the
// next UpdateTimeLimits.
void frmGraph::cbxFullDay_Click()
{
    const bool fullDay = cbxFullDay->isChecked();
    if (fullDay) {
        const QSignalBlocker blocker(dtpToPiker);
        dtpToPiker->setDateTime(dtpFromPiker->dateTime());
        selectItem(cmbStartHour, 0);
        selectItem(cmbStartMinute, 0);
        selectItem(cmbEndHour, kDayEndHour);
        selectItem(cmbEndMinute, kDayEndMinute);
    }
    for (QWidget* control : {static_cast<QWidget*>(dtpToPiker), static_cast<QWidget*>(cmbStartHour),
                             static_cast<QWidget*>(cmbStartMinute), static_cast<QWidget*>(cmbEndHour),
                             static_cast<QWidget*>(cmbEndMinute)})
        control->setEnabled(!fullDay);
}

// With the full-day box ticked the To date follows silently, so UpdateTimeLimits runs once, with
// both dates moved.
void frmGraph::dtpFromPiker_Change()
{
    if (cbxFullDay->isChecked()) {
        const QSignalBlocker blocker(dtpToPiker);
        dtpToPiker->setDateTime(dtpFromPiker->dateTime());
    }
    UpdateTimeLimits();
}

void frmGraph::btnRefresh_Click()
{
    m_graph->setFirstPoint(true);
    UpdateTimeLimits();
    InitializeFunctions();
    m_graph->ShowGraphic();
}

void frmGraph::InitializeFunctions()
{
    m_graph->InitializeFunctions(periodStart(), periodEnd());
}

// Loads before it reads the period, since the pickers get their first one while loading.
void frmGraph::AddPointsFromModuleToGraphic(const std::shared_ptr<EndModuleReader>& reader)
{
    EnsureLoaded();
    m_graph->AddPointsFromModuleToGraphic(reader, periodStart(), periodEnd());
}

void frmGraph::ShowGraphic()
{
    EnsureLoaded();
    m_graph->ShowGraphic();
}

bool frmGraph::AddLegend(qint32 index, qint32 colour, const QString& caption, vb::Err* err)
{
    EnsureLoaded();
    return m_graph->AddLegend(index, colour, caption, err);
}

void frmGraph::UpdateLabels()
{
    EnsureLoaded();
    m_graph->UpdateLabels(m_typeModuleName, determineUnit());
}

// Asks the first module, at position 1, on behalf of all, as they share one family. No modules or
// an empty first entry give an empty unit; a false result without an error is not reported.
QString frmGraph::determineUnit()
{
    if (!m_modules || m_modules->Count() == 0 || !m_modules->at(1)) return QString();
    QString unit;
    vb::Err err;
    if (!GraphMachinery::FamilyUnit(*m_modules->at(1), unit, err) && err)
        core::ShowRuntimeError(err, kWindowName, QStringLiteral("determineUnit"));
    return unit;
}
