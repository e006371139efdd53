#pragma once
// Loading the network into the global collections: the concentrators and root hubs at start-up,
// single devices by id, the paths of one parent on first use, the list of all assigned end
// modules, and the single look-ups on the stored network.
#include "model/clsObject.h"
#include "platform/VbError.h"

#include <QString>

#include <memory>

class colErreurs;
class Recordset;
class clsEquipement;
class clsModuleFinal;
class clsNodarraDB;
class clsRepeteur;
class ColCheminRepeteurs;
class StoredPathsBatch;

namespace mdlDatabaseFunctions {

// --- Devices ---

// Every concentrator (kind 1) with its CONCENTRATEURS row into mdlFunctions::Concentrateurs, in row
// order. A row that fails is recorded and the caller's list is shown at once; the rows before it
// stay loaded.
bool GetAllConcentrateurs(colErreurs& errors);
// Every hub of role 1 into mdlFunctions::Nodarras, in row order. A failed row is recorded, not shown.
bool GetAllNodarras(colErreurs& errors);

// One device by its id into a new object. True with no object when the id has no row of that
// kind; false when a query or the reading of the row failed (the object then holds what was read).
bool GetModuleFinalFromDb(qint32 id, std::shared_ptr<clsModuleFinal>& module, colErreurs& errors);
bool GetNodarraFromDb(qint32 id, std::shared_ptr<clsNodarraDB>& hub, colErreurs& errors);
bool GetRepeteurFromDb(qint32 id, std::shared_ptr<clsRepeteur>& repeater, colErreurs& errors);

// --- Paths ---

// Gives a concentrator or root hub its paths, once: a parent that already holds a path
// collection is left as it is. The pseudo parent (id 0) gets one temporary path (ids -1, -2, ...)
// for each end module, repeater and relay hub that no stored path holds. Every device a path
// names is the shared object of the global collections, loaded into them on first use. A load
// that stops early keeps the paths read so far.
bool GetAllCheminsReseaux(const ObjectRef& parent, colErreurs& errors);

// --- End-module list and look-ups ---

// Rebuilds mdlFunctions::AllModulesFinaux with every end module that a stored path joins to a real
// parent, each with its parent, narrowed by the filter (name, radio address or a meter reference)
// when it is not empty. Its errors are its own; a run-time failure is shown and gives false.
bool LoadAllModulesFinaux(const QString& filter);

// The first equipment row of that radio address (EQP_ID, EQP_SCT_ID, EQP_TEQ_ID, EQP_COM_ID,
// EQP_STA_ID, EQP_TRN_ID, EQP_NOM), read on a connection of its own. False when no row matches or
// that connection cannot be opened; the outputs are then unchanged. A value that does not convert
// is not trapped: err tells the caller, and the outputs are unchanged.
bool GetEquipementByAdresseRadio(const QString& address, qint32& id, qint32& sectorId, qint32& kindId,
                                 qint32& townId, qint32& statusId, qint32& roundId, QString& name,
                                 vb::Err* err = nullptr);

// The hops from the parent to the device, each with a new device object: every hop of an end
// module's path, or the hops below a relay's own level. Empty when the device is on no path;
// nothing when a read failed or a hop's device cannot be loaded (that is shown).
std::shared_ptr<ColCheminRepeteurs> getCheminRepeteurs(const ObjectRef& device);
// The same, telling apart a device on no stored path (onPath false, an empty collection) from one
// whose path has no hop.
std::shared_ptr<ColCheminRepeteurs> getCheminRepeteurs(const ObjectRef& device, bool& onPath);
// The same, an end module's path and relays taken from the batch when it answers.
std::shared_ptr<ColCheminRepeteurs> getCheminRepeteurs(const ObjectRef& device, bool& onPath,
                                                       StoredPathsBatch* batch);

// exists: whether the address is stored; an empty address counts as stored. False when the
// check could not run (exists then stays true).
bool CheckIfExistAdresseRadio(const QString& address, bool& exists, colErreurs& errors);
// The number of meter rows; -1 on failure.
qint32 getMaterielsNumber(colErreurs& errors);
// Whether no other concentrator than the one of that id has this gateway identifier or GSM
// number; false (taken) when the check failed.
bool IDTelomaUnique(qint32 equipmentId, const QString& identifier);
bool Teloma_GSM_Number_IsUnique(qint32 equipmentId, const QString& gsmNumber);

} // namespace mdlDatabaseFunctions
