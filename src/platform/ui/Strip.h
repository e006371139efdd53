#pragma once
// The strip chart: traces of (time, value) points drawn against a time axis that shows the time
// span ending at the time end and a value axis from its minimum to its maximum, with the chart
// title above and the value-axis caption beside. The trace properties address the current trace,
// as the chart's callers set them: trace count, then for each trace its number as the current
// trace, then its colour (COLORREF), visibility and style. Each point keeps its trace's colour and
// visibility; a hidden trace keeps its points. A trace's line joins its points in time order. Style 4 draws a
// dashed line, any other style a solid line with a mark at each point (the callers use 2 for values, 4 for
// thresholds).
#include "platform/VbError.h"

#include <QDateTime>
#include <QList>
#include <QWidget>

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

    // The time axis, the span in days; a span not above 0 is error 380.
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

    // What the chart shows: the plot area, where a point lands in it, and the axis labels from
    // the start to the end of the time axis and from the minimum to the maximum of the value axis.
    QRect PlotArea() const;
    QPointF Position(const QDateTime& time, double value) const;
    QStringList TimeLabels() const;
    QStringList ValueLabels() const;

    // How a tick of the time axis is written; the system's short date over the long time until a
    // caller gives its own (nullptr brings that back).
    using TimeLabelFormat = QString (*)(const QDateTime&);
    void SetTimeLabelFormat(TimeLabelFormat format);

    QSize sizeHint() const override { return QSize(600, 360); }

protected:
    void paintEvent(QPaintEvent* event) override;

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
    Mapping mapping() const;
    void drawAxes(QPainter& painter, const QRect& plot) const;
    void drawTrace(QPainter& painter, const Trace& trace, const Mapping& m) const;

    QList<Trace> m_traces;
    int m_current = 0;
    double m_timeSpan = 1;
    QDateTime m_timeEnd;
    TimeLabelFormat m_timeLabel = nullptr;
    double m_valueMin = 0;
    double m_valueMax = 100;
    int m_captionSelector = 0;
    QString m_captions[2];
};

} // namespace platform
