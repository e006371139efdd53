/*
 * Stores an end-module record through the installed writer, or reports a failure when there is
 * none. An answer takes a longer path: the module's radio address gives its model family, the
 * family picks a codec, the codec rewrites the text, and only then is the record stored.
 */
#include "model/ModuleFinalWriter.h"

#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "model/clsModuleFinal.h"
#include "model/mdlFunctions.h"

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

void UpdateFromAnswer(clsModuleFinal& module, QString& text, const QString& xml,
                      std::initializer_list<AnswerCodec> codecs, const QString& strModule,
                      const QString& strProcedure)
{
    const mdlFunctions::ModelFamily family =
        mdlFunctions::ModelFamilyOf(mdlFunctions::GetTypeFromRadioAddress(module.strAdresseRadio()));
    // The first codec of the family wins. The None test keeps a module without a family from
    // matching a codec listed under None.
    for (const AnswerCodec& codec : codecs)
        if (family != mdlFunctions::ModelFamily::None && codec.family == family) {
            text = codec.frameFromXml(xml);
            break;
        }
    colErreurs errors;
    Update(module, errors, strModule, strProcedure);
}

} // namespace ModuleFinalStore
