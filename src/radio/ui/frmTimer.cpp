/*
 * Runs a modal wait window that counts up in timer ticks. Display resets the count, starts the
 * timer and blocks in ShowModal; meanwhile tmr_Timer adds a tick until the total is reached, or
 * cmdStop_Click breaks off. Both leave their verdict in m_completed before done() closes the
 * dialog, and Display returns it.
 */
#include "radio/ui/frmTimer.h"

#include "platform/PromptService.h"
#include "platform/VbTimer.h"
#include "platform/ui/Twips.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

namespace {
constexpr int kTickMilliseconds = 10000;
}

frmTimer::frmTimer(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmTimer"));
    setWindowTitle(QStringLiteral("Wait..."));

    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setAlignment(Qt::AlignCenter);
    twips::Move(lblMessage, 120, 120, 3495, 285);

    cmdStop = new QPushButton(QStringLiteral("Stop"), this);
    cmdStop->setObjectName(QStringLiteral("cmdStop"));
    twips::Move(cmdStop, 1230, 540, 1275, 375);
    connect(cmdStop, &QPushButton::clicked, this, &frmTimer::cmdStop_Click);

    // Stopped until the window is shown.
    tmr = new platform::VbTimer(this);
    tmr->setObjectName(QStringLiteral("tmr"));
    tmr->setEnabled(false);
    tmr->setInterval(kTickMilliseconds);
    connect(tmr, &platform::VbTimer::Timer, this, &frmTimer::tmr_Timer);

    twips::SetClientSize(this, 3735, 1035);
    twips::CentreOnScreen(this);
}

frmTimer::~frmTimer() = default;

bool frmTimer::Display(qint32 seconds)
{
    m_total = seconds;
    m_count = 0;
    m_completed = false;
    tmr->setEnabled(true);
    showCount();
    platform::prompts().ShowModal(this);
    // Also covers a dialog closed by neither handler, for example with Escape: m_completed is then
    // still false and the timer must not go on ticking.
    tmr->setEnabled(false);
    return m_completed;
}

void frmTimer::showCount()
{
    lblMessage->setText(QStringLiteral("Time: ") + QString::number(m_count) + QStringLiteral(" seconds"));
}

void frmTimer::tmr_Timer()
{
    m_count += tmr->Interval() / 1000;
    showCount();
    QCoreApplication::processEvents();
    // The wait is rounded up to whole ticks: with a total of 25, counts 10 and 20 return here and
    // 30 closes the window.
    if (m_count < m_total) return;
    tmr->setEnabled(false);
    m_completed = true;
    done(QDialog::Accepted);
}

void frmTimer::cmdStop_Click()
{
    tmr->setEnabled(false);
    m_completed = false;
    done(QDialog::Rejected);
}
