#pragma once
// The data-management panels' slice of the main window's operations (MainWindowOperations.h),
// implemented in src/grids.
#include "mainwindow/MainWindowOperations.h"

class QWidget;
class frmParameters;

class DataManagementOperations
{
public:
    virtual ~DataManagementOperations();

    // Every view unloaded but the first of each array.
    virtual void UnloadDataManagement(frmParameters*) { operationmissing::Report("UnloadDataManagement"); }
    // Every paired end module added to the panel of its family.
    virtual bool InitializeDataManagement(frmParameters*, colErreurs& errors)
    {
        return operationmissing::Report(errors, "InitializeDataManagement");
    }
    // The end modules reloaded with the panels' filter and the panels refilled.
    virtual bool ReloadDataManagement(frmParameters*, colErreurs& errors)
    {
        return operationmissing::Report(errors, "ReloadDataManagement");
    }
    // A device view's captions and tool tips again in the current language.
    virtual bool DeviceViewChangeLanguage(QWidget*, colErreurs& errors)
    {
        return operationmissing::Report(errors, "DeviceViewChangeLanguage");
    }
};

// The installed slice, or the stand-in that reports that none is.
DataManagementOperations& DataManagementOperationsOf();
