#pragma once
#include "model/KeyedCollection.h"
#include "model/clsStatut.h"

// A missing key is an error for the caller of Item.
class colStatuts : public KeyedCollection<clsStatut>
{
public:
    colStatuts() : KeyedCollection({KeyRule::CollectionKey, true, false}) {}
    Ptr Add(qint32 lngStatutId, const QString& strStatutLibelle, vb::Err* err = nullptr)
    {
        auto s = std::make_shared<clsStatut>();
        s->lngStatutId = lngStatutId;
        s->strStatutLibelle = strStatutLibelle;
        return InsertWithId(s, lngStatutId, err) ? s : nullptr;
    }
};
