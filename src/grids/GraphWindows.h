#pragma once
// The graph windows as the data-management panels open them: the results graph of stored results
// and the live graph of a panel under periodic polling. The graph windows implement it and src/app
// installs it; tests install a fake. Until one is installed, GraphWindowsOf() opens no window and
// says so through err.
//
// Each window is given its contents member by member, in the order the panels set them, then
// shown modeless.
#include "grids/DataManagementViews.h"
#include "platform/Seam.h"
#include "platform/VbError.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>

class EndModuleReader;

// A new results graph window, not shown yet. Dropping the handle after Show leaves the window
// open: it lives until the user closes it.
class ResultsGraphWindow
{
public:
    virtual ~ResultsGraphWindow();
    // The modules whose stored results it draws.
    virtual void setModules(const QList<std::shared_ptr<EndModuleReader>>& modules) = 0;
    // The family's type key ("Rivlo", "Datrix", "Presko 0-5 V", "Presko 4-20 mA", "Calden",
    // "Presko Ohm").
    virtual void setTypeModuleName(const QString& name) = 0;
    virtual void setHighThresholdLabel(const QString& label) = 0;
    virtual void setLowThresholdLabel(const QString& label) = 0;
    // The value bounds.
    virtual void setLowLimit(double limit) = 0;
    virtual void setHighLimit(double limit) = 0;
    // The time window, whole days or from and to as given; without it the window keeps its own.
    virtual void SetTimeLimits(bool fullDay, const QDateTime& from, const QDateTime& to) = 0;
    virtual void Show() = 0;
};

// What a live graph tells the panels as it closes: its panel's graph shown no more.
class RealTimeGraphPanels
{
public:
    virtual ~RealTimeGraphPanels();
    // With False: the panel's real-time graph button usable again, its window unloaded and
    // forgotten when one is recorded.
    virtual void ShowRealTimeGraph(int panel, bool show) = 0;
};

// A panel's live graph window, held by the panel while it is shown.
class RealTimeGraphWindow
{
public:
    virtual ~RealTimeGraphWindow();
    // The panel's poll list: the monitoring objects whose modules it draws.
    virtual void setModules(const QList<DMObjectRef>& modules) = 0;
    virtual void setLowLimit(double limit) = 0;
    virtual void setHighLimit(double limit) = 0;
    virtual void Show() = 0;
    // Sets the time window, reloads the stored results of its modules for it and redraws.
    virtual void UpdateRealTimeGraph(const QDateTime& from, const QDateTime& to) = 0;
    // Closes and releases the window; it may tell the panels of it on its way out.
    virtual void Unload() = 0;
};

class GraphWindows
{
public:
    virtual ~GraphWindows();
    // Nothing, with err, when the window cannot be made.
    virtual std::unique_ptr<ResultsGraphWindow> NewResultsGraph(vb::Err* err) = 0;
    // The window tells the panels given (not owned) when it closes.
    virtual std::unique_ptr<RealTimeGraphWindow> NewRealTimeGraph(RealTimeGraphPanels* panels,
                                                                  vb::Err* err) = 0;
};
using GraphWindowsSeam = platform::Seam<GraphWindows>;

// The installed windows, or the stand-in that makes none and says that none are installed.
GraphWindows& GraphWindowsOf();
