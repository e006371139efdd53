#pragma once
// The data logger's profile editor: the General-tab frame (GeneralTabEditor) with the General
// tab (operating mode, application status, date and time), the Data logging tab (data log,
// extended log) and the I/O and alarms tab (inputs and outputs, alarm configuration,
// end-of-battery-life date). The main window finds its module by the property "DatrixModule".
// Split over frmDQXProfile.cpp (layout and load), frmDQXProfileGeneral.cpp, frmDQXProfileLogs.cpp
// (logs and alarm configuration) and frmDQXProfileIO.cpp (inputs and outputs).
#include "profiles/GeneralTabEditor.h"

#include <QList>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class clsDatrix;

namespace Lorvane {
class Datrix;
}

namespace profiles {

class TriStateCheckBox;

class frmDQXProfile : public GeneralTabEditor
{
    Q_OBJECT
    Q_PROPERTY(QObject* DatrixModule READ DatrixModuleObject)
public:
    explicit frmDQXProfile(QWidget* parent = nullptr);
    ~frmDQXProfile() override;

    std::shared_ptr<clsDatrix> DatrixModule();
    void setDatrixModule(const std::shared_ptr<clsDatrix>& module);

    // --- General ---
    TriStateCheckBox *chkBatteryLifeAlarm, *chkPeriodicalEmission, *chkDatalogMode, *chkSendAlarm;
    TriStateCheckBox *chkBatteryLife, *chkInputUnstable, *chkTORConflictDetect, *chkResetDetected;

    // --- Data logging ---
    platform::TabbedDialog* SSTab4;
    QPushButton *cmd_Get_Datalog_Count, *cmd_GET_DATALOG, *cmd_ClearDatalog;
    QTextEdit* tbx_Get_Datalog;
    QPushButton *cmd_Get_Extended_Datalog, *cmd_ClearExtDatalog;
    QTextEdit* tbx_Get_Extended_Datalog;

    // --- I/O and alarms ---
    platform::TabbedDialog* SSTab3;
    QGroupBox* fraIOParams;
    platform::TabbedDialog* SSTabIOParams;
    QGroupBox *fraInputParams_PollConfig, *fraInputParams_AlarmConfig, *fraOutputParams;
    // Element k of each row belongs to input (output) k + 1.
    QList<TriStateCheckBox*> chkSavingOpenContactDetection, chkSavingClosingContactDetection,
        chkSavingDelayOpenContact, chkSavingDelayClosingContact, chkAlarmOpenContactDetection,
        chkAlarmClosingContactDetection, chkAlarmDelayOpenContact, chkAlarmDelayClosingContact;
    QList<QLineEdit*> tbxStabilityDurationInput, tbxImpulseDurationOutput;
    QPushButton *cmd_GetInputParameters, *cmd_SetInputParameters, *cmd_GetOutputParams, *cmd_SetOutputParams;
    QComboBox* cbo_Alarm_Alarm_Config_Nb_Rep;
    QLineEdit *txt_Alarm_Alarm_Config_REP1, *txt_Alarm_Alarm_Config_REP2, *txt_Alarm_Alarm_Config_REP3,
        *txt_Alarm_Alarm_Config_TARGET, *txt_Alarm_Alarm_Config_Arm_Repetition,
        *txt_Alarm_Alarm_Config_Delay_Between_Repetition;
    QLabel *lbl_Alarm_Alarm_Config_Arm_Repetition, *lbl_Alarm_Alarm_Config_Delay_Between_Repetition;
    QPushButton *cmd_GET_ALARM_CONFIG, *cmd_SET_ALARM_CONFIG;
    QPushButton* cmd_GetBatteryLifeDate;
    QLineEdit* txt_GetBatteryLifeDate;

protected:
    std::shared_ptr<EndModuleReader> NewModule() const override;
    void LoadFamily(vb::Err& err) override;

    // GeneralTabEditor
    bool CallGeneral(GeneralOperation operation, QString& xml, QString& error, vb::Err& err) override;
    QString OperationModeRequest() const override;
    QString ApplicationStatusRequest() const override;
    void OperationModeUpdateInForm() override;
    // Only an operating mode reaches the controls; a written one leaves them as they are.
    void OperationModeRead(const QString& answer) override;
    void OperationModeWritten() override {}
    void ApplicationStatusRead(bool ok, const QString& xml, const QString& error, vb::Err& err) override;

private:
    QObject* DatrixModuleObject();
    std::shared_ptr<Lorvane::Datrix> Log() const;
    // One operation of the logger driver on the module, by the editors' convention.
    bool CallLog(bool (Lorvane::Datrix::*operation)(const QString&, const QString&, QString&, QString&,
                                                    bool&),
                 QString& xml, QString& error, vb::Err& err);

    void BuildOperatingModeControls(QWidget* mode);
    void BuildApplicationStatusControls(QWidget* status);
    void BuildDataLogging(QWidget* page);
    void BuildInputsAndAlarms(QWidget* page);
    void BuildInputPage(QWidget* page);
    void BuildOutputPage(QWidget* page);
    void BuildAlarmPage(QWidget* page);
    void FillLists();
    // The eight rows of flag boxes, in the order of their attribute stems.
    QList<QList<TriStateCheckBox*>*> FlagRows();
    // The lists are being filled: the repeater count changes without the user.
    bool m_fillingLists = false;

    // End-of-battery-life date
    void cmd_GetBatteryLifeDate_Click();

    // Data logs and alarm configuration
    void cmd_Get_Datalog_Count_Click();
    void cmd_GET_DATALOG_Click();
    void cmd_Get_Extended_Datalog_Click();
    void cbo_Alarm_Alarm_Config_Nb_Rep_Change();
    void cmd_GET_ALARM_CONFIG_Click();
    void cmd_SET_ALARM_CONFIG_Click();

    // Inputs and outputs
    void cmd_GetInputParameters_Click();
    void cmd_SetInputParameters_Click();
    void cmd_GetOutputParams_Click();
    void cmd_SetOutputParams_Click();
};

} // namespace profiles
