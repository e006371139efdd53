/*
 * Runs the network toolbar's buttons and the double click on the main window's device tree. Attach
 * creates one handler object per window and connects the signals. A click is looked up by button
 * key, first among the general commands and then among the synchronization ones, checked against
 * the conditions that apply and run. Commands add failures to an error list made for that click
 * and return false to have it shown. The double click, which the edit button reuses, opens the
 * property window that fits the active node's tag.
 */
#include "network/frmParametersNetworkToolbar.h"

#include "core/colErreurs.h"
#include "database/mdlDatabaseFunctionsNetwork.h"
#include "mainwindow/DeviceWindowOperations.h"
#include "mainwindow/InterchangeOperations.h"
#include "mainwindow/NetworkOperations.h"
#include "mainwindow/SynchronizationOperations.h"
#include "mainwindow/ToolbarButtons.h"
#include "mainwindow/frmParameters.h"
#include "mainwindow/mdlScreenFunctionsMainWindow.h"
#include "model/clsConcentrateur.h"
#include "model/clsModuleFinal.h"
#include "model/clsNodarraDB.h"
#include "model/clsRepeteur.h"
#include "model/colConcentrateurs.h"
#include "model/colModulesFinaux.h"
#include "model/colNodarrasBD.h"
#include "model/colRepeteurs.h"
#include "model/mdlAdressRadioFunctions.h"
#include "model/mdlCollectionsFunctions.h"
#include "model/mdlFunctions.h"
#include "network/frmAddRepeteur.h"
#include "network/frmParametersLists.h"
#include "network/frmParametersListsSupport.h"
#include "network/frmParametersNetworkToolbarSupport.h"
#include "network/frmParametersTree.h"
#include "network/frmRemoveEquipement.h"
#include "network/frmRepeteur.h"
#include "network/mdlTreeViewFonctions.h"
#include "network/mdlTreeViewFonctionsActive.h"
#include "network/mdlTreeViewFonctionsBuild.h"
#include "platform/KeyedList.h"
#include "platform/PromptService.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/TreeView.h"
#include "radio/mdlGlobalVars.h"
#include "radio/mdlVyxCom.h"
#include "radio/ui/frmConnection.h"

#include <QCoreApplication>

using namespace frmparameterslists;
using namespace mdlTreeViewFonctions;
using namespace networktoolbar;

namespace {

const QString kDispatch = QStringLiteral("tlbModeNetwork_ButtonClick");

// Pending events are handled inside this call, so other handlers may run before it returns.
void pumpMessages()
{
    QCoreApplication::processEvents();
}

// The wizard's mode of each synchronization key.
struct Synchronization
{
    const char* key;
    qint16 mode;
};
// Searched by key, so the order of the rows does not matter. The mode goes to the wizard
// unchanged.
const Synchronization kSynchronizations[] = {
    {"cmdManualSynchronize", 1}, {"cmdSynchronizeStatus", 2}, {"cmdDesynchronizeOnly", 4},
    {"cmdSynchronize", 0},       {"cmdDesynchronize", 5},
};

} // namespace

// The window is the QObject parent, so it deletes this object with itself; the two dialogs belong
// to this object through their unique_ptr members.
frmParametersNetworkToolbar::frmParametersNetworkToolbar(frmParameters* frm)
    : QObject(frm), m_frm(frm), m_frmAddRepeteur(std::make_unique<frmAddRepeteur>()),
      m_frmRemoveEquipement(std::make_unique<frmRemoveEquipement>())
{
    // Of searches by this very name. If the two differed, Attach would not find the existing
    // handler, would create another, and one click would run its command twice.
    setObjectName(QStringLiteral("frmParametersNetworkToolbar"));
    connect(m_frmAddRepeteur.get(), &DeviceChoiceDialog::evtCloseWindow, this,
            &frmParametersNetworkToolbar::gMyFrmAddRepeteur_evtCloseWindow);
    connect(m_frmRemoveEquipement.get(), &DeviceChoiceDialog::evtCloseWindow, this,
            &frmParametersNetworkToolbar::gMyFrmRemoveEquipement_evtCloseWindow);
}

// Destroying the unique_ptr members needs the complete dialog types, which the includes above
// supply.
frmParametersNetworkToolbar::~frmParametersNetworkToolbar() = default;

// Repeated calls return the handler made first and connect nothing again. The toolbar and the tree
// must therefore exist at the first call: a control that is null then is skipped and is not
// connected by a later one.
frmParametersNetworkToolbar* frmParametersNetworkToolbar::Attach(frmParameters* frm)
{
    if (!frm) return nullptr;
    if (frmParametersNetworkToolbar* existing = Of(frm)) return existing;
    auto* handlers = new frmParametersNetworkToolbar(frm);
    if (frm->tlbModeNetwork)
        connect(frm->tlbModeNetwork, &platform::Toolbar::ButtonClick, handlers,
                &frmParametersNetworkToolbar::tlbModeNetwork_ButtonClick);
    if (frm->treEquipements)
        connect(frm->treEquipements, &platform::TreeView::DblClick, handlers,
                &frmParametersNetworkToolbar::treEquipements_DblClick);
    return handlers;
}

frmParametersNetworkToolbar* frmParametersNetworkToolbar::Of(const frmParameters* frm)
{
    return frm ? frm->findChild<frmParametersNetworkToolbar*>(QStringLiteral("frmParametersNetworkToolbar"),
                                                              Qt::FindDirectChildrenOnly)
               : nullptr;
}

// --- Dispatch ---

void frmParametersNetworkToolbar::tlbModeNetwork_ButtonClick(platform::ToolbarButton* button)
{
    if (!button || !m_frm) return;
    using Toolbar = frmParametersNetworkToolbar;
    using Run = bool (*)(Toolbar&, const platform::TreeNode& active, colErreurs&);
    // The toolbar's commands by button key: some need an active node or periodic polling stopped
    // (refused with its box), most let window messages run first.
    static const struct
    {
        const char* key;
        // False makes the dispatcher show the error list; records left behind with a true result
        // are dropped with the list.
        Run run;
        // Without an active node the click ends silently, with no box and no record.
        bool needsActive;
        bool needsPollingStopped;
        bool pumps;
    } kCommands[] = {
        {"cmdAffecRep",
         [](Toolbar& t, const platform::TreeNode&, colErreurs& e) { return t.cmdAffecRepClick(e); }, false,
         false, true},
        {"cmdDesaffectEqp",
         [](Toolbar& t, const platform::TreeNode&, colErreurs& e) { return t.cmdDesaffectEqpClick(e); },
         false, false, true},
        {"cmdRSSIConcentrateur",
         [](Toolbar& t, const platform::TreeNode&, colErreurs& e) {
             return t.cmdTestRSSIClick(true, true, e);
         },
         true, false, true},
        {"cmdRSSIEquipement",
         [](Toolbar& t, const platform::TreeNode& active, colErreurs& e) {
             // The two flags depend on the kind of the active node: a kTagNodarra node gives true
             // and false, a kTagConcentrateur node false and false, and any other tag, such as a
             // repeater's, false and true.
             const QString tag = active.Tag();
             return t.cmdTestRSSIClick(
                 tag == QLatin1String(kTagNodarra),
                 tag != QLatin1String(kTagConcentrateur) && tag != QLatin1String(kTagNodarra), e);
         },
         true, false, true},
        {"cmdEditEquipement",
         [](Toolbar& t, const platform::TreeNode&, colErreurs& e) { return t.cmdEditEquipementClick(e); },
         false, false, true},
        // The port window shows no error list of its own.
        {"cmdOpenCom",
         [](Toolbar& t, const platform::TreeNode&, colErreurs&) {
             t.portWindow();
             return true;
         },
         false, true, false},
        {"cmdImportExport",
         [](Toolbar& t, const platform::TreeNode&, colErreurs& e) {
             return InterchangeOperationsOf().OpenImportExport(t.m_frm, 0, e);
         },
         false, true, true},
        {"cmdApereEquipements",
         [](Toolbar& t, const platform::TreeNode&, colErreurs& e) { return t.cmdApereEquipement(e); }, false,
         false, true},
        {"cmdSDPActivation",
         [](Toolbar& t, const platform::TreeNode&, colErreurs& e) {
             return SynchronizationOperationsOf().SDPActivation(t.m_frm, e);
         },
         false, false, false},
    };
    colErreurs errors;
    const QString key = button->Key();
    bool done = true;
    const auto command = std::find_if(std::begin(kCommands), std::end(kCommands),
                                      [&key](const auto& c) { return key == QLatin1String(c.key); });
    if (command != std::end(kCommands)) {
        // Taken before the messages are pumped, so the command receives the node that was active
        // at the click. Commands that ignore this argument and look the node up themselves see the
        // state after pumping.
        const platform::TreeNode active = ActiveNodeOf(m_frm);
        if (command->needsActive && !active) return;
        if (command->needsPollingStopped && !mdlGlobalVars::IsPeriodicPollingStopped(true)) return;
        if (command->pumps) pumpMessages();
        done = command->run(*this, active, errors);
    } else {
        const auto found =
            std::find_if(std::begin(kSynchronizations), std::end(kSynchronizations),
                         [&key](const Synchronization& s) { return key == QLatin1String(s.key); });
        // A key found in neither table is ignored.
        if (found == std::end(kSynchronizations)) return;
        if (!mdlGlobalVars::IsPeriodicPollingStopped(true)) return;
        done = synchronize(found->mode, errors);
    }
    if (!done) Show(errors);
}

// Ends with true when the selection cannot be read or is empty, so the dispatcher then shows
// nothing. After the wizard, the same device list is walked again to refresh the tree.
bool frmParametersNetworkToolbar::synchronize(qint16 mode, colErreurs& errors)
{
    std::shared_ptr<SynchDevices> devices;
    frmParametersLists* lists = frmParametersLists::Attach(m_frm);
    if (!lists || !lists->GetSelectedVocans(devices, errors)) return true;
    // A selection that yields no device opens nothing.
    if (!devices || devices->Count() == 0) return true;
    if (!SynchronizationOperationsOf().SynchronizationWizardOpenWindow(m_frm, mode, devices, errors))
        return false;
    // The wizard may have given a repeater its real address: its node and the active node's lists
    // show it.
    platform::TreeView& tree = *m_frm->treEquipements;
    // Item counts from 1: with three devices i takes 1, 2 and 3. The first text that cannot be
    // refreshed ends the command, leaving the later nodes and the active node's lists as they
    // were.
    for (qint32 i = 1; i <= devices->Count(); ++i)
        if (!mdlTreeViewFonctions::TreeViewRefreshDeviceText(tree, devices->Item(i).value_or(nullptr),
                                                             errors))
            return false;
    return mdlTreeViewFonctions::TreeViewActiveNode(tree.NodeOf(mdlFunctions::ActiveNode()), errors);
}

// --- Port window ---

void frmParametersNetworkToolbar::portWindow()
{
    // The window is prepared before it is displayed. If the port is already open, OpenPort is run
    // again and its status becomes the tooltip; the port is then tested a second time, because
    // that attempt may have left it closed, and only in that case does the button take the COMNOK
    // image. A failure to set the image is not reported and does not keep the window from opening.
    frmConnection* connection = m_frm->ConnectionWindow();
    connection->Reload();
    if (mdlVyxCom::IsComOpen()) {
        QString status;
        connection->OpenPort(status);
        connection->ToggleConnStatus->setToolTip(status);
        if (!mdlVyxCom::IsComOpen()) {
            vb::Err err;
            toolbarbuttons::SetImage(m_frm->tlbModeNetwork, "cmdOpenCom", QStringLiteral("COMNOK"), err);
        }
    }
    pumpMessages();
    platform::prompts().ShowModal(connection);
    // What the button states record is not shown.
    colErreurs ignored;
    // Done after the modal window returns, since the user may have changed the connection in it.
    mdlScreenFunctions::InitBtnConcentrateurState(m_frm, ignored);
    mdlScreenFunctions::InitBtnFlowMeterState(m_frm, ignored);
    mdlScreenFunctions::InitBtnRepeatersState(m_frm, ignored);
    mdlScreenFunctions::InitBtnNodarrasState(m_frm, ignored);
}

// --- Association and dissociation ---

bool frmParametersNetworkToolbar::cmdAffecRepClick(colErreurs& errors)
{
    // The paths of the unassigned devices are loaded and their node is put in the tree before the
    // dialog opens; a failure in either step keeps the dialog closed. If the load leaves no path
    // collection, the command ends quietly as a success.
    const auto unassigned = mdlFunctions::UnassignedConcentrator();
    if (!mdlDatabaseFunctions::GetAllCheminsReseaux(unassigned, errors)) return false;
    if (!unassigned->CheminsReseaux) return true;
    if (!TreeViewAddConcentrateur(*m_frm->treEquipements, unassigned, 2, errors)) return false;
    return m_frmAddRepeteur->OpenWindow(errors);
}

bool frmParametersNetworkToolbar::cmdDesaffectEqpClick(colErreurs& errors)
{
    const platform::TreeNode active = ActiveNodeOf(m_frm);
    // Having no active node counts as success, so the button then does nothing.
    return !active || m_frmRemoveEquipement->OpenWindow(active, errors);
}

// --- Editing ---

bool frmParametersNetworkToolbar::cmdEditEquipementClick(colErreurs&)
{
    // Shares the double click's whole path, including its hit test: a window opens only if the
    // last recorded mouse position in the tree lies on the active node. The handler shows its own
    // errors, hence the plain true.
    treEquipements_DblClick();
    return true;
}

void frmParametersNetworkToolbar::treEquipements_DblClick()
{
    if (!m_frm || !m_frm->treEquipements) return;
    const QString procedure = QStringLiteral("treEquipements_DblClick");
    const frmParametersTree* tree = frmParametersTree::Attach(m_frm);
    // The double click brings no position of its own, so the node is found from the mouse
    // coordinates that frmParametersTree holds.
    const platform::TreeNode node = m_frm->treEquipements->HitTest(tree->TreeMouseX, tree->TreeMouseY);
    if (!node) return;
    colErreurs errors;
    const platform::TreeNode active = ActiveNodeOf(m_frm);
    if (!active) {
        InvalidObject(errors, procedure);
        Show(errors);
        return;
    }
    // Only the active node can be opened; a hit on another node is ignored. The nodes are compared
    // by key, which also serves below to find the device in its collection.
    if (node.Key() != active.Key()) return;
    const QString tag = active.Tag();
    const QString key = active.Key();
    // Stays true for a tag that no branch handles, so such a node opens nothing and shows no
    // error.
    bool opened = true;
    if (tag == QLatin1String(kTagConcentrateur)) {
        // A concentrator missing from the collection ends silently here, whereas the other kinds
        // of device record an invalid object.
        const auto concentrator = ItemOf(mdlFunctions::Concentrateurs(), key);
        // The PC radio modem has no property window.
        if (!concentrator || mdlAdressRadioFunctions::isModari(concentrator->strAdresseRadio())) return;
        opened = DeviceWindowOperationsOf().ConcentrateurOpenWindow(m_frm, errors, concentrator);
    } else if (tag == QLatin1String(kTagRepeteur)) {
        const auto repeater = ItemOf(mdlFunctions::Repeteurs(), key);
        if (!repeater) {
            InvalidObject(errors, procedure);
            Show(errors);
            return;
        }
        opened = frmParametersLists::Attach(m_frm)->gMyFrmRepeteur()->OpenWindow(errors, repeater);
    } else if (tag == QLatin1String(kTagModuleFinal)) {
        const auto module = ItemOf(mdlFunctions::ModulesFinaux(), key);
        if (!module) {
            InvalidObject(errors, procedure);
            Show(errors);
            return;
        }
        opened = DeviceWindowOperationsOf().ModuleFinalOpenWindow(m_frm, errors, nullptr, module);
    } else if (tag == QLatin1String(kTagNodarra) || tag == QLatin1String(kTagNodarraRep)) {
        // The tag decides which collection is searched: kTagNodarra means Nodarras, kTagNodarraRep
        // means NodarrasRep. Both kinds then open the same window.
        const auto hub = ItemOf(
            tag == QLatin1String(kTagNodarra) ? mdlFunctions::Nodarras() : mdlFunctions::NodarrasRep(), key);
        if (!hub) {
            InvalidObject(errors, procedure);
            Show(errors);
            return;
        }
        opened = DeviceWindowOperationsOf().NodarraOpenWindow(m_frm, errors, nullptr, hub);
    }
    if (!opened) Show(errors);
}

// --- Drop ---

void frmParametersNetworkToolbar::tlbModeNetwork_DragDrop()
{
    // The drag target is cleared only when the drop succeeded; after a failure it is kept and the
    // records are shown.
    colErreurs errors;
    if (frmParametersTree::EndDragnDropOn(m_frm, errors))
        mdlFunctions::DragTargetObject = nullptr;
    else
        Show(errors);
}
