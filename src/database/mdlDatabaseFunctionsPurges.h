#pragma once
// Removing a concentrator's stored paths, and storing the PC radio modem as a concentrator.
#include <QtGlobal>

#include <memory>

class clsConcentrateur;
class colErreurs;

namespace mdlDatabaseFunctions {

// Deletes every stored path of the concentrator (loaded first when it has none in memory), without
// a transaction: at the first failure the caller's list is shown, false, and the paths removed
// before stay removed. The in-memory paths stay as they were.
[[nodiscard]] bool DeleteAllCheminsReseau(const std::shared_ptr<clsConcentrateur>& concentrator,
                                          colErreurs& errors);
// Deletes the paths the concentrator holds in memory (none when they were never loaded), empties
// them and reloads the model. Its errors are its own and shown.
[[nodiscard]] bool DeleteCheminsReseaux(const std::shared_ptr<clsConcentrateur>& concentrator);
// Stores the concentrator (family id 0: its own family) and reloads the model; true once the rows
// are stored, even when the reload failed (its errors are shown).
[[nodiscard]] bool AddModariToDb(const std::shared_ptr<clsConcentrateur>& concentrator, qint32 familyId);

} // namespace mdlDatabaseFunctions
