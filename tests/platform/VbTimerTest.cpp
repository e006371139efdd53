/*
 * Checks when VbTimer fires, measured against the clock that platform::setClock has put in place.
 * The shared test clock moves when a test calls advance() or Sleep(), and advance() runs the ticks
 * that fall due on the way, so firing times can be compared exactly. Those times are absolute tick
 * counts and assume that the clock reads 0 when a test begins. Firings notes the tick count at
 * each Timer signal, and watch() ties it to a timer. The last two tests swap the clock itself and
 * put the shared one back afterwards.
 */
#include "platform/VbTimer.h"
#include "platform/Clock.h"
#include "platform/ControlErrors.h"
#include "support/TestEnvironment.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using platform::VbTimer;

namespace {

// The times (tick counts of the test clock) at which a timer fired, and their order among timers.
struct Firings
{
    QList<qint64> at;
    void record() { at.append(testsupport::clock().TickCount()); }
};

// The connection keeps a reference to firings, so firings must live as long as the timer can still
// fire.
void watch(VbTimer& timer, Firings& firings)
{
    QObject::connect(&timer, &VbTimer::Timer, [&firings] { firings.record(); });
}

} // namespace

TEST(VbTimer, StartsEnabledWithoutIntervalAndDoesNotCount)
{
    VbTimer timer;
    Firings firings;
    watch(timer, firings);
    EXPECT_TRUE(timer.Enabled());
    EXPECT_EQ(timer.Interval(), 0);
    EXPECT_FALSE(timer.IsCounting());
    testsupport::clock().advance(100000);
    EXPECT_TRUE(firings.at.isEmpty()) << "an interval of 0 never fires";
}

TEST(VbTimer, FiresOncePerWholeIntervalOfTheTestClock)
{
    VbTimer timer;
    Firings firings;
    watch(timer, firings);
    ASSERT_TRUE(timer.setInterval(233));
    testsupport::clock().advance(700);
    EXPECT_EQ(firings.at, (QList<qint64>{233, 466, 699}));
    // 700 + 232 = 932 = 4 * 233: a tick due exactly where an advance ends still runs in that
    // advance.
    testsupport::clock().advance(232);
    EXPECT_EQ(firings.at.size(), 4) << "the fourth tick falls due at 932, within 931 + 1";
    EXPECT_EQ(testsupport::clock().TickCount(), 932);
}

TEST(VbTimer, SettingTheIntervalRestartsTheCount)
{
    VbTimer timer;
    Firings firings;
    watch(timer, firings);
    timer.setInterval(233);
    // The first count would have ended at 233. Restarted at 200, it ends at 200 + 233 = 433, so
    // nothing has fired at 400.
    testsupport::clock().advance(200);
    timer.setInterval(233); // the same interval again: counted from now
    testsupport::clock().advance(200);
    EXPECT_TRUE(firings.at.isEmpty());
    testsupport::clock().advance(33);
    EXPECT_EQ(firings.at, (QList<qint64>{433}));
    timer.setInterval(100);
    testsupport::clock().advance(250);
    EXPECT_EQ(firings.at, (QList<qint64>{433, 533, 633}));
}

TEST(VbTimer, EnabledFalseStopsAndEnablingCountsAfresh)
{
    VbTimer timer;
    Firings firings;
    watch(timer, firings);
    timer.setInterval(233);
    testsupport::clock().advance(233);
    timer.setEnabled(false);
    EXPECT_FALSE(timer.IsCounting());
    testsupport::clock().advance(5000);
    EXPECT_EQ(firings.at, (QList<qint64>{233}));
    EXPECT_EQ(timer.Interval(), 233) << "the interval is kept apart";
    // The clock reads 233 + 5000 = 5233 here, so the fresh count ends at 5233 + 233 = 5466; after
    // 232 it is still one short.
    timer.setEnabled(true);
    testsupport::clock().advance(232);
    EXPECT_EQ(firings.at.size(), 1);
    testsupport::clock().advance(1);
    EXPECT_EQ(firings.at, (QList<qint64>{233, 5466}));
}

TEST(VbTimer, IntervalSetWhileDisabledWaitsForEnabled)
{
    VbTimer timer;
    Firings firings;
    watch(timer, firings);
    timer.setEnabled(false);
    timer.setInterval(100);
    testsupport::clock().advance(1000);
    EXPECT_TRUE(firings.at.isEmpty());
    timer.setEnabled(true);
    testsupport::clock().advance(100);
    EXPECT_EQ(firings.at, (QList<qint64>{1100}));
}

TEST(VbTimer, NegativeIntervalIsAnErrorAndChangesNothing)
{
    VbTimer timer;
    Firings firings;
    watch(timer, firings);
    timer.setInterval(233);
    testsupport::clock().advance(200);
    vb::Err err;
    EXPECT_FALSE(timer.setInterval(-1, &err));
    EXPECT_EQ(err.number, vb::errInvalidPropertyValue);
    EXPECT_EQ(timer.Interval(), 233);
    testsupport::clock().advance(33);
    EXPECT_EQ(firings.at, (QList<qint64>{233})) << "the count was not restarted";
}

TEST(VbTimer, DirectTickFiresOnceAndLeavesTheCountAlone)
{
    VbTimer timer;
    Firings firings;
    watch(timer, firings);
    // A direct tick fires at once even with an interval of 0. The second one, at 100, does not
    // move the running count, which still ends at 233.
    timer.Tick();
    EXPECT_EQ(firings.at, (QList<qint64>{0}));
    timer.setInterval(233);
    testsupport::clock().advance(100);
    timer.Tick();
    testsupport::clock().advance(133);
    EXPECT_EQ(firings.at, (QList<qint64>{0, 100, 233}));
}

TEST(VbTimer, TimersFireInTheOrderTheyFallDueWithNowAtTheTick)
{
    VbTimer slow, fast, late;
    QStringList order;
    QList<QDateTime> nows;
    const QDateTime start = testsupport::clock().Now();
    QObject::connect(&slow, &VbTimer::Timer, [&] { order << QStringLiteral("slow"); });
    QObject::connect(&fast, &VbTimer::Timer, [&] {
        order << QStringLiteral("fast");
        // Read inside the handler, the clock must show the moment the tick fell due (100, 200 and
        // so on), not the 600 at which the advance ends.
        nows << testsupport::clock().Now();
    });
    QObject::connect(&late, &VbTimer::Timer, [&] { order << QStringLiteral("late"); });
    slow.setInterval(300);
    fast.setInterval(100);
    late.setInterval(300);
    testsupport::clock().advance(600);
    // At 300 and 600 all three fall due: they fire in the order they were started.
    EXPECT_EQ(order,
              (QStringList{"fast", "fast", "slow", "fast", "late", "fast", "fast", "slow", "fast", "late"}));
    ASSERT_EQ(nows.size(), 6);
    EXPECT_EQ(nows.first(), start.addMSecs(100));
    EXPECT_EQ(nows.last(), start.addMSecs(600));
    EXPECT_EQ(testsupport::clock().Now(), start.addMSecs(600));
}

TEST(VbTimer, HandlerMayStopOrDeleteTimersWhileTheClockAdvances)
{
    auto other = std::make_unique<VbTimer>();
    VbTimer first;
    int firstTicks = 0, otherTicks = 0;
    QObject::connect(other.get(), &VbTimer::Timer, [&] { ++otherTicks; });
    QObject::connect(&first, &VbTimer::Timer, [&] {
        ++firstTicks;
        first.setEnabled(false); // a one-shot, as the start timers are used
        // first was started before other, so it runs first at 100 and deletes a timer whose tick
        // is due at that same moment; the clock must not call it any more.
        other.reset();
    });
    first.setInterval(100);
    other->setInterval(100);
    testsupport::clock().advance(1000);
    EXPECT_EQ(firstTicks, 1);
    EXPECT_EQ(otherTicks, 0) << "deleted before its tick, due at the same time";
}

TEST(VbTimer, SleepRunsNoTickButTheMissedTicksFireAtTheNextAdvance)
{
    VbTimer timer;
    Firings firings;
    watch(timer, firings);
    timer.setInterval(233);
    testsupport::clock().Sleep(700);
    EXPECT_TRUE(firings.at.isEmpty());
    // An advance of 0 runs what Sleep left overdue: the ticks of 233, 466 and 699.
    testsupport::clock().advance(0);
    EXPECT_EQ(firings.at.size(), 3);
}

TEST(VbTimer, TimerOutlivingItsTestClockStaysStopped)
{
    auto clock = std::make_unique<platform::ManualClock>();
    platform::setClock(clock.get());
    VbTimer timer;
    timer.setInterval(10);
    EXPECT_TRUE(timer.IsCounting());
    clock.reset();
    platform::setClock(&testsupport::clock());
    EXPECT_FALSE(timer.IsCounting());
    // A new interval does not move the timer to the clock now in place: it stays bound to the one
    // it was built under.
    timer.setInterval(20);
    EXPECT_FALSE(timer.IsCounting());
}

TEST(VbTimer, RunsOnAQtTimerUnderTheSystemClock)
{
    platform::SystemClock system;
    platform::setClock(&system);
    VbTimer timer;
    // The timer keeps the clock it was constructed under, so the shared one can go back at once
    // while this timer still runs on the event loop.
    platform::setClock(&testsupport::clock());
    QSignalSpy spy(&timer, &VbTimer::Timer);
    timer.setInterval(1);
    EXPECT_TRUE(timer.IsCounting());
    EXPECT_TRUE(spy.wait(5000)) << "the event loop delivers the tick";
    timer.setEnabled(false);
    EXPECT_FALSE(timer.IsCounting());
}
