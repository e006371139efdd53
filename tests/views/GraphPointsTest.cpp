/*
 * Checks the list of points behind a graph curve: it keeps insertion order, holds the points
 * themselves rather than copies, and answers a position outside the list with null and one error
 * record. Each test puts a fake error display in place before it uses a list, so that records are
 * caught and can be counted.
 */
#include "platform/Vb.h"
#include "support/FakeErrorDisplay.h"
#include "support/TestEnvironment.h"
#include "views/colPoints.h"

#include <gtest/gtest.h>

namespace {

PointRef Point(const QVariant& x, const QVariant& y)
{
    auto point = std::make_shared<clsPoint>();
    point->setX(x);
    point->setY(y);
    return point;
}

TEST(GraphPoints, PointsKeepTheirInsertionOrderAndAreHeldThemselves)
{
    testsupport::FakeErrorDisplay display;
    colPoints curve;
    EXPECT_EQ(curve.Count(), 0);
    EXPECT_TRUE(curve.NewEnum().isEmpty());
    EXPECT_TRUE(vb::IsEmpty(clsPoint().X()) && vb::IsEmpty(clsPoint().Y()));

    const PointRef p1 = Point(QStringLiteral("7/5/2009 1:00:00 AM"), 1.5);
    const PointRef p2 = Point(QStringLiteral("7/5/2009 2:00:00 AM"), 2.5);
    const PointRef p3 = Point(QStringLiteral("7/5/2009 3:00:00 AM"), 3.5);
    for (const PointRef& p : {p1, p2, p3})
        EXPECT_EQ(curve.Insert(p), nullptr) << "Insert hands back the empty reference";
    ASSERT_EQ(curve.Count(), 3);
    EXPECT_EQ(curve.NewEnum(), (QList<PointRef>{p1, p2, p3}));
    EXPECT_EQ(curve.points(), (QList<PointRef>{p1, p2, p3}));
    // Positions count from 1, while the QList beside it counts from 0.
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(curve.Item(i), (QList<PointRef>{p1, p2, p3}).at(i - 1)) << i;

    curve.Insert(p2);
    EXPECT_EQ(curve.Count(), 4) << "the same point inserted twice counts twice";
    // Positions 2 and 4 hold the same object, so one change must show at both.
    p2->setY(9.0);
    EXPECT_EQ(curve.Item(4)->Y(), QVariant(9.0));
    EXPECT_EQ(curve.Item(2)->Y(), QVariant(9.0));
    EXPECT_TRUE(display.shown.isEmpty());
}

TEST(GraphPoints, APositionOutsideTheListShowsOneRecordOfItem)
{
    // With two points the valid positions are 1 and 2; these are the neighbours on either side and
    // a negative one.
    for (int position : {0, 3, -1}) {
        SCOPED_TRACE(position);
        // A new display for each position keeps the count of records at one.
        testsupport::FakeErrorDisplay display;
        colPoints curve;
        curve.Insert(Point(1, 2));
        curve.Insert(Point(3, 4));
        EXPECT_EQ(curve.Item(position), nullptr);
        ASSERT_EQ(display.shown.size(), 1);
        ASSERT_EQ(display.shown.at(0).size(), 1);
        const testsupport::ShownError& record = display.shown.at(0).at(0);
        EXPECT_EQ(record.module, "colPoints");
        EXPECT_EQ(record.procedure, "Item");
        EXPECT_EQ(record.number, vb::errSubscript);
        EXPECT_EQ(curve.Count(), 2);
    }
}

} // namespace
