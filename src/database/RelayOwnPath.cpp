#include "database/RelayOwnPath.h"

#include "core/colErreurs.h"
#include "model/ColCheminRepeteurs.h"
#include "model/colCheminReseaux.h"

namespace dbwriter {

namespace {

const QString kPathInsert =
    QStringLiteral("INSERT INTO CHEMIN_RESEAU(CHR_CCR_EQP_ID,CHR_MFX_EQP_ID,CHR_RSSI_MF,"
                   "CHR_RSSI_MAJ_MF,CHR_DATE_RSSI_MAJ_MF) VALUES(?,?,?,?,?)");
const QString kNewPathIdQuery = QStringLiteral("SELECT MAX(CHR_ID) AS MAXCHEMINRESEAUID FROM CHEMIN_RESEAU");
const QString kHopInsert =
    QStringLiteral("INSERT INTO CHEMIN_REPETEUR(CRP_EQP_ID,CRP_CHR_ID,CRP_RSSI,CRP_RSSI_MAJ,"
                   "CRP_DATE_RSSI_MAJ,CRP_NIVEAU) VALUES (?,?,?,?,?,?)");

// A path row naming a device that is gone would make its parent's whole network fail to load.
const QString kEndingPathHopsRemove =
    QStringLiteral("DELETE FROM CHEMIN_REPETEUR WHERE CRP_CHR_ID IN (SELECT CHR_ID FROM CHEMIN_RESEAU WHERE "
                   "CHR_MFX_EQP_ID=?)");
const QString kEndingPathsRemove = QStringLiteral("DELETE FROM CHEMIN_RESEAU WHERE CHR_MFX_EQP_ID=?");
// A relay's own path has no end equipment and the relay as its last hop; a relay registered
// through relays has them in front of it. Their hops go first, so that the relay stands alone.
const QString kOwnPathFrontHopsRemove = QStringLiteral(
    "DELETE FROM CHEMIN_REPETEUR WHERE CRP_EQP_ID<>? AND CRP_CHR_ID IN (SELECT R.CHR_ID FROM CHEMIN_RESEAU "
    "AS R WHERE R.CHR_MFX_EQP_ID IS NULL AND EXISTS (SELECT 1 FROM CHEMIN_REPETEUR AS A WHERE "
    "A.CRP_CHR_ID=R.CHR_ID AND A.CRP_EQP_ID=? AND NOT EXISTS (SELECT 1 FROM CHEMIN_REPETEUR AS B WHERE "
    "B.CRP_CHR_ID=R.CHR_ID AND B.CRP_NIVEAU>A.CRP_NIVEAU)))");
// A path with neither end equipment nor hop means nothing, yet it would keep its parent from
// ever being removed ("a path starts at it").
const QString kOwnPathsRemove = QStringLiteral("DELETE FROM CHEMIN_RESEAU WHERE CHR_MFX_EQP_ID IS NULL AND "
                                               "EXISTS (SELECT 1 FROM CHEMIN_REPETEUR AS A WHERE "
                                               "A.CRP_CHR_ID=CHEMIN_RESEAU.CHR_ID AND A.CRP_EQP_ID=?) AND "
                                               "NOT EXISTS (SELECT 1 FROM CHEMIN_REPETEUR AS B WHERE "
                                               "B.CRP_CHR_ID=CHEMIN_RESEAU.CHR_ID AND B.CRP_EQP_ID<>?)");
const QString kRelayHopsRemove = QStringLiteral("DELETE FROM CHEMIN_REPETEUR WHERE CRP_EQP_ID =?");

} // namespace

bool InsertRelayOwnPath(qint32 parentId, qint32 relayId, qint32& pathId, colErreurs& errors,
                        const QString& procedure)
{
    ParameterList p;
    p.Integer(QStringLiteral("CHR_CCR_EQP_ID"), parentId);
    p.NullInteger(QStringLiteral("CHR_MFX_EQP_ID"));
    p.Single(QStringLiteral("CHR_RSSI_MF"), 0);
    p.Boolean(QStringLiteral("CHR_RSSI_MAJ_MF"), false);
    p.Date(QStringLiteral("CHR_DATE_RSSI_MAJ_MF"), QString());
    if (!Run(kPathInsert, p, errors, procedure)) return false;

    vb::Err err;
    bool found = false;
    if (!ReadNewKey(kNewPathIdQuery, QStringLiteral("MAXCHEMINRESEAUID"), pathId, found, errors, &err)) {
        if (err.isSet()) AddRuntime(errors, err, procedure);
        return false;
    }
    if (!found) {
        AddBusiness(errors, kTextInvalidObject, procedure);
        return false;
    }

    p.Clear();
    p.Integer(QStringLiteral("CRP_EQP_ID"), relayId);
    p.Integer(QStringLiteral("CRP_CHR_ID"), pathId);
    p.Single(QStringLiteral("CRP_RSSI"), 0);
    p.Boolean(QStringLiteral("CRP_RSSI_MAJ"), false);
    p.Date(QStringLiteral("CRP_DATE_RSSI_MAJ"), QString());
    p.Integer(QStringLiteral("CRP_NIVEAU"), 1);
    return Run(kHopInsert, p, errors, procedure);
}

void AttachRelayOwnPath(PathParent& parent, const ObjectRef& relay, qint32 pathId)
{
    std::shared_ptr<colCheminReseaux>& paths = *parent.CheminsReseaux;
    if (parent.lngEquipementId == 0) pathId = parent.MinIntChrId() - 1;
    if (paths) {
        if (parent.lngEquipementId != 0) paths->HasChanged = true;
    } else {
        paths = std::make_shared<colCheminReseaux>();
    }
    auto path = std::make_shared<clsCheminReseau>();
    path->CheminRepeteurs = std::make_shared<ColCheminRepeteurs>();
    path->intChrId = pathId;
    auto hop = std::make_shared<clsCheminRepeteur>();
    hop->intNiveau = 1;
    hop->setObjEquipement(relay);
    // A new collection cannot hold the relay already.
    path->CheminRepeteurs->Insert(hop);
    paths->Insert(path);
}

bool RemoveRelayFromPaths(qint32 relayId, colErreurs& errors, const QString& procedure)
{
    ParameterList one;
    one.Integer(QStringLiteral("CHR_MFX_EQP_ID"), relayId);
    if (!Run(kEndingPathHopsRemove, one, errors, procedure) ||
        !Run(kEndingPathsRemove, one, errors, procedure))
        return false;
    ParameterList twice;
    twice.Integer(QStringLiteral("CRP_EQP_ID"), relayId);
    twice.Integer(QStringLiteral("CRP_EQP_ID"), relayId);
    if (!Run(kOwnPathFrontHopsRemove, twice, errors, procedure) ||
        !Run(kOwnPathsRemove, twice, errors, procedure))
        return false;
    ParameterList hops;
    hops.Integer(QStringLiteral("CRP_EQP_ID"), relayId);
    return Run(kRelayHopsRemove, hops, errors, procedure);
}

} // namespace dbwriter
