#include "platform/ui/StripTicks.h"

#include <cmath>

namespace platform::stripticks {

namespace {

// A loop over ticks never runs longer than this, whatever the arithmetic gives.
constexpr int kTickBound = 4 * kMaxValueIntervals;
// Steps are compared with a little slack: a range of exactly five steps takes that step.
constexpr double kSlack = 1e-9;

// The smallest 1, 2 or 5 times a power of ten that is at least raw (raw above 0), with the
// power of ten of its last significant digit.
double niceAtLeast(double raw, int& exponent)
{
    exponent = int(std::floor(std::log10(raw)));
    const double power = std::pow(10.0, exponent);
    for (const double mantissa : {1.0, 2.0, 5.0})
        if (mantissa * power >= raw * (1 - kSlack)) return mantissa * power;
    ++exponent;
    return 10 * power;
}

enum class Unit { Second, Minute, Hour, Day, Month };

struct Step
{
    Unit unit;
    qint64 count;
};

constexpr qint64 kSecondMs = 1000;
constexpr qint64 kMinuteMs = 60 * kSecondMs;
constexpr qint64 kHourMs = 60 * kMinuteMs;
constexpr qint64 kDayMs = 24 * kHourMs;
constexpr double kMonthMs = 30.44 * kDayMs;

// Round steps of the clock and the calendar, shortest first; longer spans count years.
constexpr Step kSteps[] = {
    {Unit::Second, 1},  {Unit::Second, 2},  {Unit::Second, 5}, {Unit::Second, 10}, {Unit::Second, 15},
    {Unit::Second, 30}, {Unit::Minute, 1},  {Unit::Minute, 2}, {Unit::Minute, 5},  {Unit::Minute, 10},
    {Unit::Minute, 15}, {Unit::Minute, 30}, {Unit::Hour, 1},   {Unit::Hour, 2},    {Unit::Hour, 3},
    {Unit::Hour, 6},    {Unit::Hour, 12},   {Unit::Day, 1},    {Unit::Day, 2},     {Unit::Day, 7},
    {Unit::Day, 14},    {Unit::Month, 1},   {Unit::Month, 2},  {Unit::Month, 3},   {Unit::Month, 6},
};

double lengthMs(const Step& step)
{
    switch (step.unit) {
    case Unit::Second:
        return double(step.count * kSecondMs);
    case Unit::Minute:
        return double(step.count * kMinuteMs);
    case Unit::Hour:
        return double(step.count * kHourMs);
    case Unit::Day:
        return double(step.count * kDayMs);
    case Unit::Month:
        break;
    }
    return double(step.count) * kMonthMs;
}

Step stepFor(double spanMs)
{
    for (const Step& step : kSteps)
        if (spanMs / lengthMs(step) <= kMaxIntervals * (1 + kSlack)) return step;
    int exponent = 0;
    const double years = niceAtLeast(spanMs / (12 * kMonthMs) / kMaxIntervals, exponent);
    return Step{Unit::Month, 12 * qMax<qint64>(1, qint64(std::llround(years)))};
}

// The first whole multiple of count at or above value.
qint64 alignUp(qint64 value, qint64 count)
{
    const qint64 down = value / count * count - (value % count < 0 ? count : 0);
    return down == value ? value : down + count;
}

void clockTicks(const QDateTime& start, const QDateTime& end, qint64 stepMs, QList<QDateTime>& times)
{
    const QDateTime midnight(start.date(), QTime(0, 0));
    QDateTime at = midnight.addMSecs(alignUp(midnight.msecsTo(start), stepMs));
    for (int i = 0; at <= end && i < kTickBound; ++i, at = at.addMSecs(stepMs))
        times.append(at);
}

// Whole hours of each day, so that the ticks keep their hours across a change of summer time.
void hourTicks(const QDateTime& start, const QDateTime& end, int count, QList<QDateTime>& times)
{
    for (QDate day = start.date(); day <= end.date() && times.size() < kTickBound; day = day.addDays(1))
        for (int hour = 0; hour < 24; hour += count) {
            const QDateTime at(day, QTime(hour, 0));
            if (at >= start && at <= end) times.append(at);
        }
}

// Midnights of the days whose number is a multiple of the count: weeks start on Mondays.
void dayTicks(const QDateTime& start, const QDateTime& end, qint64 count, QList<QDateTime>& times)
{
    qint64 first = start.date().toJulianDay();
    if (QDateTime(start.date(), QTime(0, 0)) < start) ++first;
    for (qint64 day = alignUp(first, count); times.size() < kTickBound; day += count) {
        const QDateTime at(QDate::fromJulianDay(day), QTime(0, 0));
        if (!at.isValid() || at > end) break;
        times.append(at);
    }
}

void monthTicks(const QDateTime& start, const QDateTime& end, qint64 count, QList<QDateTime>& times)
{
    qint64 first = qint64(start.date().year()) * 12 + start.date().month() - 1;
    if (QDateTime(QDate(start.date().year(), start.date().month(), 1), QTime(0, 0)) < start) ++first;
    for (qint64 month = alignUp(first, count); times.size() < kTickBound; month += count) {
        const qint64 year = month / 12 - (month % 12 < 0 ? 1 : 0);
        const QDateTime at(QDate(int(year), int(month - year * 12) + 1, 1), QTime(0, 0));
        if (!at.isValid() || at > end) break;
        times.append(at);
    }
}

// The value with the step's decimals, less the zeros that end them: "0.5", "1", "1.5".
QString valueText(double value, int decimals, const QLocale& locale)
{
    QString text = locale.toString(value, 'f', decimals);
    if (decimals == 0) return text;
    int end = int(text.size());
    while (end > 0 && text.at(end - 1) == QLatin1Char('0'))
        --end;
    if (end > 0 && text.mid(end - 1, 1) == locale.decimalPoint()) --end;
    text.truncate(end);
    return text;
}

} // namespace

QList<ValueTick> ValueTicks(double low, double high, const QLocale& locale)
{
    QList<ValueTick> ticks;
    const double raw = (high - low) / kMaxValueIntervals;
    if (!std::isfinite(low) || !std::isfinite(high) || !std::isfinite(raw) || !(raw > 0)) return ticks;
    int exponent = 0;
    const double step = niceAtLeast(raw, exponent);
    const int decimals = qMax(0, -exponent);
    const double first = std::ceil(low / step - kSlack);
    const double last = std::floor(high / step + kSlack);
    for (double k = first; k <= last && ticks.size() < kTickBound; ++k) {
        const double value = k == 0 ? 0.0 : k * step; // never "-0"
        ticks.append(ValueTick{value, valueText(value, decimals, locale)});
    }
    return ticks;
}

TimeTicks TimeTicksBetween(const QDateTime& start, const QDateTime& end)
{
    TimeTicks ticks;
    const QDateTime from = start.toLocalTime();
    const QDateTime to = end.toLocalTime();
    if (!from.isValid() || !to.isValid() || !(to > from)) return ticks;
    const Step step = stepFor(double(from.msecsTo(to)));
    switch (step.unit) {
    case Unit::Second:
        ticks.resolution = TimeResolution::Seconds;
        clockTicks(from, to, step.count * kSecondMs, ticks.times);
        break;
    case Unit::Minute:
        ticks.resolution = TimeResolution::Minutes;
        clockTicks(from, to, step.count * kMinuteMs, ticks.times);
        break;
    case Unit::Hour:
        ticks.resolution = TimeResolution::Minutes;
        hourTicks(from, to, int(step.count), ticks.times);
        break;
    case Unit::Day:
        dayTicks(from, to, step.count, ticks.times);
        break;
    case Unit::Month:
        monthTicks(from, to, step.count, ticks.times);
        break;
    }
    return ticks;
}

} // namespace platform::stripticks
