/*
 * Runs two timers under a modal dialog and lets two flags, paired and failed, decide how it ends.
 * The fast timer draws an event and, for a pairing, has it written to the database and the model
 * reloaded; the slow one moves the bar and turns a full bar into a failure. Whichever handler
 * finds a flag set closes the window through unload(). Display clears the flags before the timers
 * start and reads them once the modal call has returned.
 */
#include "sync/frmSynchronizationSDP.h"

#include "core/ErrorDisplay.h"
#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "core/ui/mdlScreenFunctions.h"
#include "database/MemoryReload.h"
#include "dialogs/ApplicationEnd.h"
#include "mainwindow/frmParametersDesign.h"
#include "platform/OrderedDictionary.h"
#include "platform/PromptService.h"
#include "platform/VbTimer.h"
#include "platform/ui/ColorRef.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowFlags.h"
#include "sync/clsValueObject.h"
#include "sync/mdlSDP.h"
#include "sync/mdlSDPSamples.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace {

const QString kFrmSynchronizationSDPWindow = QStringLiteral("frmSynchronizationSDP");
constexpr qint32 kWaitText = 30201;
constexpr qint32 kPairedText = 30202;
constexpr int kSteps = 6;
constexpr int kProgressInterval = 10000;
// At most 10000 / 200 = 50 events are drawn per progress step, so about 300 in a full wait.
constexpr int kEventInterval = 200;
constexpr quint32 kBlack = 0x000000;
// The colours are in COLORREF order, 0x00BBGGRR: red sits in the lowest byte, the reverse of an
// RGB literal.
constexpr quint32 kBlue = 0xFF0000;
constexpr quint32 kRed = 0x0000FF;

} // namespace

frmSynchronizationSDP::frmSynchronizationSDP(QWidget* parent) : QDialog(parent, platform::kFixedDialogFlags)
{
    setObjectName(kFrmSynchronizationSDPWindow);
    setWindowTitle(design::Id(30204));
    lblCaption = design::Label(this, QStringLiteral("lblCaption"), QString(), 120, 120, 5160,
                               design::kLabelHeight, false);
    lblMessage = design::Label(this, QStringLiteral("lblMessage"), QString(), 120, 480, 5160, 500, false);
    lblMessage->setWordWrap(true);
    prgBar = new QProgressBar(this);
    prgBar->setObjectName(QStringLiteral("prgBar"));
    prgBar->setTextVisible(false);
    twips::Move(prgBar, 120, 1080, 5160, 255);
    cmdCancel = design::Button(this, QStringLiteral("cmdCancel"), design::Id(sharedtexts::kCancel), 4020,
                               1500, 1260, 375);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSynchronizationSDP::unload);
    tmrProgress = new platform::VbTimer(this);
    tmrProgress->setEnabled(false);
    connect(tmrProgress, &platform::VbTimer::Timer, this, &frmSynchronizationSDP::tmrProgress_Timer);
    tmrSDP = new platform::VbTimer(this);
    tmrSDP->setEnabled(false);
    connect(tmrSDP, &platform::VbTimer::Timer, this, &frmSynchronizationSDP::tmrSDP_Timer);
    twips::SetClientSize(this, 5400, 2000);
    platform::OrderedDictionary captions, toolTips;
    mdlScreenFunctions::TranslateForm(this, captions, toolTips);
}

frmSynchronizationSDP::~frmSynchronizationSDP() = default;

void frmSynchronizationSDP::Display(const QString& name, const QString& address, bool& result)
{
    lblCaption->setText(name + QStringLiteral("(") + address + QStringLiteral(")"));
    showMessage(kWaitText, kBlack, false);
    prgBar->setRange(0, kSteps);
    prgBar->setValue(0);
    // A flag left from an earlier run would end this one at its first progress tick.
    m_paired = false;
    m_failed = false;
    tmrProgress->setInterval(kProgressInterval);
    tmrProgress->setEnabled(true);
    tmrSDP->setInterval(kEventInterval);
    tmrSDP->setEnabled(true);
    // Blocks until the window closes, so the timers have to be running by now. A pairing whose
    // reload failed has both flags set and gives false.
    platform::prompts().ShowModal(this);
    // A cancelled wait applied nothing: it is no success.
    result = m_paired && !m_failed;
}

// Every 10 s: one step; the wait ends once a pairing was applied or failed, or after six steps.
void frmSynchronizationSDP::tmrProgress_Timer()
{
    prgBar->setValue(qMin(prgBar->value() + 1, prgBar->maximum()));
    if (m_paired || m_failed) {
        unload();
        return;
    }
    // Without a pairing the bar goes from 0 to 5 in five ticks, and the sixth turns the wait into
    // a failure.
    if (prgBar->value() >= prgBar->maximum()) {
        m_failed = true;
        unload();
    }
}

void frmSynchronizationSDP::tmrSDP_Timer()
{
    ProcessSDPEvent();
}

// One sample event; a pairing is applied, the other kinds are ignored.
void frmSynchronizationSDP::ProcessSDPEvent()
{
    // Stopped while the event is handled, so that a tick delivered meanwhile cannot start a second
    // event inside the first; each way out below sets the timer again.
    tmrSDP->setEnabled(false);
    const std::shared_ptr<clsValueObject> event = mdlSDP::GenerateRandomEvents();
    if (!event) {
        tmrSDP->setEnabled(true);
        return;
    }
    if (event->EventType == mdlSDP::kSDPPairing) applyPairing(*event);
    if (m_failed) showMessage(sharedtexts::kPairingError, kRed, true);
    // An event of another kind leaves both flags clear and the wait goes on; a pairing sets at
    // least one of them, which stops the timers and closes the window.
    const bool waiting = !m_paired && !m_failed;
    tmrProgress->setEnabled(waiting);
    tmrSDP->setEnabled(waiting);
    if (!waiting) unload();
}

void frmSynchronizationSDP::applyPairing(clsValueObject& event)
{
    m_paired = mdlSDP::ProcessPairing(event);
    if (!m_paired) {
        m_failed = true;
        return;
    }
    colErreurs errors;
    // The reload is tried only after a successful clear. On failure m_failed is set before the end
    // routine runs, so it holds whatever that call does, while m_paired stays true because the
    // pairing itself was processed.
    if (!mdlDatabaseFunctions::ClearMemory(errors, QStringLiteral("ProcessSDPEvent")) ||
        !mdlDatabaseFunctions::ReloadMemory(errors, QStringLiteral("ProcessSDPEvent"))) {
        m_failed = true;
        dialogs::EndAfterFailedReload(errors, QStringLiteral("ProcessSDPEvent"));
        return;
    }
    showMessage(kPairedText, kBlue, true);
}

void frmSynchronizationSDP::showMessage(qint32 textId, quint32 colour, bool bold)
{
    lblMessage->setText(mdlResources::GetResString(textId));
    QPalette palette = lblMessage->palette();
    palette.setColor(QPalette::WindowText, colorref::ToQColor(colour));
    lblMessage->setPalette(palette);
    QFont font = lblMessage->font();
    // Set on each call, so the waiting text of a new run loses the bold of the last outcome.
    font.setBold(bold);
    lblMessage->setFont(font);
}

// Closing in any way stops both timers.
void frmSynchronizationSDP::unload()
{
    // Cancel comes here with neither flag set, so Display then gives false.
    tmrProgress->setEnabled(false);
    tmrSDP->setEnabled(false);
    if (isVisible()) hide();
}

void frmSynchronizationSDP::closeEvent(QCloseEvent* event)
{
    // The close box reaches this handler and not unload(), so the timers are stopped here as well.
    tmrProgress->setEnabled(false);
    tmrSDP->setEnabled(false);
    QDialog::closeEvent(event);
}
