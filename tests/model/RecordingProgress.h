/*
 * Records what code under test shows as progress, one Treatment per NewTreatment call.
 * Constructing a RecordingProgress installs it in ProgressDisplaySeam; each Recorder handed out
 * then writes its name, ranges, steps and end flag into a Treatment it shares with the treatments
 * list.
 */
#pragma once
// A progress display that records what each treatment was asked to show.
#include "model/ProgressDisplay.h"

#include <QList>
#include <QString>

#include <memory>

namespace modeltest {

struct Treatment
{
    QString name;
    QList<qint32> ranges;
    int steps = 0;
    bool ended = false;
};

class RecordingProgress : public ProgressDisplay
{
public:
    RecordingProgress() { ProgressDisplaySeam::install(this); }
    // Installs null and does not bring back a display installed earlier, so two instances must not
    // overlap.
    ~RecordingProgress() override { ProgressDisplaySeam::install(nullptr); }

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
        // Shared ownership keeps the record readable after the caller has destroyed its Recorder.
        treatments.append(std::make_shared<Treatment>());
        return std::make_unique<Recorder>(treatments.last());
    }

    QList<std::shared_ptr<Treatment>> treatments;
};

} // namespace modeltest
