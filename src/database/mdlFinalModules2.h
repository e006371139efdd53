#pragma once
// Registration of the devices and routes that the radio network reports (a pairing event of the
// routing service, a module record of a concentrator's database download): a device whose radio
// address is stored is overwritten, any other is added with defaults taken from its parent, and
// each relay of its route is itself registered and becomes a hop of the device's path.
//
// The module works on the database only, through the loaders, writers and executor of the
// database layer; it touches no global network collection (the callers reload the model after a
// batch). Each writer it calls is one transaction, but a registration as a whole is not: a step
// that fails leaves the steps before it done; a pairing is registered whole in one write group. Every
// procedure keeps an error list of its own and shows what the user has to see; none takes its caller's list.
#include "model/clsCheminReseau.h"
#include "model/clsObject.h"

#include <QString>
#include <QStringList>

namespace platform {
class OrderedDictionary;
}

namespace mdlFinalModules2 {

// The relays of a reported device. Position 0 is no relay; relay i (1 next to the parent) is at
// position i, so the relay count is the last position. A device reached directly is given the
// single position 0.
using RouteArray = QStringList;
qint32 RelayCount(const RouteArray& route);

// Device kinds of EQP_TEQ_ID.
constexpr qint32 kKindConcentrateur = 1;
constexpr qint32 kKindModuleFinal = 2;
constexpr qint32 kKindRepeteur = 3;
constexpr qint32 kKindNodarra = 4;

// --- Registration ---
//
// The seven registration parameters: the reported address; its route; the parent's address (a
// concentrator, the PC modem stored as one, or a root hub); the device object that was created,
// rewritten or found unchanged (out); the equipment identifier of a downloaded record (empty for
// a pairing); the pairing event, only passed on; and whether the device is being registered as a
// relay of another device's route (a relay is asked no question and a new or rewritten repeater
// or hub then gets no path of its own).

// Starts a new registration list: the addresses registered since then, exactly as passed.
void InitAddedEntities();
const platform::OrderedDictionary& AddedEntities();

// 1 when an equipment row carries the address, 0 when none does, -1 (after a message) when the
// check failed.
qint32 EntityExistsInDB(const QString& strRadioAddress);

// Registers one reported device: the overwrite road when the address is stored (or the check
// failed), else the add road. True when the device and its path are stored, or were already.
bool AddEntityToNetwork(const QString& strRadioAddress, const RouteArray& arrRoute,
                        const QString& strParentAddress, ObjectRef& objEntity, const QString& strIdEquipement,
                        const ObjectRef& objEvent, bool blnAsRelay);
// The add road: the add procedure chosen by the device type code of the address.
bool AddNewEntityToNetwork(const QString& strRadioAddress, const RouteArray& arrRoute,
                           const QString& strParentAddress, ObjectRef& objEntity,
                           const QString& strIdEquipement, const ObjectRef& objEvent, bool blnAsRelay);
// Registers each relay of the route (with the relays before it as its own route) and hooks it to
// the path as the hop of its position; a stored path (id above 0) gets each hop stored at once.
// A relay that fails leaves no hop and makes the result false; the others are still registered.
bool SetRepeatersToNetwork(const CheminReseauRef& path, const RouteArray& arrRoute,
                           const QString& strParentAddress, const QString& strIdEquipement,
                           const ObjectRef& objEvent);

// The kind the add road gives a reported address by its device type code: kKindRepeteur,
// kKindNodarra or kKindModuleFinal.
qint32 ReportedKind(const QString& strRadioAddress);
// The family of that kind the address belongs to; -1 when none is recognised.
qint32 ReportedFamilyId(const QString& strRadioAddress);

// --- A pairing of the routing service ---
//
// Registers a paired device in one write group, stored whole or not at all. Only the device's own
// path changes: a stored relay is taken as it is stored, a new relay gets its own path from the
// event (the parent and the relays in front of it), and the paths the device relays keep it where
// they have it. When nothing is stored the registration list is as it was before.
bool RegisterPairedDevice(const QString& strRadioAddress, const RouteArray& arrRoute,
                          const QString& strParentAddress, const ObjectRef& objEvent);

// --- Creation of new devices ---

bool AddModuleToDB(const QString& strRadioAddress, const RouteArray& arrRoute,
                   const QString& strParentAddress, ObjectRef& objEntity, const QString& strIdEquipement,
                   const ObjectRef& objEvent);
bool AddRepeaterToDB(const QString& strRadioAddress, const RouteArray& arrRoute,
                     const QString& strParentAddress, ObjectRef& objEntity, const QString& strIdEquipement,
                     const ObjectRef& objEvent, bool blnAsRelay);
bool AddNodarraRepToDB(const QString& strRadioAddress, const RouteArray& arrRoute,
                       const QString& strParentAddress, ObjectRef& objEntity, const QString& strIdEquipement,
                       const ObjectRef& objEvent, bool blnAsRelay);

// A meter reference "Device_k" that no meter has, k from the number of meters; "nullDevice"
// after a failure, which has been shown.
QString getLastVirtualDeviceName();
qint32 CountModulesFinaux();
qint32 CountRepeteurs();
qint32 CountNodarras();
// The family id that the address belongs to; -1 when none is recognised.
qint32 GetModuleFamilyId(const QString& strRadioAddress);
// kind 3 a repeater family, 4 a hub family.
qint32 GetRepeaterFamilyId(const QString& strRadioAddress, qint32 kind);

// --- Overwrite road for known devices ---

bool OverwriteEntityToNetwork(const QString& strRadioAddress, const RouteArray& arrRoute,
                              const QString& strParentAddress, ObjectRef& objEntity,
                              const QString& strIdEquipement, const ObjectRef& objEvent, bool blnAsRelay);
// Asked before a write group takes the lock, so that no question stands under it: whether the
// reported device, stored under another concentrator, moves to the reported parent. False when
// the user says No; Yes is kept, and the overwrite road does not ask the same again until
// ForgetAnsweredMove.
bool ConfirmMoveBeforeWriting(const QString& strRadioAddress, const RouteArray& arrRoute,
                              const QString& strParentAddress);
void ForgetAnsweredMove();
// The first equipment row of the address: its id and kind (2 when the kind is empty).
bool GetEntityEqpId(const QString& strRadioAddress, qint32& id, qint32& kind);
// samePath: a stored path joins the reported parent to the device through the reported relays at
// their levels; the device is then loaded into objEntity.
bool CheckEntityPath(qint32 id, qint32 kind, const RouteArray& arrRoute, const QString& strParentAddress,
                     bool& samePath, ObjectRef& objEntity);
// The radio address of the parent of the path that ends at the device; left as passed when no
// path ends there.
bool GetEntityConcentratorRadioAddress(qint32 id, QString& parentAddress);

// --- Path removal, level correction and unpairing ---
//
// Path list: CHR_ID values in decimal joined with "," and no blank; an empty text is no path.

// The paths in which the device is a hop, appended to paths.
bool GetEntityCheminsReseaux(const QString& strRadioAddress, qint32 id, QString& paths);
// Deletes the device's own path with its hops and every hop that names the device. Every delete
// runs even after one failed; true when all succeeded.
bool RemoveEntityFromNetwork(const QString& strRadioAddress, qint32 id);
// Renumbers the hops of each listed path 1, 2, 3 ... by level then device, and deletes a listed
// path that has no hop left. True once it ran to the end.
bool CorrectCheminsReseaux(const QString& paths);
// Deletes the path of the end module of that address (its hops, then its row); the module then
// hangs under "Unassigned". The unpairing device's address is not used.
bool UnpairModule(const QString& strRadioAddress, const QString& strUnpairingAddress);

// --- Rewrite of known device records ---

bool OverwriteModuleToDB(qint32 id, const RouteArray& arrRoute, const QString& strParentAddress,
                         ObjectRef& objEntity, const QString& strIdEquipement, const ObjectRef& objEvent,
                         bool blnAsRelay);
bool OverwriteRepeaterToDB(qint32 id, const RouteArray& arrRoute, const QString& strParentAddress,
                           ObjectRef& objEntity, const QString& strIdEquipement, const ObjectRef& objEvent,
                           bool blnAsRelay);
bool OverwriteNodarraRepToDB(qint32 id, const RouteArray& arrRoute, const QString& strParentAddress,
                             ObjectRef& objEntity, const QString& strIdEquipement, const ObjectRef& objEvent,
                             bool blnAsRelay);

} // namespace mdlFinalModules2
