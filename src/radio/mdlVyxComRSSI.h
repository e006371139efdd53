#pragma once
// The concentrator command layer (mdlVyxCom, see mdlVyxCom.h): the RSSI test, the radio level with
// which the devices of the network hear each other, stored on the network paths of the model (the
// caller saves the changed paths). Two ways: through a gateway or a root hub, which keeps the level
// at which it last heard each device of its network (this file's .cpp), or directly, each path's
// device asked over the PC modem after its internal RSSI where its family needs it
// (mdlVyxComRSSIDirect.cpp).
//
// A raw reading is a whole number, 255 when no level was heard; a stored level runs from 1 to 255,
// 0 when no valid level is known. Devices whose family parameter "RSSICONST" is True only have a
// valid level once their internal RSSI is known.
#include "model/clsObject.h"

#include <QString>
#include <QStringList>

#include <memory>

class QObject;
class ProgressTreatment;
class clsCheminReseau;
class clsEquipementsGroup;
class colCheminReseaux;
class colErreurs;

namespace mdlVyxCom {

// Chooses the way by the equipment: nothing, a repeater, an end module or a relay hub (role 0)
// directly, from that equipment on; a gateway or a root hub (role 1) through it; a hub of another
// role not at all (True). The main window's pointer is the hourglass meanwhile.
bool ReadRSSIValues(ProgressTreatment& progress, ObjectRef& equipment,
                    const std::shared_ptr<colCheminReseaux>& paths, colErreurs& errors);

// Through the gateway or root hub: the paths it cannot measure are recorded and left out, the
// others read group by route and stored; a refused group stores "no level" on its members' paths.
// Closes the progress window.
bool ReadRSSIValuesFromConcentrateur(ProgressTreatment& progress, const ObjectRef& root,
                                     const std::shared_ptr<colCheminReseaux>& paths, colErreurs& errors);
// The group's calls, each tried twice; the values of the calls that succeeded are appended in the
// members' order. 0 when every call succeeded, -1 when one was refused (after its message box),
// otherwise the number of the run-time failure that ended them (errorText then says why).
qint32 basicReadRSSIValuesFromConcentrateur(ProgressTreatment& progress, const ObjectRef& root,
                                            const clsEquipementsGroup& group, QStringList& values,
                                            QString& errorText);

// Directly from the start equipment (or from the parent when there is none): each path's device
// is asked in turn; a device that fails is recorded, stores "no level" and the loop goes on.
// Closes the progress window.
bool ReadEquipementRSSIValues(ProgressTreatment& progress, const ObjectRef& start,
                              const std::shared_ptr<colCheminReseaux>& paths, colErreurs& errors);
// The repeater path of a direct request: empty without relay, else "0", the relay count and the
// relays' radio addresses from the start equipment on, the one next to the parent first.
QString GetCheminRepeteurPathFrom(const ObjectRef& start, const std::shared_ptr<clsCheminReseau>& path);

// The level to store for a raw reading of the device; 0 without device, for 255, for a level out
// of 1 to 255, for a "RSSICONST" device whose internal RSSI is 0, and when the family parameter
// cannot be read.
float ConvertRSSIValue(qint32 raw, const ObjectRef& device);
// On the path's end equipment, or on its last hop when it ends at a relay; an end module takes the
// level too. Marks what changed and dates it.
void StoreRSSIValue(qint32 raw, const std::shared_ptr<clsCheminReseau>& path);
// The first path whose end equipment (or, without one, last hop) has the device's radio address.
std::shared_ptr<clsCheminReseau> FindCheminByEquipement(const ObjectRef& device,
                                                        const std::shared_ptr<colCheminReseaux>& paths);

// The port window whose pointer a frame-driven pulse meter's read turns to the hourglass; the
// main window sets it when it makes its port window (until then no window shows it).
void SetRSSIPortWindow(QObject* window);

} // namespace mdlVyxCom
