#pragma once
// The start-up loaders of the hardware families, each family with its parameters, and the
// concentrator family written for a PC radio modem that no stored family recognises.
//
// Each loader reads its family table right-joined to the parameter table, so that a family
// without parameters comes once with Null parameter columns and a family with n parameters comes
// n times, its rows not necessarily adjacent. It returns true when the whole query was read; a
// failed query leaves the executor's record, a row that cannot be read or stored adds one record
// naming the loader and ends it, what was stored before staying in memory.
#include <QString>

class colErreurs;

namespace mdlDatabaseFunctions {

bool GetAllFamillesConcentrateur(colErreurs& errors);
bool GetAllFamillesRepeteur(colErreurs& errors);
bool GetAllFamillesModulesFinaux(colErreurs& errors);
bool GetAllFamillesNodarras(colErreurs& errors);

// In one transaction: a family "Modari Unknown" with the next free id and a Null comment, and its
// parameters VALOCTET (the address's second byte, characters 3 and 4, upper-cased) and POSOCTET
// ("2") with the next free parameter ids. On success newFamilyId receives the family's id; the
// family is not added to the collection in memory. On failure everything is rolled back, the
// failure's records are shown with the window's error display and newFamilyId is left alone.
bool AddFamConcOfModariToDB(const QString& radioAddress, qint32& newFamilyId);

} // namespace mdlDatabaseFunctions
