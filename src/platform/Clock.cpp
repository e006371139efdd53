#include "platform/Clock.h"

#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

namespace platform {

ClockTimer::~ClockTimer() = default;
Clock::~Clock() = default;

namespace {

class SystemTimer : public ClockTimer
{
public:
    explicit SystemTimer(std::function<void()> onTick)
    {
        QObject::connect(&m_timer, &QTimer::timeout, std::move(onTick));
    }
    void Start(int milliseconds) override { m_timer.start(milliseconds); }
    void Stop() override { m_timer.stop(); }
    bool IsActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

} // namespace

QDateTime SystemClock::Now() const
{
    return QDateTime::currentDateTime();
}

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

std::unique_ptr<ClockTimer> SystemClock::CreateTimer(std::function<void()> onTick)
{
    return std::make_unique<SystemTimer>(std::move(onTick));
}

// A timer of the test clock: its next tick is a tick count of that clock. A clock that ends
// before its timers leaves them stopped for good.
class ManualTimer : public ClockTimer
{
public:
    ManualTimer(ManualClock* clock, std::function<void()> onTick)
        : m_clock(clock), m_onTick(std::move(onTick))
    {
        m_clock->m_timers.append(this);
    }
    ~ManualTimer() override
    {
        if (m_clock) m_clock->m_timers.removeOne(this);
    }
    void Start(int milliseconds) override
    {
        if (!m_clock) return;
        m_interval = qMax(1, milliseconds);
        m_due = m_clock->m_ticks + m_interval;
        m_order = ++m_clock->m_starts;
        m_active = true;
    }
    void Stop() override { m_active = false; }
    bool IsActive() const override { return m_active; }

    ManualClock* m_clock;
    std::function<void()> m_onTick;
    qint64 m_interval = 0;
    qint64 m_due = 0;
    qint64 m_order = 0;
    bool m_active = false;
};

ManualClock::ManualClock(const QDateTime& start) : m_now(start) {}

ManualClock::~ManualClock()
{
    for (ManualTimer* timer : std::as_const(m_timers)) {
        timer->m_clock = nullptr;
        timer->m_active = false;
    }
}

void ManualClock::move(qint64 milliseconds)
{
    m_now = m_now.addMSecs(milliseconds);
    m_ticks += milliseconds;
}

void ManualClock::Sleep(int milliseconds)
{
    move(milliseconds);
    m_slept += milliseconds;
}

std::unique_ptr<ClockTimer> ManualClock::CreateTimer(std::function<void()> onTick)
{
    return std::make_unique<ManualTimer>(this, std::move(onTick));
}

ManualTimer* ManualClock::nextDue(qint64 until) const
{
    ManualTimer* next = nullptr;
    for (ManualTimer* timer : m_timers) {
        if (!timer->m_active || timer->m_due > until) continue;
        if (!next || timer->m_due < next->m_due ||
            (timer->m_due == next->m_due && timer->m_order < next->m_order))
            next = timer;
    }
    return next;
}

void ManualClock::advance(qint64 milliseconds)
{
    if (milliseconds < 0) {
        // Turning the clock back fires nothing; the timers fall due later by as much.
        move(milliseconds);
        m_slept += milliseconds;
        return;
    }
    const qint64 until = m_ticks + milliseconds;
    // A tick may start, stop or delete any timer, itself included: the next one is sought afresh
    // after every tick, and nothing of the fired timer is touched once its tick has run.
    while (ManualTimer* timer = nextDue(until)) {
        if (timer->m_due > m_ticks) move(timer->m_due - m_ticks);
        timer->m_due += timer->m_interval;
        const std::function<void()> onTick = timer->m_onTick;
        onTick();
    }
    if (until > m_ticks) move(until - m_ticks);
    m_slept += milliseconds;
}

namespace {
SystemClock g_systemClock;
Clock* g_clock = &g_systemClock;
} // namespace

Clock& clock()
{
    return *g_clock;
}

void setClock(Clock* c)
{
    g_clock = c ? c : &g_systemClock;
}

} // namespace platform
