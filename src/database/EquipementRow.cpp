/*
 * Writes the EQUIPEMENTS part of a device: the insert, the update and the reading of a new row's
 * key. The statements use bare ? marks, so the order in which the parameter functions append
 * values must match the order of the columns in the text. InsertDeviceRow inserts and then reads
 * the key, while EquipementAddNew leaves that reading to its caller. Failures go into the caller's
 * colErreurs and the function returns false.
 */
#include "database/EquipementRow.h"

#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "database/DateTextColumns.h"
#include "database/WriterSupport.h"
#include "model/clsCommune.h"
#include "model/clsSecteur.h"
#include "model/clsStatut.h"
#include "model/clsTournee.h"
#include "model/clsTypeEquipement.h"

namespace dbwriter {

// Fifteen marks: sector and type, the eleven shared values, then creation date and user. EQP_ID is
// left to the database, and the EQP_SDP columns are not set until an update writes them.
const QString kDeviceRowInsert = QStringLiteral(
    "INSERT INTO EQUIPEMENTS "
    "(EQP_SCT_ID,EQP_TEQ_ID,EQP_COM_ID,EQP_STA_ID,EQP_TRN_ID,EQP_ADRESSE_RADIO,EQP_NOM,"
    "EQP_NUM_VOIE,EQP_ADRESSE,EQP_CODE_POSTAL,EQP_X_GPS,EQP_Y_GPS,EQP_COMM,EQP_DATE_CRE,EQP_USER_CRE) VALUES "
    "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");

// Twenty-seven marks: the eleven shared values, two for the modification, thirteen EQP_SDP values
// and the id. Sector, type and the creation columns are absent, so changing them in the record
// does not reach the table through this statement.
const QString kDeviceRowUpdate = QStringLiteral(
    "UPDATE EQUIPEMENTS SET "
    "EQP_COM_ID=?,EQP_STA_ID=?,EQP_TRN_ID=?,EQP_ADRESSE_RADIO=?,EQP_NOM=?,EQP_NUM_VOIE=?,"
    "EQP_ADRESSE=?,EQP_CODE_POSTAL=?,EQP_X_GPS=?,EQP_Y_GPS=?,EQP_COMM=?,EQP_DATE_MODIF=?,EQP_USER_MODIF=?, "
    "EQP_SDP_INIT_SEARCH=?, EQP_SDP_F_MIN_QoS=?,EQP_SDP_F_MAX_TRY=?,EQP_SDP_F_RSSI_STEP=?, "
    "EQP_SDP_U_MIN_QoS=?, "
    "EQP_SDP_U_MAX_TRY=?, EQP_SDP_U_RSSI_STEP=?, EQP_SDP_MAX_HOP=?, "
    "EQP_SDP_MAX_ROUT_DEV=?,EQP_SDP_CHK_ALIVE_PER=?, "
    "EQP_SDP_CLS_DEVICE=?,EQP_SDP_MAJ=?,EQP_SDP_DATE_MAJ=? WHERE EQP_ID=?");

// The highest id is the new row's only if no other insert came in between, so it belongs in the
// same transaction as the insert.
const QString kNewEquipementIdQuery =
    QStringLiteral("SELECT MAX(EQP_ID) AS MAXEQUIPEMENTID FROM EQUIPEMENTS");

namespace {

// The town, status, round and the texts both statements write, in their shared order.
void AddSharedValues(ParameterList& p, const clsEquipement& e)
{
    // These eleven values sit in the middle of the insert and at the start of the update. A value
    // added here needs its column and mark at the matching place in both statements.
    p.Integer(QStringLiteral("EQP_COM_ID"), ReferenceId(p, e.Commune, &clsCommune::lngCommuneId));
    p.Integer(QStringLiteral("EQP_STA_ID"), ReferenceId(p, e.Statut, &clsStatut::lngStatutId));
    p.Integer(QStringLiteral("EQP_TRN_ID"), ReferenceId(p, e.Tournee, &clsTournee::lngTrnId));
    p.Text(QStringLiteral("EQP_ADRESSE_RADIO"), e.strAdresseRadio());
    p.Text(QStringLiteral("EQP_NOM"), e.strNom);
    p.Text(QStringLiteral("EQP_NUM_VOIE"), e.strNumeroVoie);
    p.Text(QStringLiteral("EQP_ADRESSE"), e.strAdresse);
    p.Text(QStringLiteral("EQP_CODE_POSTAL"), e.strCodePostal);
    p.Text(QStringLiteral("EQP_X_GPS"), e.strXGPS());
    p.Text(QStringLiteral("EQP_Y_GPS"), e.strYGPS());
    p.Text(QStringLiteral("EQP_COMM"), e.strCommentaire);
}

} // namespace

void AddDeviceRowInsertParameters(ParameterList& p, const clsEquipement& e)
{
    p.Integer(QStringLiteral("EQP_SCT_ID"), ReferenceId(p, e.Secteur, &clsSecteur::lngSecteurId));
    p.Integer(QStringLiteral("EQP_TEQ_ID"),
              ReferenceId(p, e.TypeEquipement, &clsTypeEquipement::lngTypeEquipementId));
    AddSharedValues(p, e);
    p.Date(QStringLiteral("EQP_DATE_CRE"), e.strDateCreation);
    p.Text(QStringLiteral("EQP_USER_CRE"), e.strUserCreateur);
}

// The shared values come first here, since this statement has no sector or type ahead of them.
void AddDeviceRowUpdateParameters(ParameterList& p, const clsEquipement& e)
{
    AddSharedValues(p, e);
    p.Date(QStringLiteral("EQP_DATE_MODIF"), e.strDateModification);
    p.Text(QStringLiteral("EQP_USER_MODIF"), e.strUserModificateur);
    p.Boolean(QStringLiteral("EQP_SDP_INIT_SEARCH"), e.blnSdpInitSearch);
    p.Integer(QStringLiteral("EQP_SDP_F_MIN_QoS"), e.intSdpFMinQoS);
    p.Integer(QStringLiteral("EQP_SDP_F_MAX_TRY"), e.intSdpFMaxTry);
    p.Integer(QStringLiteral("EQP_SDP_F_RSSI_STEP"), e.intSdpFRssiStep);
    p.Integer(QStringLiteral("EQP_SDP_U_MIN_QoS"), e.intSdpUMinQoS);
    p.Integer(QStringLiteral("EQP_SDP_U_MAX_TRY"), e.intSdpUMaxTry);
    p.Integer(QStringLiteral("EQP_SDP_U_RSSI_STEP"), e.intSdpURssiStep);
    p.Integer(QStringLiteral("EQP_SDP_MAX_HOP"), e.intSdpMaxHop);
    p.Integer(QStringLiteral("EQP_SDP_MAX_ROUT_DEV"), e.intSdpMaxRoutDev);
    p.Integer(QStringLiteral("EQP_SDP_CHK_ALIVE_PER"), e.intSdpChkAlivePer);
    p.Text(QStringLiteral("EQP_SDP_CLS_DEVICE"), e.strSdpClsDevice);
    p.Boolean(QStringLiteral("EQP_SDP_MAJ"), e.blnSdpMaJ);
    // A text column: a date goes in the stored date form, any other text as it came in.
    p.Text(QStringLiteral("EQP_SDP_DATE_MAJ"), DateTextColumns::ToStored(e.strSdpDateMaJ));
    // Must stay last: its mark is the one in the WHERE clause, after all the SET columns.
    p.Integer(QStringLiteral("EQP_ID"), e.lngEquipementId);
}

// Tells two failures apart: a read that failed, for which a runtime error is added only if err was
// set, and a read that worked but found no key, recorded as an invalid object. newId is meaningful
// only when the result is true.
bool ReadNewEquipementId(colErreurs& errors, const QString& procedure, qint32& newId)
{
    vb::Err err;
    bool found = false;
    if (!ReadNewKey(kNewEquipementIdQuery, QStringLiteral("MAXEQUIPEMENTID"), newId, found, errors, &err)) {
        if (err.isSet()) AddRuntime(errors, err, procedure);
        return false;
    }
    if (!found) {
        AddBusiness(errors, sharedtexts::kInvalidObject, procedure);
        return false;
    }
    return true;
}

bool InsertDeviceRow(const clsEquipement& equipment, colErreurs& errors, const QString& procedure,
                     qint32& newId)
{
    ParameterList parameters;
    AddDeviceRowInsertParameters(parameters, equipment);
    // The key is read only after the insert succeeded; otherwise the highest id would be that of
    // an older device.
    return Run(kDeviceRowInsert, parameters, errors, procedure) &&
           ReadNewEquipementId(errors, procedure, newId);
}

} // namespace dbwriter

namespace mdlDatabaseFunctions {

using namespace dbwriter;

bool EquipementAddNew(const EquipementRef& equipment, colErreurs& errors)
{
    const QString procedure = QStringLiteral("EquipementAddNew");
    if (!equipment) {
        AddBusiness(errors, sharedtexts::kInvalidObject, procedure, vb::vbObjectError + 1);
        return false;
    }
    ParameterList parameters;
    AddDeviceRowInsertParameters(parameters, *equipment);
    // A value that could not be prepared is reported here, before any statement runs, so no
    // incomplete row is written.
    if (!parameters.ok()) {
        AddRuntime(errors, parameters.error(), procedure);
        return false;
    }
    // The caller reads the new key itself, inside its transaction.
    return Execute(kDeviceRowInsert, parameters, errors);
}

bool EquipementUpdate(const EquipementRef& equipment, colErreurs& errors)
{
    const QString procedure = QStringLiteral("EquipementUpdate");
    if (!equipment) {
        AddBusiness(errors, sharedtexts::kInvalidObject, procedure, vb::vbObjectError + 2);
        return false;
    }
    ParameterList parameters;
    AddDeviceRowUpdateParameters(parameters, *equipment);
    if (!parameters.ok()) {
        AddRuntime(errors, parameters.error(), procedure);
        return false;
    }
    qint32 rows = 0;
    if (!Execute(kDeviceRowUpdate, parameters, errors, &rows)) return false;
    // Zero rows means that no device has this id, for instance one deleted since it was loaded.
    // The statement itself succeeds in that case, so the count is the only sign of it.
    if (rows != 1) {
        AddBusiness(errors, kTextOneLine, procedure, vb::vbObjectError + 2);
        return false;
    }
    return true;
}

} // namespace mdlDatabaseFunctions
