#include "model/ModuleFinalWriter.h"

#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"

ModuleFinalWriter::~ModuleFinalWriter() = default;

namespace ModuleFinalStore {

bool Update(clsModuleFinal& module, colErreurs& errors, const QString& strModule, const QString& strProcedure)
{
    if (ModuleFinalWriter* writer = ModuleFinalWriterSeam::get())
        return writer->ModuleFinalUpdate(module, errors);
    errors.AddRuntime(vb::makeErr(vb::errObjectNotSet, QStringLiteral("No end-module writer is installed")),
                      strModule, strProcedure);
    core::ShowErrors(errors);
    return false;
}

} // namespace ModuleFinalStore
