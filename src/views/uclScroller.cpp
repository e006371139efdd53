#include "views/uclScroller.h"

#include "platform/VbTimer.h"
#include "platform/ui/Twips.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <QStyle>
#include <QVariant>

#include <algorithm>
#include <cmath>

namespace {

constexpr qint32 kRangeTop = 32767;
constexpr int kRestMilliseconds = 500;
// Room left under the lowest control when the range comes from the contents.
constexpr double kBottomMargin = 120;
// Where a contained control stands when the contents are not scrolled, to the fraction the
// scrolling left it, and the pixel row it was last shown at: when the control no longer stands
// there it was moved by other means, and its pixels are the truth. Keeping the unscrolled place
// rather than adding up every step brings the contents back exactly at the top.
constexpr const char* kOriginProperty = "ScrollerOrigin";
constexpr const char* kTopPixelProperty = "ScrollerTopPixel";

qint32 wholeTwips(double twips)
{
    return qint32(std::nearbyint(twips));
}

} // namespace

uclScroller::uclScroller(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    m_bar = new QScrollBar(Qt::Vertical, this);
    m_bar->setObjectName(QStringLiteral("vscScroller"));
    m_bar->setRange(0, kRangeTop);
    m_bar->resize(style()->pixelMetric(QStyle::PM_ScrollBarExtent), m_bar->height());
    m_bar->hide();
    connect(m_bar, &QScrollBar::valueChanged, this, [this] { ApplyScroll(); });
    m_tmrScroll = new platform::VbTimer(this);
    m_tmrScroll->setObjectName(QStringLiteral("tmrScroll"));
    m_tmrScroll->setInterval(kRestMilliseconds);
    m_tmrScroll->setEnabled(false);
    connect(m_tmrScroll, &platform::VbTimer::Timer, this, [this] { tmrScroll_Timer(); });
}

uclScroller::~uclScroller() = default;

void uclScroller::Refresh()
{
    const int barWidth = twips::Width(m_bar);
    twips::Move(m_bar, twips::Width(this) - barWidth, 0, barWidth, twips::Height(this));
    UpdateScrollRange();
}

double uclScroller::ScaleWidth() const
{
    return twips::Left(m_bar);
}

double uclScroller::ScaleHeight() const
{
    return twips::Height(this);
}

void uclScroller::setScrollMax(qint32 height)
{
    m_requested = wholeTwips(double(height) - ScaleHeight());
}

QList<QWidget*> uclScroller::ContainedControls() const
{
    QList<QWidget*> controls = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    controls.removeAll(m_bar);
    return controls;
}

double uclScroller::ContainedTop(const QWidget* control) const
{
    return originOf(control) + m_topPosition;
}

double uclScroller::originOf(const QWidget* control) const
{
    const QVariant origin = control->property(kOriginProperty);
    if (origin.isValid() && control->property(kTopPixelProperty).toInt() == control->y())
        return origin.toDouble();
    return twips::Top(control) - m_topPosition;
}

void uclScroller::place(QWidget* control, double origin)
{
    control->move(control->x(), int(std::lround((origin + m_topPosition) / twips::kTwipsPerPixel)));
    control->setProperty(kOriginProperty, origin);
    control->setProperty(kTopPixelProperty, control->y());
}

void uclScroller::UpdateScrollRange()
{
    const QList<QWidget*> controls = ContainedControls();
    if (controls.isEmpty()) return SetScrollRange(0);
    if (m_requested > 0) return SetScrollRange(m_requested);
    const QWidget* lowest = nullptr;
    double lowestBottom = 0;
    for (const QWidget* control : controls) {
        const double bottom = ContainedTop(control) + twips::Height(control);
        if (!lowest || bottom > lowestBottom) {
            lowest = control;
            lowestBottom = bottom;
        }
    }
    const double inner = ScaleHeight();
    SetScrollRange(lowestBottom > inner ? wholeTwips(lowestBottom - inner + kBottomMargin) : 0);
}

void uclScroller::SetScrollRange(qint32 distance)
{
    m_resetting = true;
    m_range = distance;
    m_bar->setVisible(distance > 0);
    m_bar->setRange(0, kRangeTop);
    m_bar->setValue(0);
    // The contents stay where they are: the host lays them out again from the top.
    for (QWidget* control : ContainedControls())
        if (control->property(kOriginProperty).isValid())
            control->setProperty(kOriginProperty, ContainedTop(control));
    m_topPosition = 0;
    m_lastValue = 0;
    m_steps = 10 * (1 + qint32(std::lround(2.0 * distance / kRangeTop)));
    if (distance > 0) {
        const qint32 small = std::max(kRangeTop / m_steps, 1);
        m_bar->setSingleStep(small);
        m_bar->setPageStep(10 * small);
        m_twipsPerUnit = double(distance) / m_steps / small;
    }
    m_bar->raise();
    m_resetting = false;
}

void uclScroller::ApplyScroll()
{
    if (m_resetting) return;
    m_tmrScroll->setEnabled(false);
    const qint32 value = m_bar->value();
    // Back at 0 the contents return exactly where they started, whatever the steps added up to.
    const double distance = value == 0 ? -m_topPosition : double(m_lastValue - value) * m_twipsPerUnit;
    m_lastValue = value;
    const QList<QWidget*> controls = ContainedControls();
    QList<double> origins;
    for (const QWidget* control : controls)
        origins.append(originOf(control));
    m_topPosition = value == 0 ? 0 : m_topPosition + distance;
    for (int i = 0; i < controls.size(); ++i)
        place(controls[i], origins[i]);
    m_bar->raise();
    m_tmrScroll->setEnabled(true);
}

void uclScroller::tmrScroll_Timer()
{
    m_tmrScroll->setEnabled(false);
    emit Scroll();
    QCoreApplication::processEvents();
}

void uclScroller::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Refresh();
    emit Resize();
}

void uclScroller::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (QWidget* container = parentWidget()) {
        QPalette own = palette();
        own.setColor(backgroundRole(), container->palette().color(container->backgroundRole()));
        setPalette(own);
    }
    UpdateScrollRange();
}
