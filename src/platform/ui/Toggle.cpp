/*
 * Draws a switch with a caption and passes mouse presses and releases on as signals. The setters
 * store the state and the captions and ask for a repaint; painting and size hint work from those
 * fields and the same track measures. A click leaves the state alone: whoever receives the signals
 * has to call SetValue to move the switch.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/VbMouse.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace platform {

namespace {

// The switch's track: twice as wide as high, the knob a circle inside it.
constexpr int kTrackHeight = 16;
constexpr int kTrackWidth = 2 * kTrackHeight;
constexpr int kGap = 6;

const QColor kOnColour(0, 160, 60);
const QColor kOffColour(150, 150, 150);

// The property that the frame binding and the control arrays read as the element index.
const char* const kIndexProperty = "Index";

} // namespace

Toggle::Toggle(QWidget* parent) : QWidget(parent) {}

void Toggle::SetValue(bool value)
{
    if (m_value == value) return;
    m_value = value;
    update();
}

void Toggle::SetOffCaption(const QString& caption)
{
    m_offCaption = caption;
    // The size hint depends on the wider caption, so layouts must ask for it again.
    updateGeometry();
    update();
}

void Toggle::SetOnCaption(const QString& caption)
{
    m_onCaption = caption;
    updateGeometry();
    update();
}

QSize Toggle::sizeHint() const
{
    const QFontMetrics metrics(font());
    const int text = qMax(metrics.horizontalAdvance(m_offCaption), metrics.horizontalAdvance(m_onCaption));
    // The two extra pixels leave a margin around the track; a caption 50 wide gives 32 + 6 + 50 +
    // 2 = 90.
    return {kTrackWidth + kGap + text + 2, qMax(kTrackHeight, metrics.height()) + 2};
}

void Toggle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int top = (height() - kTrackHeight) / 2;
    const QRectF track(1, top, kTrackWidth, kTrackHeight);
    const QColor colour = isEnabled() ? (m_value ? kOnColour : kOffColour) : palette().color(QPalette::Mid);

    QPainterPath path;
    path.addRoundedRect(track, kTrackHeight / 2.0, kTrackHeight / 2.0);
    painter.fillPath(path, colour);

    const qreal knob = kTrackHeight - 4;
    // The track runs from 1 to 33 and the knob is 12 wide, so it sits at 3 when off and at 19 when
    // on.
    const qreal knobLeft = m_value ? track.right() - 2 - knob : track.left() + 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(knobLeft, track.top() + 2, knob, knob));

    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    const QRect text(kTrackWidth + kGap, 0, width() - kTrackWidth - kGap, height());
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, Caption());
}

int Toggle::Index() const
{
    return property(kIndexProperty).toInt();
}

void Toggle::SetIndex(int index)
{
    setProperty(kIndexProperty, index);
}

void Toggle::mousePressEvent(QMouseEvent* event)
{
    // The base handler is not called, as it would ignore the event and let it go on to the parent.
    const VbMouseArgs args = vbMouseArgs(event);
    emit MouseDown(Index(), args.button, args.shift, args.x, args.y);
}

void Toggle::mouseReleaseEvent(QMouseEvent* event)
{
    const VbMouseArgs args = vbMouseArgs(event);
    emit MouseUp(Index(), args.button, args.shift, args.x, args.y);
}

} // namespace platform
