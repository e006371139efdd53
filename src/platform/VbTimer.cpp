/*
 * Both setters store their value and leave it to restart() to start or stop the clock's timer,
 * whose callback emits the Timer signal.
 */
#include "platform/VbTimer.h"

#include "platform/Clock.h"
#include "platform/ControlErrors.h"

namespace platform {

VbTimer::VbTimer(QObject* parent) : QObject(parent), m_timer(clock().CreateTimer([this] { emit Timer(); })) {}

VbTimer::~VbTimer() = default;

void VbTimer::setEnabled(bool enabled)
{
    // Without this return, enabling a timer that is already enabled would start its count afresh.
    if (enabled == m_enabled) return;
    m_enabled = enabled;
    restart();
}

bool VbTimer::setInterval(int milliseconds, vb::Err* err)
{
    if (milliseconds < 0) return vb::raiseControlError(err, vb::errInvalidPropertyValue);
    m_interval = milliseconds;
    restart();
    return true;
}

bool VbTimer::IsCounting() const
{
    return m_timer->IsActive();
}

void VbTimer::Tick()
{
    emit Timer();
}

void VbTimer::restart()
{
    if (m_enabled && m_interval > 0)
        m_timer->Start(m_interval);
    else
        m_timer->Stop();
}

} // namespace platform
