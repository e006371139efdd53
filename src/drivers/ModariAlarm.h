#pragma once
// An alarm an end module sent to the PC radio modem, as the modem keeps it until the program
// fetches it, and the read-only object the modem driver hands out for it.
#include <QString>

#include <utility>

namespace drivers {

struct ModemAlarm
{
    QString address;      // the sending module, 12 hexadecimal digits
    QString status;       // the status bits as hexadecimal digits, normally two
    QString date;         // when the module raised it, as a date text
    qint32 dayOfWeek = 0; // 0 Sunday, 1 Monday ... 6 Saturday
    QString value;        // items separated by commas: the input or channel, then values
    qint32 level = 0;     // the radio level the modem heard the alarm with (0 to 255)
    QString sensor;       // the sensor's description
    // Reported, but with nothing behind it: the driver hands out an empty object for it.
    bool empty = false;
};

} // namespace drivers

namespace Lorvane {

// The properties in the order of the driver's interface.
class ModariAlarm
{
public:
    explicit ModariAlarm(drivers::ModemAlarm alarm) : m_alarm(std::move(alarm)) {}

    const QString& RadioAddress() const { return m_alarm.address; }
    const QString& Status() const { return m_alarm.status; }
    const QString& Date() const { return m_alarm.date; }
    qint32 DayOfWeek() const { return m_alarm.dayOfWeek; }
    const QString& Value() const { return m_alarm.value; }
    qint32 Level() const { return m_alarm.level; }
    const QString& Sensor() const { return m_alarm.sensor; }

private:
    drivers::ModemAlarm m_alarm;
};

} // namespace Lorvane
