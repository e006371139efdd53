/*
 * Turns one row of a device or meter query into the members of its model record. A caller resolves
 * the names of the columns to positions with the Columns function of its kind of row, then passes
 * a RowFiller to the Fill functions, which address a column by its enum number alone. Each enum
 * and its table of names therefore form a pair that must list the same columns in the same order.
 * Failures gather in the RowFiller's error, which the steps here test through row.ok(), so the
 * first one stands. The id has to be filled before the references and the repeater's family,
 * because a refused row is named by it.
 */
#include "database/DeviceRows.h"
#include "database/DateTextColumns.h"

#include "core/mdlResources.h"
#include "database/Recordset.h"
#include "database/RowLoader.h"
#include "model/clsAccessLevel.h"
#include "model/clsCommune.h"
#include "model/clsConcentrateur.h"
#include "model/clsEmplacement.h"
#include "model/clsFamilleConcentrateur.h"
#include "model/clsFamilleModFinaux.h"
#include "model/clsFamilleNodarra.h"
#include "model/clsFamilleRepeteur.h"
#include "model/clsMateriel.h"
#include "model/clsModuleFinal.h"
#include "model/clsNodarraDB.h"
#include "model/clsRepeteur.h"
#include "model/clsSecteur.h"
#include "model/clsStatut.h"
#include "model/clsStatutMateriel.h"
#include "model/clsTournee.h"
#include "model/clsTypeEquipement.h"
#include "model/colAccessLevels.h"
#include "model/colCommunes.h"
#include "model/colEmplacements.h"
#include "model/colMateriels.h"
#include "model/colSecteurs.h"
#include "model/colStatuts.h"
#include "model/colStatutsMateriel.h"
#include "model/colTournees.h"
#include "model/colTypesEquipements.h"
#include "model/mdlFunctions.h"

#include <iterator>

namespace devicerows {

namespace {

// Entry i is the name of column number i of EquipementColumn: entry 0 is EQP_ID, entry 30 is
// EQP_SDP_DATE_MAJ. The assertion below compares the lengths only. Two names swapped here would
// still compile, and each of the two members would then be filled from the other's column.
const char* const kEquipementNames[] = {
    "EQP_ID",
    "EQP_SCT_ID",
    "EQP_TEQ_ID",
    "EQP_COM_ID",
    "EQP_STA_ID",
    "EQP_TRN_ID",
    "EQP_ADRESSE_RADIO",
    "EQP_NOM",
    "EQP_NUM_VOIE",
    "EQP_ADRESSE",
    "EQP_CODE_POSTAL",
    "EQP_X_GPS",
    "EQP_Y_GPS",
    "EQP_COMM",
    "EQP_DATE_CRE",
    "EQP_DATE_MODIF",
    "EQP_USER_CRE",
    "EQP_USER_MODIF",
    "EQP_SDP_INIT_SEARCH",
    "EQP_SDP_F_MIN_QoS",
    "EQP_SDP_F_MAX_TRY",
    "EQP_SDP_F_RSSI_STEP",
    "EQP_SDP_U_MIN_QoS",
    "EQP_SDP_U_MAX_TRY",
    "EQP_SDP_U_RSSI_STEP",
    "EQP_SDP_MAX_HOP",
    "EQP_SDP_MAX_ROUT_DEV",
    "EQP_SDP_CHK_ALIVE_PER",
    "EQP_SDP_CLS_DEVICE",
    "EQP_SDP_MAJ",
    "EQP_SDP_DATE_MAJ",
};
static_assert(std::size(kEquipementNames) == kEquipementColumns);

// The numbers go on where the 31 shared columns end, so CCR_FMC_ID is 31 and CCR_NUM_1 is 34. The
// other device kinds start at 31 too: the same number means another column for each kind, and a
// number is valid only with the positions built by the Columns function of its own kind. CCR_NUM_1
// to CCR_NUM_8 must stay consecutive, since the phone numbers are read by offset.
enum ConcentrateurColumn : int {
    CCR_FMC_ID = kEquipementColumns,
    CCR_NUM_GSM,
    CCR_CODE_PIN,
    CCR_NUM_1,
    CCR_NUM_2,
    CCR_NUM_3,
    CCR_NUM_4,
    CCR_NUM_5,
    CCR_NUM_6,
    CCR_NUM_7,
    CCR_NUM_8,
    CCR_NUM_CLIENT,
    CCR_DESCRIPTION,
    CCR_MAJ,
    CCR_DATE_MAJ,
    CCR_ALARME,
    CCR_APN_SS,
    CCR_IPA_SS,
    CCR_IPP_SS,
    CCR_USR_SS,
    CCR_PSW_SS,
    CCR_APN_SM,
    CCR_IPA_SM,
    CCR_IPP_SM,
    CCR_USR_SM,
    CCR_PSW_SM,
    CCR_ID_TQ,
    CCR_MODE,
    kConcentrateurColumns
};
const char* const kConcentrateurNames[] = {
    "CCR_FMC_ID",      "CCR_NUM_GSM", "CCR_CODE_PIN", "CCR_NUM_1",  "CCR_NUM_2",  "CCR_NUM_3",
    "CCR_NUM_4",       "CCR_NUM_5",   "CCR_NUM_6",    "CCR_NUM_7",  "CCR_NUM_8",  "CCR_NUM_CLIENT",
    "CCR_DESCRIPTION", "CCR_MAJ",     "CCR_DATE_MAJ", "CCR_ALARME", "CCR_APN_SS", "CCR_IPA_SS",
    "CCR_IPP_SS",      "CCR_USR_SS",  "CCR_PSW_SS",   "CCR_APN_SM", "CCR_IPA_SM", "CCR_IPP_SM",
    "CCR_USR_SM",      "CCR_PSW_SM",  "CCR_ID_TQ",    "CCR_MODE",
};
// The enum's last value counts the shared columns as well, and this table leaves them out, hence
// the subtraction: 59 - 31 = 28 names.
static_assert(std::size(kConcentrateurNames) == kConcentrateurColumns - kEquipementColumns);

// 23 columns, numbered 31 to 53. A new one goes in at the same place here and in kNodarraNames;
// the assertion notices when one of the two was forgotten, but not when the places differ.
enum NodarraColumn : int {
    NQZ_FMN_ID = kEquipementColumns,
    NQZ_CODE,
    NQZ_COUR,
    NQZ_NIVEAU,
    NQZ_PORTE,
    NQZ_PORTE_INT,
    NQZ_INTERN_RSSI,
    NQZ_INT_RSSI_MAJ,
    NQZ_DATE_RSSI_MAJ,
    NQZ_CONF_MAJ,
    NQZ_DATE_CONF_MAJ,
    NQZ_OP_MODE,
    NQZ_TPR_ID,
    NQZ_TCD_ID,
    NQZ_FRIENDLY_NAME,
    NQZ_LECTURE_PERIODE,
    NQZ_LECTURE_HEURE,
    NQZ_LECTURE_JOUR,
    NQZ_START_LECTURE_DATE,
    NQZ_DESCRIPTION,
    NQZ_MAJ,
    NQZ_DATE_MAJ,
    NQZ_ROLE,
    kNodarraColumns
};
const char* const kNodarraNames[] = {
    "NQZ_FMN_ID",
    "NQZ_CODE",
    "NQZ_COUR",
    "NQZ_NIVEAU",
    "NQZ_PORTE",
    "NQZ_PORTE_INT",
    "NQZ_INTERN_RSSI",
    "NQZ_INT_RSSI_MAJ",
    "NQZ_DATE_RSSI_MAJ",
    "NQZ_CONF_MAJ",
    "NQZ_DATE_CONF_MAJ",
    "NQZ_OP_MODE",
    "NQZ_TPR_ID",
    "NQZ_TCD_ID",
    "NQZ_FRIENDLY_NAME",
    "NQZ_LECTURE_PERIODE",
    "NQZ_LECTURE_HEURE",
    "NQZ_LECTURE_JOUR",
    "NQZ_START_LECTURE_DATE",
    "NQZ_DESCRIPTION",
    "NQZ_MAJ",
    "NQZ_DATE_MAJ",
    "NQZ_ROLE",
};
static_assert(std::size(kNodarraNames) == kNodarraColumns - kEquipementColumns);

// 13 columns, numbered 31 to 43. A column added here also needs its name in kRepeteurNames and its
// place in the select list of RepeteurRowsSql, and no assertion covers that list.
enum RepeteurColumn : int {
    RPT_FMR_ID = kEquipementColumns,
    RPT_CODE,
    RPT_COUR,
    RPT_NIVEAU,
    RPT_PORTE,
    RPT_PORTE_INT,
    RPT_INTERN_RSSI,
    RPT_INT_RSSI_MAJ,
    RPT_DATE_RSSI_MAJ,
    RPT_ID_EQUIPEMENT,
    RPT_FRIENDLY_NAME,
    RPT_APERE,
    RPT_DATE_APERAGE,
    kRepeteurColumns
};
const char* const kRepeteurNames[] = {
    "RPT_FMR_ID",        "RPT_CODE",        "RPT_COUR",         "RPT_NIVEAU",        "RPT_PORTE",
    "RPT_PORTE_INT",     "RPT_INTERN_RSSI", "RPT_INT_RSSI_MAJ", "RPT_DATE_RSSI_MAJ", "RPT_ID_EQUIPEMENT",
    "RPT_FRIENDLY_NAME", "RPT_APERE",       "RPT_DATE_APERAGE",
};
static_assert(std::size(kRepeteurNames) == kRepeteurColumns - kEquipementColumns);

// The six MFX_TOU_BUCKET columns, numbers 58 to 63, must stay consecutive and in this order:
// FillModuleFinal computes the column of a bucket from MFX_TOU_BUCKET_N1.
enum ModuleFinalColumn : int {
    MFX_FMF_ID = kEquipementColumns,
    MFX_EPL_ID,
    MFX_CODE,
    MFX_COUR,
    MFX_NIVEAU,
    MFX_PORTE,
    MFX_PORTE_INT,
    MFX_RSSI,
    MFX_INTERN_RSSI,
    MFX_INT_RSSI_MAJ,
    MFX_DATE_RSSI_MAJ,
    MFX_CONF_MAJ,
    MFX_DATE_CONF_MAJ,
    MFX_ID_EQUIPEMENT,
    MFX_APERE,
    MFX_DATE_APERAGE,
    MFX_OP_MODE,
    MFX_ACCESS_LEVEL_ID,
    MFX_ALARMS_TIME_AFFECTATION,
    MFX_FRIENDLY_NAME,
    MFX_ALARM_STATUS,
    MFX_DATALOG_PERIOD,
    MFX_DATALOG_START_HOUR,
    MFX_DATALOG_START_MINUTE,
    MFX_DATALOG_DAY,
    MFX_DATALOG_TIME,
    MFX_NB_TOU_BUCKETS,
    MFX_TOU_BUCKET_N1,
    MFX_TOU_BUCKET_N2,
    MFX_TOU_BUCKET_N3,
    MFX_TOU_BUCKET_N4,
    MFX_TOU_BUCKET_N5,
    MFX_TOU_BUCKET_N6,
    MFX_PROFILE,
    kModuleFinalColumns
};
const char* const kModuleFinalNames[] = {
    "MFX_FMF_ID",
    "MFX_EPL_ID",
    "MFX_CODE",
    "MFX_COUR",
    "MFX_NIVEAU",
    "MFX_PORTE",
    "MFX_PORTE_INT",
    "MFX_RSSI",
    "MFX_INTERN_RSSI",
    "MFX_INT_RSSI_MAJ",
    "MFX_DATE_RSSI_MAJ",
    "MFX_CONF_MAJ",
    "MFX_DATE_CONF_MAJ",
    "MFX_ID_EQUIPEMENT",
    "MFX_APERE",
    "MFX_DATE_APERAGE",
    "MFX_OP_MODE",
    "MFX_ACCESS_LEVEL_ID",
    "MFX_ALARMS_TIME_AFFECTATION",
    "MFX_FRIENDLY_NAME",
    "MFX_ALARM_STATUS",
    "MFX_DATALOG_PERIOD",
    "MFX_DATALOG_START_HOUR",
    "MFX_DATALOG_START_MINUTE",
    "MFX_DATALOG_DAY",
    "MFX_DATALOG_TIME",
    "MFX_NB_TOU_BUCKETS",
    "MFX_TOU_BUCKET_N1",
    "MFX_TOU_BUCKET_N2",
    "MFX_TOU_BUCKET_N3",
    "MFX_TOU_BUCKET_N4",
    "MFX_TOU_BUCKET_N5",
    "MFX_TOU_BUCKET_N6",
    "MFX_PROFILE",
};
static_assert(std::size(kModuleFinalNames) == kModuleFinalColumns - kEquipementColumns);
// Length of the run MFX_TOU_BUCKET_N1 to MFX_TOU_BUCKET_N6. No assertion ties it to the enum; were
// it larger than the run, the bucket after the sixth would be read from MFX_PROFILE.
constexpr int kBucketColumns = 6;

// Meter rows carry no EQUIPEMENTS columns, so the numbers start at 0 and MaterielColumns uses the
// table of names as it is, without WithEquipement.
enum MaterielColumn : int {
    MTS_ID,
    MTS_STM_ID,
    MTS_TRN_ID,
    MTS_REF,
    MTS_LIBELLE,
    MTS_INDEX,
    MTS_APPAIRE,
    MTS_DATE_APPAIRAGE,
    MTS_POIDS_IMPULSION,
    MTS_ELECTROVANNE,
    MTS_ELECTROVANNE_GAZ,
    MTS_ORDER_NUMBER,
    ZQK_RADIO_ADDRESS,
    ZQK_NB_REPETEURS,
    ZQK_REPEATER_1,
    ZQK_REPEATER_2,
    ZQK_REPEATER_3,
    MTS_ZQK_INDEX,
    MTS_TEN_ID,
    MTS_EUD_ID,
    kMaterielColumns
};
const char* const kMaterielNames[] = {
    "MTS_ID",
    "MTS_STM_ID",
    "MTS_TRN_ID",
    "MTS_REF",
    "MTS_LIBELLE",
    "MTS_INDEX",
    "MTS_APPAIRE",
    "MTS_DATE_APPAIRAGE",
    "MTS_POIDS_IMPULSION",
    "MTS_ELECTROVANNE",
    "MTS_ELECTROVANNE_GAZ",
    "MTS_ORDER_NUMBER",
    "ZQK_RADIO_ADDRESS",
    "ZQK_NB_REPETEURS",
    "ZQK_REPEATER_1",
    "ZQK_REPEATER_2",
    "ZQK_REPEATER_3",
    "MTS_ZQK_INDEX",
    "MTS_TEN_ID",
    "MTS_EUD_ID",
};
static_assert(std::size(kMaterielNames) == kMaterielColumns);

// Puts the shared names in front of the kind's own, which is what makes the enum numbers right:
// for a repeater 31 + 13 = 44 names, with RPT_FMR_ID at index 31. N is deduced from the array, so
// a table that grows needs no change here. The joined array ends with the call, while the names it
// points to are literals that live as long as the program.
template <size_t N> ColumnPositions WithEquipement(const RowSource& rs, const char* const (&names)[N])
{
    std::vector<const char*> all(std::begin(kEquipementNames), std::end(kEquipementNames));
    all.insert(all.end(), std::begin(names), std::end(names));
    return ColumnPositions(rs, all.data(), int(all.size()));
}

} // namespace

ColumnPositions ConcentrateurColumns(const RowSource& rs)
{
    return WithEquipement(rs, kConcentrateurNames);
}

ColumnPositions NodarraColumns(const RowSource& rs)
{
    return WithEquipement(rs, kNodarraNames);
}

ColumnPositions RepeteurColumns(const RowSource& rs)
{
    return WithEquipement(rs, kRepeteurNames);
}

ColumnPositions ModuleFinalColumns(const RowSource& rs)
{
    return WithEquipement(rs, kModuleFinalNames);
}

ColumnPositions MaterielColumns(const RowSource& rs)
{
    return ColumnPositions(rs, kMaterielNames, kMaterielColumns);
}

// Either rule leaves a failed conversion in row.err(), where the later steps see it through
// row.ok(). Call it before FillEquipementReferences, RequireHubTown and FillRepeteurColumns, which
// put lngEquipementId into the text of a refusal; otherwise they would name the row by whatever id
// the record held before.
void FillEquipementId(clsEquipement& equipment, RowFiller& row, IdRule rule)
{
    const QVariant value = row.Value(EQP_ID);
    if (!row.ok()) return;
    if (rule == IdRule::Trimmed) {
        // A Null id keeps the record's own, as every other column does.
        if (vb::IsNull(value)) return;
        // The detour through text is what allows blanks around the number: " 42 " is trimmed to
        // "42" and gives 42.
        vb::CLng(vb::CStr(value).trimmed(), equipment.lngEquipementId, &row.err());
    } else {
        vb::CLng(value, equipment.lngEquipementId, &row.err());
    }
}

// Fills neither the id nor the five references, which have functions of their own. Members reached
// through a setter use TextTo with a small lambda, the others are written in place; a new column
// follows whichever form its member offers.
void FillEquipementScalars(clsEquipement& e, RowFiller& row)
{
    row.TextTo(EQP_ADRESSE_RADIO, [&e](const QString& v) { e.setStrAdresseRadio(v); });
    row.Text(EQP_NOM, e.strNom);
    row.Text(EQP_NUM_VOIE, e.strNumeroVoie);
    row.Text(EQP_ADRESSE, e.strAdresse);
    row.Text(EQP_CODE_POSTAL, e.strCodePostal);
    row.TextTo(EQP_X_GPS, [&e](const QString& v) { e.setStrXGPS(v); });
    row.TextTo(EQP_Y_GPS, [&e](const QString& v) { e.setStrYGPS(v); });
    row.Text(EQP_COMM, e.strCommentaire);
    row.Date(EQP_DATE_CRE, e.strDateCreation);
    row.Date(EQP_DATE_MODIF, e.strDateModification);
    row.Text(EQP_USER_CRE, e.strUserCreateur);
    row.Text(EQP_USER_MODIF, e.strUserModificateur);
    row.Boolean(EQP_SDP_INIT_SEARCH, e.blnSdpInitSearch);
    row.Int16(EQP_SDP_F_MIN_QoS, e.intSdpFMinQoS);
    row.Int16(EQP_SDP_F_MAX_TRY, e.intSdpFMaxTry);
    row.Int16(EQP_SDP_F_RSSI_STEP, e.intSdpFRssiStep);
    row.Int16(EQP_SDP_U_MIN_QoS, e.intSdpUMinQoS);
    row.Int16(EQP_SDP_U_MAX_TRY, e.intSdpUMaxTry);
    row.Int16(EQP_SDP_U_RSSI_STEP, e.intSdpURssiStep);
    row.Int16(EQP_SDP_MAX_HOP, e.intSdpMaxHop);
    row.Int16(EQP_SDP_MAX_ROUT_DEV, e.intSdpMaxRoutDev);
    row.Int16(EQP_SDP_CHK_ALIVE_PER, e.intSdpChkAlivePer);
    row.Text(EQP_SDP_CLS_DEVICE, e.strSdpClsDevice);
    row.Boolean(EQP_SDP_MAJ, e.blnSdpMaJ);
    // This date lives in a text column, so it is read as text and not with row.Date: ToMember
    // makes a date of the stored form and lets any other text through unchanged.
    row.TextTo(EQP_SDP_DATE_MAJ,
               [&e](const QString& text) { e.strSdpDateMaJ = DateTextColumns::ToMember(text); });
}

namespace {

// A reference every window and list reads of the device: a row without it, or naming a row its
// table lacks, is refused by its table, row and column rather than failing at each showing.
struct RequiredReference
{
    // The table, key and column say which row is at fault. The referenced table is used in one
    // case only, when the column holds an id that matches no row.
    const char* table;
    const char* key;
    const char* column;
    const char* referenced;
};
const RequiredReference kDeviceStatus = {"EQUIPEMENTS", "EQP_ID", "EQP_STA_ID", "STATUTS"};
// The key differs from the other two because the row at fault is in REPETEURS. Its RPT_EQP_ID
// equals the device's EQP_ID, so lngEquipementId names this row as well.
const RequiredReference kRepeaterFamily = {"REPETEURS", "RPT_EQP_ID", "RPT_FMR_ID", "FAM_REPETEURS"};
const RequiredReference kHubTown = {"EQUIPEMENTS", "EQP_ID", "EQP_COM_ID", "COMMUNES"};

// Called after the lookup, with present telling whether the member now holds an object. It does
// nothing once the row has failed, so an earlier error is not replaced by its consequence. The id
// serves the message only: with id 12 and no status, the row is named "EQP_ID 12" in EQUIPEMENTS,
// column EQP_STA_ID.
void Require(bool present, RowFiller& row, int column, const RequiredReference& reference, qint32 id)
{
    if (!row.ok() || present) return;
    constexpr qint32 kTextNoSuchRow = 41460; // "the table %Table% has no row of that id"
    vb::Err& err = row.err();
    // The column is read again to tell the two causes apart: a Null means that the row names
    // nothing, while any other value is an id that its table lacks, and the text then names that
    // table.
    if (vb::IsNull(row.Value(column)))
        err.raise(vb::errInvalidUseOfNull);
    else
        err.raise(vb::errObjectNotSet,
                  mdlResources::GetResString(kTextNoSuchRow, {QStringLiteral("%Table%")},
                                             {QString::fromLatin1(reference.referenced)}));
    mdlDatabaseFunctions::NameFailedRow(reference.table,
                                        QStringLiteral("%1 %2").arg(QLatin1String(reference.key)).arg(id),
                                        QString::fromLatin1(reference.column), &err);
}

} // namespace

// Both orders resolve the same five members and end with the reading round; they differ only in
// which members are already set when a lookup fails. The status alone is required here. Town,
// sector, type and round may still be null afterwards, so code that uses them has to test them or,
// as RequireHubTown does for the town, insist on them itself.
void FillEquipementReferences(clsEquipement& e, RowFiller& row, ReferenceOrder order)
{
    if (order == ReferenceOrder::TownFirst) {
        row.Reference(EQP_COM_ID, mdlFunctions::Communes(), e.Commune);
        row.Reference(EQP_SCT_ID, mdlFunctions::Secteurs(), e.Secteur);
        row.Reference(EQP_STA_ID, mdlFunctions::Statuts(), e.Statut);
        row.Reference(EQP_TEQ_ID, mdlFunctions::TypesEquipements(), e.TypeEquipement);
    } else {
        row.Reference(EQP_SCT_ID, mdlFunctions::Secteurs(), e.Secteur);
        row.Reference(EQP_TEQ_ID, mdlFunctions::TypesEquipements(), e.TypeEquipement);
        row.Reference(EQP_COM_ID, mdlFunctions::Communes(), e.Commune);
        row.Reference(EQP_STA_ID, mdlFunctions::Statuts(), e.Statut);
    }
    row.Reference(EQP_TRN_ID, mdlFunctions::Tournees(), e.Tournee);
    // Checked after the lookups, since it judges the member and not the column.
    Require(e.Statut != nullptr, row, EQP_STA_ID, kDeviceStatus, e.lngEquipementId);
}

// Has a meaning only after FillEquipementReferences, which sets the town; before that call a hub
// with a good EQP_COM_ID would be refused too. It is separate because the town is optional for
// other devices.
void RequireHubTown(const clsEquipement& hub, RowFiller& row)
{
    Require(hub.Commune != nullptr, row, EQP_COM_ID, kHubTown, hub.lngEquipementId);
}

// Leaves the EQUIPEMENTS part and the family to their own functions, so a full concentrator needs
// those calls as well.
void FillConcentrateurColumns(clsConcentrateur& c, RowFiller& row)
{
    row.Text(CCR_NUM_GSM, c.strNumeroGsm);
    row.Text(CCR_CODE_PIN, c.strCodePin);
    // The order of the pointers is the order of the columns: i = 0 reads column 34, CCR_NUM_1,
    // into strNumeroTel1, and i = 7 reads column 41, CCR_NUM_8, into strNumeroTel8.
    QString* const phones[] = {&c.strNumeroTel1, &c.strNumeroTel2, &c.strNumeroTel3, &c.strNumeroTel4,
                               &c.strNumeroTel5, &c.strNumeroTel6, &c.strNumeroTel7, &c.strNumeroTel8};
    for (int i = 0; i < 8; ++i)
        row.Text(CCR_NUM_1 + i, *phones[i]);
    // Read as a 32-bit number, then narrowed: a customer number beyond 16 bits is an overflow.
    qint32 customer = c.intNumeroClient;
    // The variable starts from the member's present value, so a Null column writes the same number
    // back. Both -32768 and 32767 are accepted; 40000 fits the 32-bit read but raises the overflow
    // and leaves the member as it was.
    row.Int32(CCR_NUM_CLIENT, customer);
    // Without this test, a row that failed earlier could have its error replaced by an overflow.
    if (row.ok()) {
        if (customer < -32768 || customer > 32767)
            row.err().raise(vb::errOverflow);
        else
            c.intNumeroClient = qint16(customer);
    }
    row.Text(CCR_DESCRIPTION, c.strDescription);
    row.Boolean(CCR_MAJ, c.blnMisAJour);
    row.Date(CCR_DATE_MAJ, c.strDateDerniereConfig);
    row.Boolean(CCR_ALARME, c.blnRemonteAutomatiqueAlarme);
    row.TextTo(CCR_APN_SS, [&c](const QString& v) { c.setStrAccessPointSS(v); });
    row.TextTo(CCR_IPA_SS, [&c](const QString& v) { c.setStrIPAddressSS(v); });
    row.TextTo(CCR_IPP_SS, [&c](const QString& v) { c.setStrIPPortSS(v); });
    row.Text(CCR_USR_SS, c.strUserIDSS);
    row.Text(CCR_PSW_SS, c.strPasswordSS);
    row.TextTo(CCR_APN_SM, [&c](const QString& v) { c.setStrAccessPointSM(v); });
    row.TextTo(CCR_IPA_SM, [&c](const QString& v) { c.setStrIPAddressSM(v); });
    row.TextTo(CCR_IPP_SM, [&c](const QString& v) { c.setStrIPPortSM(v); });
    row.Text(CCR_USR_SM, c.strUserIDSM);
    row.Text(CCR_PSW_SM, c.strPasswordSM);
    row.TextTo(CCR_ID_TQ, [&c](const QString& v) { c.setStrIDTeloma(v); });
    row.TextTo(CCR_MODE, [&c](const QString& v) { c.setStrMode(v); });
}

// No Require follows this lookup, unlike the repeater's family, so FamilleHardware can still be
// null afterwards and its users must allow for that.
void FillConcentrateurFamily(clsConcentrateur& c, RowFiller& row)
{
    row.Reference(CCR_FMC_ID, mdlFunctions::FamillesConcentrateur(), c.FamilleHardware);
}

// Covers the hub's own table only. The shared columns and the family come from separate calls,
// whose order the loader chooses.
void FillNodarraColumns(clsNodarraDB& h, RowFiller& row)
{
    row.Text(NQZ_CODE, h.strCodeEntree);
    row.Text(NQZ_COUR, h.strCour);
    row.Text(NQZ_NIVEAU, h.strNiveau);
    row.Text(NQZ_PORTE, h.strPorte);
    row.Text(NQZ_PORTE_INT, h.strPorteInterieure);
    row.Single(NQZ_INTERN_RSSI, h.sinInterRSSI);
    row.Boolean(NQZ_INT_RSSI_MAJ, h.blnIntRSSIMaj);
    row.Date(NQZ_DATE_RSSI_MAJ, h.strDateRSSIMAJ);
    row.Boolean(NQZ_CONF_MAJ, h.blnConfMaj);
    row.Date(NQZ_DATE_CONF_MAJ, h.strDateConfMaj);
    row.Text(NQZ_OP_MODE, h.strOperationMode);
    row.Int32(NQZ_TPR_ID, h.lngTypePeriodeID);
    row.Int32(NQZ_TCD_ID, h.lngTypeCommandID);
    row.Text(NQZ_FRIENDLY_NAME, h.strFriendlyName);
    row.Single(NQZ_LECTURE_PERIODE, h.sinLecturePeriode);
    row.Single(NQZ_LECTURE_HEURE, h.sinLectureHeure);
    row.Single(NQZ_LECTURE_JOUR, h.sinLectureJour);
    row.Date(NQZ_START_LECTURE_DATE, h.strStartLectureDate);
    row.Text(NQZ_DESCRIPTION, h.strDescription);
    row.Boolean(NQZ_MAJ, h.blnMisAJour);
    row.Date(NQZ_DATE_MAJ, h.strDateDerniereConfig);
    // Taken as a byte, so a stored role has to lie between 0 and 255.
    row.Byte(NQZ_ROLE, h.intRole);
}

// As for the concentrator, a family that stays null is not refused here.
void FillNodarraFamily(clsNodarraDB& h, RowFiller& row)
{
    row.Reference(NQZ_FMN_ID, mdlFunctions::FamillesNodarras(), h.FamilleHardware);
}

// The family is the only column of this table that a repeater cannot do without. It is looked up
// and checked before the rest, and a refusal names the row by lngEquipementId, which must already
// be filled.
void FillRepeteurColumns(clsRepeteur& r, RowFiller& row)
{
    row.Reference(RPT_FMR_ID, mdlFunctions::FamillesRepeteur(), r.FamilleHardware);
    Require(r.FamilleHardware != nullptr, row, RPT_FMR_ID, kRepeaterFamily, r.lngEquipementId);
    row.Text(RPT_CODE, r.strCodeEntree);
    row.Text(RPT_COUR, r.strCour);
    row.Text(RPT_NIVEAU, r.strNiveau);
    row.Text(RPT_PORTE, r.strPorte);
    row.Text(RPT_PORTE_INT, r.strPorteInterieure);
    row.Single(RPT_INTERN_RSSI, r.sinInterRSSI);
    row.Boolean(RPT_INT_RSSI_MAJ, r.blnIntRSSIMaj);
    row.Date(RPT_DATE_RSSI_MAJ, r.strDateRSSIMAJ);
    row.Text(RPT_ID_EQUIPEMENT, r.strIdEquipement);
    row.Text(RPT_FRIENDLY_NAME, r.strFriendlyName);
    row.Boolean(RPT_APERE, r.blnApere);
    row.Date(RPT_DATE_APERAGE, r.strDateApere);
}

// The select list has to contain the 44 names that RepeteurColumns asks for. The join in the WHERE
// clause drops devices of other kinds and returns a repeater only when both of its rows exist.
// Nothing may follow that clause, such as an ORDER BY, because callers append their own condition
// to it.
QString RepeteurRowsSql()
{
    return QStringLiteral(
        "SELECT EQP_ID,EQP_SCT_ID,EQP_TEQ_ID,EQP_COM_ID,EQP_STA_ID,EQP_TRN_ID,EQP_ADRESSE_RADIO,EQP_NOM,"
        "EQP_NUM_VOIE,EQP_ADRESSE,EQP_CODE_POSTAL,EQP_X_GPS,EQP_Y_GPS,EQP_COMM,EQP_DATE_CRE,EQP_DATE_MODIF,"
        "EQP_USER_CRE,EQP_USER_MODIF, EQP_SDP_INIT_SEARCH,EQP_SDP_F_MIN_QoS,EQP_SDP_F_MAX_TRY,"
        "EQP_SDP_F_RSSI_STEP,EQP_SDP_U_MIN_QoS,EQP_SDP_U_MAX_TRY,EQP_SDP_U_RSSI_STEP,EQP_SDP_MAX_HOP,"
        "EQP_SDP_MAX_ROUT_DEV,EQP_SDP_CHK_ALIVE_PER,EQP_SDP_CLS_DEVICE,EQP_SDP_MAJ,EQP_SDP_DATE_MAJ, "
        "RPT_FMR_ID,RPT_CODE,RPT_COUR,RPT_NIVEAU,RPT_PORTE,RPT_PORTE_INT,RPT_INTERN_RSSI,RPT_INT_RSSI_MAJ,"
        "RPT_DATE_RSSI_MAJ,RPT_ID_EQUIPEMENT,RPT_FRIENDLY_NAME, RPT_APERE, RPT_DATE_APERAGE  FROM "
        "EQUIPEMENTS, REPETEURS  WHERE EQP_ID=RPT_EQP_ID");
}

// The id goes first because the checks on the status and on the family name a refused row by it.
// The family is checked last, so a repeater refused for its family has already been through its
// shared columns.
void FillRepeteur(clsRepeteur& r, RowFiller& row)
{
    FillEquipementId(r, row, IdRule::Straight);
    FillEquipementReferences(r, row, ReferenceOrder::SectorFirst);
    FillEquipementScalars(r, row);
    FillRepeteurColumns(r, row);
}

// Of the module's references only the status is required, through FillEquipementReferences. The
// family, the location and the access level may remain null. The meters are not loaded here: they
// come row by row through FillMateriel and AddMateriel.
void FillModuleFinal(clsModuleFinal& m, RowFiller& row)
{
    FillEquipementId(m, row, IdRule::Straight);
    FillEquipementReferences(m, row, ReferenceOrder::TownFirst);
    FillEquipementScalars(m, row);

    row.Reference(MFX_FMF_ID, mdlFunctions::FamillesModFinaux(), m.FamilleHardware);
    row.Reference(MFX_EPL_ID, mdlFunctions::Emplacements(), m.emplacement);
    row.Text(MFX_CODE, m.strCodeEntree);
    row.Text(MFX_COUR, m.strCour);
    row.Text(MFX_NIVEAU, m.strNiveau);
    row.Text(MFX_PORTE, m.strPorte);
    row.Text(MFX_PORTE_INT, m.strPorteInterieure);
    row.Single(MFX_RSSI, m.sinRSSI);
    row.Single(MFX_INTERN_RSSI, m.sinInterRSSI);
    row.Boolean(MFX_INT_RSSI_MAJ, m.blnIntRSSIMaj);
    row.Date(MFX_DATE_RSSI_MAJ, m.strDateRSSIMAJ);
    row.Boolean(MFX_CONF_MAJ, m.blnConfMaj);
    row.Date(MFX_DATE_CONF_MAJ, m.strDateConfMaj);
    row.Text(MFX_ID_EQUIPEMENT, m.strIdEquipement);
    row.Boolean(MFX_APERE, m.blnApere);
    row.Date(MFX_DATE_APERAGE, m.strDateApere);
    row.Text(MFX_OP_MODE, m.strOperationMode);
    row.ReferenceDirect(MFX_ACCESS_LEVEL_ID, mdlFunctions::AccessLevels(), m.AccessLevel);
    row.Text(MFX_ALARMS_TIME_AFFECTATION, m.strAlarmsTimeAffectation);
    row.Text(MFX_FRIENDLY_NAME, m.strFriendlyName);
    row.Text(MFX_ALARM_STATUS, m.strAlarmStatus);
    row.Int16(MFX_DATALOG_PERIOD, m.intDatalogPeriod);
    row.Int16(MFX_DATALOG_START_HOUR, m.intDatalogStartHour);
    row.Int16(MFX_DATALOG_START_MINUTE, m.intDatalogStartMinute);
    row.Int16(MFX_DATALOG_DAY, m.intDatalogDay);
    row.Int16(MFX_DATALOG_TIME, m.intDatalogTime);

    QVariant count;
    // The count rules the buckets: when the row has none, or when it does not convert to 16 bits,
    // no bucket column is read, whatever those columns hold.
    if (row.Has(MFX_NB_TOU_BUCKETS, count)) {
        if (vb::CInt(count, m.intTOUBucketsNr, &row.err())) {
            const qint16 buckets = m.intTOUBucketsNr;
            // Buckets count from 1 and columns from MFX_TOU_BUCKET_N1: a count of 3 reads columns
            // 58, 59 and 60. A count of zero or less reads none. The bound is copied before the
            // loop, so nothing done to the module inside can move it, and the first failure ends
            // the loop.
            for (int i = 1; i <= buckets && row.ok(); ++i) {
                // The row has six bucket columns: asking for a seventh fails as a missing column.
                const int column =
                    i <= kBucketColumns ? MFX_TOU_BUCKET_N1 + i - 1 : ColumnPositions::kNoColumn;
                QVariant value;
                qint16 bucket = 0;
                // A bucket without a value is skipped and keeps what the module had, and the loop
                // goes on to the next; a value that does not convert sets the error, which stops
                // it.
                if (row.Has(column, value) && vb::CInt(value, bucket, &row.err()))
                    m.setIntTOUBucket(i, bucket, &row.err());
            }
        }
    }
    row.Text(MFX_PROFILE, m.strProfile);
}

// Links the meter to its module but does not put it into the module's collection. AddMateriel does
// that, and it reads the radio address and the id filled here, so it must come second. The status
// has no Require behind it and may stay null.
void FillMateriel(clsMateriel& t, const std::shared_ptr<clsModuleFinal>& module, RowFiller& row)
{
    row.Int32(MTS_ID, t.Identifiant);
    row.Reference(MTS_STM_ID, mdlFunctions::StatutsMateriel(), t.Statut);
    // The meter keeps its reading round as a plain id, whereas a device has its round resolved to
    // an object.
    row.Int32(MTS_TRN_ID, t.TourneeID);
    // Set whether or not the row has failed, so a partly filled meter also knows its module.
    t.ParentModuleFinal = module;
    row.Text(MTS_REF, t.Reference);
    row.Text(MTS_LIBELLE, t.Libelle);
    row.Text(MTS_INDEX, t.Index);
    row.Boolean(MTS_APPAIRE, t.Appaire);
    // Another date in a text column, handled like EQP_SDP_DATE_MAJ: text that is not in the stored
    // form is kept as it is.
    row.TextTo(MTS_DATE_APPAIRAGE,
               [&t](const QString& text) { t.Date_Appairage = DateTextColumns::ToMember(text); });
    row.Double(MTS_POIDS_IMPULSION, t.PoidsImpulsion);
    row.Text(MTS_ELECTROVANNE, t.strElectrovanneEau);
    row.Text(MTS_ELECTROVANNE_GAZ, t.strElectrovanneGaz);
    row.Int32(MTS_ORDER_NUMBER, t.intOrderNumber);
    row.Text(ZQK_RADIO_ADDRESS, t.strZentorRadioAddress);
    row.Int16(ZQK_NB_REPETEURS, t.intZentorNbRepeaters);
    row.Text(ZQK_REPEATER_1, t.strZentorRepeater1);
    row.Text(ZQK_REPEATER_2, t.strZentorRepeater2);
    row.Text(ZQK_REPEATER_3, t.strZentorRepeater3);
    row.Text(MTS_ZQK_INDEX, t.ZentorIndex);
    row.Int32(MTS_TEN_ID, t.lngTypeEncoderID);
    row.Int32(MTS_EUD_ID, t.lngEncoderUnitID);
}

// Returns false with err set when the collection refuses the meter; the meters added before it
// stay in place.
bool AddMateriel(clsModuleFinal& module, const std::shared_ptr<clsMateriel>& meter, vb::Err& err)
{
    // One meter with a radio address is enough, and an address of blanks does not count. The flag
    // is raised and never cleared here, so a module filled anew keeps it from before. It is raised
    // ahead of the insertion and therefore stays up even if the meter is then refused.
    if (!meter->strZentorRadioAddress.trimmed().isEmpty()) module.blnHasZentors = true;
    // The collection is made with the first meter, so a module without meters may have a null
    // Materiels.
    if (!module.Materiels) module.Materiels = std::make_shared<colMateriels>();
    if (module.Materiels->AddElement(meter, &err)) return true;
    // The index is the meter's key among its module's: one the collection refuses is said by its row.
    mdlDatabaseFunctions::NameFailedRow("MATERIELS", QStringLiteral("MTS_ID %1").arg(meter->Identifiant),
                                        QStringLiteral("MTS_INDEX"), &err);
    return false;
}

} // namespace devicerows
