#pragma once
// The temperature module's profile editor: the shared editor frame with the General tab
// (operating mode, application status, date and time), the Data logging tab, the Alarms tab
// (thresholds, alarm configuration, event table, battery) and the Calibration tab. The main
// window finds its module by the property "CaldenModule". Split over frmCQZProfile.cpp (layout
// and load), frmCQZProfileGeneral.cpp, frmCQZProfileAlarms.cpp and frmCQZProfileCalibration.cpp.
#include "profiles/ProfileEditorWindow.h"

#include <QList>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTextEdit;
class clsCalden;

namespace Lorvane {
class Calden;
}

namespace profiles {

struct ClockBoxes;

class frmCQZProfile : public ProfileEditorWindow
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

    // --- General ---
    platform::TabbedDialog* SSTab2;
    QPushButton* cmd_GET_OPERATING_MODE;
    QPushButton* cmd_SET_OPERATING_MODE;
    QGroupBox *fr_Gen_DatMod, *fr_Gen_DSM, *fr_Gen_HTD, *fr_Gen_LTD, *fr_Gen_TDM;
    QList<QRadioButton*> Option1, Option2, Option3, Option4, Option5;
    QPushButton* cmd_GET_APPLICATIVE_STATUS;
    QPushButton* cmd_SET_APPLICATIVE_STATUS;
    QGroupBox *Frame1, *fr_Gen_OpMod_EnBatLif, *fr_Gen_OpMod_SenDet, *fr_Gen_OpMod_Rst_Det;
    QList<QRadioButton*> Option6, Option7, Option8, Option9, Option10, Option11, Option12;
    QPushButton* cmd_GET_DATE;
    QPushButton* cmd_SET_DATE;
    QPushButton* cmd_SetNowTime;
    QGroupBox* frDateAndTime;
    QComboBox *cbo_Gen_Dat_Tim_DOW, *cbo_Gen_Dat_Tim_Day, *cbo_Gen_Dat_Tim_Month, *cbo_Gen_Dat_Tim_Year,
        *cbo_Gen_Dat_Tim_Hour, *cbo_Gen_Dat_Tim_Min;
    QLineEdit* Gen_Dat_Tim_Last_Read;

    // --- Data logging ---
    platform::TabbedDialog* SSTab4;
    QPushButton *cmd_Get_Datalog_Count, *cmd_GET_LOGGED_TEMPERATURE, *cmd_Get_Number_LogLoops,
        *cmdClearResults;
    QTextEdit* tbxDatalogResults;
    QPushButton *cmd_Get_Extended_Datalog, *cmd_ClearExtDatalog;
    QTextEdit* tbx_Get_Extended_Datalog;
    QGroupBox *fraDataloggingParameters, *fr_DTLG_Param_DBTS, *fr_DTLG_Param_DOAW, *fr_DTLG_Param_DOAM;
    QComboBox *cbo_DTLG_Param_DBTS_Unit, *cbo_DTLG_Param_DBTS_Coef, *cbo_DTLG_Param_DBTS_Hour,
        *cbo_DTLG_Param_DOAW_Day, *cbo_DTLG_Param_DOAW_Hour, *cbo_DTLG_Param_DOAM_Day,
        *cbo_DTLG_Param_DOAM_Hour;
    QPushButton* cmd_ActivateDatalogParams;

    // --- Alarms ---
    platform::TabbedDialog* SSTab3;
    QGroupBox *fr_Alarm_Threshold_Mngmnt, *fr_HLS_Alarm_SensorA, *fr_LLS_Alarm_SensorA;
    QList<QLineEdit*> txt_HLS_Param, txt_LLS_Param; // Param1 to Param5
    QPushButton *cmd_GET_HIGH_LEVEL_SENSOR, *cmd_SET_HIGH_LEVEL_SENSOR, *cmd_GET_LOW_LEVEL_SENSOR,
        *cmd_SET_LOW_LEVEL_SENSOR;
    QGroupBox *Frame4, *Frame9, *Frame11, *Frame16, *fraEndBatteryLifeAlarm, *fraProbeFailure;
    QPushButton *cmd_GET_ALARM_CONFIG, *cmd_SET_ALARM_CONFIG;
    QList<QRadioButton*> Option13, Option14, optProbeFailure, optEndBatLifAlarmActivated;
    QComboBox* cbo_Alarm_Alarm_Config_Nb_Rep;
    QLineEdit *txt_Alarm_Alarm_Config_REP1, *txt_Alarm_Alarm_Config_REP2, *txt_Alarm_Alarm_Config_REP3,
        *txt_Alarm_Alarm_Config_TARGET, *txt_Alarm_Alarm_Config_Arm_Repetition,
        *txt_Alarm_Alarm_Config_Delay_Between_Repetition;
    QLabel *lbl_Alarm_Alarm_Config_Arm_Repetition, *lbl_Alarm_Alarm_Config_Delay_Between_Repetition;
    QGroupBox *fr_Alarms_AlarmEvents_CMD, *fr_Alarms_AlarmEvents_DSP;
    QPushButton *cmd_GET_LEVEL_OVERFLOW, *cmd_CLEAR_TXT_Alarms_Events_DSP_events;
    QTextEdit* txt_Alarms_Events_DSP_events;
    QPushButton *cmd_GetBatteryLifeCounter, *cmd_GetBatteryLifeDate;
    QGroupBox *Frame18, *Frame19;
    QLineEdit *txt_GetBatteryLifeCounter, *txt_GetBatteryLifeDate;

    // --- Calibration ---
    QPushButton* cmd_GetResistorSensor;
    QGroupBox *frSpecificParameters, *frSpecificParametersA;
    QPushButton* cmdGetSpecificParameter;
    QLabel *Label63, *Label64, *Label65, *Label66;
    QLineEdit *txtSpecificParamS1A, *txtSpecificParamS1B, *txtSpecificParamS2A, *txtSpecificParamS2B;

protected:
    std::shared_ptr<EndModuleReader> NewModule() const override;
    void LoadFamily(vb::Err& err) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QObject* CaldenModuleObject();
    std::shared_ptr<Lorvane::Calden> Therm() const;

    void BuildGeneral(QWidget* page);
    void BuildDataLogging(QWidget* page);
    void BuildAlarms(QWidget* page);
    void BuildCalibration(QWidget* page);
    void FillLists();
    // The lists are being filled: the repeater count changes without the user.
    bool m_fillingLists = false;

    // General
    void cmd_GET_OPERATING_MODE_Click();
    void cmd_SET_OPERATING_MODE_Click();
    void OperationModeUpdateInForm();
    void cmd_GET_APPLICATIVE_STATUS_Click();
    void cmd_SET_APPLICATIVE_STATUS_Click();
    void cmd_GET_DATE_Click();
    void cmd_SET_DATE_Click();
    void cmd_SetNowTime_Click();
    void VerifySetDayWeek();
    ClockBoxes Clock() const;

    // Alarms
    void GetLevelSensor(bool high);
    void SetLevelSensor(bool high);
    void cbo_Alarm_Alarm_Config_Nb_Rep_Change();
    void cmd_GET_ALARM_CONFIG_Click();
    void cmd_SET_ALARM_CONFIG_Click();
    void cmd_GET_LEVEL_OVERFLOW_Click();
    void cmd_GetBatteryLifeCounter_Click();
    void cmd_GetBatteryLifeDate_Click();

    // Calibration
    void cmdGetSpecificParameter_Click();
    void cmd_GetResistorSensor_Click();
};

} // namespace profiles
