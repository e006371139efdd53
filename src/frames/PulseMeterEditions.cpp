/*
 * Routes the pulse-meter reader's requests to the routines of its edition. Log readers are found
 * by edition and name in a fixed table, while the two database mappings are picked by a plain test
 * on the edition. InstallFrameEditions registers the one instance through FrameEditionsSeam, which
 * is how code below this layer gets here.
 */
#include "frames/PulseMeterEditions.h"

#include "core/ErrorDisplay.h"
#include "frames/mdlKEPLProfile.h"
#include "frames/mdlKEPLReaders.h"
#include "frames/mdlNBX2Backflow.h"
#include "frames/mdlNBX2Profile.h"
#include "frames/mdlNBX2Readers.h"
#include "radio/clsRivlo.h"

namespace {

constexpr int kNotSupported = 438;

using Reader = bool (*)(clsRivlo&, std::shared_ptr<colFields>&, QString&, QObject*);

// The KEPL readers take the working fields as they are; the NBX2 ones hand them to the engine.
bool keplDataLog(clsRivlo& reader, std::shared_ptr<colFields>& fields, QString& error, QObject* window)
{
    return mdlKEPL::GetDataLog(reader, fields, error, window);
}
bool keplExtendedIndex(clsRivlo& reader, std::shared_ptr<colFields>& fields, QString& error, QObject* window)
{
    return mdlKEPL::GetExtendedIndex(reader, fields, error, window);
}
bool keplLeakEvents(clsRivlo& reader, std::shared_ptr<colFields>& fields, QString& error, QObject* window)
{
    return mdlKEPL::GetLeakEvents(reader, fields, error, window);
}

// One row of the dispatch table. The edition and the name together form the key, since the same
// name occurs under both editions.
struct NamedReader
{
    FrameEdition edition;
    const char* name;
    Reader read;
};

// A reader can be reached by name when it has a row here. The two reverse leak readers have rows
// for NBX2 alone, so asking for GetReverseLeakByEvents with KEPL finds no match and ends in error
// 438.
const NamedReader kReaders[] = {
    {FrameEdition::KEPL, "GetDataLog", keplDataLog},
    {FrameEdition::KEPL, "GetExtendedIndex", keplExtendedIndex},
    {FrameEdition::KEPL, "GetLeakEvents", keplLeakEvents},
    {FrameEdition::NBX2, "GetDataLog", mdlNBX2::GetDataLog},
    {FrameEdition::NBX2, "GetExtendedIndex", mdlNBX2::GetExtendedIndex},
    {FrameEdition::NBX2, "GetLeakEvents", mdlNBX2::GetLeakEvents},
    {FrameEdition::NBX2, "GetReverseLeakByEvents", mdlNBX2::GetReverseLeakByEvents},
    {FrameEdition::NBX2, "GetReverseLeakByMonthlyFlag", mdlNBX2::GetReverseLeakByMonthlyFlag},
};

} // namespace

bool PulseMeterEditions::RunReader(FrameEdition edition, const QString& readerName, clsRivlo& reader,
                                   std::shared_ptr<colFields>& fields, QString& errorText, QObject*& window)
{
    // Names are compared exactly, case included. The window pointer is passed on by value, so a
    // reader cannot replace the caller's pointer although RunReader receives it by reference.
    for (const NamedReader& entry : kReaders)
        if (entry.edition == edition && readerName == QLatin1String(entry.name))
            return entry.read(reader, fields, errorText, window);
    const vb::Err err =
        vb::makeErr(kNotSupported, QStringLiteral("Object doesn't support this property or method"));
    core::ShowRuntimeError(err, QStringLiteral("PulseMeterEditions"), QStringLiteral("RunReader"));
    // The caller gets the same text that was just shown, so showing errorText again would repeat
    // the message.
    errorText = err.description;
    return false;
}

bool PulseMeterEditions::UpdateDBValuesFromFieldsCollection(FrameEdition edition, const QString& commandName,
                                                            clsRivlo& reader,
                                                            const std::shared_ptr<colFields>& fields)
{
    // KEPL is the tested case and every other edition value takes the NBX2 path. A further edition
    // would need its own branch here and in UpdateFieldsValuesFromDB.
    if (edition == FrameEdition::KEPL)
        return mdlKEPL::UpdateDBValuesFromFieldsCollection(commandName, reader.ModuleFinal(), fields);
    return mdlNBX2::UpdateDBValuesFromFieldsCollection(commandName, reader.ModuleFinal(), fields);
}

bool PulseMeterEditions::UpdateFieldsValuesFromDB(FrameEdition edition, clsRivlo& reader, colErreurs& errors)
{
    if (edition == FrameEdition::KEPL) return mdlKEPL::UpdateFieldsValuesFromDB(reader, errors);
    return mdlNBX2::UpdateFieldsValuesFromDB(reader, errors);
}

namespace frames {

FrameEditions* InstallFrameEditions()
{
    static PulseMeterEditions editions;
    FrameEditionsSeam::install(&editions);
    return &editions;
}

} // namespace frames
