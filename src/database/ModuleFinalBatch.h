#pragma once
// End modules read for a whole load in two statements (the module rows and their meter rows)
// instead of the two statements per module of GetModuleFinalFromDb. The caller first names the ids
// its rows may ask for; each of them then gives, once, the very outcome that GetModuleFinalFromDb
// would give (a new module with its meters, no module, or the record of a row that failed). The
// statements run at the first request; when one of them fails, for an id asked a second time, or
// for an id that was not named, the batch declines and the caller loads the module by itself.
#include "platform/VbError.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>

#include <memory>

class colErreurs;
class clsModuleFinal;

class ColumnPositions;
class Recordset;
class RowCache;
class RowSource;

class ModuleFinalBatch
{
public:
    ModuleFinalBatch();
    ~ModuleFinalBatch();

    // Names the id of a module the load may ask for, before the first request; a value that is no
    // whole number (Null, Empty) names nothing.
    void Want(const QVariant& id);
    // Names the id of every row's column, and leaves the recordset at its first row.
    bool WantColumn(Recordset& rs, int column, vb::Err& err);

    // The module of the id as the single loader gives it; false when the batch declines.
    bool Take(qint32 id, std::shared_ptr<clsModuleFinal>& module, bool& result, colErreurs& errors);

private:
    bool Fetch();
    // One row of each statement: false when its id does not read (the batch then declines).
    bool AddModule(const RowSource& row, const ColumnPositions& columns, RowCache& cache, vb::Err& err);
    bool AddMeter(const RowSource& row, const ColumnPositions& columns, int ownerColumn, RowCache& cache,
                  vb::Err& err);

    struct Entry;
    QList<qint32> m_wanted;
    QSet<qint32> m_open; // named and not yet asked for
    bool m_fetched = false;
    bool m_available = false;
    QHash<qint32, std::shared_ptr<Entry>> m_entries;
};

namespace mdlDatabaseFunctions {
// Through the batch when it answers, else with GetModuleFinalFromDb.
bool LoadModuleFinal(ModuleFinalBatch* batch, qint32 id, std::shared_ptr<clsModuleFinal>& module,
                     colErreurs& errors);
} // namespace mdlDatabaseFunctions
