// frmParametersLists: the commands of the two list toolbars that create, open and delete devices,
// and the SDP parameters of the marked devices. A new or edited device is stored when its
// property window's OK reaches the store handlers (frmParametersListsStore.cpp); a deletion is
// done here, in the database, the parents' paths held in memory, the global collection and the
// tree.
#include "network/frmParametersLists.h"

#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "database/ModuleFinalWriters.h"
#include "database/RepeteurWriters.h"
#include "database/mdlFunctionsNetworkEditing.h"
#include "grids/core/mdlFunctionsGridReaders.h"
#include "grids/core/mdlFunctionsGridSelection.h"
#include "mainwindow/DeviceWindowOperations.h"
#include "mainwindow/SynchronizationOperations.h"
#include "mainwindow/frmParameters.h"
#include "mainwindow/mdlScreenFunctionsMainWindow.h"
#include "model/clsCheminReseau.h"
#include "model/clsConcentrateur.h"
#include "model/clsModuleFinal.h"
#include "model/clsNodarraDB.h"
#include "model/clsRepeteur.h"
#include "model/colCheminReseaux.h"
#include "model/colConcentrateurs.h"
#include "model/colModulesFinaux.h"
#include "model/colNodarrasBD.h"
#include "model/colRepeteurs.h"
#include "model/mdlCollectionsFunctions.h"
#include "model/mdlFunctions.h"
#include "network/GridFillers.h"
#include "network/frmParametersListsSupport.h"
#include "network/frmRepeteur.h"
#include "network/mdlTreeViewFonctionsBuild.h"
#include "network/mdlTreeViewFonctionsNavigation.h"
#include "platform/PromptService.h"
#include "platform/ui/ImageCombo.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TreeView.h"

using namespace frmparameterslists;

namespace {

constexpr qint32 kTextDeleteRepeater = 3003;
constexpr qint32 kTextDeleteEndPoint = 3004;
constexpr qint32 kPointerHourglass = 11;
constexpr qint32 kPointerDefault = 0;

// Only OK gives true; on any other answer the callers end without deleting anything.
bool confirmed(qint32 textId)
{
    return platform::prompts().MsgBox(
               mdlResources::GetResString(textId), platform::vbOKCancel | platform::vbQuestion,
               mdlResources::GetResString(sharedtexts::kConfirmation)) == platform::vbOK;
}

// The hourglass over the main window until the deletion is over, whichever way it ends.
class Hourglass
{
public:
    explicit Hourglass(frmParameters* frm) : m_frm(frm) { m_frm->setMousePointer(kPointerHourglass); }
    // Sets the default pointer and not the shape that was there before, so two of these must not
    // overlap: the inner one would end the hourglass early.
    ~Hourglass() { m_frm->setMousePointer(kPointerDefault); }
    // A copy would reset the pointer when it goes, while the deletion is still running.
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;

private:
    frmParameters* m_frm;
};

std::shared_ptr<clsModuleFinal> firstModule(const std::shared_ptr<colModulesFinaux>& selection)
{
    return selection ? selection->ItemAt(1) : nullptr;
}

std::shared_ptr<clsRepeteur> firstRepeater(const std::shared_ptr<colRepeteurs>& selection)
{
    return selection ? selection->ItemAt(1) : nullptr;
}

// Every path of the parent that ends at the module, by its id.
void removeEndingPaths(const ObjectRef& parent, qint32 moduleId)
{
    const std::shared_ptr<colCheminReseaux> paths = PathsOf(parent);
    if (!paths) return;
    for (const auto& path : paths->NewEnum()) {
        // The path's end is a general equipment reference, so ids are compared; the removal goes
        // by the path's own id intChrId, not by the module's.
        const EquipementRef end = path->EquipementFinal();
        if (end && end->lngEquipementId == moduleId)
            paths->Remove(mdlCollectionsFunctions::MakeCollectionKey(path->intChrId));
    }
}

// The repeater's hops, out of every path held in memory.
void removeHops(qint32 repeaterId)
{
    // A repeater can be a hop on paths of different parents, so the concentrators, the root hubs
    // and the pseudo concentrator are gathered before the search.
    QList<ObjectRef> parents;
    if (const auto concentrators = mdlFunctions::Concentrateurs())
        for (const auto& concentrator : concentrators->NewEnum())
            parents.append(concentrator);
    if (const auto hubs = mdlFunctions::Nodarras())
        for (const auto& hub : hubs->NewEnum())
            parents.append(hub);
    parents.append(mdlFunctions::UnassignedConcentrator());
    for (const ObjectRef& parent : parents) {
        const std::shared_ptr<colCheminReseaux> paths = PathsOf(parent);
        if (!paths) continue;
        for (const auto& path : paths->NewEnum()) {
            if (!path->CheminRepeteurs) continue;
            for (const auto& hop : path->CheminRepeteurs->NewEnum()) {
                const EquipementRef device = hop->objEquipement();
                // The hop list is keyed by device id, so the key is built from the repeater's id.
                // Only the hop goes; the path itself stays in its parent's list.
                if (device && device->lngEquipementId == repeaterId)
                    path->CheminRepeteurs->Remove(mdlCollectionsFunctions::MakeCollectionKey(repeaterId));
            }
        }
    }
}

} // namespace

// --- New devices ---

bool frmParametersLists::cmdNewFlowMeterClick(colErreurs& errors)
{
    platform::ImageCombo* filter = Filter(List::FlowMeters);
    // Nothing chosen, or the item for all concentrators, gives no parent to create the module
    // under; the click then ends as a success without a window.
    if (!filter || filter->SelectedItem() == 0) return true;
    const QString key = filter->SelectedKey();
    if (key == kAllConcentrators) return true;
    const ObjectRef parent = ParentOfFilterKey(key);
    if (!parent) return InvalidObject(errors, QStringLiteral("cmdNewFlowMeterClick"));
    // The null module asks for a new device; cmdDisplayFlowMeterProperties passes an existing one
    // through the same call.
    return DeviceWindowOperationsOf().ModuleFinalOpenWindow(m_frm, errors, parent, nullptr);
}

bool frmParametersLists::cmdNewRepeteurClick(colErreurs& errors)
{
    platform::ImageCombo* filter = Filter(List::Repeaters);
    if (!filter || filter->SelectedItem() == 0) return true;
    const QString key = filter->SelectedKey();
    if (key == kAllConcentrators) return true;
    // The window takes no parent: the filter gives it when the new repeater is stored.
    if (!ParentOfFilterKey(key)) return InvalidObject(errors, QStringLiteral("cmdNewRepeteurClick"));
    return m_frmRepeteur->OpenWindow(errors, nullptr);
}

// --- The first marked device ---

bool frmParametersLists::cmdDisplayFlowMeterProperties(colErreurs& errors)
{
    auto selection = std::make_shared<colModulesFinaux>();
    if (!mdlFunctions::FlexGridGetSelModulesFinaux(m_frm->msgFlowMeters, selection, errors)) return true;
    const auto module = firstModule(selection);
    if (!module) return true;
    // The parent comes from the module and not from the filter, so this also works while the
    // filter stands on all concentrators.
    return DeviceWindowOperationsOf().ModuleFinalOpenWindow(m_frm, errors, module->ParentConcentrateur,
                                                            module);
}

bool frmParametersLists::cmdDisplayRepeaterProperties(colErreurs& errors)
{
    auto selection = std::make_shared<colRepeteurs>();
    if (!mdlFunctions::FlexGridGetSelRepeteurs(m_frm->msgRepeteurs, selection, errors)) return true;
    const auto repeater = firstRepeater(selection);
    return !repeater || m_frmRepeteur->OpenWindow(errors, repeater);
}

bool frmParametersLists::cmdRepeaterMode(colErreurs& errors)
{
    auto selection = std::make_shared<colRepeteurs>();
    if (!mdlFunctions::FlexGridGetSelRepeteurs(m_frm->msgRepeteurs, selection, errors)) return true;
    const auto repeater = firstRepeater(selection);
    return !repeater || DeviceWindowOperationsOf().RepeaterModeOpenWindow(m_frm, errors, repeater);
}

// --- Deletions ---

bool frmParametersLists::cmdDelFlowMeterClick(colErreurs& errors)
{
    const QString procedure = QStringLiteral("cmdDelFlowMeterClick");
    auto selection = std::make_shared<colModulesFinaux>();
    if (!mdlFunctions::FlexGridGetSelModulesFinaux(m_frm->msgFlowMeters, selection, errors)) return false;
    // Tested before the question, so the user is not asked to confirm deleting nothing.
    if (!selection || selection->Count() == 0) return true;
    if (!confirmed(kTextDeleteEndPoint)) return true;
    // Created after the question, so the hourglass is not up while the user answers; its
    // destructor resets the pointer on each return below.
    Hourglass hourglass(m_frm);

    // Collects failures without stopping the loop. With three modules marked and the database
    // removal failing for the second alone, the first and third are still removed and the command
    // returns false.
    bool result = true;
    for (const auto& module : selection->NewEnum()) {
        bool canRemove = true;
        // Two answers come back: the return value tells whether the check could be made, canRemove
        // whether the module may go. A no to either skips to the next module.
        if (!mdlFunctions::CanRemoveObject(module->ParentConcentrateur, module, canRemove, errors)) {
            result = false;
            continue;
        }
        if (!canRemove) {
            result = Refusal(errors, sharedtexts::kPartOfPath, procedure);
            continue;
        }
        // The database goes first: when it fails, the paths, the collection and the tree are left
        // alone, so memory keeps the module.
        if (!mdlDatabaseFunctions::ModuleFinalRemove(module, errors)) {
            result = false;
            continue;
        }
        const qint32 id = module->lngEquipementId;
        removeEndingPaths(module->ParentConcentrateur, id);
        // The collection is keyed by the id as decimal text, so id 12 is removed under "12". The
        // selection still holds a reference, so module stays valid for the rest of the pass.
        mdlFunctions::ModulesFinaux()->Remove(QString::number(id));
        // By now the module is gone from the database and the collection, so a tree failure is
        // only reported and nothing is rolled back.
        if (!mdlTreeViewFonctions::TreeViewRemoveNode(*m_frm->treEquipements, QString::number(id), errors))
            result = false;
    }
    // Runs after the loop even when some deletions failed. Its own failure ends the command before
    // the list is refilled.
    if (!mdlFunctions::FlexGridClearBackColor(m_frm->msgFlowMeters, errors)) return false;
    platform::ImageCombo* filter = Filter(List::FlowMeters);
    // Refilled after a partial failure too, because other marked modules may have been deleted.
    if (filter && filter->SelectedItem() > 0 &&
        !RefillList(List::FlowMeters, filter->SelectedKey(), Refill::AfterDelete, procedure, errors))
        result = false;
    // The result is not used: a failure here does not turn the command's result to false, and the
    // toolbar shows the errors only on false.
    mdlScreenFunctions::InitBtnFlowMeterState(m_frm, errors);
    return result;
}

bool frmParametersLists::cmdDelRepeteurClick(colErreurs& errors)
{
    const QString procedure = QStringLiteral("cmdDelRepeteurClick");
    auto selection = std::make_shared<colRepeteurs>();
    if (!mdlFunctions::FlexGridGetSelRepeteurs(m_frm->msgRepeteurs, selection, errors)) return false;
    if (!selection || selection->Count() == 0) return true;
    if (!confirmed(kTextDeleteRepeater)) return true;
    Hourglass hourglass(m_frm);

    bool result = true;
    platform::TreeView& tree = *m_frm->treEquipements;
    for (const auto& repeater : selection->NewEnum()) {
        const qint32 id = repeater->lngEquipementId;
        // The root whose paths hold the repeater's node: its nearest root hub, else its tree root.
        const platform::TreeNode root = mdlTreeViewFonctions::TreeViewGetNodarraNode(
            tree.Node(mdlCollectionsFunctions::MakeCollectionKey(id)));
        // Key 0 marks the tree root of the unassigned devices, whose paths hang on the pseudo
        // concentrator; other root keys are resolved by RootOfKey.
        const ObjectRef parent = root && root.Key() == mdlCollectionsFunctions::MakeCollectionKey(0)
                                     ? ObjectRef(mdlFunctions::UnassignedConcentrator())
                                     : RootOfKey(root.Key());
        bool canRemove = true;
        if (!mdlFunctions::CanRemoveObject(parent, repeater, canRemove, errors)) {
            result = false;
            continue;
        }
        if (!canRemove) {
            result = Refusal(errors, sharedtexts::kPartOfPath, procedure);
            continue;
        }
        if (!mdlDatabaseFunctions::RepeteurRemove(repeater, errors)) {
            result = false;
            continue;
        }
        // Unlike a module, whose paths are removed under its one parent, a repeater is taken out
        // of the paths of all the parents held in memory.
        removeHops(id);
        mdlFunctions::Repeteurs()->Remove(QString::number(id));
        if (!mdlTreeViewFonctions::TreeViewRemoveNode(tree, QString::number(id), errors)) result = false;
    }
    if (!mdlFunctions::FlexGridClearBackColor(m_frm->msgRepeteurs, errors)) return false;
    platform::ImageCombo* filter = Filter(List::Repeaters);
    // With no filter item chosen both the refill and the button refresh are skipped, whereas
    // cmdDelFlowMeterClick refreshes its buttons whether or not one is chosen.
    if (filter && filter->SelectedItem() > 0) {
        if (!RefillList(List::Repeaters, filter->SelectedKey(), Refill::AfterDelete, procedure, errors))
            result = false;
        // A separate list keeps a failed button refresh out of the errors of the deletion.
        colErreurs ignored;
        mdlScreenFunctions::InitBtnRepeatersState(m_frm, ignored);
    }
    return result;
}

// --- SDP parameters ---

bool frmParametersLists::cmdSDPClick(colErreurs& errors, bool blnRepeaters)
{
    // ObjectRef holds either kind of device, so both branches fill one list for the same dialog
    // call.
    QList<ObjectRef> devices;
    if (blnRepeaters) {
        auto selection = std::make_shared<colRepeteurs>();
        if (!mdlFunctions::FlexGridGetSelRepeteurs(m_frm->msgRepeteurs, selection, errors)) return false;
        if (selection)
            for (const auto& repeater : selection->NewEnum())
                devices.append(repeater);
    } else {
        auto selection = std::make_shared<colModulesFinaux>();
        if (!mdlFunctions::FlexGridGetSelModulesFinaux(m_frm->msgFlowMeters, selection, errors)) return false;
        if (selection)
            for (const auto& module : selection->NewEnum())
                devices.append(module);
    }
    // An empty list ends as a success without opening the dialog.
    return devices.isEmpty() || SynchronizationOperationsOf().SDPConfigurationDisplay(m_frm, devices, errors);
}
