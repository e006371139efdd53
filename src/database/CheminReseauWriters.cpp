/*
 * Turns path and hop objects into rows of CHEMIN_RESEAU and CHEMIN_REPETEUR, and writes ids and
 * change flags back into the objects. An insert stores the path row first, because each hop row
 * needs the new path id; a removal goes the other way, hops before path. Work that spans several
 * statements runs inside a WriterTransaction and counts only once Commit succeeds. Failures are
 * added to the caller's error collection and returned as false. A rollback restores rows only, so
 * intChrId and HasChanged are put back by hand.
 */
#include "database/CheminReseauWriters.h"

#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "database/PathRow.h"
#include "database/WriterSupport.h"
#include "model/clsConcentrateur.h"
#include "model/colCheminReseaux.h"
#include "model/mdlFunctions.h"

#include <QList>

namespace mdlDatabaseFunctions {

using namespace dbwriter;

namespace {

// The question marks here and below carry no names: values must be added to the ParameterList in
// the order of the marks.
const QString kHopRemove =
    QStringLiteral("DELETE FROM CHEMIN_REPETEUR WHERE CRP_EQP_ID =? AND CRP_CHR_ID =? ");
// CheminRepeteurUpdate and CheminReseauUpdate both fill this statement, so a change to its columns
// must be made in both parameter lists.
const QString kHopRssiUpdate = QStringLiteral(
    "UPDATE CHEMIN_REPETEUR SET CRP_RSSI=?,CRP_RSSI_MAJ=?,CRP_DATE_RSSI_MAJ=? WHERE CRP_EQP_ID=?");
const QString kPathUpdate =
    QStringLiteral("UPDATE CHEMIN_RESEAU SET CHR_CCR_EQP_ID=?,CHR_MFX_EQP_ID=?,CHR_RSSI_MF=?,"
                   "CHR_RSSI_MAJ_MF=?,CHR_DATE_RSSI_MAJ_MF=? WHERE CHR_ID=?");
// The parent column is not touched: the path stays under its concentrator when it loses its end
// equipment.
const QString kPathDetach = QStringLiteral(
    "UPDATE CHEMIN_RESEAU SET CHR_MFX_EQP_ID=NULL,CHR_RSSI_MF=0,CHR_DATE_RSSI_MAJ_MF=Null WHERE CHR_ID=?");
const QString kPathHopsRemove = QStringLiteral("DELETE FROM CHEMIN_REPETEUR WHERE CRP_CHR_ID =?");
const QString kPathRemove = QStringLiteral("DELETE FROM CHEMIN_RESEAU WHERE CHR_ID=?");

// The next id of a path kept only in memory under the pseudo parent.
qint32 NextPseudoPathId()
{
    const std::shared_ptr<clsConcentrateur>& pseudo = mdlFunctions::UnassignedConcentrator();
    if (!pseudo || !pseudo->CheminsReseaux) return 1;
    // With a largest id of 7 the result is 8. Nothing reserves it: a second call gives the same
    // number until the collection's maximum changes.
    return pseudo->CheminsReseaux->MaxintChrId() + 1;
}

// The path object's row under the parent; an end equipment without id is err.
bool PathRowOf(qint32 parentId, const clsCheminReseau& path, PathRow& row, vb::Err& err)
{
    row.parentId = parentId;
    // A path without end equipment is accepted, and row.endId then keeps the value the caller's
    // PathRow came with.
    if (const ObjectRef& end = path.GetEquipementFinalReal()) {
        qint32 endId = 0;
        if (!EquipementIdOf(end, endId, &err)) return false;
        row.endId = endId;
    }
    row.rssi = path.sinRSSIMf;
    row.rssiUpdated = path.blnRSSIMajMf;
    row.rssiDate = path.strDateRSSIMajMf;
    return true;
}

} // namespace

bool CheminReseauInsert(qint32 parentId, const CheminReseauRef& path, colErreurs& errors)
{
    const QString procedure = QStringLiteral("CheminReseauInsert");
    if (!path) {
        AddRuntime(errors, vb::makeErr(vb::errObjectNotSet), procedure);
        return false;
    }
    // This returns before any transaction is opened, and the hops are not visited.
    if (parentId == 0) {
        path->intChrId = NextPseudoPathId();
        return true;
    }

    WriterTransaction transaction(errors, WriterTransaction::JoinOnly);
    if (!transaction.Begin()) return false;
    vb::Err err;
    PathRow row;
    if (!PathRowOf(parentId, *path, row, err)) {
        AddRuntime(errors, err, procedure);
        return false;
    }
    qint32 newId = 0;
    // Tells a failure of the key query from the other insert failures; only that one gets the
    // additional business error.
    bool keyQueryFailed = false;
    if (!InsertPathRow(row, newId, errors, procedure, &keyQueryFailed)) {
        if (keyQueryFailed) AddBusiness(errors, sharedtexts::kInvalidObject, procedure);
        return false;
    }

    // Kept because the new id goes into the object before the hops are written, while the
    // transaction can still fail.
    const qint32 previousId = path->intChrId;
    path->intChrId = newId;
    bool ok = true;
    // The loop goes on after a failed hop, so that each failing hop adds its own errors; ok then
    // keeps the transaction from being committed.
    if (path->CheminRepeteurs)
        for (const CheminRepeteurRef& hop : path->CheminRepeteurs->NewEnum())
            if (!CheminRepeteurInsert(newId, hop, errors)) ok = false;
    if (ok && transaction.Commit()) return true;
    transaction.RollBack();
    // Nothing of the path stays stored, so the object keeps no id of a row that is gone.
    path->intChrId = previousId;
    return false;
}

bool CheminRepeteurInsert(qint32 pathId, const CheminRepeteurRef& hop, colErreurs& errors)
{
    const QString procedure = QStringLiteral("CheminRepeteurInsert");
    if (!hop) return true;
    vb::Err err;
    qint32 deviceId = 0;
    // A device whose id cannot be obtained stops the hop here, before any row is written.
    if (!EquipementIdOf(hop->objEquipementReal(), deviceId, &err)) {
        AddRuntime(errors, err, procedure);
        return false;
    }
    // The row is filled by position, device id before path id. Both are qint32, so swapping them
    // would still compile.
    return InsertHopRow(
        {deviceId, pathId, hop->sinRSSI, hop->blnRSSiMAJ, hop->strDateRSSIMAJ, hop->intNiveau}, errors,
        procedure);
}

bool CheminRepeteurRemove(qint32 equipmentId, qint32 pathId, colErreurs& errors)
{
    ParameterList p;
    p.Integer(QStringLiteral("CRP_EQP_ID"), equipmentId);
    p.Integer(QStringLiteral("CRP_CHR_ID"), pathId);
    qint32 rows = 0;
    if (!Execute(kHopRemove, p, errors, &rows)) return false;
    // Zero rows means that this device was not stored as a hop of this path. The count is known
    // only after the delete has run, and no transaction is opened here.
    if (rows != 1) {
        AddBusiness(errors, kTextOneLine, QStringLiteral("CheminRepeteurRemove"));
        return false;
    }
    return true;
}

bool CheminRepeteurUpdate(const CheminRepeteurRef& hop, colErreurs& errors)
{
    const QString procedure = QStringLiteral("CheminRepeteurUpdate");
    vb::Err err;
    qint32 deviceId = 0;
    if (!hop) err.raise(vb::errObjectNotSet);
    // The test of err comes first so that a null hop is never dereferenced.
    if (err.isSet() || !EquipementIdOf(hop->objEquipementReal(), deviceId, &err)) {
        AddRuntime(errors, err, procedure);
        return false;
    }
    ParameterList p;
    p.Single(QStringLiteral("CRP_RSSI"), hop->sinRSSI);
    p.Boolean(QStringLiteral("CRP_RSSI_MAJ"), hop->blnRSSiMAJ);
    p.Date(QStringLiteral("CRP_DATE_RSSI_MAJ"), hop->strDateRSSIMAJ);
    p.Integer(QStringLiteral("CRP_EQP_ID"), deviceId);
    if (!p.ok()) {
        AddRuntime(errors, p.error(), procedure);
        return false;
    }
    // Every path where the device relays carries the same RSSI for it: the count is not tested.
    if (!Execute(kHopRssiUpdate, p, errors)) return false;
    // Cleared as soon as the statement succeeds, which may be before an enclosing transaction
    // commits; CheminReseauUpdate sets it again if it rolls back.
    hop->HasChanged = false;
    return true;
}

bool CheminReseauUpdate(const CheminReseauRef& path, colErreurs& errors)
{
    const QString procedure = QStringLiteral("CheminReseauUpdate");
    if (!path) {
        AddBusiness(errors, sharedtexts::kInvalidObject, procedure);
        return false;
    }
    WriterTransaction transaction(errors);
    if (!transaction.Begin()) return false;

    // The parent recorded in the end equipment, not one stored in the path.
    vb::Err err;
    ObjectRef parent;
    PathParent parentFace;
    qint32 endId = 0;
    // Each step needs the one before: the parent is read from the end equipment, then resolved to
    // its id. The chain stops at the first failure, so err describes that one.
    if (!ParentOf(path->GetEquipementFinalReal(), parent, &err) || !ResolveParent(parent, parentFace, &err) ||
        !EquipementIdOf(path->GetEquipementFinalReal(), endId, &err)) {
        AddRuntime(errors, err, procedure);
        return false;
    }
    ParameterList p;
    p.Integer(QStringLiteral("CHR_CCR_EQP_ID"), parentFace.lngEquipementId);
    p.Integer(QStringLiteral("CHR_MFX_EQP_ID"), endId);
    p.Single(QStringLiteral("CHR_RSSI_MF"), path->sinRSSIMf);
    p.Boolean(QStringLiteral("CHR_RSSI_MAJ_MF"), path->blnRSSIMajMf);
    p.Date(QStringLiteral("CHR_DATE_RSSI_MAJ_MF"), path->strDateRSSIMajMf);
    p.Integer(QStringLiteral("CHR_ID"), path->intChrId);
    if (!p.ok()) {
        AddRuntime(errors, p.error(), procedure);
        return false;
    }
    qint32 rows = 0;
    if (!Execute(kPathUpdate, p, errors, &rows)) return false;
    // Zero rows means that no stored path has this intChrId.
    if (rows != 1) {
        AddBusiness(errors, kTextOneLine, procedure);
        return false;
    }

    // Without the Clear, the six path values would still precede the four that the hop statement
    // takes.
    p.Clear();
    p.Single(QStringLiteral("CRP_RSSI"), path->sinRSSIMf);
    p.Boolean(QStringLiteral("CRP_RSSI_MAJ"), path->blnRSSIMajMf);
    p.Date(QStringLiteral("CRP_DATE_RSSI_MAJ"), path->strDateRSSIMajMf);
    p.Integer(QStringLiteral("CRP_EQP_ID"), endId);
    // The row count is not asked for: an end equipment that relays in no path matches zero rows,
    // and that is no error.
    if (!Execute(kHopRssiUpdate, p, errors)) return false;

    bool ok = true;
    // If the second of three changed hops fails, the first and third are in this list and get
    // their flag back; the second never lost it.
    QList<CheminRepeteurRef> written;
    if (path->CheminRepeteurs)
        for (const CheminRepeteurRef& hop : path->CheminRepeteurs->NewEnum()) {
            if (!hop || !hop->HasChanged) continue;
            if (CheminRepeteurUpdate(hop, errors))
                written.append(hop);
            else
                ok = false;
        }
    if (ok && transaction.Commit()) return true;
    transaction.RollBack();
    // The hops written before the failure are rolled back with the rest: they are still to write.
    for (const CheminRepeteurRef& hop : written)
        hop->HasChanged = true;
    return false;
}

bool CheminReseauSetModuleFinalToNull(qint32 pathId, colErreurs& errors)
{
    ParameterList p;
    p.Integer(QStringLiteral("CHR_ID"), pathId);
    qint32 rows = 0;
    if (!Execute(kPathDetach, p, errors, &rows)) return false;
    // Unlike the path update, zero rows is accepted here: an id without a row leaves nothing to
    // detach.
    if (rows > 1) {
        AddBusiness(errors, kTextOneLine, QStringLiteral("CheminReseauSetModuleFinalToNull"));
        return false;
    }
    return true;
}

bool CheminReseauRemove(const CheminReseauRef& path, colErreurs& errors)
{
    if (!path) {
        AddBusiness(errors, sharedtexts::kInvalidObject, QStringLiteral("CheminReseauRemove"));
        return false;
    }
    // Hops deleted under a path row that stays would leave the path reaching its end directly.
    WriterTransaction transaction(errors, WriterTransaction::JoinOnly);
    if (!transaction.Begin()) return false;
    ParameterList p;
    p.Integer(QStringLiteral("CRP_CHR_ID"), path->intChrId);
    // No count is tested in either delete, so a path without hops, or without a stored row, is
    // removed successfully.
    if (!Execute(kPathHopsRemove, p, errors)) return false;
    p.Clear();
    p.Integer(QStringLiteral("CHR_ID"), path->intChrId);
    if (!Execute(kPathRemove, p, errors)) return false;
    return transaction.Commit();
}

} // namespace mdlDatabaseFunctions
