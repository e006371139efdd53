/*
 * Reads the stored network paths, their hops and the repeaters in a few whole-table queries, so
 * that a load need not query once per module. The first ModulePath call fetches everything, while
 * OnSomePath needs the first paths alone and fetches no more. Each outcome is remembered, failure
 * included, and a false answer from ModulePath or OnSomePath means that the batch cannot tell, not
 * that the module has no path.
 */
#include "database/StoredPathsBatch.h"

#include "core/colErreurs.h"
#include "database/DeviceRows.h"
#include "database/ModuleFinalBatch.h"
#include "database/Recordset.h"
#include "database/RepeaterBatch.h"
#include "database/mdlDatabaseFunctions.h"
#include "model/clsRepeteur.h"

#include <QSet>

namespace {

// Each module's first path, as the read of its CHEMIN_RESEAU rows by their index gives it first.
const QString kFirstPathsSql =
    QStringLiteral("SELECT CHR_MFX_EQP_ID, MIN(CHR_ID) FROM CHEMIN_RESEAU GROUP BY CHR_MFX_EQP_ID");
// The hop rows of those first paths (the only ones asked for), each path's in the order of the
// index that the read of one path goes through.
const QString kHopsSql = QStringLiteral(
    "SELECT * FROM CHEMIN_REPETEUR WHERE CRP_CHR_ID IN (SELECT MIN(CHR_ID) FROM CHEMIN_RESEAU GROUP BY "
    "CHR_MFX_EQP_ID) ORDER BY CRP_CHR_ID, CRP_NIVEAU, CRP_EQP_ID, CRP_RSSI, CRP_RSSI_MAJ, CRP_DATE_RSSI_MAJ");
// Positions in a SELECT * row, so they depend on the column order of CHEMIN_REPETEUR.
constexpr int kHopPath = 1;
constexpr int kHopDevice = 0;

bool Query(const QString& sql, Recordset& rs)
{
    // A statement that fails here fails again in the single reads, which show it themselves.
    colErreurs scratch;
    return mdlDatabaseFunctions::ExecuteQueryString(sql, scratch, &rs);
}

// False for Null, Empty or a value that does not convert to a 32-bit number; the conversion error
// is dropped, so callers choose between skipping and failing.
bool Id(const QVariant& value, qint32& id)
{
    vb::Err ignored;
    return !vb::IsNull(value) && !vb::IsEmpty(value) && vb::CLng(value, id, &ignored);
}

} // namespace

StoredPathsBatch::StoredPathsBatch() = default;
StoredPathsBatch::~StoredPathsBatch() = default;

bool StoredPathsBatch::Fetch()
{
    // Set before the reads, so that a failed fetch is not tried again for every module.
    m_fetched = true;
    if (!m_pathsFetched) {
        m_pathsFetched = true;
        m_pathsAvailable = FetchPaths();
    }
    // The hops and repeaters are read in turn, and one failure makes the whole batch unavailable.
    return m_pathsAvailable && FetchHops() && FetchRepeaters();
}

bool StoredPathsBatch::FetchPaths()
{
    Recordset rs;
    if (!Query(kFirstPathsSql, rs)) return false;
    if (rs.Bof() || rs.Eof()) return true;
    vb::Err err;
    while (!rs.Eof()) {
        qint32 module = 0;
        qint32 path = 0;
        // A row without a usable id is skipped, but an error from reading a field ends the fetch.
        if (Id(rs.Fields(0, &err), module) && Id(rs.Fields(1, &err), path)) m_firstPath.insert(module, path);
        if (err || !rs.MoveNext(&err)) return false;
    }
    return true;
}

bool StoredPathsBatch::FetchHops()
{
    Recordset rs;
    if (!Query(kHopsSql, rs)) return false;
    // An empty table is a success; m_relayModules is then not created here.
    if (rs.Bof() || rs.Eof()) return true;
    const QList<QVariantList> rows = rs.GetRows();
    if (rows.size() <= kHopPath) return false;
    const int fields = int(rows.size());
    QSet<qint32> relays;
    for (int r = 0; r < rows.first().size(); ++r) {
        qint32 path = 0;
        if (!Id(rows.at(kHopPath).value(r), path)) continue;
        // Rows are regrouped by path but stay field first, as GetRows gives them: for path 7 with
        // two hops, hops[1] holds 7 and 7.
        QList<QVariantList>& hops = m_hopRows[path];
        if (hops.isEmpty()) hops.resize(fields);
        for (int f = 0; f < fields; ++f)
            hops[f].append(rows.at(f).value(r));
        qint32 device = 0;
        // A hop without a usable device id keeps its row and merely asks for no module; the set
        // asks once for a device that relays several paths.
        if (Id(rows.at(kHopDevice).value(r), device)) relays.insert(device);
    }
    m_relayModules = std::make_unique<ModuleFinalBatch>();
    for (const qint32 device : relays)
        m_relayModules->Want(device);
    return true;
}

bool StoredPathsBatch::FetchRepeaters()
{
    Recordset rs;
    if (!Query(devicerows::RepeteurRowsSql(), rs)) return false;
    if (rs.Bof() || rs.Eof()) return true;
    vb::Err err;
    if (!rs.MoveFirst(&err)) return false;
    const ColumnPositions columns = devicerows::RepeteurColumns(rs);
    RowCache cache;
    while (!rs.Eof()) {
        qint32 id = 0;
        // Without an id the row could not be marked for a single read, so the whole fetch fails,
        // whereas a row that fails later is held as null.
        if (!Id(rs.Fields(columns[devicerows::EQP_ID], &err), id)) return false;
        auto repeater = std::make_shared<clsRepeteur>();
        vb::Err rowErr;
        RowFiller row(rs, columns, rowErr, &cache);
        devicerows::FillRepeteur(*repeater, row);
        // A row that fails is read again by the single loader, which records the failure.
        m_repeaters.insert(id, row.ok() ? repeater : nullptr);
        if (!rs.MoveNext(&err)) return false;
    }
    return true;
}

bool StoredPathsBatch::ModulePath(qint32 moduleId, bool& onPath, QList<QVariantList>& hopRows)
{
    if (!m_fetched) m_available = Fetch();
    if (!m_available) return false;
    const auto path = m_firstPath.constFind(moduleId);
    onPath = path != m_firstPath.constEnd();
    // A module can be on a path that has no hop rows: onPath is then true and hopRows empty.
    hopRows = onPath ? m_hopRows.value(*path) : QList<QVariantList>();
    return true;
}

bool StoredPathsBatch::OnSomePath(qint32 moduleId, bool& onPath)
{
    if (!m_pathsFetched) {
        m_pathsFetched = true;
        m_pathsAvailable = FetchPaths();
    }
    if (!m_pathsAvailable) return false;
    onPath = m_firstPath.contains(moduleId);
    return true;
}

// Starts no fetch itself: m_available is set by ModulePath, which has to be called first. The same
// holds for RelayModules.
bool StoredPathsBatch::Repeater(qint32 id, std::shared_ptr<clsRepeteur>& repeater)
{
    return m_available && HeldRepeater(m_repeaters, id, repeater);
}

ModuleFinalBatch* StoredPathsBatch::RelayModules()
{
    return m_available ? m_relayModules.get() : nullptr;
}
