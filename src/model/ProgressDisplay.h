#pragma once
// The progress window of a long operation as the model and the database loaders drive it: the
// windows implement it over their progress window, src/app installs the factory and tests
// install fakes. Each treatment is one window of its own, so nested operations each get one.
#include "platform/Seam.h"

#include <QString>

#include <memory>

class ProgressTreatment
{
public:
    virtual ~ProgressTreatment();
    virtual bool StartTreatment(const QString& name) = 0;
    // The bar's number of steps; the bar never moves beyond it. The Stop button shows only with
    // showStop.
    virtual void InitPrgBar(qint32 steps, bool showStop = false) = 0;
    // Every occurrence of the running name in the message becomes the new name, which is then the
    // treatment's name.
    virtual void ChangeTreatmentName(const QString& name) = 0;
    // One step; pending window messages are let through.
    virtual void IncTreatment() = 0;
    virtual void EndTreatment() = 0;
};

class ProgressDisplay
{
public:
    virtual ~ProgressDisplay();
    virtual std::unique_ptr<ProgressTreatment> NewTreatment() = 0;
};
using ProgressDisplaySeam = platform::Seam<ProgressDisplay>;

// A new treatment of the installed display. Without one, the treatment's start says on standard
// error that no progress display is installed and gives false, and its other steps do nothing:
// the operation itself goes on, since nothing it stores depends on the window.
std::unique_ptr<ProgressTreatment> NewProgressTreatment();
