#pragma once
// The device view of a 0-5 V sensor module: the voltage on a gauge from 0 to 5.
#include "views/DeviceView.h"

class clsPresko05;

namespace platform {
class AGauge;
}

class uclPresko05gui : public DeviceView
{
    Q_OBJECT
public:
    explicit uclPresko05gui(QWidget* parent = nullptr, Making making = Making::AtOnce);

    std::shared_ptr<clsPresko05> Presko();
    void setPresko(const std::shared_ptr<clsPresko05>& reader);
    // The bound reader's name, written and read through.
    QString Name();
    void setName(const QString& name);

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
