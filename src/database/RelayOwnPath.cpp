#include "database/RelayOwnPath.h"

#include "core/colErreurs.h"
#include "database/PathRow.h"
#include "model/ColCheminRepeteurs.h"
#include "model/colCheminReseaux.h"

namespace dbwriter {

namespace {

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
    PathRow path;
    path.parentId = parentId;
    HopRow hop;
    hop.deviceId = relayId;
    hop.level = 1;
    if (!InsertPathRow(path, hop.pathId, errors, procedure)) return false;
    pathId = hop.pathId;
    return InsertHopRow(hop, errors, procedure);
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
    // In this order; every marker of each statement is the relay.
    const struct
    {
        const QString& sql;
        int markers;
    } steps[] = {
        {kEndingPathHopsRemove, 1}, {kEndingPathsRemove, 1}, {kOwnPathFrontHopsRemove, 2},
        {kOwnPathsRemove, 2},       {kRelayHopsRemove, 1},
    };
    for (const auto& step : steps) {
        ParameterList p;
        for (int i = 0; i < step.markers; ++i)
            p.Integer(QStringLiteral("EQP_ID"), relayId);
        if (!Run(step.sql, p, errors, procedure)) return false;
    }
    return true;
}

} // namespace dbwriter
