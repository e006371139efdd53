/*
 * Keeps points per trace in time order and paints them over a background that is built when first
 * needed and then reused. Setters that change the range, the labels or a caption go through
 * invalidate(), which drops both the axes and their picture, while changes to traces merely ask
 * for a repaint. shownAxes() rebuilds the layout on demand, so painting, the label lists and
 * Position() share one mapping. Render() works out separate axes for its target and leaves the
 * widget's cache alone. The order that AddPoint() keeps is what lets drawTrace() find the visible
 * points by binary search.
 */
#include "platform/ui/Strip.h"

#include "platform/Clock.h"
#include "platform/ControlErrors.h"
#include "platform/SystemLocale.h"
#include "platform/Vb.h"
#include "platform/ui/ColorRef.h"
#include "platform/ui/StripTicks.h"

#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <optional>

namespace platform {

namespace {

constexpr double kMsecsPerDay = 86400000.0;
// Side of a point's square mark in pixels; an odd number lets the mark centre on a pixel.
constexpr int kMark = 5;

// timeTicks() calls this through a TimeLabelFormat pointer when no format is set, so the signature
// must match that type.
QString defaultTimeText(const QDateTime& time, Strip::TimeText text)
{
    switch (text) {
    case Strip::TimeText::Date:
        return vb::FormatShortDate(time.date());
    case Strip::TimeText::Minutes:
        return systemLocale().toString(time.time(), QLocale::ShortFormat);
    case Strip::TimeText::Seconds:
        break;
    }
    return vb::FormatLongTime(time.time());
}

// The part of a segment inside a rectangle (Liang-Barsky); nothing when it lies outside.
std::optional<QLineF> clipped(const QLineF& line, const QRectF& box)
{
    // The kept part of the segment as fractions of its length, narrowed edge by edge.
    double t0 = 0, t1 = 1;
    const double dx = line.dx(), dy = line.dy();
    // For the left, right, top and bottom edges in turn, p is how fast the segment moves outward
    // and q how far inside the edge it starts. With a box from 0 to 10 and a line from (-5,5) to
    // (15,5), the left edge gives -5/-20 = 0.25 and the right 15/20 = 0.75, so (0,5) to (10,5)
    // remains.
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {line.x1() - box.left(), box.right() - line.x1(), line.y1() - box.top(),
                         box.bottom() - line.y1()};
    for (int i = 0; i < 4; ++i) {
        // Parallel to this edge: there is nothing to divide by, and the segment is either wholly
        // beyond the edge or not limited by it.
        if (p[i] == 0) {
            if (q[i] < 0) return std::nullopt;
            continue;
        }
        const double t = q[i] / p[i];
        // Moving inward across an edge raises the start of the kept part; moving outward lowers
        // its end.
        if (p[i] < 0)
            t0 = qMax(t0, t);
        else
            t1 = qMin(t1, t);
        if (t0 > t1) return std::nullopt;
    }
    return QLineF(line.pointAt(t0), line.pointAt(t1));
}

} // namespace

// Starting with one trace makes the initial current trace 0 a valid index.
Strip::Strip(QWidget* parent) : QWidget(parent), m_traces(1), m_timeEnd(clock().Now()) {}

bool Strip::SetTraceCount(int count, vb::Err* err)
{
    if (count < 1 || count > kMaxTraces) return vb::raiseControlError(err, vb::errInvalidPropertyValue);
    m_traces.resize(count);
    // If the current trace was dropped, the last one left takes its place: with trace 4 current, a
    // count of 3 makes it trace 2. The trace properties index the list by this number without a
    // check.
    m_current = qMin(m_current, count - 1);
    update();
    return true;
}

bool Strip::SetCurrentTrace(int trace, vb::Err* err)
{
    if (trace < 0 || trace >= TraceCount()) return vb::raiseControlError(err, vb::errInvalidPropertyValue);
    m_current = trace;
    return true;
}

// The cached axes hold nothing that depends on a trace, so here and in the next two setters
// update() is enough.
void Strip::SetTraceColor(quint32 colorRef)
{
    // The top byte is dropped, so TraceColor() returns a 24-bit value.
    m_traces[m_current].colour = colorRef & 0xFFFFFF;
    update();
}

void Strip::SetTraceVisible(bool visible)
{
    m_traces[m_current].visible = visible;
    update();
}

void Strip::SetTraceStyle(int style)
{
    m_traces[m_current].style = style;
    update();
}

bool Strip::AddPoint(int trace, const QDateTime& time, double value, vb::Err* err)
{
    // An infinite or NaN value is refused as well, so stored points are finite when they are
    // mapped to pixels.
    if (trace < 0 || trace >= TraceCount() || !time.isValid() || !std::isfinite(value)) {
        if (err) err->raise(vb::errInvalidCall);
        return false;
    }
    // Kept in time order, points of the same time in the order added: the line runs along the time axis.
    QList<Point>& points = m_traces[trace].points;
    // Milliseconds since the epoch count in UTC, so times given in different time zones still sort
    // correctly.
    const qint64 msecs = time.toMSecsSinceEpoch();
    // Points nearly always come in time order: they are appended.
    if (points.isEmpty() || points.constLast().msecs <= msecs) {
        points.append(Point{msecs, value});
    } else {
        // The position after the last point of an equal time: adding 20 to 10, 20, 20, 30 inserts
        // it just before 30.
        const auto at = std::upper_bound(points.begin(), points.end(), msecs,
                                         [](qint64 t, const Point& p) { return t < p.msecs; });
        points.insert(at, Point{msecs, value});
    }
    update();
    return true;
}

void Strip::Clear()
{
    for (Trace& trace : m_traces)
        trace.points.clear();
    update();
}

int Strip::PointCount(int trace) const
{
    return trace >= 0 && trace < TraceCount() ? int(m_traces.at(trace).points.size()) : 0;
}

bool Strip::SetTimeSpan(double days, vb::Err* err)
{
    // A span of 0 or below (an end before the start) is taken: the axis then shows no time and the
    // plot no point, as the period holds none.
    if (!std::isfinite(days)) return vb::raiseControlError(err, vb::errInvalidPropertyValue);
    if (days != m_timeSpan) {
        m_timeSpan = days;
        invalidate();
    }
    return true;
}

void Strip::SetTimeEnd(const QDateTime& end)
{
    // Equality of QDateTime compares the instant alone, so the time spec is tested too; otherwise
    // a switch between UTC and local time at the same moment would be ignored.
    if (end == m_timeEnd && end.timeSpec() == m_timeEnd.timeSpec()) return;
    m_timeEnd = end;
    invalidate();
}

QDateTime Strip::TimeStart() const
{
    // Rounded to whole milliseconds: a span of 0.5 lies 43200000 ms before the end, and a negative
    // span puts the start after it.
    return m_timeEnd.addMSecs(-qint64(std::llround(m_timeSpan * kMsecsPerDay)));
}

// The maximum is not checked against the minimum, so callers may set the two in either order;
// range() handles a maximum that is not above the minimum.
void Strip::SetValueMax(double value)
{
    if (value == m_valueMax) return;
    m_valueMax = value;
    invalidate();
}

void Strip::SetValueMin(double value)
{
    if (value == m_valueMin) return;
    m_valueMin = value;
    invalidate();
}

bool Strip::SetCaptionSelector(int selector, vb::Err* err)
{
    if (selector != 0 && selector != 1) return vb::raiseControlError(err, vb::errInvalidPropertyValue);
    m_captionSelector = selector;
    return true;
}

// A caption affects the layout as well as the text: axes() reserves room for it only when it is
// not empty.
void Strip::SetCaption(const QString& caption)
{
    if (caption == m_captions[m_captionSelector]) return;
    m_captions[m_captionSelector] = caption;
    invalidate();
}

void Strip::SetTimeLabelFormat(TimeLabelFormat format)
{
    m_timeLabel = format;
    invalidate();
}

void Strip::SetValueLocale(ValueLocale locale)
{
    m_valueLocale = locale;
    invalidate();
}

// Nothing is computed here; the next call of shownAxes() does it, so several setters in a row cost
// one layout.
void Strip::invalidate()
{
    m_axes.reset();
    m_axesPicture = QPixmap();
    update();
}

QStringList Strip::TimeLabels() const
{
    QStringList labels;
    for (const Tick& tick : shownAxes().times)
        labels.append(tick.text);
    return labels;
}

QStringList Strip::ValueLabels() const
{
    QStringList labels;
    for (const Tick& tick : shownAxes().values)
        labels.append(tick.text);
    return labels;
}

Strip::Mapping Strip::range() const
{
    Mapping m;
    m.start = TimeStart().toMSecsSinceEpoch();
    // At least 1 ms, even for a zero or negative span, because at() and timeTicks() divide by it.
    m.span = qMax<double>(1, double(m_timeEnd.toMSecsSinceEpoch() - m.start));
    m.low = m_valueMin;
    m.high = m_valueMax;
    // An empty or reversed range is replaced by one around the minimum, so the divisions by high -
    // low have something to divide by: 50 to 50 becomes 49 to 51, and 10 to 0 becomes 9 to 11.
    if (!(m.high > m.low)) {
        m.low = m_valueMin - 1;
        m.high = m_valueMin + 1;
    }
    return m;
}

QList<Strip::Tick> Strip::valueTicks(const Mapping& m) const
{
    // Ticks follow the mapping's range, including a replaced one; in a range from 0 to 100 the
    // tick at 20 has the fraction 0.2.
    QList<Tick> ticks;
    for (const stripticks::ValueTick& tick :
         stripticks::ValueTicks(m.low, m.high, m_valueLocale ? m_valueLocale() : systemLocale()))
        ticks.append(Tick{(tick.value - m.low) / (m.high - m.low), tick.text});
    return ticks;
}

QList<Strip::Tick> Strip::timeTicks(const Mapping& m) const
{
    using stripticks::TimeResolution;
    const TimeLabelFormat format = m_timeLabel ? m_timeLabel : defaultTimeText;
    // The real ends are passed, not the mapping's span of at least 1 ms, so an end that is not
    // after the start gives no ticks.
    const stripticks::TimeTicks found = stripticks::TimeTicksBetween(TimeStart(), m_timeEnd);
    QList<Tick> ticks;
    // Starts as an invalid date, which differs from that of the first tick, so that tick gets its
    // date.
    QDate previous;
    for (const QDateTime& time : found.times) {
        const double fraction = double(time.toMSecsSinceEpoch() - m.start) / m.span;
        if (found.resolution == TimeResolution::Days) {
            ticks.append(Tick{fraction, format(time, TimeText::Date)});
            continue;
        }
        QString text =
            format(time, found.resolution == TimeResolution::Seconds ? TimeText::Seconds : TimeText::Minutes);
        // The date once, under the first tick of each day.
        if (time.date() != previous) text += QLatin1Char('\n') + format(time, TimeText::Date);
        previous = time.date();
        ticks.append(Tick{fraction, text});
    }
    return ticks;
}

// The tick texts must exist before the plot can be placed, since their widths set the margins.
// Ticks hold fractions rather than pixels and therefore don't need the plot.
Strip::Axes Strip::axes(const QSize& size, const QFont& font) const
{
    Axes a;
    a.size = size;
    a.mapping = range();
    a.values = valueTicks(a.mapping);
    a.times = timeTicks(a.mapping);
    const QFontMetrics metrics(font);
    int labelWidth = 0;
    for (const Tick& tick : a.values)
        labelWidth = qMax(labelWidth, metrics.horizontalAdvance(tick.text));
    // The last label may stand at the right end of the axis: half of it passes the plot.
    int timeWidth = 0;
    if (!a.times.isEmpty())
        for (const QString& line : a.times.constLast().text.split(QLatin1Char('\n')))
            timeWidth = qMax(timeWidth, metrics.horizontalAdvance(line));
    const int line = metrics.height();
    const int left = labelWidth + 10 + (ValueAxisCaption().isEmpty() ? 0 : line + 6);
    // Without a title, half a line is left for the upper half of a value label standing at the
    // plot's top edge. For a line height of 16 the margin is 12, or 36 with a title.
    const int top = ChartTitle().isEmpty() ? line / 2 + 4 : 2 * line + 4;
    const int right = timeWidth / 2 + 6;
    const int bottom = 2 * line + 10;
    // A widget smaller than its margins still gets a plot of one pixel.
    a.mapping.plot =
        QRect(left, top, qMax(1, size.width() - left - right), qMax(1, size.height() - top - bottom));
    return a;
}

const Strip::Axes& Strip::shownAxes() const
{
    // The picture is dropped together with the axes it was drawn from, so the two can't disagree.
    // The returned reference holds until the axes are next reset.
    if (!m_axes || m_axes->size != size()) {
        m_axes = axes(size(), font());
        m_axesPicture = QPixmap();
    }
    return *m_axes;
}

QRect Strip::PlotArea() const
{
    return shownAxes().mapping.plot;
}

QPointF Strip::Mapping::at(qint64 msecs, double value) const
{
    // Scaling by the width less 1 puts the start on the first pixel column and the end on the
    // last: with left 40 and width 101, the middle of the span is at 90. Points outside the range
    // are not held back and land outside the plot.
    const double x = plot.left() + double(msecs - start) / span * (plot.width() - 1);
    // Screen y grows downward, so the fraction is turned round: with top 10 and height 101, the
    // value 25 of 0 to 100 is at 85.
    const double y = plot.top() + (1.0 - (value - low) / (high - low)) * (plot.height() - 1);
    return QPointF(x, y);
}

QPointF Strip::Position(const QDateTime& time, double value) const
{
    return shownAxes().mapping.at(time.toMSecsSinceEpoch(), value);
}

void Strip::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    invalidate();
}

void Strip::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange ||
        event->type() == QEvent::LocaleChange)
        invalidate();
}

void Strip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Must come before the test of the picture, because it may drop a picture of the wrong size.
    const Axes& a = shownAxes();
    const qreal ratio = devicePixelRatioF();
    if (m_axesPicture.isNull()) {
        // Allocated in device pixels but drawn in widget coordinates: 600 by 360 at a ratio of 2
        // takes 1200 by 720 pixels.
        m_axesPicture = QPixmap(size() * ratio);
        m_axesPicture.setDevicePixelRatio(ratio);
        QPainter picture(&m_axesPicture);
        drawAxes(picture, a, size(), font());
    }
    painter.drawPixmap(0, 0, m_axesPicture);
    drawTraces(painter, a.mapping);
}

void Strip::Render(QPainter& painter, const QRect& target) const
{
    painter.save();
    painter.translate(target.topLeft());
    // Set after the translation, so the clip starts at the origin, as does everything drawn below.
    painter.setClipRect(QRect(QPoint(0, 0), target.size()));
    // Sized in pixels, the labels keep their place whatever the device's resolution.
    QFont pixels = font();
    pixels.setPixelSize(QFontInfo(font()).pixelSize());
    const Axes a = axes(target.size(), pixels);
    drawAxes(painter, a, target.size(), pixels);
    drawTraces(painter, a.mapping);
    painter.restore();
}

void Strip::drawTraces(QPainter& painter, const Mapping& m) const
{
    painter.save();
    painter.setClipRect(m.plot);
    for (const Trace& trace : m_traces)
        if (trace.visible) drawTrace(painter, trace, m);
    painter.restore();
    painter.setPen(palette().color(QPalette::Dark));
    painter.setBrush(Qt::NoBrush);
    // An outline one pixel wide covers one more column and row than its rectangle, hence the 1
    // taken off. Drawn after the traces, it stays visible over them.
    painter.drawRect(m.plot.adjusted(0, 0, -1, -1));
}

void Strip::drawAxes(QPainter& painter, const Axes& a, const QSize& size, const QFont& font) const
{
    const QRect& plot = a.mapping.plot;
    painter.fillRect(QRect(QPoint(0, 0), size), palette().color(QPalette::Window));
    painter.fillRect(plot, palette().color(QPalette::Base));
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const int line = metrics.height();
    for (const Tick& tick : a.values) {
        // The same scaling as Mapping::at(), rounded to a pixel, so grid lines match the points of
        // their value.
        const int y = plot.top() + int(std::lround((1.0 - tick.fraction) * (plot.height() - 1)));
        painter.setPen(palette().color(QPalette::Midlight));
        painter.drawLine(plot.left(), y, plot.right(), y);
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(QRect(0, y - line / 2, plot.left() - 6, line), Qt::AlignRight | Qt::AlignVCenter,
                         tick.text);
    }
    for (const Tick& tick : a.times) {
        const int x = plot.left() + int(std::lround(tick.fraction * (plot.width() - 1)));
        painter.setPen(palette().color(QPalette::Midlight));
        painter.drawLine(x, plot.top(), x, plot.bottom());
        painter.setPen(palette().color(QPalette::Text));
        // Centred on the tick, with height for the time and the date that timeTicks() puts on a
        // second line.
        painter.drawText(QRect(x - 100, plot.bottom() + 4, 200, 2 * line + 4),
                         Qt::AlignHCenter | Qt::AlignTop, tick.text);
    }
    if (!ChartTitle().isEmpty()) {
        QFont bold = font;
        bold.setBold(true);
        painter.setFont(bold);
        painter.drawText(QRect(0, 2, size.width(), line + 4), Qt::AlignCenter, ChartTitle());
        painter.setFont(font);
    }
    if (!ValueAxisCaption().isEmpty()) {
        painter.save();
        // After the turn, x runs up the screen from the plot's middle, so a box starting at minus
        // half the plot height spans the plot and the caption reads upward.
        painter.translate(2, plot.center().y());
        painter.rotate(-90);
        painter.drawText(QRect(-plot.height() / 2, 0, plot.height(), line), Qt::AlignCenter,
                         ValueAxisCaption());
        painter.restore();
    }
}

void Strip::drawTrace(QPainter& painter, const Trace& trace, const Mapping& m) const
{
    const QColor colour = colorref::ToQColor(trace.colour);
    const bool threshold = trace.style == kThresholdStyle;
    painter.setPen(QPen(colour, threshold ? 1 : 2, threshold ? Qt::DashLine : Qt::SolidLine));
    // One pixel larger than the plot on each side; the clip set in drawTraces() hides what is
    // drawn beyond the edge.
    const QRectF box = QRectF(m.plot).adjusted(-1, -1, 1, 1);
    // Only the points of the span and one on each side can reach the plot: the points are in time
    // order.
    const QList<Point>& points = trace.points;
    const qint64 end = m.start + qint64(m.span);
    auto first = std::lower_bound(points.begin(), points.end(), m.start,
                                  [](const Point& p, qint64 t) { return p.msecs < t; });
    auto last =
        std::upper_bound(first, points.end(), end, [](qint64 t, const Point& p) { return t < p.msecs; });
    // Keeps the segments that cross the plot's sides: for points at 0, 10, 20, 30 and 40 and an
    // axis from 15 to 25, the points 10, 20 and 30 are drawn.
    if (first != points.begin()) --first;
    if (last != points.end()) ++last;
    // Each stretch of the line inside the plot is one polyline; a segment that leaves the plot is
    // cut at its edge, so that no far point reaches the painter.
    QPolygonF run;
    run.reserve(last - first);
    const auto flush = [&painter, &run] {
        // A single point makes no line and is dropped here; its mark, if the style has marks, is
        // collected separately.
        if (run.size() > 1) painter.drawPolyline(run);
        run.clear();
    };
    // Whole-pixel marks: the painter fills them as plain rectangles.
    QList<QRect> marks;
    if (!threshold) marks.reserve(last - first);
    QPointF previous;
    // No point inside the plot maps to this pixel, as the left margin is at least 10, so the first
    // mark is kept.
    QPoint previousMark(-1, -1);
    bool previousInside = false;
    for (auto it = first; it != last; ++it) {
        const QPointF at = m.at(it->msecs, it->value);
        const bool inside = box.contains(at);
        if (it == first) {
            if (inside) run.append(at);
        } else if (inside && previousInside) {
            run.append(at);
        } else if (const auto part = clipped(QLineF(previous, at), box)) {
            // Coming from outside, a new run begins at the cut edge; going outside, the run ends
            // there. A segment with both ends outside that crosses the plot does both and becomes
            // a line of its own.
            if (!previousInside) {
                flush();
                run.append(part->p1());
            }
            run.append(part->p2());
            if (!inside) flush();
        } else {
            flush();
        }
        // Marks that land on the pixel of the one before add nothing.
        if (!threshold && inside && at.toPoint() != previousMark) {
            previousMark = at.toPoint();
            // With a side of 5 the offset is 2, so a point at pixel (100, 50) fills 98 to 102 by
            // 48 to 52.
            marks.append(QRect(previousMark.x() - kMark / 2, previousMark.y() - kMark / 2, kMark, kMark));
        }
        previous = at;
        previousInside = inside;
    }
    // Draws the stretch still open when the last point is inside; it must come before the pen is
    // taken away for the marks, which then lie over the line.
    flush();
    if (marks.isEmpty()) return;
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRects(marks.constData(), int(marks.size()));
    painter.restore();
}

} // namespace platform
