#include "database/mdlDatabaseFunctionsNetwork.h"

#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "database/LoadProgress.h"
#include "database/ModuleFinalBatch.h"
#include "database/ReadState.h"
#include "database/Recordset.h"
#include "database/RepeaterBatch.h"
#include "database/RowFiller.h"
#include "database/RowLoader.h"
#include "database/RowSource.h"
#include "database/mdlDatabaseFunctions.h"
#include "model/clsConcentrateur.h"
#include "model/clsModuleFinal.h"
#include "model/clsNodarraDB.h"
#include "model/clsRepeteur.h"
#include "model/colCheminReseaux.h"
#include "model/colModulesFinaux.h"
#include "model/colNodarrasBD.h"
#include "model/colRepeteurs.h"
#include "model/mdlFunctions.h"
#include "model/mdlLorvane.h"

#include <QSet>

#include <limits>
#include <optional>
#include <vector>

namespace mdlDatabaseFunctions {

namespace {

const QString kPathsModule = QStringLiteral("mdlDatabaseFunctions");
const QString kProcedure = QStringLiteral("GetAllCheminsReseaux");

constexpr qint32 kTextReadingNode = 4014;
constexpr qint32 kTextRootAsRepeater = 30095;

constexpr qint32 kKindEndModule = 2;
constexpr qint32 kKindRepeater = 3;
constexpr qint32 kKindHub = 4;

// One row per hop in hop order, or one row with empty hop columns for a path without hop.
const QString kPathsSql = QStringLiteral(
    "SELECT CHR_ID, CHR_MFX_EQP_ID, CHR_RSSI_MF, CHR_RSSI_MAJ_MF, CHR_DATE_RSSI_MAJ_MF, CRP_EQP_ID, "
    "EQP_TEQ_ID, CRP_RSSI, CRP_RSSI_MAJ, CRP_DATE_RSSI_MAJ, CRP_NIVEAU FROM (CHEMIN_RESEAU AS CHR "
    "LEFT JOIN CHEMIN_REPETEUR AS CRP ON CRP.CRP_CHR_ID = CHR.CHR_ID) LEFT JOIN EQUIPEMENTS AS EQP ON "
    "CRP.CRP_EQP_ID = EQP.EQP_ID WHERE CHR.CHR_CCR_EQP_ID = ? ORDER BY CHR.CHR_ID, CRP.CRP_NIVEAU, "
    "EQP.EQP_ADRESSE_RADIO");
enum PathColumn : int {
    CHR_ID,
    CHR_MFX_EQP_ID,
    CHR_RSSI_MF,
    CHR_RSSI_MAJ_MF,
    CHR_DATE_RSSI_MAJ_MF,
    CRP_EQP_ID,
    EQP_TEQ_ID,
    CRP_RSSI,
    CRP_RSSI_MAJ,
    CRP_DATE_RSSI_MAJ,
    CRP_NIVEAU,
    kPathColumns
};
const char* const kPathNames[] = {
    "CHR_ID",     "CHR_MFX_EQP_ID", "CHR_RSSI_MF", "CHR_RSSI_MAJ_MF", "CHR_DATE_RSSI_MAJ_MF",
    "CRP_EQP_ID", "EQP_TEQ_ID",     "CRP_RSSI",    "CRP_RSSI_MAJ",    "CRP_DATE_RSSI_MAJ",
    "CRP_NIVEAU"};
static_assert(sizeof(kPathNames) / sizeof(kPathNames[0]) == kPathColumns);

const QString kFreeModulesSql = QStringLiteral(
    "SELECT MFX_EQP_ID FROM MODULES_FINAUX WHERE MFX_EQP_ID NOT IN (SELECT CHR_MFX_EQP_ID FROM "
    "CHEMIN_RESEAU WHERE CHR_MFX_EQP_ID IS NOT NULL)");
const QString kFreeRepeatersSql = QStringLiteral(
    "SELECT RPT_EQP_ID FROM REPETEURS WHERE RPT_EQP_ID NOT IN (SELECT CRP_EQP_ID FROM CHEMIN_REPETEUR)");
const QString kFreeRelayHubsSql = QStringLiteral(
    "SELECT NQZ_EQP_ID FROM NODARRAS WHERE NQZ_EQP_ID NOT IN (SELECT CRP_EQP_ID FROM CHEMIN_REPETEUR) AND "
    "NQZ_ROLE=0");

void AddBusiness(colErreurs& errors, qint32 text)
{
    errors.AddBusiness(mdlResources::GetResString(text), kPathsModule, kProcedure);
}

bool PathHasRow(const Recordset& rs)
{
    return !rs.Bof() && !rs.Eof();
}

// The item of a global collection by id, or none (also without the collection): one quiet look-up
// answers both whether the collection holds the key and which item it holds.
template <typename Collection>
auto Held(const std::shared_ptr<Collection>& collection, qint64 id) -> typename Collection::Ptr
{
    return collection ? collection->ItemById(id) : nullptr;
}

// Inserting into a collection that does not exist is the run time's missing object.
template <typename Collection, typename Item>
bool InsertInto(const std::shared_ptr<Collection>& collection, const std::shared_ptr<Item>& item,
                vb::Err& err)
{
    if (!collection) {
        err.raise(vb::errObjectNotSet);
        return false;
    }
    return collection->Insert(item, &err);
}

// A concentrator (the pseudo parent too) or a root hub, either face.
class PathParent
{
public:
    bool Resolve(const ObjectRef& object, vb::Err& err)
    {
        m_concentrator = std::dynamic_pointer_cast<clsConcentrateur>(object);
        if (!m_concentrator) m_hub = mdlLorvane::AsNodarraDB(object);
        if (m_concentrator || m_hub) return true;
        err.raise(vb::errNoSuchMember);
        return false;
    }
    ObjectRef Stored() const { return m_concentrator ? ObjectRef(m_concentrator) : ObjectRef(m_hub); }
    qint32 Id() const { return m_concentrator ? m_concentrator->lngEquipementId : m_hub->lngEquipementId(); }
    QString Name() const { return m_concentrator ? m_concentrator->strNom : m_hub->Equipement()->strNom; }
    std::shared_ptr<colCheminReseaux>& Paths()
    {
        return m_concentrator ? m_concentrator->CheminsReseaux : m_hub->CheminsReseaux;
    }

private:
    std::shared_ptr<clsConcentrateur> m_concentrator;
    std::shared_ptr<clsNodarraDB> m_hub;
};

// The temporary ids under the pseudo parent: each new path takes the smallest id minus 1. Only
// this load adds to the new collection, so the smallest id is followed rather than searched.
class TemporaryIds
{
public:
    qint32 Next() { return --m_lowest; }

private:
    qint32 m_lowest = 0;
};

// --- Parent loading ---

// The end equipment of a new path: a module or root hub already held, else one loaded by id. A
// path that ends on anything else is refused by name.
bool ResolveEndEquipment(PathParent& parent, clsCheminReseau& path, qint32 id, ModuleFinalBatch& batch,
                         colErreurs& errors, vb::Err& err)
{
    const auto modules = mdlFunctions::ModulesFinaux();
    const auto roots = mdlFunctions::Nodarras();
    if (const auto module = Held(modules, id)) {
        module->ParentConcentrateur = parent.Stored();
        path.setEquipementFinal(module);
        return true;
    }
    if (const auto hub = Held(roots, id)) {
        hub->ParentConcentrateur = parent.Stored();
        path.setEquipementFinal(hub);
        return true;
    }
    const int recorded = errors.Count();
    std::shared_ptr<clsModuleFinal> module;
    if (LoadModuleFinal(&batch, id, module, errors) && module) {
        module->ParentConcentrateur = parent.Stored();
        if (!InsertInto(modules, module, err)) return false;
        path.setEquipementFinal(module);
        return true;
    }
    std::shared_ptr<clsNodarraDB> hub;
    if (GetNodarraFromDb(id, hub, errors) && hub) {
        hub->ParentConcentrateur = parent.Stored();
        if (!InsertInto(roots, hub, err)) return false;
        path.setEquipementFinal(hub);
        return true;
    }
    // A load that failed has said why.
    if (errors.Count() == recorded)
        errors.AddBusiness(
            QStringLiteral("The network path %1 ends on the device %2, which is neither an end "
                           "module nor a hub; the path cannot be loaded.")
                .arg(path.intChrId)
                .arg(id),
            kPathsModule, kProcedure);
    return false;
}

// The device of a hop, from its collection or loaded into it first. Kinds other than an end
// module, a repeater or a hub, and a root hub, leave the hop without device.
bool ResolveHopDevice(qint32 kind, qint32 id, ObjectRef& device, ModuleFinalBatch& batch,
                      RepeaterBatch& repeaterBatch, colErreurs& errors, vb::Err& err)
{
    switch (kind) {
    case kKindEndModule: {
        const auto modules = mdlFunctions::ModulesFinaux();
        std::shared_ptr<clsModuleFinal> module = Held(modules, id);
        if (!module) {
            if (!LoadModuleFinal(&batch, id, module, errors)) return false;
            if (!module) {
                AddBusiness(errors, sharedtexts::kInvalidObject);
                return false;
            }
            if (!InsertInto(modules, module, err)) return false;
        }
        device = module;
        return true;
    }
    case kKindRepeater: {
        const auto repeaters = mdlFunctions::Repeteurs();
        std::shared_ptr<clsRepeteur> repeater = Held(repeaters, id);
        if (!repeater) {
            if (!LoadRepeater(&repeaterBatch, id, repeater, errors)) return false;
            if (!repeater) {
                AddBusiness(errors, sharedtexts::kInvalidObject);
                return false;
            }
            if (!InsertInto(repeaters, repeater, err)) return false;
        }
        device = repeater;
        return true;
    }
    case kKindHub: {
        const auto relays = mdlFunctions::NodarrasRep();
        std::shared_ptr<clsNodarraDB> hub = Held(relays, id);
        if (!hub) {
            if (!GetNodarraFromDb(id, hub, errors)) return false;
            if (!hub) {
                AddBusiness(errors, sharedtexts::kInvalidObject);
                return false;
            }
            if (hub->intRole != 0) {
                // Refused: the hop is left without device.
                AddBusiness(errors, kTextRootAsRepeater);
                hub = nullptr;
            } else if (!InsertInto(relays, hub, err)) {
                return false;
            }
        }
        if (!relays) {
            err.raise(vb::errObjectNotSet);
            return false;
        }
        device = hub;
        return true;
    }
    default:
        return true;
    }
}

// A hop's device that cannot be had is said by the hop's row: err's failure renamed, or the record
// the loader added followed by one that names the row.
bool DeviceRefused(const char* table, const QString& row, const char* column, qint32 id, int recordsBefore,
                   colErreurs& errors, vb::Err& err)
{
    const QString named = QStringLiteral("%1 (%2)").arg(QLatin1String(column)).arg(id);
    if (err) {
        NameFailedRow(table, row, named, &err);
    } else if (errors.Count() > recordsBefore) {
        const QString reason = errors.Item(errors.Count())->szDescription();
        errors.AddBusiness(RowFailureText(table, row, named, reason), kPathsModule, kProcedure);
    }
    return false;
}

// The devices a parent's rows name, each read in one statement.
struct DeviceBatches
{
    ModuleFinalBatch modules;
    RepeaterBatch repeaters;
};

// Where reading a row stopped: before its path's end equipment is resolved, before its hop's
// device is, or after that (the hop's own fields). The row is loaded up to there, then fails.
enum class RowFailure { None, BeforeEnd, BeforeHopDevice, AfterHopDevice };

// One row of a parent's paths read while the statement stands on it: its path (new when the row
// opens it), the ids of its end equipment and hop device, and its hop. The devices are resolved
// once every row is read, in row order.
struct ReadPathRow
{
    CheminReseauRef path;
    bool newPath = false;
    std::optional<qint32> endId;
    std::shared_ptr<clsCheminRepeteur> hop;
    qint32 kind = 0;
    qint32 deviceId = 0;
    RowFailure failure = RowFailure::None;
    // The ids named to the module batch, read from every row.
    std::optional<qint32> wantedEnd;
    std::optional<qint32> wantedHop;
};

// The field's whole-number id, when it reads as one.
std::optional<qint32> WantedId(const RowSource& row, int index)
{
    qint64 whole = 0;
    if (row.ReadWhole(index, whole)) {
        if (whole < std::numeric_limits<qint32>::min() || whole > std::numeric_limits<qint32>::max())
            return std::nullopt;
        return qint32(whole);
    }
    QVariant scratch;
    const QVariant* value = row.FieldRef(index, scratch);
    qint32 id = 0;
    vb::Err ignored;
    if (!value || !vb::CLng(*value, id, &ignored)) return std::nullopt;
    return id;
}

// The row's members into its path and hop; false, with err and where it stopped, when a read fails.
bool ReadRow(const RowSource& rs, const ColumnPositions& columns, ReadPathRow& out, CheminReseauRef& current,
             QHash<qint32, CheminReseauRef>& opened, vb::Err& err)
{
    RowFiller row(rs, columns, err);
    out.failure = RowFailure::BeforeEnd;
    qint32 chrId = 0;
    if (!row.WholeLong(CHR_ID, chrId) && !vb::CLng(row.Value(CHR_ID), chrId, &err)) return false;
    // The rows of one path follow each other: the path of the row before is the one held.
    CheminReseauRef path = current && current->intChrId == chrId ? current : opened.value(chrId);
    if (!path) {
        path = std::make_shared<clsCheminReseau>();
        path->intChrId = chrId;
        out.newPath = true;
        row.Single(CHR_RSSI_MF, path->sinRSSIMf);
        row.Boolean(CHR_RSSI_MAJ_MF, path->blnRSSIMajMf);
        row.Date(CHR_DATE_RSSI_MAJ_MF, path->strDateRSSIMajMf);
        qint32 endId = 0;
        QVariant end;
        if (row.WholeLong(CHR_MFX_EQP_ID, endId)) {
            out.endId = endId;
        } else if (row.Has(CHR_MFX_EQP_ID, end)) {
            if (!vb::CLng(end, endId, &err)) return false;
            out.endId = endId;
        }
        if (!row.ok()) return false;
        opened.insert(chrId, path);
    }
    current = path;
    out.path = path;

    out.failure = RowFailure::BeforeHopDevice;
    const bool wholeDevice = row.WholeLong(CRP_EQP_ID, out.deviceId);
    QVariant hopDevice;
    if (!wholeDevice && !row.Has(CRP_EQP_ID, hopDevice)) {
        if (!row.ok()) return false;
        out.failure = RowFailure::None;
        return true;
    }
    out.hop = std::make_shared<clsCheminRepeteur>();
    // A hop whose equipment row is gone has no kind, and so no device.
    QVariant kindValue;
    if (!row.WholeLong(EQP_TEQ_ID, out.kind) && row.Has(EQP_TEQ_ID, kindValue))
        vb::CLng(kindValue, out.kind, &err);
    if (!row.ok() || (!wholeDevice && !vb::CLng(hopDevice, out.deviceId, &err))) return false;
    out.failure = RowFailure::AfterHopDevice;
    row.Single(CRP_RSSI, out.hop->sinRSSI);
    row.Boolean(CRP_RSSI_MAJ, out.hop->blnRSSiMAJ);
    row.Date(CRP_DATE_RSSI_MAJ, out.hop->strDateRSSIMAJ);
    row.Int16(CRP_NIVEAU, out.hop->intNiveau);
    if (!row.ok()) return false;
    out.failure = RowFailure::None;
    return true;
}

// A read row's devices resolved and its path and hop filed, up to where its reading failed (that
// failure, readErr, is then err's).
bool LoadReadRow(PathParent& parent, colCheminReseaux& paths, const ReadPathRow& row, const vb::Err& readErr,
                 DeviceBatches& batches, colErreurs& errors, vb::Err& err)
{
    const auto failed = [&] {
        err = readErr;
        return false;
    };
    if (row.failure == RowFailure::BeforeEnd) return failed();
    if (row.newPath) {
        // Its refusal names the path and the device already.
        if (row.endId && !ResolveEndEquipment(parent, *row.path, *row.endId, batches.modules, errors, err))
            return false;
        paths.Insert(row.path);
    }
    if (row.failure == RowFailure::BeforeHopDevice) return failed();
    if (!row.hop) return true;
    ObjectRef device;
    const int records = errors.Count();
    if (!ResolveHopDevice(row.kind, row.deviceId, device, batches.modules, batches.repeaters, errors, err))
        return DeviceRefused("CHEMIN_REPETEUR", QStringLiteral("CRP_CHR_ID %1").arg(row.path->intChrId),
                             "CRP_EQP_ID", row.deviceId, records, errors, err);
    row.hop->setObjEquipement(device);
    if (row.failure == RowFailure::AfterHopDevice) return failed();
    if (!row.path->CheminRepeteurs) row.path->CheminRepeteurs = std::make_shared<ColCheminRepeteurs>();
    // A hop without device cannot be filed: its key is the device's id.
    return row.path->CheminRepeteurs->Insert(row.hop, &err);
}

// Names to the batches every end equipment (a module or a hub) and every hop device of the parent's
// rows that memory does not hold yet as a module, and every hop's repeater it does not hold: the ids
// they may ask the loaders for (a repeater or hub named to the modules never asks, and costs the
// batch a look-up that finds nothing). A module that an earlier parent loaded (one under two
// parents, or relaying for another parent) is not read again.
void WantDevices(const std::vector<ReadPathRow>& rows, DeviceBatches& batches)
{
    const auto modules = mdlFunctions::ModulesFinaux();
    const auto roots = mdlFunctions::Nodarras();
    const auto repeaters = mdlFunctions::Repeteurs();
    // A device on many rows (a repeater) is looked up once as a hop and once as an end.
    QSet<qint32> seen[3];
    auto want = [&](const std::optional<qint32>& id, bool endEquipment) {
        if (!id) return;
        QSet<qint32>& asked = seen[endEquipment ? 1 : 0];
        if (asked.contains(*id)) return;
        asked.insert(*id);
        if (Held(modules, *id) || (endEquipment && Held(roots, *id))) return;
        batches.modules.Want(*id);
    };
    for (const ReadPathRow& row : rows) {
        want(row.wantedEnd, true);
        want(row.wantedHop, false);
        // Only the rows that read ask for their hop's device.
        if (!row.hop || row.kind != kKindRepeater || seen[2].contains(row.deviceId)) continue;
        seen[2].insert(row.deviceId);
        if (!Held(repeaters, row.deviceId)) batches.repeaters.Want(row.deviceId);
    }
}

// The parent's rows are read where the statement stands on them, into their paths and hops; their
// devices are resolved once every row is read, so that the modules they name are known before the
// first is loaded, and the progress bar's range is their count. A row that fails to read is the
// last loaded; the rows after it only name their modules.
bool LoadParentPaths(PathParent& parent, colErreurs& errors, LoadProgress& progress, vb::Err& err)
{
    Command command;
    if (!AddCommandParameter(command, QStringLiteral("CHR_CCR_EQP_ID"), adInteger, adParamInput, parent.Id(),
                             &err))
        return false;
    std::vector<ReadPathRow> rows;
    std::optional<ColumnPositions> columns;
    CheminReseauRef current;
    QHash<qint32, CheminReseauRef> opened;
    vb::Err readErr;
    bool reading = true;
    if (!ForEachQueryRow(kPathsSql, errors, &command.Parameters, [&](const RowSource& row) {
            if (!columns) columns.emplace(row, kPathNames, kPathColumns);
            ReadPathRow& read = rows.emplace_back();
            read.wantedEnd = WantedId(row, (*columns)[CHR_MFX_EQP_ID]);
            read.wantedHop = WantedId(row, (*columns)[CRP_EQP_ID]);
            if (reading) reading = ReadRow(row, *columns, read, current, opened, readErr);
            return true;
        }))
        return false;
    auto paths = std::make_shared<colCheminReseaux>();
    paths->HasChanged = false;
    parent.Paths() = paths;
    if (rows.empty()) return true;

    DeviceBatches batches;
    WantDevices(rows, batches);
    progress.InitPrgBar(qint32(rows.size()));
    for (const ReadPathRow& row : rows) {
        progress.IncTreatment();
        if (!LoadReadRow(parent, *paths, row, readErr, batches, errors, err)) {
            paths->HasChanged = false;
            return false;
        }
    }
    paths->HasChanged = false;
    return true;
}

// --- Pseudo-parent loading ---

// A free repeater or relay hub: a path without end equipment whose one hop is the device.
bool AddRelayPath(const std::shared_ptr<colCheminReseaux>& paths, TemporaryIds& ids, const ObjectRef& device,
                  vb::Err& err)
{
    if (!paths) {
        err.raise(vb::errObjectNotSet);
        return false;
    }
    auto path = std::make_shared<clsCheminReseau>();
    path->intChrId = ids.Next();
    path->CheminRepeteurs = std::make_shared<ColCheminRepeteurs>();
    auto hop = std::make_shared<clsCheminRepeteur>();
    hop->setObjEquipement(device);
    if (!path->CheminRepeteurs->Insert(hop, &err)) return false;
    paths->Insert(path);
    return true;
}

bool LoadFreeModules(PathParent& parent, const std::shared_ptr<colCheminReseaux>& paths, TemporaryIds& ids,
                     Recordset& rs, colErreurs& errors, LoadProgress& progress, vb::Err& err)
{
    progress.InitPrgBar(rs.RecordCount());
    const char* const idName[] = {"MFX_EQP_ID"};
    const ColumnPositions idColumn(rs, idName, 1);
    ModuleFinalBatch batch;
    if (!batch.WantColumn(rs, idColumn[0], err)) return false;
    const auto modules = mdlFunctions::ModulesFinaux();
    while (!rs.Eof()) {
        progress.IncTreatment();
        qint32 id = 0;
        if (!vb::CLng(rs.Fields(idColumn[0], &err), id, &err)) return false;
        std::shared_ptr<clsModuleFinal> module = Held(modules, id);
        if (!module) {
            if (!LoadModuleFinal(&batch, id, module, errors)) return false;
            // A module row without its equipment row: there is no module to hang under the parent.
            if (!module) {
                err.raise(vb::errObjectNotSet);
                return false;
            }
            if (!InsertInto(modules, module, err)) return false;
        }
        auto path = std::make_shared<clsCheminReseau>();
        path->setEquipementFinal(module);
        module->ParentConcentrateur = parent.Stored();
        path->intChrId = ids.Next();
        paths->Insert(path);
        if (!rs.MoveNext(&err)) return false;
    }
    paths->HasChanged = false;
    return true;
}

// Free repeaters or relay hubs; a device that cannot be had gets no path and makes the result false.
template <typename Device, typename Collection, typename Loader>
bool LoadFreeRelays(const QString& sql, const QString& idColumn,
                    const std::shared_ptr<Collection>& collection, Loader load,
                    const std::shared_ptr<colCheminReseaux>& paths, TemporaryIds& ids, bool& result,
                    colErreurs& errors, vb::Err& err)
{
    Recordset rs;
    if (!ExecuteQueryString(sql, errors, &rs)) {
        result = false;
        return true;
    }
    if (!PathHasRow(rs)) return true;
    if (!rs.MoveFirst(&err)) return false;
    while (!rs.Eof()) {
        qint32 id = 0;
        if (!vb::CLng(rs.Fields(idColumn, &err), id, &err)) return false;
        std::shared_ptr<Device> device = Held(collection, id);
        if (!device) {
            if (!load(id, device, errors) || !device) {
                result = false;
                device = nullptr;
            } else if (!InsertInto(collection, device, err)) {
                return false;
            }
        }
        if (device && !AddRelayPath(paths, ids, device, err)) return false;
        if (!rs.MoveNext(&err)) return false;
    }
    rs.Close();
    return true;
}

bool LoadPseudoParentPaths(PathParent& parent, bool& result, colErreurs& errors, LoadProgress& progress,
                           vb::Err& err)
{
    result = true;
    TemporaryIds ids;
    std::shared_ptr<colCheminReseaux> paths;
    Recordset modules;
    if (!ExecuteQueryString(kFreeModulesSql, errors, &modules)) {
        result = false;
    } else {
        paths = std::make_shared<colCheminReseaux>();
        paths->HasChanged = false;
        parent.Paths() = paths;
        if (PathHasRow(modules) && !LoadFreeModules(parent, paths, ids, modules, errors, progress, err)) {
            result = false;
            return false;
        }
    }
    if (!LoadFreeRelays<clsRepeteur>(kFreeRepeatersSql, QStringLiteral("RPT_EQP_ID"),
                                     mdlFunctions::Repeteurs(), GetRepeteurFromDb, paths, ids, result, errors,
                                     err) ||
        !LoadFreeRelays<clsNodarraDB>(kFreeRelayHubsSql, QStringLiteral("NQZ_EQP_ID"),
                                      mdlFunctions::NodarrasRep(), GetNodarraFromDb, paths, ids, result,
                                      errors, err)) {
        result = false;
        return false;
    }
    return true;
}

} // namespace

bool GetAllCheminsReseaux(const ObjectRef& parentObject, colErreurs& errors)
{
    if (!parentObject) {
        AddBusiness(errors, sharedtexts::kInvalidObject);
        return false;
    }
    vb::Err err;
    PathParent parent;
    if (!parent.Resolve(parentObject, err)) {
        errors.AddRuntime(err, kPathsModule, kProcedure);
        return false;
    }
    const QString name = parent.Name();
    if (parent.Paths()) return true;

    const ReadState state(errors);
    LoadProgress progress(mdlResources::GetResString(kTextReadingNode) + QLatin1Char(' ') + name);
    bool result = false;
    if (parent.Id() == 0)
        LoadPseudoParentPaths(parent, result, errors, progress, err);
    else
        result = LoadParentPaths(parent, errors, progress, err);
    if (err) {
        errors.AddRuntime(err, kPathsModule, kProcedure);
        result = false;
    }
    progress.EndTreatment();
    return result;
}

} // namespace mdlDatabaseFunctions
