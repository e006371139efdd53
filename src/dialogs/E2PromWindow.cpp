/*
 * Builds and runs a modal dialog with a start address, a choice of E2PROM number, a plain text
 * area and four image buttons. The constructor creates and places the controls, and OpenWindow
 * fills in texts and start values through InitControls each time before it shows the dialog. The
 * caption and both labels come from text numbers given to the constructor, so one layout serves
 * windows with different wording. Every way of closing leads through cmdCancel_Click to
 * CloseWindow.
 */
#include "dialogs/E2PromWindow.h"

#include "core/ErrorDisplay.h"
#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "core/ui/mdlScreenFunctions.h"
#include "dialogs/SaveAsText.h"
#include "mainwindow/ControlEventFilter.h"
#include "mainwindow/mdlTester.h"
#include "platform/PromptService.h"
#include "platform/VbError.h"
#include "platform/ui/FontTable.h"
#include "platform/ui/ImageCombo.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowFlags.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

namespace {

constexpr qint32 kTextExecute = 109;
constexpr qint32 kTextDelete = 110;
constexpr qint32 kTextSave = 111;

constexpr int kAddressLength = 4;

// Design, twips.
constexpr int kE2PromWindowMargin = 120;
constexpr int kE2PromWindowLabelWidth = 2520;
// 120 + 2520 + 60 = 2700 twips: the fields start 60 twips after the labels end.
constexpr int kFieldLeft = kE2PromWindowMargin + kE2PromWindowLabelWidth + 60;
constexpr int kFieldWidth = 1095;
constexpr int kE2PromWindowRowHeight = 420;
constexpr int kE2PromWindowButtonSize = 510;
constexpr int kButtonsLeft = 4320;
constexpr int kTextTop = 1500;
constexpr int kE2PromWindowWidth = 6600;
constexpr int kTextHeight = 3600;

QLabel* e2PromWindowLabel(QWidget* parent, const char* name, int row)
{
    auto* control = new QLabel(parent);
    control->setObjectName(QLatin1String(name));
    // The extra 30 twips set the label a little lower than the top of its field: in row 1 the
    // label is at 570 and the field at 540.
    twips::Move(control, kE2PromWindowMargin, kE2PromWindowMargin + 30 + row * kE2PromWindowRowHeight,
                kE2PromWindowLabelWidth, 255);
    return control;
}

QPushButton* button(QWidget* parent, const char* name, int position)
{
    auto* control = new QPushButton(parent);
    control->setObjectName(QLatin1String(name));
    // Buttons in a QDialog are auto-default otherwise, and Enter would press whichever has the
    // focus instead of cmdExecuter, the default set in InitControls.
    control->setAutoDefault(false);
    // Positions 0 to 3 start at 4320, 4890, 5460 and 6030 twips; the last button ends at 6540,
    // just inside the window's width of 6600.
    twips::Move(control, kButtonsLeft + position * (kE2PromWindowButtonSize + 60), kE2PromWindowMargin,
                kE2PromWindowButtonSize, kE2PromWindowButtonSize);
    return control;
}

} // namespace

E2PromWindow::E2PromWindow(const QString& name, const Texts& texts, QWidget* parent)
    : QDialog(parent, platform::kFixedDialogFlags), m_texts(texts)
{
    setObjectName(name);

    lblAdresseDepart = e2PromWindowLabel(this, "lblAdresseDepart", 0);
    txtAdresseDepart = new QLineEdit(this);
    txtAdresseDepart->setObjectName(QStringLiteral("txtAdresseDepart"));
    txtAdresseDepart->setMaxLength(kAddressLength);
    twips::Move(txtAdresseDepart, kFieldLeft, kE2PromWindowMargin, kFieldWidth, 315);
    ControlEventFilter::Install(txtAdresseDepart, [this](qint16& key) { txtAdresseDepart_KeyPress(key); });

    lblNumE2PROM = e2PromWindowLabel(this, "lblNumE2PROM", 1);
    imgcboNumE2PROM = new platform::ImageCombo(this);
    imgcboNumE2PROM->setObjectName(QStringLiteral("imgcboNumE2PROM"));
    twips::Move(imgcboNumE2PROM, kFieldLeft, kE2PromWindowMargin + kE2PromWindowRowHeight, kFieldWidth, 315);

    cmdExecuter = button(this, "cmdExecuter", 0);
    cmdEffacer = button(this, "cmdEffacer", 1);
    cmdSauver = button(this, "cmdSauver", 2);
    cmdCancel = button(this, "cmdCancel", 3);
    connect(cmdExecuter, &QPushButton::clicked, this, [this] { cmdExecuter_Click(); });
    connect(cmdEffacer, &QPushButton::clicked, this, &E2PromWindow::cmdEffacer_Click);
    connect(cmdSauver, &QPushButton::clicked, this, &E2PromWindow::cmdSauver_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &E2PromWindow::cmdCancel_Click);

    rtfControl = new QTextEdit(this);
    rtfControl->setObjectName(QStringLiteral("rtfControl"));
    // Pasted text loses its formatting, so the content keeps the one fixed font set below.
    rtfControl->setAcceptRichText(false);
    rtfControl->setLineWrapMode(QTextEdit::NoWrap);
    const QFont font = platform::designedFont(QLatin1String(platform::kDesignedFixedFace), 9);
    rtfControl->setFont(font);
    twips::Move(rtfControl, kE2PromWindowMargin, kTextTop, kE2PromWindowWidth - 2 * kE2PromWindowMargin,
                kTextHeight);

    twips::SetClientSize(this, kE2PromWindowWidth, kTextTop + kTextHeight + kE2PromWindowMargin);
}

E2PromWindow::~E2PromWindow() = default;

void E2PromWindow::setConcentrateur(const std::shared_ptr<clsConcentrateur>& concentrator)
{
    m_concentrator = concentrator;
}

// True says that the window was prepared and shown; how the user left it isn't reported. A failed
// preparation returns before anything is shown.
bool E2PromWindow::OpenWindow(colErreurs& errors)
{
    if (!InitControls(errors) || !mdlScreenFunctions::InitImageButtons(this, errors)) return false;
    twips::CentreOnScreen(this);
    platform::prompts().ShowModal(this);
    return true;
}

bool E2PromWindow::InitControls(colErreurs& errors)
{
    setWindowTitle(mdlResources::GetResString(m_texts.caption));
    lblAdresseDepart->setText(mdlResources::GetResString(m_texts.startAddress));
    lblNumE2PROM->setText(mdlResources::GetResString(m_texts.e2promNumber));
    cmdExecuter->setToolTip(mdlResources::GetResString(kTextExecute));
    cmdEffacer->setToolTip(mdlResources::GetResString(kTextDelete));
    cmdSauver->setToolTip(mdlResources::GetResString(kTextSave));
    cmdCancel->setToolTip(mdlResources::GetResString(sharedtexts::kCancel));
    cmdExecuter->setDefault(true);
    txtAdresseDepart->clear();
    rtfControl->clear();
    // Runs after the common fields are cleared, so values it puts there are kept.
    InitOwnControls();
    vb::Err err;
    // Filled on the first opening only; a later one would otherwise list both numbers twice.
    if (imgcboNumE2PROM->ItemCount() == 0) {
        if (!imgcboNumE2PROM->AddItem(0, QString(), QStringLiteral("1"), QString(), &err) ||
            !imgcboNumE2PROM->AddItem(0, QString(), QStringLiteral("3"), QString(), &err)) {
            errors.AddRuntime(err, moduleName(), QStringLiteral("InitControls"));
            return false;
        }
    }
    imgcboNumE2PROM->SetSelectedItem(1);
    imgcboNumE2PROM->setEditable(false);
    return true;
}

bool E2PromWindow::CloseWindow(colErreurs&)
{
    // Calls done and not reject: reject is overridden below to come back here through
    // cmdCancel_Click, and the two would call each other without end.
    done(QDialog::Rejected);
    return true;
}

qint32 E2PromWindow::E2PromNumber() const
{
    // The number is the entry's text, not its place in the list: the second entry gives 3. With no
    // text chosen the conversion gives 0.
    return imgcboNumE2PROM->currentText().toInt();
}

void E2PromWindow::SetPointerBusy(bool busy)
{
    if (busy)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

void E2PromWindow::cmdEffacer_Click()
{
    rtfControl->clear();
}

void E2PromWindow::cmdSauver_Click()
{
    colErreurs errors;
    vb::Err err;
    if (!dialogs::SaveAsText(dialogs::BoxText(rtfControl), err))
        errors.AddRuntime(err, moduleName(), QStringLiteral("cmdSauver_Click"));
    // The list is local to this click, so earlier failures aren't shown again.
    if (errors.Count() > 0) ShowRecords(errors);
}

void E2PromWindow::cmdCancel_Click()
{
    colErreurs errors;
    if (!CloseWindow(errors)) core::ShowErrors(errors);
}

// Escape and the title bar's close button reach a QDialog here, so they take the same way out as
// the cancel button.
void E2PromWindow::reject()
{
    cmdCancel_Click();
}

void E2PromWindow::txtAdresseDepart_KeyPress(qint16& keyAscii)
{
    // The key is passed by reference, so the filter can alter it before the field receives it.
    mdlTester::HexKeyFilter(keyAscii);
}
