#pragma once
// The frame engine as the pulse-meter reader reaches it from below: the KEPL and NBX2 editions are
// read with the described commands of their frame-description files, which the engine (above the
// radio layer) loads, builds, sends and decodes.
//
// - FrameCommandObject: what the engine reads of the object that stands for one module while it
//   runs a command. The pulse-meter reader and the XML radio command object present it.
// - FrameEngine: the engine's operations the reader uses. The frame engine implements it and
//   src/app installs it (frames::InstallFrameEngine).
// - FrameEditions: the editions' profile mappings (fields to and from the stored records) and
//   their log readers, installed the same way once they exist.
// Until one is installed, its calls report so (error 429) and give false: nothing pretends to have
// run. Windows are QObjects here: the engine's side casts them to its widgets.
#include "platform/KeyedList.h"
#include "platform/Seam.h"
#include "platform/VbError.h"

#include <QString>

#include <memory>

class QObject;
class clsRivlo;
class colErreurs;
class colFields;
class colModuleEnumerations;

namespace platform {
class OrderedDictionary;
}

// The values an answer's Value elements carry, keyed by their id.
using FrameValueList = platform::KeyedList<QString>;

class FrameCommandObject
{
public:
    virtual ~FrameCommandObject();

    virtual QString address() const = 0;
    // The frame-description file of the module's edition.
    virtual QString ConfigXML_Path() const = 0;
    // Handed unchanged to every radio exchange.
    virtual QString CheminRepeteurs() const = 0;
    // The module's fields: the decoding writes into them, and an acknowledged set command replaces
    // them by a copy of what was written.
    virtual std::shared_ptr<colFields> Fields() const = 0;
    virtual void setFields(const std::shared_ptr<colFields>& fields) = 0;
    virtual bool isNBX2() const = 0;

    // The pulse-meter reader behind this object, when it is one: a decoded profile change is
    // handed to it, and the form binding reads its profile, meters and pulse weights.
    virtual clsRivlo* AsPulseMeterReader() { return nullptr; }
};

class FrameEngine
{
public:
    virtual ~FrameEngine();

    // Loads the object's description file, builds the command's request from the working fields
    // and parameters, sends it through the PC modem, logs the exchange in the window's log box and
    // decodes the answer into the object's fields. An invalid address gives false at once.
    virtual bool Execute(FrameCommandObject& object, const QString& commandName,
                         std::shared_ptr<colFields>& workingFields,
                         const platform::OrderedDictionary* parameters, QString& errorText, quint8 setFlag,
                         FrameValueList& values, QObject* window, quint8 commandByteCount,
                         const QString& overrideAddress, const QString& overridePath) = 0;
    // Decodes an answer the polling server delivered for the command into the reader's fields;
    // text 30067 when it does not decode.
    virtual bool UpdateFieldsFromResponse(const QString& descriptionPath, const QString& commandName,
                                          const QString& answer, FrameCommandObject& reader,
                                          QString& errorText) = 0;
    // The command's request frame from the fields (a get command's: set flag 0, no address). False
    // with text 30003 when the file does not load; otherwise true, errorText set when the command
    // cannot be built.
    virtual bool GetFunctionFrame(const QString& descriptionPath, const QString& commandName,
                                  const std::shared_ptr<colFields>& fields,
                                  const platform::OrderedDictionary* parameters, QString& frame,
                                  QString& errorText) = 0;
    // The file's texts, enumerations and the fields of the profile; false with text 30003 (the
    // dictionaries untouched) when the file does not load.
    virtual bool LoadDictionaries(const QString& descriptionPath, const QString& profile,
                                  std::shared_ptr<platform::OrderedDictionary>& descriptions,
                                  std::shared_ptr<colModuleEnumerations>& enumerations,
                                  std::shared_ptr<colFields>& fields, QString& errorText) = 0;

    // The form binding: a copy of the fields with the window's bound controls read into it
    // (nothing after a failure shown), the fields shown in the bound controls, and the controls
    // prepared for the reader's module.
    virtual std::shared_ptr<colFields> getFieldsValuesFromForm(QObject* window,
                                                               const std::shared_ptr<colFields>& fields,
                                                               const QString& profile) = 0;
    virtual bool UpdateFormFromFieldsCollection(QObject* window, const std::shared_ptr<colFields>& fields,
                                                const QString& profile) = 0;
    // False, after the error window, when a control fails.
    virtual bool SetInFormXMLValues(QObject* window, clsRivlo& reader) = 0;
    // The window's mouse pointer: 11 the hourglass, 0 the default.
    virtual void SetMousePointer(QObject* window, qint32 pointer) = 0;

    // The level a pulse-meter module or a hub measures on itself, asked along the repeater path:
    // true with the level as decimal text in rssi, or false with the reason in error (rssi as it
    // was).
    virtual bool GetFlowMeterInternalRSSI(QString& address, QString& path, QString& rssi, QString& error) = 0;
    virtual bool GetNodarraInternalRSSI(QString& address, QString& path, QString& rssi, QString& error) = 0;
};
using FrameEngineSeam = platform::Seam<FrameEngine>;

enum class FrameEdition { KEPL, NBX2 };

class FrameEditions
{
public:
    virtual ~FrameEditions();

    // The edition's reader of that name ("GetDataLog", "GetExtendedIndex", "GetLeakEvents", and
    // for NBX2 "GetReverseLeakByMonthlyFlag", "GetReverseLeakByEvents") fills the edition's profile
    // editor given as the window; it may hand another window back.
    virtual bool RunReader(FrameEdition edition, const QString& readerName, clsRivlo& reader,
                           std::shared_ptr<colFields>& fields, QString& errorText, QObject*& window) = 0;
    // Writes what the command carried into the module and meter records and saves them.
    virtual bool UpdateDBValuesFromFieldsCollection(FrameEdition edition, const QString& commandName,
                                                    clsRivlo& reader,
                                                    const std::shared_ptr<colFields>& fields) = 0;
    // Copies the stored module and meter values into the reader's fields.
    virtual bool UpdateFieldsValuesFromDB(FrameEdition edition, clsRivlo& reader, colErreurs& errors) = 0;
};
using FrameEditionsSeam = platform::Seam<FrameEditions>;

namespace frameEngine {

// The installed engine, or nothing with err set (429) when none is installed.
FrameEngine* Installed(vb::Err& err);
// The installed editions' mappings and readers, or nothing with err set (429).
FrameEditions* InstalledEditions(vb::Err& err);

} // namespace frameEngine
