#pragma once
// What both graph windows hand to their graph machinery and keep for their captions: the ends of
// the value axis, the threshold words that start the legend labels, the model type name of the
// chart title and the unit, the curves of the last drawing and the print keys' machinery. Each
// window builds its controls, machinery and printing in its constructor.
#include "views/GraphMachinery.h"

#include <QString>
#include <QWidget>

class GraphPrint;

class GraphWindow : public QWidget
{
public:
    using QWidget::QWidget;

    // Upper and lower end of the value axis, and the running maximum and minimum of the points.
    double HighLimit() const { return m_graph->HighLimit(); }
    void setHighLimit(double value) { m_graph->setHighLimit(value); }
    double LowLimit() const { return m_graph->LowLimit(); }
    void setLowLimit(double value) { m_graph->setLowLimit(value); }
    // The model type name in the chart title.
    QString TypeModuleName() const { return m_typeModuleName; }
    void setTypeModuleName(const QString& text) { m_typeModuleName = text; }
    // The words that start the legend labels of the high and low threshold lines.
    QString LowThresholdLabel() const { return m_graph->LowThresholdLabel(); }
    void setLowThresholdLabel(const QString& text) { m_graph->setLowThresholdLabel(text); }
    QString HighThresholdLabel() const { return m_graph->HighThresholdLabel(); }
    void setHighThresholdLabel(const QString& text) { m_graph->setHighThresholdLabel(text); }
    // The value-axis caption as set; the windows work it out from the modules' family.
    QString Unit() const { return m_unit; }
    void setUnit(const QString& text) { m_unit = text; }

    // The curves of the last drawing, for the tests.
    const QList<CurveRef>& Curves() const { return m_graph->Curves(); }
    GraphMachinery& Graph() const { return *m_graph; }
    GraphPrint& Print() const { return *m_print; }

protected:
    GraphControls m_controls;
    GraphMachinery* m_graph = nullptr;
    GraphPrint* m_print = nullptr;
    QString m_typeModuleName;
    QString m_unit;
};
