#pragma once
// The data-management panels of the main window frmParameters: one panel per end-module family
// (pulse meter, data logger, 0-5 V, 4-20 mA, temperature, tank, the order of
// mdlGlobalVars::PollFamily), each a collection of monitoring objects shown by device views in a
// scroller inside the family's frame. Only the views whose cells are in or near the scroller's
// window are loaded; every module keeps its state in its monitoring object meanwhile.
//
// The panels are built from the loaded end modules and rebuilt after the shared filter text is
// applied; each polls its selected modules now or periodically through the polling server, and
// opens the report graph and its live graph. The views, monitoring objects and scrollers come
// through DataManagementViews, the graph windows through GraphWindows.
//
// Split by what it does: the set-up and the wiring of the page (frmParametersDataManagement.cpp),
// the build (frmParametersDataManagementBuild.cpp), the layout and the loading of the visible
// band (frmParametersDataManagementLayout.cpp), the polling
// (frmParametersDataManagementPolling.cpp), the panel commands and the filter
// (frmParametersDataManagementCommands.cpp) and the graphs
// (frmParametersDataManagementGraphs.cpp).
#include "grids/DataManagementViews.h"
#include "grids/GraphWindows.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QLineEdit;
class clsObjectFactory;
class QWidget;
class colErreurs;
class frmParameters;

namespace platform {
class VbTimer;
}

class frmParametersDataManagement : public QObject, public RealTimeGraphPanels
{
    Q_OBJECT
public:
    static constexpr int kPanels = mdlGlobalVars::kPollFamilyCount;

    // The window's panels: the six scrollers in their family frames, each with view instance 0,
    // and the page's buttons, filter boxes and timers connected; owned by the window. The
    // scrollers need the views installed: without them there are none and the builds fail.
    static frmParametersDataManagement* Attach(frmParameters* frm);
    static frmParametersDataManagement* Of(const frmParameters* frm);

    // --- Build ---
    // Builds the six panels from the loaded end modules (mdlFunctions::AllModulesFinaux): each
    // paired module in the panel of its device type code, then each panel laid out. False, with
    // the records in errors, when a module could not be added or a step failed.
    bool InitializeDataManagement(colErreurs& errors);
    // The end modules loaded again with the filter text of the pulse-meter box, then the build.
    void ReloadDataManagement(colErreurs& errors);
    // A module added to its panel; false after its failure was shown, or when its repeater path
    // cannot be built.
    bool AddRivloToGUI(const std::shared_ptr<clsModuleFinal>& module);
    bool AddDatrixToGUI(const std::shared_ptr<clsModuleFinal>& module);
    bool AddPresko22ToGUI(const std::shared_ptr<clsModuleFinal>& module);
    bool AddPresko23ToGUI(const std::shared_ptr<clsModuleFinal>& module);
    bool AddCaldenToGUI(const std::shared_ptr<clsModuleFinal>& module);
    bool AddVaskoToGUI(const std::shared_ptr<clsModuleFinal>& module);
    // The view loaded for the object in the panel it was added to, or null.
    DMView* GetDMObjectControl(const DMObject& object) const;

    // --- Layout ---
    // Places the panel's monitoring objects in rows and columns of its scroller, sets its range
    // and loads the views of the visible band.
    void InitLumoXPosition(int panel);
    // Moves the cells so that the first lies at firstTop + 300, unloads (or at the very top hides)
    // the views that left the window and loads and binds the ones that entered it.
    void MoveLumoXControls(int panel, double windowTop, double windowHeight, double firstTop);
    void uclScroller_Resize(int index);
    void uclScroller_Scroll(int index);
    // Instance 0 hidden and unused in the current language, every other instance unloaded.
    void ResetControlArray(int panel);
    void UnloadDataManagement();

    // --- Polling ---
    void DMObjectsStartPolling(const std::shared_ptr<DMObjectList>& collection, const QString& key);
    void DMObjectsStopPolling(const QString& key);
    // One tick of the panel's timer: the countdown, and the pass of a completed period, which
    // waits while another pass or a radio command holds the radio.
    void DMObjectsPollAction(const QString& key);
    // Reads the selected modules now, one after the other.
    void DMObjectsPollModules(const std::shared_ptr<DMObjectList>& collection);
    void SetRZQPollingState(bool polling) { SetPollingState(0, polling); }
    void SetDQXPollingState(bool polling) { SetPollingState(1, polling); }
    void SetPZ05PollingState(bool polling) { SetPollingState(2, polling); }
    void SetPZ420PollingState(bool polling) { SetPollingState(3, polling); }
    void SetCQZPollingState(bool polling) { SetPollingState(4, polling); }
    void SetVQAPollingState(bool polling) { SetPollingState(5, polling); }
    void SetDMObjectsReadOnly(const std::shared_ptr<DMObjectList>& collection, bool readOnly);
    // Registers the poll list's modules with the family's polling server; a module that cannot
    // be registered is deselected, unlocked and removed from the list.
    // goesOn, when given, is asked before each module: false once the panel has stopped meanwhile.
    void SetAsyncObjects(QList<DMObjectRef>& pollList, const std::function<bool()>& goesOn = {});
    static void ReleasePollObjects(const QList<DMObjectRef>& pollList);

    // --- Commands ---
    void SelectAllDMObjects(const std::shared_ptr<DMObjectList>& collection, bool selected);
    // The last stored result of each selected module, in its view when one is loaded.
    void DMObjectsShowRecords(const std::shared_ptr<DMObjectList>& collection);
    // The report graph of the selected modules.
    void DMObjectsShowGraph(const std::shared_ptr<DMObjectList>& collection, const QString& key);
    // The panel's counters of every module shown, or the ticked ones hidden (the panels whose
    // row names counter buttons).
    void ShowCounters(int panel);
    void HideCounters(int panel);
    // Rebuilds the panels with the filter text; the six boxes always hold the same text.
    void FilterPattern();
    void SetAllFilterPatterns(const QString& text);

    // --- Graphs ---
    // The panel's live graph opened (its button disabled) or, with False, its button usable again
    // and its window unloaded.
    void ShowRealTimeGraph(int panel, bool show) override;
    // A profile editor's results graph: its module selected in its family's panel, the editor
    // closed, the graph opened for that module. A window that is no profile editor changes
    // nothing; a failure is left in err for the editor.
    bool CallShowGraph(QWidget* editor, bool wholeDay, const QDateTime& from, const QDateTime& to,
                       vb::Err* err = nullptr);
    // Opens the results graph of the modules (nothing for none); a from that is not set leaves
    // the window's own time window. False with err when the window cannot be opened.
    static bool ShowResultsGraph(const QList<std::shared_ptr<EndModuleReader>>& modules,
                                 const QString& typeName, const QString& upperLabel,
                                 const QString& lowerLabel, qint32 lowLimit, qint32 highLimit, bool fullDay,
                                 const QDateTime& from, const QDateTime& to, vb::Err* err = nullptr);
    static bool ShowResultsGraph(const std::shared_ptr<EndModuleReader>& module, const QString& typeName,
                                 const QString& upperLabel, const QString& lowerLabel, qint32 lowLimit,
                                 qint32 highLimit, bool fullDay, const QDateTime& from, const QDateTime& to,
                                 vb::Err* err = nullptr);

    // --- What the panels hold ---
    std::shared_ptr<DMObjectList> Objects(int panel) const { return m_panels[panel].objects; }
    DMScroller* Scroller(int panel) const { return m_panels[panel].scroller.get(); }
    // The loaded instance of that control index, or null.
    DMView* View(int panel, qint32 index) const;
    int LoadedViewCount(int panel) const;
    const QList<DMObjectRef>& PollList(int panel) const { return m_panels[panel].pollList; }
    qint32 Remaining(int panel) const { return m_panels[panel].remaining; }
    QDateTime PollStart(int panel) const { return m_panels[panel].pollStart; }
    bool RealTimeGraphShown(int panel) const { return m_panels[panel].realTimeGraph; }
    RealTimeGraphWindow* RealTimeGraph(int panel) const { return m_panels[panel].graphWindow.get(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Panel
    {
        std::shared_ptr<DMObjectList> objects;
        DMScrollerHandle scroller;
        // By control index; null where no instance is loaded. Instance 0 always is.
        std::vector<DMViewHandle> views;
        // The periodic poll.
        QList<DMObjectRef> pollList;
        bool realTimeGraph = false;
        QDateTime pollStart;
        std::unique_ptr<RealTimeGraphWindow> graphWindow;
        qint32 remaining = 0;
        // A new polling server is being made for a lost one.
        bool renewing = false;
        // A completed period's pass waits for the radio.
        bool passWaiting = false;
        // The periods that ended while the pass still waited, by what held it: the radio (another
        // panel's pass or a radio command), or a server that did not answer.
        qint32 missedBusy = 0;
        qint32 missedSilent = 0;
    };

    explicit frmParametersDataManagement(frmParameters* frm);
    void createPanels();
    void connectPage();
    void connectPanel(int panel);

    // frmParametersDataManagementBuild.cpp
    bool AddToGUI(int panel, const std::shared_ptr<clsModuleFinal>& module);
    bool preparePulseWeights(EndModuleReader& reader, const std::shared_ptr<clsModuleFinal>& module,
                             vb::Err& err);

    // frmParametersDataManagementLayout.cpp
    DMView* loadView(int panel, qint32 index, vb::Err& err);
    void unloadView(int panel, qint32 index);
    void bindView(int panel, DMView& view, const DMObjectRef& object);
    void saveViewState(int panel, const DMView& view, DMObject& object);

    // frmParametersDataManagementPolling.cpp
    void SetPollingState(int panel, bool polling);
    void enablePeriodControls(int panel, bool enabled);
    qint32 Period(int panel) const;
    void startPolling(int panel, const std::shared_ptr<DMObjectList>& collection);
    void backToIdle(int panel, const std::shared_ptr<DMObjectList>& collection);
    void watchPassLoss(int panel, clsObjectFactory& factory);
    void passLost(int panel);
    // The panel's timer counts a whole period from now.
    void armPeriod(int panel);
    void startPass(int panel);
    void queueWaitingPass();
    void startWaitingPass();
    void stopWaiting(int panel);
    void periodWithoutPass(int panel);
    // One record a cause of the periods missed, added to the run's poll errors.
    void recordMissedPeriods(int panel);
    // The lost factory replaced and the poll list registered again; null once the panel has
    // stopped, because no server could be made or Stop was taken meanwhile.
    std::shared_ptr<clsObjectFactory> renewFactory(int panel);

    // frmParametersDataManagementCommands.cpp
    void applyFilter(int panel);

    // frmParametersDataManagementGraphs.cpp
    void openRealTimeGraph(int panel, vb::Err& err);

    // A control of the window by its design name (checked at the call, where its type is known).
    QWidget* named(const char* name) const;
    template <typename Control> Control* control(const char* name) const
    {
        return qobject_cast<Control*>(named(name));
    }
    QLineEdit* filterBox(int panel) const;

    QPointer<frmParameters> m_frm;
    std::array<Panel, kPanels> m_panels;
    // The panels whose pass waits for the radio, in the order their periods ended.
    QList<int> m_waiting;
    bool m_startingPass = false;
};
