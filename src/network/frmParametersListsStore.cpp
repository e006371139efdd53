// frmParametersLists: what the end-module and repeater property windows hand over from their OK.
// The device is stored, a new one joins its global collection, the list is filled again for its
// filter and the tree refreshed; only then is the window closed, so that a failed change leaves
// it open with the user's entries.
#include "network/frmParametersLists.h"

#include "core/colErreurs.h"
#include "database/ModuleFinalWriters.h"
#include "database/RepeteurWriters.h"
#include "database/mdlDatabaseFunctionsNetwork.h"
#include "mainwindow/DeviceWindowOperations.h"
#include "mainwindow/frmParameters.h"
#include "model/clsModuleFinal.h"
#include "model/clsRepeteur.h"
#include "model/colModulesFinaux.h"
#include "model/colRepeteurs.h"
#include "model/mdlCollectionsFunctions.h"
#include "model/mdlFunctions.h"
#include "network/frmParametersListsSupport.h"
#include "network/frmParametersTree.h"
#include "network/frmRepeteur.h"
#include "network/mdlTreeViewFonctionsActive.h"
#include "network/mdlTreeViewFonctionsZentors.h"
#include "platform/ui/ImageCombo.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TreeView.h"

using namespace frmparameterslists;

namespace {

// storeModule and the closing handler file their own records under the same procedure name, so a
// refusal reads as coming from the window's closing event whichever of the two added it. The
// repeater pair below does likewise.
const QString kModuleProcedure = QStringLiteral("gMyFrmModuleFinal_evtCloseWindow");
const QString kRepeaterProcedure = QStringLiteral("gMyFrmRepeteur_evtCloseWindow");

} // namespace

// An existing module is only updated. A new one passes three steps in a fixed order: its id is
// looked for in the global collection, the record is written, and the module is inserted. If id 12
// is already held, the refusal comes before the database is touched; if the write fails, the
// collection does not gain a module that has no record.
bool frmParametersLists::storeModule(bool isNew, const std::shared_ptr<clsModuleFinal>& module,
                                     colErreurs& errors)
{
    if (!isNew) return mdlDatabaseFunctions::ModuleFinalUpdate(module, errors);
    const auto modules = mdlFunctions::ModulesFinaux();
    if (mdlCollectionsFunctions::ExistsInCollection(modules.get(), QString::number(module->lngEquipementId)))
        return InvalidObject(errors, kModuleProcedure);
    if (!mdlDatabaseFunctions::ModuleFinalAddNew(module, errors)) return false;
    modules->Insert(module);
    return true;
}

// The store, the refill and the loading of the parent's paths share one error list and the failed
// flag, and the tree is touched only when all three went through. The closing Show therefore
// presents the records of several steps together, and does nothing when the list is empty.
void frmParametersLists::gMyFrmModuleFinal_evtCloseWindow(bool& isNew,
                                                          std::shared_ptr<clsModuleFinal>& module)
{
    colErreurs errors;
    if (!m_frm || !module) {
        InvalidObject(errors, kModuleProcedure);
        Show(errors);
        return;
    }
    // Set before the store and not reset here, so it stays set even when the store fails.
    m_frm->blnDMReloadPending = true;
    bool failed = !storeModule(isNew, module, errors);
    platform::ImageCombo* filter = Filter(List::FlowMeters);
    // With nothing selected in the filter the refill is skipped, which does not count as a
    // failure. A selected key that names no parent does count as one, although the AfterStore rule
    // adds no record for it.
    if (!failed && filter && filter->SelectedItem() > 0 &&
        !RefillList(List::FlowMeters, filter->SelectedKey(), Refill::AfterStore, kModuleProcedure, errors))
        failed = true;
    // The module's parent gets its paths whatever happened before.
    if (!module->ParentConcentrateur)
        failed = !InvalidObject(errors, kModuleProcedure);
    else if (!mdlDatabaseFunctions::GetAllCheminsReseaux(module->ParentConcentrateur, errors))
        failed = true;

    if (!failed) {
        platform::TreeView& tree = *m_frm->treEquipements;
        frmParametersTree* handlers = frmParametersTree::Attach(m_frm);
        // Each step runs only if the one before succeeded. The active node is read after
        // TreeViewActiveNode has run, and the old viewers are removed before the node is expanded
        // and new ones are hung under it.
        bool done = mdlTreeViewFonctions::TreeViewActiveNode(tree.SelectedItem(), errors);
        const platform::TreeNode active = tree.NodeOf(mdlFunctions::ActiveNode());
        done = done && mdlTreeViewFonctions::RemoveZentors(tree, active, errors) &&
               handlers->TreeViewExpandNode(active, errors);
        // The viewers hang under the module's own node, and only while they are displayed.
        if (done && mdlFunctions::DisplayZentors() &&
            active.Key() == mdlCollectionsFunctions::MakeCollectionKey(module->lngEquipementId))
            done = mdlTreeViewFonctions::ShowZentors(tree, active, module, errors);
        // Not reached when a tree step failed: the module is stored by then, but its window stays
        // open and the records are shown below.
        if (done) DeviceWindowOperationsOf().ModuleFinalCloseWindow(m_frm, errors);
    }
    Show(errors);
}

// Same order as storeModule: duplicate check, write, then insertion. The difference is that a new
// repeater also needs a parent, which comes from the repeater list's filter and not from the
// repeater itself.
bool frmParametersLists::storeRepeater(bool isNew, const std::shared_ptr<clsRepeteur>& repeater,
                                       colErreurs& errors)
{
    if (!isNew) return mdlDatabaseFunctions::RepeteurUpdate(repeater, errors);
    const auto repeaters = mdlFunctions::Repeteurs();
    if (mdlCollectionsFunctions::ExistsInCollection(repeaters.get(),
                                                    QString::number(repeater->lngEquipementId)))
        return InvalidObject(errors, kRepeaterProcedure);
    // The new repeater's path starts at the parent the filter shows; "All concentrators" is none,
    // which the writer refuses.
    platform::ImageCombo* filter = Filter(List::Repeaters);
    const ObjectRef parent =
        filter && filter->SelectedItem() > 0 ? ParentOfFilterKey(filter->SelectedKey()) : nullptr;
    // The test of parent makes the result false without one whatever the writer answers, so such a
    // repeater does not join the collection.
    if (!mdlDatabaseFunctions::RepeteurAddNew(repeater, parent, errors) || !parent) return false;
    repeaters->Insert(repeater);
    return true;
}

// Unlike the module handler, this one stops at the first failure and shows the records there, and
// it loads no parent paths apart from those the refill loads. Reaching the last line means that
// the store, any refill and the tree refresh all succeeded.
void frmParametersLists::gMyFrmRepeteur_evtCloseWindow(bool& isNew, std::shared_ptr<clsRepeteur>& repeater)
{
    colErreurs errors;
    if (!m_frm || !repeater) {
        InvalidObject(errors, kRepeaterProcedure);
        Show(errors);
        return;
    }
    bool failed = !storeRepeater(isNew, repeater, errors);
    platform::ImageCombo* filter = Filter(List::Repeaters);
    if (!failed && filter && filter->SelectedItem() > 0 &&
        !RefillList(List::Repeaters, filter->SelectedKey(), Refill::AfterStore, kRepeaterProcedure, errors))
        failed = true;
    if (failed) {
        Show(errors);
        return;
    }
    platform::TreeView& tree = *m_frm->treEquipements;
    if (!mdlTreeViewFonctions::TreeViewActiveNode(tree.SelectedItem(), errors) ||
        !frmParametersTree::Attach(m_frm)->TreeViewExpandNode(tree.NodeOf(mdlFunctions::ActiveNode()),
                                                              errors)) {
        Show(errors);
        return;
    }
    if (!m_frmRepeteur->CloseWindow(errors)) Show(errors);
}
