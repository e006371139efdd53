// frmParametersNodarras: the commands that create, delete and edit hubs without the radio, and the
// handling of the property window's result. The property window never writes the database: its
// OK hands the edited hub to gMyFrmNodarra_evtCloseWindow.
#include "core/ErrorDisplay.h"
#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "database/MemoryReload.h"
#include "database/NodarraWriters.h"
#include "database/mdlDatabaseFunctionsNetwork.h"
#include "database/mdlFunctionsNetworkEditing.h"
#include "dialogs/ApplicationEnd.h"
#include "dialogs/PanelCommands.h"
#include "dialogs/frmNodarra.h"
#include "dialogs/frmParametersNodarras.h"
#include "grids/core/mdlFunctionsGridReaders.h"
#include "grids/core/mdlFunctionsGridSelection.h"
#include "mainwindow/GridOperations.h"
#include "mainwindow/frmParameters.h"
#include "mainwindow/mdlScreenFunctionsMainWindow.h"
#include "model/ColCheminRepeteurs.h"
#include "model/clsCheminReseau.h"
#include "model/clsConcentrateur.h"
#include "model/clsNodarraDB.h"
#include "model/colCheminReseaux.h"
#include "model/colConcentrateurs.h"
#include "model/colNodarrasBD.h"
#include "model/mdlCollectionsFunctions.h"
#include "model/mdlFunctions.h"
#include "network/frmParametersListsSupport.h"
#include "network/frmParametersTree.h"
#include "network/mdlTreeViewFonctionsActive.h"
#include "network/mdlTreeViewFonctionsBuild.h"
#include "platform/ui/ImageCombo.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TreeView.h"

#include <QCoreApplication>

using namespace frmparameterslists;

namespace {

// Written into the error records; the helper functions record under the command they serve, not
// under their own names.
const QString kDeleteProcedure = QStringLiteral("cmdDelNodarraClick");
const QString kStoreProcedure = QStringLiteral("gMyFrmNodarra_evtCloseWindow");

constexpr qint32 kTextConfirmDelete = 30010;

// The two intRole values handled here. For a hub with another role, deleteHubs skips it and
// storeNewHub writes nothing and returns True.
constexpr quint8 kRelay = 0;
constexpr quint8 kRoot = 1;

// The id as plain decimal digits, 1234 giving "1234". storeNewHub looks for duplicates with it,
// and forgetHub removes the hub from the collections and the tree with it.
QString idText(const clsNodarraDB& hub)
{
    return QString::number(hub.lngEquipementId());
}

// The filter combo on its first item, "Unassigned", drawn again.
void selectUnassigned(platform::ImageCombo* combo)
{
    // Items count from 1 and 0 means none selected, so an empty combo has no first item to choose.
    if (!combo || combo->count() == 0) return;
    combo->SetSelectedItem(1);
    combo->update();
}

} // namespace

bool frmParametersNodarras::cmdNewNodarraClick(colErreurs& errors)
{
    platform::ImageCombo* combo = m_frm ? m_frm->cmbHubsConcentrateursList : nullptr;
    // Without a filter item, or on the "All concentrators" item, there is no single parent for a
    // new hub. Both cases return True because nothing failed; False would make the toolbar show an
    // error list.
    if (!combo || combo->SelectedItem() == 0) return true;
    const QString key = combo->SelectedKey();
    if (key == kAllConcentrators) return true;
    const ObjectRef parent = ParentOfFilterKey(key);
    if (!parent) return InvalidObject(errors, QStringLiteral("cmdNewNodarraClick"));
    // The null in place of a hub opens the window for a new one. Nothing is stored yet: that
    // happens in gMyFrmNodarra_evtCloseWindow.
    return m_frmNodarra->OpenWindow(errors, parent, nullptr);
}

bool frmParametersNodarras::cmdDisplayNodarraProperties(colErreurs& errors)
{
    // A selection that cannot be read is not reported here.
    colErreurs unread;
    std::shared_ptr<colNodarrasBD> selection;
    if (!m_frm || !mdlFunctions::FlexGridGetSelNodarras(m_frm->msgNodarras, selection, unread)) return true;
    const auto first = selection ? selection->ItemAt(1) : nullptr;
    if (!first) return true;
    // The parent is the hub's own, not the one of the filter, so the filter's position plays no
    // part here.
    return m_frmNodarra->OpenWindow(errors, first->ParentConcentrateur, first);
}

// --- Delete ---

bool frmParametersNodarras::cmdDelNodarraClick(colErreurs& errors)
{
    if (!m_frm) return false;
    std::shared_ptr<colNodarrasBD> selection;
    if (!mdlFunctions::FlexGridGetSelNodarras(m_frm->msgNodarras, selection, errors)) return false;
    // One confirmation covers every selected hub.
    if (!selection || selection->Count() == 0 || !dialogs::Confirmed(kTextConfirmDelete)) return true;
    // The hourglass starts after the confirmation and is taken back at one place, so the early
    // returns inside deleteHubs cannot leave it on.
    m_frm->setMousePointer(dialogs::kHourglass);
    const bool result = deleteHubs(*selection, errors);
    m_frm->setMousePointer(dialogs::kDefaultPointer);
    return result;
}

// Takes the hubs one by one: find the parent, ask whether the hub may go, delete it from the
// database, then forget it in memory. A refused or failed hub makes the result False but the loop
// goes on: if the second of three lies on a path, the first and third are still deleted and the
// method returns False. Only a relay without a node in the tree ends the run at once.
bool frmParametersNodarras::deleteHubs(const colNodarrasBD& selection, colErreurs& errors)
{
    platform::TreeView* tree = m_frm->treEquipements;
    bool result = true;
    bool rootDeleted = false;
    for (const auto& hub : selection.NewEnum()) {
        ObjectRef parent;
        if (hub->intRole == kRelay) {
            // The relay's parent is the root of its branch in the tree.
            const platform::TreeNode node =
                tree ? tree->Node(mdlCollectionsFunctions::MakeCollectionKey(hub->lngEquipementId()))
                     : platform::TreeNode();
            if (!node) {
                errors.AddRuntime(vb::makeErr(vb::errObjectNotSet), kModule, kDeleteProcedure);
                return false;
            }
            parent = mdlTreeViewFonctions::OwningRootOfNode(node);
        } else if (hub->intRole == kRoot) {
            rootDeleted = true;
            parent = hub->ParentConcentrateur;
        } else {
            continue;
        }
        bool canRemove = false;
        // Two separate answers: a False return means the check itself failed and left its record,
        // while canRemove False means the hub is part of a path and is refused with a text of its
        // own.
        if (!mdlFunctions::CanRemoveObject(parent, hub, canRemove, errors)) {
            result = false;
            continue;
        }
        if (!canRemove) {
            result = Refusal(errors, sharedtexts::kPartOfPath, kDeleteProcedure);
            continue;
        }
        // The database comes first. When this delete fails, the hub stays in the collections and
        // the tree, so memory still agrees with what is stored.
        if (!mdlDatabaseFunctions::NodarraRemove(hub, errors)) {
            result = false;
            continue;
        }
        if (!forgetHub(hub, errors)) result = false;
    }

    // The screen is brought up to date even when some hubs failed, since others may already have
    // been deleted.
    if (!mdlFunctions::FlexGridClearBackColor(m_frm->msgNodarras, errors)) return false;
    platform::ImageCombo* combo = m_frm->cmbHubsConcentrateursList;
    if (!combo || combo->SelectedItem() == 0) return false;
    // Root hubs are items of the filter, so both combos are filled again. The filter then goes to
    // "Unassigned", because the item chosen before may have been the deleted root.
    if (rootDeleted && result) {
        if (!GridOperationsOf().DisplayAllConcentrateurs(m_frm, errors) ||
            !GridOperationsOf().DisplayAllRootsNodarras(m_frm, errors))
            return false;
        selectUnassigned(combo);
        QCoreApplication::processEvents();
    }
    // The key is read only now: selectUnassigned, or an event handled just above, may have moved
    // the filter since the command began.
    if (!RefillGrid(combo->SelectedKey(), Refill::AfterDelete, errors)) result = false;
    // Records from setting the buttons are dropped and do not change the outcome of the delete.
    colErreurs unused;
    mdlScreenFunctions::InitBtnNodarrasState(m_frm, unused);
    return result;
}

// Called once the hub is out of the database. For a root hub, the paths of its parent that end at
// it are removed whole; for a relay, the paths stay and only their repeater lists lose it. The
// result is that of removing the tree node, or True when there is no tree.
bool frmParametersNodarras::forgetHub(const std::shared_ptr<clsNodarraDB>& hub, colErreurs& errors)
{
    const qint32 id = hub->lngEquipementId();
    const QString key = idText(*hub);
    if (hub->intRole == kRoot) {
        if (const auto paths = PathsOf(hub->ParentConcentrateur)) {
            // The ids are gathered first and removed in a second loop, so the collection does not
            // change while it is being walked. With paths 4, 7 and 9 of which only 7 ends at this
            // hub, the list holds just "7".
            QStringList ending;
            for (const auto& path : paths->NewEnum())
                if (const EquipementRef end = path->EquipementFinal(); end && end->lngEquipementId == id)
                    ending.append(QString::number(path->intChrId));
            for (const QString& pathId : ending)
                paths->Remove(pathId);
        }
    } else {
        // A relay can stand in paths of different parents, so the search covers the concentrators,
        // the root hubs and the unassigned concentrator, not only the parent that deleteHubs
        // found.
        QList<ObjectRef> parents;
        if (const auto concentrators = mdlFunctions::Concentrateurs())
            for (const auto& concentrator : concentrators->NewEnum())
                parents.append(concentrator);
        if (const auto roots = mdlFunctions::Nodarras())
            for (const auto& root : roots->NewEnum())
                parents.append(root);
        parents.append(mdlFunctions::UnassignedConcentrator());
        for (const ObjectRef& parent : parents)
            if (const auto paths = PathsOf(parent))
                for (const auto& path : paths->NewEnum())
                    if (path->CheminRepeteurs) path->CheminRepeteurs->Remove(key);
    }
    // The relay hubs' collection too: the hub is no longer in the database.
    for (const auto& hubs : {mdlFunctions::Nodarras(), mdlFunctions::NodarrasRep()})
        if (hubs) hubs->Remove(key);
    return !m_frm->treEquipements ||
           mdlTreeViewFonctions::TreeViewRemoveNode(*m_frm->treEquipements, key, errors);
}

// --- The property window's result ---

void frmParametersNodarras::gMyFrmNodarra_evtCloseWindow(bool isNew, const std::shared_ptr<clsNodarraDB>& hub)
{
    if (!m_frm) return;
    colErreurs errors;
    if (!hub) {
        InvalidObject(errors, kStoreProcedure);
        core::ShowErrors(errors);
        return;
    }
    bool stored = true;
    if (!isNew) {
        stored = mdlDatabaseFunctions::NodarraUpdate(hub, errors);
        // A hub that changed between root and relay moves in the tree: the model is built anew.
        if (m_frmNodarra->NodarraRoleChanged() && !reloadAfterRoleChange(hub)) return;
    } else {
        stored = storeNewHub(hub, errors);
    }
    // The order of the test matters: redrawAfterStore closes the window as its last step, so it
    // must not run after a failed store.
    if (!stored || !redrawAfterStore(hub, errors)) core::ShowErrors(errors);
}

// Empties the model, reads it back from the database and selects the hub's node again. False means
// that EndAfterFailedReload has already taken the records over, so the caller returns without
// showing its own list.
bool frmParametersNodarras::reloadAfterRoleChange(const std::shared_ptr<clsNodarraDB>& hub)
{
    m_frmNodarra->hide();
    const QString key = mdlCollectionsFunctions::MakeCollectionKey(hub->lngEquipementId());
    colErreurs errors;
    // Reloading is tried only after the memory was cleared, so nothing is read in on top of old
    // objects.
    if (!mdlDatabaseFunctions::ClearMemory(errors, kStoreProcedure) ||
        !mdlDatabaseFunctions::ReloadMemory(errors, kStoreProcedure)) {
        dialogs::EndAfterFailedReload(errors, kStoreProcedure);
        return false;
    }
    // Goes through the handler of a real node click. The hub is found by its key, not by a node
    // kept from before the reload.
    if (m_frm->treEquipements)
        if (frmParametersTree* tree = frmParametersTree::Attach(m_frm))
            tree->treEquipements_NodeClick(m_frm->treEquipements->Node(key));
    return true;
}

// For both roles the order is the same: look for the id in the role's collection, write the
// database, insert in memory. A new relay whose id is already among the relays is thus refused
// before the database is touched, and memory receives only hubs that were stored.
bool frmParametersNodarras::storeNewHub(const std::shared_ptr<clsNodarraDB>& hub, colErreurs& errors)
{
    const QString key = idText(*hub);
    if (hub->intRole == kRelay) {
        const auto relays = mdlFunctions::NodarrasRep();
        if (mdlCollectionsFunctions::ExistsInCollection(relays.get(), key))
            return InvalidObject(errors, kStoreProcedure);
        // The relay goes under the parent the filter names now.
        platform::ImageCombo* combo = m_frm->cmbHubsConcentrateursList;
        // With no filter item selected the parent stays null and is handed on like that.
        const ObjectRef parent =
            combo && combo->SelectedItem() > 0 ? ParentOfFilterKey(combo->SelectedKey()) : ObjectRef();
        if (!mdlDatabaseFunctions::NodarraAddNew(hub, errors, parent)) return false;
        // Insert reports through err, which is turned into a record here; a collection that does
        // not exist is passed over.
        vb::Err err;
        if (relays && !relays->Insert(hub, &err)) {
            errors.AddRuntime(err, kModule, kStoreProcedure);
            return false;
        }
    } else if (hub->intRole == kRoot) {
        const auto roots = mdlFunctions::Nodarras();
        if (mdlCollectionsFunctions::ExistsInCollection(roots.get(), key))
            return InvalidObject(errors, kStoreProcedure);
        // A root hub is stored with a null parent, whatever the filter shows.
        if (!mdlDatabaseFunctions::NodarraAddNew(hub, errors, nullptr)) return false;
        vb::Err err;
        if (roots && !roots->Insert(hub, &err)) {
            errors.AddRuntime(err, kModule, kStoreProcedure);
            return false;
        }
    }
    return true;
}

// Stops at the first step that fails. The order is: filter combos for a root hub, grid, paths of
// the hub's parent, tree, and the window last.
bool frmParametersNodarras::redrawAfterStore(const std::shared_ptr<clsNodarraDB>& hub, colErreurs& errors)
{
    platform::ImageCombo* combo = m_frm->cmbHubsConcentrateursList;
    if (hub->intRole == kRoot) {
        // A new or changed root hub is a new filter item: the combos are filled again.
        if (!GridOperationsOf().DisplayAllConcentrateurs(m_frm, errors) ||
            !GridOperationsOf().DisplayAllRootsNodarras(m_frm, errors))
            return false;
        // The grid refill below therefore works from the "Unassigned" item and not from the one
        // chosen before OK.
        selectUnassigned(combo);
    }
    QCoreApplication::processEvents();
    // A filter without a selected item skips the refill and does not count as a failure.
    if (combo && combo->SelectedItem() > 0 && !RefillGrid(combo->SelectedKey(), Refill::AfterStore, errors))
        return false;
    if (hub->ParentConcentrateur &&
        !mdlDatabaseFunctions::GetAllCheminsReseaux(hub->ParentConcentrateur, errors))
        return false;
    platform::TreeView* tree = m_frm->treEquipements;
    frmParametersTree* handlers = frmParametersTree::Attach(m_frm);
    // Evaluated left to right up to the first False: ActiveNode() is read only after
    // TreeViewActiveNode has handled the selected node, and the window closes only when all before
    // it succeeded.
    return tree && handlers && mdlTreeViewFonctions::TreeViewActiveNode(tree->SelectedItem(), errors) &&
           handlers->TreeViewExpandNode(tree->NodeOf(mdlFunctions::ActiveNode()), errors) &&
           m_frmNodarra->CloseWindow(errors);
}
