#pragma once
#include "model/KeyedCollection.h"
#include "model/clsStatutMateriel.h"

// A missing key is an error for the caller of Item and Remove.
class colStatutsMateriel : public KeyedCollection<clsStatutMateriel>
{
public:
    colStatutsMateriel() : KeyedCollection({KeyRule::CollectionKey, true, true}) {}
    Ptr Add(qint32 Identifiant, const QString& Libelle, vb::Err* err = nullptr)
    {
        auto s = std::make_shared<clsStatutMateriel>();
        s->Identifiant = Identifiant;
        s->Libelle = Libelle;
        return InsertWithId(s, Identifiant, err) ? s : nullptr;
    }
};
