#pragma once
// The synchronization wizard: one modal window for six modes (0 SDP synchronization, 1 manual
// synchronization, 2 status, 3 repeater replacement, 4 desynchronization, 5 cascade
// desynchronization) over a work list of repeaters and relaying end modules. Its pages: the
// direction page, the temporary-address page and the result list. Its state fields are held
// apart (SynchronizationWizardState) so that they outlive the window.
#include "sync/SynchronizationWizardState.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class colErreurs;

namespace platform {
class TabbedDialog;
class VbTimer;
} // namespace platform

class frmSynchronizationWizard : public QDialog, public SynchronizationResults
{
    Q_OBJECT
public:
    // The pages of tabSynchronization.
    enum Page { DirectionPage = 0, TemporaryAddressPage = 1, ResultPage = 2 };

    explicit frmSynchronizationWizard(std::shared_ptr<SynchronizationWizardState> state,
                                      QWidget* parent = nullptr);
    ~frmSynchronizationWizard() override;

    // Keeps the mode and the work list, finds the concentrator, loads the window (modes 2, 4 and 5
    // run there) and shows it modally; True once it has been closed. False with a record when it
    // could not be shown.
    bool OpenWindow(qint32 mode, const std::shared_ptr<SynchDevices>& devices, colErreurs& errors);

    SynchronizationWizardState& State() { return *m_state; }
    // Whether the user closed the window: the runs then stop and touch it no more.
    bool Closed() const { return m_closed; }

    // The line appended, selected, and pending window messages let through.
    void AddResultLine(const QString& text) override;
    QStringList ResultLines() const;
    // Only the result page on, selected; pending window messages let through.
    void ShowResultPage();
    // Only the temporary-address page on, selected, framed by the device's name and filled for its
    // address.
    void ShowTemporaryAddressPage(const QString& name, const QString& address);
    void ShowCurrentAddress(const QString& address);
    // The bar restarted at 0 of 7; one step (it stays full at its end); full.
    void ResetProgress();
    void ProgressStep();
    void FillProgress();
    void SetBusyPointer(bool busy);

    // The box-model concentrator the wizard works in: the active node's own, or under
    // "Unassigned" the first box model of the list; nothing otherwise.
    static std::shared_ptr<clsConcentrateur> FindSynchronizationConcentrator();
    // Whether the network tree's active node lies under the pseudo concentrator "Unassigned".
    static bool ActiveNodeIsUnassigned();

    platform::TabbedDialog* tabSynchronization = nullptr;
    QLabel* lblSyncDirection = nullptr;
    QCheckBox* chkSyncDirMaster = nullptr;
    QCheckBox* chkSyncDirSlaves = nullptr;
    QPushButton* cmdSyncDirContinue = nullptr;
    QGroupBox* fraSynchro = nullptr; // the temporary-address page's frame
    QLabel* lblCurrentAddress = nullptr;
    QLabel* lblAdresseRadioHexaValue = nullptr;
    QLabel* lblAdresseRadioDeciValue = nullptr;
    QLabel* lblAdresseRadioHexaCRC = nullptr;
    QLabel* lblAdresseRadioDeciCRC = nullptr;
    QLabel* lblNewAddress = nullptr;
    QLabel* lblAdresseRadioHexaValueNew = nullptr;
    QLabel* lblAdresseRadioDeciValueNew = nullptr;
    QLabel* lblAdresseRadioHexaCRCNew = nullptr;
    QLabel* lblAdresseRadioDeciCRCNew = nullptr;
    QPushButton* cmdEditAdressRadio = nullptr;
    QPushButton* cmdTempAddrContinue = nullptr;
    QListWidget* lstResults = nullptr;
    QProgressBar* prg = nullptr;
    QPushButton* cmdCancel = nullptr;
    platform::VbTimer* tmrStart = nullptr;

signals:
    void evtCloseWindow();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void buildDirectionPage();
    void buildTemporaryAddressPage();
    void buildResultPage();
    void Form_Load();
    void showOnly(Page page);
    void tmrStart_Timer();
    void cmdSyncDirContinue_Click();
    void cmdEditAdressRadio_Click();
    void cmdTempAddrContinue_Click();
    void cmdCancel_Click();

    std::shared_ptr<SynchronizationWizardState> m_state;
    bool m_closed = false;
};
