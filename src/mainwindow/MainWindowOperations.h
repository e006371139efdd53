#pragma once
// The main window's table of operations: what the shell asks of the subsystems above it, in one
// slice a subsystem, each implemented by the folder that owns the work (NetworkOperations.h,
// GridOperations.h, DataManagementOperations.h, DeviceWindowOperations.h,
// InterchangeOperations.h, SynchronizationOperations.h). src/app installs the table at start-up;
// tests install fakes. A slice left out answers each call with its own defaults, which say that
// nothing is installed (a record where there is an error list, a line on standard error
// otherwise) and fail, never pretending to have done it.
#include "model/clsObject.h"
#include "platform/Seam.h"
#include "platform/VbError.h"

#include <memory>
#include <variant>

class colErreurs;
class colConcentrateurs;
class colModulesFinaux;
class colNodarrasBD;
class colRepeteurs;
class DataManagementOperations;
class DeviceWindowOperations;
class GridOperations;
class InterchangeOperations;
class NetworkOperations;
class SynchronizationOperations;

namespace platform {
template <typename T> class KeyedList;
} // namespace platform

// Devices keyed by their radio address, as the synchronization readers give them.
using SynchDevices = platform::KeyedList<ObjectRef>;
// A new collection of the devices of one kind, or nothing.
using SelectedDevices =
    std::variant<std::monostate, std::shared_ptr<colConcentrateurs>, std::shared_ptr<colModulesFinaux>,
                 std::shared_ptr<colRepeteurs>, std::shared_ptr<colNodarrasBD>>;

struct MainWindowOperations
{
    NetworkOperations* network = nullptr;
    GridOperations* grids = nullptr;
    DataManagementOperations* dataManagement = nullptr;
    DeviceWindowOperations* deviceWindows = nullptr;
    InterchangeOperations* interchange = nullptr;
    SynchronizationOperations* synchronization = nullptr;
};
using MainWindowOperationsSeam = platform::Seam<MainWindowOperations>;

// The slices' defaults: each says that no operation of that name is installed and gives False.
namespace operationmissing {
bool Report(const char* procedure);
bool Report(colErreurs& errors, const char* procedure);
bool Report(vb::Err* err, const char* procedure);
} // namespace operationmissing
