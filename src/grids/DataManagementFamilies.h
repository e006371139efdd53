#pragma once
// The six data-management panels as data: for each end-module family, in panel order (pulse
// meter, data logger, 0-5 V, 4-20 mA, temperature, tank, as mdlGlobalVars::PollFamily), its type
// key, reader, device type codes, the main window's controls and timer, the driver of its polling
// passes and the bounds and labels of its graphs. The panel procedures differ only by these.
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
    mdlGlobalVars::PollFamily family;
    const char* typeKey;
    const char* readerClass; // lower case
    std::shared_ptr<EndModuleReader> (*newReader)();
    QString (*operationModeXml)(const QString& bits);
    QList<qint32> typeCodes;
    const char* addProcedure;

    // The main window's frame, view array and timer of the panel.
    QGroupBox* frmParameters::*frame;
    QList<QWidget*> frmParameters::*views;
    const char* viewArray; // the views' design name
    platform::VbTimer* frmParameters::*timer;
    // Its controls by design name.
    const char* periodCombo;
    const char* unitCombo;
    const char* periodLabel;
    const char* unitLabel;
    const char* pollNow;
    const char* selectAll;
    const char* deselectAll;
    const char* startPoll;
    const char* stopPoll;
    const char* realTimeGraph;
    const char* showRecords;
    const char* reportGraph;
    const char* filterBox;
    const char* runFilter;

    // The pass: the family's driver, and for pulse meters the modem as well.
    clsLorvane::Family driver;
    bool passesModem;

    // The live graph: its show member and value bounds.
    const char* showMember;
    double liveLow;
    double liveHigh;
    // The report graph and CallShowGraph: threshold labels (text ids) and value bounds.
    qint32 highLabel;
    qint32 lowLabel;
    qint32 reportLow;
    qint32 reportHigh;

    // The profile editors that ask for its results graph, the editor's module property, and
    // where its module is found.
    QList<const char*> editors;
    const char* editorModule;
    ModuleSearch search;

    PairedMeters paired;
    bool counterNames; // the pulse meter's counter captions after its meters
};

const Family& Panel(int index);
// The panel of a type key, a reader class name in any case, a device type code or a profile
// editor's class name; -1 for none.
int PanelOfKey(const QString& key);
int PanelOfReaderClass(const QString& className);
int PanelOfTypeCode(qint32 code);
int PanelOfEditor(const QString& className);

// The order in which the filter text goes into the six boxes.
QList<int> FilterBoxOrder();

} // namespace dmfamilies
