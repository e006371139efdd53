#pragma once
// A hub's rows: EQUIPEMENTS (through its equipment face) and NODARRAS, each writer one
// transaction (joining one already open and ending it). A writer that fails leaves the database
// as it was.
#include "model/clsObject.h"

#include <memory>

class clsNodarraDB;
class colErreurs;

namespace mdlDatabaseFunctions {

// Both rows; the new id goes into the face's lngEquipementId. A relay hub (role 0) also gets its
// own path under the parent (a concentrator, a root hub or "Unassigned"), stored unless the
// parent is "Unassigned", and that path joins the parent's CheminsReseaux.
[[nodiscard]] bool NodarraAddNew(const std::shared_ptr<clsNodarraDB>& hub, colErreurs& errors,
                                 const ObjectRef& parent);
// Both rows, each of which must be stored (text 2007 otherwise); the paths are left alone.
[[nodiscard]] bool NodarraUpdate(const std::shared_ptr<clsNodarraDB>& hub, colErreurs& errors);
// Refused with text 2006 and the name while a path starts at it. Otherwise deletes its hops in
// every path, the paths that end at it and its own path left empty, its rows and its history.
[[nodiscard]] bool NodarraRemove(const std::shared_ptr<clsNodarraDB>& hub, colErreurs& errors);

} // namespace mdlDatabaseFunctions
