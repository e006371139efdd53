/*
 * Turns toolbar clicks of the concentrator panel into command calls and passes the grid's events
 * on to the shared dialogs helpers. A click goes through ButtonClick, which finds the key in a
 * table of member functions and gives the match to RunToolbarCommand with its polling rule. The
 * panel keeps no copy of the selection: SelectedConcentrateur reads it from the grid at the moment
 * a command asks. Attach must be used to obtain the panel, because it finds an existing one by
 * object name before creating another.
 */
#include "dialogs/frmParametersConcentrateurs.h"

#include "core/colErreurs.h"
#include "dialogs/PanelCommands.h"
#include "dialogs/frmDisplayValues.h"
#include "grids/core/mdlFunctionsGridReaders.h"
#include "mainwindow/frmParameters.h"
#include "mainwindow/mdlScreenFunctionsMainWindow.h"
#include "model/colConcentrateurs.h"
#include "model/mdlFunctions.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Toolbar.h"

namespace {

using Command = bool (frmParametersConcentrateurs::*)(colErreurs&);

// The toolbar's commands by button key, and whether periodic polling refuses them.
const struct
{
    const char* key;
    // A pointer to a member function, called on the panel that received the click. A new command
    // needs the signature of Command and a row here, otherwise its button does nothing.
    Command run;
    bool refusedWhilePolling;
} kCommands[] = {
    {"cmdNewConcentrateurs", &frmParametersConcentrateurs::cmdNewConcentrateursClick, true},
    {"cmdDelConcentrateur", &frmParametersConcentrateurs::cmdDelConcentrateurClick, true},
    {"cmdProperties", &frmParametersConcentrateurs::cmdDisplayConcentratorProperties, false},
    {"cmdDelTable", &frmParametersConcentrateurs::cmdDelTableClick, false},
    {"cmdWriteParameters", &frmParametersConcentrateurs::cmdWriteParametersClick, false},
    {"cmdReadParameters", &frmParametersConcentrateurs::cmdReadParametersClick, false},
    {"cmdReadErrorTable", &frmParametersConcentrateurs::cmdReadErrorTableClick, false},
    {"cmdReadE2prom", &frmParametersConcentrateurs::cmdReadE2promClick, false},
    {"cmdWriteE2Prom", &frmParametersConcentrateurs::cmdWriteE2PromClick, false},
    {"cmdChangeMode", &frmParametersConcentrateurs::cmdChangeModeClick, true},
    {"cmdDownloadBDModules", &frmParametersConcentrateurs::cmdDownloadBDModulesClick, true},
    {"cmdUpdateTime", &frmParametersConcentrateurs::cmdUpdateTimeClick, true},
};

// The constructor sets this name and Attach searches for it. If the two differed, Attach would
// create another panel on each call.
const char* const kObjectName = "frmParametersConcentrateurs";

} // namespace

frmParametersConcentrateurs::frmParametersConcentrateurs(frmParameters* frm) : QObject(frm), m_frm(frm)
{
    setObjectName(QLatin1String(kObjectName));
}

frmParametersConcentrateurs* frmParametersConcentrateurs::Attach(frmParameters* frm)
{
    if (!frm) return nullptr;
    // The search covers direct children only, which is enough because the constructor makes the
    // window the panel's parent. That parent link also deletes the panel with the window.
    auto* panel =
        frm->findChild<frmParametersConcentrateurs*>(QLatin1String(kObjectName), Qt::FindDirectChildrenOnly);
    return panel ? panel : new frmParametersConcentrateurs(frm);
}

void frmParametersConcentrateurs::tlbConcentrateurs_ButtonClick(platform::ToolbarButton* button)
{
    if (button) ButtonClick(button->Key());
}

void frmParametersConcentrateurs::ButtonClick(const QString& key)
{
    for (const auto& command : kCommands)
        if (key == QLatin1String(command.key)) {
            dialogs::RunToolbarCommand(command.refusedWhilePolling,
                                       [&](colErreurs& errors) { return (this->*command.run)(errors); });
            // Keys are unique in the table, so the search ends at the first match; an unknown key
            // falls out of the loop without effect.
            return;
        }
}

void frmParametersConcentrateurs::msgConcentrateurs_Click()
{
    if (m_frm)
        dialogs::GridClick(m_frm, m_frm->msgConcentrateurs, mdlScreenFunctions::InitBtnConcentrateurState);
}

void frmParametersConcentrateurs::msgConcentrateurs_DblClick()
{
    if (m_frm) dialogs::GridDblClick(m_frm->msgConcentrateurs);
}

void frmParametersConcentrateurs::msgConcentrateurs_MouseMove(int, int, float x, float y)
{
    dialogs::GridMouseMove(x, y);
}

frmDisplayValues& frmParametersConcentrateurs::DisplayValues()
{
    return dialogs::DisplayValues(m_frm);
}

std::shared_ptr<clsConcentrateur> frmParametersConcentrateurs::SelectedConcentrateur(colErreurs& errors) const
{
    colConcentrateurs selection;
    if (!m_frm ||
        !mdlFunctions::FlexGridGetSelectedConcentrateurs(m_frm->msgConcentrateurs, selection, errors))
        return nullptr;
    // The collection counts from 1, so ItemAt(1) is the sole entry. With no row or two rows
    // selected the result is null and no error is added here, which lets cmdReadE2promClick end as
    // a success.
    return selection.Count() == 1 ? selection.ItemAt(1) : nullptr;
}

void frmParametersConcentrateurs::SetMousePointer(qint32 pointer)
{
    if (m_frm) m_frm->setMousePointer(pointer);
}
