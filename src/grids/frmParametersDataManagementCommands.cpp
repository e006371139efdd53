// frmParametersDataManagement: the panel commands that work on the modules without reading them
// (select all or none, the last stored results, the report graph, the pulse meters' counters) and
// the filter text shared by the six panels.
#include "grids/frmParametersDataManagement.h"

#include "core/ErrorDisplay.h"
#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "mainwindow/DataManagementFamilies.h"
#include "mainwindow/frmParameters.h"
#include "model/clsModuleFinal.h"
#include "model/colSensors.h"
#include "platform/PromptService.h"
#include "radio/clsRivlo.h"

#include <QCoreApplication>
#include <QLineEdit>

namespace {

// Carries out the panel commands on the monitoring objects and repeats each change on a view where
// one is loaded. The objects hold the lasting state, since a cell scrolled away may have no view;
// HasControl is therefore tested before a view is looked up. The results graph needs no view,
// because it works on the readers of the selected objects. The filter commands first copy one text
// into the boxes of all panels, then rebuild the panels from the database.
const QString kFrmParametersDataManagementCommandsWindow = QStringLiteral("frmParameters");
constexpr qint32 kNoResults = 20931;
constexpr qint32 kCannotHide = 20058;
constexpr qint32 kCannotShow = 20059;

QString text(qint32 id)
{
    return mdlResources::GetResString(id);
}

// A null list and an empty one both count as no results.
bool hasSensors(const std::shared_ptr<colSensors>& sensors)
{
    return sensors && sensors->Count() > 0;
}

} // namespace

void frmParametersDataManagement::SelectAllDMObjects(const std::shared_ptr<DMObjectList>& collection,
                                                     bool selected)
{
    // UnloadDataManagement drops the objects of every panel, so there may be no collection between
    // an unload and the next build.
    if (!collection) return;
    for (const DMObjectRef& object : collection->NewEnum()) {
        // The object is marked even without a view: bindView copies the mark to the view when the
        // cell comes into the window.
        object->setSelected(selected);
        if (!object->HasControl()) continue;
        if (DMView* view = GetDMObjectControl(*object)) view->setSelected(selected);
    }
}

// Loads the last stored results of each selected object, keeps them on the object and shows them
// in its view if it has one. Objects that are not selected are left as they are.
void frmParametersDataManagement::DMObjectsShowRecords(const std::shared_ptr<DMObjectList>& collection)
{
    int count = 0;
    if (collection) {
        for (const DMObjectRef& object : collection->NewEnum()) {
            if (!object->Selected()) continue;
            ++count;
            const std::shared_ptr<EndModuleReader> reader = object->LumoX();
            if (!reader) {
                // A missing reader ends the whole command: objects already handled keep their new
                // results, the ones after it are not reached.
                core::ShowRuntimeError(vb::makeErr(vb::errObjectNotSet),
                                       kFrmParametersDataManagementCommandsWindow,
                                       QStringLiteral("DMObjectsShowRecords"));
                return;
            }
            DMView* view = object->HasControl() ? GetDMObjectControl(*object) : nullptr;
            // Without readable results nothing is loaded, and the object keeps the sensors it had;
            // only the status changes, on the object and on the view.
            if (!reader->HasReadableResults()) {
                object->setStatusMessage(text(kNoResults));
                if (view) view->SetStatus(text(kNoResults));
                continue;
            }
            object->setSensors(reader->LoadLastResult());
            const bool found = hasSensors(object->Sensors());
            if (!found) object->setStatusMessage(text(kNoResults));
            if (!view) continue;
            if (found) {
                view->ShowResultsFromSensors(object->Sensors());
                view->SetStatus(QString());
            } else {
                view->SetStatus(text(kNoResults));
            }
        }
    }
    // Selected objects are counted before their results are looked at, so this message means that
    // nothing was selected, not that nothing was found.
    if (count == 0)
        platform::prompts().MsgBox(text(sharedtexts::kNoneSelected), platform::vbCritical,
                                   text(sharedtexts::kError));
}

// Opens one results graph for all selected objects. The key has two uses: it finds the panel,
// whose family gives labels and limits, and it is passed on as the graph's type name.
void frmParametersDataManagement::DMObjectsShowGraph(const std::shared_ptr<DMObjectList>& collection,
                                                     const QString& key)
{
    QList<std::shared_ptr<EndModuleReader>> modules;
    if (collection)
        for (const DMObjectRef& object : collection->NewEnum())
            if (object->Selected()) modules.append(object->LumoX());
    if (modules.isEmpty()) {
        platform::prompts().MsgBox(text(sharedtexts::kNoneSelected), platform::vbExclamation,
                                   text(sharedtexts::kError));
        return;
    }
    const int panel = dmfamilies::PanelOfKey(key);
    // A key that belongs to no panel ends the command without a message.
    if (panel < 0) return;
    const dmfamilies::Family& family = dmfamilies::Panel(panel);
    vb::Err err;
    // The labels go high then low, but the limits low then high. The two invalid dates mean no
    // time limits, and the false before them then has no effect.
    if (!ShowResultsGraph(modules, key, text(family.highLabel), text(family.lowLabel), family.reportLow,
                          family.reportHigh, false, QDateTime(), QDateTime(), &err))
        core::ShowRuntimeError(err, kFrmParametersDataManagementCommandsWindow,
                               QStringLiteral("DMObjectsShowGraph"));
}

void frmParametersDataManagement::ShowCounters(int panel)
{
    const auto& objects = m_panels[panel].objects;
    if (!objects) {
        platform::prompts().MsgBox(text(kCannotShow) + QLatin1Char(' ') +
                                       vb::makeErr(vb::errObjectNotSet).description,
                                   platform::vbCritical, text(sharedtexts::kError));
        return;
    }
    for (const DMObjectRef& object : objects->NewEnum()) {
        DMView* view = object->HasControl() ? GetDMObjectControl(*object) : nullptr;
        // The user ticks counters in the view, so its ticks are fetched before the object decides
        // what to show; otherwise the older ticks of the object would be written back over them.
        if (view) object->setCountersChecked(view->CountersChecked());
        object->ShowCounters();
        if (view) view->ShowPairedMateriels(object->CountersVisible(), object->CountersChecked());
    }
}

void frmParametersDataManagement::HideCounters(int panel)
{
    const auto& objects = m_panels[panel].objects;
    if (!objects) {
        platform::prompts().MsgBox(text(kCannotHide) + QLatin1Char(' ') +
                                       vb::makeErr(vb::errObjectNotSet).description,
                                   platform::vbCritical, text(sharedtexts::kError));
        return;
    }
    for (const DMObjectRef& object : objects->NewEnum()) {
        DMView* view = object->HasControl() ? GetDMObjectControl(*object) : nullptr;
        if (!view) {
            object->HideSelectedCounters();
            continue;
        }
        // With a view loaded, the view does the hiding and the object copies the outcome, the
        // reverse of ShowCounters, where the object decides and the view follows.
        view->HideSelectedCounters();
        object->setCountersVisible(view->CountersVisible());
        object->setCountersChecked(view->CountersChecked());
    }
}

void frmParametersDataManagement::FilterPattern()
{
    // The rebuild's records are its own: nothing is shown after it.
    colErreurs errors;
    // The reload reads its filter from the pulse meter's box alone, so the boxes must already hold
    // the same text.
    ReloadDataManagement(errors);
    QCoreApplication::processEvents();
    if (m_frm) m_frm->repaint();
}

void frmParametersDataManagement::SetAllFilterPatterns(const QString& filter)
{
    for (int panel : dmfamilies::FilterBoxOrder()) {
        QLineEdit* box = filterBox(panel);
        // The box being typed in keeps its cursor.
        if (box && box->text() != filter) box->setText(filter);
    }
}

// Makes the text of one panel's box the filter of all panels. The order matters: a text typed in
// the Vasko box must reach the Rivlo box before FilterPattern, or the reload would use the old
// filter. A missing box counts as an empty text.
void frmParametersDataManagement::applyFilter(int panel)
{
    const QLineEdit* box = filterBox(panel);
    SetAllFilterPatterns(box ? box->text() : QString());
    FilterPattern();
}
