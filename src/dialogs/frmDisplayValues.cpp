/*
 * Builds a dialog with a read-only text box and Save and Quit buttons, and fills it anew on each
 * opening. The constructor lays out the controls without any text; setText only stores the string,
 * and OpenWindow has InitControls put caption and text in place before it runs the dialog modally.
 * setText therefore has to come before OpenWindow, and a call while the window is open does not
 * change the box. Quit, Esc and the close box all end in CloseWindow.
 */
#include "dialogs/frmDisplayValues.h"

#include "core/ErrorDisplay.h"
#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "core/ui/mdlScreenFunctions.h"
#include "dialogs/SaveAsText.h"
#include "platform/PromptService.h"
#include "platform/VbError.h"
#include "platform/ui/FontTable.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowFlags.h"

#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

namespace {

const QString kModule = QStringLiteral("frmDisplayValues");

constexpr qint32 kTextCounters = 114;
constexpr qint32 kTextParameters = 115;
constexpr qint32 kFrmDisplayValuesTextSave = 112;

constexpr int kWidth = 9000;
constexpr int kFrmDisplayValuesTextHeight = 5400;
constexpr int kButtonSize = 510;
constexpr int kMargin = 120;

} // namespace

frmDisplayValues::frmDisplayValues(QWidget* parent) : QDialog(parent, platform::kFixedDialogFlags)
{
    setObjectName(QStringLiteral("frmDisplayValues"));

    lblBackShapeButtonsStatistics = new QLabel(this);
    lblBackShapeButtonsStatistics->setObjectName(QStringLiteral("lblBackShapeButtonsStatistics"));
    lblBackShapeButtonsStatistics->setFrameShape(QFrame::Panel);
    lblBackShapeButtonsStatistics->setFrameShadow(QFrame::Raised);
    twips::Move(lblBackShapeButtonsStatistics, kMargin, kMargin, kWidth - 2 * kMargin, kButtonSize + 2 * 60);

    cmdSave = new QPushButton(this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    twips::Move(cmdSave, 2 * kMargin, kMargin + 60, kButtonSize, kButtonSize);
    connect(cmdSave, &QPushButton::clicked, this, &frmDisplayValues::cmdSave_Click);

    cmdQuit = new QPushButton(this);
    cmdQuit->setObjectName(QStringLiteral("cmdQuit"));
    cmdQuit->setAutoDefault(false);
    twips::Move(cmdQuit, 2 * kMargin + kButtonSize + 60, kMargin + 60, kButtonSize, kButtonSize);
    connect(cmdQuit, &QPushButton::clicked, this, &frmDisplayValues::cmdQuit_Click);

    cmdExecuter = new QPushButton(this);
    cmdExecuter->setObjectName(QStringLiteral("cmdExecuter"));
    cmdExecuter->setAutoDefault(false);
    cmdExecuter->setVisible(false);

    rtfDisplay = new QTextEdit(this);
    rtfDisplay->setObjectName(QStringLiteral("rtfDisplay"));
    rtfDisplay->setReadOnly(true);
    rtfDisplay->setLineWrapMode(QTextEdit::NoWrap);
    const QFont font = platform::designedFont(QLatin1String(platform::kDesignedFixedFace), 9);
    rtfDisplay->setFont(font);
    // Margin, button panel and margin: 240 + 510 + 120 = 870. With the text height and a last
    // margin the client area is 870 + 5400 + 120 = 6390 high.
    const int top = 2 * kMargin + kButtonSize + 2 * 60;
    twips::Move(rtfDisplay, kMargin, top, kWidth - 2 * kMargin, kFrmDisplayValuesTextHeight);

    twips::SetClientSize(this, kWidth, top + kFrmDisplayValuesTextHeight + kMargin);
}

frmDisplayValues::~frmDisplayValues() = default;

void frmDisplayValues::setText(const QString& text)
{
    m_text = text;
}

bool frmDisplayValues::OpenWindow(bool kind, colErreurs& errors)
{
    // Stored first because InitControls chooses the caption from it.
    m_kind = kind;
    if (!InitControls(errors)) return false;
    if (!mdlScreenFunctions::InitImageButtons(this, errors)) return false;
    twips::CentreOnScreen(this);
    platform::prompts().ShowModal(this);
    return true;
}

bool frmDisplayValues::InitControls(colErreurs&)
{
    setWindowTitle(mdlResources::GetResString(m_kind ? kTextCounters : kTextParameters));
    cmdSave->setToolTip(mdlResources::GetResString(kFrmDisplayValuesTextSave));
    cmdSave->setDefault(true);
    cmdQuit->setToolTip(mdlResources::GetResString(sharedtexts::kQuit));
    dialogs::SetBoxText(rtfDisplay, m_text);
    return true;
}

bool frmDisplayValues::CloseWindow(colErreurs&)
{
    // Calls done, not reject: reject is overridden to press Quit, which leads back here, so
    // calling it would recurse without end.
    done(QDialog::Rejected);
    return true;
}

void frmDisplayValues::cmdSave_Click()
{
    colErreurs errors;
    vb::Err err;
    // Saves the text the box holds, not m_text. A failure is recorded and displayed here, and the
    // window stays open.
    if (!dialogs::SaveAsText(dialogs::BoxText(rtfDisplay), err))
        errors.AddRuntime(err, kModule, QStringLiteral("cmdSave_Click"));
    if (errors.Count() > 0) core::ShowErrors(errors);
}

void frmDisplayValues::cmdQuit_Click()
{
    colErreurs errors;
    if (!CloseWindow(errors)) core::ShowErrors(errors);
}

void frmDisplayValues::reject()
{
    cmdQuit_Click();
}
