#pragma once
// Stands in for the synchronization slice of the main window's operations: the wizard's unloading
// is listed (named in failing, it gives its error).
#include "FakeOperationsLog.h"

#include "mainwindow/SynchronizationOperations.h"

namespace testsupport {

class FakeSynchronizationOperations : public SynchronizationOperations
{
public:
    explicit FakeSynchronizationOperations(FakeOperationsLog& log) : m_log(log) {}

    bool UnloadSynchronizationWizard(frmParameters*, vb::Err* err) override
    {
        return m_log.unload("UnloadSynchronizationWizard", err);
    }

protected:
    FakeOperationsLog& m_log;
};

} // namespace testsupport
