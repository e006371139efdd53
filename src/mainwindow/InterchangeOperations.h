#pragma once
// The XML interchange's slice of the main window's operations (MainWindowOperations.h),
// implemented in src/interchange.
#include "mainwindow/MainWindowOperations.h"

class frmParameters;

class InterchangeOperations
{
public:
    virtual ~InterchangeOperations();

    // The last XML import and export dates in their label.
    virtual void DisplayImportExportDates(frmParameters*)
    {
        operationmissing::Report("DisplayImportExportDates");
    }
    // The XML import and export window (one, made on first use and unloaded when it raises its
    // close event) shown modeless with the tab of that mode selected: 1 import, 2 XML export,
    // 3 TSV export; 0 (the toolbar) selects none. False, with records, when it cannot be opened.
    virtual bool OpenImportExport(frmParameters*, qint16, colErreurs& errors)
    {
        return operationmissing::Report(errors, "OpenImportExport");
    }
    // The window unloaded (the main window keeps its reference, the next opening loads it again);
    // False with the failure in err.
    virtual bool UnloadImportExport(frmParameters*, vb::Err* err)
    {
        return operationmissing::Report(err, "UnloadImportExport");
    }
};

// The installed slice, or the stand-in that reports that none is.
InterchangeOperations& InterchangeOperationsOf();
