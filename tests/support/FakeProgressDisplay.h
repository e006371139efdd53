#pragma once
// A progress display that records what each treatment was asked to show. Installed for its own
// lifetime; the display installed before it comes back after it.
#include "model/ProgressDisplay.h"

#include <QList>
#include <QString>

#include <memory>

namespace testsupport {

struct Treatment
{
    QString name;
    QList<qint32> ranges;
    int steps = 0;
    bool ended = false;
};

class FakeProgressDisplay : public ProgressDisplay
{
public:
    FakeProgressDisplay() : m_previous(ProgressDisplaySeam::get()) { ProgressDisplaySeam::install(this); }
    ~FakeProgressDisplay() override
    {
        if (ProgressDisplaySeam::get() == this) ProgressDisplaySeam::install(m_previous);
    }
    FakeProgressDisplay(const FakeProgressDisplay&) = delete;
    FakeProgressDisplay& operator=(const FakeProgressDisplay&) = delete;

    std::unique_ptr<ProgressTreatment> NewTreatment() override
    {
        class Recorder : public ProgressTreatment
        {
        public:
            explicit Recorder(std::shared_ptr<Treatment> t) : m_t(std::move(t)) {}
            bool StartTreatment(const QString& name) override
            {
                m_t->name = name;
                return true;
            }
            void InitPrgBar(qint32 steps) override { m_t->ranges.append(steps); }
            void IncTreatment() override { ++m_t->steps; }
            void EndTreatment() override { m_t->ended = true; }

        private:
            std::shared_ptr<Treatment> m_t;
        };
        treatments.append(std::make_shared<Treatment>());
        return std::make_unique<Recorder>(treatments.last());
    }

    QList<std::shared_ptr<Treatment>> treatments;

private:
    ProgressDisplay* m_previous;
};

} // namespace testsupport
