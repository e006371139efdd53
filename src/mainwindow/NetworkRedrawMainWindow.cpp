/*
 * Redraws the main window's grids and sets the network-changed flags when the radio layer asks.
 * Both redraws go through the installed grid operations, after a shared check that records an
 * error when the window is gone.
 */
#include "mainwindow/NetworkRedrawMainWindow.h"

#include "core/colErreurs.h"
#include "mainwindow/GridOperations.h"
#include "mainwindow/frmParameters.h"
#include "mainwindow/mdlAnalyseNetwork.h"
#include "platform/VbError.h"

NetworkRedrawMainWindow::NetworkRedrawMainWindow(frmParameters* frm) : m_frm(frm) {}

bool NetworkRedrawMainWindow::windowThere(colErreurs& errors, const char* procedure) const
{
    if (m_frm) return true;
    errors.AddRuntime(vb::makeErr(vb::errObjectNotSet), QStringLiteral("NetworkRedrawMainWindow"),
                      QString::fromLatin1(procedure));
    return false;
}

bool NetworkRedrawMainWindow::DisplayAllConcentrateurs(colErreurs& errors)
{
    return windowThere(errors, "DisplayAllConcentrateurs") &&
           GridOperationsOf().DisplayAllConcentrateurs(m_frm, errors);
}

bool NetworkRedrawMainWindow::DisplayAllRootsNodarras(colErreurs& errors)
{
    return windowThere(errors, "DisplayAllRootsNodarras") &&
           GridOperationsOf().DisplayAllRootsNodarras(m_frm, errors);
}

void NetworkRedrawMainWindow::SetDMReloadPending(bool pending)
{
    // This flag belongs to the window, so it can only be set while the window exists.
    if (m_frm) m_frm->blnDMReloadPending = pending;
}

void NetworkRedrawMainWindow::SetNetworkChanged(bool changed)
{
    // This flag is a module-wide variable, so it is set even when no window exists.
    mdlAnalyseNetwork::NetworkChanged = changed;
}
