// The rewrite of a known device once the overwrite road has removed its old path and hops: the
// stored record stamped and saved, then a new path from the reported parent through the reported
// relays, built in memory and stored in one call. An early end leaves the device without a path,
// under "Unassigned", until a later report stores one.
#include "database/mdlFinalModules2.h"

#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "database/CheminReseauWriters.h"
#include "database/DatabaseTexts.h"
#include "database/ModuleFinalWriters.h"
#include "database/NodarraWriters.h"
#include "database/RepeteurWriters.h"
#include "database/mdlDatabaseFunctionsNetwork.h"
#include "database/mdlFinalModules2Support.h"
#include "model/ColCheminRepeteurs.h"
#include "model/clsConcentrateur.h"
#include "model/clsModuleFinal.h"
#include "model/clsNodarraDB.h"
#include "model/clsRepeteur.h"

namespace mdlFinalModules2 {

using namespace detail;

namespace {

constexpr qint32 kTextUpdateFailed = 11010; // "One or more errors occurred while updating an end-point. ..."
constexpr qint32 kTextLoadRelayFailed = 11039; // "An error occurred while checking whether an end-point ..."
constexpr qint32 kTextNotARelay = 11040;       // "Device with ID:"
constexpr qint32 kTextNotARelayTail = 11041;   // " isn't a repeater or an end-point. ..."

// The reported parent must be a concentrator (the PC modem included) or a root hub.
bool ReadReportedParent(const QString& strParentAddress, qint32& parentId)
{
    qint32 kind = 0;
    if (GetEntityEqpId(strParentAddress, parentId, kind) &&
        (kind == kKindConcentrateur || kind == kKindNodarra))
        return true;
    ShowExclamation(mdlResources::GetResString(databasetexts::kReadConcentratorFailed) + strParentAddress);
    return false;
}

std::shared_ptr<clsConcentrateur> ReportedParent(qint32 id, const QString& address)
{
    auto parent = std::make_shared<clsConcentrateur>();
    parent->lngEquipementId = id;
    parent->setStrAdresseRadio(address);
    return parent;
}

bool LoadFailed(const colErreurs& errors, qint32 textId)
{
    ShowCritical(mdlResources::GetResString(textId) + errors.GetString());
    return false;
}

void NotARelay(qint32 id)
{
    ShowExclamation(mdlResources::GetResString(kTextNotARelay) + QString::number(id) +
                    mdlResources::GetResString(kTextNotARelayTail));
}

// A new path, not stored yet (id 0, RSSI 0, no date), so that the route's registration only
// collects its relay hops.
CheminReseauRef NewPath(const ObjectRef& endEquipment)
{
    auto path = std::make_shared<clsCheminReseau>();
    path->setEquipementFinal(endEquipment);
    path->CheminRepeteurs = std::make_shared<ColCheminRepeteurs>();
    return path;
}

// A repeater's or hub's own path: the relays, then the device's own hop at level n + 1.
bool StoreRelayPath(const ObjectRef& device, qint32 parentId, const RouteArray& arrRoute,
                    const QString& strParentAddress, const QString& strIdEquipement,
                    const ObjectRef& objEvent, const QString& procedure)
{
    colErreurs errors;
    const qint32 relays = RelayCount(arrRoute);
    auto ownHop = std::make_shared<clsCheminRepeteur>();
    ownHop->setObjEquipement(device);
    ownHop->intNiveau = qint16(relays + 1);
    const CheminReseauRef path = NewPath(nullptr);
    if (relays > 0 && !SetRepeatersToNetwork(path, arrRoute, strParentAddress, strIdEquipement, objEvent))
        return false;
    vb::Err err;
    if (!path->CheminRepeteurs->Insert(ownHop, &err)) return Fail(errors, err, procedure);
    return mdlDatabaseFunctions::CheminReseauInsert(parentId, path, errors);
}

} // namespace

bool OverwriteModuleToDB(qint32 id, const RouteArray& arrRoute, const QString& strParentAddress,
                         ObjectRef& objEntity, const QString& strIdEquipement, const ObjectRef& objEvent,
                         bool blnAsRelay)
{
    Q_UNUSED(blnAsRelay); // an end module's path is always rewritten
    colErreurs errors;
    const QString now = NowStamp();
    std::shared_ptr<clsModuleFinal> module;
    if (!mdlDatabaseFunctions::GetModuleFinalFromDb(id, module, errors) || !module)
        return LoadFailed(errors, databasetexts::kLoadEndPointFailed);
    qint32 parentId = 0;
    if (!ReadReportedParent(strParentAddress, parentId)) return false;

    module->strDateModification = now;
    module->blnConfMaj = true;
    module->ParentConcentrateur = ReportedParent(parentId, strParentAddress);
    // A pairing carries no identifier: the stored one stays.
    if (!strIdEquipement.trimmed().isEmpty()) module->strIdEquipement = strIdEquipement;
    if (!mdlDatabaseFunctions::ModuleFinalUpdate(module, errors))
        return LoadFailed(errors, kTextUpdateFailed);

    bool result = true;
    const CheminReseauRef path = NewPath(module);
    if (RelayCount(arrRoute) > 0)
        result = SetRepeatersToNetwork(path, arrRoute, strParentAddress, strIdEquipement, objEvent);
    if (result) result = mdlDatabaseFunctions::CheminReseauInsert(parentId, path, errors);
    objEntity = module;
    return result;
}

bool OverwriteRepeaterToDB(qint32 id, const RouteArray& arrRoute, const QString& strParentAddress,
                           ObjectRef& objEntity, const QString& strIdEquipement, const ObjectRef& objEvent,
                           bool blnAsRelay)
{
    colErreurs errors;
    const QString now = NowStamp();
    std::shared_ptr<clsRepeteur> repeater;
    if (!mdlDatabaseFunctions::GetRepeteurFromDb(id, repeater, errors))
        return LoadFailed(errors, kTextLoadRelayFailed);
    if (!repeater) {
        NotARelay(id);
        return false;
    }
    qint32 parentId = 0;
    if (!ReadReportedParent(strParentAddress, parentId)) return false;

    repeater->strDateModification = now;
    if (!mdlDatabaseFunctions::RepeteurUpdate(repeater, errors)) return LoadFailed(errors, kTextUpdateFailed);

    // A relay is part of the network only as a hop of the paths that run through it.
    const bool result =
        blnAsRelay || StoreRelayPath(repeater, parentId, arrRoute, strParentAddress, strIdEquipement,
                                     objEvent, QStringLiteral("OverwriteRepeaterToDB"));
    objEntity = repeater;
    return result;
}

bool OverwriteNodarraRepToDB(qint32 id, const RouteArray& arrRoute, const QString& strParentAddress,
                             ObjectRef& objEntity, const QString& strIdEquipement, const ObjectRef& objEvent,
                             bool blnAsRelay)
{
    colErreurs errors;
    const QString now = NowStamp();
    std::shared_ptr<clsNodarraDB> hub;
    if (!mdlDatabaseFunctions::GetNodarraFromDb(id, hub, errors))
        return LoadFailed(errors, kTextLoadRelayFailed);
    if (!hub) {
        NotARelay(id);
        return false;
    }
    qint32 parentId = 0;
    if (!ReadReportedParent(strParentAddress, parentId)) return false;

    hub->Equipement()->strDateModification = now;
    hub->blnConfMaj = true;
    hub->ParentConcentrateur = ReportedParent(parentId, strParentAddress);
    if (!mdlDatabaseFunctions::NodarraUpdate(hub, errors)) return LoadFailed(errors, kTextUpdateFailed);

    const bool result =
        blnAsRelay || StoreRelayPath(hub, parentId, arrRoute, strParentAddress, strIdEquipement, objEvent,
                                     QStringLiteral("OverwriteNodarraRepToDB"));
    objEntity = hub;
    return result;
}

} // namespace mdlFinalModules2
