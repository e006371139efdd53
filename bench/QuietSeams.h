#pragma once
// The error display and the progress display of a measured run: errors are kept to be reported
// after the run, progress is not shown at all.
#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "model/ProgressDisplay.h"

#include <QStringList>

#include <memory>

namespace benchsupport {

class CountingErrorDisplay : public ErrorDisplay
{
public:
    void DisplayErrors(colErreurs& errors) override { shown.append(errors.GetString()); }
    QStringList shown;
};

class SilentTreatment : public ProgressTreatment
{
public:
    bool StartTreatment(const QString&) override { return true; }
    void InitPrgBar(qint32, bool) override {}
    void ChangeTreatmentName(const QString&) override {}
    void IncTreatment() override {}
    void EndTreatment() override {}
};

class SilentProgress : public ProgressDisplay
{
public:
    std::unique_ptr<ProgressTreatment> NewTreatment() override { return std::make_unique<SilentTreatment>(); }
};

} // namespace benchsupport
