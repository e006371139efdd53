#pragma once
// The timer control: Enabled and Interval are kept apart, as the forms set them one after the
// other. It counts only while enabled with an interval above 0; setting the interval, or enabling
// it, starts the count afresh. The clock service drives it (a QTimer under the system clock,
// advance under the test clock), and Tick fires it at once for a test.
#include "platform/VbError.h"

#include <QObject>

#include <memory>

namespace platform {

class ClockTimer;

class VbTimer : public QObject
{
    Q_OBJECT
public:
    // The run time's defaults: enabled, interval 0 (so it does not count yet). The timer belongs
    // to the clock installed at its creation.
    explicit VbTimer(QObject* parent = nullptr);
    ~VbTimer() override;

    bool Enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    int Interval() const { return m_interval; }
    // A negative interval is error 380 and changes nothing.
    bool setInterval(int milliseconds, vb::Err* err = nullptr);
    // Whether the count runs (enabled, interval above 0).
    bool IsCounting() const;

    // Fires the Timer event once, now, whatever the state; the count is not touched.
    void Tick();

signals:
    void Timer();

private:
    void restart();

    std::unique_ptr<ClockTimer> m_timer;
    bool m_enabled = true;
    int m_interval = 0;
};

} // namespace platform
