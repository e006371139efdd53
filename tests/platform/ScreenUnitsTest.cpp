/*
 * Checks the conversions at the border to Qt: twips to pixels and back, and packed 32-bit colours
 * to QColor and back. The last test sends such colours through QtPromptService and the real colour
 * dialog, so it needs a running QApplication.
 */
#include "platform/ui/ColorRef.h"
#include "platform/ui/QtPromptService.h"
#include "platform/ui/Twips.h"
#include "support/TestEnvironment.h"

#include <QApplication>
#include <QColorDialog>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

TEST(Twips, FifteenToAPixelAtTheQtCall)
{
    struct Case
    {
        int twips;
        int pixels;
    };
    // Results are rounded to the nearest pixel: 7 / 15 is 0.47 and gives 0, 8 / 15 is 0.53 and
    // gives 1.
    const Case cases[] = {{1500, 100}, {0, 0}, {15, 1}, {7, 0}, {8, 1}, {-1500, -100}, {5715, 381}};
    for (const Case& c : cases)
        EXPECT_EQ(twips::ToPixels(c.twips), c.pixels) << c.twips;
    EXPECT_EQ(twips::FromPixels(100), 1500);

    QWidget parent;
    QWidget control(&parent);
    // Left, top, width and height, each divided by 15: 10, 20, 100 and 30 pixels.
    twips::Move(&control, 150, 300, 1500, 450);
    EXPECT_EQ(control.geometry(), QRect(10, 20, 100, 30));
    EXPECT_EQ(twips::Width(&control), 1500);
    EXPECT_EQ(twips::Top(&control), 300);
}

TEST(ColorRef, BlueGreenRedFromTheTopByteDown)
{
    struct Case
    {
        quint32 colorRef;
        QColor colour;
    };
    // Red is in the lowest byte. 33023 is 0x80FF, so red 255 and green 128; 20000 is 0x4E20, so
    // red 0x20 and green 0x4E.
    const Case cases[] = {
        {255, QColor(255, 0, 0)},       {65280, QColor(0, 255, 0)}, {16711680, QColor(0, 0, 255)},
        {65535, QColor(255, 255, 0)},   {192, QColor(192, 0, 0)},   {49152, QColor(0, 192, 0)},
        {33023, QColor(255, 128, 0)},   {0, QColor(0, 0, 0)},       {0xFFFFFF, QColor(255, 255, 255)},
        {20000, QColor(0x20, 0x4E, 0)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(colorref::ToQColor(c.colorRef), c.colour) << c.colorRef;
        EXPECT_EQ(colorref::FromQColor(c.colour), c.colorRef) << c.colorRef;
    }
    EXPECT_EQ(colorref::ToQColor(0x01000000u | 255), QColor(255, 0, 0)) << "the top byte is no colour";
    EXPECT_EQ(colorref::FromQColor(QColor::fromHsv(0, 255, 255)), 255u) << "any colour model";
}

// The real colour dialog, answered from the event loop as a user would.
TEST(QtPromptServiceColour, DialogStartsOnTheGivenColourAndGivesTheChosenOne)
{
    platform::QtPromptService service;
    QColor shown;
    // Has to be queued before ChooseColor, which returns only once the dialog is closed.
    QTimer::singleShot(0, [&shown] {
        auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        shown = dialog->currentColor();
        dialog->setCurrentColor(QColor(255, 128, 0));
        dialog->accept();
    });
    quint32 colour = 0;
    ASSERT_TRUE(service.ChooseColor(65535, colour));
    EXPECT_EQ(shown, QColor(255, 255, 0));
    EXPECT_EQ(colour, 33023u);

    QTimer::singleShot(0, [] {
        if (auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget())) dialog->reject();
    });
    colour = 192;
    EXPECT_FALSE(service.ChooseColor(255, colour));
    EXPECT_EQ(colour, 192u) << "a cancelled dialog leaves the colour alone";
}
