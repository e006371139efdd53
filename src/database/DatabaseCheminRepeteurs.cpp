/*
 * Answers the model's questions about repeater paths from the database, using a shared
 * StoredPathsBatch between BeginBatch and EndBatch.
 */
#include "database/DatabaseCheminRepeteurs.h"

#include "database/StoredPathsBatch.h"
#include "database/mdlDatabaseFunctionsNetwork.h"
#include "model/ColCheminRepeteurs.h"
#include "model/clsModuleFinal.h"
#include "model/mdlLorvane.h"

// Defaulted here, where StoredPathsBatch is included, because unique_ptr needs the complete type
// to delete it.
DatabaseCheminRepeteurs::DatabaseCheminRepeteurs() = default;
DatabaseCheminRepeteurs::~DatabaseCheminRepeteurs() = default;

std::shared_ptr<ColCheminRepeteurs> DatabaseCheminRepeteurs::getCheminRepeteurs(const ObjectRef& device)
{
    // The model takes nothing for a device on no stored path: it is then left out, not polled directly.
    bool onPath = false;
    // Outside a batch the pointer passed is null.
    auto hops = mdlDatabaseFunctions::getCheminRepeteurs(device, onPath, m_batch.get());
    return onPath ? hops : nullptr;
}

CheminRepeteursSource::OnPath DatabaseCheminRepeteurs::IsOnStoredPath(const ObjectRef& device)
{
    const EquipementRef face = mdlLorvane::EquipementOf(device);
    bool onPath = false;
    // The order matters: m_batch and face are tested before the last call uses them.
    if (!m_batch || !face || !std::dynamic_pointer_cast<clsModuleFinal>(device) ||
        !m_batch->OnSomePath(face->lngEquipementId, onPath))
        return OnPath::Unknown;
    return onPath ? OnPath::Yes : OnPath::No;
}

void DatabaseCheminRepeteurs::BeginBatch()
{
    // Replaces a batch still open, so its answers are dropped.
    m_batch = std::make_unique<StoredPathsBatch>();
}

void DatabaseCheminRepeteurs::EndBatch()
{
    m_batch.reset();
}
