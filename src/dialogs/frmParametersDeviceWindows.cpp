/*
 * Makes the end-module and repeater-mode windows on first request and connects their close events
 * at that moment. The holder is a named child of the main window, so repeated Attach calls return
 * the same one.
 */
#include "dialogs/frmParametersDeviceWindows.h"

#include "dialogs/frmModuleFinal.h"
#include "dialogs/frmRepeaterMode.h"
#include "mainwindow/frmParameters.h"
#include "model/clsModuleFinal.h"
#include "network/frmParametersLists.h"

namespace {

const char* const kObjectName = "frmParametersDeviceWindows";

} // namespace

frmParametersDeviceWindows::frmParametersDeviceWindows(frmParameters* frm) : QObject(frm), m_frm(frm)
{
    setObjectName(QLatin1String(kObjectName));
}

frmParametersDeviceWindows* frmParametersDeviceWindows::Attach(frmParameters* frm)
{
    if (!frm) return nullptr;
    // The name set in the constructor is what finds the holder again; changing one without the
    // other would create a new holder on each call.
    auto* windows =
        frm->findChild<frmParametersDeviceWindows*>(QLatin1String(kObjectName), Qt::FindDirectChildrenOnly);
    return windows ? windows : new frmParametersDeviceWindows(frm);
}

frmModuleFinal* frmParametersDeviceWindows::gMyFrmModuleFinal()
{
    // A QPointer turns null when its window is destroyed, so the next call makes and connects a
    // new one.
    if (!m_moduleFinal && m_frm) {
        m_moduleFinal = new frmModuleFinal(m_frm);
        frmParametersLists* lists = frmParametersLists::Attach(m_frm);
        connect(m_moduleFinal, &frmModuleFinal::evtCloseWindow, lists,
                &frmParametersLists::gMyFrmModuleFinal_evtCloseWindow);
    }
    return m_moduleFinal;
}

frmRepeaterMode* frmParametersDeviceWindows::gMyFrmRepeaterMode()
{
    if (!m_repeaterMode && m_frm) {
        m_repeaterMode = new frmRepeaterMode(m_frm);
        connect(m_repeaterMode, &frmRepeaterMode::evtCloseWindow, m_frm,
                &frmParameters::gMyFrmRepeaterMode_evtCloseWindow);
    }
    return m_repeaterMode;
}

void frmParametersDeviceWindows::UnloadRepeaterMode()
{
    if (!m_repeaterMode) return;
    frmRepeaterMode* window = m_repeaterMode;
    // Cleared before the deferred deletion, so an opening in between gets a new window instead of
    // the dying one.
    m_repeaterMode.clear();
    window->hide();
    window->deleteLater();
}
