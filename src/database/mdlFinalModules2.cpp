#include "database/mdlFinalModules2.h"

#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "database/CheminReseauWriters.h"
#include "database/mdlDatabaseFunctionsNetwork.h"
#include "database/mdlFinalModules2Support.h"
#include "model/ColCheminRepeteurs.h"
#include "model/mdlFunctions.h"
#include "platform/OrderedDictionary.h"

namespace mdlFinalModules2 {

using namespace detail;

namespace {

constexpr qint32 kTextCheckFailed = 11005;     // "An error occurred while checking the address:"
constexpr qint32 kTextCheckFailedTail = 11006; // " in the database. Error message is:"

// Between two resets the list only grows, so that an address reported twice with different
// routes is caught by the overwrite road.
platform::OrderedDictionary& addedEntities()
{
    static platform::OrderedDictionary list;
    return list;
}

// A relay of a pairing that is stored is taken as it is stored, its own paths and all. A relay of
// a pairing that is not stored gets its own path from the event, the relays in front of it and
// the parent, as if it had been paired itself: stored bare it would hang under no parent. Any
// other relay is registered as the route places it.
bool registerRelay(const RouteArray& arrRoute, qint32 i, const QString& strParentAddress, ObjectRef& relay,
                   const QString& strIdEquipement, const ObjectRef& objEvent)
{
    qint32 id = 0;
    qint32 kind = 0;
    if (OwnPathOnly() && GetEntityEqpId(arrRoute.at(i), id, kind)) return LoadEntity(id, kind, relay);
    return AddEntityToNetwork(arrRoute.at(i), RouteBefore(arrRoute, i), strParentAddress, relay,
                              strIdEquipement, objEvent, !OwnPathOnly());
}

} // namespace

void InitAddedEntities()
{
    addedEntities().RemoveAll();
}

const platform::OrderedDictionary& AddedEntities()
{
    return addedEntities();
}

void detail::KeepAddedEntities(const QStringList& addresses)
{
    addedEntities().RemoveAll();
    for (const QString& address : addresses)
        addedEntities().Add(address, address);
}

qint32 EntityExistsInDB(const QString& strRadioAddress)
{
    colErreurs errors;
    bool exists = false;
    if (mdlDatabaseFunctions::CheckIfExistAdresseRadio(strRadioAddress, exists, errors))
        return exists ? 1 : 0;
    QString descriptions;
    for (const auto& record : errors.NewEnum())
        descriptions += record->szDescription();
    ShowCritical(mdlResources::GetResString(kTextCheckFailed) + strRadioAddress +
                 mdlResources::GetResString(kTextCheckFailedTail) + descriptions);
    return -1;
}

bool AddEntityToNetwork(const QString& strRadioAddress, const RouteArray& arrRoute,
                        const QString& strParentAddress, ObjectRef& objEntity, const QString& strIdEquipement,
                        const ObjectRef& objEvent, bool blnAsRelay)
{
    // A failed check also takes the overwrite road, which then finds no stored device and fails.
    const bool stored = EntityExistsInDB(strRadioAddress) != 0;
    const bool ok = stored ? OverwriteEntityToNetwork(strRadioAddress, arrRoute, strParentAddress, objEntity,
                                                      strIdEquipement, objEvent, blnAsRelay)
                           : AddNewEntityToNetwork(strRadioAddress, arrRoute, strParentAddress, objEntity,
                                                   strIdEquipement, objEvent, blnAsRelay);
    if (ok && !addedEntities().Exists(strRadioAddress)) addedEntities().Add(strRadioAddress, strRadioAddress);
    return ok;
}

qint32 ReportedKind(const QString& strRadioAddress)
{
    switch (mdlFunctions::GetTypeFromRadioAddress(strRadioAddress)) {
    case 0x15: // the repeater models
    case 0x56:
    case 0x61:
    case 0x65:
        return kKindRepeteur;
    case 0x1C: // hubs, stored in relay role
    case 0x55:
        return kKindNodarra;
    default: // every other code, the pairable repeater model 0x66 and temporary addresses included
        return kKindModuleFinal;
    }
}

qint32 ReportedFamilyId(const QString& strRadioAddress)
{
    const qint32 kind = ReportedKind(strRadioAddress);
    return kind == kKindModuleFinal ? GetModuleFamilyId(strRadioAddress)
                                    : GetRepeaterFamilyId(strRadioAddress, kind);
}

bool AddNewEntityToNetwork(const QString& strRadioAddress, const RouteArray& arrRoute,
                           const QString& strParentAddress, ObjectRef& objEntity,
                           const QString& strIdEquipement, const ObjectRef& objEvent, bool blnAsRelay)
{
    bool result = false;
    switch (ReportedKind(strRadioAddress)) {
    case kKindRepeteur:
        result = AddRepeaterToDB(strRadioAddress, arrRoute, strParentAddress, objEntity, strIdEquipement,
                                 objEvent, blnAsRelay);
        break;
    case kKindNodarra:
        result = AddNodarraRepToDB(strRadioAddress, arrRoute, strParentAddress, objEntity, strIdEquipement,
                                   objEvent, blnAsRelay);
        break;
    default:
        result =
            AddModuleToDB(strRadioAddress, arrRoute, strParentAddress, objEntity, strIdEquipement, objEvent);
        break;
    }
    Pause(200);
    return result;
}

bool SetRepeatersToNetwork(const CheminReseauRef& path, const RouteArray& arrRoute,
                           const QString& strParentAddress, const QString& strIdEquipement,
                           const ObjectRef& objEvent)
{
    const QString procedure = QStringLiteral("SetRepeatersToNetwork");
    colErreurs errors;
    if (!path) return Fail(errors, vb::makeErr(vb::errObjectNotSet), procedure);
    bool result = true;
    path->CheminRepeteurs = std::make_shared<ColCheminRepeteurs>();
    const qint32 relays = RelayCount(arrRoute);
    for (qint32 i = 1; i <= relays; ++i) {
        ObjectRef relay;
        if (!registerRelay(arrRoute, i, strParentAddress, relay, strIdEquipement, objEvent)) {
            result = false;
            continue;
        }
        auto hop = std::make_shared<clsCheminRepeteur>();
        hop->setObjEquipement(relay);
        hop->intNiveau = qint16(i);
        // A stored path gets its hop at once; one not stored yet is stored later with its hops.
        if (path->intChrId > 0 && !mdlDatabaseFunctions::CheminRepeteurInsert(path->intChrId, hop, errors)) {
            result = false;
            continue;
        }
        vb::Err err;
        if (!path->CheminRepeteurs->Insert(hop, &err)) return Fail(errors, err, procedure);
    }
    return result;
}

} // namespace mdlFinalModules2
