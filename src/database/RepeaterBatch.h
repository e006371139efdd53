#pragma once
// Repeaters read for a parent's paths in one statement instead of one GetRepeteurFromDb each. The
// caller first names the ids its rows may ask for; each of them then gives, once, the repeater
// GetRepeteurFromDb would give, or none. The statement runs at the first request; when it fails,
// for a row that does not read, for an id asked a second time or not named, the batch declines
// and the caller loads the repeater by itself.
#include <QHash>
#include <QList>
#include <QSet>

#include <memory>

class clsRepeteur;
class colErreurs;

class RepeaterBatch
{
public:
    // Names an id before the first request.
    void Want(qint32 id);
    // The repeater of the id as the single loader gives it (none when there is no such repeater);
    // false when the batch declines.
    bool Take(qint32 id, std::shared_ptr<clsRepeteur>& repeater);

private:
    bool Fetch();

    QList<qint32> m_wanted;
    QSet<qint32> m_open; // named and not yet asked for
    bool m_fetched = false;
    bool m_available = false;
    // A repeater whose row failed, or an id of several rows, is held as none and declined.
    QHash<qint32, std::shared_ptr<clsRepeteur>> m_repeaters;
};

// The repeater held for id among rows read: none when no row named it; false for one held as
// none (its row failed, or the id had several rows).
bool HeldRepeater(const QHash<qint32, std::shared_ptr<clsRepeteur>>& held, qint32 id,
                  std::shared_ptr<clsRepeteur>& repeater);

namespace mdlDatabaseFunctions {
// Through the batch when it answers, else with GetRepeteurFromDb.
bool LoadRepeater(RepeaterBatch* batch, qint32 id, std::shared_ptr<clsRepeteur>& repeater,
                  colErreurs& errors);
} // namespace mdlDatabaseFunctions
