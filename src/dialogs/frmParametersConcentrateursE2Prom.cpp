// frmParametersConcentrateurs: the commands that open the E2PROM read and write windows for the one
// selected concentrator. The window is modal and the radio-busy flag stays held until it closes.
#include "core/colErreurs.h"
#include "dialogs/frmParametersConcentrateurs.h"
#include "dialogs/frmReadE2Prom.h"
#include "dialogs/frmWriteE2Prom.h"
#include "mainwindow/frmParameters.h"
#include "radio/RadioCommandGuard.h"

namespace {

template <typename Window>
bool openE2PromWindow(frmParameters* frm, const std::shared_ptr<clsConcentrateur>& concentrator,
                      colErreurs& errors)
{
    Window window(frm);
    window.setConcentrateur(concentrator);
    return window.OpenWindow(errors);
}

} // namespace

bool frmParametersConcentrateurs::cmdReadE2promClick(colErreurs& errors)
{
    bool result = true;
    const bool ran = radioCommandGuard::Run([&] {
        if (const auto concentrator = SelectedConcentrateur(errors))
            result = openE2PromWindow<frmReadE2Prom>(m_frm, concentrator, errors);
        return true;
    });
    return ran && result;
}

bool frmParametersConcentrateurs::cmdWriteE2PromClick(colErreurs& errors)
{
    bool result = true;
    const bool ran = radioCommandGuard::Run([&] {
        if (const auto concentrator = SelectedConcentrateur(errors))
            result = openE2PromWindow<frmWriteE2Prom>(m_frm, concentrator, errors);
        return true;
    });
    return ran && result;
}
