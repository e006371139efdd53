/*
 * Holds concentrators keyed by equipment id, and clears their paths along with them.
 */
#pragma once
#include "model/KeyedCollection.h"
#include "model/clsConcentrateur.h"

class colConcentrateurs : public KeyedCollection<clsConcentrateur>
{
public:
    // The concentrator must not be null, since its id is read before the insertion.
    bool Insert(const Ptr& concentrator, vb::Err* err = nullptr)
    {
        return InsertWithId(concentrator, concentrator->lngEquipementId, err);
    }
    // Empties each concentrator's paths before removing it.
    void RemoveAll();
};
