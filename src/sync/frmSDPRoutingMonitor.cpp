/*
 * Lists the events of the self-routing and pairing service in a grid and lets the user tick those
 * to apply or export. A timer takes the waiting events from mdlSDP, and each becomes a row of text
 * plus a record kept under that row's number. Confirm sends the ticked records to the pairing
 * processing and then reloads the model from the database; export writes the ticked rows' text to
 * a file. The tick exists only as the picture in the first column, with m_selected as its count,
 * so the two must change together. While events are applied, m_applying keeps the window from
 * closing.
 */
#include "sync/frmSDPRoutingMonitor.h"

#include "core/ErrorDisplay.h"
#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlMain.h"
#include "core/mdlResources.h"
#include "core/ui/mdlScreenFunctions.h"
#include "database/MemoryReload.h"
#include "dialogs/ApplicationEnd.h"
#include "drivers/Modari.h"
#include "grids/core/mdlScreenFunctionsGrids.h"
#include "mainwindow/frmParameters.h"
#include "mainwindow/frmParametersDesign.h"
#include "model/ProgressDisplay.h"
#include "platform/AnsiText.h"
#include "platform/KeyedList.h"
#include "platform/OrderedDictionary.h"
#include "platform/PromptService.h"
#include "platform/VbTimer.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/FlexGridModel.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Twips.h"
#include "radio/clsLorvane.h"
#include "sync/SyncTexts.h"
#include "sync/clsValueObject.h"
#include "sync/mdlSDP.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

namespace {

const QString kWindow = QStringLiteral("frmSDPRoutingMonitor");
constexpr qint32 kCaption = 2162;
constexpr qint32 kTextNoSelection = 2124;
constexpr qint32 kTextSaved = 2132;
constexpr qint32 kTextApplying = 2195; // "Saving the selected events in the database"
constexpr qint32 kTextExported = 2116;
constexpr qint32 kTextCannotCreate = 2138;
constexpr int kEventInterval = 200;
constexpr int kAlignCentre = 4; // centre, vertically centred
// Positions in ImageList1, counted from 1, which follow the order in which buildControls adds the
// two pictures.
constexpr int kNotSelected = 1;
constexpr int kSelected = 2;

// The header text of each column, in column order.
constexpr qint32 kHeaders[] = {2131, 2137, 2115, 2135, 2125, 2134, 2127,
                               2141, 2120, 2118, 2119, 2128, 2103, 2117};
// Stops the build when a column is added without its header.
static_assert(std::size(kHeaders) == frmSDPRoutingMonitor::kColumns, "one header a column");

// The window's design, in twips.
constexpr int kFrmSDPRoutingMonitorMargin = 120;
constexpr int kGridTop = 120;
constexpr int kBarHeight = 900;
constexpr int kButtonWidth = 1335;
constexpr int kButtonHeight = 375;

// Only these kinds can be selected, and so applied and exported.
bool isSelectable(const QString& eventType)
{
    // AddRowToGrid gives a check box only to these kinds. The handling in applySelected must cover
    // a kind added here, or its ticked rows would be passed over.
    return eventType == mdlSDP::kSDPSearch || eventType == mdlSDP::kSDPUnpairing ||
           eventType == mdlSDP::kSDPPairing;
}

// A check box, ticked or not: the two pictures of column 0.
QPixmap checkBox(bool ticked)
{
    QPixmap picture(13, 13);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(QColor(128, 128, 128));
    // A one-pixel outline of size 12 covers pixels 0 to 12, the full 13 of the picture.
    painter.drawRect(0, 0, 12, 12);
    if (ticked) {
        // Switched on after the frame is drawn, so that only the slanted tick is smoothed.
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0, 0, 128), 2));
        painter.drawPolyline(QPolygon({QPoint(3, 6), QPoint(5, 9), QPoint(10, 3)}));
    }
    return picture;
}

// Row 3 is kept under "k3". Adding and finding a record both go through here, so they cannot drift
// apart.
QString key(int row)
{
    return QStringLiteral("k") + QString::number(row);
}

void report(const vb::Err& err, const char* procedure)
{
    core::ShowRuntimeError(err, kWindow, QString::fromLatin1(procedure));
}

} // namespace

frmSDPRoutingMonitor::frmSDPRoutingMonitor(frmParameters* frm, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowMinMaxButtonsHint),
      m_frm(frm), m_records(std::make_unique<platform::KeyedList<std::shared_ptr<clsValueObject>>>())
{
    setObjectName(kWindow);
    setWindowTitle(design::Id(kCaption));
    // formLoad writes into the grid and starts the timer, so the controls have to be built first.
    buildControls();
    formLoad();
}

frmSDPRoutingMonitor::~frmSDPRoutingMonitor() = default;

void frmSDPRoutingMonitor::buildControls()
{
    tmrSDPEvents = new platform::VbTimer(this);
    // Off until formLoad has written the headers.
    tmrSDPEvents->setEnabled(false);
    tmrSDPEvents->setInterval(kEventInterval);
    connect(tmrSDPEvents, &platform::VbTimer::Timer, this, &frmSDPRoutingMonitor::tmrSDPEvents_Timer);

    ImageList1 = new platform::ImageList(this);
    ImageList1->setObjectName(QStringLiteral("ImageList1"));
    // The unticked picture goes first to match kNotSelected, the ticked one second to match
    // kSelected.
    ImageList1->Add(QString(), checkBox(false));
    ImageList1->Add(QString(), checkBox(true));

    msfgRoutingMonitor = design::Grid(this, QStringLiteral("msfgRoutingMonitor"), kFrmSDPRoutingMonitorMargin,
                                      kGridTop, 11000, 4200);
    // No fixed column, because the first column holds the check boxes that the user clicks.
    msfgRoutingMonitor->SetFixedCols(0);
    msfgRoutingMonitor->SetCols(kColumns);
    // Only the header row at first, so the first event gets row 1.
    msfgRoutingMonitor->SetRows(1);
    connect(msfgRoutingMonitor, &platform::FlexGrid::Click, this,
            &frmSDPRoutingMonitor::msfgRoutingMonitor_Click);

    frmToolBar = design::Frame(this, QStringLiteral("frmToolBar"), QString(), kFrmSDPRoutingMonitorMargin,
                               4400, 11000, kBarHeight);
    Frame1 = design::Frame(frmToolBar, QStringLiteral("Frame1"), design::Id(41600), 120, 60, 4200, 780);
    tbxAddress = design::TextBox(Frame1, QStringLiteral("tbxAddress"), 120, 330, 2700);
    Command1 = design::Button(Frame1, QStringLiteral("Command1"), QStringLiteral("GO"), 2940, 300, 1100, 375);
    connect(Command1, &QPushButton::clicked, this, &frmSDPRoutingMonitor::Command1_Click);
    // The three buttons are created at 0, 0 and get their places from layoutControls.
    cmdValidate = design::Button(frmToolBar, QStringLiteral("cmdValidate"), design::Id(1106), 0, 0,
                                 kButtonWidth, kButtonHeight);
    connect(cmdValidate, &QPushButton::clicked, this, &frmSDPRoutingMonitor::cmdValidate_Click);
    cmdExportTXT = design::Button(frmToolBar, QStringLiteral("cmdExportTXT"), design::Id(2161), 0, 0,
                                  kButtonWidth, kButtonHeight);
    connect(cmdExportTXT, &QPushButton::clicked, this, &frmSDPRoutingMonitor::cmdExportTXT_Click);
    cmdCancel = design::Button(frmToolBar, QStringLiteral("cmdCancel"), design::Id(sharedtexts::kCancel), 0,
                               0, kButtonWidth, kButtonHeight);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSDPRoutingMonitor::cmdCancel_Click);
    twips::SetClientSize(this, 11240, 5440);
}

void frmSDPRoutingMonitor::formLoad()
{
    vb::Err err;
    // Ends at the first column that fails, so that a single error is reported.
    for (int col = 0; col < kColumns && !err; ++col) {
        msfgRoutingMonitor->SetTextMatrix(0, col, mdlResources::GetResString(kHeaders[col]), &err);
        msfgRoutingMonitor->SetColAlignment(
            col, col == colSelected ? kAlignCentre : platform::FlexGridModel::alignLeftCenter, &err);
    }
    if (err) report(err, "Form_Load");
    platform::OrderedDictionary captions, toolTips;
    mdlScreenFunctions::TranslateForm(this, captions, toolTips);
    m_selected = 0;
    enableAlarmTimer();
    tmrSDPEvents->setEnabled(true);
    layoutControls();
}

// Called when the window loads and when it unloads. The owner or its timer may be null, in which
// case nothing happens.
void frmSDPRoutingMonitor::enableAlarmTimer()
{
    if (m_frm && m_frm->tmrAlarme) m_frm->tmrAlarme->setEnabled(true);
}

std::shared_ptr<clsValueObject> frmSDPRoutingMonitor::Record(int row) const
{
    // A row without a record, such as the header, gives null.
    return m_records->Item(key(row)).value_or(nullptr);
}

// The grid tells the picture of its current cell only, so the current cell is moved to the asked
// row and put back afterwards. Without that, a mere question would change the cell the grid holds
// as current.
bool frmSDPRoutingMonitor::IsSelected(int row) const
{
    // Row 0 is the header and is not selectable.
    if (row < 1 || row >= msfgRoutingMonitor->Rows()) return false;
    const int row0 = msfgRoutingMonitor->Row(), col0 = msfgRoutingMonitor->Col();
    msfgRoutingMonitor->SetRow(row);
    msfgRoutingMonitor->SetCol(colSelected);
    const bool selected = msfgRoutingMonitor->CellPicture() == ImageList1->Picture(kSelected);
    msfgRoutingMonitor->SetRow(row0);
    msfgRoutingMonitor->SetCol(col0);
    return selected;
}

// Empties the queue in one tick: it reads on as long as the reader says that more events wait, and
// stops at once when it gets no record.
void frmSDPRoutingMonitor::tmrSDPEvents_Timer()
{
    bool more = false;
    do {
        std::shared_ptr<clsValueObject> record = mdlSDP::GetSDPEventData(more);
        if (!record) return;
        // The split route replaces the driver's text in the record itself, so the grid, the export
        // and the later processing all see the same form.
        record->strRoute = mdlSDP::SplitRoute(record->strRoute);
        AddRowToGrid(record);
    } while (more);
}

void frmSDPRoutingMonitor::AddRowToGrid(const std::shared_ptr<clsValueObject>& record)
{
    platform::FlexGrid& grid = *msfgRoutingMonitor;
    vb::Err err;
    // The row count before the addition is the new row's number: with the header alone it is 1.
    const int row = grid.Rows();
    // The picture below goes into the current cell, so the new row and the check box column must
    // be made current first. If this fails, the record is not kept.
    if (!grid.SetRows(row + 1, &err) || !grid.SetRow(row, &err) || !grid.SetCol(colSelected, &err)) {
        report(err, "AddRowToGrid");
        return;
    }
    // An event of another kind gets no picture, and the click handler takes the missing picture as
    // not selectable.
    if (isSelectable(record->EventType)) grid.SetCellPicture(ImageList1->Picture(kNotSelected));
    // In column order from colTime on. A new column needs its text at the same place here as its
    // header has in kHeaders.
    const QString texts[] = {record->strDate,
                             record->EventType,
                             record->strTerminalDevice,
                             record->strPairingDevice,
                             record->strTerminalClassOfDevice,
                             QString::number(record->intProductCode),
                             record->strUserFriendlyProductCode,
                             QString::number(record->intLinkQoSRssi),
                             QString::number(record->intLinkQoSBi),
                             QString::number(record->intLinkQoSCount),
                             record->strRoute,
                             record->strRootDevice,
                             record->strXML};
    for (int col = colTime; col < kColumns; ++col)
        grid.SetTextMatrix(row, col, texts[col - colTime]);
    // The records are found by the number the row was added under, so the rows keep their order.
    grid.SetRowData(row, 1);
    mdlScreenFunctions::SizeColumns(&grid, row == 1, 0, 1, m_columnTexts);
    // The list keeps the whole record, because the processing needs the object and not only the
    // texts shown.
    m_records->Add(record, key(row));
}

void frmSDPRoutingMonitor::msfgRoutingMonitor_Click()
{
    platform::FlexGrid& grid = *msfgRoutingMonitor;
    // Clicks elsewhere, on the header or on a row without a check box change nothing.
    if (grid.Col() != colSelected || grid.Row() < 1 || !grid.CellPicture()) return;
    if (grid.CellPicture() == ImageList1->Picture(kNotSelected)) {
        grid.SetCellPicture(ImageList1->Picture(kSelected));
        // Counted here so that selectionCheck and the progress bar need no walk through the grid.
        ++m_selected;
    } else {
        grid.SetCellPicture(ImageList1->Picture(kNotSelected));
        --m_selected;
    }
}

// Shared by Confirm and export: tells the user when nothing is ticked and returns false.
bool frmSDPRoutingMonitor::selectionCheck()
{
    if (m_selected != 0) return true;
    platform::prompts().MsgBox(mdlResources::GetResString(kTextNoSelection), platform::vbInformation,
                               mdlMain::GetAppTitle());
    return false;
}

// Rows added while the events are applied are left for the next Confirm. The progress window lets
// the window paint between events; the window takes no input meanwhile (cmdValidate_Click), since
// a second Confirm or a close would work on the rows being applied.
bool frmSDPRoutingMonitor::applySelected()
{
    bool allApplied = true;
    // Fixed before the loop, because the timer can add rows while the progress window lets events
    // through.
    const int last = msfgRoutingMonitor->Rows() - 1;
    QStringList refusals;
    const auto progress = NewProgressTreatment();
    progress->StartTreatment(mdlResources::GetResString(kTextApplying));
    // One step for each ticked row, which matches the single IncTreatment in the loop.
    progress->InitPrgBar(m_selected);
    for (int row = 1; row <= last; ++row) {
        if (!IsSelected(row)) continue;
        const QString eventType = msfgRoutingMonitor->TextMatrix(row, colEventType);
        const std::shared_ptr<clsValueObject> record = Record(row);
        // The call stands before the && so that it is made even after an earlier event failed. The
        // other way round, the first failure would skip all the events after it.
        if (record && (eventType == mdlSDP::kSDPPairing || eventType == mdlSDP::kSDPSearch))
            allApplied = mdlSDP::ProcessPairing(*record, &refusals) && allApplied;
        else if (record && eventType == mdlSDP::kSDPUnpairing)
            allApplied = mdlSDP::ProcessUnpairing(*record, &refusals) && allApplied;
        progress->IncTreatment();
    }
    // The progress window is ended before the refusals are shown.
    progress->EndTreatment();
    showRefusals(refusals);
    return allApplied;
}

// One message for the Confirm: a refusal alone as a message, several as one list of them all.
void frmSDPRoutingMonitor::showRefusals(const QStringList& refusals)
{
    if (refusals.isEmpty()) return;
    if (refusals.size() == 1) {
        platform::prompts().MsgBox(refusals.first(), platform::vbExclamation, mdlMain::GetAppTitle());
        return;
    }
    // Several refusals go into one error list, so the user does not have to close a box for each.
    colErreurs errors;
    for (const QString& refusal : refusals)
        errors.Add(0, refusal, kWindow, QStringLiteral("cmdValidate_Click"), NowText());
    core::ShowErrors(errors);
}

// Applies the ticked events, then rebuilds the model in memory, even when some events were
// refused, since others may have changed the data.
void frmSDPRoutingMonitor::cmdValidate_Click()
{
    // The flag is tested first, so a call during a run returns without a message.
    if (m_applying || !selectionCheck()) return;
    // The events applied and the model reloaded let the window paint; it takes no input meanwhile.
    m_applying = true;
    // A disabled window takes no clicks or keys, but its timer still runs and new events are still
    // listed.
    setEnabled(false);
    const bool allApplied = applySelected();
    colErreurs errors;
    const QString procedure = QStringLiteral("cmdValidate_Click");
    // The && leaves out the reload when the clearing failed. Both put their errors in the same
    // list.
    const bool reloaded = mdlDatabaseFunctions::ClearMemory(errors, procedure) &&
                          mdlDatabaseFunctions::ReloadMemory(errors, procedure);
    setEnabled(true);
    // Cleared before the result is looked at, since closeEvent refuses to close the window as long
    // as it is set.
    m_applying = false;
    if (!reloaded) {
        // The model can no longer be trusted: nothing more may run.
        errors.Add(0, mdlResources::GetResString(sharedtexts::kReloadFailed), kWindow, procedure, NowText());
        // The errors must be shown before the application ends, or the user would not learn the
        // cause.
        core::ShowErrors(errors);
        dialogs::EndApplication();
        return;
    }
    // After a refusal there is no such message, as showRefusals has already told the user.
    if (allApplied)
        platform::prompts().MsgBox(mdlResources::GetResString(kTextSaved), platform::vbInformation,
                                   mdlMain::GetAppTitle());
}

void frmSDPRoutingMonitor::cmdExportTXT_Click()
{
    if (!selectionCheck()) return;
    platform::FileDialogRequest request;
    request.filter = mdlResources::GetResString(sharedtexts::kFile) + QStringLiteral(" TXT|*.txt");
    QString fileName;
    // Cancelling the file choice ends the export without a message.
    if (!platform::prompts().GetSaveFileName(request, fileName)) return;
    bool success = false;
    ExportTXT(fileName, success);
}

// Writes one line for each ticked row, in grid order, with tabs between the cells and a carriage
// return and line feed at its end. The cells are taken from the grid, starting after the check box
// column.
void frmSDPRoutingMonitor::ExportTXT(const QString& fileName, bool& success)
{
    QString text;
    for (int row = 1; row < msfgRoutingMonitor->Rows(); ++row) {
        if (!IsSelected(row)) continue;
        QString line;
        for (int col = colTime; col < kColumns; ++col) {
            const QString cell = msfgRoutingMonitor->TextMatrix(row, col);
            line = line.isEmpty() ? cell : line + QLatin1Char('\t') + cell;
        }
        // The text is gathered whole and written in one call, so the file is not touched until the
        // rows have been read.
        text += line + QStringLiteral("\r\n");
    }
    if (!platform::writeAnsiFile(fileName, text)) {
        platform::prompts().MsgBox(mdlResources::GetResString(kTextCannotCreate) + fileName,
                                   platform::vbCritical, mdlResources::GetResString(sharedtexts::kError));
        success = false;
        return;
    }
    platform::prompts().MsgBox(mdlResources::GetResString(kTextExported) + fileName, platform::vbInformation,
                               mdlMain::GetAppTitle());
    success = true;
}

// Asks the modem to start a search for the typed address. The frame's title tells only whether the
// start succeeded; events are listed by the timer as they come in.
void frmSDPRoutingMonitor::Command1_Click()
{
    // Upper case is the form in which the event records carry their device addresses.
    const QString address = tbxAddress->text().trimmed().toUpper();
    const std::shared_ptr<Lorvane::Modari> modem = gLorvane().Port();
    // Without an open port there is no modem object to call, so the error is reported and the
    // title stays as it was.
    if (!modem) {
        report(vb::makeErr(vb::errObjectNotSet), "Command1_Click");
        return;
    }
    QString error;
    if (modem->StartSDPSearch(true, address, error))
        Frame1->setTitle(mdlResources::GetResString(synctexts::kSuccess));
    else
        // A frame's caption holds one line: the driver's text follows on it after a blank.
        Frame1->setTitle(mdlResources::GetResString(synctexts::kFailure) + QLatin1Char(' ') + error);
}

void frmSDPRoutingMonitor::cmdCancel_Click()
{
    // Stopped first, so that no further event is taken from the queue for a window about to close.
    tmrSDPEvents->setEnabled(false);
    close();
}

void frmSDPRoutingMonitor::closeEvent(QCloseEvent* event)
{
    // A close during a run would take away the rows and records that applySelected is working
    // through.
    if (m_applying) {
        event->ignore();
        return;
    }
    tmrSDPEvents->setEnabled(false);
    formUnload();
    QWidget::closeEvent(event);
}

// A plain QWidget does not close on Escape as a QDialog does, so the key is led to the Cancel
// handler here.
void frmSDPRoutingMonitor::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        cmdCancel_Click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmSDPRoutingMonitor::formUnload()
{
    // The flag lets the unload work run once, even if the window receives a second close event.
    if (m_unloaded) return;
    m_unloaded = true;
    tmrSDPEvents->setEnabled(false);
    enableAlarmTimer();
}

void frmSDPRoutingMonitor::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The size of a minimized window says nothing useful for the layout, so the last one is kept.
    if (isMinimized()) return;
    layoutControls();
    // The columns are sized after the layout, when the grid has its new width.
    mdlScreenFunctions::SizeColumns(msfgRoutingMonitor, true, 0, 1, m_columnTexts);
}

// The grid spans the inner width down to the button bar; the bar lies under it across that width,
// its buttons at its right end.
void frmSDPRoutingMonitor::layoutControls()
{
    // The lower bound keeps the grid and the bar at 6000 twips in a narrow window. At the design
    // width this gives 11240 - 240 = 11000.
    const int width = std::max(twips::FromPixels(this->width()) - 2 * kFrmSDPRoutingMonitorMargin, 6000);
    const int height = twips::FromPixels(this->height());
    // The bar keeps its height and the grid takes the rest, but at least 1200 twips. A height of
    // 5440 puts the bar at 5440 - 900 - 120 = 4420.
    const int barTop = std::max(height - kBarHeight - kFrmSDPRoutingMonitorMargin, kGridTop + 1200);
    twips::Move(msfgRoutingMonitor, kFrmSDPRoutingMonitorMargin, kGridTop, width, barTop - kGridTop);
    twips::Move(frmToolBar, kFrmSDPRoutingMonitorMargin, barTop, width, kBarHeight);
    // Each button takes 1335 + 120 = 1455 twips. In a bar of 11000 they start at 6635, 8090 and
    // 9545, and the last one ends 120 before the edge.
    int left = width - 3 * (kButtonWidth + kFrmSDPRoutingMonitorMargin);
    for (QPushButton* button : {cmdValidate, cmdExportTXT, cmdCancel}) {
        twips::Move(button, left, 360, kButtonWidth, kButtonHeight);
        left += kButtonWidth + kFrmSDPRoutingMonitorMargin;
    }
}
