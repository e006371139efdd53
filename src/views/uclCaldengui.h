#pragma once
// The device view of a temperature module: two thermometers from -15 to 105, each shown with the
// reference of the meter paired on its input ("A" the first, "B" the second).
#include "views/DeviceView.h"

class clsCalden;
class QLabel;

namespace platform {
class GSlider;
}

class uclCaldengui : public DeviceView
{
    Q_OBJECT
public:
    explicit uclCaldengui(QWidget* parent = nullptr, Making making = Making::AtOnce);

    std::shared_ptr<clsCalden> Calden();
    void setCalden(const std::shared_ptr<clsCalden>& reader);
    // Enables the thermometer and shows the temperature; only ShowPairedMateriels shows it.
    void setTemp1(double value);
    void setTemp2(double value);
    void setUtilise(bool value) override;
    // A thermometer and a label with the meter's reference for each paired input A and B.
    void ShowPairedMateriels() override;
    using DeviceView::ShowPairedMateriels;

    platform::GSlider* Thermometer(int index) const
    {
        Made();
        return m_thermometers[index];
    }
    QLabel* TermLabel(int index) const
    {
        Made();
        return m_labels[index];
    }

protected:
    void CreateValueControls(QWidget* area) override;
    void FinishControls() override;
    std::shared_ptr<EndModuleReader> NewFamilyObject() const override;
    void ShowValues(const colSensors& sensors) override;
    void ShowNoSensors() override { ShowNoSensorsBox(); }
    void OpenProfile() override;
    QList<QWidget*> ScrolledLabels() const override;

private:
    platform::GSlider* m_thermometers[2] = {};
    QLabel* m_labels[2] = {};
};
