#pragma once
// The program-wide state (the settings that the main window copies from the registry, the global
// collections, the network tree's active node, the drag-and-drop state, the last grid mouse
// position, the stop request) and the module's helpers that read it: device type codes and model
// names, the default reference values, the radio-level display values and the pairing test.
// The same module's string, number and XML helpers are core's (core/mdlFunctions.h).
#include "model/FamilleHardwareRef.h"
#include "model/GlobalProperty.h"
#include "model/clsObject.h"
#include "platform/VbError.h"

#include <QString>

#include <memory>

class QTreeWidgetItem;
class ActivityBar;
class clsCommune;
class clsConcentrateur;
class clsEmplacement;
class clsModuleFinal;
class clsSecteur;
class clsStatut;
class clsTournee;
class clsTypeEquipement;
class colAccessLevels;
class colCommunes;
class colConcentrateurs;
class colEmplacements;
class colFamillesConcentrateur;
class colFamillesModFinaux;
class colFamillesNodarras;
class colFamillesRepeteur;
class colFlexGrids;
class colModulesFinaux;
class colNodarrasBD;
class colPulseWeightValues;
class colRepeteurs;
class colSecteurs;
class colStatuts;
class colStatutsMateriel;
class colTournees;
class colTypesEquipements;
class colZentors;

namespace platform {
template <typename T> class KeyedList;
}

namespace mdlFunctions {

// --- Settings, section "Settings" unless told (the registry default in brackets) ---

extern GlobalProperty<qint16> VyxComCOMPort;      // PC radio modem's COM port (1)
extern GlobalProperty<qint16> VyxComNbRetry;      // retries of the modem link (4)
extern GlobalProperty<qint16> VyxComCallInterval; // call interval of the modem link, ms (2000)
extern GlobalProperty<bool> VyxComLog;            // logging of the modem link (0)
extern SetOnlyProperty<qint16> RSSISeuil;         // RSSI threshold (76); nothing reads it
extern GlobalProperty<quint32> CriticalRSSIColor; // COLORREF of a critical radio level (192)
extern GlobalProperty<quint32> CorrectRSSIColor;  // COLORREF of a correct radio level (49152)
extern GlobalProperty<quint32> LowRSSIColor;      // COLORREF of a low radio level (33023)
extern GlobalProperty<quint32> SelectedColor;     // back colour of a selected grid row (65535)
extern GlobalProperty<bool> RunWithLogFile;       // the database layer writes its SQL trace (False)
extern GlobalProperty<bool> DisplayDecimalAdress; // addresses shown in their decimal form (False)
// Radio requests go through the module's repeater path (True). It starts True, as its default.
extern GlobalProperty<bool> UseRepeaters;
extern GlobalProperty<bool> DisplayZentors; // hand-held viewers shown in the tree (False)
extern GlobalProperty<QString> NumeroGSM;   // "SMS": the concentrator window shows its PIN code
// Section "SynchronizationSettings".
extern GlobalProperty<bool> ForceSynchronization;   // (0)
extern GlobalProperty<qint16> MinRSSIMasterToSlave; // (7)
extern GlobalProperty<qint16> MinRSSISlaveToMaster; // (7)
// Section "SDPSettings"; the four QoS and step values are stored there as hexadecimal text.
extern GlobalProperty<qint16> MaxHop;           // (3)
extern GlobalProperty<qint16> InitialLevel;     // (1)
extern GlobalProperty<qint16> MaxRoutedDevices; // (8)
extern GlobalProperty<qint16> FMinQoS;          // (6)
extern GlobalProperty<qint16> FMaxTry;          // (2)
extern GlobalProperty<qint16> FRssiStep;        // (5)
extern GlobalProperty<qint16> UMinQoS;          // (6)
extern GlobalProperty<qint16> UMaxTry;          // (2)
extern GlobalProperty<qint16> URssiStep;        // (5)

// --- Global collections and model objects ---

extern GlobalProperty<std::shared_ptr<colConcentrateurs>> Concentrateurs;
// The pseudo concentrator "Unassigned" (id 0) under which devices without a path are shown.
extern GlobalProperty<std::shared_ptr<clsConcentrateur>> UnassignedConcentrator;
extern GlobalProperty<std::shared_ptr<colRepeteurs>> Repeteurs;
extern GlobalProperty<std::shared_ptr<colModulesFinaux>> ModulesFinaux;
extern GlobalProperty<std::shared_ptr<colNodarrasBD>> Nodarras;    // hubs that are network roots
extern GlobalProperty<std::shared_ptr<colNodarrasBD>> NodarrasRep; // hubs that relay in paths
extern GlobalProperty<std::shared_ptr<colZentors>> Zentors;
// Every end module of the database; the end-module loader creates and fills it.
extern GlobalProperty<std::shared_ptr<colModulesFinaux>> AllModulesFinaux;
extern GlobalProperty<std::shared_ptr<colSecteurs>> Secteurs;
extern GlobalProperty<std::shared_ptr<colCommunes>> Communes;
extern GlobalProperty<std::shared_ptr<colEmplacements>> Emplacements;
extern GlobalProperty<std::shared_ptr<colTournees>> Tournees;
extern GlobalProperty<std::shared_ptr<colStatuts>> Statuts;
extern GlobalProperty<std::shared_ptr<colStatutsMateriel>> StatutsMateriel;
extern GlobalProperty<std::shared_ptr<colTypesEquipements>> TypesEquipements;
extern GlobalProperty<std::shared_ptr<colAccessLevels>> AccessLevels;
extern GlobalProperty<std::shared_ptr<colPulseWeightValues>> PulseWeightValues;
extern GlobalProperty<std::shared_ptr<colFamillesConcentrateur>> FamillesConcentrateur;
extern GlobalProperty<std::shared_ptr<colFamillesRepeteur>> FamillesRepeteur;
extern GlobalProperty<std::shared_ptr<colFamillesModFinaux>> FamillesModFinaux;
extern GlobalProperty<std::shared_ptr<colFamillesNodarras>> FamillesNodarras;
// The grid models of the main window.
extern GlobalProperty<std::shared_ptr<colFlexGrids>> FlexGrids;

// Start-up: every collection above except AllModulesFinaux (the end-module loader creates it),
// the pseudo concentrator named by text 121, DragState 0.
void CreateGlobalCollections();
// Shut-down: empties the parents' paths, then drops the collections, the grid models and the
// pseudo concentrator.
void ReleaseGlobalCollections();
// The paths of each hub emptied: a path holds its devices, and the devices their parent.
void EmptyHubPaths(const std::shared_ptr<colNodarrasBD>& hubs);

// --- Interaction state ---

// The node of the network tree the user works on. Setting it un-bolds the node active before,
// stores the new one, shows it (parents expanded, scrolled to), bold and selected, then has the
// network toolbar's buttons recomputed, showing that step's errors; each step goes on whatever
// the one before it did. The node is held by its key and found again in the installed tree at
// each read, so that a node removed, or a tree gone with its window, is no node: without an
// installed tree nothing is held, and that is shown.
class ActiveNodeProperty
{
public:
    ActiveNodeProperty() = default;
    ActiveNodeProperty(const ActiveNodeProperty&) = delete;
    ActiveNodeProperty& operator=(const ActiveNodeProperty&) = delete;

    // The tree's item of the held node; null when none is held or the tree has no such node.
    QTreeWidgetItem* operator()() const;
    ActiveNodeProperty& operator=(QTreeWidgetItem* node);
    // Lets the node go without touching the tree: the window that shows it is going.
    void Forget() { m_key.clear(); }

private:
    QString m_key;
};
extern ActiveNodeProperty ActiveNode;

// -1 once the left button has moved over the tree, so that the next move starts a drag; else 0.
extern GlobalProperty<qint16> DragState;
// The devices dragged from the network tree.
using DragCollection = platform::KeyedList<ObjectRef>;
extern GlobalProperty<std::shared_ptr<DragCollection>> DragSourceObject;
// The object of the last drop.
extern SetOnlyProperty<ObjectRef> DragTargetObject;
// The last mouse position over a grid, in twips.
extern GlobalProperty<qint32> GridMouseX;
extern GlobalProperty<qint32> GridMouseY;

// Shut-down: the active node, the drag and the last drop let go, the drag state back to 0, so that
// nothing of the closed window stays held for a later one.
void ReleaseInteractionState();

// The user asked a long operation to stop: the core flag (mdlStopRequest) seen from here.
class StopRequestProperty
{
public:
    StopRequestProperty() = default;
    StopRequestProperty(const StopRequestProperty&) = delete;
    StopRequestProperty& operator=(const StopRequestProperty&) = delete;

    bool operator()() const;
    operator bool() const { return (*this)(); }
    StopRequestProperty& operator=(bool value);
};
extern StopRequestProperty StopRequested;

// The reading mode of an end module or hub shown in the grids (texts 387 to 390); empty for any
// other object and for a status other than 1 and 2.
QString GetModeReleveText(const ObjectRef& equipment);

// --- Device type code and model names ---

// The code of a temporary address beginning 011699.
constexpr qint32 kTemporaryAddressTypeCode = 71321;

// Hexadecimal digits 3-4 of the address read leniently (blanks skipped, reading stops at the first
// other character, nothing readable is 0), or 71321 when the first six read as 0x11699.
qint32 GetTypeFromRadioAddress(const QString& address);
// The model name of the address's type code; "Unknown Module" for a code without one.
QString GetModuleTypeName(const QString& address);

// --- Default reference values and family copies ---
// Each gives a new record that belongs to the caller, or nothing after showing its failure (an
// absent or empty global list).

// The first location, with "Emplacement par defaut" for an empty label.
std::shared_ptr<clsEmplacement> getDefaultEmplacement();
// The first reading round; an empty label stays empty.
std::shared_ptr<clsTournee> getDefaultTournee();
// The first equipment status, with "Not available" for an empty label.
std::shared_ptr<clsStatut> getDefaultStatus();
// The first town, with "Commune par defaut" for an empty label.
std::shared_ptr<clsCommune> getDefaultCommune();
// The first sector, with "Default Sector" for an empty label.
std::shared_ptr<clsSecteur> getDefaultSector();
// A type record of that id, labelled as the loaded type of that id (empty when there is none).
std::shared_ptr<clsTypeEquipement> getTypeEquipement(qint32 id);
// A copy, parameters included, of the end-module family the address belongs to; nothing when no
// family recognises it (no window unless the search itself failed).
std::shared_ptr<clsFamilleModFinaux> getModuleFamilleHardware(const QString& address);
// The same for kind 3 (a clsFamilleRepeteur) or 4 (a clsFamilleNodarra). A failure while copying
// gives the copy as far as it was filled; another kind that finds a family gives nothing.
FamilleHardwareRef getRepeteurFamilleHardware(const QString& address, qint32 kind);

// --- Radio-level display values and the pairing test ---
// The older product line (type codes 5 and 6) measures its level against its internal level.

// Older line: 0 for level 0, else (internal - level) x 0.588. Others: level x 1.5, at most 48.
float ScaleRSSIValue(float level, const QString& address, qint16 internal);
// The level as a percentage of full scale (the internal level for the older line, 32 for the
// others), at most 100; negative levels stay negative; an older device without internal level 0.
float RSSIToPercent(float level, const QString& address, qint16 internal);
// Moves the bar on by step percent of its maximum and starts again from its minimum at the end.
// A bar that is nothing is left alone; a maximum of 0 is error 11 for the caller.
bool AdvanceActivityMarker(ActivityBar* bar, qint16 step, vb::Err* err = nullptr);
// True when one of the module's meters is paired; a module that is nothing or has no meter list
// is not. A failure is shown at once and gives False.
bool isPaired(const std::shared_ptr<clsModuleFinal>& module);

} // namespace mdlFunctions
