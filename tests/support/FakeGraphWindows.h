/*
 * Hands out windows that draw nothing and write what they are given into a record. The factory and
 * the window share ownership of that record, so a test can still read it after the panel has
 * destroyed its window. Values hold the latest state, while the list of calls holds the order and
 * the repeats.
 */
#pragma once
// Stands in for the graph windows: installed for its own lifetime, it records every window the
// panels open and what each was given, member by member ("Modules", "TypeModuleName", ...,
// "Show", "UpdateRealTimeGraph", "Unload"), or fails to make one when told.
#include "InstalledSeam.h"

#include "grids/GraphWindows.h"

#include <QList>
#include <QStringList>

#include <memory>

namespace testsupport {

// Setting the low limit to 1 and then to 2 leaves lowLimit at 2 and "LowLimit" twice in calls.
struct ResultsGraphRecord
{
    // Shared ownership keeps these readers alive as long as the record lists them, even once the
    // panel has let them go.
    QList<std::shared_ptr<EndModuleReader>> modules;
    QString typeModuleName;
    QString highThresholdLabel;
    QString lowThresholdLabel;
    double lowLimit = 0;
    double highLimit = 0;
    // Turns true at the first SetTimeLimits and is not reset, which tells a fullDay given as false
    // from one never given.
    bool timeLimits = false;
    bool fullDay = false;
    QDateTime from, to;
    bool shown = false;
    QStringList calls;
};

struct RealTimeGraphRecord
{
    QList<DMObjectRef> modules;
    double lowLimit = 0;
    double highLimit = 0;
    bool shown = false;
    // Independent of shown, which Unload leaves as it was: a window shown and then unloaded has
    // both flags true.
    bool unloaded = false;
    // Each UpdateRealTimeGraph's time window.
    QList<std::pair<QDateTime, QDateTime>> updates;
    QStringList calls;
};

class FakeResultsGraph : public ResultsGraphWindow
{
public:
    explicit FakeResultsGraph(std::shared_ptr<ResultsGraphRecord> record) : m_record(std::move(record)) {}
    void setModules(const QList<std::shared_ptr<EndModuleReader>>& modules) override
    {
        m_record->modules = modules;
        m_record->calls.append(QStringLiteral("Modules"));
    }
    void setTypeModuleName(const QString& name) override
    {
        m_record->typeModuleName = name;
        m_record->calls.append(QStringLiteral("TypeModuleName"));
    }
    void setHighThresholdLabel(const QString& label) override
    {
        m_record->highThresholdLabel = label;
        m_record->calls.append(QStringLiteral("HighThresholdLabel"));
    }
    void setLowThresholdLabel(const QString& label) override
    {
        m_record->lowThresholdLabel = label;
        m_record->calls.append(QStringLiteral("LowThresholdLabel"));
    }
    void setLowLimit(double limit) override
    {
        m_record->lowLimit = limit;
        m_record->calls.append(QStringLiteral("LowLimit"));
    }
    void setHighLimit(double limit) override
    {
        m_record->highLimit = limit;
        m_record->calls.append(QStringLiteral("HighLimit"));
    }
    void SetTimeLimits(bool fullDay, const QDateTime& from, const QDateTime& to) override
    {
        m_record->timeLimits = true;
        m_record->fullDay = fullDay;
        m_record->from = from;
        m_record->to = to;
        m_record->calls.append(QStringLiteral("SetTimeLimits"));
    }
    void Show() override
    {
        m_record->shown = true;
        m_record->calls.append(QStringLiteral("Show"));
    }

private:
    std::shared_ptr<ResultsGraphRecord> m_record;
};

class FakeRealTimeGraph : public RealTimeGraphWindow
{
public:
    explicit FakeRealTimeGraph(std::shared_ptr<RealTimeGraphRecord> record) : m_record(std::move(record)) {}
    void setModules(const QList<DMObjectRef>& modules) override
    {
        m_record->modules = modules;
        m_record->calls.append(QStringLiteral("Modules"));
    }
    void setLowLimit(double limit) override
    {
        m_record->lowLimit = limit;
        m_record->calls.append(QStringLiteral("LowLimit"));
    }
    void setHighLimit(double limit) override
    {
        m_record->highLimit = limit;
        m_record->calls.append(QStringLiteral("HighLimit"));
    }
    void Show() override
    {
        m_record->shown = true;
        m_record->calls.append(QStringLiteral("Show"));
    }
    void UpdateRealTimeGraph(const QDateTime& from, const QDateTime& to) override
    {
        // Appended rather than overwritten, unlike the limits: three refreshes leave three time
        // windows, oldest first.
        m_record->updates.append({from, to});
        m_record->calls.append(QStringLiteral("UpdateRealTimeGraph"));
    }
    // Only notes the request. The object lives until the owner of its unique_ptr releases it, and
    // calls made after this are still recorded.
    void Unload() override
    {
        m_record->unloaded = true;
        m_record->calls.append(QStringLiteral("Unload"));
    }

private:
    std::shared_ptr<RealTimeGraphRecord> m_record;
};

class FakeGraphWindows : public GraphWindows
{
public:
    FakeGraphWindows() = default;
    // Not copyable, because the installation is tied to this object's own address.
    FakeGraphWindows(const FakeGraphWindows&) = delete;
    FakeGraphWindows& operator=(const FakeGraphWindows&) = delete;

    std::unique_ptr<ResultsGraphWindow> NewResultsGraph(vb::Err* err) override
    {
        // Checked before a record is added, so a refused window leaves the list as it was. The
        // caller gets null, and the error as well if it passed somewhere to put it.
        if (failCreation) {
            if (err) *err = vb::makeErr(vb::errCannotCreateObject);
            return nullptr;
        }
        // The list takes the record first and the window then gets a copy of the same pointer, so
        // both see one record.
        resultsGraphs.append(std::make_shared<ResultsGraphRecord>());
        return std::make_unique<FakeResultsGraph>(resultsGraphs.last());
    }
    // The panels passed in are ignored; nothing is called back on them.
    std::unique_ptr<RealTimeGraphWindow> NewRealTimeGraph(RealTimeGraphPanels*, vb::Err* err) override
    {
        if (failCreation) {
            if (err) *err = vb::makeErr(vb::errCannotCreateObject);
            return nullptr;
        }
        realTimeGraphs.append(std::make_shared<RealTimeGraphRecord>());
        return std::make_unique<FakeRealTimeGraph>(realTimeGraphs.last());
    }

    // One record for each window made, in order of creation, so last() belongs to the newest one.
    QList<std::shared_ptr<ResultsGraphRecord>> resultsGraphs;
    QList<std::shared_ptr<RealTimeGraphRecord>> realTimeGraphs;
    // Applies to both kinds of window and stays in force until the test sets it back to false.
    bool failCreation = false;

private:
    // Declared last, so it is built after the lists and destroyed before them: the lists exist for
    // the whole time the fake is installed.
    InstalledSeam<GraphWindows> m_installed{this};
};

} // namespace testsupport
