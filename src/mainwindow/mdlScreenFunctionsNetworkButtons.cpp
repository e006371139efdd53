// mdlScreenFunctions: the network toolbar's button states, from the port, the active tree node and
// the grid of assigned devices the device-type choice shows.
#include "core/colErreurs.h"
#include "grids/core/mdlFunctionsGridReaders.h"
#include "grids/core/mdlFunctionsGridSelection.h"
#include "mainwindow/NetworkOperations.h"
#include "mainwindow/ToolbarButtons.h"
#include "mainwindow/frmParameters.h"
#include "mainwindow/mdlScreenFunctionsMainWindow.h"
#include "model/mdlCollectionsFunctions.h"
#include "model/mdlFunctions.h"
#include "platform/KeyedList.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/TreeView.h"
#include "radio/mdlVyxCom.h"

namespace mdlScreenFunctions {

namespace {

using toolbarbuttons::SetEnabled;
using toolbarbuttons::SetImage;

// Sets which network toolbar buttons are enabled for the active tree node and the state of the
// port. networkState gathers the node, its owning root and the shown grid into a Situation, and
// applySituation turns that into a table of button keys and flags. With no active node or a
// hand-held viewer node it leaves earlier, switching off some buttons and leaving the others as
// they were. Toolbar and grid lookup failures travel up in err to InitBtnModeNetworkState, while
// the selection readers write to the error collection themselves and report through readersOk.
const QString kNetworkButtonsModule = QStringLiteral("mdlScreenFunctions");

// The devices that can be synchronized, by device type code.
const qint32 kSynchronizableModules[] = {0x51, 0x50, 0x60};
// Three codes stand in both lists because the lists are checked against different collections, the
// end modules and the repeaters.
const qint32 kSynchronizableRepeaters[] = {0x66, 0x51, 0x50, 0x60,
                                           0x65, 0x61, 0x56, mdlFunctions::kTemporaryAddressTypeCode};

// The model name of a type code, read from an address of that code.
QString modelNameOf(qint32 code)
{
    // The code fills the second pair of digits in a twelve-digit address, so 0x51 gives
    // 005100000000. The temporary address type does not follow this pattern and has its own fixed
    // address.
    const QString address = code == mdlFunctions::kTemporaryAddressTypeCode
                                ? QStringLiteral("011699000000")
                                : QStringLiteral("00") +
                                      QString::number(code, 16).rightJustified(2, QLatin1Char('0')) +
                                      QStringLiteral("00000000");
    return mdlFunctions::GetModuleTypeName(address);
}

// Each alternative is asked, as one test each.
bool isSynchronizable(const platform::TreeNode& node)
{
    NetworkOperations& network = NetworkOperationsOf();
    const QString key = node.Key();
    bool module = false;
    // The call stands left of the || so that it runs for each code even after a match; with the
    // operands swapped, the first match would skip the remaining calls.
    for (const qint32 code : kSynchronizableModules)
        module = network.CheckNodeType(key, mdlFunctions::ModulesFinaux().get(), modelNameOf(code)) || module;
    // An end module is synchronized with its hand-held viewers, shown below it.
    module = module && node.Children() >= 1;
    // A repeater qualifies without children, unlike an end module.
    bool repeater = false;
    for (const qint32 code : kSynchronizableRepeaters)
        repeater = network.CheckNodeType(key, mdlFunctions::Repeteurs().get(), modelNameOf(code)) || repeater;
    return module || repeater;
}

// Stops at the first key that fails, which leaves the later buttons untouched.
bool disable(platform::Toolbar* toolbar, std::initializer_list<const char*> keys, vb::Err& err)
{
    for (const char* key : keys)
        if (!SetEnabled(toolbar, key, false, err)) return false;
    return true;
}

// What applySituation needs to know. The tag and ownKeyEditable describe the active node itself,
// while unassigned, modari, kubra and hub describe its owner, and selected describes the grid.
struct Situation
{
    bool portOpen = false;
    QString tag;                 // T
    bool selected = false;       // Sel
    bool unassigned = false;     // U
    bool modari = false;         // M
    bool kubra = false;          // B
    bool hub = false;            // H
    bool synchronizable = false; // S
    bool ownKeyEditable = false;
};

bool applySituation(platform::Toolbar* toolbar, const Situation& s, vb::Err& err)
{
    const bool concentrator = s.tag == QLatin1String("CONCENTRATEUR");
    // With the port open, an assigned hub node and no grid selection, cmdRSSIEquipement is enabled
    // because the node is no concentrator, but cmdRSSIConcentrateur is not, because a hub also
    // counts as a root. A selection in the grid lifts both restrictions.
    const bool root = concentrator || s.tag == QLatin1String("NODARRA");
    const struct
    {
        const char* key;
        bool enabled;
    } states[] = {
        {"cmdAffecRep", !s.unassigned},
        {"cmdDesaffectEqp", !s.unassigned},
        {"cmdApereEquipements",
         s.portOpen && !s.hub && !s.kubra && !s.modari && !s.unassigned && (!concentrator || s.selected)},
        {"cmdEditEquipement", s.ownKeyEditable},
        {"cmdRSSIConcentrateur",
         s.portOpen && !s.kubra && !s.modari && !s.unassigned && (s.selected || !root)},
        {"cmdRSSIEquipement", s.portOpen && !s.unassigned && (s.selected || !concentrator)},
        {"cmdManualSynchronize", !s.unassigned && s.synchronizable},
        {"cmdSynchronizeStatus", s.synchronizable},
        {"cmdDesynchronizeOnly", s.synchronizable},
        // The synchronization service's own buttons need the port.
        {"cmdSDPActivation", s.portOpen},
        {"cmdSynchronize", s.portOpen},
        {"cmdDesynchronize", s.portOpen},
    };
    for (const auto& state : states)
        if (!SetEnabled(toolbar, state.key, state.enabled, err)) return false;
    return true;
}

// The port button is set first, so it is up to date on the early returns too. The result covers
// the toolbar and the grid lookup; a reader failure shows in readersOk alone and does not stop the
// buttons from being set.
bool networkState(frmParameters* frm, colErreurs& errors, vb::Err& err, bool& readersOk)
{
    platform::Toolbar* toolbar = frm->tlbModeNetwork;
    const bool portOpen = mdlVyxCom::IsComOpen();
    if (!SetImage(toolbar, "cmdOpenCom", portOpen ? QStringLiteral("COMOK") : QStringLiteral("COMNOK"), err))
        return false;

    const platform::TreeNode node =
        frm->treEquipements ? frm->treEquipements->NodeOf(mdlFunctions::ActiveNode()) : platform::TreeNode();
    // The RSSI and synchronization buttons are not in this list and keep their state. A missing
    // tree view takes the same path as a missing node.
    if (!node)
        return disable(toolbar,
                       {"cmdAffecRep", "cmdDesaffectEqp", "cmdApereEquipements", "cmdEditEquipement"}, err);
    const QString tag = node.Tag();
    // A hand-held viewer node: the synchronization buttons keep their state.
    if (tag == QLatin1String("ZENTOR") || tag == QLatin1String("ZENTORREP"))
        return disable(toolbar,
                       {"cmdAffecRep", "cmdDesaffectEqp", "cmdApereEquipements", "cmdEditEquipement",
                        "cmdRSSIConcentrateur", "cmdRSSIEquipement"},
                       err);

    platform::FlexGrid* grid = mdlFunctions::GetEquipmentTypeGrid(frm, &err);
    if (err) return false;
    const QString unassignedKey = mdlCollectionsFunctions::MakeCollectionKey(0);
    // A hub is its own owning root, as a concentrator is; below them, the nearest hub or the root.
    const platform::TreeNode owner =
        tag == QLatin1String("NODARRA") ? node : NetworkOperationsOf().TreeViewGetNodarraNode(node);
    // Assignment and family are judged by the owner, so a device deep in the tree follows the root
    // or hub above it.
    const QString ownerKey = owner.Key();

    Situation s;
    s.portOpen = portOpen;
    s.tag = tag;
    s.selected = mdlFunctions::FlexGridHasSelectedObjects(grid);
    s.unassigned = ownerKey == unassignedKey;
    s.modari = NetworkOperationsOf().NodeIsModari(ownerKey);
    s.kubra = NetworkOperationsOf().NodeIsKubra(ownerKey);
    s.hub = !NetworkOperationsOf().NodeIsTeloma(ownerKey) && owner.Tag() == QLatin1String("NODARRA");
    const bool devices = isSynchronizable(node);
    bool fromGrid = false;
    // The selection counts towards synchronization in the repeater grid alone; with another grid
    // shown, the node decides.
    if (grid && grid == frm->msgRepeteursAffectes && s.selected) {
        std::shared_ptr<SynchDevices> chosen;
        // Both readers get the same pointer, and the count is taken after the second. The second
        // does not run when the first fails, and then the selection adds nothing.
        readersOk = mdlFunctions::FlexGridGetSelRepeteursSynch(grid, chosen, errors) &&
                    mdlFunctions::FlexGridGetSelModulesSynch(grid, chosen, errors);
        fromGrid = readersOk && chosen && chosen->Count() >= 1;
    }
    s.synchronizable = portOpen && (devices || fromGrid);
    // Editing looks at the node's own key, not at its owner's as the flags above do.
    s.ownKeyEditable = node.Key() != unassignedKey && !NetworkOperationsOf().NodeIsModari(node.Key());
    return applySituation(toolbar, s, err);
}

} // namespace

// Without a form there is nothing to set, and that counts as success.
bool InitBtnModeNetworkState(frmParameters* frm, colErreurs& errors)
{
    if (!frm) return true;
    vb::Err err;
    bool readersOk = true;
    // A runtime record is added when err is set; otherwise the result rests on the readers.
    if (!networkState(frm, errors, err, readersOk) && err) {
        errors.AddRuntime(err, kNetworkButtonsModule, QStringLiteral("InitBtnModeNetworkState"));
        return false;
    }
    // The synchronization readers have added their own record.
    return readersOk;
}

} // namespace mdlScreenFunctions
