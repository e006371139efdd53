#pragma once
// Waits up to one minute for an SDP pairing taken from the sample events (mdlSDPSamples.h) and
// applies it to the database: a progress timer of six 10 s steps, an event timer of 200 ms. The
// result is True only when a pairing was applied and the model reloaded.
#include <QDialog>

class QLabel;
class clsValueObject;
class QProgressBar;
class QPushButton;

namespace platform {
class VbTimer;
}

class frmSynchronizationSDP : public QDialog
{
    Q_OBJECT
public:
    explicit frmSynchronizationSDP(QWidget* parent = nullptr);
    ~frmSynchronizationSDP() override;

    // Shows the window modally for the device of that name and address; the result once it has
    // closed.
    void Display(const QString& name, const QString& address, bool& result);

    bool Paired() const { return m_paired; }
    bool Failed() const { return m_failed; }

    QLabel* lblCaption = nullptr;
    QLabel* lblMessage = nullptr;
    QProgressBar* prgBar = nullptr;
    QPushButton* cmdCancel = nullptr;
    platform::VbTimer* tmrProgress = nullptr;
    platform::VbTimer* tmrSDP = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void tmrProgress_Timer();
    void tmrSDP_Timer();
    void ProcessSDPEvent();
    void applyPairing(clsValueObject& event);
    void showMessage(qint32 textId, quint32 colour, bool bold);
    void unload();

    bool m_paired = false;
    bool m_failed = false;
};
