/*
 * Answers single questions about the stored network and rebuilds the list of assigned end modules.
 * The list is built from a query of module and parent pairs, each module being loaded once and
 * linked to a parent already in memory. Hop lists are built in two stages: the rows of the
 * device's path are fetched, from a batch when it can answer, then each row becomes a hop whose
 * device is found by trying the kinds of relay in turn. Two ways of reading are mixed: recordsets
 * addressed by column name or position, and clsDBOperator results held column by column. The
 * concentrators and root hubs must be loaded before the module list, or its modules get no parent.
 */
#include "database/mdlDatabaseFunctionsNetwork.h"

#include "core/ErrorDisplay.h"
#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "database/LoadProgress.h"
#include "database/ModuleFinalBatch.h"
#include "database/ParameterList.h"
#include "database/ReadState.h"
#include "database/Recordset.h"
#include "database/RowFiller.h"
#include "database/StoredPathsBatch.h"
#include "database/clsDBOperator.h"
#include "database/mdlDatabaseFunctions.h"
#include "model/ColCheminRepeteurs.h"
#include "model/clsConcentrateur.h"
#include "model/clsMateriel.h"
#include "model/clsModuleFinal.h"
#include "model/clsNodarraDB.h"
#include "model/clsRepeteur.h"
#include "model/colConcentrateurs.h"
#include "model/colMateriels.h"
#include "model/colModulesFinaux.h"
#include "model/colNodarrasBD.h"
#include "model/mdlFunctions.h"
#include "model/mdlLorvane.h"

#include <QHash>

namespace mdlDatabaseFunctions {

namespace {

const QString kLookupsModule = QStringLiteral("mdlDatabaseFunctions");

// Parent id 0 is the pseudo parent and is left out. GROUP BY reduces several paths between the
// same module and parent to one row, but a module with two parents still gives two rows.
const QString kAssignedModulesSql = QStringLiteral(
    "SELECT MFX_EQP_ID,CHR_CCR_EQP_ID FROM MODULES_FINAUX,CHEMIN_RESEAU WHERE MFX_EQP_ID = CHR_MFX_EQP_ID "
    "AND CHR_CCR_EQP_ID <> 0 GROUP BY MFX_EQP_ID,CHR_CCR_EQP_ID");
const QString kCountAddressSql =
    QStringLiteral("SELECT COUNT(*) AS NBADR FROM EQUIPEMENTS WHERE EQP_ADRESSE_RADIO=? ");
const QString kCountMaterielsSql = QStringLiteral("SELECT COUNT(*) FROM MATERIELS");
// The device being edited is excluded by its id, so keeping its own identifier does not count as a
// duplicate. IsUnique binds the id first and the text second, and reads the count by the alias
// ConcNr; both must match here and in the query below.
const QString kTelomaIdSql =
    QStringLiteral("SELECT COUNT(*) AS ConcNr FROM CONCENTRATEURS WHERE CCR_EQP_ID <> ? AND CCR_ID_TQ = ?");
const QString kGsmNumberSql =
    QStringLiteral("SELECT COUNT(*) AS ConcNr FROM CONCENTRATEURS WHERE CCR_EQP_ID <> ? AND CCR_NUM_GSM = ?");

// Field positions in the rows of the second connection, which come without names: the columns
// of EQUIPEMENTS, CHEMIN_RESEAU and CHEMIN_REPETEUR in the order the schema declares them.
enum EquipementField {
    // These positions follow the table declaration, so inserting or moving a column there shifts
    // them silently. Position 6 is not read here.
    kEqpId = 0,
    kEqpSector = 1,
    kEqpKind = 2,
    kEqpTown = 3,
    kEqpStatus = 4,
    kEqpRound = 5,
    kEqpName = 7
};
constexpr int kChrId = 0;
enum HopField {
    kCrpDevice = 0,
    kCrpPath = 1,
    kCrpRssi = 2,
    kCrpRssiUpdated = 3,
    kCrpRssiDate = 4,
    kCrpLevel = 5
};

// ReadRowByCol takes its value as a literal.
QString TextLiteral(const QString& text)
{
    // Doubling each apostrophe keeps it inside the literal: O'Hara becomes 'O''Hara'. Numeric ids
    // are passed to ReadRowByCol without this step.
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

bool LookupHasRow(const Recordset& rs)
{
    return !rs.Bof() && !rs.Eof();
}

bool ContainsText(const QString& text, const QString& filter)
{
    return text.contains(filter, Qt::CaseInsensitive);
}

bool MatchesFilter(const clsModuleFinal& module, const QString& filter)
{
    // The module's own texts are tried first; the meters are searched only when neither matches,
    // and one matching reference is enough.
    if (ContainsText(module.strNom, filter) || ContainsText(module.strAdresseRadio(), filter)) return true;
    if (!module.Materiels) return false;
    for (const auto& meter : module.Materiels->NewEnum())
        if (ContainsText(meter->Reference, filter)) return true;
    return false;
}

// The concentrator, else the root hub, of that id; none when neither holds it.
ObjectRef ParentOfId(qint32 id)
{
    // The id of the object found is compared again, so an entry filed under this key with another
    // id is not taken for the parent. Concentrators come first and win if both collections hold
    // the id.
    const QString key = QString::number(id);
    if (const auto concentrators = mdlFunctions::Concentrateurs())
        if (const auto concentrator = concentrators->Item(key);
            concentrator && concentrator->lngEquipementId == id)
            return concentrator;
    if (const auto roots = mdlFunctions::Nodarras())
        if (const auto hub = roots->Item(key); hub && hub->lngEquipementId() == id) return hub;
    return nullptr;
}

// False means a run-time error, described by err. A failed query or a module that cannot be loaded
// leaves its records in errors and still gives true, so one bad module does not cost the whole
// list.
bool LoadAssignedModules(const QString& filter, const std::shared_ptr<colModulesFinaux>& list,
                         colErreurs& errors, vb::Err& err)
{
    Recordset rs;
    if (!ExecuteQueryString(kAssignedModulesSql, errors, &rs)) return true;
    if (!LookupHasRow(rs)) return true;
    LoadProgress progress(mdlResources::GetResString(sharedtexts::kEndPointsType));
    progress.InitPrgBar(rs.RecordCount() + 1);
    const char* const names[] = {"MFX_EQP_ID", "CHR_CCR_EQP_ID"};
    const ColumnPositions columns(rs, names, 2);
    ModuleFinalBatch batch;
    if (!batch.WantColumn(rs, columns[0], err)) return false;
    // A module joined to several parents comes once per parent: it is read (or fails) once, is
    // listed once, and each later row gives it that row's parent.
    QHash<qint32, std::shared_ptr<clsModuleFinal>> read;
    while (!rs.Eof()) {
        qint32 id = 0;
        qint32 parentId = 0;
        if (!vb::CLng(rs.Fields(columns[0], &err), id, &err) ||
            !vb::CLng(rs.Fields(columns[1], &err), parentId, &err))
            return false;
        // Must be taken before the insert below; afterwards the id is known even on its first row,
        // and the module would not be listed.
        const bool first = !read.contains(id);
        std::shared_ptr<clsModuleFinal> module = read.value(id);
        if (first) {
            // A module that fails to load is left out, however many rows name it.
            if (!LoadModuleFinal(&batch, id, module, errors)) {
                module = nullptr;
            } else if (!module) {
                err.raise(vb::errObjectNotSet);
                return false;
            }
            // A failed module is stored as a null pointer on purpose: later rows find the id, skip
            // the load and do not record the same failure again.
            read.insert(id, module);
        }
        if (module) {
            // An unknown parent leaves the previous one in place. For rows (7, 1) and (7, 2) with
            // both parents in memory, module 7 is loaded and listed once and ends with parent 2.
            if (const ObjectRef parent = ParentOfId(parentId)) module->ParentConcentrateur = parent;
            // The filter is applied on the first row only, so a module that does not match is
            // still remembered and is not loaded again.
            if (first && (filter.isEmpty() || MatchesFilter(*module, filter)) && !list->Insert(module, &err))
                return false;
        }
        if (!rs.MoveNext(&err)) return false;
        progress.IncTreatment();
    }
    progress.EndTreatment();
    return true;
}

// The id of an end module, repeater or hub (either face).
qint32 DeviceId(const ObjectRef& device)
{
    const EquipementRef face = mdlLorvane::EquipementOf(device);
    return face ? face->lngEquipementId : 0;
}

// The device of a hop, by whichever loader knows its id; from the batch when it holds it.
ObjectRef LoadHopDevice(qint32 id, colErreurs& errors, StoredPathsBatch* batch)
{
    // The stored hop gives an id but not the kind of device, so the kinds are tried in order:
    // repeater, end module, hub. A loader that succeeds without an object means the id is not of
    // that kind, and a failed load also passes on to the next. The result is null only when all
    // three give nothing.
    if (batch)
        if (ObjectRef known = batch->KnownRelay(id)) return known;
    std::shared_ptr<clsRepeteur> repeater;
    // When the batch answers, the database is not asked for a repeater again, even if the answer
    // is that there is none. Modules and hubs found below are handed to the batch so that
    // KnownRelay can return them for later hops.
    const bool fromBatch = batch && batch->Repeater(id, repeater);
    if ((fromBatch || GetRepeteurFromDb(id, repeater, errors)) && repeater) return repeater;
    std::shared_ptr<clsModuleFinal> module;
    if (LoadModuleFinal(batch ? batch->RelayModules() : nullptr, id, module, errors) && module) {
        if (batch) batch->KeepRelay(id, module);
        return module;
    }
    std::shared_ptr<clsNodarraDB> hub;
    if (GetNodarraFromDb(id, hub, errors) && hub) {
        if (batch) batch->KeepRelay(id, hub);
        return hub;
    }
    return nullptr;
}

// Failed: a run-time failure, in err.
enum class HopsOutcome { Built, ReadFailed, DeviceMissing, Failed };

// The hop rows of the device's stored path (for a relay its own level as well), for an end
// module from the batch when it answers; onPath false, and no rows, when it is on none.
HopsOutcome ReadHopRows(bool isModule, qint32 id, StoredPathsBatch* batch, QList<QVariantList>& rows,
                        qint16& ownLevel, bool& onPath, vb::Err& err)
{
    if (isModule && batch && batch->ModulePath(id, onPath, rows)) return HopsOutcome::Built;
    // Results of ReadRowByCol are indexed by column first and row second:
    // place.value(kCrpLevel).value(0) is the level in the first row.
    QList<QVariantList> place;
    const bool read =
        isModule ? clsDBOperator().ReadRowByCol(QString::number(id), QStringLiteral("CHEMIN_RESEAU"),
                                                QStringLiteral("CHR_MFX_EQP_ID"), place)
                 : clsDBOperator().ReadRowByCol(QString::number(id), QStringLiteral("CHEMIN_REPETEUR"),
                                                QStringLiteral("CRP_EQP_ID"), place);
    if (!read) return HopsOutcome::ReadFailed;
    // No row is a valid answer, not a failure: the device is on no path and onPath keeps the false
    // set by the caller.
    if (place.isEmpty() || place.first().isEmpty()) return HopsOutcome::Built;
    onPath = true;

    qint32 pathId = 0;
    // A module names its path through CHEMIN_RESEAU, whose first column is the path id. A relay is
    // itself a hop row, which gives both the path id and its own level. If several rows match, the
    // first one decides.
    if (isModule) {
        if (!vb::CLng(place.value(kChrId).value(0), pathId, &err)) return HopsOutcome::Failed;
    } else if (!vb::CLng(place.value(kCrpPath).value(0), pathId, &err) ||
               !vb::CInt(place.value(kCrpLevel).value(0), ownLevel, &err)) {
        return HopsOutcome::Failed;
    }
    if (!clsDBOperator().ReadRowByCol(QString::number(pathId), QStringLiteral("CHEMIN_REPETEUR"),
                                      QStringLiteral("CRP_CHR_ID"), rows))
        return HopsOutcome::ReadFailed;
    return HopsOutcome::Built;
}

HopsOutcome BuildHops(const ObjectRef& device, std::shared_ptr<ColCheminRepeteurs>& hops, colErreurs& errors,
                      vb::Err& err, bool& onPath, StoredPathsBatch* batch)
{
    onPath = false;
    const bool isModule = std::dynamic_pointer_cast<clsModuleFinal>(device) != nullptr;
    QList<QVariantList> rows;
    qint16 ownLevel = 0;
    const HopsOutcome read = ReadHopRows(isModule, DeviceId(device), batch, rows, ownLevel, onPath, err);
    if (read != HopsOutcome::Built) return read;
    // Created only once the reading has succeeded, so callers can tell an empty collection (no
    // hops) from a null pointer (failure).
    hops = std::make_shared<ColCheminRepeteurs>();
    if (!onPath) return HopsOutcome::Built;

    // The number of rows is the length of any column; the outer list counts columns.
    const int count = rows.isEmpty() ? 0 : int(rows.first().size());
    for (int r = 0; r < count; ++r) {
        qint16 level = 0;
        if (!vb::CInt(rows.value(kCrpLevel).value(r), level, &err)) return HopsOutcome::Failed;
        // A relay is reached through the hops before its own.
        if (!isModule && level >= ownLevel) continue;
        auto hop = std::make_shared<clsCheminRepeteur>();
        if (!rowvalue::ToRoundedSingle(rows.value(kCrpRssi).value(r), hop->sinRSSI, &err) ||
            !vb::CBool(rows.value(kCrpRssiUpdated).value(r), hop->blnRSSiMAJ, &err))
            return HopsOutcome::Failed;
        const QVariant date = rows.value(kCrpRssiDate).value(r);
        if (!vb::IsNull(date)) hop->strDateRSSIMAJ = vb::CStr(date);
        hop->intNiveau = level;
        qint32 deviceId = 0;
        if (!vb::CLng(rows.value(kCrpDevice).value(r), deviceId, &err)) return HopsOutcome::Failed;
        const ObjectRef relay = LoadHopDevice(deviceId, errors, batch);
        // One hop without a device gives up the whole list, since a path with a gap would look
        // complete to the caller.
        if (!relay) return HopsOutcome::DeviceMissing;
        hop->setObjEquipement(relay);
        if (!hops->Insert(hop, &err)) return HopsOutcome::Failed;
    }
    return HopsOutcome::Built;
}

// Any doubt counts as taken: false is returned when the parameters, the query or the conversion
// fail. Parameter and conversion errors are shown here, while a failed query returns at once
// without a display.
bool IsUnique(const QString& sql, const QString& column, const QString& procedure, qint32 equipmentId,
              const QString& value)
{
    colErreurs errors;
    vb::Err err;
    dbwriter::ParameterList p;
    p.Integer(QStringLiteral("CCR_EQP_ID"), equipmentId).Text(column, value);
    Recordset rs;
    if (!p.ok()) {
        err = p.error();
    } else {
        if (!ExecuteQueryString(sql, errors, &rs, p.parameters())) return false;
        if (!LookupHasRow(rs)) return true;
        qint32 count = 0;
        if (vb::CLng(rs.Fields(QStringLiteral("ConcNr"), &err), count, &err)) return count == 0;
    }
    errors.AddRuntime(err, kLookupsModule, procedure);
    core::ShowErrors(errors);
    return false;
}

} // namespace

bool LoadAllModulesFinaux(const QString& filter)
{
    // The new list is published before it is filled, so the previous content is gone even if the
    // load fails, and modules read before a failure stay visible.
    auto list = std::make_shared<colModulesFinaux>();
    mdlFunctions::AllModulesFinaux = list;
    colErreurs errors;
    vb::Err err;
    // The modules, their meters and the relays' own paths of one state (the data-management
    // mode's filter loads it alone).
    const bool loaded = [&] {
        // The read state lives only inside this lambda, so it has ended before an error is
        // displayed below.
        const ReadState state(errors);
        return LoadAssignedModules(filter, list, errors, err);
    }();
    if (loaded) return true;
    errors.AddRuntime(err, kLookupsModule, QStringLiteral("LoadAllModulesFinaux"));
    core::ShowErrors(errors);
    return false;
}

bool GetEquipementByAdresseRadio(const QString& address, qint32& id, qint32& sectorId, qint32& kindId,
                                 qint32& townId, qint32& statusId, qint32& roundId, QString& name,
                                 vb::Err* err)
{
    QList<QVariantList> rows;
    if (!clsDBOperator().ReadRowByCol(TextLiteral(address), QStringLiteral("EQUIPEMENTS"),
                                      QStringLiteral("EQP_ADRESSE_RADIO"), rows))
        return false;
    if (rows.isEmpty() || rows.first().isEmpty()) return false;
    // Values are converted into locals and copied out together at the end, so a failure on the
    // last column cannot leave the caller with half a record. The order of fields must match the
    // assignments from values[0] to values[5].
    qint32 values[6] = {};
    const int fields[6] = {kEqpId, kEqpSector, kEqpKind, kEqpTown, kEqpStatus, kEqpRound};
    for (int i = 0; i < 6; ++i)
        if (!vb::CLng(rows.value(fields[i]).value(0), values[i], err)) return false;
    QString text;
    if (!vb::CStrChecked(rows.value(kEqpName).value(0), text, err)) return false;
    id = values[0];
    sectorId = values[1];
    kindId = values[2];
    townId = values[3];
    statusId = values[4];
    roundId = values[5];
    name = text;
    return true;
}

std::shared_ptr<ColCheminRepeteurs> getCheminRepeteurs(const ObjectRef& device)
{
    bool onPath = false;
    return getCheminRepeteurs(device, onPath);
}

std::shared_ptr<ColCheminRepeteurs> getCheminRepeteurs(const ObjectRef& device, bool& onPath)
{
    return getCheminRepeteurs(device, onPath, nullptr);
}

std::shared_ptr<ColCheminRepeteurs> getCheminRepeteurs(const ObjectRef& device, bool& onPath,
                                                       StoredPathsBatch* batch)
{
    colErreurs errors;
    vb::Err err;
    std::shared_ptr<ColCheminRepeteurs> hops;
    HopsOutcome outcome = HopsOutcome::Failed;
    // Reset here as well as in BuildHops, because a null device does not reach BuildHops.
    onPath = false;
    if (device)
        outcome = BuildHops(device, hops, errors, err, onPath, batch);
    else
        err.raise(vb::errObjectNotSet);
    // A failed read returns nothing and shows nothing. A run-time failure adds err to the list
    // before it is shown; for a missing device the loaders' own records are what is shown.
    switch (outcome) {
    case HopsOutcome::Built:
        return hops;
    case HopsOutcome::ReadFailed:
        return nullptr;
    case HopsOutcome::Failed:
        errors.AddRuntime(err, kLookupsModule, QStringLiteral("getCheminRepeteurs"));
        break;
    case HopsOutcome::DeviceMissing:
        break;
    }
    core::ShowErrors(errors);
    return nullptr;
}

bool CheckIfExistAdresseRadio(const QString& address, bool& exists, colErreurs& errors)
{
    // Starts as true so that an early exit reports the address as stored; only a count of exactly
    // 0 clears it.
    exists = true;
    if (address.isEmpty()) return true;
    vb::Err err;
    Command command;
    if (!AddCommandParameter(command, QStringLiteral("EQP_ADRESSE_RADIO"), adChar, adParamInput, address,
                             &err)) {
        errors.AddRuntime(err, kLookupsModule, QStringLiteral("CheckIfExistAdresseRadio"));
        return false;
    }
    Recordset rs;
    if (!ExecuteQueryString(kCountAddressSql, errors, &rs, &command.Parameters)) return false;
    if (!LookupHasRow(rs)) return true;
    qint32 count = 0;
    if (!vb::CLng(rs.Fields(QStringLiteral("NBADR"), &err), count, &err)) {
        errors.AddRuntime(err, kLookupsModule, QStringLiteral("CheckIfExistAdresseRadio"));
        return false;
    }
    if (count == 0) exists = false;
    return true;
}

qint32 getMaterielsNumber(colErreurs& errors)
{
    Recordset rs;
    // -1 keeps a failed count apart from an empty table, which gives 0.
    if (!ExecuteQueryString(kCountMaterielsSql, errors, &rs) || !LookupHasRow(rs)) return -1;
    vb::Err err;
    qint32 count = 0;
    if (vb::CLng(rs.Fields(0, &err), count, &err)) return count;
    errors.AddRuntime(err, kLookupsModule, QStringLiteral("getMaterielsNumber"));
    return -1;
}

bool IDTelomaUnique(qint32 equipmentId, const QString& identifier)
{
    return IsUnique(kTelomaIdSql, QStringLiteral("CCR_ID_TQ"), QStringLiteral("IDTelomaUnique"), equipmentId,
                    identifier);
}

bool Teloma_GSM_Number_IsUnique(qint32 equipmentId, const QString& gsmNumber)
{
    return IsUnique(kGsmNumberSql, QStringLiteral("CCR_NUM_GSM"),
                    QStringLiteral("Teloma_GSM_Number_IsUnique"), equipmentId, gsmNumber);
}

} // namespace mdlDatabaseFunctions
