// The toggle indicator: its state with the caption of that state, and its tool tip.
#include "platform/ui/Toggle.h"

#include <QImage>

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

} // namespace
