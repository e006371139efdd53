#include "views/GraphWindowsViews.h"

#include "grids/frmParametersDataManagement.h"
#include "mainwindow/frmParameters.h"
#include "views/RealTimeGraphShowMembers.h"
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
    explicit RealTimeGraph(RealTimeGraphShowMembers* members) : m_window(new frmRealTimeGraph)
    {
        m_window->setShowMembers(members);
    }
    ~RealTimeGraph() override
    {
        if (!m_window || m_window->Unloading()) return;
        // Dropped without Unload (the main window going away): closed without telling anybody.
        m_window->setShowMembers(nullptr);
        m_window->Unload();
    }
    void setModules(const QList<DMObjectRef>& modules) override
    {
        auto polled = std::make_shared<PolledModules>();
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

// The show members of the main window's panels, as the live graph calls them when it closes.
class GraphWindowsViews::ShowMembers final : public RealTimeGraphShowMembers
{
public:
    explicit ShowMembers(frmParameters* frm) : m_frm(frm) {}
    void ShowRZQRealTimeGraph(bool show) override
    {
        if (auto* p = panels()) p->ShowRZQRealTimeGraph(show);
    }
    void ShowDQXRealTimeGraph(bool show) override
    {
        if (auto* p = panels()) p->ShowDQXRealTimeGraph(show);
    }
    void ShowPZQ05RealTimeGraph(bool show) override
    {
        if (auto* p = panels()) p->ShowPZQ05RealTimeGraph(show);
    }
    void ShowPZQ420RealTimeGraph(bool show) override
    {
        if (auto* p = panels()) p->ShowPZQ420RealTimeGraph(show);
    }
    void ShowVQARealTimeGraph(bool show) override
    {
        if (auto* p = panels()) p->ShowVQARealTimeGraph(show);
    }
    void ShowCQZRealTimeGraph(bool show) override
    {
        if (auto* p = panels()) p->ShowCQZRealTimeGraph(show);
    }

private:
    frmParametersDataManagement* panels() const { return frmParametersDataManagement::Of(m_frm); }
    QPointer<frmParameters> m_frm;
};

GraphWindowsViews::GraphWindowsViews(frmParameters* frm) : m_showMembers(std::make_unique<ShowMembers>(frm))
{
}

GraphWindowsViews::~GraphWindowsViews() = default;

std::unique_ptr<ResultsGraphWindow> GraphWindowsViews::NewResultsGraph(vb::Err*)
{
    return std::make_unique<ResultsGraph>();
}

std::unique_ptr<RealTimeGraphWindow> GraphWindowsViews::NewRealTimeGraph(vb::Err*)
{
    return std::make_unique<RealTimeGraph>(m_showMembers.get());
}
