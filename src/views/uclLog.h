#pragma once
// The data-log list of the profile editors: the values the database holds for one module between
// two moments the user chooses, one row a stored value (time of the reading, the input and its
// meter, the value), and a button that asks the hosting editor for the graph of the same range.
//
// It knows of the families only that it asks the bound module for its stored results, that a
// pulse meter lists only the inputs with a pulse weight (its results come already in the meter's
// unit), and that a data logger's values are inputs and outputs.
#include <QDateTime>
#include <QHash>
#include <QWidget>

#include <memory>

class EndModuleReader;
class QCheckBox;
class QDateTimeEdit;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class colSensors;

namespace vb {
struct Err;
}

class uclLog : public QWidget
{
    Q_OBJECT
public:
    explicit uclLog(QWidget* parent = nullptr);
    ~uclLog() override;

    // The control's own controls.
    QList<QObject*> Controls() const;
    // Binds the module whose stored results the list shows, and reloads at once.
    void setModule(const std::shared_ptr<EndModuleReader>& module);
    std::shared_ptr<EndModuleReader> Module() const { return m_module; }
    void setShowGraphVisible(bool visible);

    QLabel* Label14;
    QDateTimeEdit* DTPFromDate;
    QDateTimeEdit* DTPFromTime;
    QLabel* Label15;
    QDateTimeEdit* DTPToDate;
    QDateTimeEdit* DTPToTime;
    QCheckBox* cbxFullDay;
    QPushButton* btnRefresh;
    QPushButton* btnShowGraph;
    QTreeWidget* lstvwLog;

signals:
    // The graph of the range: whether "Entire day (24 hours)" is ticked, the start, the end.
    void ShowGraph(bool fullDay, const QDateTime& from, const QDateTime& to);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Refresh();
    bool reload(vb::Err& err);
    struct ShownTimes;
    bool fillRows(const colSensors& sensors, const QString& letter, const QString& reference,
                  ShownTimes& times, QList<QTreeWidgetItem*>& rows, vb::Err& err) const;
    void addRows(QList<QTreeWidgetItem*>& rows);
    void CombineDateAndTime();
    void cbxFullDay_Click();
    void DTPFromDate_Change();
    void lstvwLog_ColumnClick(int column);
    void btnShowGraph_Click();
    void applySort();

    std::shared_ptr<EndModuleReader> m_module;
    int m_sortColumn = -1; // -1: not sorted
    bool m_descending = false;
};
