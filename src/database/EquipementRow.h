#pragma once
// The EQUIPEMENTS row that every kind of device has: its insert and its rewrite from the device's
// equipment face. Both run inside the caller's transaction and open none; the caller reads the
// new key after the insert and rolls back when either fails.
#include "model/clsEquipement.h"

class colErreurs;

namespace dbwriter {

class ParameterList;

// The device-row statements, shared by every equipment writer with the same parameter order.
extern const QString kDeviceRowInsert;
extern const QString kDeviceRowUpdate;
extern const QString kNewEquipementIdQuery; // field MAXEQUIPEMENTID

// The 15 insert values and the 27 update values (the row's id last) of the device. A reference
// that is not set is error 91 in the list.
void AddDeviceRowInsertParameters(ParameterList& parameters, const clsEquipement& equipment);
void AddDeviceRowUpdateParameters(ParameterList& parameters, const clsEquipement& equipment);

// Reads the key the device-row insert just generated, inside the writer's transaction; a failed
// read or no row is recorded under procedure.
bool ReadNewEquipementId(colErreurs& errors, const QString& procedure, qint32& newId);
// Inserts the device's row and reads its new key; every failure is recorded under procedure.
bool InsertDeviceRow(const clsEquipement& equipment, colErreurs& errors, const QString& procedure,
                     qint32& newId);

} // namespace dbwriter

namespace mdlDatabaseFunctions {

// Writes the sector, kind, town, status, round, address texts, comment and the creation date and
// user; the modification columns and the routing-service columns keep the table's defaults.
bool EquipementAddNew(const EquipementRef& equipment, colErreurs& errors);
// Rewrites the row of lngEquipementId: everything but the sector, the kind and the creation date
// and user. True only when exactly one row changed.
bool EquipementUpdate(const EquipementRef& equipment, colErreurs& errors);

} // namespace mdlDatabaseFunctions
