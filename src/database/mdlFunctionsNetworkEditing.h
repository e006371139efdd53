#pragma once
// The network editing helpers of mdlFunctions that the network tree and the device windows call
// when a device is deleted, a relay's address changes, or radio levels measured along a path are
// accepted. They store through the device and path writers, so they live with the database layer.
// Each returns whether it ran (or stored) everything; a run-time failure adds one record naming
// "mdlFunctions" and stops the walk, what was stored by then staying stored.
#include "model/clsCheminReseau.h"
#include "model/clsObject.h"

class colErreurs;

namespace mdlFunctions {

// canRemove: whether no path of the parent (a concentrator or root hub) ends at the device or
// passes through it. Under the pseudo parent "Unassigned" (id 0), without paths, or without
// parent or device, it may always be removed.
bool CanRemoveObject(const ObjectRef& parent, const ObjectRef& device, bool& canRemove, colErreurs& errors);
// Every end module that a path of the parent reaches through the device is marked neither paired
// nor configured and stored; a store that fails makes the result false and the walk goes on.
bool RAZModulesFinauxFils(const ObjectRef& parent, const ObjectRef& device, colErreurs& errors);
// Stores what changed on one path of the parent: its end equipment, its own radio level, each
// changed hop and each changed relay, and copies each stored level into every hop of the parent's
// paths that holds the same device.
bool ApplyRSSiChange(const ObjectRef& parent, const CheminReseauRef& path, colErreurs& errors);

} // namespace mdlFunctions
