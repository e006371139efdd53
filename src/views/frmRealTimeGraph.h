#pragma once
// The real-time graph of one data-management panel while its periodic polling runs: the stored
// readings of the polled modules since the poll start, drawn again after every completed polling
// period. It shares the results graph's machinery; it has no period controls, works out its unit,
// family name and threshold words from the class of the first module's reader, and resets its
// value range only with the first point drawn after opening.
//
// The main window sets Modules, LowLimit and HighLimit and the panels, then shows it (the opening
// sequence sets up traces and legend and shows the limits without points) and calls
// UpdateRealTimeGraph after each completed period. Closing it, by the user or by Unload, calls the
// panels' ShowRealTimeGraph with the family's panel and False once; the window is deleted later, never inside
// its own handler. Its toolbar tlbPrint holds the print keys: page setup, print preview, print.
#include "platform/KeyedList.h"
#include "platform/OrderedDictionary.h"
#include "views/GraphMachinery.h"
#include "views/GraphWindow.h"

#include <QDateTime>

#include <memory>

class GraphPrint;
class RealTimeGraphPanels;
class clsDMObj;

namespace platform {
class Toolbar;
}

// A panel's polled monitoring objects, keyed by their ColKey.
using PolledModules = platform::KeyedList<std::shared_ptr<clsDMObj>>;

class frmRealTimeGraph : public GraphWindow
{
    Q_OBJECT
public:
    explicit frmRealTimeGraph(QWidget* parent = nullptr);
    ~frmRealTimeGraph() override;

    // The polled modules, in the order the main window added them.
    std::shared_ptr<PolledModules> Modules() const { return m_modules; }
    void setModules(const std::shared_ptr<PolledModules>& modules) { m_modules = modules; }
    // The panels the closing step tells (not owned).
    void setPanels(RealTimeGraphPanels* panels) { m_panels = panels; }

    // The new time window: every curve rebuilt from the readings stored from..to, then drawn.
    void UpdateRealTimeGraph(const QDateTime& from, const QDateTime& to);
    bool AddLegend(qint32 index, qint32 colour, const QString& caption, vb::Err* err = nullptr);
    void UpdateLabels();
    // Appends the curves of one module over the time window.
    void AddPointsFromModuleToGraphic(const std::shared_ptr<EndModuleReader>& reader);
    void ShowGraphic();
    // Opens the window modeless, without owner.
    void Show();
    // Closes the window: the closing step runs once, however many times it is asked, and the
    // window is deleted once the event loop takes over again.
    void Unload();
    bool Unloading() const { return m_unloading; }

    // The readers of the polled modules, built at opening; null when it could not be built.
    std::shared_ptr<GraphReaders> Readers() const { return m_readers; }

    platform::Toolbar* tlbPrint;
    platform::Strip* grpGraphic;
    QGroupBox* fraLegends;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void EnsureLoaded();
    void Load();
    bool LoadInterface(vb::Err& err);
    void ClosingStep();
    void InitializeFunctions();

    std::shared_ptr<PolledModules> m_modules;
    std::shared_ptr<GraphReaders> m_readers;
    RealTimeGraphPanels* m_panels = nullptr;
    QDateTime m_from; // the time window, invalid until the first update
    QDateTime m_to;
    bool m_loaded = false;
    bool m_unloading = false;
    platform::OrderedDictionary m_dicCaptions;
    platform::OrderedDictionary m_dicToolTips;
};
