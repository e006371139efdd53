/*
 * Computes the gauge's geometry afresh from the widget's size, font and range, with no stored
 * layout. The setters keep their numbers and request a repaint; paintEvent then uses the same
 * public functions a caller can query, so reported and painted places agree. ScaleTexts settles
 * the label width, ColumnRect puts the column to the right of it, and yOf turns a value into a
 * height in that column.
 */
#include "platform/ui/GSlider.h"

#include "platform/ControlErrors.h"
#include "platform/Vb.h"

#include <QFontMetrics>
#include <QPainter>

#include <cmath>

namespace platform {

namespace {
const QColor kLevel(40, 110, 200);
constexpr int kMargin = 2;
constexpr int kTick = 3;
} // namespace

GSlider::GSlider(QWidget* parent) : QWidget(parent) {}

bool GSlider::SetRange(double minimum, double maximum, vb::Err* err)
{
    // The negated less-than also refuses a NaN bound. A range that passes has a positive width,
    // which keeps the division in yOf away from zero.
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

QFont GSlider::textFont() const
{
    QFont small = font();
    // A font sized in pixels reports a point size of -1, which the floor of 6 covers; 8.25 points
    // gives 6.6.
    small.setPointSizeF(qMax(6.0, small.pointSizeF() * 0.8));
    return small;
}

QString GSlider::ValueText() const
{
    return vb::FormatGeneralNumber(m_value);
}

QRect GSlider::ValueRect() const
{
    return QRect(0, kMargin, width(), QFontMetrics(textFont()).height());
}

double GSlider::scaleValue(int division) const
{
    return m_minimum + (m_maximum - m_minimum) * division / kScaleDivisions;
}

QStringList GSlider::ScaleTexts() const
{
    QStringList texts;
    for (int i = 0; i <= kScaleDivisions; ++i)
        texts.append(vb::FormatGeneralNumber(scaleValue(i)));
    return texts;
}

QRect GSlider::ColumnRect() const
{
    const QFontMetrics metrics(textFont());
    // The column starts below the value's text and leaves room for half a scale text at its ends.
    const int top = ValueRect().bottom() + 1 + metrics.height() / 2 + kMargin;
    const int bottom = height() - 1 - metrics.height() / 2 - kMargin;
    int labels = 0;
    for (const QString& text : ScaleTexts())
        labels = qMax(labels, metrics.horizontalAdvance(text));
    const int left = labels + kTick + 2 * kMargin;
    // Half the room beside the labels, held between 4 and 24 pixels: width 60 with left at 30
    // gives (60 - 30 - 2) / 2 = 14.
    const int columnWidth = qMax(4, qMin(24, (width() - left - kMargin) / 2));
    return QRect(left, top, columnWidth, qMax(1, bottom - top + 1));
}

int GSlider::yOf(double value) const
{
    const QRect column = ColumnRect();
    const double share = qBound(0.0, (value - m_minimum) / (m_maximum - m_minimum), 1.0);
    // Y grows downwards, hence 1 - share. With top 20, height 100 and a range of 0 to 100, the
    // value 25 lands at 20 + 75 = 95. The minimum lands at 120, one pixel below the column, so its
    // fill has no height.
    return column.top() + int(std::lround((1.0 - share) * column.height()));
}

int GSlider::LevelY() const
{
    return yOf(m_value);
}

QList<QRect> GSlider::ScaleRects() const
{
    const QFontMetrics metrics(textFont());
    const QRect column = ColumnRect();
    const int right = column.left() - kTick - kMargin;
    QList<QRect> rects;
    for (const QString& text : ScaleTexts()) {
        // The list's size before the append is the number of the division this text belongs to.
        const int y = yOf(scaleValue(int(rects.size())));
        const int w = metrics.horizontalAdvance(text);
        rects.append(QRect(right - w, y - metrics.height() / 2, w, metrics.height()));
    }
    return rects;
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

    painter.setFont(textFont());
    painter.setPen(palette().color(QPalette::Text));
    const QStringList texts = ScaleTexts();
    const QList<QRect> places = ScaleRects();
    for (int i = 0; i < texts.size(); ++i) {
        const int y = yOf(scaleValue(i));
        painter.drawLine(column.left() - kTick, y, column.left() - 1, y);
        painter.drawText(places.at(i), Qt::AlignRight | Qt::AlignVCenter, texts.at(i));
    }
    painter.drawText(ValueRect(), Qt::AlignCenter, ValueText());

    // The marker reaches out of the column on both sides.
    painter.setPen(QPen(palette().color(QPalette::Text), 2));
    painter.drawLine(column.left() - 2, level, column.right() + 5, level);
}

} // namespace platform
