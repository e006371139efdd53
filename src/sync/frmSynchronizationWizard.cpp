/*
 * Leads the user through synchronizing or desynchronizing a list of devices, with pages for the
 * direction, a temporary address and the results. OpenWindow puts the mode, devices and
 * concentrator into the shared state, and Form_Load chooses the page and the start that fit the
 * mode. The radio work is left to RepeaterSynchronization and SynchronizationStatus, which are
 * handed this window. Reporting a result or changing the page pumps messages, so Cancel can arrive
 * in the middle of a run; m_closed then turns later reports into no-ops.
 */
#include "sync/frmSynchronizationWizard.h"

#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "core/ui/mdlScreenFunctions.h"
#include "mainwindow/frmParametersDesign.h"
#include "model/clsConcentrateur.h"
#include "model/colConcentrateurs.h"
#include "model/mdlAdressRadioFunctions.h"
#include "model/mdlCollectionsFunctions.h"
#include "model/mdlFunctions.h"
#include "network/mdlTreeViewFonctionsNavigation.h"
#include "platform/KeyedList.h"
#include "platform/OrderedDictionary.h"
#include "platform/PromptService.h"
#include "platform/VbTimer.h"
#include "platform/ui/TabbedDialog.h"
#include "platform/ui/TreeView.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowFlags.h"
#include "sync/RepeaterSynchronization.h"
#include "sync/SynchronizationStatus.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidgetItem>

#include <iterator>

namespace {

const QString kWindow = QStringLiteral("frmSynchronizationWizard");
constexpr qint32 kNoDevice = 30213;
constexpr qint32 kNoBoxConcentrator = 30214;
constexpr int kProgressSteps = 7;
constexpr int kStartInterval = 100;

// The caption of each mode, 0 to 5.
constexpr qint32 kCaptions[] = {30184, 30183, 30205, 30165, 30206, 30157};

// Lets the window repaint while long work holds the GUI thread. It also delivers clicks, so
// m_closed may have changed by the time it returns.
void pumpMessages()
{
    QCoreApplication::processEvents();
}

QLabel* valueLabel(QWidget* container, const char* name, int left, int top)
{
    QLabel* label =
        design::Label(container, QLatin1String(name), QString(), left, top, 2100, design::kLabelHeight);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    return label;
}

} // namespace

// A null state is replaced by a fresh one, so the other methods use m_state without a null check.
// A caller that passes its own state shares it and sees the mode, devices and choices written
// here.
frmSynchronizationWizard::frmSynchronizationWizard(std::shared_ptr<SynchronizationWizardState> state,
                                                   QWidget* parent)
    : QDialog(parent, platform::kFixedDialogFlags),
      m_state(state ? std::move(state) : std::make_shared<SynchronizationWizardState>())
{
    setObjectName(kWindow);
    setWindowTitle(design::Id(kCaptions[0]));
    tabSynchronization = new platform::TabbedDialog(this);
    tabSynchronization->setObjectName(QStringLiteral("tabSynchronization"));
    twips::Move(tabSynchronization, 120, 120, 6600, 4200);
    // Pages are addressed by tab index through the Page values, so the order of these three calls
    // has to agree with that enum.
    buildDirectionPage();
    buildTemporaryAddressPage();
    buildResultPage();
    prg = new QProgressBar(this);
    prg->setObjectName(QStringLiteral("prg"));
    prg->setTextVisible(false);
    twips::Move(prg, 120, 4440, 5160, 255);
    cmdCancel = design::Button(this, QStringLiteral("cmdCancel"), design::Id(6009), 5460, 4380, 1260, 375);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSynchronizationWizard::cmdCancel_Click);
    tmrStart = new platform::VbTimer(this);
    // Stays off until Form_Load starts it for a mode that runs without a click on Continue.
    tmrStart->setEnabled(false);
    tmrStart->setInterval(kStartInterval);
    connect(tmrStart, &platform::VbTimer::Timer, this, &frmSynchronizationWizard::tmrStart_Timer);
    twips::SetClientSize(this, 6840, 4880);
    platform::OrderedDictionary captions, toolTips;
    mdlScreenFunctions::TranslateForm(this, captions, toolTips);
}

frmSynchronizationWizard::~frmSynchronizationWizard() = default;

void frmSynchronizationWizard::buildDirectionPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("fraSynchroDirection"));
    tabSynchronization->addTab(page, design::Id(30148));
    lblSyncDirection = design::Label(page, QStringLiteral("lblSyncDirection"), design::Id(30207), 240, 240,
                                     5400, design::kLabelHeight, false);
    chkSyncDirMaster = new QCheckBox(design::Id(30208), page);
    chkSyncDirMaster->setObjectName(QStringLiteral("chkSyncDirMaster"));
    twips::Move(chkSyncDirMaster, 480, 720, 4000, 285);
    chkSyncDirSlaves = new QCheckBox(design::Id(30209), page);
    chkSyncDirSlaves->setObjectName(QStringLiteral("chkSyncDirSlaves"));
    twips::Move(chkSyncDirSlaves, 480, 1140, 4000, 285);
    cmdSyncDirContinue =
        design::Button(page, QStringLiteral("cmdSyncDirContinue"), design::Id(30146), 5040, 3240, 1260, 375);
    connect(cmdSyncDirContinue, &QPushButton::clicked, this,
            &frmSynchronizationWizard::cmdSyncDirContinue_Click);
}

void frmSynchronizationWizard::buildTemporaryAddressPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("fraSynchroAddress"));
    tabSynchronization->addTab(page, design::Id(30172));
    fraSynchro = design::Frame(page, QStringLiteral("fraSynchro"), QString(), 120, 60, 6240, 3660);
    lblCurrentAddress = design::Label(fraSynchro, QStringLiteral("lblCurrentAddress"), design::Id(30173), 120,
                                      300, 4000, design::kLabelHeight, false);
    design::Label(fraSynchro, QStringLiteral("lblHexa"), design::Id(380), 1320, 600, 2100,
                  design::kLabelHeight, false);
    design::Label(fraSynchro, QStringLiteral("lblDeci"), design::Id(381), 3600, 600, 2100,
                  design::kLabelHeight, false);
    lblAdresseRadioHexaValue = valueLabel(fraSynchro, "lblAdresseRadioHexaValue", 1320, 900);
    lblAdresseRadioDeciValue = valueLabel(fraSynchro, "lblAdresseRadioDeciValue", 3600, 900);
    lblAdresseRadioHexaCRC = valueLabel(fraSynchro, "lblAdresseRadioHexaCRC", 1320, 1200);
    lblAdresseRadioDeciCRC = valueLabel(fraSynchro, "lblAdresseRadioDeciCRC", 3600, 1200);
    lblNewAddress = design::Label(fraSynchro, QStringLiteral("lblNewAddress"), design::Id(30139), 120, 1740,
                                  4000, design::kLabelHeight, false);
    lblAdresseRadioHexaValueNew = valueLabel(fraSynchro, "lblAdresseRadioHexaValueNew", 1320, 2100);
    lblAdresseRadioDeciValueNew = valueLabel(fraSynchro, "lblAdresseRadioDeciValueNew", 3600, 2100);
    lblAdresseRadioHexaCRCNew = valueLabel(fraSynchro, "lblAdresseRadioHexaCRCNew", 1320, 2400);
    lblAdresseRadioDeciCRCNew = valueLabel(fraSynchro, "lblAdresseRadioDeciCRCNew", 3600, 2400);
    cmdEditAdressRadio = design::Button(fraSynchro, QStringLiteral("cmdEditAdressRadio"),
                                        QStringLiteral("...."), 720, 2085, 480, 285);
    cmdTempAddrContinue = design::Button(fraSynchro, QStringLiteral("cmdTempAddrContinue"), design::Id(30146),
                                         4860, 3120, 1260, 375);
    connect(cmdEditAdressRadio, &QPushButton::clicked, this,
            &frmSynchronizationWizard::cmdEditAdressRadio_Click);
    connect(cmdTempAddrContinue, &QPushButton::clicked, this,
            &frmSynchronizationWizard::cmdTempAddrContinue_Click);
}

void frmSynchronizationWizard::buildResultPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("fraSynchroResult"));
    tabSynchronization->addTab(page, design::Id(30147));
    lstResults = new QListWidget(page);
    lstResults->setObjectName(QStringLiteral("lstResults"));
    twips::Move(lstResults, 120, 120, 6240, 3600);
}

// Opens the wizard for one mode and returns after it has closed. False means only that the mode
// was out of range; a run that was cancelled or had nothing to do still gives true.
bool frmSynchronizationWizard::OpenWindow(qint32 mode, const std::shared_ptr<SynchDevices>& devices,
                                          colErreurs& errors)
{
    // With six captions the modes 0 to 5 pass; -1 or 6 is recorded as an invalid call before the
    // state is touched, since Form_Load uses the mode as an index into the captions.
    if (mode < 0 || mode >= qint32(std::size(kCaptions))) {
        errors.AddRuntime(vb::makeErr(vb::errInvalidCall), kWindow, QStringLiteral("OpenWindow"));
        return false;
    }
    m_state->lngMode = mode;
    // A null list becomes an empty one, so Form_Load can count it and show its no-device text.
    m_state->colEquipements = devices ? devices : std::make_shared<SynchDevices>();
    m_state->objConcentrateur = FindSynchronizationConcentrator();
    m_state->intCurrentIndex = 1;
    // Has to be cleared before Form_Load, because AddResultLine drops its text while the window
    // counts as closed.
    m_closed = false;
    Form_Load();
    // Some modes do their work inside Form_Load and pump messages there, so the wizard may already
    // be closed; showing it then would bring back a cancelled window.
    if (!m_closed) platform::prompts().ShowModal(this);
    return true;
}

void frmSynchronizationWizard::Form_Load()
{
    lstResults->clear();
    setWindowTitle(mdlResources::GetResString(kCaptions[m_state->lngMode]));
    // An earlier run may have left all but one page disabled through showOnly.
    for (int tab = 0; tab < tabSynchronization->Tabs(); ++tab)
        tabSynchronization->SetTabEnabled(tab, true);
    tabSynchronization->SetTab(DirectionPage);
    ResetProgress();
    // With no devices or no concentrator nothing is started: the result page alone is shown with
    // the reason. If both are missing, the text about the devices is the one shown.
    if (m_state->colEquipements->Count() == 0 || !m_state->objConcentrateur) {
        showOnly(ResultPage);
        AddResultLine(mdlResources::GetResString(m_state->colEquipements->Count() == 0 ? kNoDevice
                                                                                       : kNoBoxConcentrator));
        return;
    }
    switch (m_state->lngMode) {
    // The timer puts the start off until the modal window is up. The choice about the slaves is
    // not set here and keeps the value it has in the state.
    case 0:
        m_state->blnSyncWithMaster = true;
        tmrStart->setEnabled(true);
        break;
    // The direction is fixed in this mode, so the check boxes are set to match the state and the
    // other pages are shut off.
    case 1:
        m_state->blnSyncWithMaster = true;
        m_state->blnSyncWithSlaves = false;
        chkSyncDirMaster->setChecked(true);
        chkSyncDirSlaves->setChecked(false);
        showOnly(ResultPage);
        tmrStart->setEnabled(true);
        break;
    // This mode and the two below run at once, before OpenWindow shows the window modally.
    case 2:
        SynchronizationStatus::GetSynchStatus(*this);
        break;
    case 4:
    case 5:
        SynchronizationStatus::Desynchronize(*this);
        break;
    // Mode 3 comes here: the direction page stays in front and the work waits for the Continue
    // button.
    default:
        break;
    }
}

// Enables and selects the wanted page before the others are disabled, so the current tab is at no
// point one that is being shut off.
void frmSynchronizationWizard::showOnly(Page page)
{
    tabSynchronization->SetTabEnabled(page, true);
    tabSynchronization->SetTab(page);
    for (int tab = 0; tab < tabSynchronization->Tabs(); ++tab)
        if (tab != page) tabSynchronization->SetTabEnabled(tab, false);
}

void frmSynchronizationWizard::AddResultLine(const QString& text)
{
    if (m_closed) return;
    lstResults->addItem(text);
    // Making the newest line the current one scrolls it into view.
    lstResults->setCurrentRow(lstResults->count() - 1);
    pumpMessages();
}

// Gives the lines from top to bottom. They can still be read after the window has closed, until
// the next Form_Load clears the list.
QStringList frmSynchronizationWizard::ResultLines() const
{
    QStringList lines;
    for (int i = 0; i < lstResults->count(); ++i)
        lines.append(lstResults->item(i)->text());
    return lines;
}

void frmSynchronizationWizard::ShowResultPage()
{
    if (m_closed) return;
    showOnly(ResultPage);
    pumpMessages();
}

void frmSynchronizationWizard::ShowTemporaryAddressPage(const QString& name, const QString& address)
{
    if (m_closed) return;
    showOnly(TemporaryAddressPage);
    fraSynchro->setTitle(name);
    ShowCurrentAddress(address);
    pumpMessages();
}

void frmSynchronizationWizard::ResetProgress()
{
    prg->setMaximum(kProgressSteps);
    prg->setValue(0);
}

// Moves the bar one step and stops at the maximum, so an eighth call after a reset leaves it at 7.
void frmSynchronizationWizard::ProgressStep()
{
    if (!m_closed && prg->value() < prg->maximum()) prg->setValue(prg->value() + 1);
}

// Jumps over whatever steps are left, for example from 3 straight to 7.
void frmSynchronizationWizard::FillProgress()
{
    if (!m_closed) prg->setValue(prg->maximum());
}

// Sets the cursor of this window and not the application's override cursor, so busy and idle calls
// need not be paired.
void frmSynchronizationWizard::SetBusyPointer(bool busy)
{
    if (m_closed) return;
    if (busy)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

void frmSynchronizationWizard::tmrStart_Timer()
{
    // Makes the timer fire once. The run pumps messages through AddResultLine, and a timer still
    // on could start a second run inside the first.
    tmrStart->setEnabled(false);
    RepeaterSynchronization::SynchronizeAllRepeaters(*this);
}

void frmSynchronizationWizard::cmdSyncDirContinue_Click()
{
    // The choices travel in the shared state, since the call itself takes only the window.
    m_state->blnSyncWithMaster = chkSyncDirMaster->isChecked();
    m_state->blnSyncWithSlaves = chkSyncDirSlaves->isChecked();
    RepeaterSynchronization::SynchronizeAllRepeaters(*this);
}

void frmSynchronizationWizard::cmdCancel_Click()
{
    // Set first, so that a run in progress and whoever receives the signal both find the window
    // closed. Stopping the timer keeps a start that is still pending from firing after the cancel.
    m_closed = true;
    tmrStart->setEnabled(false);
    emit evtCloseWindow();
    // Without a main window to unload it, the window only goes off screen.
    if (isVisible()) hide();
}

// Esc arrives here from QDialog and takes the same path as the Cancel button, so the flag, the
// timer and the signal are handled alike.
void frmSynchronizationWizard::reject()
{
    cmdCancel_Click();
}

void frmSynchronizationWizard::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps Qt from closing the window by itself; the cancel path takes it off
    // screen.
    event->ignore();
    cmdCancel_Click();
}

// Walks from the active tree node up to its top node and picks the concentrator from that node's
// key. Null comes back when there is no active node, tree, collection or top node, or when no
// candidate has an address that passes isKubra.
std::shared_ptr<clsConcentrateur> frmSynchronizationWizard::FindSynchronizationConcentrator()
{
    QTreeWidgetItem* item = mdlFunctions::ActiveNode();
    auto* tree = item ? qobject_cast<platform::TreeView*>(item->treeWidget()) : nullptr;
    const auto concentrators = mdlFunctions::Concentrateurs();
    if (!tree || !concentrators) return nullptr;
    const platform::TreeNode top = mdlTreeViewFonctions::TreeViewGetNodarraNode(tree->NodeOf(item));
    if (!top) return nullptr;
    // Under a real concentrator only that one is considered. If its address fails the test the
    // result is null, even when another in the collection would pass.
    if (top.Key() != mdlCollectionsFunctions::MakeCollectionKey(0)) {
        const auto concentrator = concentrators->Item(top.Key());
        return concentrator && mdlAdressRadioFunctions::isKubra(concentrator->strAdresseRadio())
                   ? concentrator
                   : nullptr;
    }
    // The key made from 0 names no single concentrator, so the first match in collection order is
    // taken: if the first fails and the second and third pass, the second is returned.
    for (const auto& concentrator : concentrators->NewEnum())
        if (concentrator && mdlAdressRadioFunctions::isKubra(concentrator->strAdresseRadio()))
            return concentrator;
    return nullptr;
}

// Makes the same walk to the top node and compares its key with the one made from 0. Without an
// active node, a tree or a top node the answer is false.
bool frmSynchronizationWizard::ActiveNodeIsUnassigned()
{
    QTreeWidgetItem* item = mdlFunctions::ActiveNode();
    auto* tree = item ? qobject_cast<platform::TreeView*>(item->treeWidget()) : nullptr;
    if (!tree) return false;
    const platform::TreeNode top = mdlTreeViewFonctions::TreeViewGetNodarraNode(tree->NodeOf(item));
    return top && top.Key() == mdlCollectionsFunctions::MakeCollectionKey(0);
}
