// frmParametersConcentrateurs: the radio maintenance commands of the concentrator panel. Each runs
// under the radio-command guard; all but the network-table erase show their own error list at
// their end, while the radio-busy flag is still held.
#include "core/colErreurs.h"
#include "dialogs/DialogTexts.h"
#include "dialogs/PanelCommands.h"
#include "dialogs/frmParametersConcentrateurs.h"
#include "grids/core/mdlFunctionsGridReaders.h"
#include "mainwindow/frmParameters.h"
#include "model/clsConcentrateur.h"
#include "model/colConcentrateurs.h"
#include "radio/RadioCommandGuard.h"
#include "radio/mdlVyxComClock.h"
#include "radio/mdlVyxComErrorTable.h"
#include "radio/mdlVyxComMode.h"
#include "radio/mdlVyxComParameters.h"
#include "radio/mdlVyxComRemove.h"

#include <QCoreApplication>

namespace {

constexpr qint32 kTextConfirmMode = 20881;
constexpr qint32 kTextModeChanged = 20882;
constexpr qint32 kTextClockSet = 30009;

using dialogs::Confirmed;
using dialogs::Inform;
using dialogs::RunShowingList;

} // namespace

// Shared body of the two read commands: they differ only in the kind flag and in the radio
// function passed as read.
bool frmParametersConcentrateurs::ShowValues(bool kind,
                                             bool (*read)(const std::shared_ptr<clsConcentrateur>&, QString&,
                                                          colErreurs&),
                                             colErreurs& errors)
{
    return dialogs::ShowReadValues(
        m_frm, kind,
        [&](QString& text) {
            // The selection is looked up when ShowReadValues calls this function, not before.
            // Without a concentrator it reports failure and read is not called.
            const auto concentrator = SelectedConcentrateur(errors);
            return concentrator && read(concentrator, text, errors);
        },
        errors);
}

bool frmParametersConcentrateurs::cmdReadParametersClick(colErreurs& errors)
{
    return ShowValues(false, mdlVyxCom::ReadParameters, errors);
}

bool frmParametersConcentrateurs::cmdReadErrorTableClick(colErreurs& errors)
{
    return ShowValues(true, mdlVyxCom::ReadErrorTable, errors);
}

bool frmParametersConcentrateurs::cmdWriteParametersClick(colErreurs& errors)
{
    // The body returns true after a cancel, a missing selection and a failed write alike. What
    // went wrong travels in errors.
    return RunShowingList(errors, [&] {
        const auto concentrator = SelectedConcentrateur(errors);
        // The concentrator is looked up first, so the question is not asked when there is none to
        // write to.
        if (!concentrator || !Confirmed(dialogtexts::kConfirmAddParameters)) return true;
        // Lets Qt handle waiting events, such as repainting where the question stood, before the
        // write begins.
        QCoreApplication::processEvents();
        // The write shows its own progress and outcome; a failure leaves its records.
        mdlVyxCom::WriteParameters(concentrator, errors);
        return true;
    });
}

bool frmParametersConcentrateurs::cmdChangeModeClick(colErreurs& errors)
{
    return RunShowingList(errors, [&] {
        // Here the question comes before the lookup, so a cancel leaves the selection unread.
        if (!Confirmed(kTextConfirmMode)) return true;
        const auto concentrator = SelectedConcentrateur(errors);
        // The message appears only when the mode change succeeded; otherwise the error list has to
        // tell the outcome.
        if (concentrator && mdlVyxCom::ChangeMode(concentrator, errors)) Inform(kTextModeChanged);
        return true;
    });
}

bool frmParametersConcentrateurs::cmdUpdateTimeClick(colErreurs& errors)
{
    return RunShowingList(errors, [&] {
        colConcentrateurs selection;
        // This command takes every selected concentrator, not a single one. The read's result is
        // not tested, so an empty selection is passed on as well.
        if (m_frm)
            mdlFunctions::FlexGridGetSelectedConcentrateurs(m_frm->msgConcentrateurs, selection, errors);
        if (mdlVyxCom::UpdateConcentratorDate(selection, errors)) Inform(kTextClockSet);
        return true;
    });
}

// Two outcomes are kept apart: ran comes from the guard, result from the erase and the marking.
// The body itself always returns true, so a failure inside it is seen only through result. A
// cancelled question leaves result true.
bool frmParametersConcentrateurs::cmdDelTableClick(colErreurs& errors)
{
    bool result = true;
    const bool ran = radioCommandGuard::Run([&] {
        if (!Confirmed(dialogtexts::kConfirmDeleteTable)) return true;
        const auto concentrator = SelectedConcentrateur(errors);
        if (!concentrator) return true;
        // The erase must succeed before the modules are marked. Marked earlier, they would count
        // as not configured while the concentrator still had them in its table.
        if (!mdlVyxCom::EraseNetworkTable(concentrator, errors)) {
            result = false;
            return true;
        }
        if (!dialogs::MarkTableModulesNotConfigured(m_frm, concentrator->CheminsReseaux, errors))
            result = false;
        return true;
    });
    return ran && result;
}
