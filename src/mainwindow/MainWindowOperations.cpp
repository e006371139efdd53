#include "mainwindow/MainWindowOperations.h"

#include "core/colErreurs.h"
#include "mainwindow/DataManagementOperations.h"
#include "mainwindow/DeviceWindowOperations.h"
#include "mainwindow/GridOperations.h"
#include "mainwindow/InterchangeOperations.h"
#include "mainwindow/NetworkOperations.h"
#include "mainwindow/SynchronizationOperations.h"
#include "platform/ui/TreeView.h"

#include <cstdio>

namespace {

const QString kOperationsModule = QStringLiteral("MainWindowOperations");

vb::Err notInstalled()
{
    return vb::makeErr(vb::errObjectNotSet, QStringLiteral("No main window operations are installed"));
}

// The slice of the installed table, or a stand-in whose defaults report that none is.
template <typename Slice> Slice& installedSlice(Slice* MainWindowOperations::*slice)
{
    static Slice notInstalledSlice;
    const MainWindowOperations* table = MainWindowOperationsSeam::get();
    return table && table->*slice ? *(table->*slice) : notInstalledSlice;
}

} // namespace

namespace operationmissing {

bool Report(const char* procedure)
{
    std::fprintf(stderr, "no main window operations installed: %s\n", procedure);
    return false;
}

bool Report(colErreurs& errors, const char* procedure)
{
    errors.AddRuntime(notInstalled(), kOperationsModule, QString::fromLatin1(procedure));
    return false;
}

bool Report(vb::Err* err, const char* procedure)
{
    // Without an err to fill, the failure goes to standard error instead.
    if (!err) return Report(procedure);
    *err = notInstalled();
    return false;
}

} // namespace operationmissing

NetworkOperations::~NetworkOperations() = default;
GridOperations::~GridOperations() = default;
DataManagementOperations::~DataManagementOperations() = default;
DeviceWindowOperations::~DeviceWindowOperations() = default;
InterchangeOperations::~InterchangeOperations() = default;
SynchronizationOperations::~SynchronizationOperations() = default;

// The return type has no room for False, so a caller gets a default-constructed node.
platform::TreeNode NetworkOperations::TreeViewGetNodarraNode(const platform::TreeNode&)
{
    operationmissing::Report("TreeViewGetNodarraNode");
    return platform::TreeNode();
}

NetworkOperations& NetworkOperationsOf()
{
    return installedSlice(&MainWindowOperations::network);
}

GridOperations& GridOperationsOf()
{
    return installedSlice(&MainWindowOperations::grids);
}

DataManagementOperations& DataManagementOperationsOf()
{
    return installedSlice(&MainWindowOperations::dataManagement);
}

DeviceWindowOperations& DeviceWindowOperationsOf()
{
    return installedSlice(&MainWindowOperations::deviceWindows);
}

InterchangeOperations& InterchangeOperationsOf()
{
    return installedSlice(&MainWindowOperations::interchange);
}

SynchronizationOperations& SynchronizationOperationsOf()
{
    return installedSlice(&MainWindowOperations::synchronization);
}
