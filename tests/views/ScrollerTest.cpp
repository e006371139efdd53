// The scrolling container: its range from ScrollMax or from the controls inside, the steps of the
// bar, the contents moved by scrolling and brought back exactly at the top, and the one Scroll
// event after the bar has rested (on the test clock).
#include "platform/VbTimer.h"
#include "platform/ui/Twips.h"
#include "support/TestArtifacts.h"
#include "support/TestEnvironment.h"
#include "views/uclScroller.h"

#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace {

// ScrollMax less the inner height of 4500 is the distance to scroll, so the tests that set 9500
// have 5000 twips of travel. Another height in SetUp would change the numbers those tests expect.
class Scroller : public ::testing::Test
{
protected:
    // A scroller 6000 x 4500 twips (whole pixels) in a window of its own.
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        twips::Move(window.get(), 0, 0, 9000, 6000);
        // The window owns the scroller through Qt's parent link, and the scroller owns the labels
        // that Add makes, so neither raw pointer needs a delete.
        scroller = new uclScroller(window.get());
        twips::Move(scroller, 300, 300, 6000, 4500);
    }
    // A contained control at that top, 1500 twips high.
    QWidget* Add(int top, int height = 1500)
    {
        auto* control = new QLabel(QStringLiteral("cell"), scroller);
        twips::Move(control, 300, top, 2700, height);
        return control;
    }
    // Every range computation leaves the bar at 0 with this many steps.
    void ExpectRange(qint32 steps, qint32 small)
    {
        EXPECT_EQ(scroller->StepCount(), steps);
        EXPECT_EQ(scroller->vscScroller()->singleStep(), small);
        // A page is ten arrow steps: with 10 steps of 3276 units, one page covers 32760 of the
        // bar's 32767.
        EXPECT_EQ(scroller->vscScroller()->pageStep(), 10 * small);
        EXPECT_EQ(scroller->vscScroller()->minimum(), 0);
        EXPECT_EQ(scroller->vscScroller()->maximum(), 32767);
        EXPECT_EQ(scroller->vscScroller()->value(), 0);
    }

    std::unique_ptr<QWidget> window;
    uclScroller* scroller = nullptr;
};

TEST_F(Scroller, RefreshPutsTheBarAlongTheRightEdgeAndScaleWidthIsWhatIsLeftOfIt)
{
    scroller->Refresh();
    const QScrollBar* bar = scroller->vscScroller();
    EXPECT_EQ(twips::Left(bar) + twips::Width(bar), 6000);
    EXPECT_EQ(twips::Top(bar), 0);
    EXPECT_EQ(twips::Height(bar), 4500);
    EXPECT_GT(twips::Width(bar), 0);
    EXPECT_EQ(scroller->ScaleWidth(), 6000 - twips::Width(bar));
    EXPECT_EQ(scroller->ScaleHeight(), 4500);
}

TEST_F(Scroller, AnEmptyContainerHidesItsBarAndStaysAtTheTop)
{
    // 9000 would ask for 4500 twips of travel, but with no control inside there is nothing to
    // move: the bar hides and the small step falls to 1 instead of 3276.
    scroller->setScrollMax(9000);
    scroller->Refresh();
    EXPECT_TRUE(scroller->vscScroller()->isHidden());
    EXPECT_EQ(scroller->TopPosition(), 0);
    ExpectRange(10, 1);
}

TEST_F(Scroller, ContentsThatEndWithinTheViewHideTheBar)
{
    // In the second case 3000 + 1500 = 4500, the inner height itself, so an edge that just touches
    // the bottom still counts as inside.
    const struct
    {
        const char* what;
        int top, height;
    } cases[] = {{"ends above the bottom", 300, 1500}, {"ends exactly at the bottom", 3000, 1500}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget* control = Add(c.top, c.height);
        scroller->setScrollMax(4500); // no distance asked for: the range comes from the contents
        scroller->Refresh();
        EXPECT_TRUE(scroller->vscScroller()->isHidden());
        // Deleting the label also takes it off its parent, so the next case measures its own
        // control alone.
        delete control;
    }
}

TEST_F(Scroller, WithoutScrollMaxTheLowestControlGivesTheRangeWith120TwipsToSpare)
{
    Add(300);
    Add(3105); // ends 105 twips below the inner height
    scroller->Refresh();
    EXPECT_FALSE(scroller->vscScroller()->isHidden());
    ExpectRange(10, 3276);
    // The lowest edge is 3105 + 1500 = 4605, which is 105 past the view; the 120 to spare make
    // 225. The control at 300 ends at 1800 and does not count.
    EXPECT_EQ(scroller->ScrollRange(), 225);
    EXPECT_DOUBLE_EQ(scroller->TwipsPerUnit(), 225.0 / 10 / 3276);
}

TEST_F(Scroller, TheStepsFollowTheDistanceToScroll)
{
    // One control is needed, since an empty container gets no range. It ends at 1800, well inside
    // the view, so the range can come only from ScrollMax.
    Add(300);
    // The pairs stand on both sides of the distances where the count rises by ten: 8191 and 8192,
    // 24575 and 24576, 40958 and 40959. The small step is 32767 divided by the steps with the rest
    // dropped, as in 32767 / 30 = 1092.
    const struct
    {
        qint32 distance, steps, small;
    } cases[] = {{1, 10, 3276},     {8191, 10, 3276}, {8192, 20, 1638}, {24575, 20, 1638}, {24576, 30, 1092},
                 {40958, 30, 1092}, {40959, 40, 819}, {57342, 40, 819}, {420000, 270, 121}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        scroller->setScrollMax(c.distance + 4500);
        scroller->Refresh();
        ExpectRange(c.steps, c.small);
        EXPECT_DOUBLE_EQ(scroller->TwipsPerUnit(), double(c.distance) / c.steps / c.small);
    }
}

TEST_F(Scroller, AStepCountSetBeforeRefreshIsReplacedByTheRangesOwn)
{
    Add(300);
    scroller->setScrollStepsNr(77);
    // The distance is 9000 - 4500 = 4500, below 8192, hence 10 steps in place of the 77.
    scroller->setScrollMax(9000);
    scroller->Refresh();
    EXPECT_EQ(scroller->StepCount(), 10);
}

TEST_F(Scroller, AnArrowClickMovesTheContentsOneStepAndTheTopBringsThemBackExactly)
{
    QWidget* first = Add(300);
    QWidget* second = Add(7200);
    scroller->setScrollMax(9500); // 5000 twips to scroll
    scroller->Refresh();
    ASSERT_FALSE(scroller->vscScroller()->isHidden());

    // One arrow click is 3276 units, a tenth of the 5000 twips: the tops go from 300 to -200 and
    // from 7200 to 6700.
    scroller->vscScroller()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_NEAR(scroller->TopPosition(), -500, 1e-9);
    EXPECT_NEAR(scroller->ContainedTop(first), -200, 1e-9);
    EXPECT_NEAR(scroller->ContainedTop(second), 6700, 1e-9);
    // -200 falls between the pixel positions -210 and -195 at 15 twips a pixel, and the nearer one
    // is shown. ContainedTop keeps the unrounded position, so the rounding does not add up over
    // many moves.
    EXPECT_EQ(twips::Top(first), -195) << "shown on whole pixels";

    // Small steps that do not add up to whole twips, then the thumb at the end.
    for (int value : {1, 2, 7, 13, 32767}) {
        scroller->vscScroller()->setValue(value);
        EXPECT_NEAR(scroller->TopPosition(), -value * 5000.0 / 10 / 3276, 1e-6) << value;
    }
    // Ten steps of 3276 reach only 32760, so the last 7 units of the bar carry the contents about
    // 1 twip past 5000.
    EXPECT_NEAR(scroller->TopPosition(), -5000.0 * 32767 / 32760, 1e-6)
        << "the full range, with the division's rest";
    scroller->vscScroller()->setValue(0);
    // These checks are for equality, not nearness: a rest left over from the uneven moves above
    // would fail here.
    EXPECT_EQ(scroller->TopPosition(), 0);
    EXPECT_EQ(scroller->ContainedTop(first), 300);
    EXPECT_EQ(scroller->ContainedTop(second), 7200);
    EXPECT_EQ(twips::Top(first), 300);
}

TEST_F(Scroller, ANewRangeReturnsThePositionToTheTopWithoutMovingTheContents)
{
    QWidget* control = Add(300);
    Add(7200);
    scroller->setScrollMax(9500);
    scroller->Refresh();
    scroller->vscScroller()->setValue(3276);
    ASSERT_NEAR(scroller->TopPosition(), -500, 1e-9);
    // The second Refresh resets the position but leaves the control at -200, so a host that
    // refreshes a scrolled container has to place its controls anew.
    scroller->Refresh();
    EXPECT_EQ(scroller->TopPosition(), 0);
    EXPECT_NEAR(scroller->ContainedTop(control), -200, 1e-9) << "the host lays them out again";
}

TEST_F(Scroller, SeveralChangesWithinHalfASecondRaiseOneScrollHalfASecondAfterTheLast)
{
    Add(300);
    Add(7200);
    scroller->setScrollMax(9500);
    scroller->Refresh();
    window->show();
    QSignalSpy scrolled(scroller, &uclScroller::Scroll);
    // Each change comes 400 ms after the one before and starts the half second again, so 1200 ms
    // pass with no event. After the last change 400 + 99 = 499 ms is still too early, and 1 ms
    // more raises it.
    for (int value : {3276, 6552, 9828}) {
        scroller->vscScroller()->setValue(value);
        testsupport::clock().advance(400);
    }
    EXPECT_EQ(scrolled.count(), 0);
    testsupport::clock().advance(99);
    EXPECT_EQ(scrolled.count(), 0);
    testsupport::clock().advance(1);
    EXPECT_EQ(scrolled.count(), 1);
    testsupport::clock().advance(5000);
    EXPECT_EQ(scrolled.count(), 1) << "the rest is reported once";
    // A timer left enabled would go on ticking although the bar is at rest.
    EXPECT_FALSE(scroller->tmrScroll()->Enabled());
}

TEST_F(Scroller, AResizeLaysTheBarOutAgainThenTellsTheHost)
{
    Add(300);
    Add(7200);
    scroller->setScrollMax(9000);
    window->show();
    scroller->vscScroller()->setValue(3276);
    bool laidOut = false;
    // The state is read inside the handler, because a check after the event could not tell whether
    // the bar was laid out before or after the host was told.
    QObject::connect(scroller, &uclScroller::Resize, scroller, [&] {
        laidOut = twips::Height(scroller->vscScroller()) == 5010 && scroller->TopPosition() == 0;
    });
    // The spy starts after the window is shown, so only the resize below is counted.
    QSignalSpy resized(scroller, &uclScroller::Resize);
    twips::Move(scroller, 300, 300, 6000, 5010);
    QCoreApplication::processEvents();
    EXPECT_EQ(resized.count(), 1);
    EXPECT_TRUE(laidOut);
}

TEST_F(Scroller, ShownItTakesItsContainersBackground)
{
    QPalette palette = window->palette();
    // The colour is set after SetUp has made the scroller, so a colour read once in its
    // constructor would not match.
    palette.setColor(window->backgroundRole(), QColor(0x12, 0x34, 0x56));
    window->setPalette(palette);
    Add(300);
    Add(7200);
    scroller->setScrollMax(9000);
    ASSERT_TRUE(testsupport::saveArtifact(window.get(), QStringLiteral("uclScroller")));
    EXPECT_EQ(scroller->palette().color(scroller->backgroundRole()), QColor(0x12, 0x34, 0x56));
    EXPECT_FALSE(scroller->vscScroller()->isHidden());
}

} // namespace
