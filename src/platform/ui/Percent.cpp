/*
 * Keeps a checked percentage and paints it as a bar with a centred text, from the same BarRect,
 * FilledRect and Text that callers can query.
 */
#include "platform/ui/Percent.h"

#include "platform/ControlErrors.h"

#include <QPainter>

#include <cmath>

namespace platform {

Percent::Percent(QWidget* parent) : QWidget(parent) {}

bool Percent::SetValue(double value, vb::Err* err)
{
    // Stated as the accepted range and negated, so that NaN, which fails both comparisons, is
    // refused as well.
    if (!(value >= 0 && value <= 100)) return vb::raiseControlError(err, vb::errInvalidPropertyValue);
    m_value = value;
    update();
    return true;
}

QRect Percent::BarRect() const
{
    return rect().adjusted(2, 2, -2, -2);
}

QRect Percent::FilledRect() const
{
    const QRect bar = BarRect();
    // A widget 200 wide has a bar of 196; a value of 33.3 fills 65.27, rounded to 65 pixels.
    return QRect(bar.topLeft(), QSize(int(std::lround(bar.width() * m_value / 100.0)), bar.height()));
}

QString Percent::Text() const
{
    return QString::number(std::lround(m_value)) + QLatin1Char('%');
}

void Percent::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Mid));
    const QRect bar = BarRect();
    painter.fillRect(bar, palette().color(QPalette::Base));
    const QRect filled = FilledRect();
    painter.fillRect(filled, palette().color(QPalette::Highlight));
    // The text reads in the highlight's own text colour where the bar is filled.
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(bar, Qt::AlignCenter, Text());
    // The same text is drawn again at the same place, clipped to the filled part, so a character
    // across the edge changes colour within itself.
    painter.setClipRect(filled);
    painter.setPen(palette().color(QPalette::HighlightedText));
    painter.drawText(bar, Qt::AlignCenter, Text());
}

} // namespace platform
