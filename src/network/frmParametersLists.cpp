/*
 * Routes clicks on the main window's equipment controls to the code that does the work. Attach
 * creates one handler object per window and connects it once; after that the click handlers start
 * a fresh error list and hand it down to the calls they make. Filter clicks refill a list and set
 * the buttons, toolbar clicks find a member function by button key in a table, and grid clicks
 * refresh the buttons through a function chosen when the grid was connected. The drag state, the
 * mouse position and the active tree node are globals shared with other code.
 */
#include "network/frmParametersLists.h"

#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "grids/core/mdlFunctionsGridReaders.h"
#include "grids/core/mdlFunctionsGridSelection.h"
#include "mainwindow/DeviceWindowOperations.h"
#include "mainwindow/GridOperations.h"
#include "mainwindow/ToolbarButtons.h"
#include "mainwindow/frmParameters.h"
#include "mainwindow/mdlAnalyseNetwork.h"
#include "mainwindow/mdlScreenFunctionsMainWindow.h"
#include "model/clsModuleFinal.h"
#include "model/clsRepeteur.h"
#include "model/colModulesFinaux.h"
#include "model/colRepeteurs.h"
#include "model/mdlFunctions.h"
#include "network/frmParametersListsSupport.h"
#include "network/frmParametersNetworkLists.h"
#include "network/frmRepeteur.h"
#include "platform/KeyedList.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/ImageCombo.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/TreeView.h"
#include "radio/mdlGlobalVars.h"

#include <QComboBox>

#include <cmath>

using namespace frmparameterslists;

// Parented to the window, which deletes it. m_frm is a QPointer and turns null once the window is
// destroyed; the null tests in the handlers below cover that case.
frmParametersLists::frmParametersLists(frmParameters* frm)
    : QObject(frm), m_frm(frm), m_frmRepeteur(std::make_unique<frmRepeteur>(frm))
{
    // Of finds the object by this exact name, so the two strings must stay equal; otherwise Attach
    // would connect the controls a second time.
    setObjectName(QStringLiteral("frmParametersLists"));
    connect(m_frmRepeteur.get(), &frmRepeteur::evtCloseWindow, this,
            &frmParametersLists::gMyFrmRepeteur_evtCloseWindow);
}

// Defined here, where frmRepeteur is a complete type: the header only forward-declares it, and the
// unique_ptr needs the full type to delete it.
frmParametersLists::~frmParametersLists() = default;

frmParametersLists* frmParametersLists::Attach(frmParameters* frm)
{
    if (!frm) return nullptr;
    // A second call gives back the object already attached, so no signal is connected twice and
    // one click does not run its handler twice.
    if (frmParametersLists* existing = Of(frm)) return existing;
    auto* handlers = new frmParametersLists(frm);
    handlers->connectControls();
    return handlers;
}

frmParametersLists* frmParametersLists::Of(const frmParameters* frm)
{
    return frm ? frm->findChild<frmParametersLists*>(QStringLiteral("frmParametersLists"),
                                                     Qt::FindDirectChildrenOnly)
               : nullptr;
}

void frmParametersLists::connectControls()
{
    frmParameters* frm = m_frm;
    if (frm->cmbFlowConcentrateursList)
        connect(frm->cmbFlowConcentrateursList, &platform::ImageCombo::Click, this,
                &frmParametersLists::cmbFlowConcentrateursList_Click);
    if (frm->cmbRepConcentrateursList)
        connect(frm->cmbRepConcentrateursList, &platform::ImageCombo::Click, this,
                &frmParametersLists::cmbRepConcentrateursList_Click);
    if (frm->tlbFlowMeter)
        connect(frm->tlbFlowMeter, &platform::Toolbar::ButtonClick, this,
                &frmParametersLists::tlbFlowMeter_ButtonClick);
    if (frm->tlbRepeteurs)
        connect(frm->tlbRepeteurs, &platform::Toolbar::ButtonClick, this,
                &frmParametersLists::tlbRepeteurs_ButtonClick);
    // activated is emitted for a user's choice only, so setting the combo from code does not come
    // back into this handler.
    if (frm->cmbEquipmentType)
        connect(frm->cmbEquipmentType, &QComboBox::activated, this,
                &frmParametersLists::cmbEquipmentType_Click);
    // The last argument says whether the grid belongs to the network page, where a click also
    // resets the drag state.
    connectGrid(frm->msgFlowMeters, mdlScreenFunctions::InitBtnFlowMeterState, false);
    connectGrid(frm->msgRepeteurs, mdlScreenFunctions::InitBtnRepeatersState, false);
    for (platform::FlexGrid* grid :
         {frm->msgFlowMetersAffectes, frm->msgRepeteursAffectes, frm->msgNodarrasAffectes})
        connectGrid(grid, mdlScreenFunctions::InitBtnModeNetworkState, true);
    // The information grid takes no click. A tree node released over any of these grids ends its
    // drag through the tree's own mouse handling, which sees the release outside the tree.
    connectGrid(frm->msgInfoEquipement, nullptr, true);
}

// --- Grids ---

void frmParametersLists::connectGrid(platform::FlexGrid* grid, bool (*refresh)(frmParameters*, colErreurs&),
                                     bool network)
{
    if (!grid) return;
    // A null refresh leaves the Click signal unconnected, while double clicks and mouse moves are
    // still followed. The lambdas capture the raw grid pointer; the grid is also the sender, so
    // the connections end with it.
    if (refresh)
        connect(grid, &platform::FlexGrid::Click, this,
                [this, grid, refresh, network] { gridClick(grid, refresh, network); });
    connect(grid, &platform::FlexGrid::DblClick, this, [this, grid] { gridDblClick(grid); });
    // Whole twips, rounded half to even as the run time does.
    connect(grid, &platform::FlexGrid::MouseMove, this, [](int, int, float x, float y) {
        // The two globals serve all connected grids and hold the last position seen on whichever
        // one the mouse moved over. In the default rounding mode 10.5 becomes 10 and 11.5 becomes
        // 12.
        mdlFunctions::GridMouseX = qint32(std::lrint(x));
        mdlFunctions::GridMouseY = qint32(std::lrint(y));
    });
}

void frmParametersLists::gridClick(platform::FlexGrid* grid, bool (*refresh)(frmParameters*, colErreurs&),
                                   bool network)
{
    colErreurs errors;
    // Reset before the click is handled, so it is done even when the handling fails.
    if (network) mdlFunctions::DragState = 0;
    if (!mdlFunctions::FlexGridClick(grid, errors) || !refresh(m_frm, errors)) Show(errors);
}

void frmParametersLists::gridDblClick(platform::FlexGrid* grid)
{
    colErreurs errors;
    if (!GridOperationsOf().FlexGridDblClick(grid, errors)) Show(errors);
}

// --- Filters ---

void frmParametersLists::cmbFlowConcentrateursList_Click()
{
    platform::ImageCombo* combo = m_frm ? m_frm->cmbFlowConcentrateursList : nullptr;
    if (!combo || combo->SelectedItem() == 0) return;
    colErreurs errors;
    if (!mdlScreenFunctions::InitBtnFlowMeterState(m_frm, errors)) return;
    const QString key = combo->SelectedKey();
    bool done = RefillList(List::FlowMeters, key, Refill::FilterClick,
                           QStringLiteral("cmbFlowConcentrateursList_Click"), errors);
    // The item for all concentrators names no single parent; choosing it also closes the
    // end-module window, but only after a successful refill.
    if (done && key == kAllConcentrators)
        done = DeviceWindowOperationsOf().ModuleFinalCloseWindow(m_frm, errors);
    if (!done) Show(errors);
}

void frmParametersLists::cmbRepConcentrateursList_Click()
{
    if (!m_frm) return;
    colErreurs errors;
    // Here the buttons are refreshed before the selection is looked at, so they are brought up to
    // date even with no filter item chosen.
    if (!mdlScreenFunctions::InitBtnRepeatersState(m_frm, errors)) return;
    platform::ImageCombo* combo = m_frm->cmbRepConcentrateursList;
    if (!combo || combo->SelectedItem() == 0) return;
    const QString key = combo->SelectedKey();
    const QString procedure = QStringLiteral("cmbRepConcentrateursList_Click");
    vb::Err err;
    // Sets the two buttons on top of the refresh above: both off for all concentrators, new on and
    // delete off for a single parent. For kNoConcentrator neither branch runs and the state from
    // InitBtnRepeatersState stays.
    if (key == kAllConcentrators) {
        toolbarbuttons::SetEnabled(m_frm->tlbRepeteurs, "cmdNewRepeteur", false, err) &&
            toolbarbuttons::SetEnabled(m_frm->tlbRepeteurs, "cmdDelRepeteur", false, err);
    } else if (key != kNoConcentrator) {
        toolbarbuttons::SetEnabled(m_frm->tlbRepeteurs, "cmdNewRepeteur", true, err) &&
            toolbarbuttons::SetEnabled(m_frm->tlbRepeteurs, "cmdDelRepeteur", false, err);
    }
    // The results of the calls above are dropped because err carries the failure. The list is not
    // refilled in that case.
    if (err) {
        errors.AddRuntime(err, kModule, procedure);
        Show(errors);
        return;
    }
    bool done = RefillList(List::Repeaters, key, Refill::FilterClick, procedure, errors);
    if (done && key == kAllConcentrators)
        done = DeviceWindowOperationsOf().ModuleFinalCloseWindow(m_frm, errors);
    if (!done) Show(errors);
}

// --- Toolbars ---

namespace {

struct ListCommand
{
    const char* key;
    bool pollingGuard;
    bool setsFlags; // blnDMReloadPending and NetworkChanged after a command that succeeded
    bool (frmParametersLists::*command)(colErreurs&);
};

bool sdpOfModules(frmParametersLists& lists, colErreurs& errors)
{
    return lists.cmdSDPClick(errors, false);
}

bool sdpOfRepeaters(frmParametersLists& lists, colErreurs& errors)
{
    return lists.cmdSDPClick(errors, true);
}

// "cmdSDP" is told apart below: it takes which list it reads.
const ListCommand kFlowMeterCommands[] = {
    {"cmdNewFlowMeter", true, true, &frmParametersLists::cmdNewFlowMeterClick},
    {"cmdDelFlowMeter", true, true, &frmParametersLists::cmdDelFlowMeterClick},
    {"cmdAddConfiguration", false, false, &frmParametersLists::cmdAddConfigurationClick},
    {"cmdDelConfiguration", false, false, &frmParametersLists::cmdDelConfigurationClick},
    {"cmdProperties", false, false, &frmParametersLists::cmdDisplayFlowMeterProperties},
};

// setsFlags is false in these rows and tlbRepeteurs_ButtonClick does not read it, so changing it
// here has no effect by itself.
const ListCommand kRepeaterCommands[] = {
    {"cmdNewRepeteur", true, false, &frmParametersLists::cmdNewRepeteurClick},
    {"cmdDelRepeteur", true, false, &frmParametersLists::cmdDelRepeteurClick},
    {"cmdProperties", false, false, &frmParametersLists::cmdDisplayRepeaterProperties},
    {"cmdRepeaterMode", false, false, &frmParametersLists::cmdRepeaterMode},
};

// N is deduced from the array, so one search serves both tables whatever their length. The
// comparison is case-sensitive, and a key without a row gives null, which the callers take as
// nothing to do.
template <std::size_t N> const ListCommand* find(const ListCommand (&commands)[N], const QString& key)
{
    for (const ListCommand& command : commands)
        if (key == QLatin1String(command.key)) return &command;
    return nullptr;
}

} // namespace

void frmParametersLists::tlbFlowMeter_ButtonClick(platform::ToolbarButton* button)
{
    if (!button || !m_frm) return;
    colErreurs errors;
    const QString key = button->Key();
    // Handled before the table lookup, so the SDP command is neither held back by the polling
    // guard nor sets the reload flags.
    if (key == QLatin1String("cmdSDP")) {
        if (!sdpOfModules(*this, errors)) Show(errors);
        return;
    }
    const ListCommand* command = find(kFlowMeterCommands, key);
    if (!command) return;
    // With polling on, a guarded command is not started and the click ends without calling Show.
    if (command->pollingGuard && !mdlGlobalVars::IsPeriodicPollingStopped(true)) return;
    if (!(this->*command->command)(errors)) {
        Show(errors);
    } else if (command->setsFlags) {
        m_frm->blnDMReloadPending = true;
        mdlAnalyseNetwork::NetworkChanged = true;
    }
}

void frmParametersLists::tlbRepeteurs_ButtonClick(platform::ToolbarButton* button)
{
    if (!button || !m_frm) return;
    colErreurs errors;
    const QString key = button->Key();
    if (key == QLatin1String("cmdSDP")) {
        if (!sdpOfRepeaters(*this, errors)) Show(errors);
        return;
    }
    const ListCommand* command = find(kRepeaterCommands, key);
    if (!command) return;
    if (command->pollingGuard && !mdlGlobalVars::IsPeriodicPollingStopped(true)) return;
    if (!(this->*command->command)(errors)) Show(errors);
}

// --- Network page ---

bool frmParametersLists::DisplayFlexGridOncmbEquipmentChange(const QString& text, colErreurs& errors)
{
    // Hands over just the four controls the switch works on; without a window they keep their
    // defaults.
    frmParametersNetworkLists::AssignedGrids controls;
    if (m_frm) {
        controls.cmbEquipmentType = m_frm->cmbEquipmentType;
        controls.msgFlowMetersAffectes = m_frm->msgFlowMetersAffectes;
        controls.msgNodarrasAffectes = m_frm->msgNodarrasAffectes;
        controls.msgRepeteursAffectes = m_frm->msgRepeteursAffectes;
    }
    return frmParametersNetworkLists::DisplayFlexGridOncmbEquipmentChange(controls, text, errors);
}

void frmParametersLists::cmbEquipmentType_Click()
{
    if (!m_frm || !m_frm->cmbEquipmentType) return;
    colErreurs errors;
    if (!DisplayFlexGridOncmbEquipmentChange(m_frm->cmbEquipmentType->currentText(), errors) ||
        !mdlScreenFunctions::InitBtnModeNetworkState(m_frm, errors))
        Show(errors);
}

bool frmParametersLists::GetSelectedVocans(std::shared_ptr<SynchDevices>& devices, colErreurs& errors)
{
    // Created before the first return, so the caller holds a list even when the result is false.
    if (!devices) devices = std::make_shared<SynchDevices>();
    if (!m_frm) return false;
    platform::FlexGrid* relays = m_frm->msgRepeteursAffectes;
    // Marked rows win over the active tree node, which is then not looked at.
    if (mdlFunctions::FlexGridHasSelectedObjects(relays)) {
        // The end modules are read from the same grid: only its rows count as chosen.
        if (mdlFunctions::FlexGridGetSelRepeteursSynch(relays, devices, errors) &&
            mdlFunctions::FlexGridGetSelModulesSynch(relays, devices, errors))
            return true;
        Show(errors);
        return false;
    }
    const platform::TreeView* tree = m_frm->treEquipements;
    // NodeOf turns the globally stored item into a node of this tree. Without a tree or an active
    // node nothing is added and the result is still true.
    const platform::TreeNode active = tree ? tree->NodeOf(mdlFunctions::ActiveNode()) : platform::TreeNode();
    if (!active) return true;
    const QString key = active.Key();
    // The node's key is tried as an end module first, then as a repeater. A key found in neither,
    // such as a concentrator's, adds nothing, and a missing collection counts as not found.
    if (const auto module =
            mdlFunctions::ModulesFinaux() ? mdlFunctions::ModulesFinaux()->Item(key) : nullptr) {
        devices->Add(module);
    } else if (const auto repeater =
                   mdlFunctions::Repeteurs() ? mdlFunctions::Repeteurs()->Item(key) : nullptr) {
        devices->Add(repeater);
    }
    return true;
}
