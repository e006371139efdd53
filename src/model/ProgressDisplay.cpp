/*
 * Supplies progress treatments so that callers need no test for a missing window: the installed
 * display makes one, and a silent substitute takes its place otherwise.
 */
#include "model/ProgressDisplay.h"

#include <cstdio>

ProgressTreatment::~ProgressTreatment() = default;
ProgressDisplay::~ProgressDisplay() = default;

namespace {

class AbsentTreatment : public ProgressTreatment
{
public:
    bool StartTreatment(const QString& name) override
    {
        std::fprintf(stderr, "no progress display installed: %s\n", qUtf8Printable(name));
        return false;
    }
    void InitPrgBar(qint32, bool) override {}
    void ChangeTreatmentName(const QString&) override {}
    void IncTreatment() override {}
    void EndTreatment() override {}
};

} // namespace

std::unique_ptr<ProgressTreatment> NewProgressTreatment()
{
    // A display that returns null also falls through to the substitute, so the result is never
    // null.
    if (ProgressDisplay* display = ProgressDisplaySeam::get())
        if (auto treatment = display->NewTreatment()) return treatment;
    return std::make_unique<AbsentTreatment>();
}
