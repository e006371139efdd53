/*
 * Checks four painted indicator controls by the geometry and texts they report and by the pixels
 * they leave in a picture. The usual path is to size a control, set its scale or value, ask it
 * where the bar, needle, column or texts stand, and then look at those places in the image from
 * controlpictures::saved. Refused settings are checked by error number and, except for the slider,
 * by the earlier setting still being in force. The pinned locale outlives the control under test,
 * so the tests that change it end by pinning en_US again.
 */
#include "ControlPictures.h"
#include "platform/ControlErrors.h"
#include "platform/SystemLocale.h"
#include "platform/ui/AGauge.h"
#include "platform/ui/GSlider.h"
#include "platform/ui/Odometer.h"
#include "platform/ui/Percent.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QPalette>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// How many pixels of a row inside a rectangle have the colour.
int countOnRow(const QImage& image, const QRect& area, int y, const QColor& colour)
{
    int count = 0;
    // QRect::right() is the last column inside the rectangle, not one past it, so the loop has to
    // include it.
    for (int x = area.left(); x <= area.right(); ++x)
        count += image.pixelColor(x, y) == colour ? 1 : 0;
    return count;
}

} // namespace

// A quarter of 198 pixels is 49.5, which lround takes away from zero to 50, so the filled part
// ends in the middle of no pixel and the rounding direction matters.
TEST(Percent, AtTwentyFivePaintsAQuarterOfItsBar)
{
    platform::Percent gauge;
    gauge.resize(202, 24);
    ASSERT_TRUE(gauge.SetValue(25));
    EXPECT_EQ(gauge.Value(), 25);
    EXPECT_EQ(gauge.Text(), QStringLiteral("25%"));
    const QImage shown = controlpictures::saved(gauge, QStringLiteral("percent"));
    const QRect bar = gauge.BarRect();
    // The count below is written with 198, so the test stops here if the margins change; at a
    // width of 202 they take 4 pixels.
    ASSERT_EQ(bar.width(), 198);
    const QColor fill = gauge.palette().color(QPalette::Highlight);
    // The bar's top row lies above the text.
    EXPECT_EQ(countOnRow(shown, bar, bar.top(), fill), int(std::lround(198 * 0.25)));
    // The count does not tell where the filled pixels lie. The two end pixels do: filling starts
    // at the left and leaves the right end in the base colour.
    EXPECT_EQ(shown.pixelColor(bar.left(), bar.top()), fill);
    EXPECT_EQ(shown.pixelColor(bar.right(), bar.top()), gauge.palette().color(QPalette::Base));
}

TEST(Percent, ValuesOutsideTheScaleAreErrors)
{
    platform::Percent gauge;
    gauge.resize(102, 20);
    // The order matters: 12.5 comes last, and the refused values below are expected to leave it in
    // place. With a control 102 wide the bar has 98 pixels, so 12.5 gives 12.25, rounded to 12.
    const double good[] = {0, 100, 12.5};
    for (double v : good) {
        ASSERT_TRUE(gauge.SetValue(v)) << v;
        EXPECT_EQ(gauge.FilledRect().width(), int(std::lround(98 * v / 100))) << v;
    }
    // NaN compares false with everything, so a check of the form "below 0 or above 100" would let
    // it through; it needs a refusal of its own.
    const double bad[] = {-0.5, 100.5, std::nan("")};
    for (double v : bad) {
        vb::Err err;
        EXPECT_FALSE(gauge.SetValue(v, &err)) << v;
        EXPECT_EQ(err.number, vb::errInvalidPropertyValue) << v;
        EXPECT_EQ(gauge.Value(), 12.5) << v;
    }
}

// The locale is pinned after the value is set and changed between two calls of Text(), so the text
// has to be formed when it is asked for, not kept from SetValue.
TEST(Odometer, ShowsTheValueWithItsDecimals)
{
    struct Case
    {
        double value;
        int decimals;
        const char* en;
        const char* fr;
    };
    // Decimals are rounded, not cut: 1234.5678 with three becomes 1234.568 and -3.26 with one
    // becomes -3.3. Thousands get no separator in either locale.
    const Case cases[] = {
        {12.5, 2, "12.50", "12,50"}, {12.6, 0, "13", "13"},      {1234.5678, 3, "1234.568", "1234,568"},
        {0, 4, "0.0000", "0,0000"},  {-3.26, 1, "-3.3", "-3,3"}, {1234567, 0, "1234567", "1234567"},
    };
    for (const Case& c : cases) {
        platform::Odometer odometer;
        ASSERT_TRUE(odometer.SetDecimals(c.decimals));
        odometer.SetValue(c.value);
        platform::pinLocale(QStringLiteral("en_US"));
        EXPECT_EQ(odometer.Text(), QString::fromLatin1(c.en)) << c.value;
        platform::pinLocale(QStringLiteral("fr_FR"));
        EXPECT_EQ(odometer.Text(), QString::fromLatin1(c.fr)) << c.value;
    }
    platform::pinLocale(QStringLiteral("en_US"));
    platform::Odometer odometer;
    odometer.SetDecimals(2);
    odometer.SetValue(12.5);
    odometer.resize(odometer.sizeHint());
    controlpictures::saved(odometer, QStringLiteral("odometer"));
    // The nearest numbers outside the range at both ends; after each refusal the 2 set above must
    // remain.
    for (int bad : {-1, platform::Odometer::kMaxDecimals + 1}) {
        vb::Err err;
        EXPECT_FALSE(odometer.SetDecimals(bad, &err));
        EXPECT_EQ(err.number, vb::errInvalidPropertyValue);
        EXPECT_EQ(odometer.Decimals(), 2);
    }
}

// The angle is in degrees, counted anticlockwise from the right: 225 at the minimum, falling by
// 270 to -45 at the maximum. On the scale 4 to 20 the value 12 is (12 - 4) / 16 = 0.5 of the way,
// so 225 - 135 = 90, straight up.
TEST(AGauge, NeedleSweepsTheScaleAndStopsAtItsEnds)
{
    platform::AGauge gauge;
    gauge.resize(160, 160);
    ASSERT_TRUE(gauge.SetRange(4, 20));
    gauge.SetCaption(QStringLiteral("Current (mA)"));
    struct Case
    {
        double value;
        double angle;
    };
    // The last two values lie outside the scale: the needle stops at the nearer end while
    // NeedleValue() still returns what was set.
    const Case cases[] = {{4, 225}, {20, -45}, {12, 90}, {0, 225}, {25, -45}};
    for (const Case& c : cases) {
        gauge.SetNeedleValue(c.value);
        EXPECT_EQ(gauge.NeedleValue(), c.value) << "kept as set";
        EXPECT_NEAR(gauge.NeedleAngle(), c.angle, 1e-9) << c.value;
    }
    gauge.SetNeedleValue(12);
    EXPECT_NEAR(gauge.NeedleTip().x(), 80, 0.5) << "straight up at the middle of the scale";
    EXPECT_LT(gauge.NeedleTip().y(), 80);
    gauge.SetNeedleValue(12.5);
    const QImage shown = controlpictures::saved(gauge, QStringLiteral("agauge"));
    // At 12.5 the needle stands at about 82 degrees, so one pixel down from the tip is a step back
    // along the needle and lands on its stroke rather than on its very end.
    const QColor tip = shown.pixelColor(gauge.NeedleTip().toPoint() + QPoint(0, 1));
    EXPECT_GT(tip.red(), 150) << "the red needle reaches its tip";
    EXPECT_LT(tip.green(), 100);

    vb::Err err;
    // Equal ends leave a scale of no length, on which a value has no share to turn into an angle.
    EXPECT_FALSE(gauge.SetRange(5, 5, &err));
    EXPECT_EQ(err.number, vb::errInvalidPropertyValue);
    EXPECT_EQ(gauge.Minimum(), 4);
    EXPECT_EQ(gauge.Maximum(), 20);
}

// LevelY() is the top row of the filling. An empty column therefore gives bottom() + 1, the row
// just below, since QRect::bottom() is still inside.
TEST(GSlider, LevelFollowsTheValueOnItsScale)
{
    platform::GSlider slider;
    slider.resize(40, 132);
    ASSERT_TRUE(slider.SetRange(-15, 105));
    const QRect column = slider.ColumnRect();
    struct Case
    {
        double value;
        int levelY;
    };
    // 45 is (45 + 15) / 120 = half of the scale. 200 and -40 stop the level at the ends but are
    // kept as the value.
    const Case cases[] = {{-15, column.bottom() + 1},
                          {105, column.top()},
                          {45, column.top() + int(std::lround(column.height() / 2.0))},
                          {200, column.top()},
                          {-40, column.bottom() + 1}};
    for (const Case& c : cases) {
        slider.SetValue(c.value);
        EXPECT_EQ(slider.Value(), c.value);
        EXPECT_EQ(slider.LevelY(), c.levelY) << c.value;
    }
    slider.SetValue(45);
    const QImage shown = controlpictures::saved(slider, QStringLiteral("gslider"));
    const int x = column.center().x();
    // The rows are taken a little inside the column and below the level, clear of the edges
    // between filled and empty.
    EXPECT_EQ(shown.pixelColor(x, column.bottom() - 2), shown.pixelColor(x, slider.LevelY() + 3))
        << "filled below";
    EXPECT_NE(shown.pixelColor(x, column.top() + 2), shown.pixelColor(x, column.bottom() - 2))
        << "empty above";
    vb::Err err;
    EXPECT_FALSE(slider.SetRange(10, 0, &err));
    EXPECT_EQ(err.number, vb::errInvalidPropertyValue);
}

namespace {

// Whether some pixel inside the area is the text's: nearer the text's colour than the background's
// (the small scale texts are antialiased, so their strokes seldom reach the full text colour).
int distance(const QColor& a, const QColor& b)
{
    // Sum of the three channel differences, from 0 for equal colours to 765 for black against
    // white; alpha is not counted.
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue());
}

// With black text on white, a grey of 100 is 300 from the text and 465 from the background and
// counts as text; a grey of 150 does not. A tie is background.
bool paintsText(const QImage& image, const QRect& area, const QColor& text)
{
    // The comparison uses the application's window colour, so the area must lie on that
    // background; something else dark drawn there would pass as text.
    const QColor background = QApplication::palette().color(QPalette::Window);
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (distance(c, text) < distance(c, background)) return true;
        }
    return false;
}

} // namespace

TEST(GSlider, WritesItsScaleAndItsValueBesideTheColumn)
{
    struct Case
    {
        double minimum, maximum, value;
        const char* locale;
        QStringList scale;
        const char* shown;
        int width, height;
    };
    // The scale has five texts a quarter apart: from -15 to 105 the step is 120 / 4 = 30. In the
    // last case the value lies above the maximum and is still written as 130, not as 100.
    const Case cases[] = {
        {-15, 105, 21.5, "en_US", {"-15", "15", "45", "75", "105"}, "21.5", 70, 200},
        {-15, 105, -3.25, "fr_FR", {"-15", "15", "45", "75", "105"}, "-3,25", 70, 200},
        {0, 100, 64, "en_US", {"0", "25", "50", "75", "100"}, "64", 80, 150},
        {0, 100, 130, "en_US", {"0", "25", "50", "75", "100"}, "130", 80, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        platform::pinLocale(QLatin1String(c.locale));
        platform::GSlider slider;
        slider.resize(c.width, c.height);
        ASSERT_TRUE(slider.SetRange(c.minimum, c.maximum));
        slider.SetValue(c.value);
        EXPECT_EQ(slider.ValueText(), QLatin1String(c.shown));
        EXPECT_EQ(slider.ScaleTexts(), c.scale);
        const QRect column = slider.ColumnRect();
        const QList<QRect> places = slider.ScaleRects();
        // This has to stop the test on a mismatch, because the loop below uses the index of a
        // place to look up its expected text.
        ASSERT_EQ(places.size(), c.scale.size());
        const QImage shown =
            controlpictures::saved(slider, QStringLiteral("gslider-") + QString::number(c.value));
        const QColor text = slider.palette().color(QPalette::Text);
        EXPECT_TRUE(slider.rect().contains(slider.ValueRect()));
        EXPECT_FALSE(slider.ValueRect().intersects(column)) << "the value stands above the column";
        EXPECT_TRUE(paintsText(shown, slider.ValueRect(), text));
        for (int i = 0; i < places.size(); ++i) {
            SCOPED_TRACE(c.scale.at(i).toStdString());
            EXPECT_TRUE(slider.rect().contains(places.at(i)));
            EXPECT_FALSE(places.at(i).intersects(column));
            EXPECT_FALSE(places.at(i).intersects(slider.ValueRect()));
            if (i > 0) {
                EXPECT_FALSE(places.at(i).intersects(places.at(i - 1)));
            }
            EXPECT_TRUE(paintsText(shown, places.at(i), text));
        }
        // The minimum's text stands at the bottom of the column, the maximum's at its top.
        EXPECT_NEAR(places.first().center().y(), column.bottom(), 2);
        // ScaleRects() runs from minimum to maximum like ScaleTexts(), so the last place belongs
        // to the maximum.
        EXPECT_NEAR(places.last().center().y(), column.top(), 2);
    }
    platform::pinLocale(QStringLiteral("en_US"));
}

// Three values are written on the gauge: both ends and the middle, so 0 to 5 gives 2.5 and 4 to 20
// gives 12. The caption is tried on a wide, low gauge and on a square one, where the free room
// lies differently.
TEST(AGauge, TheCaptionStandsClearOfTheScaleValues)
{
    struct Case
    {
        double minimum, maximum;
        const char* caption;
        QStringList scale;
        int width, height;
    };
    const Case cases[] = {
        {0, 5, "Voltage (V)", {"0", "2.5", "5"}, 265, 111},
        {4, 20, "Current (mA)", {"4", "12", "20"}, 265, 111},
        {0, 5, "Voltage (V)", {"0", "2.5", "5"}, 160, 160},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        platform::AGauge gauge;
        gauge.resize(c.width, c.height);
        ASSERT_TRUE(gauge.SetRange(c.minimum, c.maximum));
        gauge.SetCaption(QLatin1String(c.caption));
        EXPECT_EQ(gauge.ScaleTexts(), c.scale);
        const QImage shown = controlpictures::saved(
            gauge, QStringLiteral("agauge-%1x%2-%3").arg(c.width).arg(c.height).arg(c.maximum));
        const QRectF caption = gauge.CaptionRect();
        EXPECT_TRUE(QRectF(gauge.rect()).contains(caption));
        // The caption's rectangle has fractions; toAlignedRect() takes the smallest whole-pixel
        // rectangle around it, so no edge of the text is left out of the search.
        EXPECT_TRUE(paintsText(shown, caption.toAlignedRect(), gauge.palette().color(QPalette::Text)));
        for (const QRectF& place : gauge.ScaleRects()) {
            EXPECT_TRUE(QRectF(gauge.rect()).contains(place));
            EXPECT_FALSE(caption.intersects(place)) << "the caption covers a scale value";
        }
    }
}
