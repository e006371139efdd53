#pragma once
// The progress window that the button-image loading shows while it runs.
#include "core/ui/mdlButtonImages.h"

#include <memory>

class clsProcessTreatment;

class ButtonImagesProgressWindow : public ButtonImagesProgress
{
public:
    ButtonImagesProgressWindow();
    ~ButtonImagesProgressWindow() override;

    bool StartTreatment(const QString& name) override;
    void InitPrgBar(qint32 steps, bool showStop) override;
    void IncTreatment() override;
    void EndTreatment() override;

private:
    std::unique_ptr<clsProcessTreatment> m_treatment;
};
