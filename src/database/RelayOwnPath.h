#pragma once
// The path of its own that a new repeater or relay hub gets under its parent: no end equipment,
// one hop at level 1, the relay itself. Under a real parent it is stored (a CHEMIN_RESEAU row and
// its CHEMIN_REPETEUR row); under the pseudo parent "Unassigned" (id 0) it lives in memory only,
// with the next temporary id.
#include "database/WriterSupport.h"

class colErreurs;

namespace dbwriter {

// Writes the path row and its hop row inside the writer's transaction; the new path id comes
// back. A run-time failure is recorded under the procedure's name.
bool InsertRelayOwnPath(qint32 parentId, qint32 relayId, qint32& pathId, colErreurs& errors,
                        const QString& procedure);

// The in-memory side, once the writer's transaction is committed: the path joins the parent's
// CheminsReseaux (created when unset; marked changed only when it was there and the parent is
// real). Under "Unassigned" pathId is ignored and the temporary id is taken.
void AttachRelayOwnPath(PathParent& parent, const ObjectRef& relay, qint32 pathId);

// Removing a relay: deletes the paths that end at it (with their hops) and its own paths (no end
// equipment, the relay their last hop) with the relays in front of it, then its hops in every
// path.
bool RemoveRelayFromPaths(qint32 relayId, colErreurs& errors, const QString& procedure);

} // namespace dbwriter
