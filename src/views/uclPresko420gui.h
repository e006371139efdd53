#pragma once
// The device view of a 4-20 mA sensor module: the current on a gauge from 4 to 20, with the
// reader's marks of a current above or below the range shown as status.
#include "views/DeviceView.h"

class clsPresko420;

namespace platform {
class AGauge;
}

class uclPresko420gui : public DeviceView
{
    Q_OBJECT
public:
    explicit uclPresko420gui(QWidget* parent = nullptr, Making making = Making::AtOnce);

    std::shared_ptr<clsPresko420> Presko();
    void setPresko(const std::shared_ptr<clsPresko420>& reader);

    platform::AGauge* Gauge() const
    {
        Made();
        return m_gauge;
    }

protected:
    void CreateValueControls(QWidget* area) override;
    std::shared_ptr<EndModuleReader> NewFamilyObject() const override;
    void ShowValues(const colSensors& sensors) override;
    void OpenProfile() override;

private:
    platform::AGauge* m_gauge = nullptr;
};
