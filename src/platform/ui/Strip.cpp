#include "platform/ui/Strip.h"

#include "platform/Clock.h"
#include "platform/ControlErrors.h"
#include "platform/Vb.h"
#include "platform/ui/ColorRef.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <optional>

namespace platform {

namespace {

constexpr int kTicks = 4; // intervals on each axis: five labels
constexpr double kMsecsPerDay = 86400000.0;
constexpr int kMark = 5;

QString valueLabel(double value)
{
    // Ten significant digits hide the noise of the tick arithmetic.
    return vb::FormatGeneralNumber(QString::number(value, 'g', 10).toDouble());
}

QString timeLabel(const QDateTime& time)
{
    return vb::FormatShortDate(time.date()) + QLatin1Char('\n') + vb::FormatLongTime(time.time());
}

// The part of a segment inside a rectangle (Liang-Barsky); nothing when it lies outside.
std::optional<QLineF> clipped(const QLineF& line, const QRectF& box)
{
    double t0 = 0, t1 = 1;
    const double dx = line.dx(), dy = line.dy();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {line.x1() - box.left(), box.right() - line.x1(), line.y1() - box.top(),
                         box.bottom() - line.y1()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return std::nullopt;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = qMax(t0, t);
        else
            t1 = qMin(t1, t);
        if (t0 > t1) return std::nullopt;
    }
    return QLineF(line.pointAt(t0), line.pointAt(t1));
}

} // namespace

Strip::Strip(QWidget* parent) : QWidget(parent), m_traces(1), m_timeEnd(clock().Now()) {}

bool Strip::SetTraceCount(int count, vb::Err* err)
{
    if (count < 1 || count > kMaxTraces) return vb::raiseControlError(err, vb::errInvalidPropertyValue);
    m_traces.resize(count);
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

void Strip::SetTraceColor(quint32 colorRef)
{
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
    if (trace < 0 || trace >= TraceCount() || !time.isValid() || !std::isfinite(value)) {
        if (err) err->raise(vb::errInvalidCall);
        return false;
    }
    // Kept in time order, points of the same time in the order added: the line runs along the time axis.
    QList<Point>& points = m_traces[trace].points;
    const qint64 msecs = time.toMSecsSinceEpoch();
    const auto at = std::upper_bound(points.begin(), points.end(), msecs,
                                     [](qint64 t, const Point& p) { return t < p.msecs; });
    points.insert(at, Point{msecs, value});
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
    if (!(days > 0) || !std::isfinite(days)) return vb::raiseControlError(err, vb::errInvalidPropertyValue);
    m_timeSpan = days;
    update();
    return true;
}

void Strip::SetTimeEnd(const QDateTime& end)
{
    m_timeEnd = end;
    update();
}

QDateTime Strip::TimeStart() const
{
    return m_timeEnd.addMSecs(-qint64(std::llround(m_timeSpan * kMsecsPerDay)));
}

void Strip::SetValueMax(double value)
{
    m_valueMax = value;
    update();
}

void Strip::SetValueMin(double value)
{
    m_valueMin = value;
    update();
}

bool Strip::SetCaptionSelector(int selector, vb::Err* err)
{
    if (selector != 0 && selector != 1) return vb::raiseControlError(err, vb::errInvalidPropertyValue);
    m_captionSelector = selector;
    return true;
}

void Strip::SetCaption(const QString& caption)
{
    m_captions[m_captionSelector] = caption;
    update();
}

void Strip::SetTimeLabelFormat(TimeLabelFormat format)
{
    m_timeLabel = format;
    update();
}

QStringList Strip::TimeLabels() const
{
    QStringList labels;
    const QDateTime start = TimeStart();
    const qint64 span = start.msecsTo(m_timeEnd);
    for (int i = 0; i <= kTicks; ++i)
        labels.append((m_timeLabel ? m_timeLabel : timeLabel)(start.addMSecs(span * i / kTicks)));
    return labels;
}

QStringList Strip::ValueLabels() const
{
    QStringList labels;
    for (int i = 0; i <= kTicks; ++i)
        labels.append(valueLabel(m_valueMin + (m_valueMax - m_valueMin) * i / kTicks));
    return labels;
}

QRect Strip::PlotArea() const
{
    const QFontMetrics metrics(font());
    int labelWidth = 0;
    for (const QString& label : ValueLabels())
        labelWidth = qMax(labelWidth, metrics.horizontalAdvance(label));
    int timeWidth = 0;
    for (const QString& line : TimeLabels().constLast().split(QLatin1Char('\n')))
        timeWidth = qMax(timeWidth, metrics.horizontalAdvance(line));
    const int line = metrics.height();
    const int left = labelWidth + 10 + (ValueAxisCaption().isEmpty() ? 0 : line + 6);
    const int top = ChartTitle().isEmpty() ? line / 2 + 4 : 2 * line + 4;
    const int right = timeWidth / 2 + 6;
    const int bottom = 2 * line + 10;
    return QRect(left, top, qMax(1, width() - left - right), qMax(1, height() - top - bottom));
}

Strip::Mapping Strip::mapping() const
{
    Mapping m;
    m.plot = PlotArea();
    m.start = TimeStart().toMSecsSinceEpoch();
    m.span = qMax<double>(1, double(m_timeEnd.toMSecsSinceEpoch() - m.start));
    m.low = m_valueMin;
    m.high = m_valueMax;
    if (!(m.high > m.low)) {
        m.low = m_valueMin - 1;
        m.high = m_valueMin + 1;
    }
    return m;
}

QPointF Strip::Mapping::at(qint64 msecs, double value) const
{
    const double x = plot.left() + double(msecs - start) / span * (plot.width() - 1);
    const double y = plot.top() + (1.0 - (value - low) / (high - low)) * (plot.height() - 1);
    return QPointF(x, y);
}

QPointF Strip::Position(const QDateTime& time, double value) const
{
    return mapping().at(time.toMSecsSinceEpoch(), value);
}

void Strip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    const QRect plot = PlotArea();
    painter.fillRect(plot, palette().color(QPalette::Base));
    drawAxes(painter, plot);
    painter.save();
    painter.setClipRect(plot);
    const Mapping m = mapping();
    for (const Trace& trace : m_traces)
        if (trace.visible) drawTrace(painter, trace, m);
    painter.restore();
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(plot.adjusted(0, 0, -1, -1));
}

void Strip::drawAxes(QPainter& painter, const QRect& plot) const
{
    const QFontMetrics metrics(font());
    const int line = metrics.height();
    const QStringList values = ValueLabels();
    const QStringList times = TimeLabels();
    for (int i = 0; i <= kTicks; ++i) {
        const int y = plot.top() + (plot.height() - 1) * (kTicks - i) / kTicks;
        const int x = plot.left() + (plot.width() - 1) * i / kTicks;
        painter.setPen(palette().color(QPalette::Midlight));
        painter.drawLine(plot.left(), y, plot.right(), y);
        painter.drawLine(x, plot.top(), x, plot.bottom());
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(QRect(0, y - line / 2, plot.left() - 6, line), Qt::AlignRight | Qt::AlignVCenter,
                         values.at(i));
        painter.drawText(QRect(x - 100, plot.bottom() + 4, 200, 2 * line + 4),
                         Qt::AlignHCenter | Qt::AlignTop, times.at(i));
    }
    if (!ChartTitle().isEmpty()) {
        QFont bold = font();
        bold.setBold(true);
        painter.setFont(bold);
        painter.drawText(QRect(0, 2, width(), line + 4), Qt::AlignCenter, ChartTitle());
        painter.setFont(font());
    }
    if (!ValueAxisCaption().isEmpty()) {
        painter.save();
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
    const QRectF box = QRectF(m.plot).adjusted(-1, -1, 1, 1);
    // Runs of points inside the plot are drawn as one line each; a segment that leaves it is cut at
    // its edge first, so that no far point reaches the painter.
    QPolygonF run;
    const auto drawRun = [&painter, &run] {
        if (run.size() > 1) painter.drawPolyline(run);
        run.clear();
    };
    QList<QRectF> marks;
    QPointF previous;
    bool previousInside = false;
    for (int i = 0; i < trace.points.size(); ++i) {
        const QPointF at = m.at(trace.points.at(i).msecs, trace.points.at(i).value);
        const bool inside = box.contains(at);
        if (i > 0) {
            if (inside && previousInside) {
                if (run.isEmpty()) run.append(previous);
                run.append(at);
            } else {
                drawRun();
                if (const auto part = clipped(QLineF(previous, at), box)) painter.drawLine(*part);
            }
        }
        if (!threshold && inside)
            marks.append(QRectF(at.x() - kMark / 2.0, at.y() - kMark / 2.0, kMark, kMark));
        previous = at;
        previousInside = inside;
    }
    drawRun();
    if (marks.isEmpty()) return;
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRects(marks.constData(), int(marks.size()));
    painter.restore();
}

} // namespace platform
