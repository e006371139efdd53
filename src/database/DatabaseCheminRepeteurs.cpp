#include "database/DatabaseCheminRepeteurs.h"

#include "database/mdlDatabaseFunctionsNetwork.h"
#include "model/ColCheminRepeteurs.h"

std::shared_ptr<ColCheminRepeteurs> DatabaseCheminRepeteurs::getCheminRepeteurs(const ObjectRef& device)
{
    return mdlDatabaseFunctions::getCheminRepeteurs(device);
}
