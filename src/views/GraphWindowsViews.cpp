/*
 * Puts the two graph windows behind the interfaces through which the panels use them. Each wrapper
 * creates its window in its constructor, turns the module lists it is given into the collections
 * that window takes, and passes the other calls on. Window and wrapper can end in either order, so
 * each holds the other's end in view through a QPointer, which becomes null when the window is
 * deleted.
 */
#include "views/GraphWindowsViews.h"

#include "views/clsDMObj.h"
#include "views/frmGraph.h"
#include "views/frmRealTimeGraph.h"

#include <QPointer>

namespace {

// A results graph lives until the user closes it (it deletes itself then); one that was never
// shown is deleted with its handle.
class ResultsGraph final : public ResultsGraphWindow
{
public:
    ResultsGraph() : m_window(new frmGraph) {}
    ~ResultsGraph() override
    {
        // Once shown, the window is left to its user even when the handle goes. Only a window that
        // still exists and was never shown is deleted here.
        if (m_window && !m_shown) delete m_window;
    }
    void setModules(const QList<std::shared_ptr<EndModuleReader>>& modules) override
    {
        auto readers = std::make_shared<GraphReaders>();
        for (const std::shared_ptr<EndModuleReader>& module : modules)
            readers->Add(module);
        m_window->setModules(readers);
    }
    void setTypeModuleName(const QString& name) override { m_window->setTypeModuleName(name); }
    void setHighThresholdLabel(const QString& label) override { m_window->setHighThresholdLabel(label); }
    void setLowThresholdLabel(const QString& label) override { m_window->setLowThresholdLabel(label); }
    void setLowLimit(double limit) override { m_window->setLowLimit(limit); }
    void setHighLimit(double limit) override { m_window->setHighLimit(limit); }
    void SetTimeLimits(bool fullDay, const QDateTime& from, const QDateTime& to) override
    {
        m_window->SetTimeLimits(fullDay, from, to);
    }
    void Show() override
    {
        // Set before the window's own Show, so from here on the destructor leaves the window
        // alone.
        m_shown = true;
        m_window->Show();
    }

private:
    QPointer<frmGraph> m_window;
    bool m_shown = false;
};

// The live graph; unloading it deletes it once the event loop runs again.
class RealTimeGraph final : public RealTimeGraphWindow
{
public:
    explicit RealTimeGraph(RealTimeGraphPanels* panels) : m_window(new frmRealTimeGraph)
    {
        m_window->setPanels(panels);
    }
    ~RealTimeGraph() override
    {
        // A window already gone or on its way out needs nothing more; a second Unload is avoided.
        if (!m_window || m_window->Unloading()) return;
        // Dropped without Unload (the main window going away): closed without telling anybody.
        m_window->setPanels(nullptr);
        // The panels have to be cleared before this call, as closing is what would tell them.
        m_window->Unload();
    }
    void setModules(const QList<DMObjectRef>& modules) override
    {
        auto polled = std::make_shared<PolledModules>();
        // Objects that are not clsDMObj are passed over; the others go in under their column key.
        for (const DMObjectRef& module : modules)
            if (const auto object = std::dynamic_pointer_cast<clsDMObj>(module))
                polled->Add(object, object->ColKey());
        m_window->setModules(polled);
    }
    void setLowLimit(double limit) override { m_window->setLowLimit(limit); }
    void setHighLimit(double limit) override { m_window->setHighLimit(limit); }
    void Show() override { m_window->Show(); }
    void UpdateRealTimeGraph(const QDateTime& from, const QDateTime& to) override
    {
        // An update that comes after the user closed the graph, or while it is closing, is
        // dropped.
        if (m_window && !m_window->Unloading()) m_window->UpdateRealTimeGraph(from, to);
    }
    void Unload() override
    {
        if (m_window) m_window->Unload();
    }

private:
    QPointer<frmRealTimeGraph> m_window;
};

} // namespace

std::unique_ptr<ResultsGraphWindow> GraphWindowsViews::NewResultsGraph(vb::Err*)
{
    return std::make_unique<ResultsGraph>();
}

std::unique_ptr<RealTimeGraphWindow> GraphWindowsViews::NewRealTimeGraph(RealTimeGraphPanels* panels,
                                                                         vb::Err*)
{
    return std::make_unique<RealTimeGraph>(panels);
}
