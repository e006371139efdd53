#include "platform/Clock.h"

#include <QElapsedTimer>
#include <QThread>

namespace platform {

Clock::~Clock() = default;

QDateTime SystemClock::Now() const { return QDateTime::currentDateTime(); }

void SystemClock::Sleep(int milliseconds)
{
    if (milliseconds > 0) QThread::msleep(static_cast<unsigned long>(milliseconds));
}

qint64 SystemClock::TickCount() const
{
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer.elapsed();
}

ManualClock::ManualClock(const QDateTime& start) : m_now(start) {}

void ManualClock::advance(qint64 milliseconds)
{
    m_now = m_now.addMSecs(milliseconds);
    m_ticks += milliseconds;
    m_slept += milliseconds;
}

namespace {
SystemClock g_systemClock;
Clock* g_clock = &g_systemClock;
} // namespace

Clock& clock() { return *g_clock; }

void setClock(Clock* c) { g_clock = c ? c : &g_systemClock; }

} // namespace platform
