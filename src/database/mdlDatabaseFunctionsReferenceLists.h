#pragma once
// The start-up loaders of the reference lists: each reads its table with one fixed query and adds
// a record per row to the global collection of mdlFunctions, which must exist. They add to what
// the collection holds (the main window empties the collections before a reload); only
// GetAllAccessLevels skips ids already held, so that the start-up may run it twice.
//
// Each returns true when the whole table was read. A failed query leaves the executor's record;
// a row that cannot be read or stored (a Null where a value is needed, a value beyond its
// member's range, a key already held) adds one record naming the loader and ends it, the rows
// stored before it staying in the collection.
class colErreurs;

namespace mdlDatabaseFunctions {

bool GetAllTypeEquipements(colErreurs& errors);
bool GetAllEmplacements(colErreurs& errors);
// The only loader without a progress window.
bool GetAllPulseWeightValues(colErreurs& errors);
bool GetAllSecteurs(colErreurs& errors);
bool GetAllStatutsEquipement(colErreurs& errors);
bool GetAllTournees(colErreurs& errors);
bool GetAllStatutsMateriel(colErreurs& errors);
bool GetAllCommunes(colErreurs& errors);
bool GetAllAccessLevels(colErreurs& errors);
// Keyed by the radio address exactly as read.
bool GetAllZentors(colErreurs& errors);

} // namespace mdlDatabaseFunctions
