#include "database/MemoryReload.h"

#include "core/colErreurs.h"
#include "platform/VbError.h"

#include <QString>

MemoryReload::~MemoryReload() = default;

namespace mdlDatabaseFunctions {

bool ReloadMemory(colErreurs& errors, const QString& procedure)
{
    if (MemoryReload* reload = MemoryReloadSeam::get()) return reload->ReloadMemory(errors);
    errors.AddRuntime(vb::makeErr(vb::errObjectNotSet, QStringLiteral("No memory reload is installed")),
                      QStringLiteral("mdlDatabaseFunctions"), procedure);
    return false;
}

} // namespace mdlDatabaseFunctions
