#pragma once
// Stands in for the interchange slice of the main window's operations: the modes the XML window is
// opened in are kept, the dates' label is only listed, and an opening or unloading named in failing
// fails.
#include "FakeOperationsLog.h"

#include "mainwindow/InterchangeOperations.h"

#include <QList>

namespace testsupport {

class FakeInterchangeOperations : public InterchangeOperations
{
public:
    explicit FakeInterchangeOperations(FakeOperationsLog& log) : m_log(log) {}

    void DisplayImportExportDates(frmParameters*) override
    {
        m_log.calls.append(QStringLiteral("DisplayImportExportDates"));
    }
    bool OpenImportExport(frmParameters*, qint16 mode, colErreurs& errors) override
    {
        importExportModes.append(mode);
        return !m_log.fails("OpenImportExport", errors);
    }
    bool UnloadImportExport(frmParameters*, vb::Err* err) override
    {
        return m_log.unload("UnloadImportExport", err);
    }

    QList<qint16> importExportModes;

protected:
    FakeOperationsLog& m_log;
};

} // namespace testsupport
