/*
 * Sets up the main window's monitoring panels and routes its events to them. Attach makes one
 * object per window: it first gives the family frames their scrollers, each with its first view,
 * then connects the buttons, filter boxes and timers listed by dmfamilies::Panel. The panel number
 * is the link throughout: it picks the family, the entry in m_panels and the target of a handler.
 * Controls the window lacks are passed over. Views are reached by panel and control index, with
 * null for one that is not loaded.
 */
#include "grids/frmParametersDataManagement.h"

#include "core/ErrorDisplay.h"
#include "mainwindow/ControlGeometry.h"
#include "mainwindow/DataManagementFamilies.h"
#include "mainwindow/frmParameters.h"
#include "platform/VbTimer.h"
#include "radio/EndModuleReader.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kObjectName = QStringLiteral("frmParametersDataManagement");
const QString kWindow = QStringLiteral("frmParameters");
// The scroller's designed place in its family frame, below the panel's controls; the layout pass
// sizes it to the frame.
constexpr float kScrollerLeft = 120;
constexpr float kScrollerTop = 2300;
constexpr float kScrollerRightMargin = 120;
constexpr float kScrollerBottomMargin = 500;
constexpr int kEnter = Qt::Key_Return;

} // namespace

frmParametersDataManagement::frmParametersDataManagement(frmParameters* frm) : QObject(frm), m_frm(frm)
{
    // Of finds the object by this name among the window's direct children, so the name must be set
    // before the next Attach.
    setObjectName(kObjectName);
}

frmParametersDataManagement* frmParametersDataManagement::Attach(frmParameters* frm)
{
    if (!frm) return nullptr;
    // A second call returns the first object; making another would connect the buttons twice and
    // run each command twice.
    if (frmParametersDataManagement* existing = Of(frm)) return existing;
    auto* panels = new frmParametersDataManagement(frm);
    panels->createPanels();
    panels->connectPage();
    return panels;
}

frmParametersDataManagement* frmParametersDataManagement::Of(const frmParameters* frm)
{
    return frm ? frm->findChild<frmParametersDataManagement*>(kObjectName, Qt::FindDirectChildrenOnly)
               : nullptr;
}

// A failure is shown and ends the loop, so the panels after it have no scroller; Attach still
// connects the page afterwards.
void frmParametersDataManagement::createPanels()
{
    for (int i = 0; i < kPanels; ++i) {
        const dmfamilies::Family& family = dmfamilies::Panel(i);
        QGroupBox* frame = m_frm->*family.frame;
        if (!frame) continue;
        Panel& panel = m_panels[i];
        vb::Err err;
        panel.scroller = DMScrollerHandle(DataManagementViewsOf().NewScroller(
            frame, [this, i] { uclScroller_Scroll(i); }, [this, i] { uclScroller_Resize(i); }, &err));
        if (!panel.scroller) {
            core::ShowRuntimeError(err, kWindow, QStringLiteral("CreatePanels"));
            return;
        }
        QWidget* scroller = panel.scroller->Widget();
        scroller->setObjectName(QStringLiteral("uclScroller"));
        scroller->setProperty("Index", i);
        // The margins come off the frame's size: a frame 6000 wide and 8000 high gives a scroller
        // of 6000 - 120 - 120 = 5760 by 8000 - 2300 - 500 = 5200.
        controlgeometry::Move(scroller, kScrollerLeft, kScrollerTop,
                              controlgeometry::Width(frame) - kScrollerLeft - kScrollerRightMargin,
                              controlgeometry::Height(frame) - kScrollerTop - kScrollerBottomMargin);
        m_frm->uclScroller.append(scroller);
        if (!loadView(i, 0, err)) {
            core::ShowRuntimeError(err, kWindow, QStringLiteral("CreatePanels"));
            return;
        }
    }
}

void frmParametersDataManagement::connectPage()
{
    for (int i = 0; i < kPanels; ++i)
        connectPanel(i);
}

// The handlers capture the panel number and read m_panels[i].objects at the click, so they work on
// the collection held then, not on the one present at connection.
void frmParametersDataManagement::connectPanel(int i)
{
    const dmfamilies::Family& family = dmfamilies::Panel(i);
    const QString key = QLatin1String(family.typeKey);
    const auto onClick = [this](const char* name, auto handler) {
        if (auto* button = control<QPushButton>(name)) connect(button, &QPushButton::clicked, this, handler);
    };
    onClick(family.startPoll, [this, i, key] { DMObjectsStartPolling(m_panels[i].objects, key); });
    onClick(family.stopPoll, [this, key] { DMObjectsStopPolling(key); });
    onClick(family.realTimeGraph, [this, i] { ShowRealTimeGraph(i, true); });
    onClick(family.pollNow, [this, i] { DMObjectsPollModules(m_panels[i].objects); });
    onClick(family.selectAll, [this, i] { SelectAllDMObjects(m_panels[i].objects, true); });
    onClick(family.deselectAll, [this, i] { SelectAllDMObjects(m_panels[i].objects, false); });
    // An empty name marks a family without counter buttons; the hide button is connected only
    // together with the show button.
    if (*family.showCounters) {
        onClick(family.showCounters, [this, i] { ShowCounters(i); });
        onClick(family.hideCounters, [this, i] { HideCounters(i); });
    }
    onClick(family.showRecords, [this, i] { DMObjectsShowRecords(m_panels[i].objects); });
    onClick(family.reportGraph, [this, i, key] { DMObjectsShowGraph(m_panels[i].objects, key); });
    onClick(family.runFilter, [this, i] { applyFilter(i); });
    if (QLineEdit* box = filterBox(i)) {
        box->installEventFilter(this);
        // A paste or a cut with the mouse releases no key: the six boxes follow every edit.
        connect(box, &QLineEdit::textEdited, this,
                [this](const QString& text) { SetAllFilterPatterns(text); });
    }
    if (platform::VbTimer* timer = m_frm->*family.timer)
        connect(timer, &platform::VbTimer::Timer, this, [this, key] { DMObjectsPollAction(key); });
}

// The filter boxes: a released key copies the box's text into the six boxes, Enter applies the
// text of the box it was pressed in.
bool frmParametersDataManagement::eventFilter(QObject* watched, QEvent* event)
{
    const bool press = event->type() == QEvent::KeyPress;
    if (!press && event->type() != QEvent::KeyRelease) return QObject::eventFilter(watched, event);
    for (int i = 0; i < kPanels; ++i) {
        QLineEdit* box = filterBox(i);
        if (box != watched) continue;
        const auto* key = static_cast<QKeyEvent*>(event);
        // The filter runs before the box handles the event, so at a press the text lacks the new
        // character; copying waits for the release.
        if (!press)
            SetAllFilterPatterns(box->text());
        else if (key->key() == kEnter || key->key() == Qt::Key_Enter) {
            // The pulse-meter box is the one the rebuild reads.
            if (i == int(mdlGlobalVars::PollFamily::Rivlo))
                FilterPattern();
            else
                applyFilter(i);
        }
        break;
    }
    // The key is passed on, not consumed, so the box still edits its text as usual.
    return QObject::eventFilter(watched, event);
}

DMView* frmParametersDataManagement::GetDMObjectControl(const DMObject& object) const
{
    const int panel = object.PanelRow();
    // A row outside 0 to kPanels - 1 gives null here, because View indexes m_panels without
    // checking the panel.
    return panel < 0 || panel >= kPanels ? nullptr : View(panel, object.controlIndex());
}

DMView* frmParametersDataManagement::View(int panel, qint32 index) const
{
    const auto& views = m_panels[panel].views;
    // The sign is tested before the cast: -1 as size_t would be a huge number.
    return index >= 0 && size_t(index) < views.size() ? views[size_t(index)].get() : nullptr;
}

// The list's size is not the count, since unloaded instances leave null slots: view, null, view
// counts 2.
int frmParametersDataManagement::LoadedViewCount(int panel) const
{
    int count = 0;
    for (const auto& view : m_panels[panel].views)
        if (view) ++count;
    return count;
}

QWidget* frmParametersDataManagement::named(const char* name) const
{
    // The QPointer is null once the window is destroyed, and the lookup then gives null.
    return m_frm ? m_frm->Control(QLatin1String(name)) : nullptr;
}

QLineEdit* frmParametersDataManagement::filterBox(int panel) const
{
    return control<QLineEdit>(dmfamilies::Panel(panel).filterBox);
}
