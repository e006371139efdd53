#pragma once
// An end module's rows: EQUIPEMENTS, MODULES_FINAUX, its path to its parent and its meters, each
// writer one transaction (joining one already open and ending it). A writer that fails leaves
// the database as it was and the module object as it was, but for the new id of an add.
#include <memory>

class clsModuleFinal;
class colErreurs;

namespace mdlDatabaseFunctions {

// Stores the module, its path under a concentrator or root hub (no hop rows) and its meters; the
// new path joins the parent's CheminsReseaux. Under "Unassigned" (id 0) no path row is written and
// the path takes the next temporary id (-1, -2, ...).
[[nodiscard]] bool ModuleFinalAddNew(const std::shared_ptr<clsModuleFinal>& module, colErreurs& errors);
// Rewrites both rows (each must hit exactly one row) and saves every meter; a meter whose
// reference was emptied is deleted and, once the change is committed, leaves Materiels.
[[nodiscard]] bool ModuleFinalUpdate(const std::shared_ptr<clsModuleFinal>& module, colErreurs& errors);
// Deletes the module's path under its current parent with that path's hops, its meters, its
// end-module row, its address history and its equipment row. No path or hop row is left naming
// the deleted module: its hops where it relays and paths ending at it elsewhere go with it.
[[nodiscard]] bool ModuleFinalRemove(const std::shared_ptr<clsModuleFinal>& module, colErreurs& errors);

} // namespace mdlDatabaseFunctions
