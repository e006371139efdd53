#pragma once
// Stands in for the main window's whole table of operations: one fake a slice, sharing one list of
// calls and one set of failing names, installed for its own lifetime. A test replaces a slice by
// pointing the table at its own.
#include "FakeDataManagementOperations.h"
#include "FakeDeviceWindowOperations.h"
#include "FakeGridOperations.h"
#include "FakeInterchangeOperations.h"
#include "FakeNetworkOperations.h"
#include "FakeOperationsLog.h"
#include "FakeSynchronizationOperations.h"
#include "InstalledSeam.h"

#include "mainwindow/MainWindowOperations.h"

namespace testsupport {

class FakeMainWindowOperations
{
public:
    FakeMainWindowOperations() = default;
    FakeMainWindowOperations(const FakeMainWindowOperations&) = delete;
    FakeMainWindowOperations& operator=(const FakeMainWindowOperations&) = delete;

    FakeOperationsLog log;
    // Every call of every slice, in order, and the calls that fail.
    QStringList& calls = log.calls;
    QSet<QString>& failing = log.failing;

    FakeNetworkOperations network{log};
    FakeGridOperations grids{log};
    FakeDataManagementOperations dataManagement{log};
    FakeDeviceWindowOperations deviceWindows{log};
    FakeInterchangeOperations interchange{log};
    FakeSynchronizationOperations synchronization{log};
    MainWindowOperations table{&network,       &grids,       &dataManagement,
                               &deviceWindows, &interchange, &synchronization};

private:
    InstalledSeam<MainWindowOperations> m_installed{&table};
};

} // namespace testsupport
