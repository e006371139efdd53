#pragma once
// The concentrator command layer (mdlVyxCom, see mdlVyxCom.h): the routes of the network model as
// the concentrator commands name them. A route text is the relays' radio addresses joined without
// separator, the relay next to the concentrator (or root hub) first, empty without relay.
#include "model/clsEquipementsGroup.h"
#include "platform/VbError.h"

#include <QList>
#include <QString>

#include <memory>

class clsCheminReseau;
class colCheminReseaux;

namespace mdlVyxCom {

using EquipementsGroups = QList<std::shared_ptr<clsEquipementsGroup>>;

// The path's end equipment; for a path that ends at a relay, the last hop's device; else nothing.
ObjectRef GetCheminEquipementFinal(const std::shared_ptr<clsCheminReseau>& path);
// The path's own hops in level order, leaving out the one whose device is the end equipment (a path
// that ends at a relay). From a start device on the path, only the hops from it to the end; a start
// device that is not on the path gives them all. A hop without device gives nothing.
std::shared_ptr<ColCheminRepeteurs> GetCheminRepeteursFrom(const ObjectRef& start,
                                                           const std::shared_ptr<clsCheminReseau>& path);
// The route text of the hops, in list order; nothing gives the empty text.
QString getPathCheminRepeteur(const std::shared_ptr<ColCheminRepeteurs>& hops);
// The route text of all relays of the path; a missing path is error 91.
QString GetCheminRouteText(const std::shared_ptr<clsCheminReseau>& path, vb::Err* err = nullptr);
// The device's radio address (a hub's through its face); nothing gives the empty text.
QString GetAdresseRadio(const ObjectRef& equipment);

// Appends each path's end equipment to the first group of the list whose route text is the path's
// (letter case counting), or to a new group with the path's relays at the end of the list. Paths
// without end equipment are skipped. A missing list or path is error 91 in err; the groups made
// until then stay.
void GroupEquipementsByRoute(const std::shared_ptr<colCheminReseaux>& paths, EquipementsGroups& groups,
                             vb::Err& err);

// Lets the window events run until that many milliseconds have passed on the clock service.
void Wait(qint32 milliseconds);

// A gateway driver's run-time failure of a route command worded by the argument it rejected (the
// low byte): text 5007 for the concentrator's address, 5015 for a device address, 5010 for the
// route, otherwise the driver's text of the whole number.
QString DriverParameterErrorText(qint32 number);

} // namespace mdlVyxCom
