/*
 * Adds, updates and deletes repeaters across their device row, their REPETEURS row and their
 * network paths, and logs the radio addresses of devices. The three repeater writers share one
 * course: check the arguments, open a WriterTransaction, run the statements, return at the first
 * failure, and commit last. The object in memory is touched only after a successful commit, so it
 * does not run ahead of the database. Values meet the question marks of the SQL by position, which
 * makes the order in AddRepeaterValues part of both statements.
 */
#include "database/RepeteurWriters.h"

#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "database/EquipementRow.h"
#include "database/Recordset.h"
#include "database/RelayOwnPath.h"
#include "database/WriterSupport.h"
#include "database/mdlDatabaseFunctions.h"
#include "model/clsFamilleRepeteur.h"
#include "model/clsRepeteur.h"
#include "platform/Clock.h"
#include "platform/Vb.h"

#include <limits>

namespace mdlDatabaseFunctions {

using namespace dbwriter;

namespace {

// Fourteen columns and fourteen marks: the id first, then the thirteen values of
// AddRepeaterValues. A new column must be added here, in the update and in AddRepeaterValues at
// the same place.
const QString kRepeaterInsert = QStringLiteral(
    "INSERT INTO REPETEURS (RPT_EQP_ID,RPT_FMR_ID,RPT_CODE,RPT_COUR,RPT_NIVEAU,RPT_PORTE,RPT_PORTE_INT, "
    "RPT_INTERN_RSSI,RPT_INT_RSSI_MAJ,RPT_DATE_RSSI_MAJ,RPT_ID_EQUIPEMENT,RPT_FRIENDLY_NAME,  RPT_APERE, "
    "RPT_DATE_APERAGE ) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
// The same thirteen values, but the id is bound last because its mark stands in the WHERE clause.
const QString kRepeaterUpdate = QStringLiteral(
    "UPDATE REPETEURS SET RPT_FMR_ID=?,RPT_CODE=?,RPT_COUR=?,RPT_NIVEAU=?,RPT_PORTE=?,RPT_PORTE_INT=?, "
    "RPT_INTERN_RSSI=?,RPT_INT_RSSI_MAJ=?,RPT_DATE_RSSI_MAJ=?,RPT_ID_EQUIPEMENT=?,RPT_FRIENDLY_NAME=?,  "
    "RPT_APERE=?, RPT_DATE_APERAGE=? WHERE RPT_EQP_ID=?");
// RepeteurRemove runs these in order with one shared parameter list, so each may hold only a
// single mark, the device id. The EQUIPEMENTS row goes last because the rows of the other two
// tables carry its id.
const QStringList kRepeaterRemoveStatements = {
    QStringLiteral("DELETE FROM REPETEURS WHERE RPT_EQP_ID=?"),
    QStringLiteral("DELETE FROM HISTORIQUES WHERE HIS_EQP_ID =? "),
    QStringLiteral("DELETE FROM EQUIPEMENTS WHERE EQP_ID=?"),
};
const QString kHistoryMaxQuery = QStringLiteral("SELECT MAX(HIS_ID) AS MAXIMUM FROM HISTORIQUES");
const QString kHistoryInsert =
    QStringLiteral("INSERT INTO HISTORIQUES(HIS_ID,HIS_EQP_ID,HIS_ADRESSE_RADIO,HIS_DATE) VALUES(?,?,?,?)");

// RPT_FMR_ID to RPT_DATE_APERAGE, in the order both statements share.
void AddRepeaterValues(ParameterList& p, const clsRepeteur& r)
{
    p.Integer(QStringLiteral("RPT_FMR_ID"),
              ReferenceId(p, r.FamilleHardware, &clsFamilleRepeteur::lngFamilleID));
    p.Text(QStringLiteral("RPT_CODE"), r.strCodeEntree);
    p.Text(QStringLiteral("RPT_COUR"), r.strCour);
    p.Text(QStringLiteral("RPT_NIVEAU"), r.strNiveau);
    p.Text(QStringLiteral("RPT_PORTE"), r.strPorte);
    p.Text(QStringLiteral("RPT_PORTE_INT"), r.strPorteInterieure);
    p.Single(QStringLiteral("RPT_INTERN_RSSI"), r.sinInterRSSI);
    p.Boolean(QStringLiteral("RPT_INT_RSSI_MAJ"), r.blnIntRSSIMaj);
    p.Date(QStringLiteral("RPT_DATE_RSSI_MAJ"), r.strDateRSSIMAJ);
    p.Text(QStringLiteral("RPT_ID_EQUIPEMENT"), r.strIdEquipement);
    p.Text(QStringLiteral("RPT_FRIENDLY_NAME"), r.strFriendlyName);
    p.Boolean(QStringLiteral("RPT_APERE"), r.blnApere);
    p.Date(QStringLiteral("RPT_DATE_APERAGE"), r.strDateApere);
}

} // namespace

bool RepeteurAddNew(const std::shared_ptr<clsRepeteur>& repeater, const ObjectRef& parent, colErreurs& errors)
{
    const QString procedure = QStringLiteral("RepeteurAddNew");
    // Without a parent the repeater would have no path to hang on: refused before any write.
    if (!repeater || !parent) {
        AddBusiness(errors, sharedtexts::kInvalidObject, procedure);
        return false;
    }
    WriterTransaction transaction(errors);
    if (!transaction.Begin()) return false;

    // The device row must come first: it yields the id that both the REPETEURS row and the path
    // are stored under.
    qint32 newId = 0;
    if (!InsertDeviceRow(*repeater, errors, procedure, newId)) return false;
    vb::Err err;
    ParameterList p;
    p.Integer(QStringLiteral("RPT_EQP_ID"), newId);
    AddRepeaterValues(p, *repeater);
    if (!Run(kRepeaterInsert, p, errors, procedure)) return false;

    PathParent owner;
    if (!ResolveParent(parent, owner, &err)) {
        AddRuntime(errors, err, procedure);
        return false;
    }
    qint32 pathId = 0;
    // An owner id of 0 is the "Unassigned" parent: no path row is written and pathId stays 0, yet
    // AttachRelayOwnPath still runs after the commit to hang the path in memory.
    if (owner.lngEquipementId != 0 &&
        !InsertRelayOwnPath(owner.lngEquipementId, newId, pathId, errors, procedure))
        return false;
    if (!transaction.Commit()) return false;
    // The object changes only with what is stored.
    repeater->lngEquipementId = newId;
    AttachRelayOwnPath(owner, repeater, pathId);
    return true;
}

bool RepeteurUpdate(const std::shared_ptr<clsRepeteur>& repeater, colErreurs& errors)
{
    const QString procedure = QStringLiteral("RepeteurUpdate");
    if (!repeater) {
        AddBusiness(errors, sharedtexts::kInvalidObject, procedure);
        return false;
    }
    WriterTransaction transaction(errors);
    if (!transaction.Begin()) return false;

    ParameterList p;
    AddDeviceRowUpdateParameters(p, *repeater);
    if (!RunOneRow(kDeviceRowUpdate, p, errors, procedure)) return false;
    // The list is reused for the second statement; without clearing it, the device row's values
    // would take the first marks of the repeater update.
    p.Clear();
    AddRepeaterValues(p, *repeater);
    p.Integer(QStringLiteral("RPT_EQP_ID"), repeater->lngEquipementId);
    // The commit is tried only when both updates have succeeded. The changed flag is cleared after
    // it, so a failed update leaves the repeater still marked as changed.
    if (!RunOneRow(kRepeaterUpdate, p, errors, procedure) || !transaction.Commit()) return false;
    repeater->blnHasChanged = false;
    return true;
}

bool RepeteurRemove(const std::shared_ptr<clsRepeteur>& repeater, colErreurs& errors)
{
    const QString procedure = QStringLiteral("RepeteurRemove");
    if (!repeater) {
        AddBusiness(errors, sharedtexts::kInvalidObject, procedure);
        return false;
    }
    WriterTransaction transaction(errors);
    if (!transaction.Begin()) return false;

    const qint32 id = repeater->lngEquipementId;
    // The paths are handled while the repeater's rows still exist, and within the same
    // transaction, so a later failing delete does not leave the hops removed on their own.
    if (!RemoveRelayFromPaths(id, errors, procedure)) return false;
    ParameterList p;
    p.Integer(QStringLiteral("EQP_ID"), id);
    for (const QString& sql : kRepeaterRemoveStatements)
        if (!Run(sql, p, errors, procedure)) return false;
    return transaction.Commit();
}

bool HistoriqueAdressRadioInsert(qint32 equipmentId, const QString& address, colErreurs& errors)
{
    const QString procedure = QStringLiteral("HistoriqueAdressRadioInsert");
    // Nothing to record counts as success, so a caller inside a transaction simply goes on.
    if (address.isEmpty() || equipmentId == 0) return true;

    Recordset rs;
    if (!ExecuteQueryString(kHistoryMaxQuery, errors, &rs)) return false;
    if (rs.Bof() || rs.Eof()) return true;
    vb::Err err;
    const QVariant maximum = rs.Fields(QStringLiteral("MAXIMUM"), &err);
    qint32 key = 1;
    // MAX over an empty table gives one row holding Null, and the key then stays 1. Otherwise it
    // is the maximum plus one: 41 gives 42.
    if (!err.isSet() && !vb::IsNull(maximum)) {
        qint32 largest = 0;
        // A maximum of 2147483647 has no successor in 32 bits. The error is raised before the
        // addition, which then adds 0, and the function returns false without inserting.
        if (vb::CLng(maximum, largest, &err) && largest == std::numeric_limits<qint32>::max())
            err.raise(vb::errOverflow);
        key = largest + (err.isSet() ? 0 : 1);
    }
    rs.Close();
    if (err.isSet()) {
        AddRuntime(errors, err, procedure);
        return false;
    }
    // HIS_ID is the table's key: should another program take the same key meanwhile, the insert
    // fails rather than writing a second row under it.
    ParameterList p;
    p.Integer(QStringLiteral("HIS_ID"), key);
    p.Integer(QStringLiteral("HIS_EQP_ID"), equipmentId);
    p.Text(QStringLiteral("HIS_ADRESSE_RADIO"), address);
    p.Date(QStringLiteral("HIS_DATE"), vb::FormatGeneralDate(platform::clock().Now()));
    return Run(kHistoryInsert, p, errors, procedure);
}

} // namespace mdlDatabaseFunctions
