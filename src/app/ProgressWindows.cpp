/*
 * Puts a clsProcessTreatment behind the ProgressTreatment interface, so that code knowing only the
 * interface can drive it through plain one-to-one calls.
 */
#include "app/ProgressWindows.h"

#include "core/ui/clsProcessTreatment.h"

namespace {

class WindowTreatment final : public ProgressTreatment
{
public:
    bool StartTreatment(const QString& name) override { return m_treatment.StartTreatment(name); }
    void InitPrgBar(qint32 steps, bool showStop) override { m_treatment.InitPrgBar(steps, showStop); }
    void ChangeTreatmentName(const QString& name) override { m_treatment.ChangeTreatmentName(name); }
    void IncTreatment() override { m_treatment.IncTreatment(); }
    void EndTreatment() override { m_treatment.EndTreatment(); }

private:
    clsProcessTreatment m_treatment;
};

} // namespace

std::unique_ptr<ProgressTreatment> ProgressWindows::NewTreatment()
{
    // The caller owns the result, and two calls never share a clsProcessTreatment.
    return std::make_unique<WindowTreatment>();
}
