// frmParametersConcentrateurs: the commands that create, delete and edit concentrators without the
// radio, and the handling of the property window's result. The property window never writes the
// database: its OK hands the edited object to gMyFrmConcentrateur_evtCloseWindow.
#include "core/ErrorDisplay.h"
#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "database/ConcentrateurWriters.h"
#include "dialogs/frmConcentrateur.h"
#include "dialogs/frmParametersConcentrateurs.h"
#include "grids/core/mdlFunctionsGridReaders.h"
#include "grids/core/mdlFunctionsGridSelection.h"
#include "mainwindow/GridOperations.h"
#include "mainwindow/frmParameters.h"
#include "mainwindow/mdlScreenFunctionsMainWindow.h"
#include "model/clsConcentrateur.h"
#include "model/colConcentrateurs.h"
#include "model/mdlCollectionsFunctions.h"
#include "model/mdlFunctions.h"
#include "network/frmParametersTree.h"
#include "network/mdlTreeViewFonctionsActive.h"
#include "platform/PromptService.h"
#include "platform/ui/TreeView.h"

namespace {

const QString kModule = QStringLiteral("frmParameters");

constexpr qint32 kTextConfirmDelete = 3002;

constexpr qint32 kHourglass = 11;
constexpr qint32 kDefaultPointer = 0;

void showInvalidObject()
{
    colErreurs errors;
    errors.Add(0, mdlResources::GetResString(sharedtexts::kInvalidObject), kModule,
               QStringLiteral("gMyFrmConcentrateur_evtCloseWindow"), NowText());
    core::ShowErrors(errors);
}

} // namespace

// Passing no object is what sets a creation apart from the properties command, which opens the
// same window on the selected concentrator.
bool frmParametersConcentrateurs::cmdNewConcentrateursClick(colErreurs& errors)
{
    return gMyFrmConcentrateur()->OpenWindow(errors, nullptr);
}

bool frmParametersConcentrateurs::cmdDisplayConcentratorProperties(colErreurs& errors)
{
    colConcentrateurs selection;
    // The result of the grid read is not tested. With no main window, or when the read gives
    // nothing, the selection stays empty and the command ends quietly below.
    if (m_frm) mdlFunctions::FlexGridGetSelectedConcentrateurs(m_frm->msgConcentrateurs, selection, errors);
    // The collection counts from 1. When several rows are selected, only the first one is opened.
    const auto first = selection.ItemAt(1);
    if (!first) return true;
    return gMyFrmConcentrateur()->OpenWindow(errors, first);
}

// One question covers the whole selection, then the concentrators are deleted one by one. A
// refusal turns the result to false but does not stop the others: with three selected and the
// second refused, the first and third are gone and the command returns false.
bool frmParametersConcentrateurs::cmdDelConcentrateurClick(colErreurs& errors)
{
    if (!m_frm) return false;
    bool result = true;
    colConcentrateurs selection;
    if (!mdlFunctions::FlexGridGetSelectedConcentrateurs(m_frm->msgConcentrateurs, selection, errors)) {
        // A failed read skips the question and the deletions, but the buttons and the pointer are
        // still set at the end.
        result = false;
    } else if (selection.Count() > 0 &&
               platform::prompts().MsgBox(mdlResources::GetResString(kTextConfirmDelete),
                                          platform::vbOKCancel | platform::vbQuestion,
                                          mdlResources::GetResString(sharedtexts::kConfirmation)) ==
                   platform::vbOK) {
        SetMousePointer(kHourglass);
        // The loop walks the local selection, so taking entries out of the global collection does
        // not disturb it.
        for (const auto& concentrator : selection.NewEnum()) {
            // A concentrator that still heads a path is refused (text 2006) and stays.
            if (!mdlDatabaseFunctions::ConcentrateurRemove(concentrator, errors)) {
                // The database still holds this concentrator, so its entry in the model and its
                // tree node must stay too.
                result = false;
                continue;
            }
            // The model collection is addressed by the plain decimal id, while the tree needs the
            // key built by MakeCollectionKey. The two are not interchangeable.
            const QString id = QString::number(concentrator->lngEquipementId);
            mdlFunctions::Concentrateurs()->Remove(id);
            m_frm->treEquipements->Remove(
                mdlCollectionsFunctions::MakeCollectionKey(concentrator->lngEquipementId));
            colErreurs clickErrors;
            // Moves the tree to its first root once the node is gone. Errors of this click go to a
            // list of their own and do not change the command's result.
            frmParametersTree::NodeClickOn(m_frm, m_frm->treEquipements->FirstRoot(), clickErrors);
        }
        // The grids are redrawn even when some deletions were refused. The first failing step
        // skips the ones after it.
        if (!mdlFunctions::FlexGridClearBackColor(m_frm->msgConcentrateurs, errors) ||
            !GridOperationsOf().DisplayAllConcentrateurs(m_frm, errors) ||
            !GridOperationsOf().DisplayAllRootsNodarras(m_frm, errors))
            result = false;
    }
    // Reached after a cancelled question as well, so the buttons match the selection on each way
    // through the command.
    mdlScreenFunctions::InitBtnConcentrateurState(m_frm, errors);
    SetMousePointer(kDefaultPointer);
    return result;
}

frmConcentrateur* frmParametersConcentrateurs::gMyFrmConcentrateur()
{
    // The window is made and connected once, then reused. Connecting again on a later call would
    // run the store handler twice for one OK.
    if (!m_frmConcentrateur) {
        m_frmConcentrateur = new frmConcentrateur(m_frm);
        connect(m_frmConcentrateur, &frmConcentrateur::evtCloseWindow, this,
                [this](bool& isNew, std::shared_ptr<clsConcentrateur>& concentrator) {
                    // The event carries references, but the handler takes the flag by value and
                    // the pointer as const, so it cannot change the window's own variables.
                    gMyFrmConcentrateur_evtCloseWindow(isNew, concentrator);
                });
    }
    return m_frmConcentrateur;
}

// Stores the result in a fixed order: database, model collection for a new object, grids and tree,
// and the closing of the window last. Each step needs the success of those before it, so after a
// failure the errors are shown and the window is not closed here.
void frmParametersConcentrateurs::gMyFrmConcentrateur_evtCloseWindow(
    bool isNew, const std::shared_ptr<clsConcentrateur>& concentrator)
{
    if (!m_frm) return;
    if (!concentrator) {
        showInvalidObject();
        return;
    }
    auto& concentrators = *mdlFunctions::Concentrateurs();
    colErreurs errors;
    bool ok = true;
    if (isNew) {
        // The id is tested before anything is written, so a duplicate leaves both the database and
        // the collection untouched.
        if (concentrators.ItemById(concentrator->lngEquipementId)) {
            showInvalidObject();
            return;
        }
        vb::Err err;
        ok = mdlDatabaseFunctions::ConcentrateursAddNew(concentrator, errors);
        // The object joins the collection only once the database has accepted it.
        if (ok && !concentrators.Insert(concentrator, &err)) {
            errors.AddRuntime(err, kModule, QStringLiteral("gMyFrmConcentrateur_evtCloseWindow"));
            ok = false;
        }
    } else {
        // An edit writes the database only; the collection gets no new entry.
        ok = mdlDatabaseFunctions::ConcentrateurUpdate(concentrator, errors);
    }
    ok = ok && GridOperationsOf().DisplayAllConcentrateurs(m_frm, errors) &&
         GridOperationsOf().DisplayAllRootsNodarras(m_frm, errors) &&
         mdlTreeViewFonctions::TreeViewActiveNode(m_frm->treEquipements->SelectedItem(), errors);
    if (ok && !isNew) ok = mdlScreenFunctions::InitBtnConcentrateurState(m_frm, errors);
    ok = ok && gMyFrmConcentrateur()->CloseWindow(errors);
    if (!ok) core::ShowErrors(errors);
}
