/*
 * Synchronizes radio devices over the air for the wizard and reports the progress on its result
 * page. SynchronizeAllRepeaters walks the wizard's device list and gives each usable device to a
 * DeviceRun, which lives for that one device. Its run() goes through fixed stages that send
 * commands through one shared command context and read the answers back from it. Every stage
 * returns a Stage, and the first one that is not Done stops the rest. Go() then either stores the
 * device or puts its old address back.
 */
#include "sync/RepeaterSynchronization.h"

#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "core/mdlMain.h"
#include "core/mdlResources.h"
#include "core/ui/mdlScreenFunctions.h"
#include "database/ModuleFinalWriters.h"
#include "database/RepeteurWriters.h"
#include "database/mdlDatabaseFunctionsNetwork.h"
#include "frames/clsXmlRadioCommand.h"
#include "model/clsConcentrateur.h"
#include "model/clsMateriel.h"
#include "model/clsModuleFinal.h"
#include "model/clsRepeteur.h"
#include "model/colMateriels.h"
#include "model/colModuleEnumerations.h"
#include "model/mdlFunctions.h"
#include "platform/KeyedList.h"
#include "platform/PromptService.h"
#include "platform/Vb.h"
#include "radio/DriverFailureText.h"
#include "sync/SynchronizationCommands.h"
#include "sync/SynchronizationStatus.h"
#include "sync/frmSYnchronizationMode.h"
#include "sync/frmSynchronizationWizard.h"

#include <QLocale>

#include <optional>

namespace RepeaterSynchronization {

namespace {

const QString kRepeaterSynchronizationWindow = QStringLiteral("frmSynchronizationWizard");
const QString kStatusField = QStringLiteral("StatusSynchronization");
const QString kSlaveToMasterLevel = QStringLiteral("RealRSSISlaveToMaster");
const QString kMasterToSlaveLevel = QStringLiteral("RealRSSIMasterToSlave");
constexpr qint32 kTitle = 30149;
constexpr qint32 kRepeaterInitializationFailed = 30185;
constexpr qint32 kRepeaterInitializationSucceeded = 30186;
constexpr qint32 kSdpInitializationFailed = 30187;
constexpr qint32 kSdpInitializationSucceeded = 30188;
constexpr qint32 kSdpConnectionFailed = 30189;
constexpr qint32 kSlaveToMasterRssi = 30193;
constexpr qint32 kMasterToSlaveRssi = 30194;
constexpr qint32 kForceQuestion = 30212;
constexpr qint32 kError = 20042;
constexpr qint32 kViewerSucceeded = 494;
constexpr qint32 kViewerFailed = 493;
constexpr qint32 kSucceeded = 30150;
constexpr qint32 kFailed = 30151;
constexpr qint16 kModeChosen = 1;
// The repeater models with a choice of power, and the end modules whose meters have viewers.
constexpr qint32 kPowerModels[] = {97, 102};
constexpr qint32 kViewerModules[] = {84, 96};

// Compares the type encoded in the radio address with a short list; the lists hold types, not
// addresses.
bool typeIn(const QString& address, const qint32* types, qsizetype count)
{
    const qint32 type = mdlFunctions::GetTypeFromRadioAddress(address);
    for (qsizetype i = 0; i < count; ++i)
        if (types[i] == type) return true;
    return false;
}

QString text(qint32 id)
{
    return mdlResources::GetResString(id);
}

// One link, to the master or to a slave: its commands, its lines, and its levels in the order shown.
struct Link
{
    const char* command;
    const char* forcedCommand;
    qint32 succeeded;
    qint32 failed;
    // The forced pair stands failed first, succeeded second, the reverse of the plain pair above.
    // The two tables below are filled by position, so swapping these members would swap the
    // messages.
    qint32 forcedFailed;
    qint32 forcedSucceeded;
    qint32 firstRssi;
    // Points to one of the field name constants above, which live as long as the program; nothing
    // is owned here.
    const QString* firstLevel;
    qint32 secondRssi;
    const QString* secondLevel;
};

// The two tables differ in more than their commands: each shows the level of its own direction
// first, so slave to master leads here and master to slave leads in the other.
const Link kMasterLink{"SetSlaveToMasterConnection",
                       "SetForcedSlaveToMasterConnection",
                       30191,
                       30192,
                       30195,
                       30196,
                       kSlaveToMasterRssi,
                       &kSlaveToMasterLevel,
                       kMasterToSlaveRssi,
                       &kMasterToSlaveLevel};
const Link kSlaveLink{"SetMasterToSlaveConnection",
                      "SetForcedMasterToSlaveConnection",
                      30197,
                      30198,
                      30199,
                      30200,
                      kMasterToSlaveRssi,
                      &kMasterToSlaveLevel,
                      kSlaveToMasterRssi,
                      &kSlaveToMasterLevel};

// How a stage ended: go on, the failure exit, the end path without a closing line, or the end
// path after a run-time failure (a missing answer field or result item, a level that is no number).
enum class Stage { Done, Failed, Ended, Error };

// The work on one device, used once: construct it, then call Go(). It keeps references to the
// wizard and its state, so both must outlive it, and changes to the state are seen by the wizard.
class DeviceRun
{
public:
    DeviceRun(frmSynchronizationWizard& wizard, const ObjectRef& device)
        : m_wizard(wizard), m_state(wizard.State()), m_device(device),
          m_equipment(std::dynamic_pointer_cast<clsEquipement>(device))
    {
    }

    void Go();

private:
    Stage run();
    Stage powerMode();
    Stage statusCheck();
    Stage repeaterInitialization();
    Stage link(const Link& link, const QString& master, const QString& slave);
    Stage forcedLink(const Link& link, const QString& master, const QString& slave);
    Stage masterLink();
    Stage viewers();
    void complete();
    void endPath(bool failed);
    Stage failure(const vb::Err& err)
    {
        // An empty error is replaced by "object not set", so that endPath has something to report
        // for every Stage::Error. Returning the stage lets callers write "return failure(...)".
        m_failure = err ? err : vb::makeErr(vb::errObjectNotSet);
        return Stage::Error;
    }

    bool send(const char* command, const QString& master = QString(), const QString& slave = QString());
    bool sendWithResults(const char* command, std::shared_ptr<FrameValueList>& results);
    bool field(const QString& name, bool normal, QString& value);
    bool levelLine(qint32 id, const QString& levelField);
    void line(const QString& line) { m_wizard.AddResultLine(line); }
    void step() { m_wizard.ProgressStep(); }
    // The status read after a command: synchronized or not, or none when its answer lacks the
    // status field (the failure is kept for the end path).
    std::optional<bool> readStatus(bool show)
    {
        vb::Err err;
        const bool synchronized =
            SynchronizationCommands::ReadSynchronizationStatus(m_wizard, *m_context, show, err);
        if (err) {
            failure(err);
            return std::nullopt;
        }
        return synchronized;
    }
    // A refused command may still have left the device synchronized: Done when it did, else the
    // failure line and Failed, or Error when the status cannot be read.
    Stage statusAfterRefusal(qint32 failedText)
    {
        const std::optional<bool> synchronized = readStatus(true);
        if (!synchronized) return Stage::Error;
        if (*synchronized) return Stage::Done;
        line(text(failedText));
        return Stage::Failed;
    }

    frmSynchronizationWizard& m_wizard;
    SynchronizationWizardState& m_state;
    ObjectRef m_device;
    std::shared_ptr<clsEquipement> m_equipment;
    // Null until run() has prepared it. The answer of the latest command is read back through it,
    // so field() must be called before another command is sent.
    std::unique_ptr<clsXmlRadioCommand> m_context;
    // The address the device came with; endPath puts it back when the run does not complete.
    QString m_startAddress;
    QString m_address;
    QString m_master;
    QStringList m_slaves;
    // When set, no relatives are looked up, the master link goes through SDP whatever the mode,
    // and the slave links are skipped.
    bool m_unassigned = false;
    // Set when the address or friendly name of the device was replaced; without it complete()
    // writes nothing to the database.
    bool m_changed = false;
    QString m_errorText;
    std::shared_ptr<FrameValueList> m_results;
    vb::Err m_failure;
};

void DeviceRun::Go()
{
    // An object that is not equipment is passed over before the result page is touched.
    if (!m_equipment) return;
    switch (const Stage stage = run()) {
    case Stage::Done:
        complete();
        return;
    case Stage::Failed:
        // Only this exit adds the closing "failed" line; it then shares the clean-up of the other
        // two. Ended stays silent, and Error alone makes endPath show a run-time error.
        m_wizard.SetBusyPointer(false);
        line(text(kFailed));
        [[fallthrough]];
    case Stage::Ended:
    case Stage::Error:
        endPath(stage == Stage::Error);
        return;
    }
}

Stage DeviceRun::run()
{
    m_wizard.ShowResultPage();
    m_wizard.ResetProgress();
    m_wizard.SetBusyPointer(true);
    // Must be saved before the swap below, since both the title line and endPath need the original
    // address.
    m_startAddress = m_equipment->strAdresseRadio();
    line(QStringLiteral("-----"));
    line(mdlResources::GetResString(kTitle, {QStringLiteral("%address%")}, {m_startAddress}));
    if (mdlFunctions::GetTypeFromRadioAddress(m_startAddress) ==
        SynchronizationCommands::kTemporaryAddressType) {
        // A temporary address gives way to the new one, which the caller must have put in
        // strNewAddress. The swap comes before m_address is read and the command context is
        // prepared, so the type checks in the stages judge the new address.
        m_equipment->setStrAdresseRadio(m_state.strNewAddress);
        m_changed = true;
    }
    m_address = m_equipment->strAdresseRadio();
    m_context = SynchronizationCommands::PrepareCommand(m_device);
    if (!m_context) return failure(vb::makeErr(vb::errObjectNotSet));
    m_unassigned = frmSynchronizationWizard::ActiveNodeIsUnassigned();
    if (!m_unassigned && m_state.objConcentrateur) {
        // The network paths are loaded on first use and then stay with the concentrator, so later
        // devices of the same list find them there. They have to be present before the relatives
        // are looked up.
        if (!m_state.objConcentrateur->CheminsReseaux) {
            colErreurs errors;
            mdlDatabaseFunctions::GetAllCheminsReseaux(m_state.objConcentrateur, errors);
        }
        SynchronizationStatus::GetRelatives(*m_state.objConcentrateur, m_device, m_master, m_slaves);
    }
    // The order matters: the power choice goes into the state from which later command parameters
    // are built, and the status check can end the run before anything is sent that changes the
    // device. Closing the wizard is noticed between stages and ends the run without a failure
    // line.
    for (Stage (DeviceRun::*stage)() :
         {&DeviceRun::powerMode, &DeviceRun::statusCheck, &DeviceRun::repeaterInitialization,
          &DeviceRun::masterLink, &DeviceRun::viewers}) {
        const Stage done = (this->*stage)();
        if (done != Stage::Done) return done;
        if (m_wizard.Closed()) return Stage::Ended;
    }
    if (!m_state.blnSyncWithSlaves || m_unassigned) return Stage::Done;
    // Slaves come last, after the device's own master link. The first one that fails ends the run:
    // with three slaves and a failure at the second, the third is not tried and the device is
    // reported as failed. An empty list counts as success.
    for (const QString& slave : m_slaves) {
        const Stage done = link(kSlaveLink, QString(), slave);
        if (done != Stage::Done) return done;
        if (m_wizard.Closed()) return Stage::Ended;
    }
    return Stage::Done;
}

Stage DeviceRun::powerMode()
{
    if (!typeIn(m_address, kPowerModels, std::size(kPowerModels))) return Stage::Done;
    // Cleared before asking, so that a choice made for an earlier device does not remain if this
    // dialog is cancelled.
    m_state.blnMode500mW = false;
    frmSYnchronizationMode dialog(&m_wizard);
    // Cancelling is not a failure: Ended restores the address and adds no "failed" line.
    if (dialog.Display(m_address, false, &m_wizard) != kModeChosen) return Stage::Ended;
    m_state.blnMode500mW = dialog.mode();
    return Stage::Done;
}

// With the master link asked: the device's status; a synchronized device is left as it is. The
// stages up to the viewers belong to the master link.
Stage DeviceRun::statusCheck()
{
    if (!m_state.blnSyncWithMaster) return Stage::Done;
    m_results = std::make_shared<FrameValueList>();
    if (!sendWithResults("GetSynchronizationStatus", m_results)) {
        // The driver's own message replaces the general failure line, which is why this returns
        // Ended and not Failed.
        line(radio::ShownDriverFailure(m_errorText));
        return Stage::Ended;
    }
    QString status;
    if (!field(kStatusField, false, status)) return Stage::Error;
    // True means the device is already synchronized. Ended then also skips the slave links and the
    // database write in complete().
    if (SynchronizationCommands::InterpretSynchronizationStatus(m_wizard, status, true)) return Stage::Ended;
    step();
    return Stage::Done;
}

Stage DeviceRun::repeaterInitialization()
{
    // The models with a choice of power are also the ones that need this command, so a type added
    // to that list gets both stages.
    if (!m_state.blnSyncWithMaster || !typeIn(m_address, kPowerModels, std::size(kPowerModels)))
        return Stage::Done;
    const bool sent = send("SetRepeaterInitialization");
    line(text(sent ? kRepeaterInitializationSucceeded : kRepeaterInitializationFailed));
    step();
    return sent ? Stage::Done : Stage::Failed;
}

// The master link, manual or through SDP.
Stage DeviceRun::masterLink()
{
    if (!m_state.blnSyncWithMaster) return Stage::Done;
    // A direct link to the known master needs a mode other than 0 and an assigned node. With mode
    // 0, or for an unassigned node, which has no master looked up, the SDP commands below are
    // used.
    if (m_state.lngMode != 0 && !m_unassigned) return link(kMasterLink, m_master, QString());
    if (!sendWithResults("SetSDPInitialization", m_results)) {
        line(text(kSdpInitializationFailed));
        return Stage::Failed;
    }
    QString initialized;
    if (!field(kStatusField, true, initialized)) return Stage::Error;
    // "03" is the only answer accepted here. For another value the description is shown if results
    // came back; with no results just the closing line from Go() appears.
    if (initialized != QLatin1String("03")) {
        if (m_results && m_results->Count() > 0) {
            const std::optional<QString> description = m_results->Item(QStringLiteral("ErrorDescription"));
            // Results without this item count as a run-time error, not as a refused
            // initialization, so the error is shown in place of the failure lines.
            if (!description) return failure(vb::makeErr(vb::errInvalidCall));
            line(text(kSdpInitializationFailed));
            line(text(kError) + *description);
        }
        return Stage::Failed;
    }
    line(text(kSdpInitializationSucceeded));
    step();
    bool connected = send("SetSDPConnectionSlaveToNetwork");
    if (!connected) {
        // Done here means that the device is synchronized although the command was refused. Since
        // connected stays false, the block that reads the command's answer is skipped and the run
        // goes on to the friendly name.
        if (const Stage stage = statusAfterRefusal(kSdpConnectionFailed); stage != Stage::Done) return stage;
    }
    if (connected) {
        QString status;
        if (!field(QStringLiteral("StatusSynchronizationSDP"), true, status)) return Stage::Error;
        const auto enumerations = m_context->Enumerations();
        vb::Err err;
        // The enumeration turns the status code into the text shown. If there is no enumeration
        // list at all, err is still empty and failure() fills in "object not set".
        const auto messages =
            enumerations ? enumerations->Item(QStringLiteral("StatusSynchSDPErrors"), &err) : nullptr;
        if (!messages) return failure(err);
        line(vb::CStr(messages->value(status)));
        // The message is shown for good and bad codes alike; only "0" lets the stage go on.
        if (status != QLatin1String("0")) return Stage::Failed;
    }
    // The name is the concentrator's address with four zeros appended, so "ABCD" would give
    // "ABCD0000". It is set on the object here and written later by complete().
    const QString name = m_state.objConcentrateur->strAdresseRadio() + QStringLiteral("0000");
    if (auto repeater = std::dynamic_pointer_cast<clsRepeteur>(m_device))
        repeater->strFriendlyName = name;
    else if (auto module = std::dynamic_pointer_cast<clsModuleFinal>(m_device))
        module->strFriendlyName = name;
    m_changed = true;
    step();
    return Stage::Done;
}

// Sets up one link and falls back on the forced command if the user agrees. Callers pass either
// the master or the slave and leave the other empty.
Stage DeviceRun::link(const Link& link, const QString& master, const QString& slave)
{
    // With the global switch on, the plain attempt and the question to the user are both skipped.
    if (mdlFunctions::ForceSynchronization) return forcedLink(link, master, slave);
    if (!send(link.command, master, slave)) {
        if (const Stage stage = statusAfterRefusal(link.failed); stage != Stage::Done) return stage;
        line(text(link.succeeded));
        // Two steps, because the accepted path also takes two: one after the command and one after
        // its status.
        step();
        step();
        return Stage::Done;
    }
    step();
    QString status;
    if (!field(kStatusField, true, status)) return Stage::Error;
    // "00" settles it at once. With another code the device's status is read again without showing
    // it, so an answer of "01" still ends in success if that reading says synchronized.
    std::optional<bool> linked = status == QLatin1String("00");
    if (!*linked) linked = readStatus(false);
    if (!linked) return Stage::Error;
    if (*linked) {
        line(text(link.succeeded));
        step();
        return Stage::Done;
    }
    line(text(link.failed));
    // Both signal levels are shown before the question, so the user can judge the radio path. A
    // level that is missing or not a number ends the run as an error, and the question is not
    // asked.
    if (!levelLine(link.firstRssi, *link.firstLevel) || !levelLine(link.secondRssi, *link.secondLevel))
        return Stage::Error;
    if (m_wizard.Closed()) return Stage::Ended;
    if (platform::prompts().MsgBox(text(kForceQuestion), platform::vbYesNo | platform::vbQuestion,
                                   mdlMain::GetAppTitle()) != platform::vbYes)
        return Stage::Failed;
    // One step was already counted after the plain command and forcedLink adds the second, which
    // matches the plain path.
    return forcedLink(link, master, slave);
}

Stage DeviceRun::forcedLink(const Link& link, const QString& master, const QString& slave)
{
    // No answer field is checked here: an accepted command counts as success, and so does a
    // refused one if the status reading finds the device synchronized.
    if (!send(link.forcedCommand, master, slave)) {
        if (const Stage stage = statusAfterRefusal(link.forcedFailed); stage != Stage::Done) return stage;
    }
    line(text(link.forcedSucceeded));
    step();
    return Stage::Done;
}

// The hand-held viewers of the meters of an end module that has them, each along its meter's route.
Stage DeviceRun::viewers()
{
    const auto module = std::dynamic_pointer_cast<clsModuleFinal>(m_device);
    if (m_state.blnSyncWithMaster && module && module->Materiels &&
        typeIn(m_address, kViewerModules, std::size(kViewerModules))) {
        for (const auto& meter : module->Materiels->NewEnum()) {
            // Meters without a viewer address have nothing to synchronize and do not count as
            // failures.
            if (!meter || meter->strZentorRadioAddress.isEmpty()) continue;
            const QString relays[] = {meter->strZentorRepeater1, meter->strZentorRepeater2,
                                      meter->strZentorRepeater3};
            // The stored number is held within 0 to 3 because only three relay addresses exist; a
            // larger one would read past the array.
            const qint32 count = qBound(0, qint32(meter->intZentorNbRepeaters), 3);
            QString route;
            for (qint32 i = 0; i < count; ++i)
                route += relays[i];
            // The route is "0", the relay count, then the relay addresses in order: two relays A
            // and B give "02" followed by A and B. With no relays it stays empty, without a "00"
            // in front.
            if (count > 0) route = QStringLiteral("0") + QString::number(count) + route;
            std::shared_ptr<FrameValueList> none;
            const bool sent =
                SynchronizationCommands::Run(*m_context, QStringLiteral("ZentorSynchronize"), m_errorText,
                                             &m_wizard, nullptr, none, meter->strZentorRadioAddress, route);
            line(text(sent ? kViewerSucceeded : kViewerFailed) + meter->strZentorRadioAddress);
            // One failed viewer fails the whole device, and the meters after it are not tried.
            if (!sent) return Stage::Failed;
            if (m_wizard.Closed()) return Stage::Ended;
        }
    }
    // Counted for devices without viewers too, so the progress bar moves by the same amount for
    // this stage.
    if (m_state.blnSyncWithMaster) step();
    return Stage::Done;
}

// The device keeps its real address and friendly name; what the write reports reaches only the log.
void DeviceRun::complete()
{
    if (m_changed) {
        colErreurs errors;
        // Repeaters and end modules have separate writers; other equipment is not stored.
        if (auto repeater = std::dynamic_pointer_cast<clsRepeteur>(m_device))
            static_cast<void>(mdlDatabaseFunctions::RepeteurUpdate(repeater, errors));
        else if (auto module = std::dynamic_pointer_cast<clsModuleFinal>(m_device))
            static_cast<void>(mdlDatabaseFunctions::ModuleFinalUpdate(module, errors));
    }
    line(text(kSucceeded));
    // The number of steps taken varies with the path, so the bar is filled outright at the end.
    m_wizard.FillProgress();
    m_wizard.SetBusyPointer(false);
}

void DeviceRun::endPath(bool failed)
{
    m_wizard.SetBusyPointer(false);
    // Undoes the swap made in run(), so a device that was not completed does not keep the new
    // address in memory. The address goes back in upper case.
    m_equipment->setStrAdresseRadio(m_startAddress.toUpper());
    m_wizard.FillProgress();
    if (!failed) return;
    colErreurs errors;
    errors.AddRuntime(m_failure, kRepeaterSynchronizationWindow, QStringLiteral("SynchronizeRepeater"));
    core::ShowErrors(errors);
}

bool DeviceRun::send(const char* command, const QString& master, const QString& slave)
{
    // After the wizard is closed nothing more is sent, and callers see the same false as for a
    // refused command.
    if (m_wizard.Closed()) return false;
    const QString name = QLatin1String(command);
    const auto parameters = SynchronizationCommands::BuildCommandParameters(name, master, slave, m_state);
    std::shared_ptr<FrameValueList> none;
    return SynchronizationCommands::Run(*m_context, name, m_errorText, &m_wizard, parameters.get(), none);
}

bool DeviceRun::sendWithResults(const char* command, std::shared_ptr<FrameValueList>& results)
{
    if (m_wizard.Closed()) return false;
    const QString name = QLatin1String(command);
    const auto parameters =
        SynchronizationCommands::BuildCommandParameters(name, QString(), QString(), m_state);
    // The status query runs without a window and without parameters; other commands get both. This
    // makes the parameters built above unused for that one command.
    QWidget* window = name == QLatin1String("GetSynchronizationStatus") ? nullptr : &m_wizard;
    return SynchronizationCommands::Run(*m_context, name, m_errorText, window,
                                        window ? parameters.get() : nullptr, results);
}

bool DeviceRun::field(const QString& name, bool normal, QString& value)
{
    if (SynchronizationCommands::FieldText(*m_context, name, normal, value)) return true;
    // A missing answer field is recorded here, so callers only have to return Stage::Error and
    // must not call failure() again.
    failure(vb::makeErr(vb::errObjectNotSet));
    return false;
}

// "Slave-to-master RSSI: 65.625 %": the level on a scale of 32 as a percentage.
bool DeviceRun::levelLine(qint32 id, const QString& levelField)
{
    QString level;
    if (!field(levelField, true, level)) return false;
    double value = 0;
    vb::Err err;
    // The conversion may fail without filling err; a type mismatch is then recorded, so the error
    // shown names the real cause and not the "object not set" default. For a valid level of 21, 21
    // / 32 gives the 65.625 % of the example above.
    if (!vb::CDbl(level, value, &err)) {
        failure(err ? err : vb::makeErr(vb::errTypeMismatch));
        return false;
    }
    const float percent = mdlFunctions::RSSIToPercent(float(value), QString(), 0);
    line(text(id) + QLatin1Char(' ') + vb::CStr(QVariant(percent)) + QStringLiteral(" %"));
    return true;
}

} // namespace

// Handles a single device and leaves the list position and strNewAddress alone. For a device with
// a temporary address the caller must fill strNewAddress first.
void SynchronizeRepeater(frmSynchronizationWizard& wizard, const ObjectRef& device)
{
    DeviceRun(wizard, device).Go();
}

// Works through the list from the saved position and can be resumed. It stops at a temporary
// address that has no replacement yet, and a later call with strNewAddress filled carries on at
// that same device.
void SynchronizeAllRepeaters(frmSynchronizationWizard& wizard)
{
    SynchronizationWizardState& state = wizard.State();
    const std::shared_ptr<SynchDevices> devices = state.colEquipements;
    const qint32 count = devices ? devices->Count() : 0;
    // Positions start at 1, so the count itself is still valid: with three devices and a saved
    // position of 2, devices 2 and 3 are handled. A missing list counts as empty.
    for (qint32 position = state.intCurrentIndex; position <= count && !wizard.Closed(); ++position) {
        // An empty position becomes a null pointer, which the cast below turns into a skipped
        // entry.
        const ObjectRef device = devices->Item(position).value_or(nullptr);
        const auto equipment = std::dynamic_pointer_cast<clsEquipement>(device);
        if (!equipment) continue;
        const QString address = equipment->strAdresseRadio();
        if (mdlFunctions::GetTypeFromRadioAddress(address) ==
                SynchronizationCommands::kTemporaryAddressType &&
            state.strNewAddress.isEmpty()) {
            wizard.ShowTemporaryAddressPage(equipment->strNom, address);
            // Saved before returning, so that the next call meets this device again and not the
            // one after it.
            state.intCurrentIndex = qint16(position);
            return;
        }
        SynchronizeRepeater(wizard, device);
        // The new address belongs to one device only. Left in place, it would also be given to the
        // next device with a temporary address, without the page being shown.
        state.strNewAddress.clear();
    }
}

} // namespace RepeaterSynchronization
