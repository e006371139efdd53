#pragma once
// The modem settings window: what the PC radio modem reports about itself (tab "General", read
// when the user presses Refresh) and the SDP routing parameters of the modem's concentrator record
// (tab "SDP": the first concentrator of hardware family 2), stored by "Update database values".
#include "platform/OrderedDictionary.h"

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class clsConcentrateur;

namespace platform {
class TabbedDialog;
}

class frmOpenCom : public QDialog
{
    Q_OBJECT

public:
    explicit frmOpenCom(QWidget* parent = nullptr);
    ~frmOpenCom() override;

    // Reads the modem and fills the "General" tab; a read that fails shows "Read error".
    void UpdatePortFields();
    // The RF physical mode of a modem address (its hexadecimal digits 7-8); empty unless the
    // address has 12 characters and the byte has a mode.
    static QString DecodeRFPhysicalMode(const QString& address);

    void btnModariSettingRefresh_Click();
    void cmdSetSDPInitialisation_Click();

    // The concentrator record the SDP tab edits; nothing when none has family id 2.
    static std::shared_ptr<clsConcentrateur> SdpConcentrator(bool& listMissing);

    platform::TabbedDialog* tabSettings;
    QGroupBox* fraModariSetting;
    QPushButton* btnModariSettingRefresh;
    QLabel* lblModariSettingsStatus;
    QLineEdit* tbxFirmwareVersion;
    QLineEdit* tbxRadioAddress;
    QComboBox* cbxRHPhysicalMode;
    QLineEdit* tbxRFOperatingChannel;
    QPushButton* btnUpdate;
    QGroupBox* fraModariSettingParameters;
    QLineEdit* tbxAwekeningPeriod;
    QLineEdit* tbxWakeupLength;
    QLineEdit* tbxPollingTime;
    QLineEdit* tbxModariTimeout;
    QComboBox* cbxWakeupType;
    QComboBox* cbxRadioAcknowledge;
    QComboBox* cbxErrorManagement;
    QComboBox* cbxAutomaticModeSelection;
    QPushButton* btnUpdateParams;

    QGroupBox* fraSDP;
    QLineEdit* tbxAddress;
    QLineEdit* tbxFMinQoS;
    QLineEdit* tbxFMaxTry;
    QLineEdit* tbxFRssiStep;
    QLineEdit* tbxUMinQoS;
    QLineEdit* tbxUMaxTry;
    QLineEdit* tbxURssiStep;
    QLineEdit* tbxMaxHop;
    QLineEdit* tbxMaxRoutedDevices;
    QLineEdit* tbxCheckAlivePeriod;
    QLineEdit* tbxClassOfDevice;
    QGroupBox* gbtInitialSearch;
    QRadioButton* obtRealRoot;
    QRadioButton* obtRepeaterTMPRoot;
    QPushButton* cmdSetSDPInitialisation;
    QLabel* lblError;

signals:
    void evtCloseWindow();

public slots:
    void done(int result) override;

private:
    void buildGeneralTab();
    void buildSdpTab();
    void LoadSDPData();
    // The nine numeric SDP fields, in the order of the record's members.
    QList<QLineEdit*> sdpNumbers() const;

    platform::OrderedDictionary m_dicCaptions;
    platform::OrderedDictionary m_dicToolTips;
};
