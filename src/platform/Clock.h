#pragma once
// The clock service: "now", sleeps and fixed waits. Tests install a clock they advance by hand.
#include <QDateTime>

namespace platform {

class Clock
{
public:
    virtual ~Clock();
    virtual QDateTime Now() const = 0;
    // A fixed wait; the test clock advances instead of waiting.
    virtual void Sleep(int milliseconds) = 0;
    // Milliseconds since an arbitrary origin, for elapsed-time counts.
    virtual qint64 TickCount() const = 0;
};

class SystemClock : public Clock
{
public:
    QDateTime Now() const override;
    void Sleep(int milliseconds) override;
    qint64 TickCount() const override;
};

// A clock that moves only when told to (Sleep advances it too).
class ManualClock : public Clock
{
public:
    explicit ManualClock(const QDateTime& start = QDateTime(QDate(2009, 7, 5), QTime(8, 3, 9)));
    QDateTime Now() const override { return m_now; }
    void Sleep(int milliseconds) override { advance(milliseconds); }
    qint64 TickCount() const override { return m_ticks; }
    void advance(qint64 milliseconds);
    void setNow(const QDateTime& now) { m_now = now; }
    qint64 sleptMilliseconds() const { return m_slept; }

private:
    QDateTime m_now;
    qint64 m_ticks = 0;
    qint64 m_slept = 0;
};

Clock& clock();
// Installs a clock (not owned); nullptr restores the system clock.
void setClock(Clock* clock);

} // namespace platform
