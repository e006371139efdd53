#pragma once
// The options window: the user's settings of the sections "Settings", "SynchronizationSettings"
// and "SDPSettings" on six tabs. Loading shows the stored values and writes a missing one with
// the value it shows; OK writes them all back and sets the global settings that take effect at
// once; Cancel writes nothing more. The modem-link tab is switched off: its values are loaded and
// saved, the user cannot open it. Colours stay COLORREF numbers.
#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace platform {
class TabbedDialog;
}

class frmOptions : public QDialog
{
    Q_OBJECT

public:
    // Loads the window (translated, the lists filled, the stored values shown).
    explicit frmOptions(QWidget* parent = nullptr);
    ~frmOptions() override;

    // A new window shown modally without owner; it is unloaded when it closes.
    static void ShowModal();

    // The changed flag: a setting that takes effect only at the next start was touched.
    bool Changed() const { return m_changed; }

    // The swatch's back colour (COLORREF) of a colour pair.
    static quint32 SwatchColor(const QList<QLabel*>& pair);

    platform::TabbedDialog* SST_Settings;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    // General
    QCheckBox* chkDisplayDecimalAddress;
    QLabel* lblGSM_NR_Type;
    QComboBox* cmbGSM_NR_Type;
    QLabel* lblXML_Encoding;
    QComboBox* cmbXML_Encoding;
    QCheckBox* chkRunWithLogFile;
    QLabel* lblRSSISeuil;
    QLineEdit* txtRSSISeuil;
    QCheckBox* chkUseRepeaters;
    QCheckBox* chkDisplayZentors;
    // Port settings
    QLineEdit* txtVyxComCallInterval;
    QLineEdit* txtVyxComCOMPort;
    QLineEdit* txtVyxComLog;
    QLineEdit* txtVyxComNbRetry;
    // Colours: element 0 the caption, element 1 the swatch
    QList<QLabel*> lblCriticalRSSIColor;
    QList<QLabel*> lblCorrectRSSIColor;
    QList<QLabel*> lblLowRSSIColor;
    QList<QLabel*> lblSelectedColor;
    // Synchronization
    QCheckBox* chkSyncForce;
    QGroupBox* fraSyncRSSI;
    QLineEdit* txtSyncMinimumRSSIMasterToSlave;
    QLineEdit* txtSyncMinimumRSSISlaveToMaster;
    // SDP
    QComboBox* cbxSDPSettings;
    QComboBox* cbxMaxHop;
    QComboBox* cbxInitialLevel;
    QComboBox* cbxMaxRoutedDevices;
    // SDP advanced
    QComboBox* cbxFMinQoS;
    QComboBox* cbxFMaxTry;
    QComboBox* cbxFRssiStep;
    QLabel* lblFSteps;
    QComboBox* cbxUMinQoS;
    QComboBox* cbxUMaxTry;
    QComboBox* cbxURssiStep;
    QLabel* lblUSteps;

    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildGeneralTab();
    void buildPortTab();
    void buildColorsTab();
    void buildSynchronizationTab();
    void buildSdpTab();
    void buildSdpAdvancedTab();
    void connectHandlers();
    void Form_Load();
    void fillLists();

    void LoadSettings();
    void SaveSettings();
    void PickColor(const QList<QLabel*>& pair);
    void cbxSDPSettings_Click();
    void DetectSDPPreset();
    void UpdateStepsLabel(int group);
    // False, after text 20048, when a minimum radio level typed reads as no 16-bit integer.
    bool CheckMinimumRSSI();

    bool m_changed = false;
};
