// The two splitters of the network page dragged with the mouse, and the layout on resize.
#include "MainWindowFixture.h"

#include "support/FakeErrorDisplay.h"

#include "mainwindow/mdlMainStartup.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TreeView.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>

namespace mainwindowtest {
namespace {

// Drives the two splitter bars with synthetic mouse events and checks the stored bar positions,
// the bar's opacity and the places of the controls around it. Positions are in twips, 15 to a
// pixel. A test presses, moves and releases on a bar: the moves change the bar and its stored
// position, and the release lays the other controls out. SetUp starts each test from bars at 5000
// and 4000, and LayOutAt puts them elsewhere without a drag.
class Splitters : public MainWindowTest
{
protected:
    // The bar positions are set before the window is shown, so the layout the tests start from
    // already has them. W and H are read afterwards, because the frame has its real size only
    // then.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(SetUpControls());
        frm->setPosVerticalBar(5000);
        frm->setPosHorizontalBar(4000);
        ASSERT_NO_FATAL_FAILURE(ShowWithClientArea(9600, 7200));
        W = frm->frameGeometry().width() * 15;
        H = frm->frameGeometry().height() * 15;
    }

    // One mouse event on the bar, the pointer in twips from the bar's top-left corner.
    static void Send(QLabel* bar, QEvent::Type type, float x, float y, Qt::MouseButton button,
                     Qt::MouseButtons held)
    {
        // Qt wants pixels, so twips are divided by 15: 450 becomes 30. sendEvent delivers at once,
        // so a test can check the result on its next line.
        const QPointF at(x / 15.0, y / 15.0);
        QMouseEvent event(type, at, bar->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(bar, &event);
    }
    static void Press(QLabel* bar, Qt::MouseButton button = Qt::LeftButton)
    {
        Send(bar, QEvent::MouseButtonPress, 30, 30, button, button);
    }
    static void Move(QLabel* bar, float x, float y, Qt::MouseButtons held = Qt::LeftButton)
    {
        Send(bar, QEvent::MouseMove, x, y, Qt::NoButton, held);
    }
    static void Release(QLabel* bar, float x, float y, Qt::MouseButton button = Qt::LeftButton)
    {
        Send(bar, QEvent::MouseButtonRelease, x, y, button, Qt::NoButton);
    }
    // The filled background is how the tests see that a drag is in progress: on from the press to
    // the release that ends it.
    static bool Opaque(const QLabel* bar) { return bar->autoFillBackground(); }

    // The window laid out again with the bar where it is now.
    void LayOutAt(qint32 vertical, qint32 horizontal)
    {
        frm->setPosVerticalBar(vertical);
        frm->setPosHorizontalBar(horizontal);
        frm->Form_Resize();
    }

    // In twips including the frame, since the limits of the bars are tested as shares of this
    // size. A test that resizes the window must read it again.
    int W = 0; // the window's outer size in twips
    int H = 0;
    testsupport::FakeErrorDisplay display;
};

// Each move adds its own x to the bar's left edge, without subtracting the 30 of the press: 5000 +
// 300 + 450 = 5750. The release adds nothing and lays out around 5750, the tree ending 100 before
// it (5650) and the grid starting 130 after it (5880).
TEST_F(Splitters, TheVerticalBarMovesAloneUntilItsRelease)
{
    QLabel* bar = frm->lblResizeVertical;
    ASSERT_EQ(PlaceOf(bar).left, 5000);
    const Place tree = PlaceOf(frm->treEquipements);
    EXPECT_FALSE(Opaque(bar));
    Press(bar);
    EXPECT_TRUE(Opaque(bar));
    Move(bar, 300, 30);
    Move(bar, 450, 30);
    EXPECT_EQ(PlaceOf(bar).left, 5750);
    EXPECT_EQ(frm->PosVerticalBar(), 5750);
    EXPECT_EQ(PlaceOf(frm->treEquipements), tree) << "nothing else moves while dragging";
    SaveShot(frm.get(), QStringLiteral("SplitterDragged"));
    Release(bar, 0, 30);
    EXPECT_FALSE(Opaque(bar));
    EXPECT_EQ(PlaceOf(frm->treEquipements).width, 5650) << "laid out at the release";
    EXPECT_EQ(PlaceOf(frm->msgRepeteursAffectes).left, 5880);
    EXPECT_TRUE(display.shown.isEmpty());
}

TEST_F(Splitters, TheVerticalBarStopsShortOfTenAndNinetyPercentOfTheWidth)
{
    // A width of a whole number of tenths puts 10 % and 90 % on whole pixels.
    if (W % 10 != 0) {
        // W is 15 times the pixel width, so it divides by 10 when that width is even, and one more
        // pixel is enough: 641 gives 9615, 642 gives 9630.
        frm->resize(frm->width() + 1, frm->height());
        QApplication::processEvents();
        W = frm->frameGeometry().width() * 15;
    }
    ASSERT_EQ(W % 10, 0);
    QLabel* bar = frm->lblResizeVertical;
    // The limits themselves are refused. From W / 10 + 540 a move of -540 lands on 10 % and is
    // dropped, while -525 stops one pixel short of it and counts. A move of -1000 is dropped
    // whole, not shortened to the limit.
    const struct
    {
        int start;   // the bar's left edge
        float moveX; // one move
        bool moves;
    } kCases[] = {
        {W / 10 + 540, -540, false},   {W / 10 + 540, -525, true},   {9 * W / 10 - 540, 540, false},
        {9 * W / 10 - 540, 525, true}, {W / 10 + 540, -1000, false}, {9 * W / 10 - 540, 1000, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.start);
        SCOPED_TRACE(c.moveX);
        LayOutAt(c.start, 4000);
        ASSERT_EQ(PlaceOf(bar).left, c.start);
        Press(bar);
        Move(bar, c.moveX, 30);
        EXPECT_EQ(PlaceOf(bar).left, c.moves ? c.start + c.moveX : c.start);
        EXPECT_EQ(frm->PosVerticalBar(), c.moves ? qint32(c.start + c.moveX) : c.start);
        // Ends the drag, so the next case starts with a bar at rest.
        Release(bar, 0, 30);
    }
}

TEST_F(Splitters, TheHorizontalBarStopsShortOfNinetyPercentOfTheHeight)
{
    // A height of a whole number of tenths puts 90 % on a whole pixel.
    if (H % 10 != 0) {
        frm->resize(frm->width(), frm->height() + 1);
        QApplication::processEvents();
        H = frm->frameGeometry().height() * 15;
    }
    ASSERT_EQ(H % 10, 0);
    QLabel* bar = frm->lblResizeHorizontal;
    const int start = 9 * H / 10 - 300;
    LayOutAt(5000, start);
    ASSERT_EQ(PlaceOf(bar).top, start);
    Press(bar);
    // Lands exactly on 90 % and is refused. The drag goes on, so the move of 285 after it still
    // counts from the unchanged start.
    Move(bar, 30, 300);
    EXPECT_EQ(PlaceOf(bar).top, start);
    EXPECT_EQ(frm->PosHorizontalBar(), start);
    Move(bar, 30, 285);
    EXPECT_EQ(PlaceOf(bar).top, start + 285);
    EXPECT_EQ(frm->PosHorizontalBar(), start + 285);
    Release(bar, 0, 0);
    EXPECT_FALSE(Opaque(bar));
}

TEST_F(Splitters, AMoveWithoutTheLeftButtonMovesNothing)
{
    for (QLabel* bar : {frm->lblResizeVertical, frm->lblResizeHorizontal}) {
        SCOPED_TRACE(bar->objectName().toStdString());
        const Place before = PlaceOf(bar);
        Press(bar, Qt::RightButton);
        EXPECT_TRUE(Opaque(bar)) << "any button makes it opaque";
        Move(bar, 450, 450, Qt::RightButton);
        // The left button held together with another does not drag either: the held buttons must
        // be the left one alone.
        Move(bar, 450, 450, Qt::LeftButton | Qt::RightButton);
        EXPECT_EQ(PlaceOf(bar), before);
        EXPECT_EQ(frm->PosVerticalBar(), 5000);
        EXPECT_EQ(frm->PosHorizontalBar(), 4000);
        // Only the left button's release ends the drag.
        Release(bar, 0, 0, Qt::RightButton);
        EXPECT_TRUE(Opaque(bar));
        Release(bar, 0, 0);
        EXPECT_FALSE(Opaque(bar));
    }
}

// The horizontal release pulled far to the side past the equipment tab strip's edges is ignored:
// the bar stays opaque and nothing is laid out.
TEST_F(Splitters, AHorizontalReleaseFarToTheSideIsIgnored)
{
    QLabel* bar = frm->lblResizeHorizontal;
    const Place strip = PlaceOf(frm->tabEquipmentChoice);
    // Keeps the left-hand cases apart from the small offsets near 0: even at a width of 1201 the
    // case 750 - width is -451.
    ASSERT_GT(strip.width, 1200);
    // The offsets count from the bar's left edge. With a strip 5000 wide, -4415 is ignored and
    // -4250 is laid out; on the right the turn lies between 750 and 585 short of the window's
    // width, less the strip's left.
    const struct
    {
        float x;
        bool ignored;
    } kCases[] = {
        {585 - strip.width, true},
        {-strip.width, true},
        {600 - strip.width + 150, false},
        {-15, false},
        {0, false},
        {15, false},
        {W - 585 - strip.left, true},
        {W - 600 - strip.left - 150, false},
        {float(W), true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.x);
        LayOutAt(5000, 4000);
        // Read after the layout at 4000, so an accepted release must shift the frame by exactly
        // the 600 of the move.
        const float infoTop = PlaceOf(frm->fraInfoEquipement).top;
        Press(bar);
        Move(bar, 30, 600);
        ASSERT_EQ(frm->PosHorizontalBar(), 4600);
        Release(bar, c.x, 30);
        EXPECT_EQ(Opaque(bar), c.ignored);
        EXPECT_EQ(PlaceOf(frm->fraInfoEquipement).top, c.ignored ? infoTop : infoTop + 600);
        // Ends the drag the ignored release left open; where the first release was accepted, it
        // changes nothing.
        Release(bar, 0, 30);
        EXPECT_FALSE(Opaque(bar));
    }
}

// The vertical bar has no such guard.
TEST_F(Splitters, AVerticalReleaseAnywhereLaysOut)
{
    QLabel* bar = frm->lblResizeVertical;
    Press(bar);
    Move(bar, 600, 30);
    // Far left of the window, yet the layout uses the bar's own 5600, not the pointer: 5600 - 100
    // = 5500.
    Release(bar, -9000, 30);
    EXPECT_FALSE(Opaque(bar));
    EXPECT_EQ(PlaceOf(frm->treEquipements).width, 5500);
}

TEST_F(Splitters, NoLayoutOnResizeWhileTheProgramStarts)
{
    const Place strip = PlaceOf(frm->tabModeChoice);
    ASSERT_EQ(strip.width, 9300);
    mdlMain::blnStartingUp = true;
    frm->resize(frm->width() + 40, frm->height() + 20);
    // The resize must be handled while the flag is still set, so the events are processed before
    // it is cleared.
    QApplication::processEvents();
    mdlMain::blnStartingUp = false;
    EXPECT_EQ(PlaceOf(frm->tabModeChoice), strip);
    // The width already includes the first 40 pixels, so this layout has to catch up on both
    // steps: 80 pixels wider and 20 higher than the strip's old place.
    frm->resize(frm->width() + 40, frm->height());
    QApplication::processEvents();
    EXPECT_EQ(PlaceOf(frm->tabModeChoice).width, 9300 + 80 * 15) << "laid out for the new size";
    EXPECT_EQ(PlaceOf(frm->tabModeChoice).height, 7100 + 20 * 15);
    EXPECT_TRUE(display.shown.isEmpty());
}

} // namespace
} // namespace mainwindowtest
