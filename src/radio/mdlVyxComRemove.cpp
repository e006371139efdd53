/*
 * Takes end modules out of the network table of a gateway or hub, or erases the whole table.
 * RemoveModule hands the list to removeAll, which sends it in pairs through removeFrom; that picks
 * the gateway's driver or a raw hub frame by the stored type of the root. A module's fields are
 * changed only after the radio confirmed its removal. The Attempt passed along keeps just the
 * latest outcome, and RemoveModule draws its result from it. Run-time errors travel in err and
 * take precedence over that outcome.
 */
#include "radio/mdlVyxComRemove.h"

#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "database/NodarraWriters.h"
#include "drivers/Modari.h"
#include "drivers/Teloma.h"
#include "model/ProgressDisplay.h"
#include "model/clsConcentrateur.h"
#include "model/clsModuleFinal.h"
#include "model/clsNodarraDB.h"
#include "model/colModulesFinaux.h"
#include "model/mdlLorvane.h"
#include "platform/PromptService.h"
#include "radio/DriverFailureText.h"
#include "radio/clsLorvane.h"
#include "radio/mdlVyxComRoutes.h"
#include "radio/mdlVyxComShared.h"

namespace mdlVyxCom {

namespace {

constexpr qint32 kTextRemoveEndPoints = 4012;
constexpr qint32 kRemoveNumberFailure = 666;
constexpr qint32 kHubTimeout = 16000;

const QString kRemoveProcedure = QStringLiteral("RemoveModule");

using Modules = QList<std::shared_ptr<clsModuleFinal>>;

// The outcome of the last removal tried: made (with or without an exchange), and its error text.
struct Attempt
{
    // Stays false until removeFrom is entered, which is how RemoveModule notices that nothing was
    // tried.
    bool made = false;
    bool ok = false;
    QString error;
};

bool gatewayRemove(const QString& root, const Modules& modules, QString& error, vb::Err& err)
{
    const std::shared_ptr<Lorvane::Teloma> cell = shared::Cell(err);
    if (!cell) return false;
    bool success = false;
    // In a list of one, first and last are the same module; the size test keeps it from being
    // named twice and sends an empty second address.
    cell->RemoveModule(root, modules.first()->strAdresseRadio(),
                       modules.size() > 1 ? modules.last()->strAdresseRadio() : QString(), error, success,
                       &err);
    return success;
}

// A module without index cannot be named to the hub: the removal fails without exchange.
bool hubRemove(const QString& root, const Modules& modules, QString& error)
{
    // The frame is the command for one or two modules followed by their indexes: indexes 12 and 34
    // would give "25021234". The loop checks both before anything is sent, so one blank index
    // leaves both modules in the table.
    QString frame = modules.size() > 1 ? QStringLiteral("2502") : QStringLiteral("2501");
    for (const auto& module : modules) {
        if (module->strIdEquipement.trimmed().isEmpty()) return false;
        frame += module->strIdEquipement;
    }
    const QString answer = gLorvane().Port()->RadioExchange(root, frame, QString(), kHubTimeout, error);
    // Only the first four characters count, in either case: "a50001" is accepted. An error text
    // fails the removal whatever the answer.
    return error.isEmpty() && answer.left(4).toUpper() == QLatin1String("A500");
}

Attempt removeFrom(const ObjectRef& root, const Modules& modules, vb::Err& err)
{
    Attempt attempt;
    // Set before the root's type is known: a root that is neither gateway nor hub is a failed
    // attempt with an empty error text.
    attempt.made = true;
    const ObjectRef stored = mdlLorvane::StoredObjectOf(root);
    const QString address = GetAdresseRadio(root);
    if (std::dynamic_pointer_cast<clsConcentrateur>(stored))
        attempt.ok = gatewayRemove(address, modules, attempt.error, err);
    else if (std::dynamic_pointer_cast<clsNodarraDB>(stored))
        attempt.ok = hubRemove(address, modules, attempt.error);
    return attempt;
}

// Compares radio addresses, not objects, and ignores case. A module without a parent belongs to no
// root.
bool isRootsModule(const ObjectRef& root, const std::shared_ptr<clsModuleFinal>& module)
{
    return module->ParentConcentrateur &&
           GetAdresseRadio(module->ParentConcentrateur).compare(GetAdresseRadio(root), Qt::CaseInsensitive) ==
               0;
}

// Works on the model only. With its index gone, a second removal of the module through a hub fails
// at hubRemove's index check.
void writeRemoved(clsModuleFinal& module)
{
    module.strIdEquipement.clear();
    module.strDateConfMaj = NowText();
    module.blnConfMaj = false;
    module.blnHasChanged = true;
}

// Positions start at 1. Five modules make two pairs, (1, 2) and (3, 4), then module 5 alone, so
// the progress bar gets three steps.
void removeAll(ProgressTreatment& progress, const ObjectRef& root, const colModulesFinaux& modules,
               Attempt& last, vb::Err& err)
{
    const int total = modules.Count();
    const int pairs = total / 2;
    progress.StartTreatment(mdlResources::GetResString(kTextRemoveEndPoints));
    progress.InitPrgBar(pairs + total % 2);
    for (int i = 1; i <= pairs; ++i) {
        const Modules pair = {modules.ItemAt(2 * i - 1), modules.ItemAt(2 * i)};
        if (!pair.first() || !pair.last()) return err.raise(vb::errObjectNotSet);
        // Leaves without touching last: after earlier successful pairs RemoveModule still returns
        // true, while a foreign module in the first pair means no attempt and a failure.
        if (!isRootsModule(root, pair.first()) || !isRootsModule(root, pair.last())) return;
        last = removeFrom(root, pair, err);
        if (err) return;
        progress.IncTreatment();
        // Pairs already done keep their changes; this pair's modules are not changed and the odd
        // last module is not tried.
        if (!last.ok) {
            platform::prompts().MsgBox(radio::ShownDriverFailure(last.error), platform::vbCritical,
                                       mdlResources::GetResString(sharedtexts::kError));
            return;
        }
        writeRemoved(*pair.first());
        writeRemoved(*pair.last());
    }
    // Also ends an empty list here, before position 0 could be asked for.
    if (total % 2 == 0) return;
    const std::shared_ptr<clsModuleFinal> module = modules.ItemAt(total);
    if (!module || !module->ParentConcentrateur) return err.raise(vb::errObjectNotSet);
    if (!isRootsModule(root, module)) return;
    last = removeFrom(root, {module}, err);
    if (err) return;
    progress.IncTreatment();
    // A refusal of the single module shows no box; it reaches the user only through the record
    // RemoveModule adds.
    if (last.ok) writeRemoved(*module);
}

} // namespace

bool RemoveModule(ProgressTreatment& progress, const ObjectRef& root,
                  const std::shared_ptr<colModulesFinaux>& modules, colErreurs& errors)
{
    shared::Hourglass hourglass;
    Attempt last;
    vb::Err err;
    // A null list is not a run-time error: no attempt is made and the failure record below
    // follows.
    if (modules) removeAll(progress, root, *modules, last, err);
    progress.EndTreatment();
    if (err) {
        errors.AddRuntime(err, shared::kModule, kRemoveProcedure);
        return false;
    }
    // A pair refused before any exchange counts as failed too: nothing was removed.
    if (!last.made || !last.ok) {
        errors.Add(kRemoveNumberFailure, radio::ShownDriverFailure(last.error), shared::kModule,
                   kRemoveProcedure, NowText());
        return false;
    }
    return true;
}

bool EraseNetworkTable(const std::shared_ptr<clsConcentrateur>& concentrator, colErreurs& errors)
{
    const QString procedure = QStringLiteral("EraseNetworkTable");
    shared::Hourglass hourglass;
    vb::Err err;
    if (!concentrator) err.raise(vb::errObjectNotSet);
    // The driver is asked for only when there is a concentrator; a null cell skips the call,
    // leaving success false.
    const std::shared_ptr<Lorvane::Teloma> cell = err ? nullptr : shared::Cell(err);
    QString error;
    bool success = false;
    if (cell) cell->EraseNetworkTable(concentrator->strAdresseRadio(), error, success, &err);
    if (err) {
        errors.AddRuntime(err, shared::kModule, procedure);
        return false;
    }
    if (!success) {
        errors.Add(kRemoveNumberFailure, radio::ShownDriverFailure(error), shared::kModule, procedure,
                   NowText());
        return false;
    }
    // The normal pointer must be back before the box opens, since the box waits for the user.
    hourglass.Restore();
    shared::ShowInformation(mdlResources::GetResString(sharedtexts::kCommandExecuted));
    return true;
}

bool EraseNQZNetworkTable(const std::shared_ptr<clsNodarraDB>& hub, colErreurs& errors)
{
    const QString procedure = QStringLiteral("EraseNQZNetworkTable");
    shared::Hourglass hourglass;
    if (!hub) {
        errors.AddRuntime(vb::makeErr(vb::errObjectNotSet), shared::kModule, procedure);
        return false;
    }
    QString error;
    // Unlike a module's removal, the whole answer must match: "a400" is accepted, "A40001" is not.
    const QString answer = gLorvane().Port()->RadioExchange(hub->strAdresseRadio(), QStringLiteral("24"),
                                                            QString(), kHubTimeout, error);
    // An error text fails the exchange even when an answer came with it.
    if (!error.isEmpty() || answer.isEmpty() || answer.toUpper() != QLatin1String("A400")) {
        errors.Add(kRemoveNumberFailure, radio::ShownDriverFailure(error), shared::kModule, procedure,
                   NowText());
        return false;
    }
    // Set before the update so that the stored row carries the new mark and date.
    hub->blnMisAJour = true;
    hub->strDateDerniereConfig = NowText();
    // The radio's outcome is the result; a row that is not stored leaves its record in the list.
    static_cast<void>(mdlDatabaseFunctions::NodarraUpdate(hub, errors));
    return true;
}

} // namespace mdlVyxCom
