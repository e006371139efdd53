#pragma once
// The MATERIELS row of one meter, found by its module's equipment id and its input letter. None
// of these opens a transaction: they run inside their caller's.
#include <QtGlobal>

class clsMateriel;
class colErreurs;

namespace mdlDatabaseFunctions {

// A meter with an empty reference is not stored: nothing is written and the result is true. A
// meter without status writes nothing and fails with error 91 recorded.
[[nodiscard]] bool MaterielInsert(qint32 moduleId, const clsMateriel* meter, colErreurs& errors);
// Updates the meter's row, inserting it when no row was updated. The energy type is written only
// by the insert. No meter, or an empty reference: nothing is written, true.
[[nodiscard]] bool MaterielUpdate(qint32 moduleId, const clsMateriel* meter, colErreurs& errors);
// Deletes the meter's row; a meter that is not stored is no failure. No meter: error 91.
[[nodiscard]] bool MaterielDelete(qint32 moduleId, const clsMateriel* meter, colErreurs& errors);

} // namespace mdlDatabaseFunctions
