#pragma once
// The CHEMIN_RESEAU row of one network path and the CHEMIN_REPETEUR rows of its hops.
//
// A path or hop write that runs several statements (the insert with its hops, the removal, the
// update with its RSSI values) is one unit: a failure part-way leaves the rows as they were. The
// insert and the removal open a transaction only when none is open, so that a caller's group of
// path writes stays one unit; the update is a writer of its own and ends the transaction it joins.
#include "model/clsCheminRepeteur.h"
#include "model/clsCheminReseau.h"

class colErreurs;

namespace mdlDatabaseFunctions {

// Parent id 0 ("Unassigned") writes nothing: the path takes the next id above the pseudo
// parent's largest, from 1. Otherwise the path row, its new id into intChrId, then every hop.
[[nodiscard]] bool CheminReseauInsert(qint32 parentId, const CheminReseauRef& path, colErreurs& errors);
// One hop row; no hop writes nothing and is true.
[[nodiscard]] bool CheminRepeteurInsert(qint32 pathId, const CheminRepeteurRef& hop, colErreurs& errors);
// The hop of that device in that path; any number of rows other than one fails (text 2007).
[[nodiscard]] bool CheminRepeteurRemove(qint32 equipmentId, qint32 pathId, colErreurs& errors);
// The RSSI of the hop's device in every path where it relays; clears the hop's HasChanged.
[[nodiscard]] bool CheminRepeteurUpdate(const CheminRepeteurRef& hop, colErreurs& errors);
// The path row (its parent taken from the end equipment), the end equipment's own hop RSSI, then
// each changed hop, in one transaction.
[[nodiscard]] bool CheminReseauUpdate(const CheminReseauRef& path, colErreurs& errors);
// The path ends at its last hop: no end equipment, end RSSI 0, no RSSI date.
[[nodiscard]] bool CheminReseauSetModuleFinalToNull(qint32 pathId, colErreurs& errors);
// The path's hop rows, then its row.
[[nodiscard]] bool CheminReseauRemove(const CheminReseauRef& path, colErreurs& errors);

} // namespace mdlDatabaseFunctions
