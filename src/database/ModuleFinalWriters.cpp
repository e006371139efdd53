/*
 * Stores, rewrites and deletes an end module across its equipment row, module row, network path
 * and meters, each time inside one WriterTransaction. The three writers check the object, begin,
 * fill a ParameterList, run the statements in an order set by which row needs which id, and
 * commit. Values travel by position, so AddModuleRowValues and the SQL texts must agree on column
 * order. The new id, the cleared change flag and the removal of deleted meters wait for the
 * commit, while the path given to the parent goes in early and ParentPathChange takes it back if
 * the add fails.
 */
#include "database/ModuleFinalWriters.h"

#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "database/EquipementRow.h"
#include "database/MaterielWriters.h"
#include "database/PathRow.h"
#include "database/WriterSupport.h"
#include "model/clsAccessLevel.h"
#include "model/clsEmplacement.h"
#include "model/clsFamilleModFinaux.h"
#include "model/clsModuleFinal.h"
#include "model/colCheminReseaux.h"
#include "model/colMateriels.h"

#include <QStringList>

namespace mdlDatabaseFunctions {

using namespace dbwriter;

namespace {

// The key comes first, so ModuleFinalAddNew adds MFX_EQP_ID before it calls AddModuleRowValues,
// which supplies the 34 values after it. A new column needs a place here, in kModuleUpdate and in
// AddModuleRowValues, at the same point of the order.
const QString kModuleInsert = QStringLiteral(
    "INSERT INTO MODULES_FINAUX (MFX_EQP_ID,MFX_FMF_ID,MFX_EPL_ID,MFX_CODE,MFX_COUR,MFX_NIVEAU,MFX_PORTE,"
    "MFX_PORTE_INT,MFX_RSSI,MFX_INTERN_RSSI,MFX_INT_RSSI_MAJ, MFX_DATE_RSSI_MAJ, MFX_CONF_MAJ, "
    "MFX_DATE_CONF_MAJ, "
    "MFX_ID_EQUIPEMENT, MFX_APERE, MFX_DATE_APERAGE, MFX_OP_MODE,MFX_NB_TOU_BUCKETS,MFX_TOU_BUCKET_N1,"
    "MFX_TOU_BUCKET_N2,MFX_TOU_BUCKET_N3,MFX_TOU_BUCKET_N4,MFX_TOU_BUCKET_N5,MFX_TOU_BUCKET_N6,MFX_PROFILE,"
    "MFX_ACCESS_LEVEL_ID,MFX_ALARMS_TIME_AFFECTATION,MFX_FRIENDLY_NAME,MFX_ALARM_STATUS,MFX_DATALOG_PERIOD,"
    "MFX_DATALOG_START_HOUR,MFX_DATALOG_START_MINUTE,MFX_DATALOG_DAY,MFX_DATALOG_TIME) VALUES "
    "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");

// Same columns as the insert, but the key stands last, in the WHERE clause: its value must be
// added after the 34 others, or they would land one column off.
const QString kModuleUpdate = QStringLiteral(
    "UPDATE MODULES_FINAUX SET MFX_FMF_ID=?,MFX_EPL_ID=?,MFX_CODE=?,MFX_COUR=?,MFX_NIVEAU=?,  MFX_PORTE=?,"
    "MFX_PORTE_INT=?,MFX_RSSI=?,MFX_INTERN_RSSI=?,MFX_INT_RSSI_MAJ=?, MFX_DATE_RSSI_MAJ=?,  MFX_CONF_MAJ=?,"
    "MFX_DATE_CONF_MAJ=?,MFX_ID_EQUIPEMENT=?,MFX_APERE=?,MFX_DATE_APERAGE=?,MFX_OP_MODE=?,"
    "MFX_NB_TOU_BUCKETS=?,"
    "MFX_TOU_BUCKET_N1=?,MFX_TOU_BUCKET_N2=?,MFX_TOU_BUCKET_N3=?,MFX_TOU_BUCKET_N4=?,MFX_TOU_BUCKET_N5=?,"
    "MFX_TOU_BUCKET_N6=?,MFX_PROFILE=?,MFX_ACCESS_LEVEL_ID=?,MFX_ALARMS_TIME_AFFECTATION=?,"
    "MFX_FRIENDLY_NAME=?,"
    "MFX_ALARM_STATUS=?,MFX_DATALOG_PERIOD=?,MFX_DATALOG_START_HOUR=?,MFX_DATALOG_START_MINUTE=?,"
    "MFX_DATALOG_DAY=?,MFX_DATALOG_TIME=? WHERE MFX_EQP_ID=?");

// Finds the hops through the path rows, so it has to run before kRemovePath: once those rows are
// gone the subselect is empty and the hops stay behind.
const QString kRemovePathHops = QStringLiteral(
    "DELETE FROM CHEMIN_REPETEUR WHERE CRP_CHR_ID IN (SELECT DISTINCT CHR_ID FROM CHEMIN_RESEAU "
    "WHERE CHR_CCR_EQP_ID=? AND CHR_MFX_EQP_ID=?)");
// Takes the same two values in the same order as kRemovePathHops, which lets one ParameterList
// serve both.
const QString kRemovePath =
    QStringLiteral("DELETE FROM CHEMIN_RESEAU WHERE CHR_CCR_EQP_ID=? AND CHR_MFX_EQP_ID=?");
// A hop or a path end naming a device that is gone makes the whole parent's network fail to load.
const QString kRemoveRelayHops = QStringLiteral("DELETE FROM CHEMIN_REPETEUR WHERE CRP_EQP_ID=?");
// Covers paths that end at the module under whatever parent, and also needs the path rows to be
// there still.
const QString kRemoveOtherPathHops = QStringLiteral("DELETE FROM CHEMIN_REPETEUR WHERE CRP_CHR_ID IN (SELECT "
                                                    "CHR_ID FROM CHEMIN_RESEAU WHERE CHR_MFX_EQP_ID=?)");
const QString kRemoveOtherPaths = QStringLiteral("DELETE FROM CHEMIN_RESEAU WHERE CHR_MFX_EQP_ID=?");
const QString kRemoveModuleRow = QStringLiteral("DELETE FROM MODULES_FINAUX WHERE MFX_EQP_ID=?");
const QString kRemoveHistory = QStringLiteral("DELETE FROM HISTORIQUES WHERE HIS_EQP_ID =? ");
const QString kRemoveDeviceRow = QStringLiteral("DELETE FROM EQUIPEMENTS WHERE EQP_ID=?");

// MODULES_FINAUX values but the key, in the order both statements share. A module without access
// level is inserted with level 1 and updated to level 0.
void AddModuleRowValues(ParameterList& p, const clsModuleFinal& m, bool insert)
{
    p.Integer(QStringLiteral("MFX_FMF_ID"),
              ReferenceId(p, m.FamilleHardware, &clsFamilleModFinaux::lngFamilleID));
    p.Integer(QStringLiteral("MFX_EPL_ID"), ReferenceId(p, m.emplacement, &clsEmplacement::lngEmplacementId));
    p.Text(QStringLiteral("MFX_CODE"), m.strCodeEntree);
    p.Text(QStringLiteral("MFX_COUR"), m.strCour);
    p.Text(QStringLiteral("MFX_NIVEAU"), m.strNiveau);
    p.Text(QStringLiteral("MFX_PORTE"), m.strPorte);
    p.Text(QStringLiteral("MFX_PORTE_INT"), m.strPorteInterieure);
    p.Single(QStringLiteral("MFX_RSSI"), m.sinRSSI);
    p.Single(QStringLiteral("MFX_INTERN_RSSI"), m.sinInterRSSI);
    p.Boolean(QStringLiteral("MFX_INT_RSSI_MAJ"), m.blnIntRSSIMaj);
    p.Date(QStringLiteral("MFX_DATE_RSSI_MAJ"), m.strDateRSSIMAJ);
    p.Boolean(QStringLiteral("MFX_CONF_MAJ"), m.blnConfMaj);
    p.Date(QStringLiteral("MFX_DATE_CONF_MAJ"), m.strDateConfMaj);
    p.Text(QStringLiteral("MFX_ID_EQUIPEMENT"), m.strIdEquipement);
    p.Boolean(QStringLiteral("MFX_APERE"), m.blnApere);
    p.Date(QStringLiteral("MFX_DATE_APERAGE"), m.strDateApere);
    p.Text(QStringLiteral("MFX_OP_MODE"), m.strOperationMode);
    p.Integer(QStringLiteral("MFX_NB_TOU_BUCKETS"), m.intTOUBucketsNr);
    // Buckets count from 1 to 6 like the column suffixes: i = 3 gives MFX_TOU_BUCKET_N3. All six
    // are written whatever intTOUBucketsNr says, since both statements have a marker for each.
    for (int i = 1; i <= 6; ++i) {
        qint16 bucket = 0;
        vb::Err err;
        m.intTOUBucket(i, bucket, &err);
        // This function returns nothing, so an error from the getter is handed to the list that
        // goes with the statement.
        p.Fail(err);
        p.Integer(QStringLiteral("MFX_TOU_BUCKET_N%1").arg(i), bucket);
    }
    p.Text(QStringLiteral("MFX_PROFILE"), m.strProfile);
    p.Integer(QStringLiteral("MFX_ACCESS_LEVEL_ID"),
              m.AccessLevel ? m.AccessLevel->lngAccessLevelId : (insert ? 1 : 0));
    p.Text(QStringLiteral("MFX_ALARMS_TIME_AFFECTATION"), m.strAlarmsTimeAffectation);
    p.Text(QStringLiteral("MFX_FRIENDLY_NAME"), m.strFriendlyName);
    p.Text(QStringLiteral("MFX_ALARM_STATUS"), m.strAlarmStatus);
    p.Integer(QStringLiteral("MFX_DATALOG_PERIOD"), m.intDatalogPeriod);
    p.Integer(QStringLiteral("MFX_DATALOG_START_HOUR"), m.intDatalogStartHour);
    p.Integer(QStringLiteral("MFX_DATALOG_START_MINUTE"), m.intDatalogStartMinute);
    p.Integer(QStringLiteral("MFX_DATALOG_DAY"), m.intDatalogDay);
    p.Integer(QStringLiteral("MFX_DATALOG_TIME"), m.intDatalogTime);
}

// The in-memory path that an add gave the parent, taken back when the add is rolled back: it
// would show a module that is not stored, and its id may be handed out again by the next add.
struct ParentPathChange
{
    // Points at the parent's own shared pointer, not at a copy, so that a collection can be
    // created in the parent and taken out again. It is null until Attach runs, which makes an
    // earlier Undo do nothing.
    std::shared_ptr<colCheminReseaux>* collection = nullptr;
    bool createdCollection = false;
    // Set only when the collection accepted the path; empty means there is no entry to take back.
    CheminReseauRef path;

    void Attach(PathParent& parent, const CheminReseauRef& newPath)
    {
        collection = parent.CheminsReseaux;
        if (!*collection) {
            *collection = std::make_shared<colCheminReseaux>();
            // Remembers that the parent had no collection, so that Undo restores the null pointer
            // and does not leave an empty collection behind.
            createdCollection = true;
        }
        if ((*collection)->Insert(newPath)) path = newPath;
    }
    void Undo()
    {
        if (!collection) return;
        // A collection made by Attach held nothing from before, so it can be dropped whole, path
        // included.
        if (createdCollection) {
            collection->reset();
            return;
        }
        if (!path || !*collection) return;
        const QString key = QString::number(path->intChrId);
        // Removes by key only if the entry under that key is this very object; another path under
        // the same id stays.
        if ((*collection)->Item(key) == path) (*collection)->Remove(key);
    }
};

} // namespace

// InsertDeviceRow comes first because it yields the id that the module row, the path row and the
// meters use. The object keeps its old id until the commit, so the steps here pass newId and not
// module->lngEquipementId.
bool ModuleFinalAddNew(const std::shared_ptr<clsModuleFinal>& module, colErreurs& errors)
{
    const QString procedure = QStringLiteral("ModuleFinalAddNew");
    if (!module) {
        AddBusiness(errors, sharedtexts::kInvalidObject, procedure);
        return false;
    }
    WriterTransaction transaction(errors);
    if (!transaction.Begin()) return false;

    qint32 newId = 0;
    if (!InsertDeviceRow(*module, errors, procedure, newId)) return false;
    vb::Err err;
    ParameterList p;
    p.Integer(QStringLiteral("MFX_EQP_ID"), newId);
    AddModuleRowValues(p, *module, true);
    if (!Run(kModuleInsert, p, errors, procedure)) return false;

    PathParent parent;
    if (!ResolveParent(module->ParentConcentrateur, parent, &err)) {
        AddRuntime(errors, err, procedure);
        return false;
    }
    // From here on failures are gathered in ok instead of returning at once: the parent may
    // already hold the new path in memory, and control has to reach Undo below.
    bool ok = true;
    ParentPathChange change;
    if (parent.lngEquipementId != 0) {
        PathRow row;
        row.parentId = parent.lngEquipementId;
        row.endId = newId;
        qint32 pathId = 0;
        // The path row is written before the in-memory path is built, because the collection files
        // the path under the id that comes back in pathId.
        ok = InsertPathRow(row, pathId, errors, procedure);
        if (ok) {
            auto path = std::make_shared<clsCheminReseau>();
            path->setEquipementFinal(module);
            path->intChrId = pathId;
            change.Attach(parent, path);
        }
    } else {
        // "Unassigned": the path lives in memory only, under the next temporary id.
        auto path = std::make_shared<clsCheminReseau>();
        path->setEquipementFinal(module);
        // One below the lowest id the parent reports: with -2 as the lowest, the new path gets -3.
        path->intChrId = parent.MinIntChrId() - 1;
        change.Attach(parent, path);
    }

    // The meters are tried even after a failed path or a failed meter, so that errors can gather
    // more than the first failure.
    if (module->Materiels)
        for (const auto& meter : module->Materiels->NewEnum())
            if (!MaterielUpdate(newId, meter.get(), errors)) ok = false;

    // A false ok skips Commit, so a failed step and a failed commit both go on to the rollback and
    // Undo below.
    if (ok && transaction.Commit()) {
        // Only a committed id: a rolled-back add must not leave the object naming a row that
        // another device may get next.
        module->lngEquipementId = newId;
        module->blnHasChanged = false;
        return true;
    }
    transaction.RollBack();
    change.Undo();
    return false;
}

// Both rows are written before a meter is touched, and a failure on either one ends the update
// there. No path row is written here.
bool ModuleFinalUpdate(const std::shared_ptr<clsModuleFinal>& module, colErreurs& errors)
{
    const QString procedure = QStringLiteral("ModuleFinalUpdate");
    if (!module) {
        AddBusiness(errors, sharedtexts::kInvalidObject, procedure);
        return false;
    }
    WriterTransaction transaction(errors);
    if (!transaction.Begin()) return false;

    ParameterList p;
    AddDeviceRowUpdateParameters(p, *module);
    if (!RunOneRow(kDeviceRowUpdate, p, errors, procedure)) return false;
    // Without the clear, the equipment row's values would stay in front and shift those of the
    // module row.
    p.Clear();
    AddModuleRowValues(p, *module, false);
    p.Integer(QStringLiteral("MFX_EQP_ID"), module->lngEquipementId);
    if (!RunOneRow(kModuleUpdate, p, errors, procedure)) return false;

    bool ok = true;
    // Indexes of meters deleted in the database but still held in Materiels; waiting also leaves
    // the collection unchanged while it is walked.
    QStringList deleted;
    if (module->Materiels)
        for (const auto& meter : module->Materiels->NewEnum()) {
            if (!meter) continue;
            if (!meter->Reference.isEmpty()) {
                if (!MaterielUpdate(module->lngEquipementId, meter.get(), errors)) ok = false;
            } else if (MaterielDelete(module->lngEquipementId, meter.get(), errors)) {
                deleted.append(meter->Index);
            } else {
                ok = false;
            }
        }
    if (!ok || !transaction.Commit()) {
        transaction.RollBack();
        // The deleted meters are stored again: they stay in the object, to be deleted next time.
        return false;
    }
    // Needs no null check on Materiels: the list is filled only inside the loop over that
    // collection.
    for (const QString& index : deleted)
        module->Materiels->Remove(index);
    module->blnHasChanged = false;
    return true;
}

// Works on the database alone: the object keeps its id and its Materiels, and nothing here takes
// its path out of the parent's CheminsReseaux.
bool ModuleFinalRemove(const std::shared_ptr<clsModuleFinal>& module, colErreurs& errors)
{
    const QString procedure = QStringLiteral("ModuleFinalRemove");
    if (!module) {
        AddBusiness(errors, sharedtexts::kInvalidObject, procedure);
        return false;
    }
    WriterTransaction transaction(errors);
    if (!transaction.Begin()) return false;

    vb::Err err;
    PathParent parent;
    if (!ResolveParent(module->ParentConcentrateur, parent, &err)) {
        AddRuntime(errors, err, procedure);
        return false;
    }
    const qint32 id = module->lngEquipementId;
    ParameterList p;
    // For an unassigned module this id is 0; the statements further down that go by the module's
    // id alone do not depend on it.
    p.Integer(QStringLiteral("CHR_CCR_EQP_ID"), parent.lngEquipementId);
    p.Integer(QStringLiteral("CHR_MFX_EQP_ID"), id);
    if (!Run(kRemovePathHops, p, errors, procedure) || !Run(kRemovePath, p, errors, procedure)) return false;
    p.Clear();
    // One value serves three statements whose columns have different names, as the marker is
    // filled by position. The hops of the other paths go before those paths, since they are found
    // through them.
    p.Integer(QStringLiteral("CRP_EQP_ID"), id);
    if (!Run(kRemoveRelayHops, p, errors, procedure) || !Run(kRemoveOtherPathHops, p, errors, procedure) ||
        !Run(kRemoveOtherPaths, p, errors, procedure))
        return false;

    bool ok = true;
    if (module->Materiels)
        for (const auto& meter : module->Materiels->NewEnum())
            if (!MaterielDelete(id, meter.get(), errors)) ok = false;
    // Tested after the loop, so that one failing meter does not keep the later ones from being
    // tried.
    if (!ok) return false;

    p.Clear();
    p.Integer(QStringLiteral("MFX_EQP_ID"), id);
    // The same id fills the single marker of all three statements; the EQUIPEMENTS row goes last,
    // after the rows that refer to it.
    if (!Run(kRemoveModuleRow, p, errors, procedure) || !Run(kRemoveHistory, p, errors, procedure) ||
        !Run(kRemoveDeviceRow, p, errors, procedure))
        return false;
    return transaction.Commit();
}

} // namespace mdlDatabaseFunctions
