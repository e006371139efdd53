#pragma once
// End modules read for a whole load in two statements (the module rows and their meter rows)
// instead of the two statements per module of GetModuleFinalFromDb. The statements select the
// modules of the ids the load will ask for; each id then gives, once, the very outcome that
// GetModuleFinalFromDb would give (a new module with its meters, no module, or the record of a
// row that failed). The statements run at the first request; when one of them fails, for an id
// asked a second time, or for an id outside the ones the batch was made for, the batch declines
// and the caller loads the module by itself.
#include "database/Command.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <memory>

class colErreurs;
class clsModuleFinal;

class ModuleFinalBatch
{
public:
    // The modules whose id meets the condition (the text after "MFX_EQP_ID " in both statements),
    // which holds every id the load may ask for.
    explicit ModuleFinalBatch(const QString& idCondition);
    // The modules of these ids only, selected by a list bound as one parameter; no id, no statement.
    explicit ModuleFinalBatch(const QList<qint32>& ids);
    ~ModuleFinalBatch();

    // The module of the id as the single loader gives it; false when the batch declines.
    bool Take(qint32 id, std::shared_ptr<clsModuleFinal>& module, bool& result, colErreurs& errors);

private:
    bool Fetch();

    struct Entry;
    QString m_modulesSql;
    QString m_metersSql;
    CommandParameters m_parameters;
    bool m_fetched = false;
    bool m_available = false;
    bool m_allIds = true;
    QSet<qint32> m_ids; // the ids selected, when not every id
    QHash<qint32, std::shared_ptr<Entry>> m_entries;
    QSet<qint32> m_taken;
};

namespace mdlDatabaseFunctions {
// Through the batch when it answers, else with GetModuleFinalFromDb.
bool LoadModuleFinal(ModuleFinalBatch* batch, qint32 id, std::shared_ptr<clsModuleFinal>& module,
                     colErreurs& errors);
} // namespace mdlDatabaseFunctions
