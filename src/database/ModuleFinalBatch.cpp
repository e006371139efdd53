/*
 * Gathers module ids, reads their modules and meters together, and hands each result out once.
 * Want and WantColumn fill the list, the first Take runs Fetch, and Fetch passes each row to
 * AddModule or AddMeter, which fill one Entry per module found. Errors have two levels: one kept
 * in an Entry concerns that module alone and is recorded when it is taken, while a failed
 * statement or an unreadable id makes the whole batch decline. LoadModuleFinal hides this from its
 * callers.
 */
#include "database/ModuleFinalBatch.h"

#include "core/colErreurs.h"
#include "database/DeviceRows.h"
#include "database/IdsParameter.h"
#include "database/Recordset.h"
#include "database/mdlDatabaseFunctions.h"
#include "database/mdlDatabaseFunctionsNetwork.h"
#include "model/clsMateriel.h"
#include "model/clsModuleFinal.h"

#include <optional>

struct ModuleFinalBatch::Entry
{
    std::shared_ptr<clsModuleFinal> module;
    vb::Err err; // the failure the single loader would record for this module
};

namespace {

// The modules and their meters (grouped by module, each module's in the order of their index) of
// the ids of a JSON array: one bound text whatever the number of ids.
const QString kModulesSql =
    QStringLiteral("SELECT * FROM EQUIPEMENTS, MODULES_FINAUX WHERE EQP_ID=MFX_EQP_ID AND MFX_EQP_ID IN "
                   "(SELECT value FROM json_each(?))");
const QString kMetersSql = QStringLiteral(
    "SELECT MTS_MFX_EQP_ID,MTS_ID,MTS_STM_ID,MTS_REF,MTS_LIBELLE,MTS_INDEX,MTS_APPAIRE,MTS_DATE_APPAIRAGE,"
    "MTS_POIDS_IMPULSION,MTS_TRN_ID,MTS_ELECTROVANNE,MTS_ELECTROVANNE_GAZ,MTS_TEN_ID,MTS_EUD_ID,"
    "MTS_ORDER_NUMBER,ZQK_RADIO_ADDRESS,ZQK_NB_REPETEURS,ZQK_REPEATER_1,ZQK_REPEATER_2,ZQK_REPEATER_3,"
    "MTS_ZQK_INDEX FROM MATERIELS WHERE MTS_MFX_EQP_ID IN (SELECT value FROM json_each(?)) ORDER BY "
    "MTS_MFX_EQP_ID, MTS_INDEX");

} // namespace

ModuleFinalBatch::ModuleFinalBatch() = default;
ModuleFinalBatch::~ModuleFinalBatch() = default;

void ModuleFinalBatch::Want(const QVariant& value)
{
    qint32 id = 0;
    vb::Err ignored;
    // An id named after the fetch is dropped, since the statements have already run; Take then
    // declines it.
    if (m_fetched || vb::IsEmpty(value) || vb::IsNull(value) || !vb::CLng(value, id, &ignored)) return;
    // An id that several rows share, say 7 in three rows, is queried once.
    if (m_open.contains(id)) return;
    m_open.insert(id);
    m_wanted.append(id);
}

bool ModuleFinalBatch::WantColumn(Recordset& rs, int column, vb::Err& err)
{
    if (!rs.MoveFirst(&err)) return false;
    while (!rs.Eof()) {
        Want(rs.Fields(column));
        // A failure part way leaves the ids read so far named.
        if (!rs.MoveNext(&err)) return false;
    }
    return rs.MoveFirst(&err);
}

bool ModuleFinalBatch::Fetch()
{
    // Set before anything can fail, so the statements are tried at most once per batch.
    m_fetched = true;
    if (m_wanted.isEmpty()) return false;
    const CommandParameters ids = IdsParameter(m_wanted);
    // A statement that fails here fails again in the single loader, which records it itself.
    colErreurs scratch;
    RowCache cache;
    vb::Err err;
    // Each row fills its objects while the statement stands on it: no snapshot of the result.
    std::optional<ColumnPositions> moduleColumns;
    // The modules are read first because AddMeter looks for its owner among the entries made here.
    const bool modulesRead =
        mdlDatabaseFunctions::ForEachQueryRow(kModulesSql, scratch, &ids, [&](const RowSource& row) {
            // The positions are worked out on the first row and reused for the following ones.
            if (!moduleColumns) moduleColumns.emplace(devicerows::ModuleFinalColumns(row));
            return AddModule(row, *moduleColumns, cache, err);
        });
    if (!modulesRead) return false;

    std::optional<ColumnPositions> meterColumns;
    std::optional<ColumnPositions> owner;
    return mdlDatabaseFunctions::ForEachQueryRow(kMetersSql, scratch, &ids, [&](const RowSource& row) {
        if (!meterColumns) {
            const char* const ownerName[] = {"MTS_MFX_EQP_ID"};
            meterColumns.emplace(devicerows::MaterielColumns(row));
            owner.emplace(row, ownerName, 1);
        }
        return AddMeter(row, *meterColumns, (*owner)[0], cache, err);
    });
}

bool ModuleFinalBatch::AddModule(const RowSource& row, const ColumnPositions& columns, RowCache& cache,
                                 vb::Err& err)
{
    qint32 id = 0;
    QVariant scratch;
    const QVariant* value = row.FieldRef(columns[devicerows::EQP_ID], scratch, &err);
    // Without its id a row cannot be tied to an entry, so the whole read stops.
    if (!value || !vb::CLng(*value, id, &err)) return false;
    auto entry = std::make_shared<Entry>();
    entry->module = std::make_shared<clsModuleFinal>();
    // A field that fails sets the entry's own err, not the caller's: the entry is kept and the
    // other modules are still read.
    RowFiller filler(row, columns, entry->err, &cache);
    devicerows::FillModuleFinal(*entry->module, filler);
    m_entries.insert(id, entry);
    return true;
}

bool ModuleFinalBatch::AddMeter(const RowSource& row, const ColumnPositions& columns, int ownerColumn,
                                RowCache& cache, vb::Err& err)
{
    qint32 moduleId = 0;
    QVariant scratch;
    const QVariant* value = row.FieldRef(ownerColumn, scratch, &err);
    if (!value || !vb::CLng(*value, moduleId, &err)) return false;
    const auto found = m_entries.constFind(moduleId);
    Entry* entry = found == m_entries.constEnd() ? nullptr : found->get();
    // A module whose row failed reads no meter; one whose meter failed reads no more.
    if (entry && !entry->err) {
        auto meter = std::make_shared<clsMateriel>();
        RowFiller filler(row, columns, entry->err, &cache);
        devicerows::FillMateriel(*meter, entry->module, filler);
        // A meter joins its module only when its fields were read without error; a failure while
        // adding it also marks the module.
        if (filler.ok()) devicerows::AddMateriel(*entry->module, meter, entry->err);
    }
    // True for a skipped meter too, so that the rows of the other modules are still read.
    return true;
}

bool ModuleFinalBatch::Take(qint32 id, std::shared_ptr<clsModuleFinal>& module, bool& result,
                            colErreurs& errors)
{
    if (!m_fetched) m_available = Fetch();
    // The removal both tests that the id is named and closes it, which is why a second request for
    // it is declined.
    if (!m_available || !m_open.remove(id)) return false;
    const std::shared_ptr<Entry> entry = m_entries.take(id);
    // The id was queried and no module row came back: a null module with a true result, not an
    // error.
    if (!entry) {
        module = nullptr;
        result = true;
        return true;
    }
    module = entry->module;
    result = !entry->err;
    if (entry->err)
        errors.AddRuntime(entry->err, QStringLiteral("mdlDatabaseFunctions"),
                          QStringLiteral("GetModuleFinalFromDb"));
    // True says that the batch answered, even when result is false; the module handed over may
    // then be only partly filled.
    return true;
}

namespace mdlDatabaseFunctions {

bool LoadModuleFinal(ModuleFinalBatch* batch, qint32 id, std::shared_ptr<clsModuleFinal>& module,
                     colErreurs& errors)
{
    bool result = false;
    // A failure the batch has recorded is returned as it is; loading the module again here would
    // record it twice.
    if (batch && batch->Take(id, module, result, errors)) return result;
    return GetModuleFinalFromDb(id, module, errors);
}

} // namespace mdlDatabaseFunctions
