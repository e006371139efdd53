#pragma once
// The results graph: the stored readings of one or several end modules of one family over a period
// the user chooses, as curves with their modules' threshold lines and a legend that hides and
// shows each line. It never polls: every point comes from the readings stored in the database.
//
// The opener sets Modules, TypeModuleName, HighThresholdLabel, LowThresholdLabel, LowLimit and
// HighLimit, calls SetTimeLimits when it has a period, then Show. The opening sequence runs before
// the first member that uses the window's controls (SetTimeLimits too, which then applies its own
// period over today's) and when the window is first shown. Closing the window deletes it (later,
// never inside its own handler). Toolbar1 holds the print keys: page setup, print preview, print.
#include "platform/OrderedDictionary.h"
#include "views/GraphMachinery.h"

#include <QDateTime>
#include <QWidget>

#include <memory>

class EndModuleReader;
class GraphPrint;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;

namespace platform {
class Toolbar;
}

class frmGraph : public QWidget
{
    Q_OBJECT
public:
    explicit frmGraph(QWidget* parent = nullptr);
    ~frmGraph() override;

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
    // Kept only: the value-axis caption follows the modules' family.
    QString Unit() const { return m_unit; }
    void setUnit(const QString& text) { m_unit = text; }
    // The modules, all of one family, in legend and curve order.
    std::shared_ptr<GraphReaders> Modules() const { return m_modules; }
    void setModules(const std::shared_ptr<GraphReaders>& modules);

    // The period from..to (the boxes show their hours and minutes; a full day takes the from-date
    // from 00:00 to 23:59), then the curves of the period drawn afresh.
    void SetTimeLimits(bool fullDay, const QDateTime& from, const QDateTime& to);
    // Appends the curves of one module over the period shown.
    void AddPointsFromModuleToGraphic(const std::shared_ptr<EndModuleReader>& reader);
    // Clears the chart and draws every curve with its threshold lines.
    void ShowGraphic();
    // One legend row; a row that exists is error 360.
    bool AddLegend(qint32 index, qint32 colour, const QString& caption, vb::Err* err = nullptr);
    // The chart title and the value-axis caption.
    void UpdateLabels();
    // Opens the window modeless.
    void Show();

    // The curves of the last drawing, for the tests.
    const QList<CurveRef>& Curves() const { return m_graph->Curves(); }
    GraphMachinery& Graph() const { return *m_graph; }
    GraphPrint& Print() const { return *m_print; }

    platform::Toolbar* Toolbar1;
    platform::Strip* grpGraphic;
    QGroupBox* fraLegends;
    QLabel* lblFrom;
    QDateTimeEdit* dtpFromPiker;
    QLabel* lblStartTime;
    QComboBox* cmbStartHour;
    QLabel* lblStartH;
    QComboBox* cmbStartMinute;
    QLabel* lblStartMinute;
    QLabel* lblTo;
    QDateTimeEdit* dtpToPiker;
    QLabel* lblEndTime;
    QComboBox* cmbEndHour;
    QLabel* lblEndH;
    QComboBox* cmbEndMinute;
    QLabel* lblEndMinute;
    QCheckBox* cbxFullDay;
    QPushButton* btnRefresh;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void EnsureLoaded();
    void Load();
    bool openGraph(vb::Err& err);
    void UpdateTimeLimits();
    void InitializeFunctions();
    QString determineUnit();
    void btnRefresh_Click();
    void cbxFullDay_Click();
    void dtpFromPiker_Change();
    void selectItem(QComboBox* box, int number);
    static int shownNumber(const QComboBox* box);
    QDateTime periodStart() const;
    QDateTime periodEnd() const;

    GraphControls m_controls;
    GraphMachinery* m_graph;
    GraphPrint* m_print;
    std::shared_ptr<GraphReaders> m_modules;
    QString m_typeModuleName;
    QString m_unit;
    bool m_loaded = false;
    platform::OrderedDictionary m_dicCaptions;
    platform::OrderedDictionary m_dicToolTips;
};
