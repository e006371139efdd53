/*
 * Runs the radio tester page: frames go out through the modem, are listed in a grid and are
 * written from there to a text log. One State object, reached through state(), holds the log path,
 * the save method, the listening flag and the number of the last listed frame. DisplayFrame adds
 * rows and advances that number, TesterClear sets it back, and both rely on the grid having two
 * header rows plus one row per number. Saving runs from SaveTesterLog through writeLog and
 * logLines to GetRowText, and marks the rows once the file is written. Column positions come from
 * the grid's model at each use, so a changed layout needs no change here.
 */
#include "mainwindow/mdlTester.h"

#include "core/ErrorDisplay.h"
#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlAdressRadioFunctions.h"
#include "core/mdlLanguageForms.h"
#include "core/mdlMain.h"
#include "core/mdlRegistryFunctions.h"
#include "core/mdlResources.h"
#include "drivers/Modari.h"
#include "mainwindow/frmParameters.h"
#include "model/clsFlexGrid.h"
#include "model/clsFlexGridColumn.h"
#include "model/colFlexGridColumns.h"
#include "model/colFlexGrids.h"
#include "model/mdlFunctions.h"
#include "platform/AnsiText.h"
#include "platform/Clock.h"
#include "platform/PromptService.h"
#include "platform/SystemLocale.h"
#include "platform/Vb.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Toolbar.h"
#include "radio/clsLorvane.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>

#include <limits>

namespace mdlTester {

namespace {

const QString kModule = QStringLiteral("mdlTester");
const QString kSection = QStringLiteral("Tester");
const QString kFilter = QStringLiteral("Log (*.log)|*.log|Text (*.txt)|*.txt|All (*.*)|*.*");
constexpr qint32 kTimeout = 16000;
constexpr qint32 kPathNotFound = -2147219503;
constexpr qint32 kSavedMark = 1;
// Also the row count of an empty list: SetRows(kFirstFrameRow) leaves just the header rows 0 and
// 1.
constexpr int kFirstFrameRow = 2;
// Lowest column GetRowText starts from, and the column CopySelectedRows makes current to read a
// row's colour.
constexpr int kFirstTextColumn = 2;

// Texts.
constexpr qint32 kTextSaved = 20960;
constexpr qint32 kTextNothingToSave = 20961;
constexpr qint32 kTextPathNotFound = 20959;
constexpr qint32 kTextClearQuestion = 20955;
constexpr qint32 kTextAddressLength = 20962;
constexpr qint32 kTextHexInDecimal = 12064;
constexpr qint32 kTextListenOn = 20963;
constexpr qint32 kTextListenOff = 20964;

// The listen button's pictures in the toolbar's image list.
constexpr int kImageNotListening = 4;
constexpr int kImageListening = 5;

struct TypeText
{
    qint32 type;
    qint32 text;
};
constexpr TypeText kTypeTexts[] = {{kSent, 20956}, {kReceived, 20957}, {kAlarm, 20958}};

// Where each value of a frame row goes: the model column's key.
enum class Cell { Index, Date, Hour, Frame, Type };
// Ties a value to a model key and not to a position, so the order of kCellColumns has no bearing
// on the order of columns in the grid.
struct CellColumn
{
    Cell cell;
    const char* key;
};
constexpr CellColumn kCellColumns[] = {
    {Cell::Index, "TESTER_INDEX"}, {Cell::Date, "TESTER_DATE"}, {Cell::Hour, "TESTER_HOUR"},
    {Cell::Frame, "TESTER_TRAME"}, {Cell::Type, "TESTER_TYPE"},
};

// rowNumber is both the number of the last listed frame and the count of frame rows. Its 16 bits
// limit the list, which DisplayFrame checks before adding.
struct State
{
    bool initialised = false;
    bool listening = false;
    QString logPath;
    qint32 saveMethod = kOverwrite;
    qint16 rowNumber = 0;
};
// Built with its defaults on first use. ResetState assigns a new value to the same object, so
// references taken from here stay valid.
State& state()
{
    static State s;
    return s;
}

QString setting(const char* name, const QString& defaultText = QString())
{
    return mdlRegistryFunctions::GetSetting(QString::fromLatin1(name), kSection, defaultText);
}

void saveSetting(const char* name, const QString& value)
{
    mdlRegistryFunctions::SaveSetting(QString::fromLatin1(name), value, kSection);
}

void message(qint32 text, int style)
{
    platform::prompts().MsgBox(mdlResources::GetResString(text), style, mdlMain::GetAppTitle());
}

// A type outside the table gives an empty text, and the frame is then listed with an empty type
// cell.
QString typeText(qint32 type)
{
    for (const TypeText& entry : kTypeTexts)
        if (entry.type == type) return mdlResources::GetResString(entry.text);
    return QString();
}

// Compares with '0' to '9' because QChar::isDigit would also accept digits of other scripts. Empty
// text passes; CheckRadioAddress has tested the length before it calls.
bool allDigits(const QString& text)
{
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// The grid's model; err set when the grid or its model is not there.
std::shared_ptr<clsFlexGrid> gridModel(platform::FlexGrid* grid, vb::Err& err)
{
    const std::shared_ptr<colFlexGrids> grids = mdlFunctions::FlexGrids();
    if (!grid || !grids) {
        err.raise(vb::errObjectNotSet);
        return nullptr;
    }
    std::shared_ptr<clsFlexGrid> model = grids->Item(grid->objectName(), &err);
    // Keeps an error Item has already raised. A model that is returned has its colColumns set, and
    // the callers use it without testing again.
    if (!err && (!model || !model->colColumns)) err.raise(vb::errObjectNotSet);
    return err ? nullptr : model;
}

// Columns are counted from 1, so the count is also the position of the last one.
qint16 columnCount(const clsFlexGrid& model)
{
    return qint16(model.colColumns->Count());
}

// Column keys are matched without regard to case.
std::shared_ptr<clsFlexGridColumn> findColumn(const clsFlexGrid& model, const char* key)
{
    for (const auto& column : model.colColumns->NewEnum())
        if (column->strColumnName.compare(QLatin1String(key), Qt::CaseInsensitive) == 0) return column;
    return nullptr;
}

// A path typed in the Windows form ("\\" separators) as a native one.
QString nativePath(const QString& path)
{
    return QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

// The folder part of a path as the file system object names it: empty without a separator.
QString parentFolderName(const QString& path)
{
    // "C:/logs/a.log" gives "C:/logs" and "/a.log" gives "/". "a.log" gives an empty text, which
    // writeLog refuses like a missing folder.
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0) return QString();
    return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

// The lines of the rows to write and the rows they come from.
struct LogLines
{
    QString text;
    QList<int> rows;
};
// With frames in rows 2 to 4 and row 2 already marked, kAppend takes rows 3 and 4, while
// overwriting takes all three, marked or not.
LogLines logLines(platform::FlexGrid* grid, qint16 columns, qint32 method)
{
    LogLines lines;
    for (int row = kFirstFrameRow; row < grid->Rows(); ++row) {
        if (method == kAppend && grid->RowData(row) == kSavedMark) continue;
        // The line end follows the last row too, so a later append starts on a line of its own.
        lines.text += GetRowText(grid, columns, qint16(row)) + QStringLiteral("\r\n");
        lines.rows.append(row);
    }
    return lines;
}

// The save itself; false with a record in errors when the log could not be written.
bool writeLog(frmParameters& frm, colErreurs& errors)
{
    State& s = state();
    if (s.logPath.trimmed().isEmpty()) {
        // Cancelling the dialog is no error: the save ends with true, and nothing is written or
        // reported. SelectLogPath stores the choice in the same State object, so s.logPath is up
        // to date for the next test.
        if (!SelectLogPath(frm)) return true;
        if (s.logPath.trimmed().isEmpty()) return true;
    }
    // The converted path serves the file access; the setting keeps the path in the form it was
    // typed, trimmed.
    const QString path = nativePath(s.logPath.trimmed());
    const QString folder = parentFolderName(path);
    // The folder must exist beforehand; it is not created here.
    if (folder.isEmpty() || !QDir(folder).exists()) {
        errors.Add(kPathNotFound, mdlResources::GetResString(kTextPathNotFound) + QLatin1Char(' ') + folder,
                   kModule, QStringLiteral("SaveTesterLog"), NowText());
        return false;
    }
    vb::Err err;
    const std::shared_ptr<clsFlexGrid> model = gridModel(frm.msgTester, err);
    if (err) {
        errors.AddRuntime(err, kModule, QStringLiteral("SaveTesterLog"));
        return false;
    }
    const LogLines lines = logLines(frm.msgTester, columnCount(*model), s.saveMethod);
    const int codePage = platform::ansiCodePage();
    const bool written = s.saveMethod == kAppend ? platform::appendAnsiFile(path, lines.text, codePage)
                                                 : platform::writeAnsiFile(path, lines.text, codePage);
    if (!written) {
        // The rows stay unsaved: a later save writes them again.
        errors.AddRuntime(vb::makeErr(vb::errPathFileAccess, QStringLiteral("Path/File access error")),
                          kModule, QStringLiteral("SaveTesterLog"));
        return false;
    }
    // Marked in both methods, so that after an overwrite a change to kAppend adds just the frames
    // listed since.
    for (const int row : lines.rows)
        frm.msgTester->SetRowData(row, kSavedMark);
    saveSetting("Log File", s.logPath.trimmed());
    saveSetting("Save Method", QString::number(s.saveMethod));
    message(lines.rows.isEmpty() ? kTextNothingToSave : kTextSaved, platform::vbInformation);
    return true;
}

// The column of the frame number: column 1 unless the model puts it after a selection column.
int frameNumberColumn(platform::FlexGrid* grid)
{
    // An error is dropped here: without a model or a TESTER_INDEX column the answer falls back to
    // 1.
    vb::Err err;
    const std::shared_ptr<clsFlexGrid> model = gridModel(grid, err);
    const auto index = model ? findColumn(*model, "TESTER_INDEX") : nullptr;
    return index ? index->intPosColumn : 1;
}

// The listen button, or nothing before the toolbars are built.
platform::ToolbarButton* listenButton(frmParameters& frm)
{
    return frm.tlbTester ? frm.tlbTester->Button(QStringLiteral("tlbTesterListen")) : nullptr;
}

} // namespace

void InitTester(frmParameters& frm)
{
    State& s = state();
    if (s.initialised) return;
    // The lay-out leaves one empty row below the header; a frame listed before (an alarm) stays.
    platform::FlexGrid* grid = frm.msgTester;
    // Three rows are the two header rows plus one. An empty number cell shows that this row is the
    // layout's own; a listed frame carries its number there and is kept.
    if (grid && grid->Rows() == 3 && grid->TextMatrix(2, frameNumberColumn(grid)).isEmpty()) grid->SetRows(2);
    SelectComboItemData(frm.cmbTesterMethod, setting("Method", QStringLiteral("0")).toInt());
    QString address = setting("Address").trimmed();
    // CheckRadioAddress may rewrite address from 15 decimal digits to 12 hexadecimal ones, so the
    // box and the module name both take the rewritten form. A stored address that fails leaves
    // both untouched.
    if (!address.isEmpty() && CheckRadioAddress(address, true)) {
        frm.txtTesterAddress->setText(address);
        frm.txtTesterModuleName->setText(mdlFunctions::GetModuleTypeName(address));
    }
    frm.txtTesterCommand->setText(setting("Command"));
    frm.txtTesterLog->setText(setting("Log File"));
    s.saveMethod = setting("Save Method", QStringLiteral("0")).toInt();
    SelectComboItemData(frm.cmbTesterLog, s.saveMethod);
    s.initialised = true;
}

// Cancel keeps the list and its numbering, while No goes on to clear without saving. A list
// without frames is cleared without a question.
void TesterClear(frmParameters& frm)
{
    platform::FlexGrid* grid = frm.msgTester;
    if (!grid) {
        core::ShowRuntimeError(vb::makeErr(vb::errObjectNotSet), kModule, QStringLiteral("TesterClear"));
        return;
    }
    if (grid->Rows() > kFirstFrameRow) {
        const int answer = platform::prompts().MsgBox(mdlResources::GetResString(kTextClearQuestion),
                                                      platform::vbQuestion | platform::vbYesNoCancel,
                                                      mdlMain::GetAppTitle());
        if (answer == platform::vbCancel) return;
        if (answer == platform::vbYes) SaveTesterLog(frm);
    }
    // Row count and number go back together, which keeps Rows() equal to kFirstFrameRow +
    // rowNumber, the condition DisplayFrame tests.
    grid->SetRows(kFirstFrameRow);
    state().rowNumber = 0;
}

bool Listening()
{
    return state().listening;
}

void SetListening(frmParameters& frm, bool listening)
{
    // Stored before the button is looked for, so the state holds even when the toolbar or its
    // button is not there.
    state().listening = listening;
    platform::ToolbarButton* button = listenButton(frm);
    if (!button) return;
    button->setImage(listening ? kImageListening : kImageNotListening);
    // The tip is the opposite of the state: kTextListenOff while listening, kTextListenOn
    // otherwise.
    button->setToolTipText(mdlResources::GetResString(listening ? kTextListenOff : kTextListenOn));
}

void LogFile(const QString& path)
{
    state().logPath = path;
}

QString LogFilePath()
{
    return state().logPath;
}

qint32 SaveMethod()
{
    return state().saveMethod;
}

void SetSaveMethod(qint32 method)
{
    // writeLog compares with kAppend alone, so a value other than that one overwrites the log.
    state().saveMethod = method;
}

bool SendCommand(qint32 method, const QString& address, const QString& frame, QString& answer,
                 colErreurs& errors)
{
    const std::shared_ptr<Lorvane::Modari> modem = gLorvane().Port();
    if (!modem) {
        errors.AddRuntime(vb::makeErr(vb::errObjectNotSet), kModule, QStringLiteral("SendCommand"));
        return false;
    }
    QString error;
    // Leaves the answer empty, and not holding an older one, when the method is neither 0 nor 1.
    answer.clear();
    if (method == 0)
        answer = modem->RadioExchange(address, frame, QString(), kTimeout, error);
    else if (method == 1)
        answer = modem->RadioExchangeEcho(address, frame, QString(), kTimeout, 0, true, error);
    // A modem error still returns true: the caller receives it as the answer text, and errors
    // stays empty.
    if (!error.isEmpty()) answer = error;
    // Stored after a failed exchange too. InitTester reads these three names back at the next
    // start.
    saveSetting("Method", QString::number(method));
    saveSetting("Address", address);
    saveSetting("Command", frame);
    return true;
}

bool DisplayFrame(platform::FlexGrid* grid, const QString& frame, qint32 type, colErreurs& errors)
{
    const QString procedure = QStringLiteral("DisplayFrame");
    vb::Err err;
    const std::shared_ptr<clsFlexGrid> model = gridModel(grid, err);
    if (err) {
        errors.AddRuntime(err, kModule, procedure);
        return false;
    }
    State& s = state();
    // The grid holds the rows listed here, one a number. A grid laid out anew (the start-up, a
    // memory reload after an import) holds only its layout's row, empty or left from an earlier
    // frame: that row goes and the numbering starts again with 1.
    if (grid->Rows() != kFirstFrameRow + s.rowNumber) {
        // With rowNumber at 5 and a grid reloaded to 3 rows, 3 differs from 2 + 5: the grid
        // shrinks to its 2 header rows and the new frame gets number 1.
        grid->SetRows(kFirstFrameRow);
        s.rowNumber = 0;
    }
    if (s.rowNumber == std::numeric_limits<qint16>::max()) {
        errors.AddRuntime(vb::makeErr(vb::errOverflow), kModule, procedure);
        return false;
    }
    const qint16 count = columnCount(*model);
    // One cell more than there are columns, since positions count from 1. Cell 0 stays empty
    // unless the model gives position 0, and keeps the joined text in step with the grid's
    // columns.
    QStringList cells(count + 1);
    const QDateTime now = platform::clock().Now();
    const qint16 number = qint16(s.rowNumber + 1);
    for (const CellColumn& column : kCellColumns) {
        const std::shared_ptr<clsFlexGridColumn> modelColumn = findColumn(*model, column.key);
        // A column the model does not have is left out and the frame is listed all the same.
        if (!modelColumn) continue;
        const int position = modelColumn->intPosColumn;
        // Guards the index into cells. Leaving here adds no row and does not use up the number.
        if (position < 0 || position > count) {
            errors.AddRuntime(vb::makeErr(vb::errSubscript), kModule, procedure);
            return false;
        }
        switch (column.cell) {
        case Cell::Index:
            cells[position] = QString::number(number);
            break;
        case Cell::Date:
            cells[position] = mdlLanguageForms::ShortDateText(now.date());
            break;
        case Cell::Hour:
            cells[position] = mdlLanguageForms::LongTimeText(now.time());
            break;
        case Cell::Frame:
            cells[position] = frame;
            break;
        case Cell::Type:
            cells[position] = typeText(type);
            break;
        }
    }
    // Taken over once the cells are filled, right before the row is added, so number and row count
    // advance together.
    s.rowNumber = number;
    // Drawing is held back while the row goes in, then switched on again.
    grid->SetRedraw(false);
    grid->AddItem(cells.join(QLatin1Char('\t')));
    grid->SetRedraw(true);
    return true;
}

void SaveTesterLog(frmParameters& frm)
{
    colErreurs errors;
    frm.setMousePointer(11);
    writeLog(frm, errors);
    // The pointer is put back before the errors are shown, so their display does not run under the
    // busy setting.
    frm.setMousePointer(0);
    if (errors.Count() > 0) core::ShowErrors(errors);
}

QString GetRowText(platform::FlexGrid* grid, qint16 columnCount, qint16 row)
{
    if (!grid) return QString();
    // The text starts after the row number: at column 2 when the number sits in column 1, after
    // it when a selection column comes first.
    int first = kFirstTextColumn;
    vb::Err err;
    if (const std::shared_ptr<clsFlexGrid> model = gridModel(grid, err))
        if (const auto index = findColumn(*model, "TESTER_INDEX"))
            first = qMax<int>(first, index->intPosColumn + 1);
    QStringList cells;
    // The end is included because columnCount is the 1-based position of the last column.
    for (int col = first; col <= columnCount; ++col)
        cells.append(grid->TextMatrix(row, col));
    return cells.join(QStringLiteral("; "));
}

bool SelectLogPath(frmParameters& frm)
{
    platform::FileDialogRequest request;
    request.fileName = state().logPath;
    request.filter = kFilter;
    request.defaultExt = QStringLiteral("log");
    QString chosen;
    // On cancel, neither the stored path nor the text box has been changed.
    if (!platform::prompts().GetSaveFileName(request, chosen)) return false;
    state().logPath = chosen;
    if (frm.txtTesterLog) frm.txtTesterLog->setText(chosen);
    return true;
}

void HexKeyFilter(qint16& keyCode)
{
    static const QString kAllowed = QStringLiteral("1234567890ABCDEFabcdef");
    if (keyCode == 8 || keyCode == 127) return;
    // The range test comes first so that a negative or non-ASCII code is not turned into a
    // character.
    if (keyCode > 0 && keyCode < 128 && kAllowed.contains(QChar(keyCode))) return;
    keyCode = 0;
}

bool CheckRadioAddress(QString& address, bool showMessages)
{
    if (address.size() == 12) return true;
    if (address.size() == 15) {
        if (!allDigits(address)) {
            if (showMessages) message(kTextHexInDecimal, platform::vbInformation);
            return false;
        }
        // Cuts the digits 5, 2 and 8: "001234500012345" becomes "00123-45-00012345", the form
        // passed to the conversion.
        const QString decimal =
            address.left(5) + QLatin1Char('-') + address.mid(5, 2) + QLatin1Char('-') + address.mid(7);
        colErreurs errors;
        QString hexadecimal;
        const bool converted = mdlAdressRadioFunctions::ConvertAdressRadio(decimal, 1, hexadecimal, errors);
        // A group beyond its bytes (more than 65535 in the first five digits, 16777215 in the last
        // eight) converts to more than 12 digits: no radio address.
        if (converted && hexadecimal.size() != 12)
            errors.AddBusiness(mdlResources::GetResString(sharedtexts::kInvalidRadioAddress), kModule,
                               QStringLiteral("CheckRadioAddress"));
        if (!converted || hexadecimal.size() != 12) {
            core::ShowErrors(errors);
            return false;
        }
        address = hexadecimal;
        return true;
    }
    if (showMessages) message(kTextAddressLength, platform::vbInformation);
    return false;
}

void SelectComboItemData(QComboBox* combo, qint32 value)
{
    if (!combo) return;
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemData(i).toInt() == value) {
            combo->setCurrentIndex(i);
            return;
        }
    }
}

void CopyCurrentRow(platform::FlexGrid* grid)
{
    vb::Err err;
    const std::shared_ptr<clsFlexGrid> model = gridModel(grid, err);
    if (err) {
        core::ShowRuntimeError(err, kModule, QStringLiteral("CopyCurrentRow"));
        return;
    }
    platform::prompts().SetClipboardText(GetRowText(grid, columnCount(*model), qint16(grid->Row())));
}

void CopySelectedRows(platform::FlexGrid* grid)
{
    vb::Err err;
    const std::shared_ptr<clsFlexGrid> model = gridModel(grid, err);
    // CellBackColor reads the current cell, so the column is set once here and the loop moves just
    // the row.
    if (!err) grid->SetCol(kFirstTextColumn, &err);
    if (err) {
        core::ShowRuntimeError(err, kModule, QStringLiteral("CopySelectedRows"));
        return;
    }
    QStringList taken;
    for (int row = kFirstFrameRow; row < grid->Rows(); ++row) {
        grid->SetRow(row);
        if (grid->CellBackColor() == mdlFunctions::SelectedColor())
            taken.append(GetRowText(grid, columnCount(*model), qint16(row)));
    }
    platform::prompts().SetClipboardText(taken.join(QStringLiteral("\r\n")));
}

void ResetState()
{
    // Clears the initialised flag too, so the next InitTester reads the settings again.
    state() = State();
}

} // namespace mdlTester
