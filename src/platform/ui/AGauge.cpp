#include "platform/ui/AGauge.h"

#include "platform/ControlErrors.h"
#include "platform/Vb.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace platform {

namespace {
constexpr double kStartAngle = 225; // the minimum, lower left
constexpr double kSweep = 270;      // clockwise to the maximum, lower right
constexpr int kTicks = 10;
constexpr double kPi = 3.14159265358979323846;

QPointF onCircle(const QPointF& centre, double radius, double degrees)
{
    const double r = degrees * kPi / 180.0;
    return QPointF(centre.x() + radius * std::cos(r), centre.y() - radius * std::sin(r));
}
} // namespace

AGauge::AGauge(QWidget* parent) : QWidget(parent) {}

bool AGauge::SetRange(double minimum, double maximum, vb::Err* err)
{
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
    return qMax(1.0, qMin(width(), height()) / 2.0 - 4);
}

QPointF AGauge::NeedleTip() const
{
    return onCircle(pivot(), radius() * 0.8, NeedleAngle());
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
    QFont small = font();
    small.setPointSizeF(qMax(6.0, small.pointSizeF() * 0.8));
    painter.setFont(small);
    for (int i = 0; i <= kTicks; ++i) {
        const double angle = kStartAngle - kSweep * i / kTicks;
        painter.drawLine(onCircle(centre, r * 0.92, angle),
                         onCircle(centre, r * (i % 5 == 0 ? 0.78 : 0.85), angle));
        if (i % 5 != 0) continue;
        const double value = m_minimum + (m_maximum - m_minimum) * i / kTicks;
        const QPointF at = onCircle(centre, r * 0.62, angle);
        painter.drawText(QRectF(at.x() - 30, at.y() - 10, 60, 20), Qt::AlignCenter,
                         vb::FormatGeneralNumber(value));
    }

    painter.drawText(QRectF(centre.x() - r, centre.y() + r * 0.35, 2 * r, r * 0.4), Qt::AlignCenter,
                     m_caption);

    // The needle over everything, a red line from the pivot.
    painter.setPen(QPen(QColor(200, 0, 0), 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(centre, NeedleTip());
    painter.setBrush(palette().color(QPalette::Dark));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(centre, 4, 4);
}

} // namespace platform
