/*
 * Replaces one query per repeater by a single query for a set of ids announced beforehand. Callers
 * announce ids with Want, and the first Take runs Fetch, after which further ids are ignored.
 * LoadRepeater asks the batch first and falls back to the single loader whenever the batch cannot
 * answer.
 */
#include "database/RepeaterBatch.h"

#include "core/colErreurs.h"
#include "database/Command.h"
#include "database/DeviceRows.h"
#include "database/IdsParameter.h"
#include "database/RowFiller.h"
#include "database/RowSource.h"
#include "database/mdlDatabaseFunctions.h"
#include "database/mdlDatabaseFunctionsNetwork.h"
#include "model/clsRepeteur.h"

#include <optional>

void RepeaterBatch::Want(qint32 id)
{
    // m_open holds the ids still to be handed out and also keeps duplicates out of m_wanted.
    if (m_fetched || m_open.contains(id)) return;
    m_open.insert(id);
    m_wanted.append(id);
}

bool RepeaterBatch::Fetch()
{
    // Set before the query, so that a failed fetch is not tried again at each Take.
    m_fetched = true;
    if (m_wanted.isEmpty()) return false;
    const CommandParameters ids = IdsParameter(m_wanted);
    m_repeaters.reserve(m_wanted.size());
    // A statement that fails here fails again in the single loader, which records it itself.
    colErreurs scratch;
    RowCache cache;
    std::optional<ColumnPositions> columns;
    const QString sql =
        devicerows::RepeteurRowsSql() + QStringLiteral(" AND EQP_ID IN (SELECT value FROM json_each(?))");
    return mdlDatabaseFunctions::ForEachQueryRow(sql, scratch, &ids, [&](const RowSource& row) {
        // Column positions are worked out on the first row and reused for the others.
        if (!columns) columns.emplace(devicerows::RepeteurColumns(row));
        vb::Err err;
        QVariant value;
        qint32 id = 0;
        RowFiller filler(row, *columns, err, &cache);
        if (!filler.Has(devicerows::EQP_ID, value) || !vb::CLng(value, id, &err)) return false;
        auto repeater = std::make_shared<clsRepeteur>();
        devicerows::FillRepeteur(*repeater, filler);
        // A row that fails, or a second row of the id, is read again by the single loader.
        const bool again = m_repeaters.contains(id);
        // A second row of id 7 replaces the held repeater with null, and further rows of 7 keep it
        // null, so Take(7) returns false.
        m_repeaters.insert(id, filler.ok() && !again ? repeater : nullptr);
        return true;
    });
}

bool RepeaterBatch::Take(qint32 id, std::shared_ptr<clsRepeteur>& repeater)
{
    if (!m_fetched) m_available = Fetch();
    // Each id is given out once; a second Take of it returns false, and the single loader then
    // reads it afresh.
    if (!m_available || !m_open.remove(id)) return false;
    return HeldRepeater(m_repeaters, id, repeater);
}

bool HeldRepeater(const QHash<qint32, std::shared_ptr<clsRepeteur>>& held, qint32 id,
                  std::shared_ptr<clsRepeteur>& repeater)
{
    // Three outcomes: no entry means the query found no such row, which is an answer (true with a
    // null repeater); a null entry means the row must be read again (false); otherwise the held
    // repeater is given.
    const auto found = held.constFind(id);
    if (found == held.constEnd()) {
        repeater = nullptr;
        return true;
    }
    if (!*found) return false;
    repeater = *found;
    return true;
}

namespace mdlDatabaseFunctions {

bool LoadRepeater(RepeaterBatch* batch, qint32 id, std::shared_ptr<clsRepeteur>& repeater, colErreurs& errors)
{
    // True from the batch may come with a null repeater, so callers must test the pointer too.
    if (batch && batch->Take(id, repeater)) return true;
    return GetRepeteurFromDb(id, repeater, errors);
}

} // namespace mdlDatabaseFunctions
