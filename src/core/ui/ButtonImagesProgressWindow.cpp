/*
 * Passes the progress calls on to a clsProcessTreatment that lives from StartTreatment to
 * EndTreatment. Outside that span the member is null, and the step and end calls do nothing.
 */
#include "core/ui/ButtonImagesProgressWindow.h"

#include "core/ui/clsProcessTreatment.h"

ButtonImagesProgressWindow::ButtonImagesProgressWindow() = default;

ButtonImagesProgressWindow::~ButtonImagesProgressWindow() = default;

bool ButtonImagesProgressWindow::StartTreatment(const QString& name)
{
    // Each loading is a treatment of its own.
    m_treatment = std::make_unique<clsProcessTreatment>();
    // A treatment left over from an earlier start was destroyed by the assignment above.
    return m_treatment->StartTreatment(name);
}

void ButtonImagesProgressWindow::InitPrgBar(qint32 steps, bool showStop)
{
    if (m_treatment) m_treatment->InitPrgBar(steps, showStop);
}

void ButtonImagesProgressWindow::IncTreatment()
{
    if (m_treatment) m_treatment->IncTreatment();
}

void ButtonImagesProgressWindow::EndTreatment()
{
    if (m_treatment) m_treatment->EndTreatment();
    m_treatment.reset();
}
