/*
 * Turns a command name and the wizard's state into a frame exchange with one device, and reads the
 * answer as synchronized or not. A caller gets a context from PrepareCommand, builds named
 * parameters with BuildCommandParameters where the command takes some, and hands both to Run. The
 * answer's fields stay in the context, where FieldText reads them. ReadSynchronizationStatus
 * chains these steps for the status command and leaves the verdict and its result lines to
 * InterpretSynchronizationStatus. No state is kept here between calls; what persists is in the
 * context.
 */
#include "sync/SynchronizationCommands.h"

#include "core/mdlConversionFunctions.h"
#include "core/mdlFunctionsStrings.h"
#include "core/mdlResources.h"
#include "frames/clsXmlRadioCommand.h"
#include "model/clsConcentrateur.h"
#include "model/clsDevice.h"
#include "model/colFields.h"
#include "model/mdlFunctions.h"
#include "model/mdlKEPL.h"
#include "platform/Clock.h"
#include "platform/Vb.h"
#include "sync/SynchronizationWizardState.h"

SynchronizationResults::~SynchronizationResults() = default;

namespace SynchronizationCommands {

namespace {

constexpr qint32 kNotSynchronized = 30217;
constexpr qint32 kSynchronized = 30218;
constexpr qint32 kConnectedToMaster = 30219;
constexpr qint32 kDisconnectedFromMaster = 30220;
constexpr qint32 kCheckAlivePeriod = 720;
// ReadSynchronizationStatus empties and then reads the field under this one name, so both uses
// must keep to it.
const QString kSynchronizationCommandsStatusField = QStringLiteral("StatusSynchronization");

// Goes through decimal text because ConvertBase works on strings: 720 becomes 2D0. No width is
// imposed here.
QString hex(qint32 value)
{
    return mdlConversionFunctions::ConvertBase(QString::number(value), 10, 16);
}

// Empty without a concentrator, which would leave only the fixed digits in the SDP values built
// from it.
QString concentratorAddress(const SynchronizationWizardState& state)
{
    return state.objConcentrateur ? state.objConcentrateur->strAdresseRadio() : QString();
}

using Parameters = platform::OrderedDictionary;

// The first four entries are literal texts that do not pass through hex(); ParamLength in
// particular is not counted from the other entries.
void sdpInitialization(Parameters& p, const QString&, const QString&, const SynchronizationWizardState& state)
{
    p.Add(QStringLiteral("SDPCommand"), QStringLiteral("1"));
    p.Add(QStringLiteral("PDUIDinit"), QStringLiteral("2"));
    p.Add(QStringLiteral("TransID"), QStringLiteral("1"));
    p.Add(QStringLiteral("ParamLength"), QStringLiteral("15"));
    p.Add(QStringLiteral("InitialLevel"), hex(mdlFunctions::InitialLevel));
    p.Add(QStringLiteral("FMinRSSI"), hex(mdlFunctions::FMinQoS));
    p.Add(QStringLiteral("FMaxTry"), hex(mdlFunctions::FMaxTry));
    p.Add(QStringLiteral("FRSSIStep"), hex(mdlFunctions::FRssiStep));
    p.Add(QStringLiteral("UMinRSSI"), hex(mdlFunctions::UMinQoS));
    p.Add(QStringLiteral("UMaxTry"), hex(mdlFunctions::UMaxTry));
    p.Add(QStringLiteral("URSSIStep"), hex(mdlFunctions::URssiStep));
    p.Add(QStringLiteral("MaxNbRep"), hex(mdlFunctions::MaxHop));
    p.Add(QStringLiteral("MaxNbSlave"), hex(mdlFunctions::MaxRoutedDevices));
    p.Add(QStringLiteral("CheckAlivePeriod"), hex(kCheckAlivePeriod));
    // With the address 001122334455 the value is 140011223344550000.
    p.Add(QStringLiteral("ClassOfDevice"),
          QStringLiteral("14") + concentratorAddress(state) + QStringLiteral("0000"));
}

// The friendly name is the text that sdpInitialization puts after the leading 14 of ClassOfDevice,
// for example 0011223344550000.
void sdpConnection(Parameters& p, const QString&, const QString&, const SynchronizationWizardState& state)
{
    p.Add(QStringLiteral("TargetFriendlyName"), concentratorAddress(state) + QStringLiteral("0000"));
    p.Add(QStringLiteral("MaxNbSlave"), hex(mdlFunctions::MaxRoutedDevices));
}

void repeaterInitialization(Parameters& p, const QString&, const QString&,
                            const SynchronizationWizardState& state)
{
    p.Add(QStringLiteral("RepeaterMode"), state.blnMode500mW ? QStringLiteral("03") : QStringLiteral("02"));
}

// Names the master and ignores the slave argument; masterToSlave is the mirror image, with the two
// thresholds added in the opposite order.
void slaveToMaster(Parameters& p, const QString& master, const QString&, const SynchronizationWizardState&)
{
    p.Add(QStringLiteral("TargetMasterAddress"), master);
    p.Add(QStringLiteral("MinRSSISlaveToMaster"), hex(mdlFunctions::MinRSSISlaveToMaster));
    p.Add(QStringLiteral("MinRSSIMasterToSlave"), hex(mdlFunctions::MinRSSIMasterToSlave));
}

// The forced variants carry the address alone, so no minimum signal level goes with the command.
void forcedSlaveToMaster(Parameters& p, const QString& master, const QString&,
                         const SynchronizationWizardState&)
{
    p.Add(QStringLiteral("TargetMasterAddress"), master);
}

void masterToSlave(Parameters& p, const QString&, const QString& slave, const SynchronizationWizardState&)
{
    p.Add(QStringLiteral("TargetSlaveAddress"), slave);
    p.Add(QStringLiteral("MinRSSIMasterToSlave"), hex(mdlFunctions::MinRSSIMasterToSlave));
    p.Add(QStringLiteral("MinRSSISlaveToMaster"), hex(mdlFunctions::MinRSSISlaveToMaster));
}

void forcedMasterToSlave(Parameters& p, const QString&, const QString& slave,
                         const SynchronizationWizardState&)
{
    p.Add(QStringLiteral("TargetSlaveAddress"), slave);
}

// The time is taken when the parameters are built, not when the frame leaves, so a set built early
// and kept would carry an old date.
void syncDate(Parameters& p, const QString&, const QString&, const SynchronizationWizardState&)
{
    p.Add(QStringLiteral("SyncDate"), mdlKEPL::DateToFrame(platform::clock().Now(), false));
}

void none(Parameters&, const QString&, const QString&, const SynchronizationWizardState&) {}

// All builders share one signature so that the table can hold plain function pointers; each leaves
// the arguments it does not use unnamed.
struct CommandParameters
{
    const char* name;
    void (*build)(Parameters&, const QString& master, const QString& slave,
                  const SynchronizationWizardState&);
};

// A command that takes parameters needs a row here under the exact name given to Run; without one
// its set stays empty, just as for the rows with none.
const CommandParameters kCommands[] = {
    {"GetSynchronizationStatus", none},
    {"SetRepeaterInitialization", repeaterInitialization},
    {"SetSDPInitialization", sdpInitialization},
    {"SetSDPConnectionSlaveToNetwork", sdpConnection},
    {"SetSlaveToMasterConnection", slaveToMaster},
    {"SetForcedSlaveToMasterConnection", forcedSlaveToMaster},
    {"SetMasterToSlaveConnection", masterToSlave},
    {"SetForcedMasterToSlaveConnection", forcedMasterToSlave},
    {"SetSyncDate", syncDate},
    {"Desynchronize", none},
    {"RecursiveDesynchronize", none},
    {"ZentorSynchronize", none},
};

} // namespace

// The loop does not stop at a match, but the names in the table are distinct, so at most one
// builder runs. The result is never null, and an unknown name cannot be told from a command
// without parameters.
std::unique_ptr<platform::OrderedDictionary> BuildCommandParameters(const QString& commandName,
                                                                    const QString& master,
                                                                    const QString& slave,
                                                                    const SynchronizationWizardState& state)
{
    auto parameters = std::make_unique<platform::OrderedDictionary>();
    for (const CommandParameters& command : kCommands)
        if (commandName == QLatin1String(command.name)) command.build(*parameters, master, slave, state);
    return parameters;
}

std::unique_ptr<clsXmlRadioCommand> PrepareCommand(const ObjectRef& device)
{
    const auto record = std::dynamic_pointer_cast<clsDevice>(device);
    if (!record) return nullptr;
    auto context = std::make_unique<clsXmlRadioCommand>();
    // The device is bound first, so that it is in place when the fields and the repeater path are
    // loaded.
    context->setModuleFinal(record);
    context->InitFields();
    context->InitializeCheminsRepeteur();
    return context;
}

bool Run(clsXmlRadioCommand& context, const QString& commandName, QString& errorText, QWidget* window,
         const platform::OrderedDictionary* parameters, std::shared_ptr<FrameValueList>& results,
         const QString& targetAddress, const QString& targetRoute)
{
    // Callers may reuse one text for several commands; clearing it keeps an earlier failure from
    // showing beside this result.
    errorText.clear();
    return context.Execute(commandName, errorText, window, parameters, results, targetAddress, targetRoute);
}

// Read errors stay in a local err, so the caller sees only false. Emptiness is not tested here,
// which is why ReadSynchronizationStatus checks for it itself.
bool FieldText(const clsXmlRadioCommand& context, const QString& name, bool normal, QString& text)
{
    const std::shared_ptr<colFields> fields = context.Fields();
    const FieldRef field = fields ? fields->Item(name) : nullptr;
    if (!field) return false;
    vb::Err err;
    const QVariant value = normal ? field->NormalValue(&err) : QVariant(field->Value(&err));
    if (err) return false;
    return vb::CStrChecked(value, text, &err);
}

// Status 01 gives 00000001: synchronized and connected. Status 21 gives 00100001: synchronized but
// disconnected, which still returns true, as only the last digit decides the result.
bool InterpretSynchronizationStatus(SynchronizationResults& results, const QString& status, bool show)
{
    // Index 2 below is bit 5 only when there are eight digits. With a bare 1, mid would return an
    // empty text and the device would be shown as disconnected.
    const QString bits = mdlFunctionsStrings::PadLeft(mdlConversionFunctions::ConvertBase(status, 16, 2), 8,
                                                      QStringLiteral("0"));
    if (!bits.endsWith(QLatin1Char('1'))) {
        if (show) results.AddResultLine(mdlResources::GetResString(kNotSynchronized));
        return false;
    }
    if (show) {
        results.AddResultLine(mdlResources::GetResString(kSynchronized));
        results.AddResultLine(mdlResources::GetResString(
            bits.mid(2, 1) == QLatin1String("0") ? kConnectedToMaster : kDisconnectedFromMaster));
    }
    return true;
}

// False can mean not synchronized, a failed command or a raised error, so a caller that must tell
// them apart has to test err.
bool ReadSynchronizationStatus(SynchronizationResults& results, clsXmlRadioCommand& context, bool show,
                               vb::Err& err)
{
    QString errorText, status;
    std::shared_ptr<FrameValueList> values;
    // Only the status answer's own field counts: what an earlier answer (a link's) left in it is
    // forgotten first.
    const std::shared_ptr<colFields> fields = context.Fields();
    if (const FieldRef field = fields ? fields->Item(kSynchronizationCommandsStatusField) : nullptr)
        field->setValue(QString());
    if (!Run(context, QStringLiteral("GetSynchronizationStatus"), errorText, nullptr, nullptr, values))
        return false;
    // The field was emptied before the run, so an empty text means that this answer brought no
    // status.
    if (!FieldText(context, kSynchronizationCommandsStatusField, false, status) || status.isEmpty()) {
        err.raise(vb::errObjectNotSet);
        return false;
    }
    return InterpretSynchronizationStatus(results, status, show);
}

} // namespace SynchronizationCommands
