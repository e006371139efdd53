/*
 * Carries out the clicks, grid events and radio reads of the device panels and turns their
 * failures into error windows. RunToolbarCommand, GridClick and GridDblClick each make a list for
 * one event and show it on failure. RunShowingList instead works on the caller's list and shows it
 * inside the radio guard, and ShowReadValues runs on top of it. Apart from these, GridMouseMove
 * leaves the pointer position in globals of mdlFunctions.
 */
#include "dialogs/PanelCommands.h"

#include "core/ErrorDisplay.h"
#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlMain.h"
#include "core/mdlResources.h"
#include "database/ModuleFinalWriters.h"
#include "dialogs/frmDisplayValues.h"
#include "grids/core/mdlFunctionsGridSelection.h"
#include "mainwindow/GridOperations.h"
#include "mainwindow/frmParameters.h"
#include "model/clsCheminReseau.h"
#include "model/clsModuleFinal.h"
#include "model/colCheminReseaux.h"
#include "model/mdlFunctions.h"
#include "network/GridFillers.h"
#include "platform/Clock.h"
#include "platform/PromptService.h"
#include "platform/Vb.h"
#include "radio/RadioCommandGuard.h"
#include "radio/mdlGlobalVars.h"

#include <cmath>

namespace dialogs {

bool RunToolbarCommand(bool refusedWhilePolling, const std::function<bool(colErreurs&)>& command)
{
    // Tested before the list exists, so a refusal adds no record. With the flag False the polling
    // state is not even asked.
    if (refusedWhilePolling && !mdlGlobalVars::IsPeriodicPollingStopped(true)) return false;
    colErreurs errors;
    if (command(errors)) return true;
    // A command may fail without leaving a record; the count keeps an empty error window from
    // opening.
    if (errors.Count() > 0) core::ShowErrors(errors);
    return false;
}

void GridClick(frmParameters* frm, platform::FlexGrid* grid, bool (*refresh)(frmParameters*, colErreurs&))
{
    if (!frm) return;
    colErreurs errors;
    // A failed click skips refresh, so the panel's buttons stay as they were.
    if (!mdlFunctions::FlexGridClick(grid, errors) || !refresh(frm, errors)) {
        if (errors.Count() > 0) core::ShowErrors(errors);
    }
}

void GridDblClick(platform::FlexGrid* grid)
{
    colErreurs errors;
    if (!GridOperationsOf().FlexGridDblClick(grid, errors) && errors.Count() > 0) core::ShowErrors(errors);
}

void GridMouseMove(float x, float y)
{
    // lrint follows the current rounding mode, by default half to even: 2.5 gives 2 and 3.5 gives
    // 4.
    mdlFunctions::GridMouseX = qint32(std::lrint(x));
    mdlFunctions::GridMouseY = qint32(std::lrint(y));
}

bool Confirmed(qint32 question)
{
    return platform::prompts().MsgBox(
               mdlResources::GetResString(question), platform::vbOKCancel | platform::vbQuestion,
               mdlResources::GetResString(sharedtexts::kConfirmation)) == platform::vbOK;
}

void Inform(qint32 text)
{
    platform::prompts().MsgBox(mdlResources::GetResString(text), platform::vbInformation,
                               mdlMain::GetAppTitle());
}

bool RunShowingList(colErreurs& errors, const std::function<bool()>& steps)
{
    bool result = true;
    // The lambda answers True whatever the steps gave, so ran tells whether the guard let it run,
    // and the steps' own verdict travels in result.
    const bool ran = radioCommandGuard::Run([&] {
        result = steps();
        // The list is shown whenever it holds records, even after steps that succeeded.
        if (errors.Count() > 0) core::ShowErrors(errors);
        return true;
    });
    return ran && result;
}

bool ShowReadValues(frmParameters* frm, bool kind, const std::function<bool(QString& text)>& read,
                    colErreurs& errors)
{
    return RunShowingList(errors, [&] {
        QString text;
        // Leaving here with True skips the value window, but the frame still shows records the
        // read put in errors.
        if (!frm || !read(text)) return true;
        frmDisplayValues& window = DisplayValues(frm);
        window.setText(text);
        return window.OpenWindow(kind, errors);
    });
}

frmDisplayValues& DisplayValues(frmParameters* frm)
{
    // A window made here becomes a direct child of frm, so the next call finds it again and Qt
    // deletes it with frm. frm must not be null.
    auto* window = frm->findChild<frmDisplayValues*>(QString(), Qt::FindDirectChildrenOnly);
    return window ? *window : *new frmDisplayValues(frm);
}

bool MarkTableModulesNotConfigured(frmParameters* frm, const std::shared_ptr<colCheminReseaux>& paths,
                                   colErreurs& errors)
{
    if (!frm || !paths) return true;
    bool result = true;
    frm->setMousePointer(kHourglass);
    // Read once before the loop, so the modules of one run carry the same date.
    const QString now = vb::FormatGeneralDate(platform::clock().Now());
    for (const auto& path : paths->NewEnum()) {
        // Paths ending in another kind of equipment, or in none, give null here and are passed
        // over.
        const auto module = std::dynamic_pointer_cast<clsModuleFinal>(path->GetEquipementFinalReal());
        if (!module) continue;
        module->blnConfMaj = false;
        module->strIdEquipement.clear();
        module->strDateConfMaj = now;
        if (mdlDatabaseFunctions::ModuleFinalUpdate(module, errors))
            module->blnHasChanged = false;
        else
            result = false;
    }
    frm->setMousePointer(kDefaultPointer);
    // The refill stands before result in the condition, so the grid is filled again even when a
    // store failed.
    return GridFillersOf().DisplayAllModulesFinaux(frm->msgFlowMeters, paths, errors) && result;
}

} // namespace dialogs
