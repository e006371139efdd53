#pragma once
// One progress window of a database operation, as the bulk operations drive it. The loaders use
// the model's progress display (model/ProgressDisplay.h) through LoadProgress.
#include "platform/Seam.h"

#include <QString>

#include <memory>

class TreatmentDisplay
{
public:
    virtual ~TreatmentDisplay();
    // The window's message reads the name and " (Waiting for initialization !)".
    virtual bool StartTreatment(const QString& name) = 0;
    virtual void InitPrgBar(qint32 steps) = 0;
    // One step; the pending window messages are processed before it returns.
    virtual void IncTreatment() = 0;
    virtual void EndTreatment() = 0;
};

class TreatmentDisplayFactory
{
public:
    virtual ~TreatmentDisplayFactory();
    virtual std::unique_ptr<TreatmentDisplay> CreateTreatment() = 0;
};
using TreatmentDisplaySeam = platform::Seam<TreatmentDisplayFactory>;
