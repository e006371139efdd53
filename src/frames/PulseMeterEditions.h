#pragma once
// The editions' profile mappings and log readers as the pulse-meter reader below reaches them
// (radio/FrameEngine.h): the mdlKEPL and mdlNBX2 routines of the same names, chosen by edition.
#include "radio/FrameEngine.h"

class PulseMeterEditions : public FrameEditions
{
public:
    // An edition without a reader of that name: error 438, shown, and false.
    bool RunReader(FrameEdition edition, const QString& readerName, clsRivlo& reader,
                   std::shared_ptr<colFields>& fields, QString& errorText, QObject*& window) override;
    bool UpdateDBValuesFromFieldsCollection(FrameEdition edition, const QString& commandName,
                                            clsRivlo& reader,
                                            const std::shared_ptr<colFields>& fields) override;
    bool UpdateFieldsValuesFromDB(FrameEdition edition, clsRivlo& reader, colErreurs& errors) override;
};

namespace frames {

// Installs the process's mappings and readers for the pulse-meter reader (src/app at start-up);
// gives them.
FrameEditions* InstallFrameEditions();

} // namespace frames
