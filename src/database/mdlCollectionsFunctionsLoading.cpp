/*
 * Loads the model at start-up as a chain of steps, where the first false ends the chain. The grids
 * are set up first, then the default access levels are written if needed, and the database loaders
 * then run under one ReadState. The table's loaders share one signature and run in the order
 * listed, so moving an entry changes what is loaded before it.
 */
#include "database/mdlCollectionsFunctionsLoading.h"

#include "core/colErreurs.h"
#include "database/ReadState.h"
#include "database/mdlDatabaseFunctionsAccessLevels.h"
#include "database/mdlDatabaseFunctionsFamilies.h"
#include "database/mdlDatabaseFunctionsNetwork.h"
#include "database/mdlDatabaseFunctionsReferenceLists.h"
#include "model/colAccessLevels.h"
#include "model/mdlCollectionsFunctionsGrids.h"
#include "model/mdlFunctions.h"

namespace mdlCollectionsFunctions {

bool InitAllCollections(colFlexGrids& grids, colErreurs& errors)
{
    namespace db = mdlDatabaseFunctions;
    if (!InitFlexGridsCollections(grids, errors)) return false;
    // What the load needs is written first: nothing is written inside its read state.
    if (!db::WriteDefaultAccessLevelsIfNone(errors)) return false;
    // A local of the whole function, so it covers the loaders, GetAllZentors and the final step,
    // and ends on whichever return is taken.
    const db::ReadState state(errors);
    using Loader = bool (*)(colErreurs&);
    // References before the devices that point to them.
    const Loader loaders[] = {
        db::GetAllStatutsEquipement,
        db::GetAllStatutsMateriel,
        db::GetAllTypeEquipements,
        db::GetAllEmplacements,
        db::GetAllPulseWeightValues,
        db::GetAllSecteurs,
        db::GetAllCommunes,
        db::GetAllTournees,
        db::GetAllFamillesConcentrateur,
        db::GetAllConcentrateurs,
        db::GetAllFamillesNodarras,
        db::GetAllNodarras,
        db::GetAllFamillesRepeteur,
        db::GetAllFamillesModulesFinaux,
        db::GetAllAccessLevels,
    };
    for (const Loader load : loaders)
        if (!load(errors)) return false;

    // Tested after the loop because the access levels are its last loader; a null here is recorded
    // and stops the load before GetAllZentors.
    const auto levels = mdlFunctions::AccessLevels();
    if (!levels) {
        errors.AddRuntime(vb::makeErr(vb::errObjectNotSet), QStringLiteral("mdlCollectionsFunctions"),
                          QStringLiteral("InitAllCollections"));
        return false;
    }
    if (!db::GetAllZentors(errors)) return false;
    return db::LoadAllModulesFinaux(QString());
}

} // namespace mdlCollectionsFunctions
