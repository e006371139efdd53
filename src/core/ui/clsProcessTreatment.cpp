#include "core/ui/clsProcessTreatment.h"

#include "core/mdlResources.h"
#include "core/ui/frmTreatment.h"
#include "platform/Clock.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>

namespace {

constexpr qint32 kTextWaitingForInitialization = 20092;
constexpr int kHeightWithoutStop = 1245;
constexpr int kHeightWithStop = 1635;
// Window messages (the repaint of the bar, a click on Stop) are let through at most this often:
// painting the bar at every step of a fast operation would cost more than the operation.
constexpr qint64 kLetThroughMs = 40;

} // namespace

clsProcessTreatment::clsProcessTreatment() = default;

clsProcessTreatment::~clsProcessTreatment()
{
    EndTreatment();
}

bool clsProcessTreatment::StartTreatment(const QString& name)
{
    // A window this object opened before would otherwise stay on screen with nobody to close it.
    EndTreatment();
    m_window = new frmTreatment();
    setTreatmentName(name);
    m_window->lblMessage->setText(m_TreatmentName + QStringLiteral(" (") +
                                  mdlResources::GetResString(kTextWaitingForInitialization) +
                                  QStringLiteral(" !)"));
    m_window->PrgBar->setVisible(false);
    m_lastLetThrough = -1;
    m_window->raise();
    m_window->show();
    m_window->raise();
    m_window->repaint();
    return true;
}

void clsProcessTreatment::InitPrgBar(qint32 steps, bool showStop)
{
    if (!m_window) return;
    m_window->SetFormHeight(showStop ? kHeightWithStop : kHeightWithoutStop);
    m_window->lblMessage->setText(m_TreatmentName);

    QProgressBar* bar = m_window->PrgBar;
    bar->setMinimum(0);
    if (steps == bar->minimum()) {
        bar->setMaximum(bar->minimum() + 1);
    } else if (steps > bar->minimum()) {
        bar->setMaximum(steps);
        bar->setVisible(true);
    }
    // A count below the minimum is refused by the bar: its maximum stays as it was.
    bar->setValue(bar->minimum());
    m_lastLetThrough = -1;
    m_window->repaint();
}

void clsProcessTreatment::ChangeTreatmentName(const QString& name)
{
    if (!m_window) return;
    QString message = m_window->lblMessage->text();
    // An empty old name occurs nowhere (Qt would insert the new name between every character).
    if (!m_TreatmentName.isEmpty()) message.replace(m_TreatmentName, name, Qt::CaseSensitive);
    m_window->lblMessage->setText(message);
    setTreatmentName(name);
    m_window->repaint();
}

void clsProcessTreatment::IncTreatment()
{
    if (!m_window) return;
    QProgressBar* bar = m_window->PrgBar;
    if (bar->value() + 1 > bar->maximum()) return;
    const int next = bar->value() + 1;
    // The first step after the bar was set up and the last one always show; the others when the
    // last let-through is long enough ago.
    const qint64 now = platform::clock().TickCount();
    const bool shown =
        m_lastLetThrough < 0 || next == bar->maximum() || now - m_lastLetThrough >= kLetThroughMs;
    if (!shown) {
        // The bar would repaint at once: it takes the step now and shows it at the next let-through.
        bar->setUpdatesEnabled(false);
        bar->setValue(next);
        bar->setUpdatesEnabled(true);
        return;
    }
    bar->setValue(next);
    m_lastLetThrough = now;
    m_window->raise();
    QCoreApplication::processEvents();
}

void clsProcessTreatment::EndTreatment()
{
    if (!m_window) return;
    // The operation may end from inside a handler that the window's own step let through.
    m_window->hide();
    m_window->deleteLater();
    m_window = nullptr;
}
