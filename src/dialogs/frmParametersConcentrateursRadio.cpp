// frmParametersConcentrateurs: the radio maintenance commands of the concentrator panel. Each runs
// under the radio-command guard; all but the network-table erase show their own error list at
// their end, while the radio-busy flag is still held.
#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "core/mdlMain.h"
#include "core/mdlResources.h"
#include "database/ModuleFinalWriters.h"
#include "dialogs/frmDisplayValues.h"
#include "dialogs/frmParametersConcentrateurs.h"
#include "mainwindow/MainWindowOperations.h"
#include "mainwindow/frmParameters.h"
#include "model/clsCheminReseau.h"
#include "model/clsConcentrateur.h"
#include "model/clsModuleFinal.h"
#include "model/colCheminReseaux.h"
#include "model/colConcentrateurs.h"
#include "network/GridFillers.h"
#include "platform/Clock.h"
#include "platform/PromptService.h"
#include "platform/Vb.h"
#include "radio/RadioCommandGuard.h"
#include "radio/mdlVyxComClock.h"
#include "radio/mdlVyxComErrorTable.h"
#include "radio/mdlVyxComMode.h"
#include "radio/mdlVyxComParameters.h"
#include "radio/mdlVyxComRemove.h"

#include <QCoreApplication>

namespace {

constexpr qint32 kTextConfirmation = 3001;
constexpr qint32 kTextConfirmTable = 3005;
constexpr qint32 kTextConfirmParameters = 3006;
constexpr qint32 kTextConfirmMode = 20881;
constexpr qint32 kTextModeChanged = 20882;
constexpr qint32 kTextClockSet = 30009;

constexpr qint32 kHourglass = 11;
constexpr qint32 kDefaultPointer = 0;

bool confirmed(qint32 question)
{
    return platform::prompts().MsgBox(mdlResources::GetResString(question),
                                      platform::vbOKCancel | platform::vbQuestion,
                                      mdlResources::GetResString(kTextConfirmation)) == platform::vbOK;
}

void inform(qint32 text)
{
    platform::prompts().MsgBox(mdlResources::GetResString(text), platform::vbInformation,
                               mdlMain::GetAppTitle());
}

// The guarded frame of a command that shows its own list: the steps' result, the list shown
// while the flag is still held; False at once, nothing shown, while the radio is busy.
bool runShowingList(colErreurs& errors, const std::function<bool()>& steps)
{
    bool result = true;
    const bool ran = radioCommandGuard::Run([&] {
        result = steps();
        if (errors.Count() > 0) core::ShowErrors(errors);
        return true;
    });
    return ran && result;
}

} // namespace

bool frmParametersConcentrateurs::ShowValues(bool kind,
                                             bool (*read)(const std::shared_ptr<clsConcentrateur>&, QString&,
                                                          colErreurs&),
                                             colErreurs& errors)
{
    return runShowingList(errors, [&] {
        const auto concentrator = SelectedConcentrateur(errors);
        if (!concentrator) return true;
        QString text;
        if (!read(concentrator, text, errors)) return true;
        frmDisplayValues& window = DisplayValues();
        window.setText(text);
        return window.OpenWindow(kind, errors);
    });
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
    return runShowingList(errors, [&] {
        const auto concentrator = SelectedConcentrateur(errors);
        if (!concentrator || !confirmed(kTextConfirmParameters)) return true;
        QCoreApplication::processEvents();
        // The write shows its own progress and outcome; a failure leaves its records.
        mdlVyxCom::WriteParameters(concentrator, errors);
        return true;
    });
}

bool frmParametersConcentrateurs::cmdChangeModeClick(colErreurs& errors)
{
    return runShowingList(errors, [&] {
        if (!confirmed(kTextConfirmMode)) return true;
        const auto concentrator = SelectedConcentrateur(errors);
        if (concentrator && mdlVyxCom::ChangeMode(concentrator, errors)) inform(kTextModeChanged);
        return true;
    });
}

bool frmParametersConcentrateurs::cmdUpdateTimeClick(colErreurs& errors)
{
    return runShowingList(errors, [&] {
        colConcentrateurs selection;
        if (m_frm)
            OperationsOf().FlexGridGetSelectedConcentrateurs(m_frm->msgConcentrateurs, selection, errors);
        if (mdlVyxCom::UpdateConcentratorDate(selection, errors)) inform(kTextClockSet);
        return true;
    });
}

bool frmParametersConcentrateurs::cmdDelTableClick(colErreurs& errors)
{
    bool result = true;
    const bool ran = radioCommandGuard::Run([&] {
        if (!confirmed(kTextConfirmTable)) return true;
        const auto concentrator = SelectedConcentrateur(errors);
        if (!concentrator) return true;
        if (!mdlVyxCom::EraseNetworkTable(concentrator, errors)) {
            result = false;
            return true;
        }
        if (!concentrator->CheminsReseaux) return true;
        // The modules of the table are no longer configured in the concentrator.
        SetMousePointer(kHourglass);
        const QString now = vb::FormatGeneralDate(platform::clock().Now());
        for (const auto& path : concentrator->CheminsReseaux->NewEnum()) {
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
        SetMousePointer(kDefaultPointer);
        if (!m_frm || !GridFillersOf().DisplayAllModulesFinaux(m_frm->msgFlowMeters,
                                                               concentrator->CheminsReseaux, errors))
            result = false;
        return true;
    });
    return ran && result;
}
