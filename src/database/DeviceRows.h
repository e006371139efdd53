#pragma once
// How the columns of one device row become the members of its record: the EQUIPEMENTS columns
// that every device has, and the columns of each kind's own table. The loaders choose the order
// (it shows in what a load that fails part-way has filled) by the order of their calls.
#include "database/RowFiller.h"

#include <QString>

#include <memory>

class RowSource;
class clsEquipement;
class clsConcentrateur;
class clsNodarraDB;
class clsRepeteur;
class clsModuleFinal;
class clsMateriel;

namespace devicerows {

// Column numbers in the positions the functions below are given. Every device row starts with
// the EQUIPEMENTS columns; the columns of the kind's own table follow.
enum EquipementColumn : int {
    EQP_ID,
    EQP_SCT_ID,
    EQP_TEQ_ID,
    EQP_COM_ID,
    EQP_STA_ID,
    EQP_TRN_ID,
    EQP_ADRESSE_RADIO,
    EQP_NOM,
    EQP_NUM_VOIE,
    EQP_ADRESSE,
    EQP_CODE_POSTAL,
    EQP_X_GPS,
    EQP_Y_GPS,
    EQP_COMM,
    EQP_DATE_CRE,
    EQP_DATE_MODIF,
    EQP_USER_CRE,
    EQP_USER_MODIF,
    EQP_SDP_INIT_SEARCH,
    EQP_SDP_F_MIN_QoS,
    EQP_SDP_F_MAX_TRY,
    EQP_SDP_F_RSSI_STEP,
    EQP_SDP_U_MIN_QoS,
    EQP_SDP_U_MAX_TRY,
    EQP_SDP_U_RSSI_STEP,
    EQP_SDP_MAX_HOP,
    EQP_SDP_MAX_ROUT_DEV,
    EQP_SDP_CHK_ALIVE_PER,
    EQP_SDP_CLS_DEVICE,
    EQP_SDP_MAJ,
    EQP_SDP_DATE_MAJ,
    kEquipementColumns
};

// The positions of a recordset's columns for each kind of row.
ColumnPositions ConcentrateurColumns(const RowSource& rs);
ColumnPositions NodarraColumns(const RowSource& rs);
ColumnPositions RepeteurColumns(const RowSource& rs);
ColumnPositions ModuleFinalColumns(const RowSource& rs);
ColumnPositions MaterielColumns(const RowSource& rs);

// EQP_ID: the whole-row mapping trims the value's text first; the single-device loaders convert
// it as it is, without a Null test.
enum class IdRule { Trimmed, Straight };
void FillEquipementId(clsEquipement& equipment, RowFiller& row, IdRule rule);
// The scalar columns after EQP_ID, radio address to EQP_SDP_DATE_MAJ.
void FillEquipementScalars(clsEquipement& equipment, RowFiller& row);
// The five references: town, sector, status, type, reading round; the repeater loader takes
// sector, type, town, status, reading round.
enum class ReferenceOrder { TownFirst, SectorFirst };
void FillEquipementReferences(clsEquipement& equipment, RowFiller& row, ReferenceOrder order);
// The root hubs' list shows each hub's town: a hub without one is refused by its row.
void RequireHubTown(const clsEquipement& hub, RowFiller& row);

// CCR_NUM_GSM to CCR_MODE, then (apart) the family CCR_FMC_ID.
void FillConcentrateurColumns(clsConcentrateur& concentrator, RowFiller& row);
void FillConcentrateurFamily(clsConcentrateur& concentrator, RowFiller& row);
// NQZ_CODE to NQZ_ROLE, then (apart) the family NQZ_FMN_ID.
void FillNodarraColumns(clsNodarraDB& hub, RowFiller& row);
void FillNodarraFamily(clsNodarraDB& hub, RowFiller& row);
// RPT_FMR_ID first, then RPT_CODE to RPT_DATE_APERAGE.
void FillRepeteurColumns(clsRepeteur& repeater, RowFiller& row);
// The repeater rows as the single loader reads them, every repeater; its condition on EQP_ID
// follows with " AND ".
QString RepeteurRowsSql();
// The single loader's whole repeater row: EQP_ID, the references sector first, the scalars, then
// the REPETEURS columns.
void FillRepeteur(clsRepeteur& repeater, RowFiller& row);
// The whole end-module row: EQP_ID, the references, the scalars, then the MODULES_FINAUX columns
// with the time-of-use buckets up to the stored count.
void FillModuleFinal(clsModuleFinal& module, RowFiller& row);
// One meter row of the module; then the module's viewer flag and its meter collection.
void FillMateriel(clsMateriel& meter, const std::shared_ptr<clsModuleFinal>& module, RowFiller& row);
bool AddMateriel(clsModuleFinal& module, const std::shared_ptr<clsMateriel>& meter, vb::Err& err);

} // namespace devicerows
