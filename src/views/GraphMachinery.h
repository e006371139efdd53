#pragma once
// What the results graph window and the real-time graph window share: the chart's traces and the
// legend set up once a window, the curves built from the stored readings of each module's inputs,
// the drawing with the threshold lines, the value range that follows the points, and the chart's
// captions.
//
// Traces come in groups, one a plotted input: its value trace and, for every family but the data
// logger, a high and a low threshold trace. Colours: the first trace 20000, a threshold trace its
// value trace's colour + 10000 (high) or + 20000 (low), the next group the colour of the group's
// last trace + 30001. A curve keeps the group of its module and input, so that an input with a
// curve but no traces (a sensor without a meter on A) or with traces but no curve (a pulse input
// without pulse weight) moves no other curve onto foreign traces.
//
// Procedures that trap their errors record them under the window's name and show them at once;
// the others hand them to their callers.
#include "platform/KeyedList.h"
#include "views/colPoints.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>

class EndModuleReader;
class QGroupBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QWidget;

namespace platform {
class Strip;
}
namespace vb {
struct Err;
}

// The modules a graph draws, in legend and curve order.
using GraphReaders = platform::KeyedList<std::shared_ptr<EndModuleReader>>;

// The graph area both windows design alike: the chart, and the legend frame whose scrolled area
// holds the designed legend button and label of trace 0.
struct GraphControls
{
    platform::Strip* grpGraphic = nullptr;
    QGroupBox* fraLegends = nullptr;
    QScrollArea* legendScroller = nullptr;
    QPushButton* btnLegend0 = nullptr;
    QLabel* lblModuleName0 = nullptr;

    // Creates the controls in the window.
    static GraphControls Design(QWidget* window);
    // The chart on the left of the rectangle (twips), the legend frame beside it on the right.
    void Arrange(int left, int top, int width, int height) const;
};

class GraphMachinery : public QObject
{
    Q_OBJECT
public:
    // The chart, and the designed legend button and label of trace 0; the other rows are created
    // beside them, in the same container.
    GraphMachinery(const QString& windowName, const GraphControls& controls);
    ~GraphMachinery() override;

    double HighLimit() const { return m_highLimit; }
    void setHighLimit(double value) { m_highLimit = value; }
    double LowLimit() const { return m_lowLimit; }
    void setLowLimit(double value) { m_lowLimit = value; }
    QString HighThresholdLabel() const { return m_highLabel; }
    void setHighThresholdLabel(const QString& text) { m_highLabel = text; }
    QString LowThresholdLabel() const { return m_lowLabel; }
    void setLowThresholdLabel(const QString& text) { m_lowLabel = text; }
    // When set, the next point drawn resets the value range.
    bool FirstPoint() const { return m_firstPoint; }
    void setFirstPoint(bool value) { m_firstPoint = value; }

    // The modules the machinery works on (the first one decides the data logger's value range).
    void setReaders(const std::shared_ptr<const GraphReaders>& readers) { m_readers = readers; }
    std::shared_ptr<const GraphReaders> Readers() const { return m_readers; }
    platform::Strip& Chart() const { return *m_chart; }

    // Opening: the legend starts below the designed button, with no threshold entries.
    void ResetLegend();
    // The traces and legend rows of every plotted input of the modules; false with err at the
    // first failure (what was set up stays).
    bool SetUpTraces(vb::Err& err);
    // One legend row: for an index above 0 a new button and label below the last row. A row that
    // exists already is error 360.
    bool AddLegend(qint32 index, qint32 colour, const QString& caption, vb::Err* err = nullptr);
    // The legend button's click: hides a visible trace (the button turns grey) or shows a hidden
    // one again in its colour.
    void LegendClick(int index);

    // The chart's time axis: the span from..to ending at to. A span that is not above zero keeps
    // the axis's span (nothing will be drawn in it).
    void SetTimeWindow(const QDateTime& from, const QDateTime& to);
    // A new, empty curve list, then the curves of every module between the two dates; a failure is
    // recorded and shown. No dates (invalid) find no readings.
    void InitializeFunctions(const QDateTime& from, const QDateTime& to);
    // Appends the curves of one module between the two dates; nothing when to lies before from or
    // the module has no stored readings then. A failure is recorded and shown.
    void AddPointsFromModuleToGraphic(const std::shared_ptr<EndModuleReader>& reader, const QDateTime& from,
                                      const QDateTime& to);
    // Clears the chart and draws every curve with its threshold lines, then writes the value range
    // into the chart. A point that is no date or no number ends the drawing with a record, the
    // range then not written.
    void ShowGraphic();
    // The value range into the chart's value axis.
    void UpdateLimits();
    // The chart title and the value-axis caption.
    void UpdateLabels(const QString& typeModuleName, const QString& unit);
    // The value-axis caption of the results graph by the module's family ("M³", "Bits", "V", "mA",
    // "%", "°C"; a frame-driven pulse meter's own volume unit); false with err on a failure, and
    // false without error for a reader of no known family.
    static bool FamilyUnit(EndModuleReader& reader, QString& unit, vb::Err& err);

    // What the window shows, for the windows' tests.
    const QList<CurveRef>& Curves() const { return m_curves; }
    QPushButton* LegendButton(int index) const;
    QLabel* LegendLabel(int index) const;
    int LegendCount() const { return int(m_buttons.size()); }

private:
    struct Group
    {
        const EndModuleReader* reader = nullptr;
        QChar letter;
        int valueTrace = 0;
        int highTrace = -1; // -1: the family has no threshold traces
        int lowTrace = -1;
        QVariant high; // the threshold drawn, or Empty for none
        QVariant low;
    };

    bool setUpModule(EndModuleReader& reader, int& trace, qint32& colour, vb::Err& err);
    bool setUpThreshold(EndModuleReader& reader, QChar letter, bool high, double factor, int trace,
                        qint32 colour, QVariant& entry, vb::Err& err);
    bool addTrace(int trace, qint32 colour, bool visible, int style, vb::Err& err);
    bool addCurves(const std::shared_ptr<EndModuleReader>& reader, const QDateTime& from, const QDateTime& to,
                   vb::Err& err);
    void appendCurve(const EndModuleReader* reader, QChar letter, const CurveRef& curve);
    struct PointTimes;
    bool drawCurve(const colPoints& curve, const Group& group, PointTimes& times, vb::Err& err);
    bool drawPoint(int trace, const QDateTime& time, double value, vb::Err& err);
    void ExtendLimits(double value);
    bool firstIsDataLogger() const;
    void record(const vb::Err& err, const QString& procedure) const;

    QString m_windowName;
    platform::Strip* m_chart;
    QList<QPushButton*> m_buttons; // by trace index; null where a trace has no legend row
    QList<QLabel*> m_labels;
    std::shared_ptr<const GraphReaders> m_readers;
    QList<Group> m_groups;
    QList<CurveRef> m_curves;
    QList<int> m_curveGroups; // the group of each curve, -1 for none
    double m_highLimit = 0;
    double m_lowLimit = 0;
    QString m_highLabel;
    QString m_lowLabel;
    bool m_firstPoint = true;
    int m_legendLeft = 0;    // twips
    int m_legendNextTop = 0; // twips
};
