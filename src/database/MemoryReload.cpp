/*
 * Passes reload and clear requests on to the object installed in the seam, which is looked up anew
 * at each call.
 */
#include "database/MemoryReload.h"

#include "core/colErreurs.h"
#include "platform/VbError.h"

#include <QString>

MemoryReload::~MemoryReload() = default;

namespace mdlDatabaseFunctions {

namespace {

bool NotInstalled(colErreurs& errors, const QString& procedure)
{
    errors.AddRuntime(vb::makeErr(vb::errObjectNotSet, QStringLiteral("No memory reload is installed")),
                      QStringLiteral("mdlDatabaseFunctions"), procedure);
    return false;
}

} // namespace

bool ReloadMemory(colErreurs& errors, const QString& procedure)
{
    // The procedure name serves only the record made when nothing is installed; an installed
    // object receives just the error list and its result is returned unchanged.
    if (MemoryReload* reload = MemoryReloadSeam::get()) return reload->ReloadMemory(errors);
    return NotInstalled(errors, procedure);
}

bool ClearMemory(colErreurs& errors, const QString& procedure)
{
    if (MemoryReload* reload = MemoryReloadSeam::get()) return reload->ClearMemory(errors);
    return NotInstalled(errors, procedure);
}

} // namespace mdlDatabaseFunctions
