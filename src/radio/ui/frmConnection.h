#pragma once
// The port window: the user picks the PC radio modem's port and opens or closes it; the switch
// shows whether it is connected, and "Settings..." shows the modem settings window it keeps.
#include "platform/OrderedDictionary.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class frmOpenCom;

namespace platform {
class Toggle;
}

class frmConnection : public QDialog
{
    Q_OBJECT

public:
    explicit frmConnection(QWidget* parent = nullptr);
    ~frmConnection() override;

    bool Connected() const { return m_connected; }
    // The open button's caption and the switch follow the state.
    void setConnected(bool connected);

    // Opens the port of the chosen list item with the stored link settings; the message goes into
    // the main window's port button. On success the port is stored and the window hides.
    bool OpenPort(QString& message);
    // Closes an open port and hides; a closed one only gets the message "Not connected".
    void ClosePort();

    // The window's closing unloads it; its next showing loads it again: in the language then in
    // force, with the port button's tool tip, the stored port and the port state of then.
    void Reload();

    void btnOpenPort_Click();
    void btnPortSettings_Click();

    // The modem settings window this one keeps.
    frmOpenCom* SettingsWindow() const { return m_settings.get(); }

    QGroupBox* fraConnexionModari;
    QLabel* lblModariNumber;
    QComboBox* cmbCOMPort;
    QPushButton* btnOpenPort;
    QPushButton* btnPortSettings;
    platform::Toggle* ToggleConnStatus;

private:
    void Load();
    // What a load sets besides the texts.
    void loadState();
    qint32 chosenPort() const;

    bool m_connected = false;
    std::unique_ptr<frmOpenCom> m_settings;
    platform::OrderedDictionary m_dicCaptions;
    platform::OrderedDictionary m_dicToolTips;
};
