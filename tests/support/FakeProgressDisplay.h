#pragma once
// A progress display that records what each treatment was asked to show. Installed for its own
// lifetime; the display installed before it comes back after it.
#include "InstalledSeam.h"

#include "model/ProgressDisplay.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace testsupport {

struct Treatment
{
    QString name;    // as the treatment started
    QString current; // after the renames
    QList<qint32> ranges;
    QList<bool> stops; // the Stop option of each range
    QStringList renames;
    int steps = 0;
    bool ended = false;
    // Every call in order: "Start:<name>", "Init:<steps>" (":stop" added with the Stop button),
    // "Rename:<name>", "Inc", "End".
    QStringList log;
};

// One treatment, recording into its Treatment; also handed directly to code that takes one.
class FakeProgressTreatment : public ProgressTreatment
{
public:
    explicit FakeProgressTreatment(std::shared_ptr<Treatment> record = std::make_shared<Treatment>(),
                                   std::function<void()> onStep = {})
        : m_record(std::move(record)), m_onStep(std::move(onStep))
    {
    }
    bool StartTreatment(const QString& name) override
    {
        m_record->name = name;
        m_record->current = name;
        m_record->log.append(QStringLiteral("Start:") + name);
        return true;
    }
    void InitPrgBar(qint32 steps, bool showStop = false) override
    {
        m_record->ranges.append(steps);
        m_record->stops.append(showStop);
        m_record->log.append(QStringLiteral("Init:%1%2").arg(steps).arg(showStop ? ":stop" : ""));
    }
    void ChangeTreatmentName(const QString& name) override
    {
        m_record->current = name;
        m_record->renames.append(name);
        m_record->log.append(QStringLiteral("Rename:") + name);
    }
    void IncTreatment() override
    {
        ++m_record->steps;
        m_record->log.append(QStringLiteral("Inc"));
        if (m_onStep) m_onStep();
    }
    void EndTreatment() override
    {
        m_record->ended = true;
        m_record->log.append(QStringLiteral("End"));
    }

    const Treatment& shown() const { return *m_record; }

private:
    std::shared_ptr<Treatment> m_record;
    std::function<void()> m_onStep;
};

class FakeProgressDisplay : public ProgressDisplay
{
public:
    FakeProgressDisplay() = default;
    FakeProgressDisplay(const FakeProgressDisplay&) = delete;
    FakeProgressDisplay& operator=(const FakeProgressDisplay&) = delete;

    std::unique_ptr<ProgressTreatment> NewTreatment() override
    {
        treatments.append(std::make_shared<Treatment>());
        return std::make_unique<FakeProgressTreatment>(treatments.last(), [this] {
            if (onStep) onStep();
        });
    }

    // The names the treatments started with, in order.
    QStringList Names() const
    {
        QStringList names;
        for (const auto& t : treatments)
            names.append(t->name);
        return names;
    }

    QList<std::shared_ptr<Treatment>> treatments;
    // Runs at every step of every treatment (what happens while an operation is under way).
    std::function<void()> onStep;

private:
    InstalledSeam<ProgressDisplay> m_installed{this};
};

} // namespace testsupport
