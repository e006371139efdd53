/*
 * Inserts a network path and its hops, one row per call, through the caller's transaction.
 * InsertPathRow comes first, because the key it reads back is the pathId that every HopRow needs.
 */
#include "database/PathRow.h"

#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "database/WriterSupport.h"
#include "database/mdlDatabaseFunctions.h"

namespace dbwriter {

namespace {

const QString kPathInsert =
    QStringLiteral("INSERT INTO CHEMIN_RESEAU(CHR_CCR_EQP_ID,CHR_MFX_EQP_ID,CHR_RSSI_MF,"
                   "CHR_RSSI_MAJ_MF,CHR_DATE_RSSI_MAJ_MF) VALUES(?,?,?,?,?)");
// The largest key is the new one only while no other insert into this table comes between, so the
// query must follow the insert within the same transaction.
const QString kNewPathIdQuery = QStringLiteral("SELECT MAX(CHR_ID) AS MAXCHEMINRESEAUID FROM CHEMIN_RESEAU");
const QString kHopInsert =
    QStringLiteral("INSERT INTO CHEMIN_REPETEUR(CRP_EQP_ID,CRP_CHR_ID,CRP_RSSI,CRP_RSSI_MAJ,"
                   "CRP_DATE_RSSI_MAJ,CRP_NIVEAU) VALUES (?,?,?,?,?,?)");

} // namespace

bool InsertPathRow(const PathRow& row, qint32& pathId, colErreurs& errors, const QString& procedure,
                   bool* keyQueryFailed)
{
    // Reset first, so that it also reads false when the insert itself fails.
    if (keyQueryFailed) *keyQueryFailed = false;
    ParameterList p;
    p.Integer(QStringLiteral("CHR_CCR_EQP_ID"), row.parentId);
    // Absence is told by the optional, not by the value: an endId of 0 would be bound as 0, while
    // an empty one binds Null and still fills the second marker.
    if (row.endId)
        p.Integer(QStringLiteral("CHR_MFX_EQP_ID"), *row.endId);
    else
        p.NullInteger(QStringLiteral("CHR_MFX_EQP_ID"));
    p.Single(QStringLiteral("CHR_RSSI_MF"), row.rssi);
    p.Boolean(QStringLiteral("CHR_RSSI_MAJ_MF"), row.rssiUpdated);
    p.Date(QStringLiteral("CHR_DATE_RSSI_MAJ_MF"), row.rssiDate);
    if (!Run(kPathInsert, p, errors, procedure)) return false;

    vb::Err err;
    bool found = false;
    if (!ReadNewKey(kNewPathIdQuery, QStringLiteral("MAXCHEMINRESEAUID"), pathId, found, errors, &err)) {
        // An error in err means a key that is no number, which is recorded here. Without one the
        // query itself failed and the executor has recorded it, so only the flag is set.
        if (err.isSet())
            AddRuntime(errors, err, procedure);
        else if (keyQueryFailed)
            *keyQueryFailed = true;
        return false;
    }
    if (found) return true;
    AddBusiness(errors, sharedtexts::kInvalidObject, procedure);
    return false;
}

bool InsertHopRow(const HopRow& row, colErreurs& errors, const QString& procedure)
{
    ParameterList p;
    p.Integer(QStringLiteral("CRP_EQP_ID"), row.deviceId);
    p.Integer(QStringLiteral("CRP_CHR_ID"), row.pathId);
    p.Single(QStringLiteral("CRP_RSSI"), row.rssi);
    p.Boolean(QStringLiteral("CRP_RSSI_MAJ"), row.rssiUpdated);
    p.Date(QStringLiteral("CRP_DATE_RSSI_MAJ"), row.rssiDate);
    // The level orders the hops of a path: the deletion of a relay's own path takes the hop with
    // the highest level as the last one.
    p.Integer(QStringLiteral("CRP_NIVEAU"), row.level);
    return Run(kHopInsert, p, errors, procedure);
}

} // namespace dbwriter
