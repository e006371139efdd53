/*
 * Narrows the general device view to a single value control, built, filled and paired with its own
 * reader type through the protected overrides.
 */
#pragma once
// The device view of a tank-level module: the level on a slider from 0 to 100.
#include "views/DeviceView.h"

class clsVasko;

namespace platform {
class GSlider;
}

class uclVaskogui : public DeviceView
{
    Q_OBJECT
public:
    explicit uclVaskogui(QWidget* parent = nullptr, Making making = Making::AtOnce);

    std::shared_ptr<clsVasko> Vasko();
    void setVasko(const std::shared_ptr<clsVasko>& reader);

    platform::GSlider* Slider() const
    {
        // Must precede the read: m_slider is null until CreateValueControls has run.
        Made();
        return m_slider;
    }

protected:
    void CreateValueControls(QWidget* area) override;
    std::shared_ptr<EndModuleReader> NewFamilyObject() const override;
    void ShowValues(const colSensors& sensors) override;
    void ShowNoSensors() override { ShowNoSensorsBox(); }
    void OpenProfile() override;

private:
    platform::GSlider* m_slider = nullptr;
};
