// frmParametersNodarras: the radio maintenance commands of the hub panel, each for exactly one
// selected hub under the radio-command guard. The read, write and clock commands show their own
// error list at their end, while the radio-busy flag is still held; the table erase leaves its
// list to the toolbar.
#include "core/colErreurs.h"
#include "dialogs/DialogTexts.h"
#include "dialogs/PanelCommands.h"
#include "dialogs/frmParametersNodarras.h"
#include "mainwindow/frmParameters.h"
#include "model/clsNodarraDB.h"
#include "model/colCheminReseaux.h"
#include "radio/RadioCommandGuard.h"
#include "radio/mdlVyxComNodarra.h"
#include "radio/mdlVyxComRemove.h"

namespace {

constexpr qint32 kTextDateWritten = 30011;
constexpr qint32 kTextParametersWritten = 30012;

} // namespace

bool frmParametersNodarras::cmdReadNQZParametersClick(colErreurs& errors)
{
    return dialogs::ShowReadValues(
        m_frm, false,
        [&](QString& text) {
            const auto hub = SelectedNodarra(errors);
            return hub && mdlVyxCom::ReadNQZParameters(hub, text, errors);
        },
        errors);
}

bool frmParametersNodarras::cmdWriteNQZParametersClick(colErreurs& errors)
{
    return dialogs::RunShowingList(errors, [&] {
        // Asked before the selection is read, so also when no single hub is selected.
        if (!dialogs::Confirmed(dialogtexts::kConfirmAddParameters)) return true;
        const auto hub = SelectedNodarra(errors);
        if (hub && mdlVyxCom::WriteNQZParameters(hub, errors)) dialogs::Inform(kTextParametersWritten);
        return true;
    });
}

bool frmParametersNodarras::cmdUpdateNQZDateTimeClick(colErreurs& errors)
{
    return dialogs::RunShowingList(errors, [&] {
        const auto hub = SelectedNodarra(errors);
        if (hub && mdlVyxCom::UpdateNQZDate(hub, errors)) dialogs::Inform(kTextDateWritten);
        return true;
    });
}

bool frmParametersNodarras::cmdDelNQZTableClick(colErreurs& errors)
{
    bool result = true;
    const bool ran = radioCommandGuard::Run([&] {
        if (!dialogs::Confirmed(dialogtexts::kConfirmDeleteTable)) return true;
        const auto hub = SelectedNodarra(errors);
        if (!hub) return true;
        if (!mdlVyxCom::EraseNQZNetworkTable(hub, errors)) {
            result = false;
            return true;
        }
        // The end modules of the hub's paths are no longer in its table; a hub that heads no path
        // leaves the modules and their grid alone.
        if (hub->CheminsReseaux && hub->CheminsReseaux->Count() > 0 &&
            !dialogs::MarkTableModulesNotConfigured(m_frm, hub->CheminsReseaux, errors))
            result = false;
        return true;
    });
    return ran && result;
}
