#pragma once
// The profile editor of the temperature, sensor and tank modules, on the General-tab frame
// (GeneralTabEditor): the General tab (operating mode, application status, date and time), the
// Data logging tab (periodic, weekly and monthly logging, the log reads) and the Alarms tab
// (thresholds, alarm configuration, event table, battery). The families differ only in a row of
// ModuleEditorFamily: two sensors or one, the read of a clock answer, the thresholds' bounds, the
// route rule and the battery and log answers. Each editor is a subclass naming its module's
// property. Split over ModuleProfileEditor.cpp (layout and load), ModuleProfileEditorGeneral.cpp,
// ModuleProfileEditorDataLogging.cpp, ModuleProfileEditorAlarms.cpp and
// ModuleProfileEditorSingleSensor.cpp (the one-sensor editors' own handlers).
#include "profiles/AlarmRoute.h"
#include "profiles/GeneralTabEditor.h"
#include "radio/EndModuleReader.h"

#include <QList>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTextEdit;

namespace profiles {

class TriStateCheckBox;

// One family's row of differences.
struct ModuleEditorFamily
{
    ProfileEditorFamily window;
    int sensors;             // 2: the temperature module's layout; 1: the sensor and tank modules'
    const char* profilePage; // the profile page's name, nullptr for the window's
    int clientWidth;         // twips
    int clientHeight;
    DateReading dateReading;
    double setLow, setHigh; // threshold value accepted by a Set
    const char* readLow;    // the bounds a read value is tested against, nullptr for none
    const char* readHigh;
    RouteRule routeRule;
    bool counterByAttribute; // the battery counter by attribute name, not cut out of the text
    const char* batteryDateAttribute;
    bool schedulesToProfile; // weekly and monthly read answers go to the module's profile
    bool extendedFullView;   // the extended read in the full view, not the record view
    int weekdayFrameCaption;
    // The reader's high or low threshold collection.
    std::shared_ptr<EndModuleReader::ThresholdTexts> (*thresholds)(EndModuleReader& reader, bool high);
};

// A reader class's collections, for the row.
template <typename Reader>
std::shared_ptr<EndModuleReader::ThresholdTexts> ReaderThresholds(EndModuleReader& reader, bool high)
{
    auto& typed = static_cast<Reader&>(reader);
    return high ? typed.HighThreshold() : typed.LowThreshold();
}

class ModuleProfileEditor : public GeneralTabEditor
{
    Q_OBJECT
public:
    ~ModuleProfileEditor() override;

    // --- General ---
    QGroupBox *fr_Gen_DatMod, *fr_Gen_DSM, *fr_Gen_HTD, *fr_Gen_LTD, *fr_Gen_TDM;
    QList<QRadioButton*> Option1, Option2, Option3, Option4, Option5;
    QGroupBox *Frame1, *fr_Gen_OpMod_EnBatLif, *fr_Gen_OpMod_SenDet = nullptr, *fr_Gen_OpMod_Rst_Det;
    // Option7, Option10 and Option11 are the temperature editor's only.
    QList<QRadioButton*> Option6, Option7, Option8, Option9, Option10, Option11, Option12;
    TriStateCheckBox* chkSensorFault = nullptr; // the one-sensor editors' only

    // --- Data logging ---
    platform::TabbedDialog* SSTab4;
    QPushButton *cmd_Get_Datalog_Count, *cmd_GET_LOGGED_TEMPERATURE, *cmdClearResults;
    QTextEdit* tbxDatalogResults;
    QPushButton *cmd_Get_Extended_Datalog, *cmd_ClearExtDatalog;
    QTextEdit* tbx_Get_Extended_Datalog;
    QGroupBox *fraDataloggingParameters, *fr_DTLG_Param_DBTS, *fr_DTLG_Param_DOAW, *fr_DTLG_Param_DOAM;
    QGroupBox *fr_DTLG_Param_DBTS_Period, *fr_DTLG_Param_DBTS_Hour, *fr_DTLG_Param_DOAW_Day,
        *fr_DTLG_Param_DOAW_Hour, *fr_DTLG_Param_DOAM_Day, *fr_DTLG_Param_DOAM_Hour;
    QComboBox *cbo_DTLG_Param_DBTS_Unit, *cbo_DTLG_Param_DBTS_Coef, *cbo_DTLG_Param_DBTS_Hour,
        *cbo_DTLG_Param_DOAW_Day, *cbo_DTLG_Param_DOAW_Hour, *cbo_DTLG_Param_DOAM_Day,
        *cbo_DTLG_Param_DOAM_Hour;
    QLineEdit* txt_DTLG_Param_DBTS_Period;
    QPushButton *cmd_ActivateDatalogParams, *cmd_Get_Datalog_Period, *cmd_Set_Datalog_Period,
        *cmd_Get_Weekly_Datalog, *cmd_Set_Weekly_Datalog, *cmd_Get_Monthly_Datalog, *cmd_Set_Monthly_Datalog;

    // --- Alarms ---
    platform::TabbedDialog* SSTab3;
    QGroupBox *fr_Alarm_Threshold_Mngmnt, *fr_HLS_Alarm_SensorA, *fr_LLS_Alarm_SensorA;
    QList<QLineEdit*> txt_HLS_Param, txt_LLS_Param; // Param1 to Param5, the temperature editor's
    // The one-sensor editors' boxes.
    QLineEdit *txt_HLS = nullptr, *txt_HLS_BeyondTime = nullptr, *txt_HLS_TimeBetweenMeasures = nullptr,
              *txt_LLS = nullptr, *txt_LLS_BeyondTime = nullptr, *txt_LLS_TimeBetweenMeasures = nullptr;
    QPushButton *cmd_GET_HIGH_LEVEL_SENSOR, *cmd_SET_HIGH_LEVEL_SENSOR, *cmd_GET_LOW_LEVEL_SENSOR,
        *cmd_SET_LOW_LEVEL_SENSOR;
    QGroupBox *Frame4, *Frame9, *Frame11, *Frame16, *fraEndBatteryLifeAlarm, *fraProbeFailure = nullptr;
    QPushButton *cmd_GET_ALARM_CONFIG, *cmd_SET_ALARM_CONFIG;
    QList<QRadioButton*> Option13, Option14, optProbeFailure, optEndBatLifAlarmActivated;
    TriStateCheckBox* chkAlarmSensorFault = nullptr; // the one-sensor editors' only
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

protected:
    ModuleProfileEditor(const ModuleEditorFamily& family, QWidget* parent);

    const ModuleEditorFamily& Editor() const { return m_editor; }
    void LoadFamily(vb::Err& err) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // GeneralTabEditor
    bool CallGeneral(GeneralOperation operation, QString& xml, QString& error, vb::Err& err) override;
    QString OperationModeRequest() const override;
    QString ApplicationStatusRequest() const override;
    void OperationModeUpdateInForm() override;
    void ApplicationStatusRead(bool ok, const QString& xml, const QString& error, vb::Err& err) override;

    // The lists are being filled: the repeater count and the period change without the user.
    bool m_fillingLists = false;

private:
    void BuildOperatingModeControls(QWidget* mode);
    void BuildApplicationStatusControls(QWidget* status);
    void BuildStatusFlags(QWidget* status);
    void BuildDataLogging(QWidget* page);
    void BuildAlarms(QWidget* page);
    void BuildThresholds(QGroupBox* frame);
    // The threshold value boxes, whose "," and "." become the decimal separator on leaving.
    QList<QLineEdit*> ValueBoxes() const;
    void FillLists();

    // General
    bool StatusAnswerRead(const QString& xml, DriverAnswer& answer, vb::Err& err);
    void ShowTemperatureStatus(const QString& xml, vb::Err& err);
    QString TemperatureStatusRequest() const;
    void ShowSensorStatus(const DriverAnswer& answer);
    QString SensorStatusRequest() const;

    // Data logging
    QString PeriodDisplay(const QString& unitText, const QString& coefficientText) const;
    void cmd_ActivateDatalogParams_Click();
    void cbo_DTLG_Param_DBTS_Coef_Click();
    void cbo_DTLG_Param_DBTS_Unit_Click();
    void cmd_Get_Datalog_Period_Click();
    void cmd_Set_Datalog_Period_Click();
    bool ReadSchedule(bool weekly, qint64& hour, qint64& day, vb::Err& err);
    void cmd_Get_Weekly_Datalog_Click();
    void cmd_Set_Weekly_Datalog_Click();
    void cmd_Get_Monthly_Datalog_Click();
    void cmd_Set_Monthly_Datalog_Click();
    void cmd_GET_LOGGED_TEMPERATURE_Click();
    void cmd_Get_Datalog_Count_Click();
    void cmd_Get_Extended_Datalog_Click();

    // Alarms
    struct SensorLevelBoxes
    {
        QLineEdit *value, *beyond, *time;
    };
    SensorLevelBoxes LevelBoxes(bool high) const;
    void GetLevelSensor(bool high);
    void SetLevelSensor(bool high);
    void ShowTemperatureLevel(bool high, const QString& xml, vb::Err& err);
    void SetTemperatureLevel(bool high, vb::Err& err);
    void ShowSensorLevel(bool high, const QString& xml, vb::Err& err);
    // The reader's high or low collection takes the value under the key.
    void ReplaceThreshold(bool high, const QString& key, const QString& value);
    // The upper or lower level write; false when it did not go through (a refusal is shown).
    bool WriteLevelSensor(bool high, QString& xml, vb::Err& err);
    void SetSensorLevel(bool high, vb::Err& err);
    void cbo_Alarm_Alarm_Config_Nb_Rep_Change();
    // A read count as the count box's list position, which runs the route rule; error 13 for a
    // text that is no number, 380 for a position the list lacks.
    void SelectRepeaterCount(const QString& hops, vb::Err& err);
    void cmd_GET_ALARM_CONFIG_Click();
    void cmd_SET_ALARM_CONFIG_Click();
    void GetTemperatureAlarmConfig(vb::Err& err);
    void SetTemperatureAlarmConfig(vb::Err& err);
    void GetSensorAlarmConfig(vb::Err& err);
    void SetSensorAlarmConfig(vb::Err& err);
    bool SensorAlarmCount(QLineEdit* box, const QLabel* label, QString& value) const;
    void cmd_GET_LEVEL_OVERFLOW_Click();
    void cmd_GetBatteryLifeCounter_Click();
    void cmd_GetBatteryLifeDate_Click();
    static void SelectFlag(const QList<QRadioButton*>& group, const QString& value, int falseIndex);

    const ModuleEditorFamily& m_editor;
};

} // namespace profiles
