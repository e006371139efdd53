// frmParametersDataManagement: the panels' live graphs while they poll periodically, the results
// graph of chosen modules, and the results graph a profile editor asks for its own module.
#include "grids/frmParametersDataManagement.h"

#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "mainwindow/DataManagementFamilies.h"
#include "mainwindow/frmParameters.h"
#include "platform/Clock.h"
#include "platform/Vb.h"
#include "radio/EndModuleReader.h"

#include <QPushButton>
#include <QVariant>
#include <QWidget>

namespace {

// Opens and closes the graph windows of the panels. A live graph belongs to its panel, is fed from
// the panel's poll list and stays until it is switched off. A results graph is set up for a list
// of modules, with labels and limits from the family's table. An editor's request is first traced
// back to the panel's own reader by radio address, and the editor is closed before the graph
// opens.
const QString kFrmParametersDataManagementGraphsWindow = QStringLiteral("frmParameters");
constexpr qint32 kNoPollStart = 20072;

QString frmParametersDataManagementGraphsText(qint32 id)
{
    return mdlResources::GetResString(id);
}

} // namespace

// Switches a panel's live graph on or off. The button is enabled only while no graph is asked for,
// and the panel's flag changes only once the switch has worked.
void frmParametersDataManagement::ShowRealTimeGraph(int panel, bool show)
{
    const dmfamilies::Family& family = dmfamilies::Panel(panel);
    Panel& p = m_panels[panel];
    if (auto* button = control<QPushButton>(family.realTimeGraph)) button->setEnabled(!show);
    if (show) {
        vb::Err err;
        openRealTimeGraph(panel, err);
        // Set only when no window could be created; a missing poll start is logged by
        // openRealTimeGraph and does not count as a failure here.
        if (err) {
            colErreurs errors;
            errors.AddRuntime(err, kFrmParametersDataManagementGraphsWindow,
                              QLatin1String(family.showMember));
            core::ShowErrors(errors);
            return;
        }
    } else if (p.graphWindow) {
        // The window may tell this member of its closing: it finds nothing left to unload.
        const std::unique_ptr<RealTimeGraphWindow> window = std::move(p.graphWindow);
        // The local pointer now owns the window and destroys it at the end of this block.
        window->Unload();
    }
    p.realTimeGraph = show;
}

// Creates the live graph window, hands it to the panel and shows it with the family's live limits.
// On failure err always holds an error and the panel keeps the window it had.
void frmParametersDataManagement::openRealTimeGraph(int panel, vb::Err& err)
{
    const dmfamilies::Family& family = dmfamilies::Panel(panel);
    Panel& p = m_panels[panel];
    std::unique_ptr<RealTimeGraphWindow> window = GraphWindowsOf().NewRealTimeGraph(this, &err);
    if (!window) {
        if (!err) err.raise(vb::errObjectNotSet);
        return;
    }
    // Taking over the new window destroys one that the panel still held.
    p.graphWindow = std::move(window);
    p.graphWindow->setModules(p.pollList);
    p.graphWindow->setLowLimit(family.liveLow);
    p.graphWindow->setHighLimit(family.liveHigh);
    p.graphWindow->Show();
    // The time span runs from the start of polling to now, so it can only be set once polling has
    // a start time.
    if (p.pollStart.isValid()) {
        p.graphWindow->UpdateRealTimeGraph(p.pollStart, platform::clock().Now());
        return;
    }
    // Not for the user: the window stays open without a time window, the record goes to the log.
    colErreurs logged;
    logged.Add(1, frmParametersDataManagementGraphsText(kNoPollStart),
               kFrmParametersDataManagementGraphsWindow, QLatin1String(family.showMember), NowText());
}

// Shows the results graph of the module an editor is open on. True also covers the cases with
// nothing to show: no editor, an editor of no panel, or a module not found in the panel. False
// means a failure, described in err if the caller gave one.
bool frmParametersDataManagement::CallShowGraph(QWidget* editor, bool wholeDay, const QDateTime& from,
                                                const QDateTime& to, vb::Err* err)
{
    if (!editor) return true;
    // The editor's type name, without the namespaces it may be declared in.
    const QString typeName =
        QString::fromLatin1(editor->metaObject()->className()).split(QStringLiteral("::")).last();
    const int panel = dmfamilies::PanelOfEditor(typeName);
    if (panel < 0) return true;
    const dmfamilies::Family& family = dmfamilies::Panel(panel);
    // The editor's module, read by its property's name, as each editor names it.
    const auto* editorModule =
        dynamic_cast<const EndModuleReader*>(editor->property(family.editorModule).value<QObject*>());
    // A missing property, a null object and an object of another type all end up here as a null
    // pointer.
    if (!editorModule) {
        if (err) err->raise(vb::errNoSuchMember);
        return false;
    }
    // The address links the two sides: the graph takes the reader held by the panel, not the one
    // held by the editor.
    const QString address = editorModule->address();
    Panel& p = m_panels[panel];
    std::shared_ptr<EndModuleReader> found;
    // Searching the monitoring objects also finds modules whose cell has no view; the other way
    // looks only at loaded views.
    if (family.search == dmfamilies::ModuleSearch::MonitoringObjects) {
        // Only the chosen object's view is ticked; the others keep their boxes as they are.
        if (p.objects) {
            for (const DMObjectRef& object : p.objects->NewEnum()) {
                // Every object gets its mark anew, so an earlier selection in the panel is
                // dropped.
                object->setSelected(object->AdresseRadio() == address);
                if (!object->Selected()) continue;
                if (DMView* view = object->HasControl() ? View(panel, object->controlIndex()) : nullptr)
                    view->setSelected(true);
                found = object->LumoX();
            }
        }
    } else {
        for (const DMViewHandle& view : p.views) {
            // The array can have gaps where an instance was unloaded or never loaded.
            if (!view) continue;
            const std::shared_ptr<EndModuleReader> module = view->FamilyObject();
            view->setSelected(module && module->address() == address);
            if (view->Selected()) found = module;
        }
    }
    // The editor closes even when no module was found; the overload for one module then returns
    // true without opening a window.
    editor->close();
    return ShowResultsGraph(found, QLatin1String(family.typeKey),
                            frmParametersDataManagementGraphsText(family.highLabel),
                            frmParametersDataManagementGraphsText(family.lowLabel), family.reportLow,
                            family.reportHigh, wholeDay, from, to, err);
}

// Wraps one module in a list for the overload below. No module means no graph, not an error.
bool frmParametersDataManagement::ShowResultsGraph(const std::shared_ptr<EndModuleReader>& module,
                                                   const QString& typeName, const QString& upperLabel,
                                                   const QString& lowerLabel, qint32 lowLimit,
                                                   qint32 highLimit, bool fullDay, const QDateTime& from,
                                                   const QDateTime& to, vb::Err* err)
{
    if (!module) return true;
    return ShowResultsGraph(QList<std::shared_ptr<EndModuleReader>>{module}, typeName, upperLabel, lowerLabel,
                            lowLimit, highLimit, fullDay, from, to, err);
}

bool frmParametersDataManagement::ShowResultsGraph(const QList<std::shared_ptr<EndModuleReader>>& modules,
                                                   const QString& typeName, const QString& upperLabel,
                                                   const QString& lowerLabel, qint32 lowLimit,
                                                   qint32 highLimit, bool fullDay, const QDateTime& from,
                                                   const QDateTime& to, vb::Err* err)
{
    vb::Err failure;
    // The error is collected locally because the caller may pass no err; it is copied out only on
    // failure.
    std::unique_ptr<ResultsGraphWindow> window = GraphWindowsOf().NewResultsGraph(&failure);
    if (!window) {
        if (!failure) failure.raise(vb::errObjectNotSet);
        if (err) *err = failure;
        return false;
    }
    window->setModules(modules);
    window->setTypeModuleName(typeName);
    window->setHighThresholdLabel(upperLabel);
    window->setLowThresholdLabel(lowerLabel);
    window->setLowLimit(double(lowLimit));
    window->setHighLimit(double(highLimit));
    // Without a real start date the window gets no time limits, and fullDay and the end date are
    // not used. The zero date counts as no date although it is valid.
    if (from.isValid() && from != vb::ZeroDateTime()) window->SetTimeLimits(fullDay, from, to);
    window->Show();
    return true;
}
