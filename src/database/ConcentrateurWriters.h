#pragma once
// A concentrator's rows: EQUIPEMENTS and CONCENTRATEURS, each writer one transaction (joining one
// already open and ending it). A writer that fails leaves the database as it was.
#include <QtGlobal>

#include <memory>

class clsConcentrateur;
class colErreurs;

namespace mdlDatabaseFunctions {

// Both rows; the new id goes into lngEquipementId. A family id other than 0 is stored in place of
// the object's family (the PC radio modem's family made for it).
[[nodiscard]] bool ConcentrateursAddNew(const std::shared_ptr<clsConcentrateur>& concentrator,
                                        colErreurs& errors, qint32 familyId = 0);
// Both rows, each of which must be stored (text 2007 otherwise). No object: false, no record.
[[nodiscard]] bool ConcentrateurUpdate(const std::shared_ptr<clsConcentrateur>& concentrator,
                                       colErreurs& errors);
// Refused with text 2006 and the name while a path starts at it; otherwise deletes the result
// lists of its GSM number with their results, then its own rows and its address history.
[[nodiscard]] bool ConcentrateurRemove(const std::shared_ptr<clsConcentrateur>& concentrator,
                                       colErreurs& errors);

} // namespace mdlDatabaseFunctions
