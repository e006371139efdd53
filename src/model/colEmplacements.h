/*
 * Holds locations keyed by their id, each built from its id and label.
 */
#pragma once
#include "model/KeyedCollection.h"
#include "model/clsEmplacement.h"

class colEmplacements : public KeyedCollection<clsEmplacement>
{
public:
    Ptr Add(qint32 lngEmplacementId, const QString& strEmplacementLibelle, vb::Err* err = nullptr)
    {
        auto e = std::make_shared<clsEmplacement>();
        e->lngEmplacementId = lngEmplacementId;
        e->strEmplacementLibelle = strEmplacementLibelle;
        /* The caller gets the stored object itself, or null with err raised when the insertion is
           refused. */
        return InsertWithId(e, lngEmplacementId, err) ? e : nullptr;
    }
};
