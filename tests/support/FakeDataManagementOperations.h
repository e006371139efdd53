#pragma once
// Stands in for the data-management slice of the main window's operations: each call is listed; a
// name in failing adds a record and fails; the test may run something while the panels unload.
#include "FakeOperationsLog.h"

#include "mainwindow/DataManagementOperations.h"

#include <functional>

namespace testsupport {

class FakeDataManagementOperations : public DataManagementOperations
{
public:
    explicit FakeDataManagementOperations(FakeOperationsLog& log) : m_log(log) {}

    void UnloadDataManagement(frmParameters*) override
    {
        m_log.calls.append(QStringLiteral("UnloadDataManagement"));
        if (duringUnloadDataManagement) duringUnloadDataManagement();
    }
    bool InitializeDataManagement(frmParameters*, colErreurs& errors) override
    {
        return !m_log.fails("InitializeDataManagement", errors);
    }
    bool ReloadDataManagement(frmParameters*, colErreurs& errors) override
    {
        return !m_log.fails("ReloadDataManagement", errors);
    }

    std::function<void()> duringUnloadDataManagement;

protected:
    FakeOperationsLog& m_log;
};

} // namespace testsupport
