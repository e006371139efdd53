#include "database/DatabaseCheminRepeteurs.h"

#include "database/mdlDatabaseFunctionsNetwork.h"
#include "model/ColCheminRepeteurs.h"

std::shared_ptr<ColCheminRepeteurs> DatabaseCheminRepeteurs::getCheminRepeteurs(const ObjectRef& device)
{
    // The model takes nothing for a device on no stored path: it is then left out, not polled directly.
    bool onPath = false;
    auto hops = mdlDatabaseFunctions::getCheminRepeteurs(device, onPath);
    return onPath ? hops : nullptr;
}
