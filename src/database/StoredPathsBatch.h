#pragma once
// The stored paths of every end module read for a whole build in a few statements (the first path
// of each module, the hop rows of those paths, every repeater, the end modules that relay on them)
// instead of the two reads of the second connection and the hop devices' loads that
// getCheminRepeteurs makes for each module. Each answer is the one the single reads would give: the
// hop rows of a path in the order the path's read gives them, a relay as its single loader makes it
// (one object serving every hop on it: the hops are read for their relays' addresses). The
// statements run at the first request; when one of them fails the batch declines every request and
// the caller reads by itself. A relay that a single loader failed to make, or one of no kind the
// batch holds, is left to the caller too.
#include "model/clsObject.h"

#include <QHash>
#include <QList>
#include <QVariantList>

#include <memory>

class ModuleFinalBatch;
class clsRepeteur;
class colErreurs;

class StoredPathsBatch
{
public:
    StoredPathsBatch();
    ~StoredPathsBatch();
    StoredPathsBatch(const StoredPathsBatch&) = delete;
    StoredPathsBatch& operator=(const StoredPathsBatch&) = delete;

    // The hop rows (field then row, the columns of CHEMIN_REPETEUR) of the module's first stored
    // path; onPath false when the module is on none. False when the batch declines.
    bool ModulePath(qint32 moduleId, bool& onPath, QList<QVariantList>& hopRows);
    // Whether the module has a stored path, from the paths' one statement alone; false when the
    // batch declines.
    bool OnSomePath(qint32 moduleId, bool& onPath);

    // The repeater of that id as GetRepeteurFromDb makes it (none when the id is no repeater),
    // one object for every hop on it; false when the batch declines.
    bool Repeater(qint32 id, std::shared_ptr<clsRepeteur>& repeater);
    // The end modules that are relays of some path, each to be taken once.
    ModuleFinalBatch* RelayModules();
    // A relay made once serves every later hop on it.
    ObjectRef KnownRelay(qint32 id) const { return m_relays.value(id); }
    void KeepRelay(qint32 id, const ObjectRef& device) { m_relays.insert(id, device); }

private:
    bool Fetch();
    bool FetchPaths();
    bool FetchHops();
    bool FetchRepeaters();

    bool m_fetched = false;
    bool m_available = false;
    // The first paths alone, read for OnSomePath.
    bool m_pathsFetched = false;
    bool m_pathsAvailable = false;
    QHash<qint32, qint32> m_firstPath;            // module id -> its first path's id
    QHash<qint32, QList<QVariantList>> m_hopRows; // path id -> its hop rows
    QHash<qint32, std::shared_ptr<clsRepeteur>> m_repeaters;
    std::unique_ptr<ModuleFinalBatch> m_relayModules;
    QHash<qint32, ObjectRef> m_relays;
};
