#pragma once
// The interchange slice of the main window's operations as the XML window answers it: one window,
// made on first use and unloaded when it raises its close event; src/app installs it at start-up.
#include "mainwindow/InterchangeOperations.h"

namespace mdlImportExportXML {
// The main window's line of the last import's and export's dates.
void DisplayImportExportDates(frmParameters* frm);
} // namespace mdlImportExportXML

class InterchangeOperationsXml : public InterchangeOperations
{
public:
    void DisplayImportExportDates(frmParameters* frm) override;
    bool OpenImportExport(frmParameters* frm, qint16 mode, colErreurs& errors) override;
    bool UnloadImportExport(frmParameters* frm, vb::Err* err) override;
};
