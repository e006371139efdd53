#pragma once
// The six data-management panels as data, the one table that builds them (the main window's
// data page) and wires them (src/grids' panels): for each end-module family, in panel order
// (pulse meter, data logger, 0-5 V, 4-20 mA, temperature, tank, as mdlGlobalVars::PollFamily),
// its type key, reader, panel in the model table, the main window's frame, controls and timer, the
// driver of its polling passes and the bounds and labels of its graphs. The panel procedures
// differ only by these. It lives with the main window, the lower of the two folders.
#include "model/mdlFunctionsDeviceTypes.h"
#include "radio/clsLorvane.h"
#include "radio/mdlGlobalVars.h"

#include <QList>
#include <QString>

#include <memory>

class EndModuleReader;
class QGroupBox;
class QWidget;
class frmParameters;

namespace platform {
class VbTimer;
}

namespace dmfamilies {

constexpr int kPanelCount = mdlGlobalVars::kPollFamilyCount;

// What a view needs besides its module when it is bound.
enum class PairedMeters { None, WithCounters, Plain };
// Where CallShowGraph looks for an editor's module: over the monitoring objects, or over the
// views loaded in the panel.
enum class ModuleSearch { MonitoringObjects, LoadedViews };

struct Family
{
    mdlGlobalVars::PollFamily family = mdlGlobalVars::PollFamily::Rivlo;
    const char* typeKey = "";
    std::shared_ptr<EndModuleReader> (*newReader)() = nullptr;
    QString (*operationModeXml)(const QString& bits) = nullptr;
    // The panel its models have in the model table.
    mdlFunctions::DataPanel panel = mdlFunctions::DataPanel::None;
    const char* addProcedure = "";

    // The main window's frame (its design name and caption), the tag that names its periodic and
    // filter groups, its view array and its timer.
    QGroupBox* frmParameters::*frame = nullptr;
    const char* frameName = "";
    qint32 frameCaption = 0;
    const char* groupTag = "";
    QList<QWidget*> frmParameters::*views = nullptr;
    const char* viewArray = ""; // the views' design name
    platform::VbTimer* frmParameters::*timer = nullptr;
    // Its controls by design name (and the captions that differ by family).
    const char* periodCombo = "";
    const char* unitCombo = "";
    const char* periodLabel = "";
    const char* unitLabel = "";
    const char* pollNow = "";
    const char* selectAll = "";
    const char* deselectAll = "";
    const char* startPoll = "";
    const char* stopPoll = "";
    const char* realTimeGraph = "";
    const char* showRecords = "";
    qint32 showRecordsCaption = 0;
    const char* reportGraph = "";
    qint32 reportGraphCaption = 0;
    const char* filterBox = "";
    const char* runFilter = "";

    // The pass: the family's driver, and for pulse meters the modem as well.
    clsLorvane::Family driver = clsLorvane::Family::Flow;
    bool passesModem = false;

    // The live graph: its show member and value bounds.
    const char* showMember = "";
    double liveLow = 0;
    double liveHigh = 0;
    // The report graph and CallShowGraph: threshold labels (text ids) and value bounds.
    qint32 highLabel = 0;
    qint32 lowLabel = 0;
    qint32 reportLow = 0;
    qint32 reportHigh = 0;

    // The profile editors that ask for its results graph, the editor's module property, and
    // where its module is found.
    QList<const char*> editors;
    const char* editorModule = "";
    ModuleSearch search = ModuleSearch::MonitoringObjects;

    // The paired meters its views show; with counters, the panel also shows and hides them by
    // the two buttons named.
    PairedMeters paired = PairedMeters::None;
    const char* showCounters = "";
    const char* hideCounters = "";
    bool counterNames = false; // the pulse meter's counter captions after its meters
};

const Family& Panel(int index);
// The panel of a type key, a device type code or a profile editor's class name; -1 for none.
int PanelOfKey(const QString& key);
int PanelOfTypeCode(qint32 code);
int PanelOfEditor(const QString& className);

// The panels in the order of their tabs.
QList<int> TabOrder();
// The order in which the filter text goes into the six boxes.
QList<int> FilterBoxOrder();

} // namespace dmfamilies
