/*
 * Draws a round gauge and works out where each part of it stands. The setters store a value and
 * ask for a repaint; the paint then works out the geometry afresh from the widget's size, its font
 * and the range, so a resize needs no bookkeeping. Angles run counter-clockwise in degrees from
 * three o'clock, and onCircle turns them into widget points. The needle tip, the value places and
 * the caption place that are painted come from the same public methods a caller can ask.
 */
#include "platform/ui/AGauge.h"

#include "platform/ControlErrors.h"
#include "platform/Vb.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace platform {

namespace {
constexpr double kStartAngle = 225; // the minimum, lower left
constexpr double kSweep = 270;      // clockwise to the maximum, lower right
constexpr int kTicks = 10;
constexpr int kLabelEvery = 5;
constexpr double kPi = 3.14159265358979323846;
// Pixels kept between the needle at an end of the scale and that end's value.
constexpr double kNeedleClearance = 2;

// The sine is subtracted because a widget's y grows downwards: 90 degrees gives the point straight
// above the centre.
QPointF onCircle(const QPointF& centre, double radius, double degrees)
{
    const double r = degrees * kPi / 180.0;
    return QPointF(centre.x() + radius * std::cos(r), centre.y() - radius * std::sin(r));
}
} // namespace

AGauge::AGauge(QWidget* parent) : QWidget(parent) {}

bool AGauge::SetRange(double minimum, double maximum, vb::Err* err)
{
    // Equal bounds are refused too, as angleOf divides by their difference; written as a negation,
    // the test also refuses NaN.
    if (!(minimum < maximum)) return vb::raiseControlError(err, vb::errInvalidPropertyValue);
    m_minimum = minimum;
    m_maximum = maximum;
    update();
    return true;
}

void AGauge::SetNeedleValue(double value)
{
    m_value = value;
    update();
}

void AGauge::SetCaption(const QString& caption)
{
    m_caption = caption;
    update();
}

double AGauge::angleOf(double value) const
{
    // With a range of 0 to 100, 25 gives a share of 0.25 and an angle of 225 - 67.5 = 157.5; 150
    // is held at a share of 1, which is -45.
    const double share = qBound(0.0, (value - m_minimum) / (m_maximum - m_minimum), 1.0);
    return kStartAngle - share * kSweep;
}

double AGauge::NeedleAngle() const
{
    return angleOf(m_value);
}

QPointF AGauge::pivot() const
{
    return QRectF(rect()).center();
}

double AGauge::radius() const
{
    // The margin of 4 keeps the two-pixel outline inside the widget, and the floor of 1 keeps
    // ScaleRects from dividing by zero in a tiny one.
    return qMax(1.0, qMin(width(), height()) / 2.0 - 4);
}

QPointF AGauge::NeedleTip() const
{
    return onCircle(pivot(), radius() * 0.8, NeedleAngle());
}

QFont AGauge::textFont() const
{
    QFont small = font();
    // A font set in pixels reports a point size of -1, so it ends at the minimum of 6.
    small.setPointSizeF(qMax(6.0, small.pointSizeF() * 0.8));
    return small;
}

QStringList AGauge::ScaleTexts() const
{
    QStringList texts;
    for (int i = 0; i <= kTicks; i += kLabelEvery)
        texts.append(vb::FormatGeneralNumber(m_minimum + (m_maximum - m_minimum) * i / kTicks));
    return texts;
}

QList<QRectF> AGauge::ScaleRects() const
{
    const QFontMetricsF metrics(textFont());
    QList<QRectF> rects;
    const QStringList texts = ScaleTexts();
    const double distance = radius() * 0.62;
    for (int n = 0; n < texts.size(); ++n) {
        const QSizeF size(metrics.horizontalAdvance(texts.at(n)) + 2, metrics.height());
        // n counts values, not ticks: n = 1 is tick 5, at 225 - 135 = 90 degrees, the top.
        double angle = kStartAngle - kSweep * n * kLabelEvery / kTicks;
        // The end values stand just outside the sweep, where the needle at rest does not cover
        // them: turned away from the scale by the angle half their size takes, and a little more.
        if (n == 0 || n == texts.size() - 1) {
            const double half = std::hypot(size.width(), size.height()) / 2 + kNeedleClearance;
            // The angle a circle of radius half takes when seen from the pivot: half 10 at
            // distance 40 gives about 14.5 degrees, which puts the minimum at 239.5. The limit of
            // 1 keeps asin defined when the text is larger than the distance.
            const double turn = std::asin(qMin(1.0, half / distance)) * 180.0 / kPi;
            angle += n == 0 ? turn : -turn;
        }
        const QPointF at = onCircle(pivot(), distance, angle);
        rects.append(
            QRectF(at.x() - size.width() / 2, at.y() - size.height() / 2, size.width(), size.height()));
    }
    return rects;
}

QRectF AGauge::CaptionRect() const
{
    const QFontMetricsF metrics(textFont());
    double top = pivot().y();
    for (const QRectF& place : ScaleRects())
        top = qMax(top, place.bottom());
    const double w = metrics.horizontalAdvance(m_caption) + 2;
    return QRectF(pivot().x() - w / 2, top + 1, w, metrics.height());
}

void AGauge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = pivot();
    const double r = radius();

    painter.setPen(QPen(palette().color(QPalette::Dark), 2));
    painter.setBrush(palette().color(QPalette::Base));
    painter.drawEllipse(centre, r, r);

    // Scale: ticks with the values at both ends and in the middle.
    painter.setPen(QPen(palette().color(QPalette::Text), 1));
    // Must be the font ScaleRects and CaptionRect measured with, or the texts would not fit their
    // places.
    painter.setFont(textFont());
    for (int i = 0; i <= kTicks; ++i) {
        const double angle = kStartAngle - kSweep * i / kTicks;
        painter.drawLine(onCircle(centre, r * 0.92, angle),
                         onCircle(centre, r * (i % kLabelEvery == 0 ? 0.78 : 0.85), angle));
    }
    const QStringList texts = ScaleTexts();
    // Built from ScaleTexts in the same order, so one index serves both lists.
    const QList<QRectF> places = ScaleRects();
    for (int i = 0; i < texts.size(); ++i)
        painter.drawText(places.at(i), Qt::AlignCenter, texts.at(i));
    painter.drawText(CaptionRect(), Qt::AlignCenter, m_caption);

    // The needle over everything, a red line from the pivot.
    painter.setPen(QPen(QColor(200, 0, 0), 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(centre, NeedleTip());
    // Drawn last, the hub covers the needle's blunt start.
    painter.setBrush(palette().color(QPalette::Dark));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(centre, 4, 4);
}

} // namespace platform
