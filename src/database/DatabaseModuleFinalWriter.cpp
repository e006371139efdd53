#include "database/DatabaseModuleFinalWriter.h"

#include "database/ModuleFinalWriters.h"
#include "model/clsModuleFinal.h"

bool DatabaseModuleFinalWriter::ModuleFinalUpdate(clsModuleFinal& module, colErreurs& errors)
{
    // The record is normally shared; one held elsewhere is borrowed for the call without owning it.
    std::shared_ptr<clsModuleFinal> shared =
        std::dynamic_pointer_cast<clsModuleFinal>(module.weak_from_this().lock());
    if (!shared) shared = std::shared_ptr<clsModuleFinal>(std::shared_ptr<clsModuleFinal>(), &module);
    return mdlDatabaseFunctions::ModuleFinalUpdate(shared, errors);
}
