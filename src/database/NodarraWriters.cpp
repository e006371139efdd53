/*
 * Stores, updates and deletes a hub as an EQUIPEMENTS row plus a NODARRAS row inside one writer
 * transaction. Each writer rejects a null hub, begins the transaction, runs its statements in
 * order and commits last; an earlier return leaves the database as it was. AddHubValues binds the
 * columns that insert and update share, so both statements depend on its order. The hub object and
 * its parent's path collection change only after the commit, so memory does not run ahead of the
 * database.
 */
#include "database/NodarraWriters.h"

#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "database/EquipementRow.h"
#include "database/RelayOwnPath.h"
#include "database/WriterSupport.h"
#include "database/mdlDatabaseFunctions.h"
#include "model/clsFamilleNodarra.h"
#include "model/clsNodarraDB.h"
#include "platform/Vb.h"

namespace mdlDatabaseFunctions {

using namespace dbwriter;

namespace {

// Markers are filled by position: NQZ_EQP_ID first, then the 23 values of AddHubValues, 24 in all.
// A new column needs its place here, in kHubUpdate and in AddHubValues alike.
const QString kHubInsert = QStringLiteral(
    "INSERT INTO NODARRAS (NQZ_EQP_ID,NQZ_FMN_ID,NQZ_CODE,NQZ_COUR,NQZ_NIVEAU,NQZ_PORTE,NQZ_PORTE_INT,"
    "NQZ_INTERN_RSSI,NQZ_INT_RSSI_MAJ,NQZ_DATE_RSSI_MAJ,NQZ_CONF_MAJ,NQZ_DATE_CONF_MAJ,NQZ_OP_MODE,"
    "NQZ_TPR_ID,"
    "NQZ_TCD_ID,NQZ_FRIENDLY_NAME,NQZ_LECTURE_PERIODE,NQZ_LECTURE_HEURE,NQZ_LECTURE_JOUR,"
    "NQZ_START_LECTURE_DATE,"
    "NQZ_DESCRIPTION,NQZ_MAJ,NQZ_DATE_MAJ,NQZ_ROLE) VALUES "
    "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
// The same 23 values come first here and the id last, because its marker stands in the WHERE
// clause.
const QString kHubUpdate = QStringLiteral(
    "UPDATE NODARRAS SET NQZ_FMN_ID=?,NQZ_CODE=?,NQZ_COUR=?,NQZ_NIVEAU=?,NQZ_PORTE=?,NQZ_PORTE_INT=?,"
    "NQZ_INTERN_RSSI=?,NQZ_INT_RSSI_MAJ=?,NQZ_DATE_RSSI_MAJ=?,NQZ_CONF_MAJ=?,NQZ_DATE_CONF_MAJ=?,"
    "NQZ_OP_MODE=?,"
    "NQZ_TPR_ID=?,NQZ_TCD_ID=?,NQZ_FRIENDLY_NAME=?,NQZ_LECTURE_PERIODE=?,NQZ_LECTURE_HEURE=?,"
    "NQZ_LECTURE_JOUR=?,"
    "NQZ_START_LECTURE_DATE=?,NQZ_DESCRIPTION=?,NQZ_MAJ=?,NQZ_DATE_MAJ=?,NQZ_ROLE=?  WHERE NQZ_EQP_ID=?");
// Each statement has exactly one marker, the equipment id, so NodarraRemove can run them all with
// the same list. The EQUIPEMENTS row goes last, after the rows that carry its id.
const QStringList kRemoveStatements = {
    QStringLiteral("DELETE FROM NODARRAS WHERE NQZ_EQP_ID=?"),
    QStringLiteral("DELETE FROM HISTORIQUES WHERE HIS_EQP_ID =? "),
    QStringLiteral("DELETE FROM EQUIPEMENTS WHERE EQP_ID=?"),
};

// NQZ_FMN_ID to NQZ_ROLE, in the order both statements share.
void AddHubValues(ParameterList& p, const clsNodarraDB& h)
{
    // ReferenceId runs before Integer does. For a hub without a family it fails the list with
    // error 91 and returns 0, and that 0 is then ignored rather than bound, as are the values
    // after it.
    p.Integer(QStringLiteral("NQZ_FMN_ID"),
              ReferenceId(p, h.FamilleHardware, &clsFamilleNodarra::lngFamilleID));
    p.Text(QStringLiteral("NQZ_CODE"), h.strCodeEntree);
    p.Text(QStringLiteral("NQZ_COUR"), h.strCour);
    p.Text(QStringLiteral("NQZ_NIVEAU"), h.strNiveau);
    p.Text(QStringLiteral("NQZ_PORTE"), h.strPorte);
    p.Text(QStringLiteral("NQZ_PORTE_INT"), h.strPorteInterieure);
    p.Single(QStringLiteral("NQZ_INTERN_RSSI"), h.sinInterRSSI);
    p.Boolean(QStringLiteral("NQZ_INT_RSSI_MAJ"), h.blnIntRSSIMaj);
    p.Date(QStringLiteral("NQZ_DATE_RSSI_MAJ"), h.strDateRSSIMAJ);
    p.Boolean(QStringLiteral("NQZ_CONF_MAJ"), h.blnConfMaj);
    p.Date(QStringLiteral("NQZ_DATE_CONF_MAJ"), h.strDateConfMaj);
    p.Text(QStringLiteral("NQZ_OP_MODE"), h.strOperationMode);
    p.Integer(QStringLiteral("NQZ_TPR_ID"), h.lngTypePeriodeID);
    p.Integer(QStringLiteral("NQZ_TCD_ID"), h.lngTypeCommandID);
    p.Text(QStringLiteral("NQZ_FRIENDLY_NAME"), h.strFriendlyName);
    p.Single(QStringLiteral("NQZ_LECTURE_PERIODE"), h.sinLecturePeriode);
    p.Single(QStringLiteral("NQZ_LECTURE_HEURE"), h.sinLectureHeure);
    p.Single(QStringLiteral("NQZ_LECTURE_JOUR"), h.sinLectureJour);
    p.Date(QStringLiteral("NQZ_START_LECTURE_DATE"), h.strStartLectureDate);
    p.Text(QStringLiteral("NQZ_DESCRIPTION"), h.strDescription);
    p.Boolean(QStringLiteral("NQZ_MAJ"), h.blnMisAJour);
    p.Date(QStringLiteral("NQZ_DATE_MAJ"), h.strDateDerniereConfig);
    p.Integer(QStringLiteral("NQZ_ROLE"), h.intRole);
}

} // namespace

bool NodarraAddNew(const std::shared_ptr<clsNodarraDB>& hub, colErreurs& errors, const ObjectRef& parent)
{
    const QString procedure = QStringLiteral("NodarraAddNew");
    if (!hub) {
        AddBusiness(errors, sharedtexts::kInvalidObject, procedure);
        return false;
    }
    // Opened before the first statement, so that the equipment row, the hub row and the relay's
    // path are stored together or not at all.
    WriterTransaction transaction(errors);
    if (!transaction.Begin()) return false;

    const EquipementRef& face = hub->Equipement();
    if (!EquipementAddNew(face, errors)) return false;
    // The id has to be read before anything else adds an equipment, since the hub row and the path
    // hop both refer to it. It stays in a local variable until the commit.
    qint32 newId = 0;
    if (!ReadNewEquipementId(errors, procedure, newId)) return false;
    vb::Err err;

    ParameterList p;
    p.Integer(QStringLiteral("NQZ_EQP_ID"), newId);
    AddHubValues(p, *hub);
    if (!Run(kHubInsert, p, errors, procedure)) return false;

    // Only role 0 gets a path of its own; for other roles the parent is not even resolved.
    const bool relay = hub->intRole == 0;
    PathParent owner;
    qint32 pathId = 0;
    if (relay) {
        if (!ResolveParent(parent, owner, &err)) {
            AddRuntime(errors, err, procedure);
            return false;
        }
        // With parent 12 and new id 57 this stores a path row under 12 without end equipment and
        // one hop for device 57 at level 1. With parent id 0 nothing is stored and pathId stays 0,
        // which AttachRelayOwnPath replaces with a temporary id.
        if (owner.lngEquipementId != 0 &&
            !InsertRelayOwnPath(owner.lngEquipementId, newId, pathId, errors, procedure))
            return false;
    }
    if (!transaction.Commit()) return false;
    // The object changes only with what is stored: a rolled-back add leaves no id another device
    // may get next, and no path in the tree that the database lacks.
    face->lngEquipementId = newId;
    if (relay) AttachRelayOwnPath(owner, hub, pathId);
    hub->blnHasChanged = false;
    return true;
}

bool NodarraUpdate(const std::shared_ptr<clsNodarraDB>& hub, colErreurs& errors)
{
    const QString procedure = QStringLiteral("NodarraUpdate");
    if (!hub) {
        AddBusiness(errors, sharedtexts::kInvalidObject, procedure);
        return false;
    }
    WriterTransaction transaction(errors);
    if (!transaction.Begin()) return false;
    if (!EquipementUpdate(hub->Equipement(), errors)) return false;

    ParameterList p;
    AddHubValues(p, *hub);
    // Must follow the shared values, as the WHERE marker is the last one in kHubUpdate.
    p.Integer(QStringLiteral("NQZ_EQP_ID"), hub->lngEquipementId());
    qint32 rows = 0;
    if (!Run(kHubUpdate, p, errors, procedure, &rows)) return false;
    // An UPDATE that matches no row is not an SQL failure, so the count is tested. When the
    // NODARRAS row is missing, rows is 0 and the return comes before the commit, which gives up
    // the equipment update as well.
    if (rows != 1) {
        AddBusiness(errors, kTextOneLine, procedure);
        return false;
    }
    if (!transaction.Commit()) return false;
    // Cleared only once the commit has succeeded, so a failed update leaves the hub marked as
    // changed.
    hub->blnHasChanged = false;
    return true;
}

bool NodarraRemove(const std::shared_ptr<clsNodarraDB>& hub, colErreurs& errors)
{
    const QString procedure = QStringLiteral("NodarraRemove");
    if (!hub) {
        AddBusiness(errors, sharedtexts::kInvalidObject, procedure);
        return false;
    }
    WriterTransaction transaction(errors);
    if (!transaction.Begin()) return false;

    const qint32 id = hub->lngEquipementId();
    // Tested before the first delete: a hub from which paths still start is refused with nothing
    // touched.
    if (!NoPathStartsAt(id, hub->Equipement()->strNom, errors, procedure)) return false;
    // Runs whatever the role. It must precede the deletion of the equipment row, as a path row
    // naming a device that is gone would keep its parent's network from loading.
    if (!RemoveRelayFromPaths(id, errors, procedure)) return false;
    ParameterList p;
    p.Integer(QStringLiteral("EQP_ID"), id);
    for (const QString& sql : kRemoveStatements)
        if (!Run(sql, p, errors, procedure)) return false;
    return transaction.Commit();
}

} // namespace mdlDatabaseFunctions
