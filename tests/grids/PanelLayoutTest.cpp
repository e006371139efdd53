// The layout of the data-management panels: the cells in rows and columns of the scroller, and
// the view instances held only for the band in or just above the window, loaded, bound and
// unloaded as the user scrolls and the scroll bar rests (on the test clock).
#include "DataManagementFixture.h"

#include "mainwindow/ControlGeometry.h"
#include "platform/ui/Twips.h"
#include "views/uclRivlogui.h"
#include "views/uclScroller.h"

#include <QCheckBox>
#include <QScrollBar>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace gridtest {

namespace {

class PanelLayout : public DataManagementTest
{
protected:
    void AddModules(int panel, int count) { AddMemoryModules(panel, count); }

    uclScroller* ScrollerOf(int panel) const
    {
        return qobject_cast<uclScroller*>(panels->Scroller(panel)->Widget());
    }

    // The control indexes that must have a view: 0, and each cell in the window or at most 300
    // twips above it.
    QSet<qint32> Band(int panel) const
    {
        QSet<qint32> band{0};
        const double height = panels->Scroller(panel)->ScaleHeight();
        for (const DMObjectRef& object : panels->Objects(panel)->NewEnum())
            if (object->Top() + object->Height() >= -300 && object->Top() <= height)
                band.insert(object->controlIndex());
        return band;
    }
    QSet<qint32> Loaded(int panel) const
    {
        QSet<qint32> loaded;
        for (const DMObjectRef& object : panels->Objects(panel)->NewEnum()) {
            const bool viewed = panels->View(panel, object->controlIndex()) != nullptr;
            EXPECT_EQ(object->HasControl(), viewed) << object->controlIndex();
            if (viewed) loaded.insert(object->controlIndex());
        }
        return loaded;
    }
    // The shown instances among the loaded ones.
    QSet<qint32> Shown(int panel) const
    {
        QSet<qint32> shown;
        for (qint32 index : Loaded(panel))
            if (!panels->View(panel, index)->Widget()->isHidden()) shown.insert(index);
        return shown;
    }
    // Moves the bar to the value that scrolls the contents down by that many twips, then lets it
    // rest.
    void ScrollTo(int panel, double distance, bool rest = true)
    {
        uclScroller* scroller = ScrollerOf(panel);
        const int value = std::min(32767, int(std::lround(distance / scroller->TwipsPerUnit())));
        scroller->vscScroller()->setValue(value);
        if (rest) testsupport::clock().advance(500);
    }
    // Instance 0 resized, as the layout reads the cell size from it.
    void SizeFirstView(int panel, float width, float height)
    {
        QWidget* first = panels->View(panel, 0)->Widget();
        controlgeometry::Move(first, controlgeometry::Left(first), controlgeometry::Top(first), width,
                              height);
    }
    // The scroller's usable width set to that many twips, and its height.
    void SizeScroller(int panel, double scaleWidth, float height)
    {
        uclScroller* scroller = ScrollerOf(panel);
        const float bar = float(twips::Width(scroller->vscScroller()));
        controlgeometry::Move(scroller, 120, 2300, float(scaleWidth) + bar, height);
        scroller->Refresh();
        ASSERT_EQ(scroller->ScaleWidth(), scaleWidth);
    }
    QStringList Cells(int panel) const
    {
        QStringList cells;
        for (const DMObjectRef& object : panels->Objects(panel)->NewEnum())
            cells.append(QStringLiteral("(%1, %2)").arg(object->Left()).arg(object->Top()));
        return cells;
    }
};

TEST_F(PanelLayout, TheCellsFillTheRowsOfTheScrollerWith300TwipsBetweenThem)
{
    ShowPanel(kTank);
    AddModules(kTank, 3);
    ASSERT_TRUE(Build());
    SizeFirstView(kTank, 2700, 1500);
    SizeScroller(kTank, 9000, 3000);
    panels->InitLumoXPosition(kTank);
    EXPECT_EQ(Cells(kTank), (QStringList{"(300, 300)", "(3300, 300)", "(300, 2100)"}));
    EXPECT_EQ(ScrollerOf(kTank)->ScrollRange(), 3900 - 3000) << "a content 3900 twips high";
    EXPECT_EQ(ScrollerOf(kTank)->TopPosition(), 0);
}

TEST_F(PanelLayout, ExactlyOneRowOfCellsEndsAMarginBelowThem)
{
    ShowPanel(kTank);
    AddModules(kTank, 2);
    ASSERT_TRUE(Build());
    SizeFirstView(kTank, 2700, 1500);
    SizeScroller(kTank, 9000, 1005);
    panels->InitLumoXPosition(kTank);
    EXPECT_EQ(Cells(kTank), (QStringList{"(300, 300)", "(3300, 300)"}));
    EXPECT_EQ(ScrollerOf(kTank)->ScrollRange(), 300 + 1500 + 300 - 1005);
}

TEST_F(PanelLayout, AScrollerNarrowerThanOneCellHasOneColumn)
{
    ShowPanel(kTank);
    AddModules(kTank, 3);
    ASSERT_TRUE(Build());
    SizeFirstView(kTank, 2700, 1500);
    SizeScroller(kTank, 1995, 3000);
    panels->InitLumoXPosition(kTank);
    EXPECT_EQ(Cells(kTank), (QStringList{"(300, 300)", "(300, 2100)", "(300, 3900)"}));
}

TEST_F(PanelLayout, AnEmptyPanelScrollsNothingAndLoadsNothing)
{
    ShowPanel(kTank);
    AddModules(kPulse, 1);
    ASSERT_TRUE(Build());
    EXPECT_EQ(ScrollerOf(kTank)->ScrollRange(), 0);
    EXPECT_TRUE(ScrollerOf(kTank)->vscScroller()->isHidden());
    EXPECT_EQ(panels->LoadedViewCount(kTank), 1);
    EXPECT_TRUE(panels->View(kTank, 0)->Widget()->isHidden());
    // The handlers of an index beyond the six do nothing.
    panels->uclScroller_Resize(6);
    panels->uclScroller_Scroll(6);
    panels->uclScroller_Scroll(-1);
}

TEST_F(PanelLayout, AScreenfulOfHundredsHoldsOnlyTheBandOfTheWindow)
{
    AddModules(kPulse, 300);
    for (int panel = kLogger; panel <= kTank; ++panel)
        AddModules(panel, 20);
    ASSERT_TRUE(Build());
    for (int panel = 0; panel < 6; ++panel) {
        ASSERT_EQ(panels->Objects(panel)->Count(), panel == kPulse ? 300 : 20);
        EXPECT_EQ(Loaded(panel), Band(panel)) << panel;
    }
    const QList<DMObjectRef> objects = panels->Objects(kPulse)->NewEnum();
    const QSet<qint32> firstBand = Loaded(kPulse);
    ASSERT_GT(firstBand.size(), 3);
    ASSERT_LT(firstBand.size(), 30);
    SaveMode(QStringLiteral("frmParameters-data-management"));

    // One module of the first band is ticked, given a status and a counter box ticked by hand.
    const qint32 marked = *std::max_element(firstBand.begin(), firstBand.end());
    auto* markedView = qobject_cast<uclRivlogui*>(panels->View(kPulse, marked)->Widget());
    ASSERT_NE(markedView, nullptr);
    markedView->NameBox()->click();
    panels->View(kPulse, marked)->SetStatus(QStringLiteral("Seen by hand"));
    markedView->CounterBox(1)->setChecked(true);
    ASSERT_TRUE(objects[marked]->Selected());
    const QString counters = markedView->CountersChecked();
    ASSERT_EQ(counters, QStringLiteral("0100"));

    // Down screen by screen: the old band goes once the bar rests, the new one comes. A band is
    // at most the rows that meet the window or the 300 twips above it, and instance 0.
    const double screen = panels->Scroller(kPulse)->ScaleHeight();
    const double row = objects[0]->Height() + 300;
    int columns = 0;
    for (const DMObjectRef& object : objects)
        if (object->Top() == objects[0]->Top()) ++columns;
    const int most = (int(std::floor((screen + 300 + objects[0]->Height()) / row)) + 1) * columns + 1;
    QSet<qint32> previous = firstBand;
    int screens = 0;
    for (double distance = screen; screens < 200; distance += screen, ++screens) {
        ScrollTo(kPulse, distance, false);
        EXPECT_EQ(Loaded(kPulse), previous) << "nothing loads before the bar rests";
        testsupport::clock().advance(500);
        const QSet<qint32> band = Loaded(kPulse);
        EXPECT_EQ(band, Band(kPulse)) << distance;
        EXPECT_LE(band.size(), most);
        EXPECT_TRUE(band.contains(0)) << "the first module keeps instance 0";
        for (qint32 index : band)
            if (index != 0) {
                EXPECT_FALSE(panels->View(kPulse, index)->Widget()->isHidden());
            }
        if (ScrollerOf(kPulse)->vscScroller()->value() == 32767) break;
        previous = band;
    }
    EXPECT_TRUE(Loaded(kPulse).contains(299)) << "the end was reached";
    EXPECT_FALSE(objects[marked]->HasControl());
    EXPECT_EQ(panels->View(kPulse, 0)->FamilyObject(), objects[0]->LumoX());

    // Back to a band that holds the marked module, below the very top: it is loaded anew.
    ScrollTo(kPulse, objects[marked]->Top() - objects[0]->Top() + 300 - 100);
    ASSERT_TRUE(objects[marked]->HasControl());
    auto* reloaded = qobject_cast<uclRivlogui*>(panels->View(kPulse, marked)->Widget());
    ASSERT_NE(reloaded, nullptr);
    EXPECT_NE(reloaded, markedView);
    EXPECT_TRUE(reloaded->Selected());
    EXPECT_TRUE(reloaded->NameBox()->isChecked());
    EXPECT_EQ(reloaded->GetStatus(), QStringLiteral("Seen by hand"));
    EXPECT_EQ(reloaded->CountersChecked(), counters);

    // At the very top the views of the cells that left the window are hidden, not unloaded.
    const QSet<qint32> beforeTop = Loaded(kPulse);
    ScrollTo(kPulse, 0);
    EXPECT_EQ(Shown(kPulse), firstBand);
    EXPECT_EQ(Loaded(kPulse), beforeTop + firstBand);
    for (qint32 index : beforeTop - firstBand)
        EXPECT_TRUE(panels->View(kPulse, index)->Widget()->isHidden()) << index;
}

TEST_F(PanelLayout, ScrollChangesWithinHalfASecondMoveTheBandOnce)
{
    AddModules(kPulse, 60);
    ASSERT_TRUE(Build());
    const double screen = panels->Scroller(kPulse)->ScaleHeight();
    const QSet<qint32> first = Loaded(kPulse);
    for (int step = 1; step <= 3; ++step) {
        ScrollTo(kPulse, step * screen, false);
        testsupport::clock().advance(300);
        EXPECT_EQ(Loaded(kPulse), first) << step;
    }
    testsupport::clock().advance(200);
    EXPECT_EQ(Loaded(kPulse), Band(kPulse));
    EXPECT_NE(Loaded(kPulse), first);
}

TEST_F(PanelLayout, ResizingAScrollerLaysItsPanelOutAgainFromTheTop)
{
    AddModules(kPulse, 40);
    ASSERT_TRUE(Build());
    ScrollTo(kPulse, 3 * panels->Scroller(kPulse)->ScaleHeight());
    ASSERT_LT(ScrollerOf(kPulse)->TopPosition(), 0);
    uclScroller* scroller = ScrollerOf(kPulse);
    controlgeometry::Move(scroller, 120, 2300, 6000, controlgeometry::Height(scroller));
    QCoreApplication::processEvents();
    EXPECT_EQ(scroller->TopPosition(), 0);
    const QList<DMObjectRef> objects = panels->Objects(kPulse)->NewEnum();
    EXPECT_EQ(objects[0]->Top(), 300);
    EXPECT_EQ(objects[1]->Left(), 300) << "one column in 6000 twips";
    EXPECT_EQ(Shown(kPulse), Band(kPulse)) << "the others are hidden, as at every return to the top";
}

} // namespace

} // namespace gridtest
