#pragma once
// The wait window: counts the seconds of a wait in steps of its timer's 10-second tick and
// closes itself once the count reaches the total; its Stop button ends the wait early.
#include <QDialog>

class QLabel;
class QPushButton;

namespace platform {
class VbTimer;
}

class frmTimer : public QDialog
{
    Q_OBJECT

public:
    explicit frmTimer(QWidget* parent = nullptr);
    ~frmTimer() override;

    // Shows the window modally for that many seconds; true when the count ran out, false when the
    // user stopped it.
    bool Display(qint32 seconds);

    // The timer's tick (the timer runs it; tests fire it or advance the clock).
    void tmr_Timer();
    void cmdStop_Click();

    QLabel* lblMessage;
    QPushButton* cmdStop;
    platform::VbTimer* tmr;

private:
    void showCount();

    qint32 m_total = 0;
    qint32 m_count = 0;
    bool m_completed = false;
};
