#pragma once
// A repeater's rows: EQUIPEMENTS and REPETEURS, each writer one transaction (joining one already
// open and ending it), and the radio-address history of any device. A writer that fails leaves
// the database as it was.
#include "model/clsObject.h"

#include <QString>

#include <memory>

class clsRepeteur;
class colErreurs;

namespace mdlDatabaseFunctions {

// Both rows, and the repeater's own path under the parent (a concentrator, a root hub or
// "Unassigned"), stored unless the parent is "Unassigned"; that path joins the parent's
// CheminsReseaux and the new id goes into lngEquipementId. No parent: "Invalid object !".
[[nodiscard]] bool RepeteurAddNew(const std::shared_ptr<clsRepeteur>& repeater, const ObjectRef& parent,
                                  colErreurs& errors);
// Both rows, each of which must be stored (text 2007 otherwise); the paths are left alone.
[[nodiscard]] bool RepeteurUpdate(const std::shared_ptr<clsRepeteur>& repeater, colErreurs& errors);
// Never refused: deletes its hops in every path (the other hops keep their levels), its own path
// left empty, its rows and its history.
[[nodiscard]] bool RepeteurRemove(const std::shared_ptr<clsRepeteur>& repeater, colErreurs& errors);

// Records that the device had that address until now. An empty address or the id 0 writes
// nothing. It opens no transaction: it runs inside its caller's, or on its own.
[[nodiscard]] bool HistoriqueAdressRadioInsert(qint32 equipmentId, const QString& address,
                                               colErreurs& errors);

} // namespace mdlDatabaseFunctions
