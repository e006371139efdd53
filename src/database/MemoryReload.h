#pragma once
// What the database writers and the XML import need of the main window: emptying the in-memory
// network and reloading it after a change, so that the grids and the tree show it. The main
// window installs it.
#include "platform/Seam.h"

#include <QString>

class colErreurs;

class MemoryReload
{
public:
    virtual ~MemoryReload();
    // Empties every collection of the network model and the grid models.
    virtual bool ClearMemory(colErreurs& errors) = 0;
    virtual bool ReloadMemory(colErreurs& errors) = 0;
};
using MemoryReloadSeam = platform::Seam<MemoryReload>;

namespace mdlDatabaseFunctions {

// The installed reload and clearing; with none installed, one record saying so and false.
bool ReloadMemory(colErreurs& errors, const QString& procedure);
bool ClearMemory(colErreurs& errors, const QString& procedure);

} // namespace mdlDatabaseFunctions
