/*
 * Shows a list of error records in a modal window that unfolds to give the details. The
 * constructor makes the controls and translates the captions; OpenWindow then runs fill, layOut
 * and the centring in that order, because layOut measures the label text that fill sets and
 * centring needs the final size. The details box is there from the start, and CmdDetails_Click
 * only changes the window's height to reveal or hide it. Positions and sizes are in twips unless
 * converted to pixels.
 */
#include "core/ui/frmDisplayErrors.h"

#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlLanguageForms.h"
#include "core/mdlResources.h"
#include "core/ui/mdlScreenFunctions.h"
#include "platform/PromptService.h"
#include "platform/ui/FontTable.h"
#include "platform/ui/Twips.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

constexpr qint32 kTextErrors = 9001;
constexpr qint32 kTextHour = 9002;
constexpr qint32 kTextModule = 9003;
constexpr qint32 kTextCode = 9004;
constexpr qint32 kTextMessage = 9005;

constexpr twips::Border kBorder = twips::Border::FixedDialog;

// Design sizes.
constexpr int kLabelWidth = 5715;
constexpr int kLabelHeight = 675;
constexpr int kButtonWidth = 1335;
constexpr int kButtonHeight = 375;
constexpr int kDetailsWidth = 5655;
constexpr int kDetailsHeight = 2955;

// Ends the lines while fill composes the details; it is swapped for a plain line feed before the
// text box gets them.
const QString kCrLf = QStringLiteral("\r\n");

} // namespace

frmDisplayErrors::frmDisplayErrors(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDisplayErrors"));
    // Stands only until fill sets the title from the number of records.
    setWindowTitle(QStringLiteral("9000"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    lblErrors = new QLabel(this);
    lblErrors->setObjectName(QStringLiteral("lblErrors"));
    QFont labelFont = platform::designedFont(QLatin1String(platform::kDesignedFace));
    labelFont.setBold(true);
    lblErrors->setFont(labelFont);
    lblErrors->setWordWrap(true);
    lblErrors->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    twips::Move(lblErrors, 60, 60, kLabelWidth, kLabelHeight);

    cmdCancel = new QPushButton(this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Only the size matters here: layOut sets the place from the label's final height.
    twips::Move(cmdCancel, 0, 0, kButtonWidth, kButtonHeight);

    CmdDetails = new QPushButton(QStringLiteral("20587"), this);
    CmdDetails->setObjectName(QStringLiteral("CmdDetails"));
    // An auto-default button becomes the default while it has the focus, and Enter would then
    // unfold the details instead of pressing Quit.
    CmdDetails->setAutoDefault(false);
    twips::Move(CmdDetails, 0, 0, kButtonWidth, kButtonHeight);

    txtDetails = new QPlainTextEdit(this);
    txtDetails->setObjectName(QStringLiteral("txtDetails"));
    const QFont detailsFont = platform::designedFont(QLatin1String(platform::kDesignedFixedFace));
    txtDetails->setFont(detailsFont);
    // The height is kept by layOut, but the width gives way to the label's.
    twips::Move(txtDetails, 0, 0, kDetailsWidth, kDetailsHeight);

    connect(cmdCancel, &QPushButton::clicked, this, &frmDisplayErrors::cmdCancel_Click);
    connect(CmdDetails, &QPushButton::clicked, this, &frmDisplayErrors::CmdDetails_Click);

    // Loading: the splash gives way to the error, and the captions are translated.
    mdlScreenFunctions::UnloadSplash();
    mdlScreenFunctions::TranslateForm(this, m_dicCaptions, m_dicToolTips);
    // The locale's font leaves the face to the font mapper; the details line up only in a
    // fixed-width face, so one is chosen where the table named none.
    QFont adapted = txtDetails->font();
    if (platform::faceLeftToMapper(adapted)) {
        adapted.setFamily(platform::installedFamily(QLatin1String(platform::kDesignedFixedFace)));
        txtDetails->setFont(adapted);
    }
}

frmDisplayErrors::~frmDisplayErrors() = default;

void frmDisplayErrors::OpenWindow(colErreurs& errors)
{
    // Nothing is on screen yet, so texts that were only partly filled are not seen.
    if (!fill(errors)) return;
    layOut();
    twips::CentreOnScreen(this);
    platform::prompts().ShowModal(this);
}

bool frmDisplayErrors::fill(colErreurs& errors)
{
    const int count = errors.Count();
    // No leading blank: a title bar here sets its text apart from the icon itself.
    if (count == 1)
        setWindowTitle(mdlResources::GetResString(sharedtexts::kError));
    else
        setWindowTitle(QString::number(count) + QLatin1Char(' ') + mdlResources::GetResString(kTextErrors) +
                       QStringLiteral("..."));

    cmdCancel->setText(mdlResources::GetResString(sharedtexts::kQuit));
    cmdCancel->setDefault(true);

    // An empty list passes: the label text stays as it was, the loop below does not run, and the
    // window opens with a title that starts with 0.
    if (count >= 1) {
        // Records count from 1, so this is the first one.
        const auto first = errors.Item(1);
        if (!first) return false;
        lblErrors->setText(first->szDescription());
    }

    QString details;
    for (int i = 1; i <= count; ++i) {
        const auto record = errors.Item(i);
        if (!record) return false;
        // The previous record already ended its last line, so these two line ends leave two blank
        // lines between records.
        if (!details.isEmpty()) details += kCrLf + kCrLf;
        details += QStringLiteral("####### ") + mdlResources::GetResString(sharedtexts::kError) +
                   QLatin1Char(' ') + QString::number(i) + QStringLiteral(" #######") + kCrLf;
        details += mdlResources::GetResString(kTextHour) + mdlLanguageForms::DateText(record->szDateHeure()) +
                   QString(8, QLatin1Char(' ')) + kCrLf;
        details += mdlResources::GetResString(kTextModule) + record->szModule() + QLatin1Char('.') +
                   record->szFonction() + QString(4, QLatin1Char(' ')) + kCrLf;
        details += mdlResources::GetResString(kTextCode) + QString::number(record->lNumErreur()) + kCrLf;
        details += mdlResources::GetResString(kTextMessage) + record->szDescription() + kCrLf;
    }
    // The text box breaks lines at line feeds.
    txtDetails->setPlainText(QString(details).replace(kCrLf, QStringLiteral("\n")));
    return true;
}

void frmDisplayErrors::layOut()
{
    // A long description makes the label taller, and everything below it moves down.
    const int needed = twips::FromPixels(lblErrors->heightForWidth(twips::ToPixels(kLabelWidth)));
    // The design height is the least the label gets: a text that needs 240 twips still gets 675,
    // one that needs 1200 gets 1200.
    twips::Move(lblErrors, 120, 180, kLabelWidth, qMax(kLabelHeight, needed));

    // Read back from the label, so the controls below follow the place and size it really has once
    // twips have become whole pixels.
    const int labelLeft = twips::Left(lblErrors);
    const int labelTop = twips::Top(lblErrors);
    const int labelWidth = twips::Width(lblErrors);
    const int labelHeight = twips::Height(lblErrors);

    // With a label of design height, and apart from pixel rounding, the buttons start at 180 + 675
    // + 180 = 1035, Quit at 120 + 5715 - 1335 = 4500 from the left, the details button at 4500 -
    // 1335 - 120 = 3045, and the details box at 1035 + 375 + 180 = 1590 from the top.
    const int cancelTop = labelTop + labelHeight + 180;
    twips::Move(cmdCancel, labelLeft + labelWidth - twips::Width(cmdCancel), cancelTop,
                twips::Width(cmdCancel), twips::Height(cmdCancel));
    twips::Move(CmdDetails, twips::Left(cmdCancel) - twips::Width(CmdDetails) - 120, twips::Top(cmdCancel),
                twips::Width(CmdDetails), twips::Height(CmdDetails));
    twips::Move(txtDetails, labelLeft, twips::Top(CmdDetails) + twips::Height(CmdDetails) + 180, labelWidth,
                twips::Height(txtDetails));

    twips::SetFormSize(this, kBorder, labelWidth + labelLeft + 216, foldedHeight());
}

int frmDisplayErrors::FormHeight() const
{
    return twips::FormHeight(this, kBorder);
}

int frmDisplayErrors::foldedHeight() const
{
    // With a label of design height this is 675 + 180 + 375 + 720 = 1950. The unfolded height in
    // CmdDetails_Click is then 5085, which is more by the details box's 2955 and a gap of 180. A
    // change to one sum needs the same change in the other.
    return twips::Height(lblErrors) + twips::Top(lblErrors) + twips::Height(cmdCancel) + 720;
}

void frmDisplayErrors::CmdDetails_Click()
{
    // No flag records the state; the window's height is the state. layOut leaves the window
    // folded, so the first click finds equal heights and unfolds it, and the next one folds it
    // again.
    const int folded = foldedHeight();
    // Compared where the window keeps its size: in pixels.
    if (twips::ToPixels(FormHeight()) != twips::ToPixels(folded))
        twips::SetFormHeight(this, kBorder, folded);
    else
        twips::SetFormHeight(this, kBorder,
                             twips::Height(lblErrors) + twips::Top(lblErrors) + twips::Height(txtDetails) +
                                 twips::Height(cmdCancel) + 900);
}

void frmDisplayErrors::cmdCancel_Click()
{
    // Calls done directly, because reject is overridden to click this button and would lead back
    // here without end.
    QDialog::done(QDialog::Rejected);
}

void frmDisplayErrors::reject()
{
    // Esc thus takes the same path as a click on Quit.
    cmdCancel->click();
}
