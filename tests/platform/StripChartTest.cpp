/*
 * Exercises platform::Strip, a time chart with numbered traces, through its public calls and the
 * pixels it paints. Colour, style and visibility go to the trace chosen last with SetCurrentTrace,
 * whereas AddPoint names its trace itself. The tests build traces with setUpGroup, fix the axes
 * with setPeriod, add points and then compare labels, positions or colours in a picture. The
 * refused calls must return false, fill in a vb::Err and leave the chart as it was.
 */
#include "ControlPictures.h"
#include "platform/ControlErrors.h"
#include "platform/Vb.h"
#include "platform/ui/ColorRef.h"
#include "platform/ui/Strip.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The day stops at 23:59, so the span is 1439 of 1440 minutes and the following midnight gets no
// label.
const QDateTime kDayStart(QDate(2009, 7, 5), QTime(0, 0));
const QDateTime kDayEnd(QDate(2009, 7, 5), QTime(23, 59));

// Set up as the graph window does: value trace, then its hidden high and low threshold traces.
void setUpGroup(platform::Strip& chart, int first, quint32 colour)
{
    for (int i = 0; i < 3; ++i) {
        const int trace = first + i;
        // A new chart already has trace 0, so only later traces raise the count: first = 0 ends
        // with 3 traces, and a following first = 3 ends with 6. A failed ASSERT leaves this helper
        // but not the calling test.
        if (trace > 0) {
            ASSERT_TRUE(chart.SetTraceCount(chart.TraceCount() + 1));
        }
        // The setters below act on the current trace, so this selection has to come first.
        ASSERT_TRUE(chart.SetCurrentTrace(trace));
        chart.SetTraceVisible(i == 0);
        chart.SetTraceStyle(i == 0 ? 2 : platform::Strip::kThresholdStyle);
        chart.SetTraceColor(colour + quint32(i) * 10000);
    }
}

void setPeriod(platform::Strip& chart, const QDateTime& start, const QDateTime& end, double low, double high)
{
    // The span is counted in days: the 86,340,000 ms from 00:00 to 23:59 divided by 86,400,000
    // give about 0.9993. The start is not set here; it follows from the end less this span.
    ASSERT_TRUE(chart.SetTimeSpan(start.msecsTo(end) / 86400000.0));
    chart.SetTimeEnd(end);
    chart.SetValueMax(high);
    chart.SetValueMin(low);
}

// Adds up the differences of the three channels, so blended pixels can still match: (240, 12, 12)
// is 15 + 12 + 12 = 39 away from pure red and counts as near, while a sum of 40 does not.
bool near(const QColor& a, const QColor& b)
{
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) < 40;
}

} // namespace

TEST(Strip, TracesKeepTheirColourAndVisibility)
{
    platform::Strip chart;
    EXPECT_EQ(chart.TraceCount(), 1);
    setUpGroup(chart, 0, 20000);
    setUpGroup(chart, 3, 70001);
    ASSERT_EQ(chart.TraceCount(), 6);
    const quint32 colours[] = {20000, 30000, 40000, 70001, 80001, 90001};
    for (int trace = 0; trace < 6; ++trace) {
        ASSERT_TRUE(chart.SetCurrentTrace(trace));
        EXPECT_EQ(chart.TraceColor(), colours[trace]) << trace;
        EXPECT_EQ(chart.TraceVisible(), trace % 3 == 0) << trace;
        EXPECT_EQ(chart.TraceStyle(), trace % 3 == 0 ? 2 : 4) << trace;
    }
    // The legend's toggle: hide, read back, show again with the colour read back.
    chart.SetCurrentTrace(3);
    chart.SetTraceVisible(!chart.TraceVisible());
    EXPECT_FALSE(chart.TraceVisible());
    chart.SetCurrentTrace(0);
    EXPECT_TRUE(chart.TraceVisible()) << "each trace its own";
    chart.SetCurrentTrace(3);
    chart.SetTraceVisible(true);
    EXPECT_EQ(chart.TraceColor(), 70001u);

    vb::Err err;
    EXPECT_FALSE(chart.SetCurrentTrace(6, &err));
    EXPECT_EQ(err.number, vb::errInvalidPropertyValue);
    EXPECT_EQ(chart.CurrentTrace(), 3);
    // Both refusals give the same number, so without this reset the second check could pass on
    // what the first one left behind.
    err.clear();
    EXPECT_FALSE(chart.SetTraceCount(0, &err));
    EXPECT_EQ(err.number, vb::errInvalidPropertyValue);
    EXPECT_EQ(chart.TraceCount(), 6);
    // Traces 0 and 1 remain; the current trace was 3 and is pulled back to the last one left.
    ASSERT_TRUE(chart.SetTraceCount(2));
    EXPECT_EQ(chart.CurrentTrace(), 1) << "the current trace stays within the chart";
}

TEST(Strip, ShowsTheSpanEndingAtTheTimeEndAndTheValuesBetweenMinimumAndMaximum)
{
    platform::Strip chart;
    chart.resize(600, 360);
    setUpGroup(chart, 0, 255); // red values
    setPeriod(chart, kDayStart, kDayEnd, 45, 55);
    // The selector decides which text SetCaption writes: 0 the chart title, 1 the caption of the
    // value axis.
    chart.SetCaptionSelector(0);
    chart.SetCaption(QStringLiteral("Rivlo Log graph"));
    chart.SetCaptionSelector(1);
    chart.SetCaption(QStringLiteral("M³"));

    EXPECT_EQ(chart.TimeStart(), kDayStart);
    const QStringList times = chart.TimeLabels();
    // Ticks at round hours and values; the date once, under the first time of the day.
    EXPECT_EQ(times, (QStringList{"12:00 AM\n7/5/2009", "6:00 AM", "12:00 PM", "6:00 PM"}));
    EXPECT_EQ(chart.ValueLabels(), (QStringList{"46", "48", "50", "52", "54"}));
    EXPECT_EQ(chart.ChartTitle(), QStringLiteral("Rivlo Log graph"));
    EXPECT_EQ(chart.ValueAxisCaption(), QStringLiteral("M³"));

    // The corners of the plot are the ends of both axes.
    const QRect plot = chart.PlotArea();
    EXPECT_EQ(chart.Position(kDayStart, 45), QPointF(plot.left(), plot.bottom()));
    EXPECT_EQ(chart.Position(kDayEnd, 55), QPointF(plot.right(), plot.top()));

    const QDateTime noon(QDate(2009, 7, 5), QTime(12, 0));
    ASSERT_TRUE(chart.AddPoint(0, kDayStart.addSecs(3600), 50));
    ASSERT_TRUE(chart.AddPoint(0, noon, 54));
    ASSERT_TRUE(chart.AddPoint(0, kDayEnd.addSecs(-3600), 46));
    ASSERT_TRUE(chart.AddPoint(0, kDayStart.addDays(-1), 50)); // before the span: not shown
    ASSERT_TRUE(chart.AddPoint(1, noon, 52));                  // a hidden threshold trace
    chart.SetCurrentTrace(2);                                  // a shown one, dashed
    chart.SetTraceVisible(true);
    for (const QDateTime& at : {kDayStart.addSecs(3600), noon, kDayEnd.addSecs(-3600)})
        ASSERT_TRUE(chart.AddPoint(2, at, 47));
    // Storing and drawing are separate: the point of the day before counts here although it lies
    // outside the span.
    EXPECT_EQ(chart.PointCount(0), 4);
    const QImage shown = controlpictures::saved(chart, QStringLiteral("strip"));
    const QColor red(255, 0, 0);
    EXPECT_TRUE(near(shown.pixelColor(chart.Position(noon, 54).toPoint()), red));
    EXPECT_TRUE(near(shown.pixelColor(chart.Position(kDayEnd.addSecs(-3600), 46).toPoint()), red));
    EXPECT_FALSE(near(shown.pixelColor(chart.Position(noon, 52).toPoint()), QColor(0x20, 0x75, 0)))
        << "the hidden trace draws nothing";
    // A line from the point of the day before to the one at 01:00 would cross the left axis at
    // value 50, so a pixel column beside the plot is searched for red.
    for (int y = 0; y < chart.height(); ++y)
        ASSERT_FALSE(near(shown.pixelColor(plot.left() - 3, y), red))
            << "nothing left of the plot, row " << y;
}

TEST(Strip, ClearRemovesEveryPointAndKeepsTheTraces)
{
    platform::Strip chart;
    chart.resize(400, 300);
    setUpGroup(chart, 0, 255);
    setPeriod(chart, kDayStart, kDayEnd, 0, 10);
    for (int hour = 1; hour < 23; ++hour) {
        ASSERT_TRUE(chart.AddPoint(0, kDayStart.addSecs(hour * 3600), hour % 10));
        ASSERT_TRUE(chart.AddPoint(1, kDayStart.addSecs(hour * 3600), 8));
    }
    chart.Clear();
    EXPECT_EQ(chart.PointCount(0), 0);
    EXPECT_EQ(chart.PointCount(1), 0);
    EXPECT_EQ(chart.TraceCount(), 3);
    chart.SetCurrentTrace(0);
    EXPECT_EQ(chart.TraceColor(), 255u);
    const QImage shown = controlpictures::saved(chart, QStringLiteral("strip-cleared"));
    const QRect plot = chart.PlotArea();
    // QRect's bottom() and right() are the last row and column inside it, hence <= in both loops.
    for (int y = plot.top(); y <= plot.bottom(); ++y)
        for (int x = plot.left(); x <= plot.right(); ++x)
            ASSERT_FALSE(near(shown.pixelColor(x, y), QColor(255, 0, 0))) << x << "," << y;
}

TEST(Strip, BadArgumentsAddOrChangeNothing)
{
    platform::Strip chart;
    setPeriod(chart, kDayStart, kDayEnd, -1, 2);
    struct Case
    {
        const char* what;
        int trace;
        QDateTime time;
        double value;
    };
    // One trace exists, so index 1 is already out of range. Each case breaks one argument and
    // keeps the others valid, which ties a refusal to that argument.
    const Case cases[] = {{"trace below 0", -1, kDayStart, 1},
                          {"trace beyond the count", 1, kDayStart, 1},
                          {"no time", 0, QDateTime(), 1},
                          {"no number", 0, kDayStart, std::nan("")}};
    for (const Case& c : cases) {
        vb::Err err;
        EXPECT_FALSE(chart.AddPoint(c.trace, c.time, c.value, &err)) << c.what;
        EXPECT_EQ(err.number, vb::errInvalidCall) << c.what;
    }
    EXPECT_EQ(chart.PointCount(0), 0);
    for (double span : {std::nan(""), double(INFINITY)}) {
        vb::Err err;
        EXPECT_FALSE(chart.SetTimeSpan(span, &err));
        EXPECT_EQ(err.number, vb::errInvalidPropertyValue);
    }
    EXPECT_NEAR(chart.TimeSpan(), 1439.0 / 1440.0, 1e-12);
    // A span of 0 or below is a period without time: taken, with no time label on the axis.
    for (double span : {0.0, -1.0}) {
        EXPECT_TRUE(chart.SetTimeSpan(span)) << span;
        EXPECT_EQ(chart.TimeSpan(), span);
        EXPECT_TRUE(chart.TimeLabels().isEmpty()) << span;
    }
    // The loop left the span at -1; restoring it puts the point added below, one minute after the
    // start, inside the period again.
    ASSERT_TRUE(chart.SetTimeSpan(1439.0 / 1440.0));
    vb::Err err;
    EXPECT_FALSE(chart.SetCaptionSelector(2, &err));
    EXPECT_EQ(chart.CaptionSelector(), 0);
    // A value axis without extent still draws.
    chart.SetValueMax(0);
    chart.SetValueMin(0);
    chart.resize(300, 200);
    ASSERT_TRUE(chart.AddPoint(0, kDayStart.addSecs(60), 0));
    controlpictures::shown(chart);
    // With both ends at 0 the axis is widened by 1 each way, which gives labels from -1 to 1 in
    // steps of 0.5.
    EXPECT_EQ(chart.ValueLabels(), (QStringList{"-1", "-0.5", "0", "0.5", "1"}));
}
