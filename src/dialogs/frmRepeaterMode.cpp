/*
 * Offers two transmit powers and sends the chosen one to a repeater by radio. The constructor
 * builds the controls and ends with Form_Load, which translates them and selects the first option.
 * OpenWindow only keeps the repeater, and OK sends to whichever one is kept at that moment. OK,
 * Close and Esc all end in evtCloseWindow; the window does not hide itself, so the receiver of the
 * signal has to remove it.
 */
#include "dialogs/frmRepeaterMode.h"

#include "core/colErreurs.h"
#include "core/ui/mdlScreenFunctions.h"
#include "frames/clsXmlRadioCommand.h"
#include "mainwindow/frmParametersDesign.h"
#include "model/clsRepeteur.h"
#include "platform/OrderedDictionary.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowFlags.h"
#include "radio/FrameEngine.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QString kWindow = QStringLiteral("frmRepeaterMode");
const QString kCommand = QStringLiteral("SetRepeaterInitialization");
const QString kModeKey = QStringLiteral("RepeaterMode");
const QString k25mW = QStringLiteral("02");
const QString k500mW = QStringLiteral("03");

} // namespace

frmRepeaterMode::frmRepeaterMode(QWidget* parent) : QDialog(parent, platform::kFixedDialogFlags)
{
    setObjectName(kWindow);
    setWindowTitle(design::Id(30144));
    fraSynchro = design::Frame(this, QStringLiteral("fraSynchro"), QString(), 120, 60, 3600, 1380);
    lblRepeaterMode = design::Label(fraSynchro, QStringLiteral("lblRepeaterMode"), design::Id(30145), 120,
                                    240, 3300, design::kLabelHeight, false);
    // The captions are fixed texts, not text ids.
    const char* const captions[] = {"25 mW", "500 mW"};
    // The order fixes the meaning of the index: 0 is 25 mW, on which Form_Load and
    // SendRepeaterMode rely. The shared parent frame makes the two buttons exclusive. The second
    // one sits at 600 + 360 = 960.
    for (int i = 0; i < 2; ++i) {
        auto* option = new QRadioButton(QString::fromLatin1(captions[i]), fraSynchro);
        option->setObjectName(QStringLiteral("OptionRepeaterMode"));
        twips::Move(option, 360, 600 + 360 * i, 2400, int(design::kTextBoxHeight));
        OptionRepeaterMode.append(option);
    }
    cmdOK = design::Button(this, QStringLiteral("cmdOK"), design::Id(20748), 1320, 1560, 1140, 375);
    cmdCancel = design::Button(this, QStringLiteral("cmdCancel"), design::Id(6009), 2580, 1560, 1140, 375);
    connect(cmdOK, &QPushButton::clicked, this, &frmRepeaterMode::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmRepeaterMode::cmdCancel_Click);
    twips::SetClientSize(this, 3840, 2060);
    // Has to come last, since it selects an entry of OptionRepeaterMode and that list must be
    // filled.
    Form_Load();
}

frmRepeaterMode::~frmRepeaterMode() = default;

void frmRepeaterMode::Form_Load()
{
    platform::OrderedDictionary captions, toolTips;
    mdlScreenFunctions::TranslateForm(this, captions, toolTips);
    OptionRepeaterMode.at(0)->setChecked(true);
}

// The option is not reset, so opening the window again for another repeater keeps the last choice.
bool frmRepeaterMode::OpenWindow(colErreurs&, const std::shared_ptr<clsRepeteur>& repeater)
{
    m_repeater = repeater;
    show();
    raise();
    return true;
}

void frmRepeaterMode::cmdOK_Click()
{
    // Sending comes before the signal, because the main window unloads this window in answer to
    // it.
    SendRepeaterMode();
    emit evtCloseWindow();
}

void frmRepeaterMode::cmdCancel_Click()
{
    emit evtCloseWindow();
}

// QDialog's own reject, which would hide the window, is not called.
void frmRepeaterMode::reject()
{
    cmdCancel_Click();
}

// What the command and the repeater answered is not looked at: the engine shows or logs its own
// failures, and the window closes in every case.
void frmRepeaterMode::SendRepeaterMode()
{
    clsXmlRadioCommand command;
    command.setModuleFinal(m_repeater);
    command.InitFields();
    command.InitializeCheminsRepeteur();
    platform::OrderedDictionary values;
    // Exactly one option is checked, so testing the first is enough: checked gives "02", otherwise
    // 500 mW is meant and "03" is sent.
    values.Add(kModeKey, OptionRepeaterMode.at(0)->isChecked() ? k25mW : k500mW);
    QString errorText;
    std::shared_ptr<FrameValueList> results;
    // Its failures are the engine's to show; the window closes whatever the result.
    static_cast<void>(command.Execute(kCommand, errorText, this, &values, results, QString(), QString()));
}
