#pragma once
// The SDP routing monitor: while it is open it lists every event the PC radio modem reports, lets
// the user select the pairing, search and unpairing rows, applies the selected ones to the network
// database and reloads the main window's model, exports them as text and starts route searches.
// Modeless, one instance; the main window's alarm timer is switched on when it loads and unloads.
#include "grids/core/mdlScreenFunctionsGrids.h"

#include <QWidget>

#include <memory>

class QGroupBox;
class QLineEdit;
class QPushButton;
class clsValueObject;
class frmParameters;

namespace platform {
class FlexGrid;
class ImageList;
template <typename T> class KeyedList;
class VbTimer;
} // namespace platform

class frmSDPRoutingMonitor : public QWidget
{
    Q_OBJECT
public:
    // The grid's columns.
    enum Column {
        colSelected = 0,
        colTime,
        colEventType,
        colTerminalDevice,
        colPairingDevice,
        colTerminalClass,
        colProductCode,
        colProductName,
        colRssi,
        colBi,
        colCount,
        colRoute,
        colRootDevice,
        colXml,
        kColumns
    };

    // Loads the window (empty grid, events fetched from now on); frm's alarm timer is switched on.
    explicit frmSDPRoutingMonitor(frmParameters* frm, QWidget* parent = nullptr);
    ~frmSDPRoutingMonitor() override;

    // The record of a data row (1 on), kept under "k" and the row number; null when none.
    std::shared_ptr<clsValueObject> Record(int row) const;
    int SelectedCount() const { return m_selected; }
    bool IsSelected(int row) const;

    platform::VbTimer* tmrSDPEvents = nullptr;
    platform::FlexGrid* msfgRoutingMonitor = nullptr;
    platform::ImageList* ImageList1 = nullptr;
    QGroupBox* frmToolBar = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdValidate = nullptr;
    QPushButton* cmdExportTXT = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLineEdit* tbxAddress = nullptr;
    QPushButton* Command1 = nullptr;

    // The events, as the controls fire them.
    void tmrSDPEvents_Timer();
    void msfgRoutingMonitor_Click();
    void cmdValidate_Click();
    void cmdExportTXT_Click();
    void Command1_Click();
    void cmdCancel_Click();

    // Adds the record's row at the end; the first row sizes the columns with spreading.
    void AddRowToGrid(const std::shared_ptr<clsValueObject>& record);
    // Writes the selected rows' columns 1 to 13, TAB-separated, a line each; false (after text 2138)
    // when the file cannot be created.
    void ExportTXT(const QString& fileName, bool& success);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override; // Esc presses Cancel
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildControls();
    void formLoad();
    void formUnload();
    bool selectionCheck();
    bool applySelected();
    void showRefusals(const QStringList& refusals);
    void enableAlarmTimer();
    void layoutControls();

    frmParameters* m_frm;
    std::unique_ptr<platform::KeyedList<std::shared_ptr<clsValueObject>>> m_records;
    qint16 m_selected = 0;
    // The rows' widest texts: each new row is measured once, not every row again for each.
    mdlScreenFunctions::ColumnTexts m_columnTexts;
    bool m_unloaded = false;
    bool m_applying = false; // Confirm is applying the selected events
};
