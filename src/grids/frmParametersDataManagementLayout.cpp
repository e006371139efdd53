// frmParametersDataManagement: the cells of a panel in rows and columns of its scroller, and the
// view instances loaded, bound and unloaded as cells enter and leave the scroller's window. A
// view's state goes back into its monitoring object before it is unloaded, and comes from it
// when the view is bound again.
#include "grids/frmParametersDataManagement.h"

#include "core/ErrorDisplay.h"
#include "mainwindow/ControlGeometry.h"
#include "mainwindow/DataManagementFamilies.h"
#include "mainwindow/frmParameters.h"
#include "model/colSensors.h"
#include "radio/EndModuleReader.h"

#include <QWidget>

#include <cmath>

namespace {

// Lays out a panel's monitoring objects as a grid and keeps views loaded mainly for the cells in
// the scroller's window. InitLumoXPosition gives each object its place, then MoveLumoXControls
// shifts all places on each scroll and decides which views to load, move, hide or unload.
// Positions belong to the objects, so a cell without a view still has one. Each view sits at its
// object's control index in two arrays, the panel's handles and the main window's widgets, which
// loadView and unloadView change together.
const QString kFrmParametersDataManagementLayoutWindow = QStringLiteral("frmParameters");
// Between cells, and between the cells and the scroller's left and top edges.
constexpr double kMargin = 300;

double wholeTwips(double twips)
{
    return std::nearbyint(twips);
}

void moveTo(QWidget* widget, double left, double top)
{
    controlgeometry::Move(widget, float(left), float(top), controlgeometry::Width(widget),
                          controlgeometry::Height(widget));
}

} // namespace

// Computes the grid from the size of view 0, which must therefore exist even when the panel has no
// objects. The layout always starts again at the top.
void frmParametersDataManagement::InitLumoXPosition(int panel)
{
    Panel& p = m_panels[panel];
    if (!p.objects) return;
    DMView* first = View(panel, 0);
    if (!first || !first->Widget() || !p.scroller) {
        core::ShowRuntimeError(vb::makeErr(vb::errObjectNotSet), kFrmParametersDataManagementLayoutWindow,
                               QStringLiteral("InitLumoXPosition"));
        return;
    }
    const double width = controlgeometry::Width(first->Widget());
    const double height = controlgeometry::Height(first->Widget());
    qint64 columns =
        qint64(wholeTwips(p.scroller->ScaleWidth() - kMargin)) / qint64(wholeTwips(width + kMargin));
    // A scroller narrower than one cell gives 0 columns, or fewer. The column counter starts at 1
    // and would never match that, so all cells would run on in a single row.
    if (columns < 1) columns = 1;

    double top = kMargin;
    double left = kMargin;
    qint64 column = 1;
    double bottom = 0;
    // With cells 3000 wide and 1000 high and a scroller 10000 wide, 9700 / 3300 gives 2 columns:
    // the first cell lies at left 300, top 300, the second at left 3600, and the third starts a
    // new row at left 300, top 1600.
    for (const DMObjectRef& object : p.objects->NewEnum()) {
        object->setTop(top);
        object->setLeft(left);
        object->setHeight(height);
        bottom = wholeTwips(top + object->Height() + kMargin);
        if (column == columns) {
            left = kMargin;
            top = wholeTwips(top + height + kMargin);
            column = 1;
        } else {
            ++column;
            left = wholeTwips(left + width + kMargin);
        }
    }
    // The scroll range ends one margin below the last cell, and is 0 without objects.
    p.scroller->setScrollMax(qint32(bottom));
    p.scroller->Refresh();
    MoveLumoXControls(panel, 0, p.scroller->ScaleHeight(), 0);
}

// Shifts all cells so that the first lies at its new place, then brings each view in line with its
// cell: out of the window it is saved and unloaded or hidden, in the window it is moved if shown,
// otherwise loaded if needed and bound.
void frmParametersDataManagement::MoveLumoXControls(int panel, double windowTop, double windowHeight,
                                                    double firstTop)
{
    Panel& p = m_panels[panel];
    if (!p.objects) return;
    const QList<DMObjectRef> objects = p.objects->NewEnum();
    if (objects.isEmpty()) return;
    // Every cell keeps its distance to the first, which lies at firstTop + 300.
    const double shift = firstTop - (objects.first()->Top() - kMargin);
    for (const DMObjectRef& object : objects) {
        // The shift is relative to where the cells are now. With the first cell at 300 and
        // firstTop -1000 it is -1000, and a cell at 1600 goes to 600; a second call with the same
        // firstTop gives a shift of 0.
        object->setTop(object->Top() + shift);
        const bool visible = object->ControlIsVisible(windowTop, windowHeight);
        const qint32 index = object->controlIndex();
        DMView* view = object->HasControl() ? View(panel, index) : nullptr;
        if (!visible) {
            if (!view) continue;
            // A view that is already hidden was saved when it was hidden; saving it again could
            // put its older values over newer ones in the object.
            if (!view->Widget()->isHidden()) saveViewState(panel, *view, *object);
            if (firstTop != 0) {
                unloadView(panel, index);
                // Cleared with the unloading, so that no command looks for a view that is gone.
                object->setHasControl(false);
            } else {
                // Back at the very top the instances stay, hidden, for the cells to come back.
                moveTo(view->Widget(), object->Left(), object->Top());
                view->Widget()->setVisible(false);
            }
            continue;
        }
        // A view already on show only moves. Binding it again would put the object's stored state
        // over what the user has since changed in the view.
        if (view && !view->Widget()->isHidden()) {
            moveTo(view->Widget(), object->Left(), object->Top());
            continue;
        }
        if (!view) {
            vb::Err err;
            view = index == 0 ? View(panel, 0) : loadView(panel, index, err);
            if (!view) {
                if (!err) err.raise(vb::errObjectNotSet);
                core::ShowRuntimeError(err, kFrmParametersDataManagementLayoutWindow,
                                       QStringLiteral("MoveLumoXControls"));
                return;
            }
        }
        // Reached by newly loaded views and by hidden ones coming back; both are filled again from
        // the object.
        bindView(panel, *view, object);
    }
}

// Fills a view from its monitoring object, the counterpart of saveViewState. The object and the
// reader are set first, because some of the later calls pass no data of their own.
void frmParametersDataManagement::bindView(int panel, DMView& view, const DMObjectRef& object)
{
    const dmfamilies::Family& family = dmfamilies::Panel(panel);
    const std::shared_ptr<EndModuleReader> reader = object->LumoX();
    view.setObjDM(object);
    view.setFamilyObject(reader);
    if (family.paired == dmfamilies::PairedMeters::WithCounters)
        view.ShowPairedMateriels(object->CountersVisible(), object->CountersChecked());
    else if (family.paired == dmfamilies::PairedMeters::Plain)
        view.ShowPairedMateriels();
    if (family.counterNames) view.InitializeCountersNames();
    view.setAddress(object->AdresseRadio());
    moveTo(view.Widget(), object->Left(), object->Top());
    view.setCaption(reader ? reader->Name() : QString());
    view.setUtilise(true);
    view.setSelected(object->Selected());
    view.setReadOnly(object->ReadOnly());
    if (!object->StatusMessage().isEmpty()) view.SetStatus(object->StatusMessage());
    // For a polled object the poll message replaces the status set just before, and the results
    // come from the object. Otherwise the reader's own list is shown, if it holds anything.
    if (object->Polled()) {
        if (object->Sensors()) view.ShowResultsFromSensors(object->Sensors());
        view.SetStatus(object->PollMessage());
    } else if (reader && reader->SensorList() && reader->SensorList()->Count() > 0) {
        view.ShowResultsFromSensors(reader->SensorList());
    }
    // Shown once filled: a view filled while shown has each of its changed widgets painted apart.
    view.Widget()->setVisible(true);
    object->setHasControl(true);
}

// Copies what the user or a command may have changed in the view back to the object, before the
// view is hidden or unloaded. Only the pulse meter panel has counter states to keep.
void frmParametersDataManagement::saveViewState(int panel, const DMView& view, DMObject& object)
{
    if (panel == int(mdlGlobalVars::PollFamily::Rivlo)) {
        object.setCountersVisible(view.CountersVisible());
        object.setCountersChecked(view.CountersChecked());
    }
    object.setStatusMessage(view.GetStatus());
}

// Creates a view in the panel's scroller and enters it in both arrays at the given index. It stays
// hidden until bindView has filled it. Returns null if the view could not be created, with both
// arrays unchanged.
DMView* frmParametersDataManagement::loadView(int panel, qint32 index, vb::Err& err)
{
    Panel& p = m_panels[panel];
    const dmfamilies::Family& family = dmfamilies::Panel(panel);
    DMViewHandle view(
        DataManagementViewsOf().LoadView(family.family, p.scroller ? p.scroller->Widget() : nullptr, &err));
    if (!view) return nullptr;
    const size_t at = size_t(index);
    // The array grows up to the index asked for: loading index 5 into an array of 2 leaves 2 to 4
    // as empty handles, so a reader of the array must test each one.
    if (p.views.size() <= at) p.views.resize(at + 1);
    p.views[at] = view;
    QWidget* widget = p.views[at]->Widget();
    // All instances of a panel share this object name; the Index property tells them apart.
    widget->setObjectName(QLatin1String(family.viewArray));
    widget->setProperty("Index", index);
    widget->setVisible(false);
    QList<QWidget*>& array = m_frm->*family.views;
    while (array.size() <= index)
        array.append(nullptr);
    array[index] = widget;
    return p.views[at].get();
}

// Deletes a view's widget and clears its place in both arrays; an index with nothing loaded is
// ignored. Places in the middle are emptied, not removed, so the other views keep their index:
// with 0, 1 and 4 loaded, unloading 1 leaves five places, and unloading 4 after that leaves one.
void frmParametersDataManagement::unloadView(int panel, qint32 index)
{
    Panel& p = m_panels[panel];
    const size_t at = size_t(index);
    if (at >= p.views.size() || !p.views[at]) return;
    delete p.views[at]->Widget();
    p.views[at] = DMViewHandle();
    QList<QWidget*>& array = m_frm->*dmfamilies::Panel(panel).views;
    if (index < array.size()) array[index] = nullptr;
    // The arrays end with their last loaded instance.
    while (!p.views.empty() && !p.views.back())
        p.views.pop_back();
    while (!array.isEmpty() && !array.last())
        array.removeLast();
}

// The number of columns depends on the scroller's width, so a new size means a new layout from the
// top.
void frmParametersDataManagement::uclScroller_Resize(int index)
{
    if (index >= 0 && index < kPanels) InitLumoXPosition(index);
}

void frmParametersDataManagement::uclScroller_Scroll(int index)
{
    if (index < 0 || index >= kPanels || !m_panels[index].scroller) return;
    const DMScroller& scroller = *m_panels[index].scroller;
    // The cells move past a fixed window starting at 0; the scroller's position becomes the offset
    // of the first cell.
    MoveLumoXControls(index, 0, scroller.ScaleHeight(), scroller.TopPosition());
}

void frmParametersDataManagement::ResetControlArray(int panel)
{
    Panel& p = m_panels[panel];
    // Counts down because unloadView shortens the array from its end. The signed type matters for
    // an empty array, where the start is -1 and the loop does not run.
    for (qint32 index = qint32(p.views.size()) - 1; index >= 1; --index)
        unloadView(panel, index);
    // Instance 0 goes back to its design-time state: a new one takes its place, so that no value
    // of the module it showed stays for the module bound next (whose view shows only what it is
    // told).
    if (!View(panel, 0)) return;
    unloadView(panel, 0);
    vb::Err err;
    DMView* first = loadView(panel, 0, err);
    if (!first) {
        core::ShowRuntimeError(err ? err : vb::makeErr(vb::errObjectNotSet),
                               kFrmParametersDataManagementLayoutWindow, QStringLiteral("ResetControlArray"));
        return;
    }
    first->Widget()->setVisible(false);
    // Marked as not in use until bindView gives it a module.
    first->setUtilise(false);
    first->ChangeLanguage();
}

// Empties all panels before a rebuild. The views go first, as they were bound to the objects.
// ResetControlArray does not clear HasControl, so the objects must be dropped too, or they would
// still claim views that are gone.
void frmParametersDataManagement::UnloadDataManagement()
{
    for (int i = 0; i < kPanels; ++i)
        ResetControlArray(i);
    for (Panel& p : m_panels)
        p.objects.reset();
}
