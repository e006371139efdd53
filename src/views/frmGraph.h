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
#include "views/GraphWindow.h"

#include <QDateTime>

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

class frmGraph : public GraphWindow
{
    Q_OBJECT
public:
    explicit frmGraph(QWidget* parent = nullptr);
    ~frmGraph() override;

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
    void keyPressEvent(QKeyEvent* event) override;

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

    std::shared_ptr<GraphReaders> m_modules;
    bool m_loaded = false;
    platform::OrderedDictionary m_dicCaptions;
    platform::OrderedDictionary m_dicToolTips;
};
