#pragma once
// The repeater-mode window: the user chooses a repeater's transmit mode, 25 mW or 500 mW, and Set
// sends it with the described command "SetRepeaterInitialization" (mode code "02" or "03"). The
// window is modeless: OpenWindow keeps the repeater and returns at once, the main window stays
// usable, and a second OpenWindow while it is open replaces the repeater. It takes neither the
// radio-busy flag nor waits for a poll pass, shows no message of its own whatever the repeater
// answered, and raises evtCloseWindow after Set and on Close; the main window then unloads it.
#include <QDialog>
#include <QList>

#include <memory>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class clsRepeteur;
class colErreurs;

class frmRepeaterMode : public QDialog
{
    Q_OBJECT
public:
    explicit frmRepeaterMode(QWidget* parent = nullptr);
    ~frmRepeaterMode() override;

    // Keeps the repeater and shows the window modeless; True at once.
    bool OpenWindow(colErreurs& errors, const std::shared_ptr<clsRepeteur>& repeater);
    std::shared_ptr<clsRepeteur> Repeater() const { return m_repeater; }

    // Esc and the close box are Close.
    void reject() override;

    QGroupBox* fraSynchro = nullptr;
    QLabel* lblRepeaterMode = nullptr;
    QList<QRadioButton*> OptionRepeaterMode; // 0 "25 mW", 1 "500 mW"
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

signals:
    void evtCloseWindow();

private:
    void Form_Load();
    void cmdOK_Click();
    void cmdCancel_Click();
    void SendRepeaterMode();

    std::shared_ptr<clsRepeteur> m_repeater;
};
