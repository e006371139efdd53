// Taking a device out of the stored network and repairing what its removal leaves behind. The
// statements run one by one, without a transaction: what succeeded before a failure stays done,
// which the overwrite road relies on when it goes on to rewrite the device.
#include "database/mdlFinalModules2.h"

#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "database/CheminReseauWriters.h"
#include "database/DatabaseTexts.h"
#include "database/Recordset.h"
#include "database/WriterSupport.h"
#include "database/clsDBOperator.h"
#include "database/mdlDatabaseFunctions.h"
#include "database/mdlDatabaseFunctionsNetwork.h"
#include "database/mdlFinalModules2Support.h"
#include "model/clsModuleFinal.h"
#include "platform/Vb.h"

#include <QStringList>

namespace mdlFinalModules2 {

using namespace detail;

namespace {

constexpr qint32 kTextPathReadFailed = 2107;     // "Error getting the Network path for"
constexpr qint32 kTextEndPointPathFailed = 2111; // "Error reading Network path end-point"

// Both are column positions, not names: the device id stands first in an EQUIPEMENTS row, the path
// id first in a CHEMIN_RESEAU row and in the result of kOwnRelayPaths. A changed column order in
// one of them has to be followed here.
constexpr int kPathsEqpIdField = 0;
constexpr int kChrIdField = 0;

const QString kRelayedPaths = QStringLiteral("SELECT CRP_CHR_ID FROM CHEMIN_REPETEUR WHERE CRP_EQP_ID=?");
// Has to run before kOwnPathsDelete: the subquery finds the hops through the path rows, so once
// those are gone it matches nothing and the hops stay behind without a path.
const QString kOwnPathHopsDelete = QStringLiteral("DELETE FROM CHEMIN_REPETEUR WHERE CRP_CHR_ID IN (SELECT "
                                                  "CHR_ID FROM CHEMIN_RESEAU WHERE CHR_MFX_EQP_ID=?)");
const QString kOwnPathsDelete = QStringLiteral("DELETE FROM CHEMIN_RESEAU WHERE CHR_MFX_EQP_ID=?");
// Takes the device out of each path it relays and can leave a gap in the levels: hops at 1, 2 and
// 3 without the one at 2 stay at 1 and 3 until CorrectCheminsReseaux renumbers them.
const QString kDeviceHopsDelete = QStringLiteral("DELETE FROM CHEMIN_REPETEUR WHERE CRP_EQP_ID=?");
// The order of the rows decides the new levels. The device id settles hops that share a level, so
// the numbering does not depend on how the engine happens to return them.
const QString kPathHops = QStringLiteral(
    "SELECT CRP_EQP_ID, CRP_NIVEAU FROM CHEMIN_REPETEUR WHERE CRP_CHR_ID=? ORDER BY CRP_NIVEAU, CRP_EQP_ID");
const QString kEmptyPathDelete = QStringLiteral("DELETE FROM CHEMIN_RESEAU WHERE CHR_ID=?");
const QString kHopLevelUpdate =
    QStringLiteral("UPDATE CHEMIN_REPETEUR SET CRP_NIVEAU=? WHERE CRP_CHR_ID=? AND CRP_EQP_ID=?");

// The paths without end module whose last hop is the device: a repeater's or hub's own.
const QString kOwnRelayPaths = QStringLiteral(
    "SELECT CR.CHR_ID FROM CHEMIN_RESEAU AS CR INNER JOIN CHEMIN_REPETEUR AS H ON H.CRP_CHR_ID=CR.CHR_ID "
    "WHERE (CR.CHR_MFX_EQP_ID IS NULL OR CR.CHR_MFX_EQP_ID=0) AND H.CRP_EQP_ID=? AND H.CRP_NIVEAU=(SELECT "
    "MAX(M.CRP_NIVEAU) FROM CHEMIN_REPETEUR AS M WHERE M.CRP_CHR_ID=CR.CHR_ID)");
const QString kPathHopsDelete = QStringLiteral("DELETE FROM CHEMIN_REPETEUR WHERE CRP_CHR_ID=?");

bool RunWithId(const QString& sql, const QString& column, qint32 id, colErreurs& errors)
{
    dbwriter::ParameterList p;
    p.Integer(column, id);
    return dbwriter::Execute(sql, p, errors);
}

} // namespace

// Appends the ids of the paths that have the device as a hop, in the comma-joined form that
// CorrectCheminsReseaux splits again: with 12 already in paths and hops found in 15 and 18, it
// becomes 12,15,18. It has to run before RemoveEntityFromNetwork, which deletes the hop rows read
// here. On failure paths keeps its former value, and an id that is already listed is not filtered
// out.
bool GetEntityCheminsReseaux(const QString& strRadioAddress, qint32 id, QString& paths)
{
    Q_UNUSED(strRadioAddress);
    colErreurs errors;
    dbwriter::ParameterList p;
    p.Integer(QStringLiteral("CRP_EQP_ID"), id);
    Recordset rs;
    bool ok = mdlDatabaseFunctions::ExecuteQueryString(kRelayedPaths, errors, &rs, p.parameters());
    if (ok) {
        QStringList ids;
        if (!paths.isEmpty()) ids.append(paths);
        vb::Err err;
        for (; ok && !rs.Eof(); rs.MoveNext(&err)) {
            qint32 pathId = 0;
            if (vb::CLng(rs.Fields(0, &err), pathId, &err))
                ids.append(QString::number(pathId));
            else
                ok = Fail(errors, err, QStringLiteral("GetEntityCheminsReseaux"));
        }
        if (ok) paths = ids.join(QLatin1Char(','));
        return ok;
    }
    AddRecord(errors, 1, QStringLiteral("Select CheminReseaux"), QStringLiteral("GetEntityCheminsReseaux"));
    core::ShowErrors(errors);
    return false;
}

// Deletes the paths the device ends, together with their hops, then its hops in other paths. Those
// other paths keep their rows, possibly with a gap or with no hop at all, which is what
// CorrectCheminsReseaux repairs. False can also mean that part of the deletes took effect.
bool RemoveEntityFromNetwork(const QString& strRadioAddress, qint32 id)
{
    const QString procedure = QStringLiteral("RemoveEntityFromNetwork");
    colErreurs errors;
    QList<QVariantList> ownPaths;
    if (!clsDBOperator().ReadRowByCol(QString::number(id), QStringLiteral("CHEMIN_RESEAU"),
                                      QStringLiteral("CHR_MFX_EQP_ID"), ownPaths)) {
        ShowExclamation(mdlResources::GetResString(kTextPathReadFailed) + strRadioAddress);
        return false;
    }
    // Every delete runs, also after one failed.
    bool result = true;
    // Without a path of its own the device can still be a relay for others, so only the first two
    // deletes depend on this.
    if (!ownPaths.isEmpty()) {
        if (!RunWithId(kOwnPathHopsDelete, QStringLiteral("CHR_MFX_EQP_ID"), id, errors)) {
            AddRecord(errors, 1, QStringLiteral("Delete CheminRepeteur"), procedure);
            result = false;
        }
        if (!RunWithId(kOwnPathsDelete, QStringLiteral("CHR_MFX_EQP_ID"), id, errors)) {
            AddRecord(errors, 2, QStringLiteral("Delete CheminReseau"), procedure);
            result = false;
        }
    }
    if (!RunWithId(kDeviceHopsDelete, QStringLiteral("CRP_EQP_ID"), id, errors)) {
        AddRecord(errors, 3, QStringLiteral("Delete CheminRepeteurs"), procedure);
        result = false;
    }
    ShowList(errors);
    return result;
}

// Brings the listed paths back in order after a hop was taken out: one with no hop left is
// deleted, in the others the levels run from 1 without gaps. A path that cannot be read is
// recorded and skipped, and the result is still true. False comes only from a stored device id
// that does not convert; the paths after it are then left as they are.
bool CorrectCheminsReseaux(const QString& paths)
{
    const QString procedure = QStringLiteral("CorrectCheminsReseaux");
    colErreurs errors;
    // Splitting an empty text would give one empty entry, which would be recorded below as a
    // failed read.
    const QStringList ids = paths.isEmpty() ? QStringList() : paths.split(QLatin1Char(','));
    for (const QString& text : ids) {
        bool isNumber = false;
        const qint32 pathId = text.trimmed().toInt(&isNumber);
        Recordset rs;
        dbwriter::ParameterList p;
        p.Integer(QStringLiteral("CRP_CHR_ID"), pathId);
        if (!isNumber || !mdlDatabaseFunctions::ExecuteQueryString(kPathHops, errors, &rs, p.parameters())) {
            AddRecord(errors, 1, QStringLiteral("Select CheminRepeteurs"), procedure);
            continue;
        }
        // A failed delete or update leaves the executor's record and changes nothing further.
        if (rs.RecordCount() == 0) {
            RunWithId(kEmptyPathDelete, QStringLiteral("CHR_ID"), pathId, errors);
            continue;
        }
        qint32 number = 0;
        vb::Err err;
        for (; !rs.Eof(); rs.MoveNext(&err)) {
            // Counts the level the row should have. Rows stored at 1, 3 and 4 meet 1, 2 and 3: the
            // first is skipped, the other two are rewritten as 2 and 3.
            ++number;
            const QString stored = vb::CStr(rs.Fields(QStringLiteral("CRP_NIVEAU"))).trimmed();
            if (stored == QString::number(number)) continue;
            qint32 deviceId = 0;
            if (!vb::CLng(rs.Fields(QStringLiteral("CRP_EQP_ID")), deviceId, &err))
                return Fail(errors, err, procedure);
            // The values follow the placeholders of kHopLevelUpdate: level, path, device. The row
            // is found by its device and not by its old level, which relies on a device standing
            // only once in a path.
            dbwriter::ParameterList update;
            update.Integer(QStringLiteral("CRP_NIVEAU"), number);
            update.Integer(QStringLiteral("CRP_CHR_ID"), pathId);
            update.Integer(QStringLiteral("CRP_EQP_ID"), deviceId);
            dbwriter::Execute(kHopLevelUpdate, update, errors);
        }
    }
    ShowList(errors);
    return true;
}

// Goes from the radio address to the device id, from there to the stored end module and its path,
// and hands that path to CheminReseauRemove. The second address plays no part.
bool UnpairModule(const QString& strRadioAddress, const QString& strUnpairingAddress)
{
    Q_UNUSED(strUnpairingAddress);
    const QString procedure = QStringLiteral("UnpairModule");
    colErreurs errors;
    QList<QVariantList> rows;
    if (!clsDBOperator().ReadRowByCol(TextLiteral(strRadioAddress), QStringLiteral("EQUIPEMENTS"),
                                      QStringLiteral("EQP_ADRESSE_RADIO"), rows)) {
        ShowExclamation(mdlResources::GetResString(databasetexts::kReadEndPointFailed) + strRadioAddress);
        return false;
    }
    // The reader's rows are indexed by column first, so a missing device may show as no columns or
    // as columns without values.
    if (rows.isEmpty() || rows.first().isEmpty()) {
        AddRecord(errors, 0, mdlResources::GetResString(databasetexts::kReadEndPointFailed) + strRadioAddress,
                  procedure);
        core::ShowErrors(errors);
        return false;
    }
    vb::Err err;
    qint32 id = 0;
    if (!vb::CLng(FirstValue(rows, kPathsEqpIdField), id, &err)) return Fail(errors, err, procedure);

    std::shared_ptr<clsModuleFinal> module;
    if (!mdlDatabaseFunctions::GetModuleFinalFromDb(id, module, errors)) {
        ShowCritical(mdlResources::GetResString(databasetexts::kLoadEndPointFailed) + errors.GetString());
        return false;
    }
    // The loader can succeed without delivering a module; this case ends without a message.
    if (!module) return false;

    QList<QVariantList> pathRows;
    if (!clsDBOperator().ReadRowByCol(QString::number(id), QStringLiteral("CHEMIN_RESEAU"),
                                      QStringLiteral("CHR_MFX_EQP_ID"), pathRows)) {
        ShowExclamation(mdlResources::GetResString(kTextEndPointPathFailed) + strRadioAddress);
        return false;
    }
    // A module without a path has nothing to remove, which counts as success.
    if (pathRows.isEmpty() || pathRows.first().isEmpty()) return true;

    auto path = std::make_shared<clsCheminReseau>();
    // Only the end module and the id are filled in here; the stored hops are not loaded. When
    // several paths end at the module, the first one read is taken.
    path->setEquipementFinal(module);
    if (!vb::CLng(FirstValue(pathRows, kChrIdField), path->intChrId, &err))
        return Fail(errors, err, procedure);
    if (!mdlDatabaseFunctions::CheminReseauRemove(path, errors)) {
        core::ShowErrors(errors);
        return false;
    }
    return true;
}

namespace detail {

// Collects the relay paths before any delete, because the last hop can only be told while the hop
// rows exist. A path without end module that has A at level 1 and B at level 2 goes with B; for A
// it is kept. Unlike in RemoveEntityFromNetwork, the first failed delete stops those after it.
bool RemoveOwnPath(qint32 id, qint32 kind)
{
    colErreurs errors;
    QList<qint32> paths;
    if (kind == kKindRepeteur || kind == kKindNodarra) {
        dbwriter::ParameterList p;
        p.Integer(QStringLiteral("CRP_EQP_ID"), id);
        Recordset rs;
        vb::Err err;
        if (!mdlDatabaseFunctions::ExecuteQueryString(kOwnRelayPaths, errors, &rs, p.parameters())) {
            ShowList(errors);
            return false;
        }
        for (bool more = rs.MoveFirst(&err); more && !rs.Eof(); more = rs.MoveNext(&err)) {
            qint32 path = 0;
            if (!vb::CLng(rs.Fields(kChrIdField, &err), path, &err))
                return Fail(errors, err, QStringLiteral("RemoveOwnPath"));
            paths.append(path);
        }
    }
    bool ok = RunWithId(kOwnPathHopsDelete, QStringLiteral("CHR_MFX_EQP_ID"), id, errors) &&
              RunWithId(kOwnPathsDelete, QStringLiteral("CHR_MFX_EQP_ID"), id, errors);
    for (qint32 path : paths)
        ok = ok && RunWithId(kPathHopsDelete, QStringLiteral("CRP_CHR_ID"), path, errors) &&
             RunWithId(kEmptyPathDelete, QStringLiteral("CHR_ID"), path, errors);
    ShowList(errors);
    return ok;
}

} // namespace detail

} // namespace mdlFinalModules2
