#pragma once
// The frame of the three pulse-meter profile editors (the plain editor and the NBX2 and KEPL
// editions): the shared editor frame with the module behind "RivloModule", the main tab control
// ("General", "Data logging", "Alarms" and the edition's own pages) and its three inner tab
// controls, the threshold boxes with the numbers a write takes from them, and the alarm route's repeater
// count with the repeater boxes it enables. What the three windows differ in is one row of the
// edition table; each window builds the content of its pages.
#include "profiles/NumberBoxes.h"
#include "profiles/ProfileEditorWindow.h"

#include <QList>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class clsRivlo;

namespace profiles {

class TriStateCheckBox;

// Where the threshold page keeps its time between measurements.
enum class ThresholdInterval {
    PerKind, // txt_LLS_TBM and txt_HLS_TBM, each in its kind's frame
    Shared,  // one txt_HLS_TBM under both frames
    None,
};

// One window's row of the table of differences.
struct PulseMeterEdition
{
    ProfileEditorFamily family;
    const char* profileFrame;   // the profile page's name
    QList<int> extraMainPages;  // captions of the pages it adds to SSTab1
    QList<int> extraAlarmPages; // captions of the pages it adds to SSTab3
    bool datalogParamsButton;   // the Parameters page has cmd_ActivateDatalogParams
    ThresholdInterval interval;
    bool pulseWeightPrefixes; // the threshold rows have tbxPW before their values
    qint32 leastLevel; // the lowest threshold value a write takes (the highest: 255 lower, 65535 upper)
};

// The rows of frmRZQProfile, frmRZQProfileNBX2 and frmRZQProfileKEPL.
extern const PulseMeterEdition kPlainEdition;
extern const PulseMeterEdition kNBX2Edition;
extern const PulseMeterEdition kKEPLEdition;

class PulseMeterProfileFrame : public ProfileEditorWindow
{
    Q_OBJECT
    Q_PROPERTY(QObject* RivloModule READ RivloModuleObject)
public:
    // How much wider than the frame's design the pulse-meter pages are, in twips: their captions
    // and the alarm route's group take more room, in French most of all.
    static constexpr int kPageExtra = 3900;

    ~PulseMeterProfileFrame() override;

    // The module; a window that holds none makes an empty one and keeps it.
    std::shared_ptr<clsRivlo> RivloModule();
    void setRivloModule(const std::shared_ptr<clsRivlo>& module);

    // Inner tab controls and their pages (index as captioned).
    platform::TabbedDialog* SSTab2; // General
    platform::TabbedDialog* SSTab4; // Data logging
    platform::TabbedDialog* SSTab3; // Alarms
    QList<QWidget*> generalPages, dataLoggingPages, alarmPages;

    // Threshold management: index 0 to 3 is input A to D.
    QGroupBox *fr_Alarm_Threshold_Mngmnt, *fr_HLS_Alarm_SensorA, *fr_LLS_Alarm_SensorA;
    QList<QLineEdit*> txt_HLS_Value, txt_HLS_Time, txt_LLS_Value, txt_LLS_Time;
    // Time between measurements, as the edition keeps it; null where it has none.
    QLineEdit *txt_HLS_TBM = nullptr, *txt_LLS_TBM = nullptr;
    // The pulse weight before each value: (0) to (3) upper inputs A to D, (4) to (7) lower; empty
    // for an edition without them.
    QList<QLineEdit*> tbxPW;
    QList<QLabel*> Label60, Label59; // (0) inputs A and B, (1) inputs C and D

    // Alarm route on the "Alarm configuration" page.
    QGroupBox* fraAlarmRoute;
    QComboBox* cbo_Alarm_Alarm_Config_Nb_Rep;
    QLineEdit *txt_Alarm_Alarm_Config_REP1, *txt_Alarm_Alarm_Config_REP2, *txt_Alarm_Alarm_Config_REP3,
        *txt_Alarm_Alarm_Config_TARGET;

    // On the data-logging "Parameters" page, when the edition has it.
    QPushButton* cmd_ActivateDatalogParams = nullptr;

    // The alarm configuration's five flags, the same in every edition.
    TriStateCheckBox *chkAlarmWireCutAndReedFault = nullptr, *chkAlarmBatteryLife = nullptr,
                     *chkAlarmLowleak = nullptr, *chkAlarmHighleak = nullptr, *chkAlarmReverseLeak = nullptr;

protected:
    explicit PulseMeterProfileFrame(const PulseMeterEdition& edition, QWidget* parent);

    std::shared_ptr<EndModuleReader> NewModule() const override;
    // The repeater-count rule; the window's name and the handler's in the record of a failure.
    void cbo_Alarm_Alarm_Config_Nb_Rep_Change();
    // Fills the repeater-count list without running its rule.
    void FillRepeaterCounts();
    // What the Parameters page's Read button runs.
    virtual void ActivateDatalogParams() {}
    // The five alarm flags on their page, one under the other from top, step apart.
    void BuildAlarmFlags(QWidget* page, int top, int step, int width);

    const PulseMeterEdition& Edition() const { return m_edition; }

    // The threshold frames' place in their page and the top of their rows (4 the interval's), in
    // twips: the windows put their buttons under them.
    static constexpr int kThresholdFrameTop = 180;
    static constexpr int kThresholdFrameHeight = 3300;
    static int ThresholdRowTop(int row);

    // The threshold boxes as a write takes them, named by their frame, input and column: the
    // value of input 0 (A) to 3 (D) of the upper or lower frame, its beyond time, and the time
    // between measurements (the frame's own, or the shared one).
    NumberBox ThresholdValue(bool high, int input) const;
    NumberBox ThresholdTime(bool high, int input) const;
    NumberBox ThresholdBetweenMeasures(bool high) const;

private:
    QObject* RivloModuleObject();
    void BuildThresholds(QWidget* page);
    void BuildSharedInterval();
    void BuildAlarmRoute(QWidget* page);

    const PulseMeterEdition& m_edition;
    bool m_fillingCounts = false;
};

} // namespace profiles
