#pragma once
// The strip chart: traces of (time, value) points drawn against a time axis that shows the time
// span ending at the time end and a value axis from its minimum to its maximum, with the chart
// title above and the value-axis caption beside. The trace properties address the current trace,
// as the chart's callers set them: trace count, then for each trace its number as the current
// trace, then its colour (COLORREF), visibility and style. Each point keeps its trace's colour and
// visibility; a hidden trace keeps its points. A trace's line joins its points in time order. Style 4 draws a
// dashed line, any other style a solid line with a mark at each point (the callers use 2 for values, 4 for
// thresholds).
//
// The axes tick at round values and times (StripTicks). What stays the same from one painting to
// the next, the background, grid, labels and captions, is kept as a picture and drawn again only
// when the size, the range or a caption changes; each trace is then drawn as one line per stretch
// that lies in the plot.
#include "platform/VbError.h"

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QPixmap>
#include <QWidget>

#include <optional>

namespace platform {

class Strip : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kThresholdStyle = 4;
    static constexpr int kMaxTraces = 32767;

    // One trace (black, visible, style 2), a span of one day ending now, values 0 to 100.
    explicit Strip(QWidget* parent = nullptr);

    // Traces are numbered from 0. Lowering the count drops the last traces and their points;
    // a count below 1 or above kMaxTraces is error 380.
    int TraceCount() const { return int(m_traces.size()); }
    bool SetTraceCount(int count, vb::Err* err = nullptr);
    int CurrentTrace() const { return m_current; }
    // A trace not in the chart is error 380.
    bool SetCurrentTrace(int trace, vb::Err* err = nullptr);
    quint32 TraceColor() const { return m_traces.at(m_current).colour; }
    void SetTraceColor(quint32 colorRef);
    bool TraceVisible() const { return m_traces.at(m_current).visible; }
    void SetTraceVisible(bool visible);
    int TraceStyle() const { return m_traces.at(m_current).style; }
    void SetTraceStyle(int style);

    // A trace not in the chart or an invalid time is error 5 and adds nothing.
    bool AddPoint(int trace, const QDateTime& time, double value, vb::Err* err = nullptr);
    // Removes every point of every trace; the traces stay as they are.
    void Clear();
    // 0 for a trace not in the chart.
    int PointCount(int trace) const;

    // The time axis, the span in days; a span that is no finite number is error 380.
    double TimeSpan() const { return m_timeSpan; }
    bool SetTimeSpan(double days, vb::Err* err = nullptr);
    QDateTime TimeEnd() const { return m_timeEnd; }
    void SetTimeEnd(const QDateTime& end);
    QDateTime TimeStart() const;

    double ValueMax() const { return m_valueMax; }
    void SetValueMax(double value);
    double ValueMin() const { return m_valueMin; }
    void SetValueMin(double value);

    // The caption property addresses the item the selector names: 0 the chart title, 1 the value
    // axis; any other selector is error 380.
    int CaptionSelector() const { return m_captionSelector; }
    bool SetCaptionSelector(int selector, vb::Err* err = nullptr);
    QString Caption() const { return m_captions[m_captionSelector]; }
    void SetCaption(const QString& caption);
    QString ChartTitle() const { return m_captions[0]; }
    QString ValueAxisCaption() const { return m_captions[1]; }

    // What the chart shows: the plot area, where a point lands in it, and the labels of the ticks
    // from the start to the end of the time axis and from the minimum to the maximum of the value
    // axis.
    QRect PlotArea() const;
    QPointF Position(const QDateTime& time, double value) const;
    QStringList TimeLabels() const;
    QStringList ValueLabels() const;

    // How a time tick writes its date, or its time of day to the minute or to the second. Ticks
    // closer than a day show their time, with the date below on the first tick and where the day
    // changes; the others show their date. The system's short date and times until a caller gives
    // its own (nullptr brings them back).
    enum class TimeText { Date, Minutes, Seconds };
    using TimeLabelFormat = QString (*)(const QDateTime&, TimeText);
    void SetTimeLabelFormat(TimeLabelFormat format);
    // The locale whose separators the value ticks take: the system's until a caller gives its own.
    using ValueLocale = QLocale (*)();
    void SetValueLocale(ValueLocale locale);

    // The chart as the window shows it, drawn at the target's size (a page, for printing).
    void Render(QPainter& painter, const QRect& target) const;

    QSize sizeHint() const override { return QSize(600, 360); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Point
    {
        qint64 msecs;
        double value;
    };
    struct Trace
    {
        quint32 colour = 0;
        bool visible = true;
        int style = 2;
        QList<Point> points;
    };
    // Where points land, worked out once a painting: the plot area and the axes' ends.
    struct Mapping
    {
        QRect plot;
        qint64 start = 0;
        double span = 1;
        double low = 0;
        double high = 1;
        QPointF at(qint64 msecs, double value) const;
    };
    struct Tick
    {
        double fraction; // from the start of the axis
        QString text;
    };
    // The ticks of both axes and the plot they leave at one size.
    struct Axes
    {
        QList<Tick> values;
        QList<Tick> times;
        Mapping mapping;
        QSize size;
    };
    Mapping range() const;
    QList<Tick> valueTicks(const Mapping& m) const;
    QList<Tick> timeTicks(const Mapping& m) const;
    Axes axes(const QSize& size, const QFont& font) const;
    const Axes& shownAxes() const;
    void invalidate();
    void drawAxes(QPainter& painter, const Axes& axes, const QSize& size, const QFont& font) const;
    void drawTraces(QPainter& painter, const Mapping& m) const;
    void drawTrace(QPainter& painter, const Trace& trace, const Mapping& m) const;

    QList<Trace> m_traces;
    int m_current = 0;
    double m_timeSpan = 1;
    QDateTime m_timeEnd;
    TimeLabelFormat m_timeLabel = nullptr;
    ValueLocale m_valueLocale = nullptr;
    double m_valueMin = 0;
    double m_valueMax = 100;
    int m_captionSelector = 0;
    QString m_captions[2];
    // The axes of the widget's size and their picture; rebuilt when the size, the range, a caption,
    // the font or the palette changes (a hidden widget hears of its resizing only when shown).
    mutable std::optional<Axes> m_axes;
    mutable QPixmap m_axesPicture;
};

} // namespace platform
