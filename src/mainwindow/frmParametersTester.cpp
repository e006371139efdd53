// frmParameters: the radio tester page: its designed toolbar, the request fields (method,
// address and the device model it names, frame), the log settings (file, "...", save method) and
// the frame grid, and the handlers that hand the page's events to the tester (mdlTester). The
// layout pass places the toolbar, the two groups and the grid; the design gives the groups their
// sizes.
#include "mainwindow/frmParameters.h"

#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "grids/core/mdlFunctionsGridSelection.h"
#include "mainwindow/ControlEventFilter.h"
#include "mainwindow/ControlGeometry.h"
#include "mainwindow/GridOperations.h"
#include "mainwindow/frmParametersDesign.h"
#include "mainwindow/mdlTester.h"
#include "model/mdlFunctions.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/Twips.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <cmath>

namespace {

constexpr int kTextColumn = 2;
const QString kTesterModule = QStringLiteral("frmParameters");
constexpr int kAddressHexLength = 12;
constexpr qint16 kBackspace = 8;
constexpr qint16 kDeleteChar = 127;
constexpr qint16 kEnter = 13;
constexpr qint16 kCtrlC = 3;
constexpr float kModuleNameMargin = 200;

bool allDigits(const QString& text)
{
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// The tester toolbar's buttons by key.
const struct
{
    const char* key;
    void (*action)(frmParameters& frm);
} kTesterButtons[] = {
    {"tlbTesterListen", [](frmParameters& frm) { mdlTester::SetListening(frm, !mdlTester::Listening()); }},
    {"tlbTesterNew", [](frmParameters& frm) { frm.cmdTesterCommand_Click(); }},
    {"tlbTesterClear", [](frmParameters& frm) { mdlTester::TesterClear(frm); }},
    {"tlbTesterLog", [](frmParameters& frm) { mdlTester::SaveTesterLog(frm); }},
};

// The address checked and shown in its 12-digit form, the trimmed frame listed as sent, then the
// answer (or the modem's error text) as received.
void sendTesterFrame(frmParameters& frm, colErreurs& errors)
{
    QString address = frm.txtTesterAddress->text();
    if (!mdlTester::CheckRadioAddress(address, true)) {
        frm.txtTesterModuleName->clear();
        return;
    }
    frm.txtTesterAddress->setText(address);
    frm.txtTesterModuleName->setText(mdlFunctions::GetModuleTypeName(address));
    const QString frame = frm.txtTesterCommand->text().trimmed();
    frm.txtTesterCommand->setText(frame);
    if (frame.isEmpty()) return;
    if (!mdlTester::DisplayFrame(frm.msgTester, frame, mdlTester::kSent, errors)) return;
    // The exchange holds the window for up to 16 seconds: the sent row is painted before it.
    frm.msgTester->viewport()->repaint();
    // The method is the list's position, not its item data.
    QString answer;
    if (!mdlTester::SendCommand(frm.cmbTesterMethod->currentIndex(), address, frame, answer, errors)) return;
    mdlTester::DisplayFrame(frm.msgTester, answer, mdlTester::kReceived, errors);
}

} // namespace

void frmParameters::buildTesterPage()
{
    QWidget* page = fraTester;
    tlbTester = design::Toolbar(page, QStringLiteral("tlbTester"), 100, 250, 8900, 870);
    tlbTester->setImageList(ilstStatisticMode);
    // Images by position in ilstStatisticMode; the listen button shows "not listening" (4).
    const struct
    {
        const char* key;
        int image;
    } kButtons[] = {{"tlbTesterListen", 4}, {"", 0}, {"tlbTesterNew", 1},
                    {"tlbTesterClear", 2},  {"", 0}, {"tlbTesterLog", 3}};
    for (const auto& b : kButtons) {
        if (b.image == 0)
            tlbTester->AddButton(0, QString(), QString(), platform::ButtonStyle::tbrSeparator);
        else
            tlbTester->AddButton(0, QString::fromLatin1(b.key), QString(), platform::ButtonStyle::tbrDefault,
                                 b.image);
    }

    fraTesterContents = {
        design::Frame(page, QStringLiteral("fraTesterContents"), QString(), 100, 1180, 4840, 1420),
        design::Frame(page, QStringLiteral("fraTesterContents"), QString(), 5000, 1180, 4000, 1420)};
    QGroupBox* request = fraTesterContents.at(0);
    design::Label(request, QStringLiteral("lblTesterMethod"), design::Id(20973), 120, 300, 1300,
                  design::kLabelHeight, false);
    cmbTesterMethod = design::Combo(request, QStringLiteral("cmbTesterMethod"), 1500, 270, 2400);
    design::Label(request, QStringLiteral("lblTesterAddress"), design::Id(20974), 120, 670, 1300,
                  design::kLabelHeight, false);
    txtTesterAddress = design::TextBox(request, QStringLiteral("txtTesterAddress"), 1500, 650, 1900);
    txtTesterAddress->setMaxLength(15);
    txtTesterModuleName = design::TextBox(request, QStringLiteral("txtTesterModuleName"), 3480, 650, 1200);
    txtTesterModuleName->setReadOnly(true);
    design::Label(request, QStringLiteral("lblTesterCommand"), design::Id(20975), 120, 1040, 1300,
                  design::kLabelHeight, false);
    txtTesterCommand = design::TextBox(request, QStringLiteral("txtTesterCommand"), 1500, 1020, 3180);

    QGroupBox* log = fraTesterContents.at(1);
    design::Label(log, QStringLiteral("lblTesterLog"), design::Id(20976), 120, 300, 1300,
                  design::kLabelHeight, false);
    txtTesterLog = design::TextBox(log, QStringLiteral("txtTesterLog"), 1500, 270, 1980);
    cmdTesterLog =
        design::Button(log, QStringLiteral("cmdTesterLog"), QStringLiteral("..."), 3540, 270, 340, 285);
    design::Label(log, QStringLiteral("lblTesterSaveMethod"), design::Id(20977), 120, 670, 1950,
                  design::kLabelHeight, false);
    cmbTesterLog = design::Combo(log, QStringLiteral("cmbTesterLog"), 2130, 640, 1750);

    msgTester = design::Grid(page, QStringLiteral("msgTester"), 100, 2660, 8900, 3770);
    // The frame list's header and filter rows, then one row a frame.
    msgTester->SetCols(6);
    msgTester->SetRows(2);
    msgTester->SetFixedRows(2);
    msgTester->SetFixedCols(1);
    connectTesterHandlers();
}

void frmParameters::connectTesterHandlers()
{
    connect(msgTester, &platform::FlexGrid::DblClick, this, &frmParameters::msgTester_DblClick);
    connect(msgTester, &platform::FlexGrid::MouseMove, this, &frmParameters::msgTester_MouseMove);
    connect(msgTester, &platform::FlexGrid::MouseUp, this, &frmParameters::msgTester_MouseUp);
    ControlEventFilter::Install(msgTester, [this](qint16& key) { msgTester_KeyPress(key); });
    connect(tlbTester, &platform::Toolbar::ButtonClick, this, &frmParameters::tlbTester_ButtonClick);
    ControlEventFilter::Install(
        txtTesterAddress, [this](qint16& key) { txtTesterAddress_KeyPress(key); },
        [this]() { txtTesterAddress_LostFocus(); });
    ControlEventFilter::Install(txtTesterCommand, [this](qint16& key) { txtTesterCommand_KeyPress(key); });
    connect(txtTesterLog, &QLineEdit::textChanged, this, &frmParameters::txtTesterLog_Change);
    connect(txtTesterModuleName, &QLineEdit::textChanged, this, &frmParameters::txtTesterModuleName_Change);
    connect(cmdTesterLog, &QPushButton::clicked, this, &frmParameters::cmdTesterLog_Click);
    connect(cmbTesterLog, &QComboBox::activated, this, &frmParameters::cmbTesterLog_Click);
    connect(mnuTesterCopyCurrent, &QAction::triggered, this, &frmParameters::mnuTesterCopyCurrent_Click);
    connect(mnuTesterCopyAll, &QAction::triggered, this, &frmParameters::mnuTesterCopyAll_Click);
}

void frmParameters::cmdTesterCommand_Click()
{
    colErreurs errors;
    setMousePointer(11);
    sendTesterFrame(*this, errors);
    setMousePointer(0);
    if (errors.Count() > 0) core::ShowErrors(errors);
}

void frmParameters::cmdTesterLog_Click()
{
    mdlTester::SelectLogPath(*this);
}

void frmParameters::cmbTesterLog_Click()
{
    mdlTester::SetSaveMethod(cmbTesterLog->currentData().toInt());
}

void frmParameters::msgTester_DblClick()
{
    colErreurs errors;
    if (!GridOperationsOf().FlexGridDblClick(msgTester, errors)) return;
    // A box that cannot take the focus (hidden or disabled) is an invalid call, said with the list.
    if (!txtTesterCommand->isVisible() || !txtTesterCommand->isEnabled()) {
        errors.AddRuntime(vb::makeErr(vb::errInvalidCall), kTesterModule,
                          QStringLiteral("msgTester_DblClick"));
        core::ShowErrors(errors);
        return;
    }
    txtTesterCommand->setFocus();
}

void frmParameters::msgTester_KeyPress(qint16& KeyAscii)
{
    if (KeyAscii == kCtrlC) mdlTester::CopySelectedRows(msgTester);
}

// Whole twips, rounded half to even as the run time does.
void frmParameters::msgTester_MouseMove(int, int, float X, float Y)
{
    mdlFunctions::GridMouseX = qint32(std::lrint(X));
    mdlFunctions::GridMouseY = qint32(std::lrint(Y));
}

void frmParameters::msgTester_MouseUp(int Button, int, float X, float Y)
{
    colErreurs errors;
    if (Button == 1) {
        // A False click shows nothing; a column the grid cannot take is said with the list.
        vb::Err err;
        if (mdlFunctions::FlexGridClick(msgTester, errors) && !msgTester->SetCol(kTextColumn, &err)) {
            errors.AddRuntime(err, kTesterModule, QStringLiteral("msgTester_MouseUp"));
            core::ShowErrors(errors);
        }
    } else if (Button == 2) {
        // The menu opens on the button's release, and only over a data row.
        if (mdlFunctions::FlexGridRowClicked(msgTester, errors))
            mnuTester->popup(msgTester->viewport()->mapToGlobal(
                QPoint(twips::ToPixels(qRound(X)), twips::ToPixels(qRound(Y)))));
    }
}

void frmParameters::tlbTester_ButtonClick(platform::ToolbarButton* Button)
{
    QCoreApplication::processEvents();
    if (!Button) return;
    for (const auto& entry : kTesterButtons)
        if (Button->Key() == QLatin1String(entry.key)) {
            entry.action(*this);
            return;
        }
}

void frmParameters::txtTesterAddress_KeyPress(qint16& KeyAscii)
{
    mdlTester::HexKeyFilter(KeyAscii);
    if (KeyAscii == kBackspace || KeyAscii == kDeleteChar || KeyAscii == 0) return;
    // A text with a hexadecimal letter is complete at 12 characters; digits may go on to the
    // decimal form's 15.
    const QString text = txtTesterAddress->text();
    if (text.size() == kAddressHexLength && !allDigits(text)) KeyAscii = 0;
}

void frmParameters::txtTesterAddress_LostFocus()
{
    QString address = txtTesterAddress->text();
    if (address.isEmpty()) return;
    if (mdlTester::CheckRadioAddress(address, false)) {
        txtTesterAddress->setText(address);
        txtTesterModuleName->setText(mdlFunctions::GetModuleTypeName(address));
    } else {
        txtTesterModuleName->clear();
    }
}

void frmParameters::txtTesterCommand_KeyPress(qint16& KeyAscii)
{
    if (KeyAscii == kEnter)
        cmdTesterCommand_Click();
    else
        mdlTester::HexKeyFilter(KeyAscii);
}

void frmParameters::txtTesterLog_Change()
{
    mdlTester::LogFile(txtTesterLog->text().trimmed());
}

// The box as wide as its text in the window's font, and a margin.
void frmParameters::txtTesterModuleName_Change()
{
    const QFontMetricsF metrics(font());
    const float width = float(metrics.horizontalAdvance(txtTesterModuleName->text()) * twips::kTwipsPerPixel);
    controlgeometry::SetWidth(txtTesterModuleName, width + kModuleNameMargin);
}

void frmParameters::mnuTesterCopyCurrent_Click()
{
    mdlTester::CopyCurrentRow(msgTester);
}

void frmParameters::mnuTesterCopyAll_Click()
{
    mdlTester::CopySelectedRows(msgTester);
}
