/*
 * Turns network paths into what the radio commands need: the equipment at the end, the relays
 * leading to it, and the route as one text of joined radio addresses. GroupEquipementsByRoute
 * combines these three steps to gather equipments reached over the same relays. The hop
 * collections count from 1, starting on the parent's side. Wait, which pauses without freezing the
 * window, and the texts for driver parameter errors stand apart from the paths.
 */
#include "radio/mdlVyxComRoutes.h"

#include "core/mdlResources.h"
#include "drivers/DriverErrorText.h"
#include "model/clsCheminReseau.h"
#include "model/colCheminReseaux.h"
#include "model/mdlLorvane.h"
#include "platform/Clock.h"
#include "radio/RadioTexts.h"

#include <QCoreApplication>

namespace mdlVyxCom {

namespace {

constexpr qint32 kTextConcentratorAddress = 5007;
constexpr qint32 kTextDeviceAddress = 5015;

// How long a wait sleeps between two looks at the window events.
constexpr qint32 kWaitSlice = 10;

// 0 stands for no equipment.
qint32 equipmentId(const ObjectRef& equipment)
{
    const EquipementRef face = mdlLorvane::EquipementOf(equipment);
    return face ? face->lngEquipementId : 0;
}

} // namespace

// Null when the path has neither an end equipment nor a hop, so callers must test the result.
ObjectRef GetCheminEquipementFinal(const std::shared_ptr<clsCheminReseau>& path)
{
    if (!path) return nullptr;
    if (EquipementRef end = path->EquipementFinal()) return end;
    if (!path->CheminRepeteurs || path->CheminRepeteurs->Count() == 0) return nullptr;
    const auto last = path->CheminRepeteurs->ItemAt(path->CheminRepeteurs->Count());
    return last ? ObjectRef(last->objEquipement()) : nullptr;
}

// Walks back from the device towards the parent and prepends, so the result keeps the path's
// order. With hops A, B, C, D before the end equipment and start B, the result is B, C, D. Without
// a start, or with one that is not on the path, all the relays are taken.
std::shared_ptr<ColCheminRepeteurs> GetCheminRepeteursFrom(const ObjectRef& start,
                                                           const std::shared_ptr<clsCheminReseau>& path)
{
    if (!path) return nullptr;
    const QString endAddress = GetAdresseRadio(GetCheminEquipementFinal(path));
    auto result = std::make_shared<ColCheminRepeteurs>();
    if (!path->CheminRepeteurs) return result;
    const qint32 startId = start ? equipmentId(start) : 0;
    QList<CheminRepeteurRef> taken;
    for (int position = path->CheminRepeteurs->Count(); position >= 1; --position) {
        const CheminRepeteurRef hop = path->CheminRepeteurs->ItemAt(position);
        // An incomplete hop gives null, not a shorter list that would look like a valid route.
        if (!hop || !hop->objEquipement()) return nullptr;
        // On a path that ends at a relay, the last hop is the target itself and must not be listed
        // as its own relay.
        if (GetAdresseRadio(hop->objEquipement()) != endAddress) taken.prepend(hop);
        // Tested after the hop was taken, so the start is included, unless it is the target, which
        // gives an empty list.
        if (start && hop->objEquipement()->lngEquipementId == startId) break;
    }
    for (const CheminRepeteurRef& hop : taken)
        if (!result->Insert(hop)) return nullptr;
    return result;
}

// Addresses are joined without a separator; no relays and no list both give an empty text.
QString getPathCheminRepeteur(const std::shared_ptr<ColCheminRepeteurs>& hops)
{
    QString route;
    if (!hops) return route;
    for (const CheminRepeteurRef& hop : hops->NewEnum())
        route += GetAdresseRadio(hop ? ObjectRef(hop->objEquipement()) : nullptr);
    return route;
}

QString GetCheminRouteText(const std::shared_ptr<clsCheminReseau>& path, vb::Err* err)
{
    if (!path) {
        if (err) err->raise(vb::errObjectNotSet);
        return QString();
    }
    return getPathCheminRepeteur(GetCheminRepeteursFrom(nullptr, path));
}

QString GetAdresseRadio(const ObjectRef& equipment)
{
    const EquipementRef face = mdlLorvane::EquipementOf(equipment);
    return face ? face->strAdresseRadio() : QString();
}

// Groups appear in the order their route is first met: routes "", "AB", "" give two groups, the
// first with two equipments. Groups already in the list are filled further, and those made before
// a null path stay.
void GroupEquipementsByRoute(const std::shared_ptr<colCheminReseaux>& paths, EquipementsGroups& groups,
                             vb::Err& err)
{
    if (!paths) {
        err.raise(vb::errObjectNotSet);
        return;
    }
    for (const auto& path : paths->NewEnum()) {
        if (!path) {
            err.raise(vb::errObjectNotSet);
            return;
        }
        const ObjectRef end = GetCheminEquipementFinal(path);
        // Such a path joins no group and leaves no error.
        if (!end) continue;
        const std::shared_ptr<ColCheminRepeteurs> relays = GetCheminRepeteursFrom(nullptr, path);
        const QString route = getPathCheminRepeteur(relays);
        std::shared_ptr<clsEquipementsGroup> group;
        for (const auto& candidate : groups)
            if (candidate && getPathCheminRepeteur(candidate->CheminRepeteurs) == route) {
                group = candidate;
                break;
            }
        if (!group) {
            group = std::make_shared<clsEquipementsGroup>();
            group->CheminRepeteurs = relays;
            groups.append(group);
        }
        group->Equipements().append(end);
    }
}

// Handles window events at least once, even for 0 milliseconds. User actions can therefore run in
// the middle of the caller's work.
void Wait(qint32 milliseconds)
{
    platform::Clock& clock = platform::clock();
    // The difference of two 32-bit readings stays right when the counter wraps round in between.
    const quint32 start = quint32(clock.TickCount());
    for (;;) {
        QCoreApplication::processEvents();
        // A start of 4294967290 and a later reading of 10 give 16 elapsed.
        const qint64 elapsed = qint64(quint32(clock.TickCount()) - start);
        if (elapsed >= milliseconds) return;
        // The last sleep is shortened to what is left: 25 milliseconds are slept as 10, 10 and 5
        // when the sleeps are exact.
        clock.Sleep(int(qMin<qint64>(kWaitSlice, milliseconds - elapsed)));
    }
}

QString DriverParameterErrorText(qint32 number)
{
    // Only the low byte selects the text, so 258 (0x102) is read as 2, the device address. Other
    // numbers are passed on whole, not cut to that byte.
    switch (number & 0xFF) {
    case 1:
        return mdlResources::GetResString(kTextConcentratorAddress);
    case 2:
        return mdlResources::GetResString(kTextDeviceAddress);
    case 3:
        return mdlResources::GetResString(radiotexts::kInvalidRepeaterPath);
    default:
        return DriverErrorText(quint32(number));
    }
}

} // namespace mdlVyxCom
