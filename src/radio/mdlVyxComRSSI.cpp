/*
 * Reads the radio levels of the devices at the end of a set of paths and stores them on those
 * paths and on the module records. ReadRSSIValues chooses between querying the device itself and
 * asking a root for its whole list. The second way drops the paths that cannot be read so, groups
 * the rest by route, sends each group's addresses to the driver in batches and matches the answers
 * to the members by position. The order of a group's members must therefore not change between the
 * request and the storing. A failed group is stored as having no level, and the next group is
 * still read.
 */
#include "radio/mdlVyxComRSSI.h"

#include "core/ErrorDisplay.h"
#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlLog.h"
#include "core/mdlResources.h"
#include "drivers/Teloma.h"
#include "model/ProgressDisplay.h"
#include "model/clsCheminReseau.h"
#include "model/clsConcentrateur.h"
#include "model/clsEquipementsGroup.h"
#include "model/clsModuleFinal.h"
#include "model/clsNodarraDB.h"
#include "model/colCheminReseaux.h"
#include "model/mdlLorvane.h"
#include "platform/PromptService.h"
#include "platform/Vb.h"
#include "radio/DriverFailureText.h"
#include "radio/MainWindowPort.h"
#include "radio/RSSIDevice.h"
#include "radio/RadioTexts.h"
#include "radio/mdlVyxComRoutes.h"
#include "radio/mdlVyxComShared.h"

#include <QCoreApplication>

namespace mdlVyxCom {

namespace {

constexpr qint32 kTextQueryDirectly = 5017;

// Raw value for "no level". ConvertRSSIValue turns it into 0, so 255 itself does not reach a path
// or a module.
constexpr qint32 kNoLevel = 255;
// Returned when the driver refused a call without a run-time error. The user has then already seen
// a message box, which is why fromConcentrator adds no entry to the errors list for it.
constexpr qint32 kRefused = -1;
constexpr qint32 kTries = 2;
// Waited after each refused try, the last one included: a call refused twice costs 5000 + 5000 +
// 1000 ms of pauses besides the exchanges.
constexpr qint32 kPauseAfterRefusal = 5000;
constexpr qint32 kPauseAfterCall = 1000;

// A hub in this role is asked for the levels of its paths, and one in the relay role is queried
// itself. For another role ReadRSSIValues returns true without reading.
constexpr quint8 kRoleRoot = 1;
constexpr quint8 kRoleRelay = 0;

const QString kFromConcentrator = QStringLiteral("ReadRSSIValuesFromConcentrateur");

// Pending window events are handled once before the wait, not during it.
void pauseFor(qint32 milliseconds)
{
    QCoreApplication::processEvents();
    Wait(milliseconds);
}

void logInfo(const char* label, const QString& value)
{
    if (mdlLog::blnInfoLog) mdlLog::LogInfo(QLatin1String(label) + value);
}

// The path is kept when its device's level can be read through the concentrator: a device whose
// family asks for the internal RSSI must have been queried directly once.
bool keepForConcentrator(const CheminReseauRef& path, const ObjectRef& target, colErreurs& errors,
                         bool& result, vb::Err& err)
{
    // False has two meanings, and the caller must look at err to tell them apart: a run-time
    // error, or a path left out with an entry in errors and result lowered. result is never set
    // back to true here, so one path left out marks the whole read as failed.
    RSSIDevice device;
    bool rssiConst = false;
    if (!RSSIDevice::From(target, device, err) || !device.RSSIConst(rssiConst, err)) return false;
    // A family without the internal RSSI need passes straight to the maintenance test. One that
    // needs it passes only after its direct query, otherwise the user is told which address to
    // query.
    if (!rssiConst || device.blnIntRSSIMaj()) {
        if (!path->UseEquipemenentEnMaintenance(nullptr)) return true;
        errors.Add(0, mdlResources::GetResString(radiotexts::kRssiUnreadable), shared::kModule,
                   kFromConcentrator, NowText());
    } else {
        errors.Add(0,
                   mdlResources::GetResString(kTextQueryDirectly, {QStringLiteral("%s")},
                                              {device.strAdresseRadio()}),
                   shared::kModule, kFromConcentrator, NowText());
    }
    result = false;
    return false;
}

// Each member's value read as hexadecimal and stored on its path; fewer values than members, or a
// value that is no hexadecimal number, is a run-time error.
void storeGroupValues(const clsEquipementsGroup& group, const QStringList& values,
                      const std::shared_ptr<colCheminReseaux>& paths, vb::Err& err)
{
    // Value i belongs to member i; "2A" is stored as 42. Values beyond the last member are
    // ignored, and those stored before an error stay on their paths.
    for (qsizetype i = 0; i < group.Equipements().size(); ++i) {
        if (i >= values.size()) {
            err.raise(vb::errSubscript);
            return;
        }
        quint32 raw = 0;
        if (!vb::HexValue(values.at(i), raw)) {
            err.raise(vb::errTypeMismatch);
            return;
        }
        if (const auto path = FindCheminByEquipement(group.Equipements().at(i), paths))
            StoreRSSIValue(qint32(raw), path);
    }
}

// Overwrites the earlier levels of the whole group: each path found gets level 0, the current date
// and its updated mark.
void storeNoLevel(const clsEquipementsGroup& group, const std::shared_ptr<colCheminReseaux>& paths)
{
    for (const ObjectRef& member : group.Equipements())
        if (const auto path = FindCheminByEquipement(member, paths)) StoreRSSIValue(kNoLevel, path);
}

bool fromConcentrator(ProgressTreatment& progress, const ObjectRef& root,
                      const std::shared_ptr<colCheminReseaux>& paths, colErreurs& errors, vb::Err& err)
{
    bool result = true;
    if (!paths) {
        err.raise(vb::errObjectNotSet);
        return false;
    }
    // The reduced list serves the grouping alone. Answers are matched against the full paths list,
    // whose elements are the same shared objects.
    auto kept = std::make_shared<colCheminReseaux>();
    for (const CheminReseauRef& path : paths->NewEnum()) {
        const ObjectRef target = GetCheminEquipementFinal(path);
        if (!target) continue;
        if (keepForConcentrator(path, target, errors, result, err)) kept->InsertWithOutKey(path);
        if (err) return false;
    }
    // Nothing to ask for is a success if no path was rejected, for instance with an empty list;
    // otherwise result is already false.
    if (kept->Count() == 0) return result;
    EquipementsGroups groups;
    GroupEquipementsByRoute(kept, groups, err);
    if (err) return false;
    // The extra step stands for the filtering and grouping just done and is counted at once: three
    // groups give a bar of four steps.
    progress.InitPrgBar(qint32(groups.size()) + 1);
    progress.IncTreatment();
    const QString rootAddress = GetAdresseRadio(root);
    for (const auto& group : groups) {
        QStringList values;
        QString errorText;
        const qint32 number = basicReadRSSIValuesFromConcentrateur(progress, root, *group, values, errorText);
        progress.IncTreatment();
        // Zero means that each call of the group succeeded, the one case in which values can be
        // matched to members by position.
        if (number == 0) {
            storeGroupValues(*group, values, paths, err);
            if (err) return false;
            continue;
        }
        result = false;
        if (number != kRefused) {
            // The entry names the group by the address of its last member, along with the root and
            // the route.
            const QString last =
                GetAdresseRadio(group->Equipements().isEmpty() ? nullptr : group->Equipements().last());
            errors.Add(number, DriverParameterErrorText(number), shared::kModule,
                       kFromConcentrator + QStringLiteral("('") + rootAddress + QStringLiteral("', '") +
                           last + QStringLiteral("', '") + getPathCheminRepeteur(group->CheminRepeteurs) +
                           QStringLiteral("')"),
                       NowText());
        }
        // One refused call is enough to bring the whole group here: the values of its other calls
        // are dropped, since a gap would shift the positions.
        storeNoLevel(*group, paths);
    }
    return result;
}

} // namespace

bool ReadRSSIValues(ProgressTreatment& progress, ObjectRef& equipment,
                    const std::shared_ptr<colCheminReseaux>& paths, colErreurs& errors)
{
    shared::Hourglass hourglass;
    // The kind and role are taken from the stored object, not from the reference passed in.
    // Without a stored object the direct query is called with null.
    const ObjectRef stored = mdlLorvane::StoredObjectOf(equipment);
    if (!stored) return ReadEquipementRSSIValues(progress, nullptr, paths, errors);
    if (std::dynamic_pointer_cast<clsConcentrateur>(stored))
        return ReadRSSIValuesFromConcentrateur(progress, stored, paths, errors);
    if (const auto hub = std::dynamic_pointer_cast<clsNodarraDB>(stored)) {
        if (hub->intRole == kRoleRoot)
            return ReadRSSIValuesFromConcentrateur(progress, stored, paths, errors);
        if (hub->intRole == kRoleRelay) return ReadEquipementRSSIValues(progress, stored, paths, errors);
        return true;
    }
    return ReadEquipementRSSIValues(progress, stored, paths, errors);
}

bool ReadRSSIValuesFromConcentrateur(ProgressTreatment& progress, const ObjectRef& root,
                                     const std::shared_ptr<colCheminReseaux>& paths, colErreurs& errors)
{
    vb::Err err;
    bool result = false;
    if (!root)
        err.raise(vb::errObjectNotSet);
    else
        result = fromConcentrator(progress, root, paths, errors, err);
    // Runs on success and failure alike, so the progress display and the mouse pointer do not stay
    // in the busy state.
    progress.EndTreatment();
    mainWindowPort::SetMousePointer(mainWindowPort::vbDefault);
    if (!err) return result;
    // Only a run-time error is displayed from here; refused groups and rejected paths are left in
    // errors for the caller.
    errors.AddRuntime(err, shared::kModule, kFromConcentrator);
    core::ShowErrors(errors);
    return false;
}

qint32 basicReadRSSIValuesFromConcentrateur(ProgressTreatment&, const ObjectRef& root,
                                            const clsEquipementsGroup& group, QStringList& values,
                                            QString& errorText)
{
    vb::Err err;
    const std::shared_ptr<Lorvane::Teloma> cell = shared::Cell(err);
    // Without a driver the run-time error number is returned before any call is made.
    if (!cell) return err.number;
    const QString rootAddress = GetAdresseRadio(root);
    const QString route = getPathCheminRepeteur(group.CheminRepeteurs);
    const qint32 perCall = group.GetNbEquipementByCall();
    const qint32 members = qint32(group.Equipements().size());
    qint32 result = 0;
    for (qint32 c = 0; c < group.GetNbCall(); ++c) {
        QStringList addresses;
        // With 7 members and 3 a call, the third call starts at index 6 and qMin ends it at 7, so
        // it asks for one address instead of reading past the list.
        for (qint32 i = c * perCall; i < qMin((c + 1) * perCall, members); ++i)
            addresses.append(GetAdresseRadio(group.Equipements().at(i)));
        const QString modules = addresses.join(QLatin1Char(','));
        if (mdlLog::blnInfoLog)
            mdlLog::LogInfo(QStringLiteral("---- basicReadRSSIValuesFromConcentrateur ----"));
        QString valuesText;
        bool success = false;
        for (qint32 attempt = 0; attempt < kTries; ++attempt) {
            // Cleared for each try, so that text from a refused try is not taken for part of the
            // next answer.
            valuesText.clear();
            errorText.clear();
            logInfo("MyConcentrateur.strAdresseRadio   : ", rootAddress);
            logInfo("ModulesString                     : ", modules);
            logInfo("getPathCheminRepeteur             : ", route);
            logInfo("RSSIValuesString                  : ", valuesText);
            logInfo("sError                            : ", errorText);
            cell->GetRSSIValues(rootAddress, modules, route, valuesText, errorText, success, &err);
            // A run-time error is not retried and ends the whole group, unlike a refusal, which
            // gets a second try.
            if (err) {
                errorText = err.description;
                return err.number;
            }
            logInfo("RSSIValuesString                  : ", valuesText);
            logInfo("sError                            : ", errorText);
            logInfo("bSucces                           : ", vb::BoolText(success));
            if (success) break;
            pauseFor(kPauseAfterRefusal);
        }
        // Kept after a success too, so there is a gap before the next call or the next group's
        // first one.
        pauseFor(kPauseAfterCall);
        // Splitting an empty text gives one empty entry, not an empty list, so such an answer
        // still counts as one value.
        const QStringList split = valuesText.split(QLatin1Char(','));
        if (success) {
            values.append(split);
            continue;
        }
        platform::prompts().MsgBox(radio::ShownDriverFailure(errorText), platform::vbExclamation,
                                   mdlResources::GetResString(sharedtexts::kError));
        // The loop goes on with the next batch, but later successes do not reset this.
        result = kRefused;
    }
    return result;
}

QString GetCheminRepeteurPathFrom(const ObjectRef& start, const std::shared_ptr<clsCheminReseau>& path)
{
    // The number of relays goes before the route: two relays give "02" followed by the route text.
    // No relays give an empty string, not "00".
    const std::shared_ptr<ColCheminRepeteurs> relays = GetCheminRepeteursFrom(start, path);
    if (!relays || relays->Count() == 0) return QString();
    return QStringLiteral("0") + QString::number(relays->Count()) + getPathCheminRepeteur(relays);
}

float ConvertRSSIValue(qint32 raw, const ObjectRef& device)
{
    // Raw values from 1 to 254 pass unchanged, so 42 gives 42.0, while 0, negative values, 255 and
    // 300 give 0. The result is also 0 for a null device, for one whose properties cannot be read,
    // and for one that needs an internal RSSI but has 0 there. The local err is dropped, so
    // callers see no error.
    if (!device) return 0;
    RSSIDevice target;
    vb::Err err;
    bool rssiConst = false;
    if (!RSSIDevice::From(device, target, err) || !target.RSSIConst(rssiConst, err)) return 0;
    qint32 value = raw;
    if (raw == kNoLevel || (rssiConst && target.sinInterRSSI() == 0)) value = 0;
    return value <= 0 || value > kNoLevel ? 0.0f : float(value);
}

void StoreRSSIValue(qint32 raw, const std::shared_ptr<clsCheminReseau>& path)
{
    if (!path) return;
    const QString now = NowText();
    ObjectRef device;
    float value = 0;
    // The level belongs to the path's end: the final device if there is one, else the last relay.
    // A path with neither is left untouched.
    if (path->EquipementFinal()) {
        device = path->GetEquipementFinalReal();
        value = ConvertRSSIValue(raw, device);
        path->sinRSSIMf = value;
        path->blnRSSIMajMf = true;
        path->strDateRSSIMajMf = now;
        path->HasChanged = true;
    } else {
        if (!path->CheminRepeteurs || path->CheminRepeteurs->Count() == 0) return;
        // The collection counts from 1, so the item at Count() is the last hop.
        const CheminRepeteurRef hop = path->CheminRepeteurs->ItemAt(path->CheminRepeteurs->Count());
        if (!hop) return;
        device = hop->objEquipementReal();
        value = ConvertRSSIValue(raw, device);
        hop->sinRSSI = value;
        hop->blnRSSiMAJ = true;
        hop->strDateRSSIMAJ = now;
        hop->HasChanged = true;
    }
    // The module's own record gets the same converted level as the path, so the two agree. Other
    // kinds of device fail the cast and are skipped.
    if (const auto module = std::dynamic_pointer_cast<clsModuleFinal>(mdlLorvane::StoredObjectOf(device))) {
        module->sinRSSI = value;
        module->blnHasChanged = true;
    }
}

std::shared_ptr<clsCheminReseau> FindCheminByEquipement(const ObjectRef& device,
                                                        const std::shared_ptr<colCheminReseaux>& paths)
{
    if (!paths) return nullptr;
    // Devices are compared by radio address, not by object, and the first path that matches wins.
    const QString address = GetAdresseRadio(device);
    for (const CheminReseauRef& path : paths->NewEnum()) {
        if (!path) continue;
        if (const EquipementRef end = path->EquipementFinal()) {
            if (end->strAdresseRadio() == address) return path;
            // A path with a final device is judged by that device alone; its relays must not
            // match, because StoreRSSIValue would write the level to the final device.
            continue;
        }
        if (!path->CheminRepeteurs || path->CheminRepeteurs->Count() == 0) continue;
        const CheminRepeteurRef last = path->CheminRepeteurs->ItemAt(path->CheminRepeteurs->Count());
        if (last && last->objEquipement() && last->objEquipement()->strAdresseRadio() == address) return path;
    }
    return nullptr;
}

} // namespace mdlVyxCom
