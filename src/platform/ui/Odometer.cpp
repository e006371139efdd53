/*
 * Formats a number in the default locale and paints each character of the text, sign and separator
 * included, on a wheel of its own. Text is the one source for both sizeHint and paintEvent, so the
 * setters call updateGeometry as well as update: a longer text needs more wheels.
 */
#include "platform/ui/Odometer.h"

#include "platform/ControlErrors.h"
#include "platform/ui/FontTable.h"

#include <QFontMetrics>
#include <QLocale>
#include <QPainter>

namespace platform {

namespace {
const QColor kWheel(24, 24, 24);
const QColor kDecimalWheel(160, 24, 24);
const QColor kDigit(245, 245, 245);
constexpr int kPadding = 2;
} // namespace

Odometer::Odometer(QWidget* parent) : QWidget(parent)
{
    QFont wheels(installedFamily(QStringLiteral("Courier")));
    // The hint steers Qt to another fixed-width face if the family cannot be found.
    wheels.setStyleHint(QFont::Monospace);
    wheels.setBold(true);
    setFont(wheels);
}

void Odometer::SetValue(double value)
{
    m_value = value;
    updateGeometry();
    update();
}

bool Odometer::SetDecimals(int decimals, vb::Err* err)
{
    if (decimals < 0 || decimals > kMaxDecimals)
        return vb::raiseControlError(err, vb::errInvalidPropertyValue);
    m_decimals = decimals;
    updateGeometry();
    update();
    return true;
}

QString Odometer::Text() const
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(m_value, 'f', m_decimals);
}

QSize Odometer::sizeHint() const
{
    const QFontMetrics metrics(font());
    const int cell = metrics.horizontalAdvance(QLatin1Char('0')) + 2 * kPadding;
    // One cell per character, plus the one-pixel edge that paintEvent leaves on each side.
    return QSize(int(Text().size()) * cell + 2, metrics.height() + 2 * kPadding + 2);
}

void Odometer::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Mid));
    const QString text = Text();
    if (text.isEmpty()) return;
    // 12.5 with two decimals reads "12.50": 5 - 2 = 3, so characters 3 and 4 are red and the
    // separator at 2 stays dark. With no decimals the limit is the text's length and no wheel is
    // red.
    const int decimalsFrom = m_decimals > 0 ? int(text.size()) - m_decimals : int(text.size());
    const QRect inner = rect().adjusted(1, 1, -1, -1);
    // A fractional width spreads the wheels over whatever width the layout gave, without a
    // remainder at the right.
    const double cell = double(inner.width()) / double(text.size());
    painter.setPen(kDigit);
    for (int i = 0; i < text.size(); ++i) {
        const QRectF wheel(inner.left() + i * cell, inner.top(), cell, inner.height());
        painter.fillRect(wheel.adjusted(0.5, 0, -0.5, 0), i >= decimalsFrom ? kDecimalWheel : kWheel);
        painter.drawText(wheel, Qt::AlignCenter, text.mid(i, 1));
    }
}

} // namespace platform
