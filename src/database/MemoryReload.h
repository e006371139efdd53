#pragma once
// What the database writers need of the main window: reloading the in-memory network after a
// change, so that the grids and the tree show it. The main window installs it.
#include "platform/Seam.h"

#include <QString>

class colErreurs;

class MemoryReload
{
public:
    virtual ~MemoryReload();
    virtual bool ReloadMemory(colErreurs& errors) = 0;
};
using MemoryReloadSeam = platform::Seam<MemoryReload>;

namespace mdlDatabaseFunctions {

// The installed reload; with none installed, one record saying so and false.
bool ReloadMemory(colErreurs& errors, const QString& procedure);

} // namespace mdlDatabaseFunctions
