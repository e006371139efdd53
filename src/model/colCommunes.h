/*
 * Holds communes keyed by their id, each built from its id and label.
 */
#pragma once
#include "model/KeyedCollection.h"
#include "model/clsCommune.h"

class colCommunes : public KeyedCollection<clsCommune>
{
public:
    Ptr Add(qint32 lngCommuneId, const QString& strCommuneLibelle, vb::Err* err = nullptr)
    {
        auto c = std::make_shared<clsCommune>();
        c->lngCommuneId = lngCommuneId;
        c->strCommuneLibelle = strCommuneLibelle;
        /* A refused insertion, such as an id already held, gives null and reports through err. */
        return InsertWithId(c, lngCommuneId, err) ? c : nullptr;
    }
};
