#include "database/ModuleFinalBatch.h"

#include "core/colErreurs.h"
#include "database/DeviceRows.h"
#include "database/Recordset.h"
#include "database/mdlDatabaseFunctions.h"
#include "database/mdlDatabaseFunctionsNetwork.h"
#include "model/clsMateriel.h"
#include "model/clsModuleFinal.h"

struct ModuleFinalBatch::Entry
{
    std::shared_ptr<clsModuleFinal> module;
    vb::Err err; // the failure the single loader would record for this module
};

namespace {

QString ModulesSql(const QString& idCondition)
{
    return QStringLiteral(
               "SELECT * FROM EQUIPEMENTS, MODULES_FINAUX WHERE EQP_ID=MFX_EQP_ID AND MFX_EQP_ID ") +
           idCondition;
}

// The meters of the modules, grouped by module, each module's in the order of their index.
QString MetersSql(const QString& idCondition)
{
    return QStringLiteral("SELECT MTS_MFX_EQP_ID,MTS_ID,MTS_STM_ID,MTS_REF,MTS_LIBELLE,MTS_INDEX,MTS_APPAIRE,"
                          "MTS_DATE_APPAIRAGE,MTS_POIDS_IMPULSION,MTS_TRN_ID,MTS_ELECTROVANNE,"
                          "MTS_ELECTROVANNE_GAZ,MTS_TEN_ID,MTS_EUD_ID,MTS_ORDER_NUMBER,ZQK_RADIO_ADDRESS,"
                          "ZQK_NB_REPETEURS,ZQK_REPEATER_1,ZQK_REPEATER_2,ZQK_REPEATER_3,MTS_ZQK_INDEX FROM "
                          "MATERIELS WHERE MTS_MFX_EQP_ID ") +
           idCondition + QStringLiteral(" ORDER BY MTS_MFX_EQP_ID, MTS_INDEX");
}

// The id list is a JSON array: one bound text whatever the number of ids.
const QString kInIdList = QStringLiteral("IN (SELECT value FROM json_each(?))");

QString JsonArray(const QList<qint32>& ids)
{
    QString text;
    text.reserve(ids.size() * 7 + 2);
    text += QLatin1Char('[');
    for (int i = 0; i < ids.size(); ++i) {
        if (i > 0) text += QLatin1Char(',');
        text += QString::number(ids.at(i));
    }
    text += QLatin1Char(']');
    return text;
}

} // namespace

ModuleFinalBatch::ModuleFinalBatch(const QString& idCondition)
    : m_modulesSql(ModulesSql(idCondition)), m_metersSql(MetersSql(idCondition))
{
}

ModuleFinalBatch::ModuleFinalBatch(const QList<qint32>& ids)
    : m_modulesSql(ModulesSql(kInIdList)), m_metersSql(MetersSql(kInIdList)), m_allIds(false),
      m_ids(ids.cbegin(), ids.cend())
{
    if (ids.isEmpty()) {
        m_fetched = true;
        return;
    }
    CommandParameter list;
    list.Name = QStringLiteral("IDS");
    list.Type = adChar;
    list.Direction = adParamInput;
    list.Value = JsonArray(ids);
    m_parameters.append(list);
}

ModuleFinalBatch::~ModuleFinalBatch() = default;

bool ModuleFinalBatch::Fetch()
{
    m_fetched = true;
    // A statement that fails here fails again in the single loader, which records it itself.
    colErreurs scratch;
    RowCache cache;
    Recordset modules;
    if (!mdlDatabaseFunctions::ExecuteQueryString(m_modulesSql, scratch, &modules, &m_parameters))
        return false;
    vb::Err err;
    if (!modules.Bof() && !modules.Eof()) {
        if (!modules.MoveFirst(&err)) return false;
        const ColumnPositions columns = devicerows::ModuleFinalColumns(modules);
        const int idColumn = columns[devicerows::EQP_ID];
        while (!modules.Eof()) {
            qint32 id = 0;
            if (!vb::CLng(modules.Fields(idColumn, &err), id, &err)) return false;
            auto entry = std::make_shared<Entry>();
            entry->module = std::make_shared<clsModuleFinal>();
            RowFiller row(modules, columns, entry->err, &cache);
            devicerows::FillModuleFinal(*entry->module, row);
            m_entries.insert(id, entry);
            if (!modules.MoveNext(&err)) return false;
        }
    }

    Recordset meters;
    if (!mdlDatabaseFunctions::ExecuteQueryString(m_metersSql, scratch, &meters, &m_parameters)) return false;
    if (!meters.Bof() && !meters.Eof()) {
        if (!meters.MoveFirst(&err)) return false;
        const ColumnPositions columns = devicerows::MaterielColumns(meters);
        const char* const ownerName[] = {"MTS_MFX_EQP_ID"};
        const ColumnPositions owner(meters, ownerName, 1);
        while (!meters.Eof()) {
            qint32 moduleId = 0;
            if (!vb::CLng(meters.Fields(owner[0], &err), moduleId, &err)) return false;
            const std::shared_ptr<Entry> entry = m_entries.value(moduleId);
            // A module whose row failed reads no meter; one whose meter failed reads no more.
            if (entry && !entry->err) {
                auto meter = std::make_shared<clsMateriel>();
                RowFiller row(meters, columns, entry->err, &cache);
                devicerows::FillMateriel(*meter, entry->module, row);
                if (row.ok()) devicerows::AddMateriel(*entry->module, meter, entry->err);
            }
            if (!meters.MoveNext(&err)) return false;
        }
    }
    return true;
}

bool ModuleFinalBatch::Take(qint32 id, std::shared_ptr<clsModuleFinal>& module, bool& result,
                            colErreurs& errors)
{
    if (!m_fetched) m_available = Fetch();
    if (!m_available || m_taken.contains(id) || (!m_allIds && !m_ids.contains(id))) return false;
    m_taken.insert(id);
    const std::shared_ptr<Entry> entry = m_entries.take(id);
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
    return true;
}

namespace mdlDatabaseFunctions {

bool LoadModuleFinal(ModuleFinalBatch* batch, qint32 id, std::shared_ptr<clsModuleFinal>& module,
                     colErreurs& errors)
{
    bool result = false;
    if (batch && batch->Take(id, module, result, errors)) return result;
    return GetModuleFinalFromDb(id, module, errors);
}

} // namespace mdlDatabaseFunctions
