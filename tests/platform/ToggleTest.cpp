// The toggle indicator: its state with the caption of that state, and its tool tip.
#include "platform/ui/Toggle.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The colour in the middle of the switch's track, left half (the knob sits right when on).
QColor trackColour(platform::Toggle& toggle, bool on)
{
    const QImage image = toggle.grab().toImage();
    return image.pixelColor(on ? 6 : 26, image.height() / 2);
}

TEST(Toggle, ShowsTheCaptionOfItsStateAndKeepsItsToolTip)
{
    platform::Toggle toggle;
    toggle.resize(160, 24);
    EXPECT_FALSE(toggle.Value());
    EXPECT_EQ(toggle.Caption(), QString());

    toggle.SetOffCaption(QStringLiteral("Not connected"));
    toggle.SetOnCaption(QStringLiteral("Connected"));
    EXPECT_EQ(toggle.Caption(), QStringLiteral("Not connected"));
    toggle.SetValue(true);
    EXPECT_TRUE(toggle.Value());
    EXPECT_EQ(toggle.Caption(), QStringLiteral("Connected"));

    toggle.SetToolTipText(QStringLiteral("Modari connected on COM1"));
    EXPECT_EQ(toggle.ToolTipText(), QStringLiteral("Modari connected on COM1"));
    EXPECT_EQ(toggle.toolTip(), toggle.ToolTipText());

    // The wider caption has room whichever state is shown.
    const QFontMetrics metrics(toggle.font());
    EXPECT_GT(toggle.sizeHint().width(), metrics.horizontalAdvance(QStringLiteral("Not connected")));
}

TEST(Toggle, TheTrackTellsTheStateApart)
{
    platform::Toggle toggle;
    toggle.resize(160, 24);
    const QColor off = trackColour(toggle, false);
    toggle.SetValue(true);
    const QColor on = trackColour(toggle, true);
    EXPECT_NE(on, off);
    EXPECT_GT(on.green(), on.red()) << "on is green";
    EXPECT_EQ(off.red(), off.green()) << "off is grey";
    toggle.SetValue(false);
    EXPECT_EQ(trackColour(toggle, false), off);
}

// A control array of two toggles as the data-logger view holds them: the user presses and releases
// each, and the events carry the element index, the button and the position in twips.
TEST(Toggle, PressAndReleaseCarryTheElementIndex)
{
    QWidget form;
    platform::Toggle input(&form);
    platform::Toggle output(&form);
    output.SetIndex(1);
    input.setGeometry(0, 0, 25, 25);
    output.setGeometry(0, 40, 25, 25);
    form.resize(100, 100);
    form.show();
    QSignalSpy downs(&output, &platform::Toggle::MouseDown);
    QSignalSpy ups(&output, &platform::Toggle::MouseUp);
    QSignalSpy inputDowns(&input, &platform::Toggle::MouseDown);

    QTest::mousePress(&output, Qt::LeftButton, Qt::ShiftModifier, QPoint(4, 6));
    QTest::mouseRelease(&output, Qt::LeftButton, Qt::ShiftModifier, QPoint(4, 6));
    ASSERT_EQ(downs.size(), 1);
    ASSERT_EQ(ups.size(), 1);
    EXPECT_EQ(downs[0][0].toInt(), 1);
    EXPECT_EQ(downs[0][1].toInt(), 1) << "left button";
    EXPECT_EQ(downs[0][2].toInt(), 1) << "shift";
    EXPECT_FLOAT_EQ(downs[0][3].toFloat(), 60.0f);
    EXPECT_FLOAT_EQ(downs[0][4].toFloat(), 90.0f);
    EXPECT_EQ(ups[0][0].toInt(), 1);
    EXPECT_FALSE(output.Value()) << "the program, not the press, sets the state";
    EXPECT_EQ(inputDowns.size(), 0);

    QTest::mouseClick(&input, Qt::RightButton);
    ASSERT_EQ(inputDowns.size(), 1);
    EXPECT_EQ(inputDowns[0][0].toInt(), 0);
    EXPECT_EQ(inputDowns[0][1].toInt(), 2) << "right button";
}

} // namespace
