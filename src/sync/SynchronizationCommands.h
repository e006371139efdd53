#pragma once
// The synchronization service's command set: the named parameters of each frame command, the
// command context of one device, the status read and its interpretation.
#include "model/clsObject.h"
#include "platform/OrderedDictionary.h"
#include "platform/VbError.h"
#include "radio/FrameEngine.h"

#include <QString>

#include <memory>

class QWidget;
class clsXmlRadioCommand;
class SynchronizationResults;
struct SynchronizationWizardState;

namespace SynchronizationCommands {

// A device's type code for a temporary radio address (011699...).
constexpr qint32 kTemporaryAddressType = 71321;

// The parameters of the command (its name compared exactly); an empty set for another name.
// Needs the state's concentrator for the two SDP commands.
std::unique_ptr<platform::OrderedDictionary> BuildCommandParameters(const QString& commandName,
                                                                    const QString& master,
                                                                    const QString& slave,
                                                                    const SynchronizationWizardState& state);
// A new command context bound to the device, its description file and repeater path loaded (their
// results not tested); nothing for a record that is no device.
std::unique_ptr<clsXmlRadioCommand> PrepareCommand(const ObjectRef& device);
// Runs the command; results is created when null.
[[nodiscard]] bool Run(clsXmlRadioCommand& context, const QString& commandName, QString& errorText,
                       QWidget* window, const platform::OrderedDictionary* parameters,
                       std::shared_ptr<FrameValueList>& results, const QString& targetAddress = QString(),
                       const QString& targetRoute = QString());
// The raw value (NormalValue when normal) of an answer field as text; false when the field is missing
// or does not read.
bool FieldText(const clsXmlRadioCommand& context, const QString& name, bool normal, QString& text);
// Bit 0 of the status byte: synchronized; bit 5: disconnected from the master. With show, the
// status lines are added to the results.
bool InterpretSynchronizationStatus(SynchronizationResults& results, const QString& status, bool show);
// "GetSynchronizationStatus" on the context, interpreted; a failed command reads as not
// synchronized and writes nothing. An answer without its status field is a run-time error
// (91) for the caller's trap.
bool ReadSynchronizationStatus(SynchronizationResults& results, clsXmlRadioCommand& context, bool show,
                               vb::Err& err);

} // namespace SynchronizationCommands
