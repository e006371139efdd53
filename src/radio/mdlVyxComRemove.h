#pragma once
// The concentrator command layer (mdlVyxCom, see mdlVyxCom.h): end modules taken out of the network
// table of a gateway (through its driver) or root hub (raw frames), and a whole table erased.
#include "model/clsObject.h"

#include <memory>

class clsConcentrateur;
class clsNodarraDB;
class colErreurs;
class colModulesFinaux;
class ProgressTreatment;

namespace mdlVyxCom {

// Two modules an exchange, then the odd last one alone. The modules must be the root's: the first
// of another parent ends the removal there. A pair that fails (a hub pair whose module has no
// index fails without exchange) is shown in a message box and ends it. Each module removed loses
// its index and blnConfMaj, gets the date and blnHasChanged; the caller stores them. False with
// one record 666 (the last error text) when the last attempt failed or none was made.
bool RemoveModule(ProgressTreatment& progress, const ObjectRef& root,
                  const std::shared_ptr<colModulesFinaux>& modules, colErreurs& errors);
// The gateway's whole table, told in an information box; the model is not changed.
bool EraseNetworkTable(const std::shared_ptr<clsConcentrateur>& concentrator, colErreurs& errors);
// The hub's whole table ("24", confirmed by exactly "A400"); the hub is then marked updated and
// stored.
bool EraseNQZNetworkTable(const std::shared_ptr<clsNodarraDB>& hub, colErreurs& errors);

} // namespace mdlVyxCom
