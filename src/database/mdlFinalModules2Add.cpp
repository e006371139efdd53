// The add road: new devices built from defaults of their parent and stored by their writers.
#include "database/mdlFinalModules2.h"

#include "core/ErrorDisplay.h"
#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "database/CheminReseauWriters.h"
#include "database/ModuleFinalWriters.h"
#include "database/NodarraWriters.h"
#include "database/RepeteurWriters.h"
#include "database/WriterSupport.h"
#include "database/clsDBOperator.h"
#include "database/mdlDatabaseFunctionsNetwork.h"
#include "database/mdlFinalModules2Support.h"
#include "model/clsCommune.h"
#include "model/clsConcentrateur.h"
#include "model/clsEmplacement.h"
#include "model/clsFamilleModFinaux.h"
#include "model/clsFamilleNodarra.h"
#include "model/clsFamilleRepeteur.h"
#include "model/clsMateriel.h"
#include "model/clsModuleFinal.h"
#include "model/clsNodarraDB.h"
#include "model/clsRepeteur.h"
#include "model/clsSecteur.h"
#include "model/clsStatut.h"
#include "model/clsStatutMateriel.h"
#include "model/clsTournee.h"
#include "model/clsTypeEquipement.h"
#include "model/colCheminReseaux.h"
#include "model/colMateriels.h"
#include "model/mdlAdressRadioFunctions.h"
#include "model/mdlFunctions.h"

#include <algorithm>
#include <functional>

namespace mdlFinalModules2 {

using namespace detail;

namespace {

constexpr qint32 kTextDeviceNameFailed = 2105; // "Error getting a device name for"
constexpr qint32 kTextNoConcentrator = 2121;   // "No concentrator has radio address "
constexpr qint32 kTextUnknownFamily = 2139;    // "Unknown hardware family "
constexpr qint32 kTextRepeaterPrefix = 11050;  // "Repeater_"
constexpr qint32 kTextEndPointPrefix = 11051;  // "End-point_"
constexpr qint32 kTextAddFailed = 11016;       // "One or more errors occurred while adding an end-point. ..."
// Error number of the record WriterFailed puts behind the writer's own records.
constexpr qint32 kWriterFailure = 625;

// Returned by getLastVirtualDeviceName in place of a name and compared by AddModuleToDB. It cannot
// clash with a real result, since those begin with "Device_".
const QString kNullDevice = QStringLiteral("nullDevice");
// The three marks are filled by position: level, path, device. StoreRelayDevice adds its
// parameters in that order, so a change here must be made there too.
const QString kMoveOwnHop =
    QStringLiteral("UPDATE CHEMIN_REPETEUR SET CRP_NIVEAU=? WHERE CRP_CHR_ID=? AND CRP_EQP_ID=?");

// The parent's row as the add road reads it: the new device takes its references.
struct ParentRow
{
    qint32 id = 0;
    qint32 sectorId = 0;
    qint32 kindId = 0;
    qint32 townId = 0;
    qint32 statusId = 0;
    qint32 roundId = 0;
    QString name;
};

// The parent's kind is not tested on this road: any stored device may be given as parent. A row
// that is found but cannot be read is the procedure's run-time error, not a missing parent.
bool ReadParent(const QString& parentAddress, ParentRow& parent, const QString& procedure)
{
    vb::Err err;
    // Both conditions are needed: a true return with err set still counts as a failed read and
    // falls through to the tests below.
    if (mdlDatabaseFunctions::GetEquipementByAdresseRadio(parentAddress, parent.id, parent.sectorId,
                                                          parent.kindId, parent.townId, parent.statusId,
                                                          parent.roundId, parent.name, &err) &&
        !err)
        return true;
    // Tested before the message box, so that a read error is not told to the user as an unknown
    // radio address.
    if (err) {
        colErreurs errors;
        return Fail(errors, err, procedure);
    }
    ShowExclamation(mdlResources::GetResString(kTextNoConcentrator) + parentAddress);
    return false;
}

// Gives the device five new reference objects that carry nothing but an id. Sector, town, round
// and status ids are the parent's; the type is the caller's kind, because the new device is seldom
// of its parent's kind.
void SetReferences(clsEquipement& device, const ParentRow& parent, qint32 kind)
{
    device.Secteur = std::make_shared<clsSecteur>();
    device.Secteur->lngSecteurId = parent.sectorId;
    device.Commune = std::make_shared<clsCommune>();
    device.Commune->lngCommuneId = parent.townId;
    device.Tournee = std::make_shared<clsTournee>();
    device.Tournee->lngTrnId = parent.roundId;
    device.Statut = std::make_shared<clsStatut>();
    device.Statut->lngStatutId = parent.statusId;
    device.TypeEquipement = std::make_shared<clsTypeEquipement>();
    device.TypeEquipement->lngTypeEquipementId = kind;
}

// Builds a concentrator object with only its id set and without reading the database. The writers
// get this class whatever kind the stored parent has.
std::shared_ptr<clsConcentrateur> ParentObject(qint32 id)
{
    auto parent = std::make_shared<clsConcentrateur>();
    parent->lngEquipementId = id;
    return parent;
}

// The parent an added module is given stands in for the stored row. The path the writer gives it
// holds the module, which holds it: its paths are emptied once the add is done, as the network's
// are when its collections are released, so that neither outlives the caller's references.
class StandInParent
{
public:
    explicit StandInParent(qint32 id) : m_parent(ParentObject(id)) {}
    ~StandInParent()
    {
        // The collection can still be null here, for instance when AddModuleToDB returns before
        // its writer has run.
        if (m_parent->CheminsReseaux) m_parent->CheminsReseaux->RemoveAll();
    }
    // Copies would share one parent object, and the first of them to be destroyed would empty the
    // paths under the other.
    StandInParent(const StandInParent&) = delete;
    StandInParent& operator=(const StandInParent&) = delete;
    const std::shared_ptr<clsConcentrateur>& get() const { return m_parent; }

private:
    std::shared_ptr<clsConcentrateur> m_parent;
};

// The writer's failure: its records and this one are shown together.
bool WriterFailed(colErreurs& errors, const QString& procedure)
{
    // GetString is evaluated before the new record is added, so the summary quotes only what was
    // gathered up to then.
    AddRecord(errors, kWriterFailure, mdlResources::GetResString(kTextAddFailed) + errors.GetString(),
              procedure);
    core::ShowErrors(errors);
    return false;
}

using RelayWriter = std::function<bool(const ObjectRef& parent, colErreurs& errors)>;

// The common end of the repeater and hub adds. As a relay the device is stored bare: the writer
// is handed a parent of id 0, which keeps its path in memory only. Otherwise the writer stores
// the device's own path (the device its only hop, at level 1); the route's relays then take
// levels 1 to n and the device's own hop moves behind them.
bool StoreRelayDevice(const ObjectRef& device, const RelayWriter& write, qint32 parentId,
                      const RouteArray& arrRoute, const QString& strParentAddress, ObjectRef& objEntity,
                      const QString& strIdEquipement, const ObjectRef& objEvent, bool blnAsRelay,
                      const QString& procedure)
{
    colErreurs errors;
    // With parentId 57, a device added as a relay is written under id 0 and any other under id 57.
    const auto writerParent = ParentObject(blnAsRelay ? 0 : parentId);
    if (!write(writerParent, errors)) return WriterFailed(errors, procedure);
    // Set as soon as the device is stored: if a later step fails, the caller gets false but still
    // holds the stored device.
    objEntity = device;
    const qint32 relays = RelayCount(arrRoute);
    // Without relays the device's hop belongs at level 1, where the writer has already put it, so
    // nothing has to move.
    if (blnAsRelay || relays == 0) return true;

    // writerParent was made above for this one call, so the path found on it is the one the writer
    // has just hung there.
    const CheminReseauRef path =
        writerParent->CheminsReseaux ? writerParent->CheminsReseaux->ItemAt(1) : CheminReseauRef();
    vb::Err err;
    qint32 deviceId = 0;
    // A missing path is turned into an error, so it leaves through the same Fail as an unreadable
    // id. The test below then skips the id look-up.
    if (!path) err.raise(vb::errObjectNotSet);
    if (err || !dbwriter::EquipementIdOf(device, deviceId, &err)) return Fail(errors, err, procedure);

    // The result is kept, not returned at once, because the device's hop must move behind the
    // relays even when this step reports a failure.
    const bool result = SetRepeatersToNetwork(path, arrRoute, strParentAddress, strIdEquipement, objEvent);
    // The device's level is n + 1 whichever relays could be registered.
    dbwriter::ParameterList p;
    // With two relays in the route these take levels 1 and 2, and the device's hop goes from 1 to
    // 3. MatchingPathsQuery later looks for a repeater or hub at just this level.
    p.Integer(QStringLiteral("CRP_NIVEAU"), relays + 1);
    p.Integer(QStringLiteral("CRP_CHR_ID"), path->intChrId);
    p.Integer(QStringLiteral("CRP_EQP_ID"), deviceId);
    const bool moved = dbwriter::Execute(kMoveOwnHop, p, errors);
    return result && moved;
}

} // namespace

// Builds the module with its references and one virtual meter in memory, lets ModuleFinalAddNew
// store them, then adds the route's relays to the new path. A false return before the writer call
// leaves objEntity untouched; after it, objEntity already holds the module even if the route
// fails.
bool AddModuleToDB(const QString& strRadioAddress, const RouteArray& arrRoute,
                   const QString& strParentAddress, ObjectRef& objEntity, const QString& strIdEquipement,
                   const ObjectRef& objEvent)
{
    const QString procedure = QStringLiteral("AddModuleToDB");
    colErreurs errors;
    // Taken once, so that the module's creation and pairing dates and the meter's pairing date are
    // equal.
    const QString now = NowStamp();
    ParentRow parent;
    if (!ReadParent(strParentAddress, parent, procedure)) return false;

    auto module = std::make_shared<clsModuleFinal>();
    const qint32 familyId = GetModuleFamilyId(strRadioAddress);
    if (familyId == -1) {
        ShowExclamation(mdlResources::GetResString(kTextUnknownFamily) + strRadioAddress);
        return false;
    }
    module->FamilleHardware = std::make_shared<clsFamilleModFinaux>();
    module->FamilleHardware->lngFamilleID = familyId;

    const qint32 relays = RelayCount(arrRoute);
    module->setStrAdresseRadio(strRadioAddress);
    // The number comes from the count of stored modules, not from an id: with 12 stored, the new
    // name ends in 13.
    module->strNom =
        mdlResources::GetResString(kTextEndPointPrefix) + QString::number(CountModulesFinaux() + 1);
    // Must live until the function returns: its destructor empties the parent's paths, and the
    // path is still read from there after the writer has run. parentObject is a reference into it.
    const StandInParent standIn(parent.id);
    const std::shared_ptr<clsConcentrateur>& parentObject = standIn.get();
    module->ParentConcentrateur = parentObject;
    module->blnApere = true;
    module->blnConfMaj = true;
    module->strDateApere = now;
    module->strDateCreation = now;
    module->strIdEquipement = strIdEquipement;
    // One more than the number of relays: a module directly under its parent has level 1, one
    // behind two relays level 3.
    module->strNiveau = QString::number(relays + 1);
    SetReferences(*module, parent, kKindModuleFinal);
    module->emplacement = mdlFunctions::getDefaultEmplacement();
    module->Materiels = std::make_shared<colMateriels>();

    const QString meterName = getLastVirtualDeviceName();
    if (meterName == kNullDevice) {
        ShowExclamation(mdlResources::GetResString(kTextDeviceNameFailed) + strRadioAddress);
        return false;
    }
    auto meter = std::make_shared<clsMateriel>();
    // The link is set both ways: the meter names its module here, and the module takes the meter
    // into its collection below.
    meter->ParentModuleFinal = module;
    meter->Libelle = meterName;
    meter->Reference = meterName;
    meter->Appaire = true;
    meter->Date_Appairage = now;
    meter->Index = QStringLiteral("A");
    meter->Statut = std::make_shared<clsStatutMateriel>();
    meter->Statut->Identifiant = 1;
    meter->lngTypeEnergie = 1;
    meter->TourneeID = parent.roundId;
    vb::Err err;
    // Done before the writer call, so that the module reaches the writer with its meter.
    if (!module->Materiels->AddElement(meter, &err)) return Fail(errors, err, procedure);

    // The writer also stores the path from the parent to the module, without hops.
    if (!mdlDatabaseFunctions::ModuleFinalAddNew(module, errors)) return WriterFailed(errors, procedure);
    objEntity = module;
    if (relays == 0) return true;

    const CheminReseauRef path =
        parentObject->CheminsReseaux ? parentObject->CheminsReseaux->ItemAt(1) : CheminReseauRef();
    if (!path) return Fail(errors, vb::makeErr(vb::errObjectNotSet), procedure);
    // A failure here ends the add and skips the path update, unlike in StoreRelayDevice, which
    // goes on to move the device's hop. A module has no such hop, since it is the end of its path.
    if (!SetRepeatersToNetwork(path, arrRoute, strParentAddress, strIdEquipement, objEvent)) return false;
    return mdlDatabaseFunctions::CheminReseauUpdate(path, errors);
}

// Prepares the repeater and leaves storing and routing to StoreRelayDevice. The parent must be
// found even when blnAsRelay is set, because the references are copied from it.
bool AddRepeaterToDB(const QString& strRadioAddress, const RouteArray& arrRoute,
                     const QString& strParentAddress, ObjectRef& objEntity, const QString& strIdEquipement,
                     const ObjectRef& objEvent, bool blnAsRelay)
{
    const QString now = NowStamp();
    ParentRow parent;
    if (!ReadParent(strParentAddress, parent, QStringLiteral("AddRepeaterToDB"))) return false;
    const qint32 familyId = GetRepeaterFamilyId(strRadioAddress, mdlAdressRadioFunctions::kKindRepeteur);
    if (familyId == -1) {
        ShowExclamation(mdlResources::GetResString(kTextUnknownFamily) + strRadioAddress);
        return false;
    }
    auto repeater = std::make_shared<clsRepeteur>();
    repeater->FamilleHardware = std::make_shared<clsFamilleRepeteur>();
    repeater->FamilleHardware->lngFamilleID = familyId;
    repeater->setStrAdresseRadio(strRadioAddress);
    repeater->strNom =
        mdlResources::GetResString(kTextRepeaterPrefix) + QString::number(CountRepeteurs() + 1);
    repeater->strDateCreation = now;
    repeater->strNiveau = QString::number(RelayCount(arrRoute) + 1);
    SetReferences(*repeater, parent, kKindRepeteur);

    // Capturing by reference holds because StoreRelayDevice calls the writer before it returns and
    // does not keep it.
    const RelayWriter write = [&repeater](const ObjectRef& writerParent, colErreurs& errors) {
        return mdlDatabaseFunctions::RepeteurAddNew(repeater, writerParent, errors);
    };
    return StoreRelayDevice(repeater, write, parent.id, arrRoute, strParentAddress, objEntity,
                            strIdEquipement, objEvent, blnAsRelay, QStringLiteral("AddRepeaterToDB"));
}

// Follows the same steps as AddRepeaterToDB, but the hub's data is split: address, name, creation
// date and references go to its Equipement part, while family, level, parent and role stay on the
// hub itself.
bool AddNodarraRepToDB(const QString& strRadioAddress, const RouteArray& arrRoute,
                       const QString& strParentAddress, ObjectRef& objEntity, const QString& strIdEquipement,
                       const ObjectRef& objEvent, bool blnAsRelay)
{
    const QString now = NowStamp();
    ParentRow parent;
    if (!ReadParent(strParentAddress, parent, QStringLiteral("AddNodarraRepToDB"))) return false;
    const qint32 familyId = GetRepeaterFamilyId(strRadioAddress, mdlAdressRadioFunctions::kKindNodarra);
    if (familyId == -1) {
        ShowExclamation(mdlResources::GetResString(kTextUnknownFamily) + strRadioAddress);
        return false;
    }
    auto hub = clsNodarraDB::Create();
    hub->FamilleHardware = std::make_shared<clsFamilleNodarra>();
    hub->FamilleHardware->lngFamilleID = familyId;
    clsEquipement& face = *hub->Equipement();
    face.setStrAdresseRadio(strRadioAddress);
    face.strNom = mdlResources::GetResString(sharedtexts::kNodarraType) + QLatin1Char('_') +
                  QString::number(CountNodarras() + 1);
    face.strDateCreation = now;
    hub->strNiveau = QString::number(RelayCount(arrRoute) + 1);
    SetReferences(face, parent, kKindNodarra);
    // Carries the real parent id even when blnAsRelay is set. It is a separate object from the
    // parent StoreRelayDevice hands to the writer, which then has id 0.
    hub->ParentConcentrateur = ParentObject(parent.id);
    hub->blnConfMaj = true;
    hub->intRole = 0; // relay

    // Adapts the argument order: this writer takes the error list before the parent.
    const RelayWriter write = [&hub](const ObjectRef& writerParent, colErreurs& errors) {
        return mdlDatabaseFunctions::NodarraAddNew(hub, errors, writerParent);
    };
    return StoreRelayDevice(hub, write, parent.id, arrRoute, strParentAddress, objEntity, strIdEquipement,
                            objEvent, blnAsRelay, QStringLiteral("AddNodarraRepToDB"));
}

// Finds a free name, not the last one used. The search starts at the number of stored materials
// and counts up: with 5 stored it tries Device_5, and if that reference exists Device_6, until a
// look-up finds no row.
QString getLastVirtualDeviceName()
{
    colErreurs errors;
    qint32 k = mdlDatabaseFunctions::getMaterielsNumber(errors);
    QString candidate = QStringLiteral("Device_") + QString::number(k);
    clsDBOperator reader;
    for (;;) {
        // Declared inside the loop, so that each look-up starts with an empty list and an earlier
        // hit cannot be taken for a new one.
        QList<QVariantList> rows;
        // A look-up that fails (it has shown why) ends the search with the current candidate.
        if (!reader.ReadRowByCol(TextLiteral(candidate), QStringLiteral("MATERIELS"),
                                 QStringLiteral("MTS_REF"), rows) ||
            rows.isEmpty())
            break;
        ++k;
        candidate = QStringLiteral("Device_") + QString::number(k);
    }
    // Only the material count writes to this list, so a record here means that the starting number
    // was not reliable. The candidate is then dropped, although the search has run.
    if (errors.Count() > 0) {
        core::ShowErrors(errors);
        return kNullDevice;
    }
    return candidate;
}

// A negative count is raised to 0, so the name built from it starts at number 1. The two counts
// below follow the same rule.
qint32 CountModulesFinaux()
{
    return std::max(
        clsDBOperator().Count(QString(), QStringLiteral("MODULES_FINAUX"), QStringLiteral("MFX_EQP_ID")), 0);
}

qint32 CountRepeteurs()
{
    return std::max(
        clsDBOperator().Count(QString(), QStringLiteral("REPETEURS"), QStringLiteral("RPT_EQP_ID")), 0);
}

qint32 CountNodarras()
{
    return std::max(
        clsDBOperator().Count(QString(), QStringLiteral("NODARRAS"), QStringLiteral("NQZ_EQP_ID")), 0);
}

// A family that is not found becomes -1, on which AddModuleToDB stops before anything is stored.
qint32 GetModuleFamilyId(const QString& strRadioAddress)
{
    const auto family = mdlFunctions::getModuleFamilleHardware(strRadioAddress);
    return family ? family->lngFamilleID : -1;
}

// The look-up can return either a repeater or a hub family, and the id is taken from whichever is
// present. The kind only steers the look-up; the type of the family returned is not compared with
// it.
qint32 GetRepeaterFamilyId(const QString& strRadioAddress, qint32 kind)
{
    const FamilleHardwareRef family = mdlFunctions::getRepeteurFamilleHardware(strRadioAddress, kind);
    // Two tests are needed: get_if gives null when the variant holds another type, and the shared
    // pointer inside may itself be empty. Both cases end at -1 unless the hub test below succeeds.
    if (const auto* repeater = std::get_if<std::shared_ptr<clsFamilleRepeteur>>(&family);
        repeater && *repeater)
        return (*repeater)->lngFamilleID;
    if (const auto* hub = std::get_if<std::shared_ptr<clsFamilleNodarra>>(&family); hub && *hub)
        return (*hub)->lngFamilleID;
    return -1;
}

} // namespace mdlFinalModules2
