#pragma once
// The temperature module's profile editor: the module editor of two sensors with the loop-count
// read and the Calibration tab. The main window finds its module by the property "CaldenModule".
// Split over frmCQZProfile.cpp and frmCQZProfileCalibration.cpp.
#include "profiles/ModuleProfileEditor.h"

class clsCalden;

namespace Lorvane {
class Calden;
}

namespace profiles {

class frmCQZProfile : public ModuleProfileEditor
{
    Q_OBJECT
    Q_PROPERTY(QObject* CaldenModule READ CaldenModuleObject)
public:
    explicit frmCQZProfile(QWidget* parent = nullptr);
    ~frmCQZProfile() override;

    std::shared_ptr<clsCalden> CaldenModule();
    void setCaldenModule(const std::shared_ptr<clsCalden>& module);
    // Labels the calibration rows by the module's device type.
    void Gestion_Affichage_SpecificParameters();

    QPushButton* cmd_Get_Number_LogLoops;

    // --- Calibration ---
    QPushButton* cmd_GetResistorSensor;
    QGroupBox *frSpecificParameters, *frSpecificParametersA;
    QPushButton* cmdGetSpecificParameter;
    QLabel *Label63, *Label64, *Label65, *Label66;
    QLineEdit *txtSpecificParamS1A, *txtSpecificParamS1B, *txtSpecificParamS2A, *txtSpecificParamS2B;

protected:
    std::shared_ptr<EndModuleReader> NewModule() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QObject* CaldenModuleObject();
    std::shared_ptr<Lorvane::Calden> Therm() const;
    void BuildCalibration(QWidget* page);
    void cmd_Get_Number_LogLoops_Click();
    void cmdGetSpecificParameter_Click();
    void cmd_GetResistorSensor_Click();
};

} // namespace profiles
