#pragma once
// Grid routines of mdlFunctions, part of mdlFunctionsGridCells.h: the devices of the marked rows
// of a device grid, for the commands that act on them. A row is marked when its cell in column 3
// has a back colour; rows hidden by a filter count like the others. Each row's device is found by
// its EQP_ID (column 2) in the model's collections, and the devices come in row order. Every
// reader moves the grid's current cell; a failure adds a record, and the devices found before it
// stay in the result.
#include "model/clsObject.h"
#include "platform/VbError.h"

#include <memory>
#include <variant>

class QWidget;
class colConcentrateurs;
class colErreurs;
class colModulesFinaux;
class colNodarrasBD;
class colRepeteurs;

namespace platform {
class FlexGrid;
template <typename T> class KeyedList;
} // namespace platform

namespace mdlFunctions {

// A collection of the devices of one kind, or nothing.
using SelectedEquipements =
    std::variant<std::monostate, std::shared_ptr<colConcentrateurs>, std::shared_ptr<colModulesFinaux>,
                 std::shared_ptr<colRepeteurs>, std::shared_ptr<colNodarrasBD>>;
// The synchronization readers' result: devices keyed by their radio address.
using SynchDevices = platform::KeyedList<ObjectRef>;

// Every marked row must be a concentrator: one that is not is a failure.
bool FlexGridGetSelectedConcentrateurs(platform::FlexGrid* grid, colConcentrateurs& result,
                                       colErreurs& errors);
// Kind 1 concentrators, 2 end modules, 3 repeaters, 4 relaying hubs: a new collection of the
// kind, or nothing when no marked row is found there. Rows not found are skipped here and below.
bool FlexGridGetSelEquipements(platform::FlexGrid* grid, qint32 kind, SelectedEquipements& result,
                               colErreurs& errors);
// These three add to result, which is created at the first marked row when it is nothing.
bool FlexGridGetSelModulesFinaux(platform::FlexGrid* grid, std::shared_ptr<colModulesFinaux>& result,
                                 colErreurs& errors);
// Root hubs first, then relaying hubs.
bool FlexGridGetSelNodarras(platform::FlexGrid* grid, std::shared_ptr<colNodarrasBD>& result,
                            colErreurs& errors);
bool FlexGridGetSelRepeteurs(platform::FlexGrid* grid, std::shared_ptr<colRepeteurs>& result,
                             colErreurs& errors);
// The marked repeaters (end modules) that take part in a synchronization, by their type code:
// 0x50, 0x51, 0x56, 0x60, 0x61, 0x65, 0x66 and temporary addresses (0x50, 0x51, 0x60). Each radio
// address is added once, also when result already held it; result is created when nothing.
bool FlexGridGetSelRepeteursSynch(platform::FlexGrid* grid, std::shared_ptr<SynchDevices>& result,
                                  colErreurs& errors);
bool FlexGridGetSelModulesSynch(platform::FlexGrid* grid, std::shared_ptr<SynchDevices>& result,
                                colErreurs& errors);

// The hop level of a repeater (or hub) in the main window's assigned grid of its kind: 2 reached
// from its concentrator directly, 3 behind one repeater (REPETEUR1 filled), 4 behind two
// (REPETEUR2 filled); 0 when the grid does not list it.
bool FlexGridGetLevelRepeteur(const ObjectRef& device, qint16& level, colErreurs& errors);

// The assigned grid of the device type chosen in the window's cmbEquipmentType (texts 10110,
// 10111, 10112), or null for any other text. A window without that combo is error 91.
platform::FlexGrid* GetEquipmentTypeGrid(QWidget* frm, vb::Err* err = nullptr);

} // namespace mdlFunctions
