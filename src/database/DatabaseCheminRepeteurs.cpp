#include "database/DatabaseCheminRepeteurs.h"

#include "database/StoredPathsBatch.h"
#include "database/mdlDatabaseFunctionsNetwork.h"
#include "model/ColCheminRepeteurs.h"

DatabaseCheminRepeteurs::DatabaseCheminRepeteurs() = default;
DatabaseCheminRepeteurs::~DatabaseCheminRepeteurs() = default;

std::shared_ptr<ColCheminRepeteurs> DatabaseCheminRepeteurs::getCheminRepeteurs(const ObjectRef& device)
{
    // The model takes nothing for a device on no stored path: it is then left out, not polled directly.
    bool onPath = false;
    auto hops = mdlDatabaseFunctions::getCheminRepeteurs(device, onPath, m_batch.get());
    return onPath ? hops : nullptr;
}

void DatabaseCheminRepeteurs::BeginBatch()
{
    m_batch = std::make_unique<StoredPathsBatch>();
}

void DatabaseCheminRepeteurs::EndBatch()
{
    m_batch.reset();
}
