/*
 * Opens the property window of one device on the main window held in m_frm, by two routes.
 * Concentrators and end modules go through the table that DeviceWindowOperationsOf() returns,
 * while repeaters and hubs go to a window reached through an attached lists or panel object. The
 * bool from the window or table is passed back unchanged.
 */
#include "app/PropertyWindowOpenerForwarder.h"

#include "core/colErreurs.h"
#include "dialogs/frmNodarra.h"
#include "dialogs/frmParametersNodarras.h"
#include "mainwindow/DeviceWindowOperations.h"
#include "mainwindow/frmParameters.h"
#include "model/clsConcentrateur.h"
#include "model/clsModuleFinal.h"
#include "model/clsNodarraDB.h"
#include "model/clsRepeteur.h"
#include "network/frmParametersLists.h"
#include "network/frmRepeteur.h"

PropertyWindowOpenerForwarder::PropertyWindowOpenerForwarder(frmParameters* frm) : m_frm(frm) {}

bool PropertyWindowOpenerForwarder::OpenConcentrateur(colErreurs& errors,
                                                      const std::shared_ptr<clsConcentrateur>& concentrator)
{
    return DeviceWindowOperationsOf().ConcentrateurOpenWindow(m_frm, errors, concentrator);
}

bool PropertyWindowOpenerForwarder::OpenRepeteur(colErreurs& errors,
                                                 const std::shared_ptr<clsRepeteur>& repeater)
{
    frmParametersLists* lists = frmParametersLists::Attach(m_frm);
    // Without the lists object there is no repeater window to reach, so an object-not-set record
    // goes into errors before false is returned.
    if (!lists) {
        errors.AddRuntime(vb::makeErr(vb::errObjectNotSet), QStringLiteral("frmParameters"),
                          QStringLiteral("OpenRepeteur"));
        return false;
    }
    return lists->gMyFrmRepeteur()->OpenWindow(errors, repeater);
}

bool PropertyWindowOpenerForwarder::OpenModuleFinal(colErreurs& errors, const ObjectRef& parent,
                                                    const std::shared_ptr<clsModuleFinal>& module)
{
    return DeviceWindowOperationsOf().ModuleFinalOpenWindow(m_frm, errors, parent, module);
}

bool PropertyWindowOpenerForwarder::OpenNodarra(colErreurs& errors, const ObjectRef& parent,
                                                const std::shared_ptr<clsNodarraDB>& hub)
{
    frmParametersNodarras* panel = frmParametersNodarras::Attach(m_frm);
    // The order of the tests matters: gMyFrmNodarra() is reached only through a non-null panel.
    // Both cases leave the same record, which does not tell which one was missing.
    if (!panel || !panel->gMyFrmNodarra()) {
        errors.AddRuntime(vb::makeErr(vb::errObjectNotSet), QStringLiteral("frmParameters"),
                          QStringLiteral("OpenNodarra"));
        return false;
    }
    return panel->gMyFrmNodarra()->OpenWindow(errors, parent, hub);
}
