#pragma once
// The plain pulse-meter module's profile editor: the pulse-meter frame with the pages the module's
// driver requests serve. Every answer read and every request written is stored in the module's
// profile and the window is drawn from it. Split over frmRZQProfile.cpp (layout, refresh,
// operating mode and application status), frmRZQProfileClock.cpp (date and time, logging
// schedules), frmRZQProfileLogs.cpp (data log, extended index), frmRZQProfilePulseWeight.cpp and
// frmRZQProfileAlarms.cpp (alarm configuration, event table, battery) and
// frmRZQProfileThresholds.cpp (leak thresholds).
#include "model/PulseWeightProfileForm.h"
#include "profiles/PulseMeterProfileFrame.h"
#include "profiles/RivloEditorParts.h"

#include <QList>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTextEdit;

namespace Lorvane {
class Rivlo;
}

namespace profiles {

class TriStateCheckBox;
struct ClockBoxes;

class frmRZQProfile : public PulseMeterProfileFrame, public PulseWeightProfileForm, public RivloStatusBoxes
{
    Q_OBJECT
public:
    explicit frmRZQProfile(QWidget* parent = nullptr);
    ~frmRZQProfile() override;

    // PulseWeightProfileForm
    bool SelectedUnitPulse(int position, qint32& unitCode, vb::Err* err) override;
    bool SelectedCoefPulse(int position, QString& text, vb::Err* err) override;

    // --- Operating mode ---
    QLineEdit* tbxNbCounters;
    QGroupBox* fr_Gen_DatMod;
    QList<QRadioButton*> Option1;
    TriStateCheckBox *chkWireCutDetect, *chkLowLeakDetect, *chkHighLeakDetect, *chkReedDetect;
    QPushButton *cmd_GET_OPERATING_MODE, *cmd_SET_OPERATING_MODE;

    // --- Application status ---
    // (the eight status boxes come from RivloStatusBoxes)
    QPushButton *cmd_GET_APPLICATIVE_STATUS, *cmd_SET_APPLICATIVE_STATUS;

    // --- Date and time ---
    QGroupBox* frDateAndTime;
    QComboBox *cbo_Gen_Dat_Tim_DOW, *cbo_Gen_Dat_Tim_Day, *cbo_Gen_Dat_Tim_Month, *cbo_Gen_Dat_Tim_Year,
        *cbo_Gen_Dat_Tim_Hour, *cbo_Gen_Dat_Tim_Min;
    QLineEdit* Gen_Dat_Tim_Last_Read;
    QPushButton *cmd_GET_DATE, *cmd_SET_DATE, *cmd_SetNowTime;

    // --- Pulse weight: index 0 to 3 is input A to D ---
    QList<QLabel*> lblInputs, lblPW;
    QList<QComboBox*> cmbCoefPulse, cbxUnitPulse;
    QPushButton *cmd_GetPulseWeight, *cmd_SetPulseWeight;

    // --- Data logging ---
    QPushButton *cmd_GET_Datalog, *cmdClearResults, *cmd_Get_Extended_Index, *cmd_ClearExtDatalog;
    QTextEdit *tbxDatalogResults, *tbxExtendedIndexResults;
    QGroupBox *fraDataloggingParameters, *fr_DTLG_Param_DBTS, *fr_DTLG_Param_DOAW, *fr_DTLG_Param_DOAM;
    QComboBox *cbo_DTLG_Param_DBTS_Unit, *cbo_DTLG_Param_DBTS_Coef, *cbo_DTLG_Param_DBTS_Hour,
        *cbo_DTLG_Param_DOAW_Day, *cbo_DTLG_Param_DOAW_Hour, *cbo_DTLG_Param_DOAM_Day,
        *cbo_DTLG_Param_DOAM_Hour;
    QLineEdit* txt_DTLG_Param_DBTS_Period;
    QPushButton *cmd_Get_Datalog_Period, *cmd_Set_Datalog_Period, *cmd_Get_Weekly_Datalog,
        *cmd_Set_Weekly_Datalog, *cmd_Get_Monthly_Datalog, *cmd_Set_Monthly_Datalog;

    // --- Alarm configuration, event table, battery ---
    QLineEdit *tbxNbCall, *tbxNbLag;
    QPushButton *cmd_GET_ALARM_CONFIG, *cmd_SET_ALARM_CONFIG;
    QPushButton *cmd_GET_LEVEL_OVERFLOW, *cmd_CLEAR_TXT_Alarms_Events_DSP_events;
    QGroupBox* fr_Alarms_AlarmEvents_DSP;
    QTextEdit* txt_Alarms_Events_DSP_events;
    QPushButton *cmd_GetBatteryLifeCounter, *cmd_GetBatteryLifeDate;
    QLineEdit *txt_GetBatteryLifeCounter, *txt_GetBatteryLifeDate;

    // --- Leak thresholds ---
    QPushButton *cmd_GET_LOW_LEVEL_SENSOR, *cmd_SET_LOW_LEVEL_SENSOR, *cmd_GET_HIGH_LEVEL_SENSOR,
        *cmd_SET_HIGH_LEVEL_SENSOR;

protected:
    void LoadFamily(vb::Err& err) override;
    void ActivateDatalogParams() override { cmd_GET_OPERATING_MODE_Click(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::shared_ptr<Lorvane::Rivlo> Flow() const;
    qint32 DeviceType() const;
    // Stores the answer or request in the module's profile, with the module's record or without;
    // false when the profile did not take it.
    bool Store(const QString& xml, bool withRecord);
    // A write by the call pattern: the request sent as it is, the results box given "CRLF
    // request" or, on failure, "CRLF request CRLF error", the request stored on success.
    template <typename Declaring>
    bool Send(bool (Declaring::*operation)(const QString&, const QString&, QString&, QString&, bool&),
              const QString& request, bool withRecord, vb::Err& err)
    {
        QString xml = request, error;
        const bool ok = Call(Flow(), operation, xml, error, err);
        if (err) return false;
        AppendResult(ok ? ResultForm::S1 : ResultForm::F1, request, error);
        if (ok) Store(request, withRecord);
        return ok;
    }
    // A read by the call pattern, the answer in xml. The results box follows the sensor editors'
    // rule: a refusal is logged at once in the failure's form, an answer only once it is taken
    // (take true), in the success's form; an answer take refuses is not logged as if taken.
    template <typename Declaring, typename Take>
    bool Read(bool (Declaring::*operation)(const QString&, const QString&, QString&, QString&, bool&),
              ResultForm success, ResultForm failure, QString& xml, vb::Err& err, Take&& take)
    {
        QString error;
        const bool ok = Call(Flow(), operation, xml, error, err);
        if (err) return false;
        if (!ok) {
            AppendResult(failure, xml, error);
            return false;
        }
        if (!take(err) || err) return false;
        AppendResult(success, xml);
        return true;
    }

    void BuildOperatingMode(QWidget* page);
    void BuildApplicationStatus(QWidget* page);
    void BuildDateAndTime(QWidget* page);
    void BuildPulseWeight(QWidget* page);
    void BuildDataLogging();
    void BuildDatalogParameters(QWidget* page);
    void BuildAlarmConfiguration(QWidget* page);
    void BuildEventsAndBattery(QWidget* events, QWidget* battery);

    // frmRZQProfile.cpp
    void RefreshForm();
    void FillLists();
    void LoadFormFieldsFromModuleProfileData();
    void OperationModeUpdateInForm();
    void ApplicationStatusUpdateInForm();
    void cmd_GET_OPERATING_MODE_Click();
    void cmd_SET_OPERATING_MODE_Click();
    void cmd_GET_APPLICATIVE_STATUS_Click();
    void cmd_SET_APPLICATIVE_STATUS_Click();
    // The read that the refresh runs while the profile holds no operating mode: once per refresh.
    bool m_readingMode = false;

    // frmRZQProfileClock.cpp
    void cmd_GET_DATE_Click();
    void cmd_SET_DATE_Click();
    void cmd_SetNowTime_Click();
    void VerifySetDayWeek();
    ClockBoxes Clock() const;
    void DateUpdateInForm(vb::Err& err);
    void cbo_DTLG_Param_DBTS_Coef_Click();
    void cmd_Get_Datalog_Period_Click();
    void cmd_Set_Datalog_Period_Click();
    void cmd_Get_Weekly_Datalog_Click();
    void cmd_Set_Weekly_Datalog_Click();
    void cmd_Get_Monthly_Datalog_Click();
    void cmd_Set_Monthly_Datalog_Click();

    // frmRZQProfileLogs.cpp
    void ReadLog(const QString& procedure, bool extended);

    // frmRZQProfilePulseWeight.cpp
    void PulseWeightsUpdateInForm();
    // Every coefficient list emptied and filled with the global pulse-weight values, as the user's
    // locale writes them; nothing selected.
    void FillCoefficientLists();
    void SetDefaultPulseWeights();
    void ShowPulseWeightSettings();
    void cbxUnitPulse_Validate(int index);
    void cmd_GetPulseWeight_Click();
    void cmd_SetPulseWeight_Click();

    // frmRZQProfileAlarms.cpp
    void AlarmSettingsUpdateInForm(vb::Err& err);
    void cmd_GET_ALARM_CONFIG_Click();
    void cmd_SET_ALARM_CONFIG_Click();
    void cmd_GET_LEVEL_OVERFLOW_Click();
    void cmd_GetBatteryLifeCounter_Click();
    void cmd_GetBatteryLifeDate_Click();

    // frmRZQProfileThresholds.cpp
    struct LeakKind;
    static const LeakKind kLowLeak, kHighLeak;
    void BuildThresholdButtons();
    // The Read and Set handlers of the kind's frame.
    void ReadLeaks(const LeakKind& kind);
    void WriteLeaks(const LeakKind& kind);
    // Whether the boxes of the treated inputs and the interval hold what a write takes; the first
    // that does not is refused out loud.
    bool LeaksWritable(const LeakKind& kind, int inputs) const;
    // The stored levels into the module's list, the pulse weights and the stored thresholds of
    // the treated inputs into the boxes.
    void ShowLeaks(const LeakKind& kind, int inputs, vb::Err& err);
};

} // namespace profiles
