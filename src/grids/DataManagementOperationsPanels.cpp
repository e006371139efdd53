/*
 * Passes data-management calls for a main window on to the panels object attached to it. Without
 * panels, initializing and reloading record an error and return false, while unloading does
 * nothing. A language change goes straight to the view and needs no panels.
 */
#include "grids/DataManagementOperationsPanels.h"

#include "core/colErreurs.h"
#include "grids/DataManagementViews.h"
#include "grids/frmParametersDataManagement.h"

namespace {

// The record names the calling procedure, and the constant false lets callers report and return in
// one statement.
bool noPanels(colErreurs& errors, const char* procedure)
{
    errors.AddRuntime(vb::makeErr(vb::errObjectNotSet), QStringLiteral("frmParameters"),
                      QString::fromLatin1(procedure));
    return false;
}

} // namespace

// The panels answer on the window given; the wiring attached them at start-up.
void DataManagementOperationsPanels::UnloadDataManagement(frmParameters* frm)
{
    if (frmParametersDataManagement* panels = frmParametersDataManagement::Attach(frm))
        panels->UnloadDataManagement();
}

bool DataManagementOperationsPanels::InitializeDataManagement(frmParameters* frm, colErreurs& errors)
{
    frmParametersDataManagement* panels = frmParametersDataManagement::Attach(frm);
    if (!panels) return noPanels(errors, "InitializeDataManagement");
    return panels->InitializeDataManagement(errors);
}

bool DataManagementOperationsPanels::ReloadDataManagement(frmParameters* frm, colErreurs& errors)
{
    frmParametersDataManagement* panels = frmParametersDataManagement::Attach(frm);
    if (!panels) return noPanels(errors, "ReloadDataManagement");
    // True only says that the panels were reached; problems of the reload itself are left to
    // errors.
    panels->ReloadDataManagement(errors);
    return true;
}

// The views implement the panels' view interface; a widget that is none has no captions here.
bool DataManagementOperationsPanels::DeviceViewChangeLanguage(QWidget* view, colErreurs& errors)
{
    // The cast also gives null for a null view, which is then reported in the same way.
    auto* deviceView = dynamic_cast<DMView*>(view);
    if (!deviceView) return noPanels(errors, "DeviceViewChangeLanguage");
    deviceView->ChangeLanguage();
    return true;
}
