/*
 * Runs the wizard's status and desynchronization modes over its device list, and works out a
 * device's master and slaves from a concentrator's network paths. Both modes go through
 * runOverDevices, which writes each device's heading, moves the progress on and hands the exchange
 * to a step function. The steps reach the device through SynchronizationCommands and leave a
 * run-time error in err, which ends the run. GetRelatives stands apart: it only walks paths
 * already held in memory and sends nothing.
 */
#include "sync/SynchronizationStatus.h"

#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "core/ui/mdlScreenFunctions.h"
#include "frames/clsXmlRadioCommand.h"
#include "model/ProgressDisplay.h"
#include "model/clsCheminRepeteur.h"
#include "model/clsCheminReseau.h"
#include "model/clsConcentrateur.h"
#include "model/clsEquipement.h"
#include "model/colCheminReseaux.h"
#include "model/mdlFunctions.h"
#include "platform/KeyedList.h"
#include "radio/DriverFailureText.h"
#include "sync/SynchronizationCommands.h"
#include "sync/SynchronizationWizardState.h"
#include "sync/frmSynchronizationWizard.h"

namespace SynchronizationStatus {

namespace {

constexpr qint32 kStatusTitle = 30205;
constexpr qint32 kDesynchronizationTitle = 30206;
constexpr qint32 kStatusLine = 30216;
constexpr qint32 kDesynchronizationLine = 30215;
constexpr qint32 kTemporaryAddress = 30221;
constexpr qint32 kDesynchronized = 30226;
constexpr qint32 kDesynchronizationFailed = 30227;

// A null record, or one that is no equipment, gives an empty address, so its block is still headed
// in the result list.
QString addressOf(const ObjectRef& device)
{
    const auto equipment = std::dynamic_pointer_cast<clsEquipement>(device);
    return equipment ? equipment->strAdresseRadio() : QString();
}

// What one device of the run does once its block is open and its address is not temporary; a
// run-time error is left in err and stops the run.
using DeviceStep = void (*)(frmSynchronizationWizard& wizard, clsXmlRadioCommand& context,
                            std::shared_ptr<FrameValueList>& results, vb::Err& err);

// The device's status read and shown, a failed command's error in its place (unlike
// SynchronizationCommands::ReadSynchronizationStatus, which writes nothing then). True when the
// device is synchronized; an answer without the status field is error 91.
bool showStatus(frmSynchronizationWizard& wizard, clsXmlRadioCommand& context,
                std::shared_ptr<FrameValueList>& results, vb::Err& err)
{
    QString errorText, status;
    if (!SynchronizationCommands::Run(context, QStringLiteral("GetSynchronizationStatus"), errorText, nullptr,
                                      nullptr, results)) {
        wizard.AddResultLine(radio::ShownDriverFailure(errorText));
        return false;
    }
    // This is the first command run on the device's new context, so no earlier answer precedes it.
    if (!SynchronizationCommands::FieldText(context, QStringLiteral("StatusSynchronization"), false,
                                            status)) {
        err.raise(vb::errObjectNotSet);
        return false;
    }
    return SynchronizationCommands::InterpretSynchronizationStatus(wizard, status, true);
}

// Fits showStatus to the DeviceStep signature; its verdict can be dropped because the lines are
// already written and err carries any error.
void readStatus(frmSynchronizationWizard& wizard, clsXmlRadioCommand& context,
                std::shared_ptr<FrameValueList>& results, vb::Err& err)
{
    showStatus(wizard, context, results, err);
}

void desynchronize(frmSynchronizationWizard& wizard, clsXmlRadioCommand& context,
                   std::shared_ptr<FrameValueList>& results, vb::Err& err)
{
    // Only a device that has just answered as synchronized is sent the command, and not if the
    // wizard was closed during the status read.
    if (!showStatus(wizard, context, results, err) || wizard.Closed()) return;
    QString errorText;
    const QString command = wizard.State().lngMode == 5 ? QStringLiteral("RecursiveDesynchronize")
                                                        : QStringLiteral("Desynchronize");
    std::shared_ptr<FrameValueList> none;
    if (SynchronizationCommands::Run(context, command, errorText, nullptr, nullptr, none)) {
        wizard.AddResultLine(mdlResources::GetResString(kDesynchronized));
        return;
    }
    // A failed command is checked against a second status read. The error and failure lines are
    // added only if the device still answers as synchronized.
    if (!SynchronizationCommands::ReadSynchronizationStatus(wizard, context, true, err)) return;
    wizard.AddResultLine(radio::ShownDriverFailure(errorText));
    wizard.AddResultLine(mdlResources::GetResString(kDesynchronizationFailed));
}

// The run shared by the status and desynchronization modes: a progress window, and per device its
// block, then the step unless the address is temporary. Stops when the wizard is closed, or after
// a run-time error, which one record under the procedure's name shows; false then.
bool runOverDevices(frmSynchronizationWizard& wizard, qint32 titleId, qint32 lineId, DeviceStep step,
                    const QString& procedure)
{
    wizard.ShowResultPage();
    const std::shared_ptr<SynchDevices> devices = wizard.State().colEquipements;
    // A missing list counts as empty: the progress window opens and ends, and the run returns
    // true.
    const qint32 count = devices ? devices->Count() : 0;
    std::unique_ptr<ProgressTreatment> progress = NewProgressTreatment();
    progress->StartTreatment(count > 0 ? addressOf(*devices->Item(1)) : QString());
    // One more than the number of devices: three devices give 4, against three calls of
    // IncTreatment.
    progress->InitPrgBar(count + 1);
    std::shared_ptr<FrameValueList> results;
    // Closing is noticed between devices, and a run cut short this way still returns true.
    for (qint32 i = 1; i <= count && !wizard.Closed(); ++i) {
        const ObjectRef device = devices->Item(i).value_or(nullptr);
        const QString address = addressOf(device);
        progress->ChangeTreatmentName(mdlResources::GetResString(titleId) + QLatin1Char(' ') + address);
        progress->IncTreatment();
        wizard.AddResultLine(QStringLiteral("-----"));
        wizard.AddResultLine(mdlResources::GetResString(lineId, {QStringLiteral("%address%")}, {address}));
        // Tested before a context is made, so that no command goes to a device with a temporary
        // address.
        if (mdlFunctions::GetTypeFromRadioAddress(address) ==
            SynchronizationCommands::kTemporaryAddressType) {
            wizard.AddResultLine(mdlResources::GetResString(kTemporaryAddress));
            continue;
        }
        const std::unique_ptr<clsXmlRadioCommand> context = SynchronizationCommands::PrepareCommand(device);
        vb::Err err;
        // There is no context when the record is no device; its block then keeps only the heading,
        // and the run goes on.
        if (context) step(wizard, *context, results, err);
        if (err) {
            // The progress window is ended before the errors are shown, since this return skips
            // the normal end below.
            progress->EndTreatment();
            colErreurs errors;
            errors.AddRuntime(err, QStringLiteral("frmSynchronizationWizard"), procedure);
            core::ShowErrors(errors);
            return false;
        }
    }
    progress->EndTreatment();
    return true;
}

} // namespace

bool GetSynchStatus(frmSynchronizationWizard& wizard)
{
    return runOverDevices(wizard, kStatusTitle, kStatusLine, readStatus, QStringLiteral("GetSynchStatus"));
}

bool Desynchronize(frmSynchronizationWizard& wizard)
{
    // The result is held rather than returned at once, so that the bar is filled after an error
    // too.
    const bool ended = runOverDevices(wizard, kDesynchronizationTitle, kDesynchronizationLine, desynchronize,
                                      QStringLiteral("Desynchronize"));
    // The wizard's bar shows the run ended, as a synchronization's does.
    wizard.FillProgress();
    return ended;
}

// On a path from concentrator C through relays A and B to end module E, A has master C and slave
// B, B has master A and slave E, and E has master B and no slave. Slaves accumulate over all
// paths, while the last matching path sets the master. Neither output is cleared first, and master
// is left as it was when no path holds the device.
void GetRelatives(const clsConcentrateur& parent, const ObjectRef& device, QString& master,
                  QStringList& slaves)
{
    const auto equipment = std::dynamic_pointer_cast<clsEquipement>(device);
    if (!equipment || !parent.CheminsReseaux) return;
    const qint32 id = equipment->lngEquipementId;
    for (const CheminReseauRef& path : parent.CheminsReseaux->NewEnum()) {
        if (!path) continue;
        // The candidate is the nearest module upstream so far: the concentrator at first, then
        // each relay passed before the device is found.
        QString candidate = parent.strAdresseRadio();
        const EquipementRef end = path->EquipementFinal();
        // Without a relay list the end module hangs directly from the concentrator, so it can gain
        // a master here but no slave.
        if (!path->CheminRepeteurs) {
            if (end && end->lngEquipementId == id) master = candidate;
            continue;
        }
        bool found = false;
        bool followed = false;
        for (const auto& hop : path->CheminRepeteurs->NewEnum()) {
            const EquipementRef relay = hop ? hop->objEquipement() : nullptr;
            if (!relay) continue;
            // Only the relay right after the device is its slave; those further on belong to that
            // relay, hence the break.
            if (found) {
                AddUniqueAddress(relay->strAdresseRadio(), slaves);
                followed = true;
                break;
            }
            if (relay->lngEquipementId == id)
                found = true;
            else
                candidate = relay->strAdresseRadio();
        }
        const bool deviceIsEnd = end && end->lngEquipementId == id;
        if (!found && !deviceIsEnd) continue;
        master = candidate;
        // The end module is a slave only when the device was the last relay on the path.
        if (end && found && !followed) AddUniqueAddress(end->strAdresseRadio(), slaves);
    }
}

// Several paths can run through the same next relay, which must be listed once; the order of first
// appearance is kept.
void AddUniqueAddress(const QString& address, QStringList& addresses)
{
    if (!addresses.contains(address)) addresses.append(address);
}

} // namespace SynchronizationStatus
