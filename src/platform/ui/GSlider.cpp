#include "platform/ui/GSlider.h"

#include "platform/ControlErrors.h"

#include <QPainter>

#include <cmath>

namespace platform {

namespace {
const QColor kLevel(40, 110, 200);
}

GSlider::GSlider(QWidget* parent) : QWidget(parent) {}

bool GSlider::SetRange(double minimum, double maximum, vb::Err* err)
{
    if (!(minimum < maximum)) return vb::raiseControlError(err, vb::errInvalidPropertyValue);
    m_minimum = minimum;
    m_maximum = maximum;
    update();
    return true;
}

void GSlider::SetValue(double value)
{
    m_value = value;
    update();
}

QRect GSlider::ColumnRect() const
{
    const int columnWidth = qMax(4, width() / 3);
    return QRect((width() - columnWidth) / 2, 6, columnWidth, qMax(1, height() - 12));
}

int GSlider::LevelY() const
{
    const QRect column = ColumnRect();
    const double share = qBound(0.0, (m_value - m_minimum) / (m_maximum - m_minimum), 1.0);
    return column.top() + int(std::lround((1.0 - share) * column.height()));
}

void GSlider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect column = ColumnRect();
    painter.fillRect(column, palette().color(QPalette::Base));
    const int level = LevelY();
    painter.fillRect(QRect(column.left(), level, column.width(), column.bottom() + 1 - level), kLevel);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(column.adjusted(0, 0, -1, -1));
    // The marker reaches out of the column on both sides.
    painter.setPen(QPen(palette().color(QPalette::Text), 2));
    painter.drawLine(column.left() - 5, level, column.right() + 5, level);
}

} // namespace platform
