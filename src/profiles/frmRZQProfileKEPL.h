#pragma once
// The KEPL-edition pulse meter's profile editor: the pulse-meter frame with the pages of the KEPL
// edition, talking to the module through its named frame commands. The controls carry their
// binding fragments (KEPLControlTags.h): the frame engine fills them from the decoded fields after
// each command and reads them for each write; the window itself only shapes the layout by the
// module's profile ("pulse" or "encoder") and input count and checks the values before a write.
//
// Split over frmRZQProfileKEPL.cpp (opening, layout by profile, refresh, command runs),
// frmRZQProfileKEPLGeneral.cpp (operating mode, application status, date, pulse weight and the
// driver fallbacks), frmRZQProfileKEPLLogging.cpp (data logging and the sampling period),
// frmRZQProfileKEPLAlarms.cpp (thresholds, alarm configuration, events, battery) and
// frmRZQProfileKEPLBuckets.cpp (time-of-use buckets, encoder and meter models).
#include "model/PulseWeightProfileForm.h"
#include "profiles/EditionProfileFrame.h"
#include "profiles/RivloEditorParts.h"
#include "radio/ProfileBoundWindow.h"

#include <QList>

#include <functional>
#include <memory>

class colErreurs;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTextEdit;
class QTreeWidget;

namespace platform {
class TabbedDialog;
}
namespace profiles {
class TriStateCheckBox;
} // namespace profiles

class frmRZQProfileKEPL : public profiles::EditionProfileFrame,
                          public PulseWeightProfileForm,
                          public profiles::RivloStatusBoxes,
                          public ProfileBoundWindow
{
    Q_OBJECT
public:
    explicit frmRZQProfileKEPL(QWidget* parent = nullptr);
    ~frmRZQProfileKEPL() override;

    // EditionProfileFrame
    QList<profiles::ControlFragment> Fragments() const override;

    // PulseWeightProfileForm
    bool SelectedUnitPulse(int position, qint32& unitCode, vb::Err* err) override;
    bool SelectedCoefPulse(int position, QString& text, vb::Err* err) override;

    // --- General / Operating mode ---
    QList<profiles::TriStateCheckBox*> chkTOUBucketsManagement; // (0) here, (1) on "Buckets"
    profiles::TriStateCheckBox *chkBubbleUpManagement, *chkBackflowDetection, *Check1;
    profiles::TriStateCheckBox *chkReedDetect, *chkHighLeakDetect, *chkLowLeakDetect, *chkWireCutDetect;
    QComboBox *cbo_BackflowDetectionMethod, *cmbKEPLProfile, *cmbNbCounters;
    QLabel *Label10, *Label7, *lblNbCounters;
    QGroupBox* fr_Gen_DatMod;
    QList<QRadioButton*> Option1;
    QPushButton *cmd_GET_OPERATING_MODE, *cmd_SET_OPERATING_MODE, *cmdInitEncoder;

    // --- General / Application status ---
    // (the eight status boxes come from RivloStatusBoxes)
    QPushButton *cmd_GET_APPLICATIVE_STATUS, *cmd_SET_APPLICATIVE_STATUS;

    // --- General / Date and time ---
    QDateTimeEdit* DTP_Date;
    QLabel* lblDate;
    QPushButton *cmd_GET_DATE, *cmd_SET_DATE, *cmd_SetNowTime;

    // --- General / Pulse weight or encoder unit: index 0 to 3 is input A to D ---
    QGroupBox *fraPulseInfo, *fraEncoderInfo, *frmPulseweightRZQPulse;
    QList<QComboBox*> cmbPulseInfo, Combo3, cmbCoefPulse, cbxUnitPulse;
    QList<QLabel*> lblPulseInfo, lblEncoderLabel, lblPW, lblInputs;
    QList<QLineEdit*> txtEncoderModel, txtAdapterCodeB;
    QLabel *Label1, *Label2;
    QPushButton *cmd_GetPulseWeight, *cmd_SetPulseWeight, *cmdGetEncoderInfo, *cmdGetPulseInfo;

    // --- Data logging ---
    QTreeWidget* lstvwDataLogResults;
    QList<QTreeWidget*> ListView1; // (1) the index history, (2) the leak events
    QLineEdit *Text1, *tbx_MeasureCoef, *Text6, *txt_DatalogPeriodMultiple, *txt_DatalogPeriodRepresentation,
        *txtDatalogDayWeekMonth;
    QList<QLineEdit*> Text2;
    QList<QLabel*> Label15;
    QComboBox *Combo2, *Combo1;
    QDateTimeEdit *DTPicker3, *DTPicker2, *DTPicker4;
    QLabel *lblNoDate, *lblNoDate2, *lblNoDate3, *Label19, *Label12;
    QTextEdit* tbxExtendedIndexResults;
    QGroupBox *fraDataloggingParameters, *Frame11;
    QPushButton *cmd_GET_Datalog, *cmdClearResults, *cmd_Get_Extended_Index, *cmd_ClearExtDatalog,
        *cmd_GET_DataLogParamsKEPL, *cmd_SET_DataLogParamsKEPL;

    // --- Alarms ---
    QList<QLineEdit*> tbxPW; // (0) to (3) beside the lower thresholds, (4) to (7) the upper ones
    QLabel *Image1, *Image2, *Image7, *Image8;
    QPushButton *cmd_GET_Leaks, *cmd_SET_Leaks;
    profiles::TriStateCheckBox* chkValveDefault;
    QLineEdit *tbxNbCall, *tbxNbLag;
    QPushButton *cmd_GET_ALARM_CONFIG, *cmd_SET_ALARM_CONFIG;
    QTextEdit* txt_Alarms_Events_DSP_events;
    QPushButton *cmd_GET_LEVEL_OVERFLOW, *cmd_CLEAR_TXT_Alarms_Events_DSP_events;
    QDateTimeEdit* DTPicker1;
    QLineEdit* txt_GetBatteryLifeCounter;
    QPushButton *cmd_GetBatteryLifeCounter, *cmd_GetBatteryLifeDate, *cmd_GET_BatteryLifeParams;

    // --- Buckets ---
    platform::TabbedDialog* SSTab5;
    QList<QWidget*> bucketPages;
    QComboBox* cbo_Nb_TOUBuckets;
    QGroupBox* fraTOUBuckets;
    QList<QLabel*> lblTOUBucket, lblTOUBucketIndex;
    QList<QDateTimeEdit*> DTPTOUBucket;
    QTreeWidget *lstvwTOUBucketsIndex, *lstvwTOUBuckets;
    QPushButton *cmd_Read_TOUParameter, *cmd_Write_TOUParameter, *cmd_Read_TOUBucket;

    // --- Reading sampling period ---
    QComboBox *Combo5, *cmb_SamplingPeriodCoef, *cmb_SamplingPeriodUnit;
    QLabel* Label17;
    QLineEdit* txt_SamplingPeriodResult;
    QPushButton *cmd_Get_SamplingPeriod, *cmd_Set_SamplingPeriod;

    // --- Leakage detection status ---
    QGroupBox* fraLekageDetectionStatus;
    QPushButton* Command1;

protected:
    void LoadFamily(vb::Err& err) override;
    // The edition's layout, with the bucket rows the binding pass binds.
    void BeforeBinding() override { SetKEPLLayout(); }
    void AfterBinding() override;

private:
    // frmRZQProfileKEPL.cpp
    void SetKEPLLayout();
    void RefreshForm();
    // Inputs C and D, their boxes, meter models and bucket columns, shown only with four inputs.
    void ShowInputsCAndD();
    // Each handler's run-time error shown as one record naming it.
    void Handle(const char* procedure, const std::function<void(vb::Err&)>& handler);
    bool Named() const;
    void ShowNoDateLabels(QDateTimeEdit* picker, QLabel* label);

    // frmRZQProfileKEPLGeneral.cpp
    void BuildOperatingMode(QWidget* page);
    void BuildApplicationStatus(QWidget* page);
    void BuildDateAndTime(QWidget* page);
    void BuildPulseWeight(QWidget* page);
    void cmd_GET_OPERATING_MODE_Click();
    void cmd_SET_OPERATING_MODE_Click();
    void cmd_SET_APPLICATIVE_STATUS_Click();
    void cmd_SetNowTime_Click();
    void cmd_GetPulseWeight_Click();
    void cmd_SetPulseWeight_Click();
    void ShowPulseWeightLabel(int index);

    // frmRZQProfileKEPLLogging.cpp
    void BuildDataLogging();
    void BuildSamplingPeriod(QWidget* page);
    void cmd_Get_Extended_Index_Click();
    void cmd_SET_DataLogParamsKEPL_Click();
    void ChangeUnitCoef(QComboBox* coefficient, QComboBox* unit, QLineEdit* result, QLineEdit* second,
                        qint32 multiple);
    void ShowDatalogPeriod();

    // frmRZQProfileKEPLAlarms.cpp
    void BuildThresholdExtras();
    void BuildAlarmConfiguration(QWidget* page);
    void BuildEventsAndBattery(QWidget* events, QWidget* battery);
    void cmd_SET_Leaks_Click();
    void cmd_SET_ALARM_CONFIG_Click();

    // frmRZQProfileKEPLBuckets.cpp
    void BuildBuckets(QWidget* page);
    void BuildLeakageStatus(QWidget* page);
    void BuildTOUBucketControls();
    void ShowTOUBuckets();
    void ShowEncoderModels(colErreurs& errors);
    bool ScaleTOUBucketValues(QTreeWidget* list, vb::Err& err);
    void chkTOUBucketsManagement_Click(int index);
    void cmd_Read_TOUParameter_Click();
    void cmd_Write_TOUParameter_Click();
    void cmd_Read_TOUBucket_Click();
    void cmdGetEncoderInfo_Click();
    void cmdInitEncoder_Click();
};
