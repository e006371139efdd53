#include "mainwindow/MemoryReloadMainWindow.h"

#include "core/colErreurs.h"
#include "mainwindow/frmParameters.h"
#include "platform/VbError.h"

MemoryReloadMainWindow::MemoryReloadMainWindow(frmParameters* frm) : m_frm(frm) {}

bool MemoryReloadMainWindow::ReloadMemory(colErreurs& errors)
{
    if (m_frm) return m_frm->ReloadMemory(errors);
    errors.AddRuntime(vb::makeErr(vb::errObjectNotSet), QStringLiteral("frmParameters"),
                      QStringLiteral("ReloadMemory"));
    return false;
}
