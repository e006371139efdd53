/*
 * Passes the requests to empty and to reload the in-memory network on to the main window, after
 * one shared check that the window still exists.
 */
#include "mainwindow/MemoryReloadMainWindow.h"

#include "core/colErreurs.h"
#include "mainwindow/frmParameters.h"
#include "platform/VbError.h"

MemoryReloadMainWindow::MemoryReloadMainWindow(frmParameters* frm) : m_frm(frm) {}

bool MemoryReloadMainWindow::windowThere(colErreurs& errors, const char* procedure) const
{
    if (m_frm) return true;
    errors.AddRuntime(vb::makeErr(vb::errObjectNotSet), QStringLiteral("MemoryReloadMainWindow"),
                      QString::fromLatin1(procedure));
    return false;
}

bool MemoryReloadMainWindow::ClearMemory(colErreurs& errors)
{
    // The check must stand first: && then skips the call through a null pointer.
    return windowThere(errors, "ClearMemory") && m_frm->ClearMemory(errors);
}

bool MemoryReloadMainWindow::ReloadMemory(colErreurs& errors)
{
    return windowThere(errors, "ReloadMemory") && m_frm->ReloadMemory(errors);
}
