/*
 * Holds equipment types under a key made from their id, building each one from its values.
 */
#pragma once
#include "model/KeyedCollection.h"
#include "model/clsTypeEquipement.h"

class colTypesEquipements : public KeyedCollection<clsTypeEquipement>
{
public:
    Ptr Add(qint32 lngTypeEquipementId, const QString& strTypeEquipementLibelle, vb::Err* err = nullptr)
    {
        auto t = std::make_shared<clsTypeEquipement>();
        t->lngTypeEquipementId = lngTypeEquipementId;
        t->strTypeEquipementLibelle = strTypeEquipementLibelle;
        /* When the list refuses the id, the new object is dropped and null is returned. */
        return InsertWithId(t, lngTypeEquipementId, err) ? t : nullptr;
    }
};
