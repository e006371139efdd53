#pragma once
// The concentrator command layer (mdlVyxCom, see mdlVyxCom.h): the alarm relay route of a gateway's
// end modules and repeaters, set through the gateway for each group of devices behind the same
// relays; a device that takes it counts as paired.
#include <QStringList>

#include <memory>

class clsConcentrateur;
class clsEquipementsGroup;
class colCheminReseaux;
class colErreurs;
class ProgressTreatment;

namespace mdlVyxCom {

// Every group of the paths' devices in calls of at most 14 - relays devices, each call tried at
// most twice; a call refused twice is shown in a message box and leaves its devices as they were.
// A group that ended in a run-time failure makes the result False with a record worded by the
// argument the driver rejected. The progress window is the caller's, already open. The devices
// that answered with a code that pairs nothing (the route refused, as against no answer) are
// added to refused by their radio address.
bool SetAlarmRelayRouteFromConcentrateur(ProgressTreatment& progress,
                                         const std::shared_ptr<clsConcentrateur>& concentrator,
                                         const std::shared_ptr<colCheminReseaux>& paths, colErreurs& errors,
                                         QStringList* refused = nullptr);
// The group's calls; 0, or the number of the run-time failure that ended them.
qint32 SetAlarmRelayRouteForGroup(const std::shared_ptr<clsConcentrateur>& concentrator,
                                  const clsEquipementsGroup& group, QStringList* refused = nullptr);

} // namespace mdlVyxCom
