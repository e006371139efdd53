#pragma once
// The data-management slice of the main window's operations as the panels attached to the main
// window answer it; src/app installs it at start-up.
#include "mainwindow/DataManagementOperations.h"

class DataManagementOperationsPanels : public DataManagementOperations
{
public:
    void UnloadDataManagement(frmParameters* frm) override;
    bool InitializeDataManagement(frmParameters* frm, colErreurs& errors) override;
    bool ReloadDataManagement(frmParameters* frm, colErreurs& errors) override;
    bool DeviceViewChangeLanguage(QWidget* view, colErreurs& errors) override;
};
