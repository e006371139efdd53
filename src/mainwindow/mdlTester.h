#pragma once
// The radio tester of the main window's "TESTER" page: one raw frame sent to one radio address
// through the PC modem, the sent, received and alarm frames listed in the frame grid, rows copied
// to the clipboard and the list saved to a text log. Its state lives for the whole run; the
// window's handlers (frmParametersTester.cpp) call the operations below.
//
// The frame grid takes its columns from the grid model "msgTester" (after its selection column,
// TESTER_INDEX, TESTER_DATE, TESTER_HOUR, TESTER_TYPE, TESTER_TRAME, each at its 1-based
// position); rows 0 and 1 are its header, frames start at row 2, and a row's data word is 1 once
// the row went to the log.
#include <QString>
#include <QtGlobal>

class QComboBox;
class colErreurs;
class frmParameters;

namespace platform {
class FlexGrid;
}

namespace mdlTester {

// The frame kinds a row is listed as.
enum FrameType : qint32 { kSent = 0, kReceived = 1, kAlarm = 2 };
// The save methods of the log.
enum SaveMethods : qint32 { kOverwrite = 0, kAppend = 1 };

// Restores the page from the settings of section "Tester"; does nothing after its first run.
void InitTester(frmParameters& frm);
// Empties the frame list (asking to save it first when it holds a frame) and restarts the numbering.
void TesterClear(frmParameters& frm);

bool Listening();
// Keeps the state and shows it on the toolbar's listen button (its picture and tool tip).
void SetListening(frmParameters& frm, bool listening);

// The log file's path, as the log box gives it.
void LogFile(const QString& path);
QString LogFilePath();
qint32 SaveMethod();
void SetSaveMethod(qint32 method);

// Method 0 exchanges with RadioExchange, 1 with RadioExchangeEcho, any other sends nothing. The
// modem's error text, when there is one, becomes the answer; the method, the address and the
// frame are kept in the settings. False with a record in errors when the modem cannot be called.
bool SendCommand(qint32 method, const QString& address, const QString& frame, QString& answer,
                 colErreurs& errors);
// Lists the frame as the next numbered row, with the date and time of now and its type's text.
bool DisplayFrame(platform::FlexGrid* grid, const QString& frame, qint32 type, colErreurs& errors);
// Writes the rows (with "Append" only those not yet written) to the log, one line a row, and tells
// the outcome; a missing folder or a file that cannot be written is shown as an error.
void SaveTesterLog(frmParameters& frm);
// The cells of the row from the column after its number (TESTER_INDEX) to columnCount, joined
// by "; ": date, time, type and frame.
QString GetRowText(platform::FlexGrid* grid, qint16 columnCount, qint16 row);
// Asks the log file's path; False when the user cancelled.
bool SelectLogPath(frmParameters& frm);

// Sets the key code to 0 unless it is a hexadecimal digit (either case), Backspace (8) or 127.
void HexKeyFilter(qint16& keyCode);
// 12 characters are taken as they stand; 15 digits, the decimal form without its separators, are
// rewritten in address as the 12 hexadecimal digits. Any other text is refused, with a message
// when showMessages is set.
bool CheckRadioAddress(QString& address, bool showMessages);

// Selects the first entry, counting from 0, whose item data equals the value; an entry without
// data counts as 0. Nothing changes when none matches.
void SelectComboItemData(QComboBox* combo, qint32 value);

// The current row's text on the clipboard (one line, no line end).
void CopyCurrentRow(platform::FlexGrid* grid);
// The texts of the frame rows marked selected (by their back colour in column 2), CR LF between
// them; empty text when none is. The current cell is left on the last row.
void CopySelectedRows(platform::FlexGrid* grid);

// Back to the state of a new run (tests).
void ResetState();

} // namespace mdlTester
