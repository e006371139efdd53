#pragma once
// The concentrator command layer (mdlVyxCom, see mdlVyxCom.h): end modules entered in the network
// table of a gateway or root hub, two to a frame, each under a network-table index of 4
// hexadecimal digits, with the upload trace "upload.txt" in the installation folder.
#include "model/clsObject.h"
#include "platform/KeyedList.h"

#include <QString>

#include <memory>

class colCheminReseaux;
class colErreurs;
class ProgressTreatment;

namespace mdlVyxCom {

// The indexes in use on a root: each index text under its collection key.
using UsedIndexes = platform::KeyedList<QString>;

// The first free index of the root, added to the list: customer number x 8192 + n on a gateway
// (customers 0 to 7), 8192 + n on a hub, n from 1 to 8191. "NOT FOUND" when the root has none
// left, a customer number outside 0 to 7, or is neither.
QString GetNextNetworkTableIndex(const ObjectRef& root, UsedIndexes& used);

// True without paths; otherwise AddModule's result. The progress window is closed and the pointer
// restored either way.
bool UpdateModule(ProgressTreatment& progress, const ObjectRef& root,
                  const std::shared_ptr<colCheminReseaux>& paths, UsedIndexes& used, colErreurs& errors);

// Uploads the end modules of the paths, in pairs, each pair at most twice; a pair that fails gives
// its indexes back, and the upload goes on. The modules of an accepted frame get their index, the
// date, blnConfMaj and blnHasChanged; the caller stores them. Every 25th pair with fewer than three
// errors in a row, the modem port rests for a 30-second countdown, whose Stop skips the pairs left.
// Five failed tries in a row end it with record -2147220270 "Five consecutive errors", shown; a
// pair without end module ends it as well: the trace then has no end line. False only after a
// run-time failure (the trace cannot be written, for one), recorded and shown.
bool AddModule(ProgressTreatment& progress, const ObjectRef& root,
               const std::shared_ptr<colCheminReseaux>& paths, UsedIndexes& used, colErreurs& errors);

} // namespace mdlVyxCom
