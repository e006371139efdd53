#pragma once
// The clock service: "now", sleeps, fixed waits and timers. Tests install a clock they advance by
// hand; its timers fire from advance, so no test waits for real time.
#include <QDateTime>
#include <QList>

#include <functional>
#include <memory>

namespace platform {

// A repeating count driven by a clock: Start (re)starts it, each whole interval then calls the
// tick the clock was given; Stop ends it. Made by Clock::CreateTimer.
class ClockTimer
{
public:
    virtual ~ClockTimer();
    virtual void Start(int milliseconds) = 0;
    virtual void Stop() = 0;
    virtual bool IsActive() const = 0;
};

class Clock
{
public:
    virtual ~Clock();
    virtual QDateTime Now() const = 0;
    // A fixed wait; the test clock advances instead of waiting.
    virtual void Sleep(int milliseconds) = 0;
    // Milliseconds since an arbitrary origin, for elapsed-time counts.
    virtual qint64 TickCount() const = 0;
    // A stopped timer that calls onTick on this thread at every whole interval once started.
    virtual std::unique_ptr<ClockTimer> CreateTimer(std::function<void()> onTick) = 0;
};

// Real time: timers are QTimers of the calling thread's event loop.
class SystemClock : public Clock
{
public:
    QDateTime Now() const override;
    void Sleep(int milliseconds) override;
    qint64 TickCount() const override;
    std::unique_ptr<ClockTimer> CreateTimer(std::function<void()> onTick) override;
};

class ManualTimer;

// A clock that moves only when told to. advance fires every running timer once per whole
// interval passed, in the order the ticks fall due (timers due together in the order they were
// started), with Now at the tick's time. Sleep moves the time without firing: a sleeping thread
// runs no event handler, so the ticks it missed fire at the next advance.
class ManualClock : public Clock
{
public:
    explicit ManualClock(const QDateTime& start = QDateTime(QDate(2009, 7, 5), QTime(8, 3, 9)));
    ~ManualClock() override;
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    QDateTime Now() const override { return m_now; }
    void Sleep(int milliseconds) override;
    qint64 TickCount() const override { return m_ticks; }
    std::unique_ptr<ClockTimer> CreateTimer(std::function<void()> onTick) override;

    void advance(qint64 milliseconds);
    void setNow(const QDateTime& now) { m_now = now; }
    qint64 sleptMilliseconds() const { return m_slept; }

private:
    friend class ManualTimer;
    void move(qint64 milliseconds);
    ManualTimer* nextDue(qint64 until) const;

    QDateTime m_now;
    qint64 m_ticks = 0;
    qint64 m_slept = 0;
    qint64 m_starts = 0; // counts Start calls: the order among timers due together
    QList<ManualTimer*> m_timers;
};

Clock& clock();
// Installs a clock (not owned); nullptr restores the system clock.
void setClock(Clock* clock);

} // namespace platform
