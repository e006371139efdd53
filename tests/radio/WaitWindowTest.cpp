// The wait window: its count of 10-second ticks, closing itself at the total, and Stop.
#include "RadioFixture.h"

#include "platform/VbTimer.h"
#include "radio/ui/frmTimer.h"

#include <QLabel>
#include <QPushButton>

namespace radiotest {
namespace {

using WaitWindow = RadioTest;

TEST_F(WaitWindow, ItClosesItselfOnceTheTicksReachTheTotal)
{
    struct Case
    {
        qint32 seconds;
        int ticks;
    };
    // The total is checked only on a tick, so the seconds are rounded up to whole ticks and at
    // least one is needed: 25 takes three, 0 takes one.
    const Case cases[] = {{30, 3}, {25, 3}, {10, 1}, {0, 1}};
    for (const Case& c : cases) {
        frmTimer window;
        EXPECT_FALSE(window.tmr->IsCounting()) << "stopped until shown";
        EXPECT_EQ(window.tmr->Interval(), 10000);
        int ticks = 0;
        QStringList shown;
        // The answer has to be set before Display, which runs it while the window is open and
        // returns only afterwards.
        testsupport::prompts().answerModal([&](QWidget* modal) {
            EXPECT_EQ(modal, &window);
            EXPECT_TRUE(window.tmr->IsCounting());
            shown.append(window.lblMessage->text());
            // A test cannot wait for the timer: each tick is fired as the timer would.
            while (window.tmr->IsCounting() && ticks < 10) {
                window.tmr->Tick();
                shown.append(window.lblMessage->text());
                ++ticks;
            }
            return window.result();
        });
        EXPECT_TRUE(window.Display(c.seconds)) << c.seconds;
        EXPECT_EQ(ticks, c.ticks) << c.seconds;
        EXPECT_EQ(shown.first(), QStringLiteral("Time: 0 seconds"));
        // The text counts ticks and not the seconds asked for, so a total of 25 ends at 30
        // seconds.
        EXPECT_EQ(shown.last(), QStringLiteral("Time: %1 seconds").arg(c.ticks * 10));
        EXPECT_FALSE(window.tmr->IsCounting());
        EXPECT_EQ(window.result(), QDialog::Accepted);
    }
}

TEST_F(WaitWindow, StopBeforeTheEndGivesFalse)
{
    frmTimer window;
    testsupport::prompts().answerModal([&](QWidget*) {
        // One tick of the three is run through the handler itself, so the window is still counting
        // when Stop is clicked.
        window.tmr_Timer();
        EXPECT_EQ(window.lblMessage->text(), QStringLiteral("Time: 10 seconds"));
        SaveShot(&window, QStringLiteral("radio-frmTimer"));
        window.cmdStop->click();
        return window.result();
    });
    EXPECT_FALSE(window.Display(30));
    EXPECT_FALSE(window.tmr->IsCounting());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Wait..."));
    EXPECT_EQ(window.cmdStop->text(), QStringLiteral("Stop"));

    // Shown again, it counts from 0.
    testsupport::prompts().answerModal([&](QWidget*) {
        EXPECT_EQ(window.lblMessage->text(), QStringLiteral("Time: 0 seconds"));
        window.tmr_Timer();
        return window.result();
    });
    EXPECT_TRUE(window.Display(10));
}

TEST_F(WaitWindow, TheTimerTicksEveryTenSecondsOfTheClock)
{
    frmTimer window;
    QStringList shown;
    testsupport::prompts().answerModal([&](QWidget*) {
        // One millisecond short of the interval the text must still be at 0; the next millisecond
        // brings the first tick.
        testsupport::clock().advance(9999);
        shown.append(window.lblMessage->text());
        testsupport::clock().advance(1);
        shown.append(window.lblMessage->text());
        // The second tick reaches the total of 20 and closes the window, so its text is read after
        // Display.
        testsupport::clock().advance(10000);
        return window.result();
    });
    EXPECT_TRUE(window.Display(20));
    EXPECT_EQ(shown, QStringList({QStringLiteral("Time: 0 seconds"), QStringLiteral("Time: 10 seconds")}));
    EXPECT_EQ(window.lblMessage->text(), QStringLiteral("Time: 20 seconds"));
    EXPECT_FALSE(window.tmr->IsCounting());
}

} // namespace
} // namespace radiotest
