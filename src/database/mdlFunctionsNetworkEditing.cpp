/*
 * Walks the paths of a parent device to answer or store what a change to one device means for the
 * others on those paths. The public functions resolve the parent to its path collection first,
 * then compare devices by equipment id, so two objects with the same id count as one device. Radio
 * levels and pairing state change in the model objects, and the writers of mdlDatabaseFunctions
 * store them. A failed write turns the result false and the walk continues, while a failed lookup
 * is recorded and ends the call.
 */
#include "database/mdlFunctionsNetworkEditing.h"

#include "core/colErreurs.h"
#include "database/CheminReseauWriters.h"
#include "database/ModuleFinalWriters.h"
#include "database/NodarraWriters.h"
#include "database/RepeteurWriters.h"
#include "database/WriterSupport.h"
#include "model/ColCheminRepeteurs.h"
#include "model/clsModuleFinal.h"
#include "model/clsNodarraDB.h"
#include "model/clsRepeteur.h"
#include "model/colCheminReseaux.h"
#include "model/mdlLorvane.h"

namespace mdlFunctions {

namespace {

const QString kNetworkEditingModule = QStringLiteral("mdlFunctions");

void Record(colErreurs& errors, const vb::Err& err, const QString& procedure)
{
    errors.AddRuntime(err, kNetworkEditingModule, procedure);
}

// The parent's paths; a parent without a path collection has no paths to walk (error 91).
bool PathsOf(const ObjectRef& parent, std::shared_ptr<colCheminReseaux>& paths, vb::Err& err)
{
    // ResolveParent fills err itself when it fails, so the caller can record err whichever of the
    // two failures occurred.
    dbwriter::PathParent owner;
    if (!dbwriter::ResolveParent(parent, owner, &err)) return false;
    // The shared pointer is copied out, so the collection outlives the local owner while the
    // caller walks it.
    paths = *owner.CheminsReseaux;
    if (paths) return true;
    err.raise(vb::errObjectNotSet);
    return false;
}

// Whether the object is a device of that id (a hub through its face).
bool HasId(const ObjectRef& object, qint32 id)
{
    // An object that yields no equipment matches no id, not even 0.
    const EquipementRef equipment = mdlLorvane::EquipementOf(object);
    return equipment && equipment->lngEquipementId == id;
}

// The radio level of one hop or path end, as every hop of the device takes it over.
struct Level
{
    // The order of the fields matters: ApplyRSSiChange fills this by position as level, date,
    // updated flag.
    float rssi = 0;
    QString date;
    bool updated = false;
};

// Changes the hops in memory only: nothing is written here and HasChanged is left as it was. With
// device 12 as a hop on two paths, both hops get the level, and the hop it came from simply
// receives its own values again.
void CopyToHops(const colCheminReseaux& paths, qint32 deviceId, const Level& level)
{
    for (const CheminReseauRef& path : paths.NewEnum()) {
        if (!path || !path->CheminRepeteurs) continue;
        for (const CheminRepeteurRef& hop : path->CheminRepeteurs->NewEnum()) {
            if (!hop || !HasId(hop->objEquipementReal(), deviceId)) continue;
            hop->sinRSSI = level.rssi;
            hop->strDateRSSIMAJ = level.date;
            hop->blnRSSiMAJ = level.updated;
        }
    }
}

// Stores a device record that changed, by its kind; a device of another kind is left alone.
bool StoreChangedDevice(const ObjectRef& device, colErreurs& errors)
{
    // An unchanged device counts as stored: the left side of the || is then true and the writer
    // isn't called. The same holds for the two kinds below.
    if (auto module = std::dynamic_pointer_cast<clsModuleFinal>(device))
        return !module->blnHasChanged || mdlDatabaseFunctions::ModuleFinalUpdate(module, errors);
    if (auto hub = mdlLorvane::AsNodarraDB(device))
        return !hub->blnHasChanged || mdlDatabaseFunctions::NodarraUpdate(hub, errors);
    if (auto repeater = std::dynamic_pointer_cast<clsRepeteur>(device))
        return !repeater->blnHasChanged || mdlDatabaseFunctions::RepeteurUpdate(repeater, errors);
    return true;
}

} // namespace

bool CanRemoveObject(const ObjectRef& parent, const ObjectRef& device, bool& canRemove, colErreurs& errors)
{
    // Set before the first exit, so it is also true when the function fails; a caller has to test
    // the result before it reads this.
    canRemove = true;
    if (!parent || !device) return true;
    vb::Err err;
    dbwriter::PathParent owner;
    qint32 deviceId = 0;
    if (!dbwriter::ResolveParent(parent, owner, &err) || !dbwriter::EquipementIdOf(device, deviceId, &err)) {
        Record(errors, err, QStringLiteral("CanRemoveObject"));
        return false;
    }
    // PathsOf isn't used here because it turns a null path collection into an error, whereas for
    // this question it just means that nothing holds the device.
    const std::shared_ptr<colCheminReseaux>& paths = *owner.CheminsReseaux;
    if (owner.lngEquipementId == 0 || !paths) return true;
    for (const CheminReseauRef& path : paths->NewEnum()) {
        if (!path) continue;
        // The flag only ever goes from true to false, so later paths can't undo a match found on
        // an earlier one.
        if (HasId(path->GetEquipementFinalReal(), deviceId)) canRemove = false;
        if (!path->CheminRepeteurs) continue;
        for (const CheminRepeteurRef& hop : path->CheminRepeteurs->NewEnum())
            if (hop && HasId(hop->objEquipementReal(), deviceId)) canRemove = false;
    }
    return true;
}

// Looks for the device among the hops, not at the path's end, and resets the module at the end of
// each path that matches. For a path through hubs 5 and 8 to module 20, device 8 resets module 20;
// device 20 itself matches no hop and resets nothing.
bool RAZModulesFinauxFils(const ObjectRef& parent, const ObjectRef& device, colErreurs& errors)
{
    const QString procedure = QStringLiteral("RAZModulesFinauxFils");
    if (!parent || !device) return true;
    vb::Err err;
    std::shared_ptr<colCheminReseaux> paths;
    qint32 deviceId = 0;
    if (!PathsOf(parent, paths, err) || !dbwriter::EquipementIdOf(device, deviceId, &err)) {
        Record(errors, err, procedure);
        return false;
    }
    bool result = true;
    for (const CheminReseauRef& path : paths->NewEnum()) {
        // A path without hops reaches its end directly, so it can't pass through the device.
        if (!path || !path->CheminRepeteurs || path->CheminRepeteurs->Count() == 0) continue;
        for (const CheminRepeteurRef& hop : path->CheminRepeteurs->NewEnum()) {
            if (!hop || !HasId(hop->objEquipementReal(), deviceId)) continue;
            const ObjectRef& end = path->GetEquipementFinalReal();
            if (!end) continue;
            const auto module = std::dynamic_pointer_cast<clsModuleFinal>(end);
            if (!module) {
                // Only an end module has pairing and configuration state to reset.
                Record(errors, vb::makeErr(vb::errTypeMismatch), procedure);
                // Ends the whole walk, unlike a failed store below; modules reset on earlier paths
                // stay reset and stored.
                return false;
            }
            module->blnApere = false;
            module->strDateApere.clear();
            module->blnConfMaj = false;
            module->strDateConfMaj.clear();
            module->strIdEquipement.clear();
            // Marks the module as differing from its record before the writer is called; if the
            // write fails, the cleared values stay in memory.
            module->blnHasChanged = true;
            if (!mdlDatabaseFunctions::ModuleFinalUpdate(module, errors)) result = false;
        }
    }
    return result;
}

// Works in a fixed order: the end device, the path with its changed hops, the hops not yet
// written, and the relay devices. Each level is copied to the other hops only after its own write
// succeeded.
bool ApplyRSSiChange(const ObjectRef& parent, const CheminReseauRef& path, colErreurs& errors)
{
    const QString procedure = QStringLiteral("ApplyRSSiChange");
    if (!parent || !path) return true;
    vb::Err err;
    std::shared_ptr<colCheminReseaux> paths;
    if (!PathsOf(parent, paths, err)) {
        Record(errors, err, procedure);
        return false;
    }
    bool result = true;

    const ObjectRef& end = path->GetEquipementFinalReal();
    // Only an end module or a hub is stored as an end; a repeater at this place is passed over,
    // although StoreChangedDevice could write one.
    if (end && (std::dynamic_pointer_cast<clsModuleFinal>(end) || mdlLorvane::AsNodarraDB(end)) &&
        !StoreChangedDevice(end, errors))
        result = false;

    // The path's update also writes its changed hops (and clears their flags): those levels must
    // reach the other paths' hops of the same devices too.
    QList<CheminRepeteurRef> changedHops;
    // Collected before the update below, because afterwards the cleared flags no longer tell which
    // hops had changed.
    if (path->CheminRepeteurs)
        for (const CheminRepeteurRef& hop : path->CheminRepeteurs->NewEnum())
            if (hop && hop->HasChanged) changedHops.append(hop);
    // Stays false when the path is unchanged or its update fails; each changed hop is then written
    // singly in the loop below.
    bool hopsWritten = false;
    if (path->HasChanged) {
        if (mdlDatabaseFunctions::CheminReseauUpdate(path, errors)) {
            hopsWritten = true;
            qint32 endId = 0;
            if (end && !dbwriter::EquipementIdOf(end, endId, &err)) {
                Record(errors, err, procedure);
                return false;
            }
            // The end of this path can be a hop on another one, as with a hub, so its level goes
            // to those hops too.
            if (end) CopyToHops(*paths, endId, {path->sinRSSIMf, path->strDateRSSIMajMf, path->blnRSSIMajMf});
            path->HasChanged = false;
        } else {
            result = false;
        }
    }

    if (!path->CheminRepeteurs) return result;
    for (const CheminRepeteurRef& hop : path->CheminRepeteurs->NewEnum()) {
        if (!hop) continue;
        const ObjectRef& relay = hop->objEquipementReal();
        // Say hop A changed and hop B did not. After a successful path update A counts as written:
        // the || below skips a second write and its level is copied. B is neither changed nor
        // written, so only its relay device is looked at.
        const bool written = hopsWritten && changedHops.contains(hop);
        if (hop->HasChanged || written) {
            if (written || mdlDatabaseFunctions::CheminRepeteurUpdate(hop, errors)) {
                qint32 relayId = 0;
                if (!dbwriter::EquipementIdOf(relay, relayId, &err)) {
                    Record(errors, err, procedure);
                    return false;
                }
                CopyToHops(*paths, relayId, {hop->sinRSSI, hop->strDateRSSIMAJ, hop->blnRSSiMAJ});
            } else {
                result = false;
            }
        }
        // Runs for unchanged hops too, since the relay device has a change flag of its own.
        if (relay && !StoreChangedDevice(relay, errors)) result = false;
    }
    return result;
}

} // namespace mdlFunctions
