/*
 * Removes a concentrator's network paths one at a time and stores new concentrators, handing the
 * database work to the writer functions. The functions share one failure route: errors gather in a
 * list, the list is shown, and false goes back to the caller. One deletion loads the paths first
 * and reports into the caller's list; the other works from memory with its own list, then reloads
 * the model.
 */
#include "database/mdlDatabaseFunctionsPurges.h"

#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "database/CheminReseauWriters.h"
#include "database/ConcentrateurWriters.h"
#include "database/MemoryReload.h"
#include "database/mdlDatabaseFunctionsNetwork.h"
#include "model/clsConcentrateur.h"
#include "model/colCheminReseaux.h"
#include "platform/VbError.h"

namespace mdlDatabaseFunctions {

namespace {

const QString kPurgesModule = QStringLiteral("mdlDatabaseFunctions");

// Returns false in every case, so a caller can show its errors and leave in one statement.
bool MdlDatabaseFunctionsPurgesFail(colErreurs& errors)
{
    core::ShowErrors(errors);
    return false;
}

bool FailNoConcentrator(colErreurs& errors, const QString& procedure)
{
    errors.AddRuntime(vb::makeErr(vb::errObjectNotSet), kPurgesModule, procedure);
    return MdlDatabaseFunctionsPurgesFail(errors);
}

// Removes the paths in their order; the first failure stops with the earlier ones removed.
bool RemoveEach(const colCheminReseaux& paths, colErreurs& errors)
{
    for (const auto& path : paths.NewEnum()) {
        if (!CheminReseauRemove(path, errors)) return false;
    }
    return true;
}

} // namespace

bool DeleteAllCheminsReseau(const std::shared_ptr<clsConcentrateur>& concentrator, colErreurs& errors)
{
    const QString procedure = QStringLiteral("DeleteAllCheminsReseau");
    if (!concentrator) return FailNoConcentrator(errors, procedure);
    // Returns true at once when the concentrator already has a path collection, so the database is
    // read only when there is none.
    if (!GetAllCheminsReseaux(concentrator, errors)) return MdlDatabaseFunctionsPurgesFail(errors);
    if (concentrator->CheminsReseaux && !RemoveEach(*concentrator->CheminsReseaux, errors))
        return MdlDatabaseFunctionsPurgesFail(errors);
    return true;
}

bool DeleteCheminsReseaux(const std::shared_ptr<clsConcentrateur>& concentrator)
{
    const QString procedure = QStringLiteral("DeleteCheminsReseaux");
    colErreurs errors;
    if (!concentrator) return FailNoConcentrator(errors, procedure);
    if (concentrator->CheminsReseaux) {
        if (!RemoveEach(*concentrator->CheminsReseaux, errors)) return MdlDatabaseFunctionsPurgesFail(errors);
        // Reached only after every removal succeeded: if the second of three paths fails, the
        // third is not tried and this clearing is skipped.
        concentrator->CheminsReseaux->RemoveAll();
    }
    // A failed reload gives false here although the paths are already removed, unlike in
    // AddModariToDb.
    if (!ReloadMemory(errors, procedure)) return MdlDatabaseFunctionsPurgesFail(errors);
    return true;
}

bool AddModariToDb(const std::shared_ptr<clsConcentrateur>& concentrator, qint32 familyId)
{
    const QString procedure = QStringLiteral("AddModariToDb");
    colErreurs errors;
    if (!concentrator) return FailNoConcentrator(errors, procedure);
    if (!ConcentrateursAddNew(concentrator, errors, familyId)) return MdlDatabaseFunctionsPurgesFail(errors);
    if (!ReloadMemory(errors, procedure)) core::ShowErrors(errors);
    return true;
}

} // namespace mdlDatabaseFunctions
