#pragma once
// Where the strip chart puts its ticks. Values: at 1, 2 or 5 times a power of ten, written with
// the decimals the step needs and the locale's separators. Times: at round seconds, minutes, hours,
// days (weeks from Monday) or months of local time, with the resolution the step needs.
#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>

namespace platform::stripticks {

// At most this many intervals between the ticks of the time axis, whose labels are wide, and of the
// value axis.
constexpr int kMaxIntervals = 5;
constexpr int kMaxValueIntervals = 8;

struct ValueTick
{
    double value;
    QString text;
};

// The ticks from low to high, both included when they fall on a step; none for a range that is
// empty, reversed or not finite.
QList<ValueTick> ValueTicks(double low, double high, const QLocale& locale);

// What a time tick's label needs to show.
enum class TimeResolution { Seconds, Minutes, Days };

struct TimeTicks
{
    TimeResolution resolution = TimeResolution::Days;
    QList<QDateTime> times; // local time, oldest first
};

// The ticks between start and end, both included when they fall on a step.
TimeTicks TimeTicksBetween(const QDateTime& start, const QDateTime& end);

} // namespace platform::stripticks
