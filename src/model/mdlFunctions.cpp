/*
 * Holds the program-wide model and interaction state and manages its lifetime.
 * CreateGlobalCollections installs fresh collections, ReleaseGlobalCollections drops them, and
 * both first empty the network paths through EmptyAllPaths, because paths and devices refer to
 * each other. ActiveNode keeps a key instead of a tree item and reaches the tree through
 * NetworkTreeDisplaySeam at each use. StopRequested keeps nothing itself and forwards to the core
 * flag, while GetModeReleveText derives a grid text from a device's status.
 */
#include "model/mdlFunctions.h"

#include "core/ErrorDisplay.h"
#include "core/SharedTexts.h"
#include "core/colErreurs.h"
#include "core/mdlResources.h"
#include "core/mdlStopRequest.h"
#include "model/NetworkTreeDisplay.h"
#include "model/clsConcentrateur.h"
#include "model/clsFamilleConcentrateur.h"
#include "model/clsFamilleModFinaux.h"
#include "model/clsFamilleNodarra.h"
#include "model/clsFamilleRepeteur.h"
#include "model/clsModuleFinal.h"
#include "model/clsNodarraDB.h"
#include "model/clsStatut.h"
#include "model/colAccessLevels.h"
#include "model/colCheminReseaux.h"
#include "model/colCommunes.h"
#include "model/colConcentrateurs.h"
#include "model/colEmplacements.h"
#include "model/colFlexGrids.h"
#include "model/colModulesFinaux.h"
#include "model/colNodarrasBD.h"
#include "model/colPulseWeightValues.h"
#include "model/colRepeteurs.h"
#include "model/colSecteurs.h"
#include "model/colStatuts.h"
#include "model/colStatutsMateriel.h"
#include "model/colTournees.h"
#include "model/colTypesEquipements.h"
#include "model/colZentors.h"
#include "platform/KeyedList.h"

NetworkTreeDisplay::~NetworkTreeDisplay() = default;

namespace mdlFunctions {

namespace {
constexpr qint32 kTextGsmRead = 387;
constexpr qint32 kTextWalkByRead = 388;
constexpr qint32 kTextNotReadableGsm = 389;
constexpr qint32 kTextNotReadableWalkBy = 390;
} // namespace

GlobalProperty<qint16> VyxComCOMPort;
GlobalProperty<qint16> VyxComNbRetry;
GlobalProperty<qint16> VyxComCallInterval;
GlobalProperty<bool> VyxComLog;
SetOnlyProperty<qint16> RSSISeuil;
GlobalProperty<quint32> CriticalRSSIColor;
GlobalProperty<quint32> CorrectRSSIColor;
GlobalProperty<quint32> LowRSSIColor;
GlobalProperty<quint32> SelectedColor;
GlobalProperty<bool> RunWithLogFile;
GlobalProperty<bool> DisplayDecimalAdress;
GlobalProperty<bool> UseRepeaters(true);
GlobalProperty<bool> DisplayZentors;
GlobalProperty<QString> NumeroGSM;
GlobalProperty<bool> ForceSynchronization;
GlobalProperty<qint16> MinRSSIMasterToSlave;
GlobalProperty<qint16> MinRSSISlaveToMaster;
GlobalProperty<qint16> MaxHop;
GlobalProperty<qint16> InitialLevel;
GlobalProperty<qint16> MaxRoutedDevices;
GlobalProperty<qint16> FMinQoS;
GlobalProperty<qint16> FMaxTry;
GlobalProperty<qint16> FRssiStep;
GlobalProperty<qint16> UMinQoS;
GlobalProperty<qint16> UMaxTry;
GlobalProperty<qint16> URssiStep;

// A collection added to this group needs a line in both CreateGlobalCollections and
// ReleaseGlobalCollections, and one whose records hold paths must be covered by EmptyAllPaths too.
// AllModulesFinaux has its line in the release alone, as its loader creates it.
GlobalProperty<std::shared_ptr<colConcentrateurs>> Concentrateurs;
GlobalProperty<std::shared_ptr<clsConcentrateur>> UnassignedConcentrator;
GlobalProperty<std::shared_ptr<colRepeteurs>> Repeteurs;
GlobalProperty<std::shared_ptr<colModulesFinaux>> ModulesFinaux;
GlobalProperty<std::shared_ptr<colNodarrasBD>> Nodarras;
GlobalProperty<std::shared_ptr<colNodarrasBD>> NodarrasRep;
GlobalProperty<std::shared_ptr<colZentors>> Zentors;
GlobalProperty<std::shared_ptr<colModulesFinaux>> AllModulesFinaux;
GlobalProperty<std::shared_ptr<colSecteurs>> Secteurs;
GlobalProperty<std::shared_ptr<colCommunes>> Communes;
GlobalProperty<std::shared_ptr<colEmplacements>> Emplacements;
GlobalProperty<std::shared_ptr<colTournees>> Tournees;
GlobalProperty<std::shared_ptr<colStatuts>> Statuts;
GlobalProperty<std::shared_ptr<colStatutsMateriel>> StatutsMateriel;
GlobalProperty<std::shared_ptr<colTypesEquipements>> TypesEquipements;
GlobalProperty<std::shared_ptr<colAccessLevels>> AccessLevels;
GlobalProperty<std::shared_ptr<colPulseWeightValues>> PulseWeightValues;
GlobalProperty<std::shared_ptr<colFamillesConcentrateur>> FamillesConcentrateur;
GlobalProperty<std::shared_ptr<colFamillesRepeteur>> FamillesRepeteur;
GlobalProperty<std::shared_ptr<colFamillesModFinaux>> FamillesModFinaux;
GlobalProperty<std::shared_ptr<colFamillesNodarras>> FamillesNodarras;
GlobalProperty<std::shared_ptr<colFlexGrids>> FlexGrids;

ActiveNodeProperty ActiveNode;
GlobalProperty<qint16> DragState;
GlobalProperty<std::shared_ptr<DragCollection>> DragSourceObject;
SetOnlyProperty<ObjectRef> DragTargetObject;
GlobalProperty<qint32> GridMouseX;
GlobalProperty<qint32> GridMouseY;
StopRequestProperty StopRequested;

namespace {

// The paths of every parent of the model emptied: the concentrators, the pseudo concentrator and
// the hubs.
void EmptyAllPaths();

} // namespace

// Can run again over an existing model: each assignment replaces the collection held before.
// Pointers to the old collections taken earlier by other code do not follow to the new ones.
void CreateGlobalCollections()
{
    // The model these collections replace goes with them: its paths are let go of first.
    EmptyAllPaths();
    Concentrateurs = std::make_shared<colConcentrateurs>();
    Repeteurs = std::make_shared<colRepeteurs>();
    ModulesFinaux = std::make_shared<colModulesFinaux>();
    Nodarras = std::make_shared<colNodarrasBD>();
    NodarrasRep = std::make_shared<colNodarrasBD>();
    Zentors = std::make_shared<colZentors>();
    Secteurs = std::make_shared<colSecteurs>();
    Communes = std::make_shared<colCommunes>();
    Emplacements = std::make_shared<colEmplacements>();
    Tournees = std::make_shared<colTournees>();
    Statuts = std::make_shared<colStatuts>();
    StatutsMateriel = std::make_shared<colStatutsMateriel>();
    TypesEquipements = std::make_shared<colTypesEquipements>();
    AccessLevels = std::make_shared<colAccessLevels>();
    PulseWeightValues = std::make_shared<colPulseWeightValues>();
    FamillesConcentrateur = std::make_shared<colFamillesConcentrateur>();
    FamillesRepeteur = std::make_shared<colFamillesRepeteur>();
    FamillesModFinaux = std::make_shared<colFamillesModFinaux>();
    FamillesNodarras = std::make_shared<colFamillesNodarras>();
    FlexGrids = std::make_shared<colFlexGrids>();

    // Id 0 is the key under which the tree and the paths find it.
    auto unassigned = std::make_shared<clsConcentrateur>();
    unassigned->lngEquipementId = 0;
    unassigned->strNom = mdlResources::GetResString(sharedtexts::kUnassignedRoot);
    // Published once its id and name are set, so a reader of the global does not meet a
    // half-filled record.
    UnassignedConcentrator = unassigned;

    DragState = 0;
}

namespace {

// A path holds its end device and relays, and an end module or relay hub holds its parent: the
// parents' paths are emptied first, so that the records are released with their collections.
void EmptyPaths(const std::shared_ptr<colCheminReseaux>& paths)
{
    // Empties the collection itself instead of dropping the pointer, so the references in it go
    // even if someone else still holds the collection.
    if (paths) paths->RemoveAll();
}

} // namespace

// Accepts a null collection and passes over null hubs and hubs without paths. The hubs themselves
// stay in the collection.
void EmptyHubPaths(const std::shared_ptr<colNodarrasBD>& hubs)
{
    if (!hubs) return;
    for (const auto& hub : hubs->NewEnum())
        if (hub) EmptyPaths(hub->CheminsReseaux);
}

namespace {

// Each global is tested for null first, so this can run before the collections exist and again
// after they were released. The local pointers keep each collection alive while it is walked.
void EmptyAllPaths()
{
    if (const auto concentrators = Concentrateurs())
        for (const auto& concentrator : concentrators->NewEnum())
            if (concentrator) EmptyPaths(concentrator->CheminsReseaux);
    if (const auto unassigned = UnassignedConcentrator()) EmptyPaths(unassigned->CheminsReseaux);
    EmptyHubPaths(Nodarras());
    EmptyHubPaths(NodarrasRep());
}

} // namespace

// The paths must be emptied while the globals still lead to their parents; once the pointers are
// null, EmptyAllPaths finds nothing, and records that hold each other through a path would stay in
// memory.
void ReleaseGlobalCollections()
{
    EmptyAllPaths();
    // Lets the concentrators go even if another holder keeps the collection itself alive.
    if (const auto concentrators = Concentrateurs()) concentrators->RemoveAll();
    FlexGrids = nullptr;
    Concentrateurs = nullptr;
    UnassignedConcentrator = nullptr;
    Repeteurs = nullptr;
    ModulesFinaux = nullptr;
    Nodarras = nullptr;
    NodarrasRep = nullptr;
    Zentors = nullptr;
    AllModulesFinaux = nullptr;
    Secteurs = nullptr;
    Communes = nullptr;
    Emplacements = nullptr;
    Tournees = nullptr;
    Statuts = nullptr;
    StatutsMateriel = nullptr;
    TypesEquipements = nullptr;
    AccessLevels = nullptr;
    PulseWeightValues = nullptr;
    FamillesConcentrateur = nullptr;
    FamillesRepeteur = nullptr;
    FamillesModFinaux = nullptr;
    FamillesNodarras = nullptr;
}

// The lookup is repeated at each call, so the result is good for immediate use and should not be
// kept: the item may be removed from the tree later.
QTreeWidgetItem* ActiveNodeProperty::operator()() const
{
    NetworkTreeDisplay* tree = NetworkTreeDisplaySeam::get();
    return tree && !m_key.isEmpty() ? tree->ItemOf(m_key) : nullptr;
}

// Order matters: the old node is found through m_key, so it must lose its bold before the key is
// replaced. Assigning the node that is already active takes its bold away and gives it back. A
// null node clears the key and leaves no node bold, and the toolbar buttons are still recomputed.
ActiveNodeProperty& ActiveNodeProperty::operator=(QTreeWidgetItem* node)
{
    NetworkTreeDisplay* tree = NetworkTreeDisplaySeam::get();
    if (!tree) {
        // The old key is dropped too, so that a tree installed later does not bring back a node
        // chosen in an earlier one.
        m_key.clear();
        core::ShowRuntimeError(
            vb::makeErr(vb::errObjectNotSet, QStringLiteral("No network tree is installed")),
            QStringLiteral("mdlFunctions"), QStringLiteral("ActiveNode"));
        return *this;
    }
    if (QTreeWidgetItem* active = (*this)()) tree->SetNodeBold(active, false);
    m_key = node ? tree->KeyOf(node) : QString();
    if (node) {
        tree->EnsureNodeVisible(node);
        tree->SetNodeBold(node, true);
        tree->SelectNode(node);
    }
    colErreurs errors;
    if (!tree->InitBtnModeNetworkState(errors)) core::ShowErrors(errors);
    return *this;
}

// Uses Forget instead of assigning null to ActiveNode, because the assignment would reach into the
// tree, or show an error when none is installed.
void ReleaseInteractionState()
{
    ActiveNode.Forget();
    DragState = 0;
    DragSourceObject = nullptr;
    DragTargetObject = ObjectRef();
}

// Reads the core flag at each call, so a stop requested directly through mdlStopRequest is seen
// here as well.
bool StopRequestProperty::operator()() const
{
    return mdlStopRequest::StopRequested;
}

StopRequestProperty& StopRequestProperty::operator=(bool value)
{
    mdlStopRequest::StopRequested = value;
    return *this;
}

// The status picks the pair of texts and blnConfMaj picks one of the two. Status 1 with the flag
// set gives text 387 and without it 389; status 2 gives 388 or 390. A null or other object matches
// neither cast and gives an empty text.
QString GetModeReleveText(const ObjectRef& equipment)
{
    bool confMaj = false;
    std::shared_ptr<clsStatut> status;
    if (const auto module = std::dynamic_pointer_cast<clsModuleFinal>(equipment)) {
        confMaj = module->blnConfMaj;
        status = module->Statut;
    } else if (const auto hub = std::dynamic_pointer_cast<clsNodarraDB>(equipment)) {
        confMaj = hub->blnConfMaj;
        // A hub's status sits on its Equipement record, unlike an end module's. Without that
        // record status stays null, and the test below turns it into an empty text.
        if (hub->Equipement()) status = hub->Equipement()->Statut;
    } else {
        return QString();
    }
    // A record without status has no reading mode to show.
    if (!status) return QString();
    switch (status->lngStatutId) {
    case 1:
        return mdlResources::GetResString(confMaj ? kTextGsmRead : kTextNotReadableGsm);
    case 2:
        return mdlResources::GetResString(confMaj ? kTextWalkByRead : kTextNotReadableWalkBy);
    default:
        return QString();
    }
}

} // namespace mdlFunctions
