#pragma once
// The NBX2-edition pulse meter's profile editor: the edition frame whose every exchange is a named
// frame command and whose controls are bound to the module's fields by the fragment table. Split
// over frmRZQProfileNBX2.cpp (layout, fragments, opening, profile and backflow display),
// frmRZQProfileNBX2Commands.cpp (the command buttons and the checks of the writes) and
// frmRZQProfileNBX2PulseWeight.cpp (pulse-weight lists and coding).
#include "model/PulseWeightProfileForm.h"
#include "profiles/EditionProfileFrame.h"
#include "profiles/RivloEditorParts.h"

#include <QList>

class QComboBox;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTextEdit;
class QTreeWidget;

namespace profiles {

class TriStateCheckBox;

class frmRZQProfileNBX2 : public EditionProfileFrame, public PulseWeightProfileForm, public RivloStatusBoxes
{
    Q_OBJECT
public:
    explicit frmRZQProfileNBX2(QWidget* parent = nullptr);
    ~frmRZQProfileNBX2() override;

    QList<ControlFragment> Fragments() const override;

    // PulseWeightProfileForm
    bool SelectedUnitPulse(int position, qint32& unitCode, vb::Err* err) override;
    bool SelectedCoefPulse(int position, QString& text, vb::Err* err) override;

    // --- General: operating mode ---
    QLabel* lblNbCounters;
    QComboBox* cmbNbCounters;
    QGroupBox* fr_Gen_DatMod;
    QList<QRadioButton*> Option1;
    TriStateCheckBox *chkReedDetect, *chkWireCutDetect, *chkLowLeakDetect, *chkHighLeakDetect,
        *chkBubbleUpManagement;
    QLabel* Label11;
    QComboBox* cbxBackflowDetectionMethod;
    QPushButton *cmd_GET_OPERATING_MODE, *cmd_SET_OPERATING_MODE;

    // --- General: application status ---
    // (the eight status boxes come from RivloStatusBoxes)
    QPushButton *cmd_GET_APPLICATIVE_STATUS, *cmd_SET_APPLICATIVE_STATUS;

    // --- General: date and time ---
    QGroupBox* frDateAndTime;
    QLabel* lblDate;
    QDateTimeEdit* DTP_Date;
    QPushButton *cmd_GET_DATE, *cmd_SET_DATE, *cmd_SetNowTime;

    // --- General: pulse weight, index 0 to 3 is input A to D ---
    QLabel *Label8, *Label6;
    QList<QLabel*> lblInputs;
    QList<QComboBox*> cmbCoefPulse, cbxUnitPulse;
    QList<QLineEdit*> txtCoefPulse, txtUnitPulse;
    QPushButton *cmd_GET_PULSE_WEIGHT, *cmd_SET_PULSE_WEIGHT;

    // --- Data logging ---
    QTreeWidget *lstvwDataLogResults, *lstvwExtendedIndexResults;
    QDateTimeEdit *DTPicker3, *DTPicker2;
    QLabel *lblNoDate, *lblNoDate2;
    QPushButton *cmd_GET_Datalog, *cmdClearResults, *cmd_Get_Extended_Index, *cmd_ClearExtDatalog;
    QGroupBox *fraDataloggingParameters, *fr_DTLG_Param_DBTS, *fr_DTLG_Param_DOAW, *fr_DTLG_Param_DOAM;
    QComboBox *cbo_DTLG_Param_DBTS_Hour, *cbo_DTLG_Param_DBTS_Min, *cbo_DTLG_Param_DBTS_Coef,
        *cbo_DTLG_Param_DBTS_Unit, *cbo_DTLG_Param_DOAW_Day, *cbo_DTLG_Param_DOAW_Hour,
        *cbo_DTLG_Param_DOAM_Day, *cbo_DTLG_Param_DOAM_Hour;
    QLineEdit *txt_DTLG_Param_DBTS_Period, *Text6;
    QPushButton *cmd_Get_Datalog_Period, *cmd_Set_Datalog_Period, *cmd_Get_Weekly_Datalog,
        *cmd_Set_Weekly_Datalog, *cmd_Get_Monthly_Datalog, *cmd_Set_Monthly_Datalog;

    // --- Alarms (the threshold boxes are the frame's) ---
    QPushButton *cmd_GET_Leaks, *cmd_SET_Leaks;
    QLineEdit *tbxNbCall, *tbxNbLag;
    QPushButton *cmd_GET_ALARM_CONFIG, *cmd_SET_ALARM_CONFIG;
    QTreeWidget* lstvwLeakEvents;
    QTextEdit* txt_Alarms_Events_DSP_events;
    QPushButton *cmd_GET_LEAK_EVENTS, *cmd_CLEAR_TXT_Alarms_Events_DSP_events;
    QLineEdit *txt_GetBatteryLifeCounter, *txt_GetBatteryLifeDate;
    QPushButton* cmd_GET_BatteryLifeParams;
    QComboBox *cbxTimeSlotActivation, *cbxTimeSlotDuration, *cbxTimeSlotGranularity;
    QPushButton *cmd_GetTimeAffectationParameters, *cmd_SetTimeAffectationParameters;

    // --- Backflow ---
    QTreeWidget* lstvwBackflow;
    QPushButton *cmd_GET_BACKFLOW, *cmd_CLEAR_TXT_Backflow;

protected:
    void LoadFamily(vb::Err& err) override;
    void AfterBinding() override;
    void ActivateDatalogParams() override { cmd_GET_OPERATING_MODE_Click(); }

private:
    void BuildOperatingMode(QWidget* page);
    void BuildApplicationStatus(QWidget* page);
    void BuildDateAndTime(QWidget* page);
    void BuildPulseWeight(QWidget* page);
    void BuildDataLogging();
    void BuildDatalogParameters(QWidget* page);
    void BuildAlarms();
    void BuildBackflow(QWidget* page);
    void ConnectButtons();

    // frmRZQProfileNBX2.cpp
    void FillLists();
    void ShowProfile();
    void ShowDatalogPeriod();
    void ShowNoDateLabels(QDateTimeEdit* picker, QLabel* label);
    void ShowBackflowSettings(const QString& profile);
    void ShowBatteryCounter();
    // Inputs C and D shown from three inputs on.
    void ShowInputs();
    void ReadOperatingMode();
    bool m_showingProfile = false;

    // frmRZQProfileNBX2Commands.cpp
    void cmd_GET_OPERATING_MODE_Click();
    void cmd_SET_OPERATING_MODE_Click();
    void cmd_SetNowTime_Click();
    void cmd_GET_PULSE_WEIGHT_Click();
    void cmd_SET_PULSE_WEIGHT_Click();
    void cmd_Get_Weekly_Datalog_Click();
    void cmd_Get_Monthly_Datalog_Click();
    void cmd_SET_ALARM_CONFIG_Click();
    void cmd_SET_Leaks_Click();
    void cmd_GET_BACKFLOW_Click();
    // A button that runs one command, trapped under the handler's name.
    void RunButton(const QString& handler, const QString& command);
    // A write button: the checks, then the command.
    void WriteButton(const QString& handler, const QString& command, const QList<WriteCheck>& checks,
                     const QList<NumberBox>& numbers = {});

    // frmRZQProfileNBX2PulseWeight.cpp
    void FillPulseWeightValues();
    void ShowPulseWeightSettings();
    void CodePulseWeight(int input);
};

} // namespace profiles
