/*
 * Checks how a long polling period is cut into timer intervals of at most a minute. NextTimeStep
 * sets the timer's next interval and carries the rest of the period in the remaining time its
 * caller keeps between ticks. It returns false when a new period begins, which is when a poll is
 * due, and true while one is still running. The last test joins it to a timer on the test clock.
 */
#include "support/FakeErrorDisplay.h"
#include "support/TestEnvironment.h"

#include "platform/VbTimer.h"
#include "radio/mdlTime.h"

#include <gtest/gtest.h>

namespace {

struct Step
{
    qint32 interval;
    bool running;
};

// The ticks from the start of a period (remaining 0), each with the interval it sets.
QList<Step> Steps(qint32 period, int ticks, qint32 remaining = 0)
{
    // The timer and the remaining time live through the whole loop, since each step goes on from
    // what the one before left.
    platform::VbTimer timer;
    QList<Step> steps;
    for (int i = 0; i < ticks; ++i) {
        const bool running = mdlTime::NextTimeStep(timer, remaining, period);
        steps.append({timer.Interval(), running});
    }
    return steps;
}

} // namespace

TEST(TimeStep, APeriodOfAMinuteOrLessPollsAtEveryTick)
{
    for (const qint32 period : {60000, 30000, 1000}) {
        for (const Step& step : Steps(period, 5)) {
            EXPECT_EQ(step.interval, period);
            EXPECT_FALSE(step.running);
        }
    }
}

TEST(TimeStep, AnHourIsSixtyTicksOfAMinute)
{
    // 121 ticks reach the start of a third hour: ticks 0, 60 and 120 begin a period and the others
    // run within one.
    const QList<Step> steps = Steps(3600000, 121);
    for (int i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].interval, 60000) << i;
        EXPECT_EQ(steps[i].running, i % 60 != 0) << i;
    }
}

TEST(TimeStep, APeriodThatIsNoWholeMinuteEndsOnItsRest)
{
    // 150000 is cut into 60000, 60000 and 30000, and the fourth tick begins the next period.
    const QList<Step> steps = Steps(150000, 7);
    const Step expected[] = {{60000, false}, {60000, true}, {30000, true}, {60000, false},
                             {60000, true},  {30000, true}, {60000, false}};
    ASSERT_EQ(steps.size(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(steps[i].interval, expected[i].interval) << i;
        EXPECT_EQ(steps[i].running, expected[i].running) << i;
    }
}

TEST(TimeStep, TheRemainingTimeIsCountedDownAndANegativeOneCompletesThePeriod)
{
    platform::VbTimer timer;
    qint32 period = 150000;
    qint32 remaining = 90000;
    EXPECT_TRUE(mdlTime::NextTimeStep(timer, remaining, period));
    EXPECT_EQ(remaining, 30000);
    // An overrun is not carried over: the new period starts in full, and 150000 less the first
    // minute leaves 90000.
    remaining = -5;
    EXPECT_FALSE(mdlTime::NextTimeStep(timer, remaining, period));
    EXPECT_EQ(remaining, 90000);
    EXPECT_EQ(timer.Interval(), 60000);
    EXPECT_EQ(period, 150000) << "the period is only read";
}

TEST(TimeStep, AnIntervalTheTimerRefusesIsShownAtOnce)
{
    testsupport::FakeErrorDisplay display;
    platform::VbTimer timer;
    timer.setInterval(1000);
    // The timer refuses -1 with error 380, which is shown rather than passed on, and the interval
    // set before stays.
    qint32 period = -1;
    qint32 remaining = 0;
    EXPECT_FALSE(mdlTime::NextTimeStep(timer, remaining, period));
    EXPECT_EQ(timer.Interval(), 1000);
    ASSERT_EQ(display.shown.size(), 1);
    ASSERT_EQ(display.shown[0].size(), 1);
    EXPECT_EQ(display.shown[0][0].number, 380);
    EXPECT_EQ(display.shown[0][0].module, QStringLiteral("mdlTime"));
    EXPECT_EQ(display.shown[0][0].procedure, QStringLiteral("NextTimeStep"));
}

TEST(TimeStep, ThePolledTicksFollowTheTimerOnTheClock)
{
    // a timer driven by the test clock: one poll an hour, whatever the ticks in between
    platform::VbTimer timer;
    qint32 period = 3600000;
    qint32 remaining = 0;
    int polls = 0;
    QObject::connect(&timer, &platform::VbTimer::Timer, [&] {
        if (!mdlTime::NextTimeStep(timer, remaining, period)) ++polls;
    });
    // This call opens the first period outside the handler, so its false is not counted. The three
    // hours then bring 180 ticks, of which every sixtieth is a poll.
    mdlTime::NextTimeStep(timer, remaining, period);
    testsupport::clock().advance(3 * 3600000);
    EXPECT_EQ(polls, 3);
}
