// frmRZQProfileKEPL: the "General" pages (see frmRZQProfileKEPL.h).
#include "profiles/frmRZQProfileKEPL.h"

#include "core/mdlMain.h"
#include "mainwindow/frmParametersDesign.h"
#include "model/clsModuleProfile.h"
#include "model/mdlFunctions.h"
#include "model/mdlFunctionsDeviceTypes.h"
#include "model/mdlPulseWeight.h"
#include "platform/Clock.h"
#include "platform/PromptService.h"
#include "platform/ui/Twips.h"
#include "profiles/EventWatch.h"
#include "profiles/KEPLDesign.h"
#include "profiles/ProfileText.h"
#include "profiles/RivloEditorParts.h"
#include "profiles/TriStateCheckBox.h"
#include "radio/clsRivlo.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace profiles;
using namespace kepldesign;

namespace {

// Number of the text shown in place of the pulse weight write while the module's NbCountersOK() is
// false.
constexpr qint32 kNotNow = 20934;

} // namespace

// Lays out the operating mode page and wires its buttons. The read runs GetProfile and the write
// SetOperationMode, both through their click handlers. The controls must exist before the
// connections at the end, since the handlers use the member pointers filled here.
void frmRZQProfileKEPL::BuildOperatingMode(QWidget* page)
{
    Label7 = design::Label(page, QStringLiteral("Label7"), QStringLiteral("Profile"), 120, 150, 1860,
                           design::kLabelHeight, false);
    cmbKEPLProfile = design::Combo(page, QStringLiteral("cmbKEPLProfile"), 2040, 120, 1920);
    lblNbCounters = design::Label(page, QStringLiteral("lblNbCounters"), design::Id(20683), 120, 540, 1860,
                                  design::kLabelHeight, false);
    cmbNbCounters = design::Combo(page, QStringLiteral("cmbNbCounters"), 2040, 510, 1920);
    // The items show the inputs and carry the field's own values, the inputs less one: a read
    // shows the count a user knows, and a write sends back the field's value.
    for (int inputs = 1; inputs <= 4; ++inputs)
        cmbNbCounters->addItem(QString::number(inputs), inputs - 1);
    Label10 = design::Label(page, QStringLiteral("Label10"), QStringLiteral("Network configuration :"), 120,
                            930, 1860, design::kLabelHeight, false);
    cbo_BackflowDetectionMethod =
        design::Combo(page, QStringLiteral("cbo_BackflowDetectionMethod"), 2040, 900, 1920);
    fr_Gen_DatMod =
        design::Frame(page, QStringLiteral("fr_Gen_DatMod"), design::Id(20575), 120, 1320, 3360, 1560);
    Option1 = profiles::DataLogModeOptions(fr_Gen_DatMod, 270, 3120);
    // The flag boxes stand right of the lists, which are wide enough for the longest French profile.
    const int right = 4080;
    const int wide = 4940;
    chkWireCutDetect = FlagBox(page, "chkWireCutDetect", design::Id(20811), right, 150, wide);
    chkLowLeakDetect = FlagBox(page, "chkLowLeakDetect", design::Id(20653), right, 480, wide);
    chkHighLeakDetect = FlagBox(page, "chkHighLeakDetect", design::Id(20623), right, 810, wide);
    chkReedDetect = FlagBox(page, "chkReedDetect", design::Id(20722), right, 1140, wide);
    // A control array with a single element: the list holds the box at position 0 and its Index
    // property repeats that position. Code that reaches the box through the member has to go by
    // the list, not by a plain pointer.
    chkTOUBucketsManagement.append(
        FlagBox(page, "chkTOUBucketsManagement", design::Id(30043), right, 1470, wide));
    chkTOUBucketsManagement.at(0)->setProperty("Index", 0);
    chkBubbleUpManagement =
        FlagBox(page, "chkBubbleUpManagement", QStringLiteral("Bubble-up management"), right, 1800, wide);
    chkBackflowDetection =
        FlagBox(page, "chkBackflowDetection", QStringLiteral("Backflow detection"), right, 2130, wide);
    Check1 =
        FlagBox(page, "Check1", QStringLiteral("Encoder filtering algorithm management"), right, 2460, wide);
    cmdInitEncoder =
        design::Button(page, QStringLiteral("cmdInitEncoder"), design::Id(204), 120, 3540, 2400, 375);
    cmd_GET_OPERATING_MODE =
        ReadButton(page, "cmd_GET_OPERATING_MODE", design::Id(20605), kFirstButton + kPageExtra);
    cmd_SET_OPERATING_MODE =
        ReadButton(page, "cmd_SET_OPERATING_MODE", design::Id(20748), kSecondButton + kPageExtra);
    // Without a chosen number of inputs there is nothing to send, so the write stays off until one
    // of the two cmbNbCounters connections below turns it on.
    cmd_SET_OPERATING_MODE->setEnabled(false);
    connect(cmd_GET_OPERATING_MODE, &QPushButton::clicked, this,
            &frmRZQProfileKEPL::cmd_GET_OPERATING_MODE_Click);
    connect(cmd_SET_OPERATING_MODE, &QPushButton::clicked, this,
            &frmRZQProfileKEPL::cmd_SET_OPERATING_MODE_Click);
    // A click, and the binding's selection too, enables the operating-mode write.
    connect(cmbNbCounters, qOverload<int>(&QComboBox::activated), this,
            [this] { cmd_SET_OPERATING_MODE->setEnabled(true); });
    // Connected only after the list is filled: Qt selects the first item put into an empty combo
    // box, and at that moment the button this handler enables does not exist yet. Clearing the
    // selection reports -1, which the test lets pass without touching the button. The connection
    // above is still needed, because picking the item already shown changes no index.
    connect(cmbNbCounters, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) {
        if (index >= 0) cmd_SET_OPERATING_MODE->setEnabled(true);
    });
    connect(cmdInitEncoder, &QPushButton::clicked, this, &frmRZQProfileKEPL::cmdInitEncoder_Click);
}

// The flag boxes come from a helper that is handed this form, and just the two buttons are made
// here. Reading runs GetStatus and writing runs SetStatus, in both cases only when Named() answers
// true.
void frmRZQProfileKEPL::BuildApplicationStatus(QWidget* page)
{
    BuildRivloStatusFlags(page, 4200, kFlagWidth, *this);
    cmd_GET_APPLICATIVE_STATUS =
        ReadButton(page, "cmd_GET_APPLICATIVE_STATUS", design::Id(20605), kFirstButton + kPageExtra);
    cmd_SET_APPLICATIVE_STATUS =
        ReadButton(page, "cmd_SET_APPLICATIVE_STATUS", design::Id(20748), kSecondButton + kPageExtra);
    connect(cmd_GET_APPLICATIVE_STATUS, &QPushButton::clicked, this, [this] {
        // Handle takes the name of the event procedure and the body to run. When Named() is false
        // the body ends without sending a command and the flags stay as they were.
        Handle("cmd_GET_APPLICATIVE_STATUS_Click", [this](vb::Err&) {
            if (Named()) Run(QStringLiteral("GetStatus"));
        });
    });
    connect(cmd_SET_APPLICATIVE_STATUS, &QPushButton::clicked, this,
            &frmRZQProfileKEPL::cmd_SET_APPLICATIVE_STATUS_Click);
}

// Holds the module's date in one picker with three buttons. cmd_GET_DATE and cmd_SET_DATE exchange
// it with the module, while cmd_SetNowTime changes the picker alone, so a new time reaches the
// module only with the SetDate command.
void frmRZQProfileKEPL::BuildDateAndTime(QWidget* page)
{
    QGroupBox* frame =
        design::Frame(page, QStringLiteral("frDateAndTime"), design::Id(20580), 120, 120, 5400, 1200);
    lblDate = design::Label(frame, QStringLiteral("lblDate"), QStringLiteral("Date"), 120, 480, 1200,
                            design::kLabelHeight, false);
    DTP_Date = Picker(frame, "DTP_Date", 1440, 450, 2400, PickerShows::DateAndTime);
    cmd_SetNowTime =
        design::Button(frame, QStringLiteral("cmd_SetNowTime"), design::Id(20925), 3960, 420, 1200, 375);
    cmd_GET_DATE = ReadButton(page, "cmd_GET_DATE", design::Id(20605), kFirstButton + kPageExtra);
    cmd_SET_DATE = ReadButton(page, "cmd_SET_DATE", design::Id(20748), kSecondButton + kPageExtra);
    connect(cmd_GET_DATE, &QPushButton::clicked, this, [this] {
        Handle("cmd_GET_DATE_Click", [this](vb::Err&) {
            if (Named()) Run(QStringLiteral("GetDate"));
        });
    });
    connect(cmd_SET_DATE, &QPushButton::clicked, this, [this] {
        Handle("cmd_SET_DATE_Click", [this](vb::Err&) {
            if (Named()) Run(QStringLiteral("SetDate"));
        });
    });
    connect(cmd_SetNowTime, &QPushButton::clicked, this, &frmRZQProfileKEPL::cmd_SetNowTime_Click);
}

// Builds four rows of coefficient, unit and resulting weight, and beside them two information
// frames, one for pulse modules and one for encoders. Both frames take the same rectangle, so just
// one of them may be visible at a time.
void frmRZQProfileKEPL::BuildPulseWeight(QWidget* page)
{
    frmPulseweightRZQPulse =
        design::Frame(page, QStringLiteral("frmPulseweightRZQPulse"), QString(), 120, 60, 5160, 2280);
    Label1 = design::Label(frmPulseweightRZQPulse, QStringLiteral("Label1"), design::Id(20630), 1440, 240,
                           1290, design::kLabelHeight, false);
    Label2 = design::Label(frmPulseweightRZQPulse, QStringLiteral("Label2"), design::Id(20787), 2760, 240,
                           1200, design::kLabelHeight, false);
    const int inputs[] = {20555, 20556, 20557, 20558};
    // Row i starts at 570 + 420 * i, so the rows lie at 570, 990, 1410 and 1830 inside a frame
    // 2280 high. The lists sit 30 higher than the labels so that their texts line up.
    for (int i = 0; i < 4; ++i) {
        const int top = 570 + 420 * i;
        lblInputs.append(
            ArrayLabel(frmPulseweightRZQPulse, "lblInputs", i, design::Id(inputs[i]), 120, top, 1200));
        cmbCoefPulse.append(ArrayCombo(frmPulseweightRZQPulse, "cmbCoefPulse", i, 1440, top - 30, 1200));
        cbxUnitPulse.append(ArrayCombo(frmPulseweightRZQPulse, "cbxUnitPulse", i, 2760, top - 30, 1200));
        // Appended before the row's lists are connected, because ShowPulseWeightLabel(i) reads the
        // coefficient, the unit and this label by the same index, and at() needs the element to be
        // there.
        lblPW.append(ArrayLabel(frmPulseweightRZQPulse, "lblPW", i, QString(), 4080, top, 1000));
        // A click, the binding's selection and the validation on leaving the list redraw the weight.
        auto* leaving = new EventWatch(this, QEvent::FocusOut, [this, i] { ShowPulseWeightLabel(i); });
        // Both lists of the row lead to the same label, and i is captured by value, so each
        // handler keeps its own row number after the loop has moved on.
        for (QComboBox* list : {cmbCoefPulse.at(i), cbxUnitPulse.at(i)}) {
            connect(list, qOverload<int>(&QComboBox::activated), this,
                    [this, i] { ShowPulseWeightLabel(i); });
            connect(list, qOverload<int>(&QComboBox::currentIndexChanged), this,
                    [this, i] { ShowPulseWeightLabel(i); });
            leaving->Watch(list);
        }
    }
    // Comes to 3900 + kPageExtra. The pulse weight frame ends at 120 + 5160 = 5280, so the
    // information frames stand clear of it as long as kPageExtra is at least 1380.
    const int infoLeft = 5400 + kPageExtra - 1500;
    fraPulseInfo =
        design::Frame(page, QStringLiteral("fraPulseInfo"), design::Id(30138), infoLeft, 60, 3600, 2280);
    for (int i = 0; i < 4; ++i) {
        const int top = 330 + 390 * i;
        lblPulseInfo.append(
            ArrayLabel(fraPulseInfo, "lblPulseInfo", i, QString(QChar(u'A' + i)), 120, top, 300));
        cmbPulseInfo.append(ArrayCombo(fraPulseInfo, "cmbPulseInfo", i, 480, top - 30, 2940));
    }
    cmdGetPulseInfo = design::Button(fraPulseInfo, QStringLiteral("cmdGetPulseInfo"), design::Id(20605), 2400,
                                     1800, 1080, 375);
    fraEncoderInfo =
        design::Frame(page, QStringLiteral("fraEncoderInfo"), design::Id(30138), infoLeft, 60, 3600, 2280);
    // Two encoder blocks, labelled A and B, each with a list above a model box and an adapter code
    // box. A block takes two lines, hence the step of 780, twice the 390 used for the pulse lines.
    for (int i = 0; i < 2; ++i) {
        const int top = 330 + 780 * i;
        lblEncoderLabel.append(
            ArrayLabel(fraEncoderInfo, "lblEncoderLabel", i, QString(QChar(u'A' + i)), 120, top, 300));
        Combo3.append(ArrayCombo(fraEncoderInfo, "Combo3", i, 480, top - 30, 1500));
        txtEncoderModel.append(ArrayBox(fraEncoderInfo, "txtEncoderModel", i, 480, top + 330, 2100));
        txtAdapterCodeB.append(ArrayBox(fraEncoderInfo, "txtAdapterCodeB", i, 2700, top + 330, 780));
        // The model is for display and cannot be typed over, whereas the adapter code next to it
        // stays open to editing.
        txtEncoderModel.at(i)->setReadOnly(true);
    }
    cmdGetEncoderInfo = design::Button(fraEncoderInfo, QStringLiteral("cmdGetEncoderInfo"), design::Id(20605),
                                       2400, 1800, 1080, 375);
    cmd_GetPulseWeight = ReadButton(page, "cmd_GetPulseWeight", design::Id(20605), kFirstButton + kPageExtra);
    cmd_SetPulseWeight =
        ReadButton(page, "cmd_SetPulseWeight", design::Id(20748), kSecondButton + kPageExtra);
    connect(cmd_GetPulseWeight, &QPushButton::clicked, this, &frmRZQProfileKEPL::cmd_GetPulseWeight_Click);
    connect(cmd_SetPulseWeight, &QPushButton::clicked, this, &frmRZQProfileKEPL::cmd_SetPulseWeight_Click);
    connect(cmdGetEncoderInfo, &QPushButton::clicked, this, &frmRZQProfileKEPL::cmdGetEncoderInfo_Click);
    connect(cmdGetPulseInfo, &QPushButton::clicked, this, [this] {
        Handle("cmdGetPulseInfo_Click", [this](vb::Err&) { Run(QStringLiteral("GetPulseModel")); });
    });
}

// The editor opens for the KEPL edition only, whose module is read and written by named commands.
void frmRZQProfileKEPL::cmd_GET_OPERATING_MODE_Click()
{
    Handle("cmd_GET_OPERATING_MODE_Click", [this](vb::Err&) {
        if (Named()) Run(QStringLiteral("GetProfile"));
    });
}

// BuildOperatingMode leaves the button for this write disabled until a number of inputs is
// selected, so a click gets here after a choice has been made.
void frmRZQProfileKEPL::cmd_SET_OPERATING_MODE_Click()
{
    Handle("cmd_SET_OPERATING_MODE_Click", [this](vb::Err&) {
        if (Named()) Run(QStringLiteral("SetOperationMode"));
    });
}

void frmRZQProfileKEPL::cmd_SET_APPLICATIVE_STATUS_Click()
{
    Handle("cmd_SET_APPLICATIVE_STATUS_Click", [this](vb::Err&) {
        if (Named()) Run(QStringLiteral("SetStatus"));
    });
}

void frmRZQProfileKEPL::cmd_SetNowTime_Click()
{
    // A hidden picker is left alone. Qt's isVisible() is also false when a parent is hidden, so
    // the time changes only while the user can see the box. The value comes from the platform
    // clock, the program's one source of the present time here.
    if (DTP_Date->isVisible()) DTP_Date->setDateTime(platform::clock().Now());
}

// Reads the weights of the inputs into the form. Which command does it depends on the module: one
// that counts pulses answers for four inputs, any other is asked for its encoder units.
void frmRZQProfileKEPL::cmd_GetPulseWeight_Click()
{
    Handle("cmd_GetPulseWeight_Click", [this](vb::Err&) {
        if (!Named()) return;
        // Shared with other code through mdlPulseWeight, and therefore set before Run, so that it
        // already holds while the command is at work. It names the action alike for both kinds of
        // module, although the command differs.
        mdlPulseWeight::strPulseMeterCommand = QStringLiteral("GetPulseWeight");
        Run(RivloModule()->isKEPLPulse() ? QStringLiteral("GetFourInputsPulseWeight")
                                         : QStringLiteral("GetEncoderUnits"));
    });
}

// The frame engine shows what fails in the write itself; the handler runs to its end.
void frmRZQProfileKEPL::cmd_SetPulseWeight_Click()
{
    // A run-time error of the write is recorded and shown once it is over.
    Handle("cmd_SetPulseWeight_Click", [this](vb::Err&) {
        mdlPulseWeight::strPulseMeterCommand = QStringLiteral("SetPulseWeight");
        // Kept for the whole handler, so the module whose number of inputs is checked is also the
        // one whose kind picks the command.
        const std::shared_ptr<clsRivlo> module = RivloModule();
        // The weights belong to numbered inputs, so they are written only when the number of
        // inputs is good. Otherwise the user gets the message and no command is run.
        if (module->NbCountersOK())
            Run(module->isKEPLPulse() ? QStringLiteral("SetFourInputsPulseWeight")
                                      : QStringLiteral("SetEncoderUnits"));
        else
            platform::prompts().MsgBox(Text(kNotNow), platform::vbExclamation, mdlMain::GetAppTitle());
    });
}

// Joins the two current texts into the weight shown at the end of the row: coefficient 10 with
// unit L gives "= 10 L". With nothing chosen just the equals sign and blanks remain. The index
// must be one of the four rows, as at() does not look it up leniently.
void frmRZQProfileKEPL::ShowPulseWeightLabel(int index)
{
    lblPW.at(index)->setText(QStringLiteral("= ") + cmbCoefPulse.at(index)->currentText() + QLatin1Char(' ') +
                             cbxUnitPulse.at(index)->currentText());
}

// Hands out the unit code of a row, taken from the selected item's data and not from its text. On
// failure it returns false, raises an invalid property value if an error object was passed, and
// leaves unitCode untouched, so callers must look at the result first.
bool frmRZQProfileKEPL::SelectedUnitPulse(int position, qint32& unitCode, vb::Err* err)
{
    // The range is tested before the selection on purpose: the || stops at the first true part, so
    // at() is never reached with a position outside the list.
    if (position < 0 || position >= cbxUnitPulse.size() || cbxUnitPulse.at(position)->currentIndex() < 0) {
        if (err) err->raise(vb::errInvalidPropertyValue);
        return false;
    }
    unitCode = cbxUnitPulse.at(position)->currentData().toInt();
    return true;
}

// The coefficient counterpart of SelectedUnitPulse, with one difference: a row with nothing
// selected is no error here. It then returns true with the list's current text, which may be
// empty, so the caller has to deal with an empty coefficient.
bool frmRZQProfileKEPL::SelectedCoefPulse(int position, QString& text, vb::Err* err)
{
    if (position < 0 || position >= cmbCoefPulse.size()) {
        if (err) err->raise(vb::errInvalidPropertyValue);
        return false;
    }
    text = cmbCoefPulse.at(position)->currentText();
    return true;
}
